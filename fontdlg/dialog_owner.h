// The owner window of the common dialogs, as the common dialog object sees it: its
// native handle for the dialog structures and its font for the font properties.
// Held through a counted reference (std::shared_ptr) so that the object keeps its
// owner alive until it is replaced or the object goes.
#pragma once

#include <string>

namespace fontdlg {

struct OwnerFont {
    std::wstring name;
    double size = 0;  // points; a fraction is allowed
    bool bold = false;
    bool italic = false;
    bool strikethru = false;
    bool underline = false;
};

class DialogOwner {
public:
    virtual ~DialogOwner() = default;
    // The window's HWND; kept as void* so that this header needs no <windows.h>.
    virtual void* NativeHandle() const = 0;
    virtual OwnerFont Font() const = 0;
};

}  // namespace fontdlg
