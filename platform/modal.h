// Showing, closing and ending: a window shown modally over its owner, the close of a
// window through its closing handler, and the end of the program.
#pragma once

#include <windows.h>

namespace platform {

class Window;

// Shows the window centred over its owner (over the work area when it has none),
// which takes no input meanwhile; returns when the window is gone.
void ShowModal(Window& window, Window& owner);
void ShowModal(Window& window, HWND owner);

// Runs the window's closing handler, then removes the window (unless the handler
// cancelled the close).
void CloseWindow(Window& window);

// Ends the program at once; no closing handler runs.
[[noreturn]] void EndProgram();

}  // namespace platform
