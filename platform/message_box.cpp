#include "platform/message_box.h"

#include "base/rules/message_box_codes.h"
#include "platform/rules/line_ends.h"

#include <windows.h>

namespace platform {

static_assert(base::kOkWithStopIcon == (MB_OK | MB_ICONSTOP));
static_assert(base::kOkWithWarningIcon == (MB_OK | MB_ICONEXCLAMATION));
static_assert(base::kOkCancelWithWarningIcon == (MB_OKCANCEL | MB_ICONEXCLAMATION));
static_assert(base::kOkWithInformationIcon == (MB_OK | MB_ICONINFORMATION));
static_assert(base::kAnswerOk == IDOK);

int ShowMessage(const std::wstring& prompt, int code, const std::wstring& title) {
    // Owned by the thread's active window, so that the main window takes no input
    // meanwhile; before any window is active the box is modal to the whole task.
    HWND owner = GetActiveWindow();
    UINT type = static_cast<UINT>(code) | (owner ? 0 : MB_TASKMODAL);
    return MessageBoxW(owner, WithWindowsLineEnds(prompt).c_str(), title.c_str(), type);
}

}  // namespace platform
