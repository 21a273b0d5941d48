#include "platform/file_search.h"

#include <windows.h>

#include "platform/kernel_handles.h"
#include "platform/last_error.h"
#include "platform/rules/search_pattern.h"
#include "base/rules/wildcard.h"

namespace platform {
namespace {

bool IsPlainFile(const std::wstring& folder) {
    std::wstring path = folder;
    if (!path.empty() && path.back() == L'\\') path.pop_back();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder that is not there holds no match. A file named as the folder is no folder
// either; some systems call that an invalid name, and so they call a folder part
// with wildcards, which is a pattern that cannot be searched.
bool MeansNothingToFind(DWORD error, const std::wstring& folder) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_NO_MORE_FILES ||
           error == ERROR_DIRECTORY || (error == ERROR_INVALID_NAME && IsPlainFile(folder));
}

}  // namespace

bool LongNameMatches(const std::wstring& pattern, const std::wstring& name) {
    // Letter case as the file system ignores it, the same folding the archiver uses.
    return base::wildcard_matches(pattern, name, base::LetterCase::ignored);
}

FileSearch::FileSearch(const std::wstring& pattern) {
    const SearchPattern split = SplitSearchPattern(pattern);
    // Every name of the folder is listed and matched here, against cFileName alone:
    // the system's own matching would also accept a file by its 8.3 short name.
    const std::wstring everything = split.folder + L"*";
    WIN32_FIND_DATAW entry{};
    FindHandle handle(FindFirstFileExW(everything.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0));
    if (!handle.valid()) {
        const DWORD error = GetLastError();
        if (!MeansNothingToFind(error, split.folder)) throw ErrorWithCode(error, "FindFirstFileExW", pattern);
        return;
    }
    constexpr DWORD kNeverMatch = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    do {
        if (entry.dwFileAttributes & kNeverMatch) continue;
        if (LongNameMatches(split.name, entry.cFileName)) names_.emplace_back(entry.cFileName);
    } while (FindNextFileW(handle.get(), &entry));
}

std::wstring FileSearch::Next() { return next_ < names_.size() ? names_[next_++] : std::wstring(); }

}  // namespace platform
