#include "platform/controls.h"

#include "platform/error.h"
#include "platform/rules/line_ends.h"
#include "platform/screen.h"
#include "platform/window.h"

#include <commctrl.h>
#include <shellapi.h>

namespace platform {
namespace {

// A text box's text and a button's caption alike: the whole text, however long.
std::wstring TextOfWindow(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

// Changes a shown control with its drawing held. Wine's controls paint at once at
// every step of a change, several milliseconds each under X (an edit control its
// scroll bar for each step of a new text, a button its face when it is enabled or
// disabled), and WM_SETREDRAW does not stop them. The control is taken off the
// screen without being hidden, so that it keeps the focus and its place, and once
// changed it is painted once, frame and all, with the window's next paint.
template <typename Change>
auto WithDrawingHeld(HWND hwnd, Change change) {
    const bool onScreen = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (!onScreen) return change();
    SetWindowLongPtrW(hwnd, GWL_STYLE, GetWindowLongPtrW(hwnd, GWL_STYLE) & ~LONG_PTR{WS_VISIBLE});
    const auto result = change();
    SetWindowLongPtrW(hwnd, GWL_STYLE, GetWindowLongPtrW(hwnd, GWL_STYLE) | WS_VISIBLE);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return result;
}

}  // namespace

Control::~Control() = default;

void Control::Create(Window& parent, const ControlDesign& design) {
    parent_ = &parent;
    id_ = design.id;
    NativeStyle native = StyleFor(design);
    DWORD style = WS_CHILD | WS_VISIBLE | (native.tabStop ? WS_TABSTOP : 0) | native.style;
    if (design.options & kDisabled) style |= WS_DISABLED;
    hwnd_ = CreateWindowExW(native.exStyle, native.className, design.caption.c_str(), style, ToPixels(design.left),
                            ToPixels(design.top), ToPixels(design.width), ToPixels(design.height), parent.handle(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(design.id)), ProgramInstance(), nullptr);
    if (!hwnd_) throw Error(GetLastError(), "CreateWindowExW failed for a control");
    // The last created child is the last in the focus order.
    SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(parent.fontHandle()), FALSE);
    parent.AddControl(*this);
    if (design.options & kAcceptsDrops) setAcceptsDrops(true);
    AfterCreate(design);
}

bool Control::enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
void Control::setEnabled(bool on) {
    // A disabled window loses the focus to none at all, and the keyboard would go dead:
    // the focus goes on to the next control in the focus order first.
    const HWND focus = GetFocus();
    if (!on && focus && (focus == hwnd_ || IsChild(hwnd_, focus))) {
        const HWND next = GetNextDlgTabItem(parent().handle(), hwnd_, FALSE);
        if (next && next != hwnd_) ::SetFocus(next);
    }
    if (enabled() == on) return;
    WithDrawingHeld(hwnd_, [&] { return EnableWindow(hwnd_, on); });
}
bool Control::visible() const { return (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
void Control::setVisible(bool on) { ShowWindow(hwnd_, on ? SW_SHOW : SW_HIDE); }
void Control::SetFocus() { ::SetFocus(hwnd_); }

RECT Control::PlaceInParent() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    MapWindowPoints(nullptr, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

double Control::left() const { return ToTwips(PlaceInParent().left); }
double Control::top() const { return ToTwips(PlaceInParent().top); }
double Control::width() const {
    RECT r = PlaceInParent();
    return ToTwips(r.right - r.left);
}
double Control::height() const {
    RECT r = PlaceInParent();
    return ToTwips(r.bottom - r.top);
}

void Control::setLeft(double twips) { PlaceInTwips(hwnd_, twips, top(), width(), height()); }
void Control::setTop(double twips) { PlaceInTwips(hwnd_, left(), twips, width(), height()); }
void Control::setWidth(double twips) { PlaceInTwips(hwnd_, left(), top(), twips, height()); }
void Control::setHeight(double twips) { PlaceInTwips(hwnd_, left(), top(), width(), twips); }

void Control::setAcceptsDrops(bool accepts) {
    acceptsDrops_ = accepts;
    DragAcceptFiles(hwnd_, accepts);
}

// Text box ------------------------------------------------------------------------

Control::NativeStyle TextBox::StyleFor(const ControlDesign& design) const {
    DWORD style = ES_AUTOHSCROLL;
    if (design.options & kMultiLine) style = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (design.options & kVerticalScrollBar) style |= WS_VSCROLL;
    if (design.options & kLocked) style |= ES_READONLY;
    if (design.options & kCentred) style |= ES_CENTER;
    return {L"EDIT", style, WS_EX_CLIENTEDGE};
}

void TextBox::AfterCreate(const ControlDesign& design) {
    multiLine_ = (design.options & kMultiLine) != 0;
    font_ = parent().font();
    textColour_ = GetSysColor(COLOR_WINDOWTEXT);
    // Without this an edit control stops at 32767 characters (multi-line: 64 KiB);
    // 0 lifts the limit to what the system allows, far above 16 MiB.
    SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
}

std::wstring TextBox::text() const { return TextOfWindow(hwnd_); }

void TextBox::setText(const std::wstring& text) {
    const std::wstring shown = multiLine_ ? WithWindowsLineEnds(text) : text;
    // An empty box given an empty text has nothing to change, nor to paint again.
    if (shown.empty() && GetWindowTextLengthW(hwnd_) == 0) return;
    const DWORD error = WithDrawingHeld(
        hwnd_, [&] { return SetWindowTextW(hwnd_, shown.c_str()) ? DWORD{ERROR_SUCCESS} : GetLastError(); });
    if (error != ERROR_SUCCESS) throw Error(error, "the text box refused the text");
}

void TextBox::ApplyFont() { Show(font_); }

void TextBox::showStandInFont(const FontDescription& standIn) { Show(standIn); }

void TextBox::Show(const FontDescription& font) {
    FontHandle made(font);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
    fontHandle_ = std::move(made);  // the old font is freed only once the control no longer uses it
}

void TextBox::setFont(const FontDescription& font) {
    font_ = font;
    ApplyFont();
}
void TextBox::setFontName(const std::wstring& name) {
    font_.name = name;
    font_.charSet = DEFAULT_CHARSET;
    ApplyFont();
}
void TextBox::setFontSize(double points) {
    font_.sizePoints = points;
    ApplyFont();
}
void TextBox::setFontBold(bool on) {
    font_.bold = on;
    ApplyFont();
}
void TextBox::setFontItalic(bool on) {
    font_.italic = on;
    ApplyFont();
}
void TextBox::setFontUnderline(bool on) {
    font_.underline = on;
    ApplyFont();
}
void TextBox::setFontStrikethrough(bool on) {
    font_.strikethrough = on;
    ApplyFont();
}

void TextBox::setTextColour(std::uint32_t colour) {
    textColour_ = colour;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

std::optional<LRESULT> TextBox::OnColour(HDC dc) {
    // A locked text box looks like an editable one: white, in its own text colour.
    SetTextColor(dc, textColour_);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

// Button --------------------------------------------------------------------------

Control::NativeStyle Button::StyleFor(const ControlDesign& design) const {
    return {L"BUTTON", static_cast<DWORD>((design.options & kDefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0};
}

void Button::AfterCreate(const ControlDesign& design) {
    if (design.options & kDefaultButton) parent().setDefaultButton(id_);
    if (design.options & kCancelButton) parent().setCancelButton(id_);
    if (design.toolTip.empty()) return;
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = parent().handle();
    info.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    std::wstring text = design.toolTip;
    info.lpszText = text.data();  // the tool tip keeps its own copy
    if (!SendMessageW(parent().toolTips(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)))
        throw Error(0, "the tool tip could not be added");
}

std::wstring Button::caption() const { return TextOfWindow(hwnd_); }

void Button::OnNotify(int notification) {
    if (notification == BN_CLICKED) parent().RaiseFromUser(id_, Event::Click);
}

}  // namespace platform
