#include "fontdlg/form_owner.h"

#include "platform/error.h"

namespace fontdlg {

void* FormOwner::NativeHandle() const { return window_.handle(); }

OwnerFont FormOwner::Font() const {
    if (!window_.exists()) throw platform::Error(ERROR_INVALID_WINDOW_HANDLE, "the owner window is gone");
    const platform::FontSpec& font = window_.font();
    return OwnerFont{font.name, font.sizePoints, font.bold, font.italic, font.strikethrough, font.underline};
}

}  // namespace fontdlg
