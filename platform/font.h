// Fonts as the program speaks of them (a name, a size in points, four styles and a
// character set) and the GDI font made from one, owned and freed by FontHandle.
#pragma once

#include "platform/win32_owners.h"

#include <windows.h>

#include <string>

namespace platform {

struct FontDescription {
    std::wstring name;
    double sizePoints = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int charSet = DEFAULT_CHARSET;
};

// The font of windows and controls that set none of their own.
FontDescription DefaultFont();

// Whether the system has a font family of that name, in any character set.
bool FontInstalled(const std::wstring& name);

class FontHandle {
public:
    FontHandle() = default;
    explicit FontHandle(const FontDescription& font);

    HFONT get() const { return font_.get(); }

private:
    GdiObject<HFONT> font_;
};

}  // namespace platform
