// A Win32 window as the owner of the common dialogs: its handle, and the font it
// draws with (WM_GETFONT; the system's GUI font for a window that has set none).
#pragma once

#include <windows.h>

#include "fontdlg/dialog_owner.h"

namespace fontdlg {

class WindowOwner : public DialogOwner {
public:
    explicit WindowOwner(HWND window) : window_(window) {}
    void* NativeHandle() const override { return window_; }
    OwnerFont Font() const override;

private:
    HWND window_;
};

}  // namespace fontdlg
