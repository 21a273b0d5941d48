#include "platform/repaint.h"

namespace platform {

void RepaintNow(HWND window) {
    // Only what has changed is painted: the controls' own invalid parts, at once.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace platform
