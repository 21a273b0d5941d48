// How the Windows tests look at windows from outside, as a user's eye would: the text
// a window shows, the top-level windows of a process, and the press of a dialog box's
// button. Shared by the toolkit's, the window's and the dialogs' tests and by the
// end-to-end driver, which looks into another process.
#pragma once

#include <windows.h>

#include <string>

namespace platform::testing {

// The window's whole text (its caption, a control's text), however long; WM_GETTEXT
// is marshalled between processes, so it serves for another program's windows too.
std::wstring WindowText(HWND window);

// The first visible top-level window of that process with that window class and, when
// `owner` is not null, that owner; null when there is none.
HWND FindTopLevel(DWORD processId, const wchar_t* className, HWND owner = nullptr);

// The first visible window that `owner` owns, of any class and any thread.
HWND FindOwnedWindow(HWND owner);

// The first visible dialog box (window class "#32770": a message box or a common
// dialog) of that process, as FindTopLevel.
HWND FindDialogBox(DWORD processId, HWND owner = nullptr);

// The first visible dialog box of one thread of this process: the boxes that its
// calls show, and no other thread's (the shell's progress window, say).
HWND FindThreadDialogBox(DWORD threadId);

// Clicks a button of the dialog box as the user would (IDOK, IDCANCEL), without
// waiting for the dialog's answer.
void PressDialogButton(HWND dialog, int buttonId);

}  // namespace platform::testing
