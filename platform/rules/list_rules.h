// What the drive, folder and file lists show, as pure rules over names, so that the
// Win32 controls only fill list boxes with the results.
#pragma once

#include <string>
#include <vector>

namespace platform {

// "*.lzh;*.LZH;*.exe;*.EXE" -> {"*.lzh", "*.LZH", "*.exe", "*.EXE"}; empty parts dropped.
std::vector<std::wstring> SplitPatterns(const std::wstring& patterns);

// The file list's entries: the names found for each pattern, each name once (letter
// case ignored, the first spelling kept: "*.lzh" and "*.LZH" find the same files on a
// case-blind file system), ordered by name with letter case ignored.
std::vector<std::wstring> MergeFileNames(const std::vector<std::vector<std::wstring>>& perPattern);

// The folder list's chain from the drive's root down to the folder itself:
// "C:\a\b" -> {"C:\", "C:\a", "C:\a\b"}; "C:\" -> {"C:\"}. A trailing backslash is
// ignored except at the root.
std::vector<std::wstring> FolderChain(const std::wstring& folder);

// The drive list's text for a drive: "c:" followed, when the volume has a label, by
// " [label]"; the letter in lower case.
std::wstring DriveText(wchar_t letter, const std::wstring& volumeLabel);

// The root folder that a drive text names: "c: [x]" -> "C:\"; empty when the text does
// not begin with a letter and a colon.
std::wstring DriveRootOf(const std::wstring& driveText);

}  // namespace platform
