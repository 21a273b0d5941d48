// One search of a folder for the files whose stored long name matches a wildcard
// pattern, letter case ignored; folders, hidden and system files are passed over.
// MatchFirst/MatchNext keep one of these; DeleteFiles runs its own.
//
// The folder is listed whole when the search starts and its handle closed at once:
// a search left open between MatchFirst and MatchNext would hold the folder open,
// and a folder held open can be neither deleted (closing the window, clearing the
// work root) nor moved (the desktop copy).
#pragma once

#include <string>
#include <vector>

namespace platform {

// Whether a stored long name matches a wildcard pattern ('*', '?'), letter case
// ignored as the file system ignores it. Never the 8.3 short name, by which the
// system's own search would also take "abc.lzhx" for "*.lzh".
bool LongNameMatches(const std::wstring& pattern, const std::wstring& name);

class FileSearch {
public:
    // Opens the search; a missing folder gives a search without matches, any other
    // failure (a drive without media, a pattern that cannot be searched) throws.
    explicit FileSearch(const std::wstring& pattern);
    // The next matching name without its folder; "" once none is left.
    std::wstring Next();

private:
    std::vector<std::wstring> names_;  // the matches, in the order the folder gave them
    size_t next_ = 0;                  // the first of names_ that Next has not given
};

}  // namespace platform
