// File and folder services over Win32. Paths are Windows paths with backslashes;
// every failing operation throws platform::Error with the Win32 error code.
#pragma once

#include <string>
#include <vector>

namespace platform {

// First file whose stored long name matches the pattern's last part ('*' and '?',
// letter case ignored), without its folder. Folders, hidden and system files never
// match; "" when none matches or the folder is missing. A pattern ending in '\'
// stands for every name in that folder. One search at a time, like a classic Dir():
// a new MatchFirst ends the previous one.
std::wstring MatchFirst(const std::wstring& pattern);
// Next match of the last MatchFirst; "" when none is left.
std::wstring MatchNext();

// Moves a file, or a folder with all it holds, within one drive; fails when the new
// path exists.
void RenamePath(const std::wstring& oldPath, const std::wstring& newPath);
// Deletes every file that MatchFirst would give for the pattern; fails when none does.
void DeleteFiles(const std::wstring& pattern);
// Creates one folder; fails when it exists or its parent is missing.
void MakeFolder(const std::wstring& path);
// Removes an empty folder; fails when it is missing or not empty.
void RemoveFolder(const std::wstring& path);

// Makes a file hidden and system, the attributes that keep MatchFirst (and the user's
// file manager, as a rule) from ever showing it; fails when the file is missing.
void HideAsSystemFile(const std::wstring& path);
// Whether a file (not a folder) is there with both of those attributes.
bool IsHiddenSystemFile(const std::wstring& path);
// Deletes one file, hidden or system as it may be; fails when it is missing.
void DeleteOneFile(const std::wstring& path);

// The whole file as text: decoded by its byte-order mark (UTF-8, UTF-16 LE or BE)
// when it has one, else in the encoding that its bytes tell (UTF-8, EUC-JP,
// ISO-2022-JP, or the system code page as a rule); lone LF and lone CR become CR LF.
std::wstring ReadWholeFile(const std::wstring& path);
// The file's lines in order, each without its line end (decoded as ReadWholeFile).
std::vector<std::wstring> ReadTextLines(const std::wstring& path);
// Creates or empties the file, then writes each line in the system code page
// followed by CR LF.
void WriteTextFile(const std::wstring& path, const std::vector<std::wstring>& lines);

// Folder of the program's own file, with no trailing backslash except at a drive's root.
std::wstring ProgramFolder();
// The current working folder.
std::wstring CurrentFolder();

}  // namespace platform
