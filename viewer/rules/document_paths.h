// The documents that the help button and the readme menu item hand to the shell.
#pragma once

#include <string>

namespace viewer {

// The help file found in the unpacked archive: the work folder, "\" and its name
// relative to it ("soft\soft.hlp" when it lies in the archive's one top folder).
std::wstring HelpFilePath(const std::wstring& workFolder, const std::wstring& helpFileName);

// The program's own readme beside it. A program at a drive's root has the folder
// "C:\", which already ends in the backslash.
std::wstring ProgramReadmePath(const std::wstring& programFolder);

}  // namespace viewer
