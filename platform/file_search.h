// One search of a folder for the files whose stored long name matches a wildcard
// pattern, letter case ignored; folders, hidden and system files are passed over.
// MatchFirst/MatchNext keep one of these; DeleteFiles runs its own.
#pragma once

#include "platform/kernel_handles.h"

#include <windows.h>

#include <string>

namespace platform {

class FileSearch {
public:
    // Opens the search; a missing folder gives a search without matches, any other
    // failure (a drive without media, a pattern that cannot be searched) throws.
    explicit FileSearch(const std::wstring& pattern);
    // The next matching name without its folder; "" once none is left.
    std::wstring Next();

private:
    bool Advance();

    FindHandle handle_;
    WIN32_FIND_DATAW entry_{};
    bool entryPending_ = false;  // entry_ holds a name that Next has not looked at yet
    std::wstring foldedName_;    // the pattern's name part, in upper case
};

}  // namespace platform
