// A window of the window toolkit as the owner of the common dialogs: its handle, and
// its font as the toolkit keeps it.
#pragma once

#include "fontdlg/dialog_owner.h"
#include "platform/window.h"

namespace fontdlg {

class FormOwner : public DialogOwner {
public:
    // The window must outlive the owner (the main window outlives every dialog).
    explicit FormOwner(const platform::Window& window) : window_(window) {}
    void* NativeHandle() const override;
    OwnerFont Font() const override;

private:
    const platform::Window& window_;
};

}  // namespace fontdlg
