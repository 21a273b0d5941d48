#include "platform/message_box.h"

#include "platform/rules/line_ends.h"

#include <windows.h>

namespace platform {

int ShowMessage(const std::wstring& prompt, int code, const std::wstring& title) {
    // Owned by the thread's active window, so that the main window takes no input
    // meanwhile; before any window is active the box is modal to the whole task.
    HWND owner = GetActiveWindow();
    UINT type = static_cast<UINT>(code) | (owner ? 0 : MB_TASKMODAL);
    return MessageBoxW(owner, WithWindowsLineEnds(prompt).c_str(), title.c_str(), type);
}

}  // namespace platform
