// How a search pattern and a program path fall into folder and name.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct SearchPattern {
    std::wstring folder;  // up to and including the last backslash; "" for the current folder
    std::wstring name;    // the wildcard part; "*" when the pattern ends in a backslash
};

// "C:\dl\*.lzh" gives "C:\dl\" and "*.lzh"; "C:\tempa\" gives "C:\tempa\" and "*";
// a drive-relative "C:*.txt" gives "C:" and "*.txt".
SearchPattern SplitSearchPattern(std::wstring_view pattern);

// The folder of a file's full path, with no trailing backslash except at a drive's
// root: "C:\app\kapelu.exe" gives "C:\app", "C:\kapelu.exe" gives "C:\".
std::wstring FolderOfFile(std::wstring_view filePath);

}  // namespace platform
