#include "fontdlg/window_owner.h"

#include <cstdlib>

#include "fontdlg/rules/logfont_rules.h"
#include "platform/error.h"

namespace fontdlg {

OwnerFont WindowOwner::Font() const {
    if (!IsWindow(window_)) throw platform::Error(ERROR_INVALID_WINDOW_HANDLE, "the owner window is gone");
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(window_, WM_GETFONT, 0, 0));
    if (!font) font = GetStockObject(DEFAULT_GUI_FONT);
    LOGFONTW record{};
    if (!GetObjectW(font, sizeof record, &record)) throw platform::Error(GetLastError(), "cannot read the window's font");

    HDC dc = GetDC(window_);
    if (!dc) throw platform::Error(GetLastError(), "cannot get the window's device context");
    const int dpi = GetDeviceCaps(dc, kLogPixelsY);
    ReleaseDC(window_, dc);

    OwnerFont result;
    result.name = record.lfFaceName;
    result.size = std::abs(record.lfHeight) * 72.0 / dpi;  // a fraction is kept
    result.bold = BoldFromWeight(record.lfWeight);
    result.italic = StyleFromByte(record.lfItalic);
    result.strikethru = StyleFromByte(record.lfStrikeOut);
    result.underline = StyleFromByte(record.lfUnderline);
    return result;
}

}  // namespace fontdlg
