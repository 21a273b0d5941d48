// The owner window's handle for the dialog structures. Every Show operation needs
// one; without an owner the operation fails as the toolkit would, with an error.
#pragma once

#include <windows.h>

#include <memory>

#include "fontdlg/dialog_owner.h"
#include "platform/error.h"

namespace fontdlg {

inline HWND OwnerHandle(const std::shared_ptr<DialogOwner>& owner) {
    if (!owner) throw platform::Error(ERROR_INVALID_WINDOW_HANDLE, "the common dialog has no owner window");
    return static_cast<HWND>(owner->NativeHandle());
}

}  // namespace fontdlg
