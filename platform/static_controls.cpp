/*
 * Gives the label and the picture their STATIC styles and answers their colour requests: OnColour
 * sets the text and background colours in the DC and returns the brush that fills the box. The
 * brushes belong to the system, so they are not to be freed.
 */
#include "platform/static_controls.h"

#include <utility>

namespace platform {

Control::NativeStyle Label::StyleFor(const ControlDesign&) const {
    return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0, false};
}

void Label::setFont(const FontDescription& font) {
    FontHandle made(font);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
    font_ = std::move(made);  // the old font is freed only once the label no longer uses it
}

std::optional<LRESULT> Label::OnColour(HDC dc) {
    SetTextColor(dc, textColour_ ? *textColour_ : GetSysColor(COLOR_BTNTEXT));
    // The same system colour as the brush, so no differing strip shows behind the letters.
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

Control::NativeStyle Picture::StyleFor(const ControlDesign&) const { return {L"STATIC", SS_ICON, 0, false}; }

void Picture::setIcon(HICON icon) { SendMessageW(hwnd_, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0); }

std::optional<LRESULT> Picture::OnColour(HDC dc) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_ACTIVEBORDER));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_ACTIVEBORDER));
}

}  // namespace platform
