#include "platform/busy_pointer.h"

#include <windows.h>

namespace platform {
namespace {
bool busy = false;
}

void SetBusyPointer(bool on) {
    busy = on;
    // Windows asks for the pointer again (WM_SETCURSOR) only when the mouse moves;
    // set it now so that the change shows at once.
    SetCursor(LoadCursorW(nullptr, on ? IDC_WAIT : IDC_ARROW));
}

bool BusyPointerShown() { return busy; }

}  // namespace platform
