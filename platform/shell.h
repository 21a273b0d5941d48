// The Windows shell calls of the program.
#pragma once

#include <windows.h>

#include <string>

namespace platform {

// Deletes a folder with everything in it through SHFileOperationA, with no
// confirmation: FO_DELETE, FOF_NOCONFIRMATION and no other flag, the path in the
// system code page ended by two zero bytes. The shell's result is not examined.
void ShellDeleteFolder(HWND owner, const std::wstring& path);
// Opens a document with the program that the shell chooses (ShellExecuteA "open");
// returns ShellExecuteA's result (above 32 on success).
int ShellOpen(HWND owner, const std::wstring& file);

}  // namespace platform
