#include "platform/font.h"

#include "platform/error.h"
#include "platform/rules/rounding.h"
#include "platform/screen.h"

#include <utility>

namespace platform {

FontDescription DefaultFont() {
    FontDescription font;
    font.name = L"ＭＳ Ｐゴシック";
    font.sizePoints = 9;
    font.charSet = SHIFTJIS_CHARSET;
    return font;
}

FontHandle::FontHandle(const FontDescription& font) {
    LOGFONTW lf{};
    lf.lfHeight = -static_cast<LONG>(RoundHalfEven(font.sizePoints * ScreenDpi() / 72.0));
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.italic;
    lf.lfUnderline = font.underline;
    lf.lfStrikeOut = font.strikethrough;
    lf.lfCharSet = static_cast<BYTE>(font.charSet);
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(lf.lfFaceName, font.name.c_str(), LF_FACESIZE);
    font_ = CreateFontIndirectW(&lf);
    if (!font_) throw Error(GetLastError(), "CreateFontIndirectW failed");
}

FontHandle::~FontHandle() {
    if (font_) DeleteObject(font_);
}

FontHandle::FontHandle(FontHandle&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}

FontHandle& FontHandle::operator=(FontHandle&& other) noexcept {
    if (this != &other) {
        if (font_) DeleteObject(font_);
        font_ = std::exchange(other.font_, nullptr);
    }
    return *this;
}

}  // namespace platform
