// The controls that show and take no input: a label (a text in a font and colour of
// its own) and a picture box that shows an icon. Neither is in the focus order.
#pragma once

#include "platform/controls.h"
#include "platform/font.h"

#include <windows.h>

#include <optional>

namespace platform {

// Its text is the design's caption, shown as it is (an ampersand is no access key);
// a CR LF starts a new line. It has the window's font until it is given one.
class Label : public Control {
public:
    void setFont(const FontDescription& font);
    // A fixed colour; without one the label takes the system's button text colour.
    void setTextColour(COLORREF colour) { textColour_ = colour; }

    std::optional<LRESULT> OnColour(HDC dc) override;

protected:
    NativeStyle StyleFor(const ControlDesign& design) const override;

private:
    FontHandle font_;
    std::optional<COLORREF> textColour_;
};

// Without a border; the box takes the size of its picture. Its background is the
// system colour of an active window's border, its foreground that of window text.
class Picture : public Control {
public:
    void setIcon(HICON icon);

    std::optional<LRESULT> OnColour(HDC dc) override;

protected:
    NativeStyle StyleFor(const ControlDesign& design) const override;
};

}  // namespace platform
