// Matching, renaming, deleting, folders, and the program's and current folders.
#include "platform/files.h"

#include "platform/file_search.h"
#include "platform/last_error.h"
#include "platform/rules/search_pattern.h"

#include <windows.h>

#include <memory>

namespace platform {
namespace {

// The one search that MatchFirst starts and MatchNext continues, as with Dir().
std::unique_ptr<FileSearch>& CurrentSearch() {
    static std::unique_ptr<FileSearch> search;
    return search;
}

}  // namespace

std::wstring MatchFirst(const std::wstring& pattern) {
    CurrentSearch().reset();
    CurrentSearch() = std::make_unique<FileSearch>(pattern);
    return MatchNext();
}

std::wstring MatchNext() {
    if (!CurrentSearch()) return std::wstring();
    std::wstring name = CurrentSearch()->Next();
    if (name.empty()) CurrentSearch().reset();
    return name;
}

void RenamePath(const std::wstring& oldPath, const std::wstring& newPath) {
    // No MOVEFILE_REPLACE_EXISTING: an existing new path fails; no
    // MOVEFILE_COPY_ALLOWED: a move never turns into a copy to another drive.
    if (!MoveFileExW(oldPath.c_str(), newPath.c_str(), 0)) throw LastError("MoveFileExW", oldPath + L" -> " + newPath);
}

void DeleteFiles(const std::wstring& pattern) {
    const std::wstring folder = SplitSearchPattern(pattern).folder;
    // The names are gathered first so that deleting never disturbs the listing.
    std::vector<std::wstring> names;
    FileSearch search(pattern);
    for (std::wstring name = search.Next(); !name.empty(); name = search.Next()) names.push_back(name);
    if (names.empty()) throw ErrorWithCode(ERROR_FILE_NOT_FOUND, "DeleteFiles", pattern);
    for (const std::wstring& name : names) {
        const std::wstring path = folder + name;
        if (!DeleteFileW(path.c_str())) throw LastError("DeleteFileW", path);
    }
}

void MakeFolder(const std::wstring& path) {
    if (!CreateDirectoryW(path.c_str(), nullptr)) throw LastError("CreateDirectoryW", path);
}

void RemoveFolder(const std::wstring& path) {
    if (!RemoveDirectoryW(path.c_str())) throw LastError("RemoveDirectoryW", path);
}

void HideAsSystemFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) throw LastError("GetFileAttributesW", path);
    if (!SetFileAttributesW(path.c_str(),
                            (attributes & ~FILE_ATTRIBUTE_NORMAL) | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
        throw LastError("SetFileAttributesW", path);
}

bool IsHiddenSystemFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & kHiddenSystem) == kHiddenSystem;
}

void DeleteOneFile(const std::wstring& path) {
    if (!DeleteFileW(path.c_str())) throw LastError("DeleteFileW", path);
}

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) throw LastError("GetModuleFileNameW", L"");
        if (length < path.size()) {
            path.resize(length);
            return FolderOfFile(path);
        }
        path.resize(path.size() * 2);  // cut short: try a larger buffer
    }
}

std::wstring CurrentFolder() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) throw LastError("GetCurrentDirectoryW", L"");
    std::wstring folder(size, L'\0');
    const DWORD length = GetCurrentDirectoryW(size, folder.data());
    if (length == 0 || length >= size) throw LastError("GetCurrentDirectoryW", L"");
    folder.resize(length);
    return folder;
}

}  // namespace platform
