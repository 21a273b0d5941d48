// Fonts as the program speaks of them (a name, a size in points, four styles and a
// character set) and the GDI font made from one, owned and freed by FontHandle.
#pragma once

#include <windows.h>

#include <string>

namespace platform {

struct FontSpec {
    std::wstring name;
    double sizePoints = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int charSet = DEFAULT_CHARSET;
};

// The font of windows and controls that set none of their own.
FontSpec DefaultFont();

class FontHandle {
public:
    FontHandle() = default;
    explicit FontHandle(const FontSpec& spec);
    ~FontHandle();
    FontHandle(FontHandle&& other) noexcept;
    FontHandle& operator=(FontHandle&& other) noexcept;
    FontHandle(const FontHandle&) = delete;
    FontHandle& operator=(const FontHandle&) = delete;

    HFONT get() const { return font_; }

private:
    HFONT font_ = nullptr;
};

}  // namespace platform
