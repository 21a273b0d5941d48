// The entry of unlha32.dll, for callers that link to it or load it with
// GetProcAddress(module, "Unlha").
//
// `szCmdLine` is a command text in the system's code page (command.h describes
// the language; the viewer sends `x "ARCHIVE" WORKFOLDER\ *.*"`). The result is 0
// when every selected entry was extracted (or tested, or listed) and non-zero on
// any failure (lzh::ResultCode). A readable report goes to `szOutput`, at most
// `dwSize` bytes with its final NUL; when the whole does not fit, its errors are
// kept before its other lines and a last line counts what was left out
// (bounded_report.h). A null buffer or a size of 0 is allowed.
// A call that runs longer than half a second shows a progress window owned by
// `hwnd` (progress_window.h) unless the command has -n; no window is modal, and
// no exception gets out.
#pragma once

#include <windows.h>

extern "C" {
int WINAPI Unlha(HWND hwnd, LPCSTR szCmdLine, LPSTR szOutput, DWORD dwSize);
}

using UnlhaFunction = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);
