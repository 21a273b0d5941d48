// Painting a window and its controls now, rather than when the message loop next
// runs: a long step that follows (unpacking an archive) would otherwise leave what
// they showed before on the screen until it ends.
#pragma once

#include <windows.h>

namespace platform {

void RepaintNow(HWND window);

}  // namespace platform
