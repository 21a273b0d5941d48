/*
 * Wraps a Win32 window in an object and runs the message loops that feed it. Create passes the
 * object through CreateWindowExW, and the window procedure stores it in the window's user data,
 * where later messages find it and go on to Handle. There a registered message handler comes
 * first, then the built-in table, then DefWindowProcW. Control and menu events end in a map keyed
 * by control ID and event kind, which Raise looks up. The loops offer a key to dialogs, to the
 * default and cancel buttons and to Tab navigation before they dispatch it.
 */
#include "platform/window.h"

#include "platform/busy_pointer.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/screen.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {
namespace {

const wchar_t kWindowClass[] = L"KapeluWindow";

// The flag is set only after success, so a failed registration is tried again by the next Create.
void RegisterWindowClass(WNDPROC procedure) {
    static bool registered = false;
    if (registered) return;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = procedure;
    wc.hInstance = ProgramInstance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour given in place of a brush must be its index plus one, so that index 0 is not
    // taken for a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&wc)) throw Error(GetLastError(), "RegisterClassExW failed");
    registered = true;
}

// Shared: the system keeps one copy of each size for the program's life, so that a
// window created again and again (a test's, a dialog's owner) leaks no icon handles.
HICON LoadProgramIcon(int iconId, int metricX, int metricY) {
    // Shared icons must not be passed to DestroyIcon. A failed load gives null, which WM_SETICON
    // takes as no icon.
    return static_cast<HICON>(LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                         GetSystemMetrics(metricX), GetSystemMetrics(metricY),
                                         LR_DEFAULTCOLOR | LR_SHARED));
}

// Messages that the toolkit itself handles; everything else goes to DefWindowProc.
using BuiltIn = std::optional<LRESULT> (Window::*)(WPARAM, LPARAM);

}  // namespace

Window::~Window() {
    if (exists()) {
        // Detached first: the messages that DestroyWindow sends then find no object and go
        // straight to DefWindowProcW, so no handler runs while the object is being destroyed.
        // OnDestroy is passed over too, and no quit message is posted this way.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void Window::Create(const WindowDesign& design, HWND owner) {
    RegisterWindowClass(&Window::Procedure);
    font_ = DefaultFont();
    fontHandle_ = FontHandle(font_);
    const DWORD style =
        design.resizable ? WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN : WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = (design.resizable ? 0 : WS_EX_DLGMODALFRAME) | (design.inTaskBar ? WS_EX_APPWINDOW : 0);
    HMENU menu = design.menuId ? LoadMenuW(ProgramInstance(), MAKEINTRESOURCEW(design.menuId)) : nullptr;
    if (design.menuId && !menu) throw Error(GetLastError(), "LoadMenuW failed");
    // The design gives the client size, and AdjustWindowRectEx grows it by the frame, caption and
    // menu bar. Its left and top go negative, so the outer size is a difference: a 600-pixel
    // client with 8-pixel borders gives left -8 and right 608, hence a width of 616.
    RECT outer{0, 0, ToPixels(design.clientWidth), ToPixels(design.clientHeight)};
    AdjustWindowRectEx(&outer, style, menu != nullptr, exStyle);
    // The last argument reaches Procedure as lpCreateParams. It sets hwnd_ there, before this call
    // returns, so that handlers of messages sent during creation can already use it.
    hwnd_ = CreateWindowExW(exStyle, kWindowClass, design.caption.c_str(), style, ToPixels(design.left),
                            ToPixels(design.top), outer.right - outer.left, outer.bottom - outer.top, owner, menu,
                            ProgramInstance(), this);
    if (!hwnd_) {
        if (menu) DestroyMenu(menu);
        throw Error(GetLastError(), "CreateWindowExW failed");
    }
    if (design.iconId) {
        SendMessageW(hwnd_, WM_SETICON, ICON_BIG,
                     reinterpret_cast<LPARAM>(LoadProgramIcon(design.iconId, SM_CXICON, SM_CYICON)));
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL,
                     reinterpret_cast<LPARAM>(LoadProgramIcon(design.iconId, SM_CXSMICON, SM_CYSMICON)));
    }
}

void Window::Show() {
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    // Paints at once instead of waiting until the message queue has nothing else to deliver.
    UpdateWindow(hwnd_);
}

RECT Window::OuterRect() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r;
}

double Window::left() const { return ToTwips(OuterRect().left); }
double Window::top() const { return ToTwips(OuterRect().top); }
double Window::width() const {
    RECT r = OuterRect();
    return ToTwips(r.right - r.left);
}
double Window::height() const {
    RECT r = OuterRect();
    return ToTwips(r.bottom - r.top);
}
double Window::clientWidth() const {
    RECT r{};
    GetClientRect(hwnd_, &r);
    // A client rectangle starts at 0, 0, so its right edge is already the width.
    return ToTwips(r.right);
}
double Window::clientHeight() const {
    RECT r{};
    GetClientRect(hwnd_, &r);
    return ToTwips(r.bottom);
}
bool Window::minimized() const { return IsIconic(hwnd_) != FALSE; }

TwipsPlace Window::normalPlace() const {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(hwnd_, &placement)) throw Error(GetLastError(), "GetWindowPlacement failed");
    RECT r = placement.rcNormalPosition;
    // A top-level window's normal place is kept in workspace coordinates, which start
    // at the corner of its monitor's work area: a task bar on the left or at the top
    // moves them off the screen's.
    if (!(GetWindowLongW(hwnd_, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        // With a 48-pixel task bar on the left, a stored left of 100 becomes 148 on the screen.
        // Tool windows keep screen coordinates already and are passed over; if the monitor cannot
        // be queried, the place stays as stored.
        if (GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor))
            OffsetRect(&r, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
    }
    return {ToTwips(r.left), ToTwips(r.top), ToTwips(r.right - r.left), ToTwips(r.bottom - r.top)};
}

// The four setters change one value each and read the other three back from the live window, so
// the window must exist, and calls made one after another build on each other.
void Window::setLeft(double twips) { PlaceInTwips(hwnd_, twips, top(), width(), height()); }
void Window::setTop(double twips) { PlaceInTwips(hwnd_, left(), twips, width(), height()); }
void Window::setWidth(double twips) { PlaceInTwips(hwnd_, left(), top(), twips, height()); }
void Window::setHeight(double twips) { PlaceInTwips(hwnd_, left(), top(), width(), twips); }

void Window::setAcceptsDrops(bool accepts) {
    acceptsDrops_ = accepts;
    // Needs the window to exist. Drops arrive as WM_DROPFILES, which the built-in table does not
    // list, so the owner has to supply a handler through OnMessage.
    DragAcceptFiles(hwnd_, accepts);
}

void Window::AddLine(const LineDesign& line) {
    lines_.push_back(line);
    // Before Create the line is only stored; afterwards the whole client area is invalidated so
    // that the next paint includes it.
    if (exists()) InvalidateRect(hwnd_, nullptr, TRUE);
}

bool Window::PressButtonForKey(const MSG& key) {
    if (key.message != WM_KEYDOWN) return false;
    const int button = key.wParam == VK_RETURN ? defaultButton_ : key.wParam == VK_ESCAPE ? cancelButton_ : 0;
    if (!button) return false;
    // Only Enter is offered to the control first, with the key message attached so that it can
    // decide about this very key. Escape goes to the cancel button without asking.
    if (key.wParam == VK_RETURN && key.hwnd) {
        MSG asked = key;
        const LRESULT wants = SendMessageW(key.hwnd, WM_GETDLGCODE, key.wParam, reinterpret_cast<LPARAM>(&asked));
        if (wants & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
    }
    Control* control = FindControl(button);
    // A disabled or hidden button does not swallow the key: false sends it on to ordinary
    // delivery.
    if (!control || !control->enabled() || !control->visible()) return false;
    RaiseFromUser(button, Event::Click);
    return true;
}

void Window::OnEvent(int controlId, Event event, std::function<void()> handler) {
    // A second registration for the same control and event replaces the first.
    handlers_[{controlId, event}] = std::move(handler);
}

void Window::OnMessage(UINT message, MessageHandler handler) { messageHandlers_[message] = std::move(handler); }

void Window::Raise(int controlId, Event event) {
    auto found = handlers_.find({controlId, event});
    // An event without a handler, or with an empty one, is silently ignored.
    if (found != handlers_.end() && found->second) found->second();
}

void Window::RaiseFromUser(int controlId, Event event) {
    DispatchEvent([&] { Raise(controlId, event); });
}

void Window::Close() {
    // SendMessageW returns only after WM_CLOSE has been handled, so the caller can ask exists()
    // right away whether the window stayed.
    if (exists()) SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

// The pointer is borrowed and this class never removes it, so a control must live as long as
// messages can still look it up.
void Window::AddControl(Control& control) { controls_.push_back(&control); }

Control* Window::FindControl(HWND hwnd) const {
    auto found = std::find_if(controls_.begin(), controls_.end(), [&](Control* c) { return c->handle() == hwnd; });
    return found == controls_.end() ? nullptr : *found;
}

Control* Window::FindControl(int id) const {
    auto found = std::find_if(controls_.begin(), controls_.end(), [&](Control* c) { return c->id() == id; });
    return found == controls_.end() ? nullptr : *found;
}

HWND Window::toolTips() {
    if (!toolTips_) {
        // Made on first request and reused after that. It is owned by this window, so the system
        // destroys it along with its owner.
        toolTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                    ProgramInstance(), nullptr);
        if (!toolTips_) throw Error(GetLastError(), "tool tip window could not be created");
    }
    return toolTips_;
}

std::wstring Window::ToolTipOf(HWND control) const {
    if (!toolTips_) return L"";
    wchar_t text[256] = L"";
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = hwnd_;
    // The tool is looked up by window and ID together, so it must have been added with this same
    // pair: this window and the control's handle.
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = text;
    SendMessageW(toolTips_, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&info));
    return text;
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The first message that carries the object. Messages that come earlier find no user data and
    // get default treatment below.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* self = static_cast<Window*>(create->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    bool handled = false;
    // An exception must not unwind into the system code that called this procedure, so it is
    // stopped here. The flag then stays false, and the message still gets its default treatment.
    DispatchEvent([&] {
        result = self->Handle(message, wParam, lParam);
        handled = true;
    });
    return handled ? result : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT Window::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    static const std::pair<UINT, BuiltIn> kBuiltIn[] = {
        {WM_COMMAND, &Window::OnCommand},
        {WM_SIZE, &Window::OnSize},
        {WM_CLOSE, &Window::OnClose},
        {WM_DESTROY, &Window::OnDestroy},
        {WM_CTLCOLOREDIT, &Window::OnControlColour},
        {WM_CTLCOLORSTATIC, &Window::OnControlColour},
        {WM_SETCURSOR, &Window::OnSetCursor},
        {WM_ACTIVATE, &Window::OnActivate},
        {WM_SETFOCUS, &Window::OnSetFocus},
        {WM_PAINT, &Window::OnPaint},
        {DM_GETDEFID, &Window::OnGetDefaultId},
    };
    // WM_NCDESTROY is the window's last message: hwnd_ is cleared before the handlers run, so that
    // exists() is already false for them, while the local copy still serves the DefWindowProcW
    // call at the end.
    HWND hwnd = hwnd_;
    if (message == WM_NCDESTROY) hwnd_ = nullptr;
    auto extension = messageHandlers_.find(message);
    if (extension != messageHandlers_.end()) {
        // An extension that returns no value only observes, and the built-in handler still runs.
        // One that returns a value replaces it: for WM_CLOSE, OnClose would then not run.
        if (auto result = extension->second(wParam, lParam)) return *result;
    }
    for (const auto& [builtInMessage, handler] : kBuiltIn) {
        if (builtInMessage != message) continue;
        if (auto result = (this->*handler)(wParam, lParam)) return *result;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::optional<LRESULT> Window::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A control sends its window handle in lParam and a notification code in the high word; a menu
    // sends no handle. For example, 0x03000065 from a text box is ID 101 with EN_CHANGE, and the
    // control is found by its handle, not by that ID.
    const int id = LOWORD(wParam);
    auto controlWindow = reinterpret_cast<HWND>(lParam);
    if (controlWindow) {
        if (Control* control = FindControl(controlWindow)) control->OnNotify(HIWORD(wParam));
        return 0;
    }
    RaiseFromUser(id, Event::Click);  // a menu item or its access key
    return 0;
}

std::optional<LRESULT> Window::OnSize(WPARAM wParam, LPARAM) {
    if (wParam == SIZE_MINIMIZED) RememberFocus();
    // A dispatch of its own, so that an error in the handler ends here and the message still
    // counts as handled. It also runs when the window is minimized.
    if (resized) DispatchEvent(resized);
    return 0;
}

std::optional<LRESULT> Window::OnClose(WPARAM, LPARAM) {
    bool cancel = false;
    // If the handler fails, the error ends in the dispatch and cancel keeps the value it had by
    // then.
    if (queryUnload) DispatchEvent([&] { queryUnload(cancel); });
    if (cancel) return 0;
    // A disabled window cannot be activated, so in the reverse order the system could bring
    // another program's window to the front. The exchange clears the member, so the owner is
    // enabled once.
    if (modalOwner_) EnableWindow(std::exchange(modalOwner_, nullptr), TRUE);
    DestroyWindow(hwnd_);
    return 0;
}

std::optional<LRESULT> Window::OnDestroy(WPARAM, LPARAM) {
    // The 0 becomes the exit code that RunMessageLoop returns.
    if (endsProgram_) PostQuitMessage(0);
    return 0;
}

// Read-only and disabled text boxes ask with WM_CTLCOLORSTATIC rather than WM_CTLCOLOREDIT; both
// lead here. An unknown control gets the default colours.
std::optional<LRESULT> Window::OnControlColour(WPARAM wParam, LPARAM lParam) {
    Control* control = FindControl(reinterpret_cast<HWND>(lParam));
    if (!control) return std::nullopt;
    return control->OnColour(reinterpret_cast<HDC>(wParam));
}

std::optional<LRESULT> Window::OnSetCursor(WPARAM, LPARAM lParam) {
    // The cast restores the sign: HTERROR is -2, but LOWORD alone yields 65534 and would never
    // match.
    if (!BusyPointerShown() || static_cast<short>(LOWORD(lParam)) == HTERROR) return std::nullopt;
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // By default a child control passes this message to its parent first, and TRUE stops it from
    // setting its own pointer, so the wait pointer also shows over such controls.
    return TRUE;
}

void Window::RememberFocus() {
    HWND focus = GetFocus();
    // Focus outside this window leaves the remembered control as it is, so a second call after the
    // focus has gone does not lose it.
    if (focus && IsChild(hwnd_, focus)) focusToRestore_ = focus;
}

std::optional<LRESULT> Window::OnActivate(WPARAM wParam, LPARAM) {
    if (LOWORD(wParam) == WA_INACTIVE) RememberFocus();
    return std::nullopt;  // activated, the system gives the window itself the focus: WM_SETFOCUS
}

std::optional<LRESULT> Window::OnSetFocus(WPARAM, LPARAM) {
    if (IsIconic(hwnd_)) return std::nullopt;
    // The window itself takes no keys: the focus goes on to the control that had it,
    // or, when that one can no longer take it, to the next one in the focus order.
    HWND target = focusToRestore_ && IsChild(hwnd_, focusToRestore_) ? focusToRestore_ : nullptr;
    // The search starts after the remembered control, or at the first one when there is none. If
    // nothing can take the focus, it stays on the window.
    if (!target || !IsWindowVisible(target) || !IsWindowEnabled(target))
        target = GetNextDlgTabItem(hwnd_, target, FALSE);
    if (target && target != hwnd_) ::SetFocus(target);
    return 0;
}

std::optional<LRESULT> Window::OnPaint(WPARAM, LPARAM) {
    // With no lines, default processing validates the window. Otherwise BeginPaint must do so, or
    // WM_PAINT would keep coming back.
    if (lines_.empty()) return std::nullopt;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    for (const LineDesign& line : lines_) {
        // A filled band, so that the width grows from the line's end points the same
        // way on every system.
        const int x1 = ToPixels(line.x1), y1 = ToPixels(line.y1), x2 = ToPixels(line.x2), y2 = ToPixels(line.y2);
        // Judged in pixels, and only one side grows. With a width of 2, a line from 10, 20 to 110,
        // 20 fills 10, 20, 110, 22; one from 10, 20 to 10, 120 fills 10, 20, 12, 120.
        const bool horizontal = y1 == y2;
        RECT band = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + (horizontal ? 0 : line.pixelWidth),
                     std::max(y1, y2) + (horizontal ? line.pixelWidth : 0)};
        const GdiObject<HBRUSH> brush(CreateSolidBrush(line.colour));
        FillRect(dc, &band, brush.get());
    }
    EndPaint(hwnd_, &paint);
    return 0;
}

std::optional<LRESULT> Window::OnGetDefaultId(WPARAM, LPARAM) {
    if (!defaultButton_) return std::nullopt;
    // The answer a dialog would give: the ID in the low word and the marker DC_HASDEFID in the
    // high word.
    return MAKELRESULT(defaultButton_, DC_HASDEFID);
}

// The icon still belongs to the window or its class, so the caller must not destroy it.
HICON WindowIcon(HWND window) {
    if (!window) return nullptr;
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON));
    return icon;
}

namespace {

// The Tab key walks the focus order of the window that holds the focus, whatever
// control has it (a multi-line text box would otherwise take the Tab as text).
bool MovedFocusByTab(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
    // A negative state means the key is down. Ctrl+Tab and Alt+Tab are not focus moves and pass
    // through.
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    if (!root) return false;
    // With Shift held the last argument is true and the search runs backwards.
    HWND next = GetNextDlgTabItem(root, GetFocus(), GetKeyState(VK_SHIFT) < 0);
    if (!next) return false;
    SetFocus(next);
    return true;
}

bool IsDialogWindowMessage(MSG& msg) {
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    wchar_t className[16] = L"";
    // This is the class name of the system's dialog boxes. IsDialogMessageW also dispatches what
    // it accepts, so the message must not be delivered again after a true result.
    if (!root || !GetClassNameW(root, className, 16) || lstrcmpW(className, L"#32770") != 0) return false;
    return IsDialogMessageW(root, &msg) != FALSE;
}

// Enter and Escape press the default and the cancel button of a toolkit window.
bool PressedButtonForKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE)) return false;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    wchar_t className[16] = L"";
    if (!root || !GetClassNameW(root, className, 16) || lstrcmpW(className, kWindowClass) != 0) return false;
    // The class check has to come first: only for this class is the user data known to hold a
    // Window. It is null once the destructor has detached the object.
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(root, GWLP_USERDATA));
    return window && window->PressButtonForKey(msg);
}

// The order matters: a system dialog gets its own Enter, Escape and Tab before the toolkit's rules
// apply. A key that was taken skips TranslateMessage as well, so no character message follows it.
void Deliver(MSG& msg) {
    if (IsDialogWindowMessage(msg) || PressedButtonForKey(msg) || MovedFocusByTab(msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

}  // namespace

// GetMessageW gives 0 for WM_QUIT and -1 for an error; either ends the loop. After WM_QUIT, wParam
// holds the exit code.
int RunMessageLoop() {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) Deliver(msg);
    return static_cast<int>(msg.wParam);
}

void RunMessageLoopUntilClosed(HWND window) {
    MSG msg{};
    // Checked before each wait, since the message just delivered may have destroyed the window.
    while (IsWindow(window)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // GetMessageW has already taken WM_QUIT from the queue, so it is posted again with the
            // same exit code.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // leave the quit for the outer loop
            return;
        }
        Deliver(msg);
    }
}

}  // namespace platform
