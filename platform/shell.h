// The Windows shell calls of the program.
#pragma once

#include <windows.h>

#include <string>

namespace platform {

// Deletes a folder with everything in it through SHFileOperationA, with no
// confirmation: FO_DELETE, FOF_NOCONFIRMATION and no other flag, the path in the
// system code page ended by two zero bytes. The shell's result is not examined.
void ShellDeleteFolder(HWND owner, const std::wstring& path);

// Whether what is deleted at the path can go to a Recycle Bin (SHQueryRecycleBinW,
// which looks for the bin of the place that holds the path). Under Wine the bin is the
// desktop's trash, $XDG_DATA_HOME/Trash (~/.local/share/Trash), one for every drive,
// and there is none when that folder cannot be made.
bool HasRecycleBin(const std::wstring& path);
// Sends what `from` names to the Recycle Bin without a question or a progress window:
// a path, or a folder and a wildcard (C:\x\*.* takes every file and folder in it,
// hidden, system and read-only ones too). FO_DELETE with FOF_ALLOWUNDO,
// FOF_NOCONFIRMATION, FOF_SILENT and FOF_NOERRORUI; and FOF_WANTNUKEWARNING, because
// the shell deletes for good, silently, whatever the bin turns away (an item larger
// than the bin, a bin turned off): with it, the shell asks the user first. Throws
// platform::Error when the shell fails or the user says no.
void RecycleToBin(HWND owner, const std::wstring& from);
// Opens a document with the program that the shell chooses (ShellExecuteA "open");
// returns ShellExecuteA's result (above 32 on success).
int ShellOpen(HWND owner, const std::wstring& file);

}  // namespace platform
