// The child controls of a window: what every control shares (ID, place and size in
// twips, enabled and visible state, the accepted-drop flag, focus), the text box and
// the button. The drive, folder and file lists have files of their own.
#pragma once

#include "platform/font.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class Window;

enum ControlOption : unsigned {
    kMultiLine = 1u << 0,
    kVerticalScrollBar = 1u << 1,
    kLocked = 1u << 2,  // read-only text: the user can select but not edit it
    kCentred = 1u << 3,
    kAcceptsDrops = 1u << 4,
    kDisabled = 1u << 5,
    kDefaultButton = 1u << 6,  // a button that Enter presses
    kCancelButton = 1u << 7,   // a button that Escape presses
};

struct ControlDesign {
    int id = 0;
    std::wstring caption;                             // button caption or a text box's design text
    std::wstring toolTip;                             // empty: none
    double left = 0, top = 0, width = 0, height = 0;  // twips, in the parent's client area
    unsigned options = 0;
};

class Control {
public:
    Control() = default;
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Creates the native control as the next one in the parent's focus order.
    void Create(Window& parent, const ControlDesign& design);

    HWND handle() const { return hwnd_; }
    int id() const { return id_; }

    bool enabled() const;
    // Disabling the control that has the focus hands the focus on to the next one in
    // the focus order.
    void setEnabled(bool enabled);
    bool visible() const;
    void setVisible(bool visible);
    void SetFocus();

    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);

    bool acceptsDrops() const { return acceptsDrops_; }
    void setAcceptsDrops(bool accepts);

    // A notification the control sent to its parent (WM_COMMAND); turned into an event.
    virtual void OnNotify(int notification) {}
    // WM_CTLCOLOR*: a control that paints its own text colour answers with a brush.
    virtual std::optional<LRESULT> OnColour(HDC dc) { return std::nullopt; }

protected:
    struct NativeStyle {
        const wchar_t* className;
        DWORD style;
        DWORD exStyle;
        bool tabStop = true;  // in the focus order that Tab walks
    };
    virtual NativeStyle StyleFor(const ControlDesign& design) const = 0;
    virtual void AfterCreate(const ControlDesign& design) {}
    Window& parent() const { return *parent_; }
    RECT PlaceInParent() const;

    Window* parent_ = nullptr;
    HWND hwnd_ = nullptr;
    int id_ = 0;
    bool acceptsDrops_ = false;
};

class TextBox : public Control {
public:
    std::wstring text() const;
    // Lone CR and LF line ends show as line breaks; the text is never cut.
    void setText(const std::wstring& text);

    const FontDescription& font() const { return font_; }
    void setFont(const FontDescription& font);
    const std::wstring& fontName() const { return font_.name; }
    double fontSize() const { return font_.sizePoints; }
    bool fontBold() const { return font_.bold; }
    bool fontItalic() const { return font_.italic; }
    bool fontUnderline() const { return font_.underline; }
    bool fontStrikethrough() const { return font_.strikethrough; }
    void setFontName(const std::wstring& name);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    void setFontStrikethrough(bool on);
    // Shows another font than its own, which font() still gives; the next font the
    // text box is given (any of the setters above) replaces the stand-in.
    void showStandInFont(const FontDescription& standIn);

    // 32-bit colour, red in the low byte.
    std::uint32_t textColour() const { return textColour_; }
    void setTextColour(std::uint32_t colour);

    std::optional<LRESULT> OnColour(HDC dc) override;

protected:
    NativeStyle StyleFor(const ControlDesign& design) const override;
    void AfterCreate(const ControlDesign& design) override;

private:
    void ApplyFont();
    void Show(const FontDescription& font);
    FontDescription font_;
    FontHandle fontHandle_;
    std::uint32_t textColour_ = 0;
    bool multiLine_ = false;
};

class Button : public Control {
public:
    std::wstring caption() const;
    void OnNotify(int notification) override;

protected:
    NativeStyle StyleFor(const ControlDesign& design) const override;
    void AfterCreate(const ControlDesign& design) override;
};

}  // namespace platform
