#include "platform/font.h"

#include "platform/error.h"
#include "platform/screen.h"

#include <cmath>
#include <utility>

namespace platform {

FontSpec DefaultFont() {
    FontSpec spec;
    spec.name = L"ＭＳ Ｐゴシック";
    spec.sizePoints = 9;
    spec.charSet = SHIFTJIS_CHARSET;
    return spec;
}

FontHandle::FontHandle(const FontSpec& spec) {
    LOGFONTW lf{};
    lf.lfHeight = -static_cast<LONG>(std::lround(spec.sizePoints * ScreenDpi() / 72.0));
    lf.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = spec.italic;
    lf.lfUnderline = spec.underline;
    lf.lfStrikeOut = spec.strikethrough;
    lf.lfCharSet = static_cast<BYTE>(spec.charSet);
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(lf.lfFaceName, spec.name.c_str(), LF_FACESIZE);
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
