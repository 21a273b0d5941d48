#include "platform/font.h"

#include "platform/error.h"
#include "platform/rules/rounding.h"
#include "platform/screen.h"

namespace platform {

FontDescription DefaultFont() {
    FontDescription font;
    font.name = L"ＭＳ Ｐゴシック";
    font.sizePoints = 9;
    font.charSet = SHIFTJIS_CHARSET;
    return font;
}

namespace {

int CALLBACK NoteFontFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

}  // namespace

bool FontInstalled(const std::wstring& name) {
    if (name.empty() || name.size() >= LF_FACESIZE) return false;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, name.c_str(), LF_FACESIZE);
    bool found = false;
    const WindowDc screen(nullptr);
    EnumFontFamiliesExW(screen.get(), &wanted, NoteFontFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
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
    font_ = GdiObject<HFONT>(CreateFontIndirectW(&lf));
    if (!font_.valid()) throw Error(GetLastError(), "CreateFontIndirectW failed");
}

}  // namespace platform
