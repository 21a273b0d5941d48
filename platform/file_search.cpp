#include "platform/file_search.h"

#include "platform/last_error.h"
#include "platform/rules/search_pattern.h"
#include "platform/rules/wildcard.h"

namespace platform {
namespace {

// The file system ignores letter case by the system's upper-case table, and so do we.
std::wstring Folded(std::wstring text)
{
    if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

bool IsPlainFile(const std::wstring& folder)
{
    std::wstring path = folder;
    if (!path.empty() && path.back() == L'\\') path.pop_back();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder that is not there holds no match. A file named as the folder is no folder
// either; some systems call that an invalid name, and so they call a folder part
// with wildcards, which is a pattern that cannot be searched.
bool MeansNothingToFind(DWORD error, const std::wstring& folder)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_NO_MORE_FILES ||
           error == ERROR_DIRECTORY || (error == ERROR_INVALID_NAME && IsPlainFile(folder));
}

}  // namespace

FileSearch::FileSearch(const std::wstring& pattern)
{
    const SearchPattern split = SplitSearchPattern(pattern);
    foldedName_ = Folded(split.name);
    // Every name of the folder is listed and matched here, against cFileName alone:
    // the system's own matching would also accept a file by its 8.3 short name.
    const std::wstring everything = split.folder + L"*";
    handle_ = FindHandle(FindFirstFileExW(everything.c_str(), FindExInfoBasic, &entry_, FindExSearchNameMatch,
                                          nullptr, 0));
    if (!handle_.valid()) {
        const DWORD error = GetLastError();
        if (!MeansNothingToFind(error, split.folder)) throw ErrorWithCode(error, "FindFirstFileExW", pattern);
        return;
    }
    entryPending_ = true;
}

bool FileSearch::Advance()
{
    if (entryPending_) {
        entryPending_ = false;
        return true;
    }
    if (!handle_.valid()) return false;
    if (FindNextFileW(handle_.get(), &entry_)) return true;
    handle_.reset();
    return false;
}

std::wstring FileSearch::Next()
{
    constexpr DWORD kNeverMatch = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    while (Advance()) {
        if (entry_.dwFileAttributes & kNeverMatch) continue;
        if (WildcardMatches(foldedName_, Folded(entry_.cFileName))) return entry_.cFileName;
    }
    return std::wstring();
}

}  // namespace platform
