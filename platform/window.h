// A top-level window of the program: created from a design (caption, icon, menu,
// client size in twips), its place and size read and set in twips, and its events
// routed to handlers that its owner registers by control ID and event kind.
//
// Events come from two sides. Raised by the user (a click, a choice in a list) they
// run through DispatchEvent, which catches and shows what a handler lets escape.
// Raised by the program (setting a list's drive raises its Change) they run directly,
// so that an error reaches the handler that set the property, as callers rely on.
#pragma once

#include "platform/event_dispatch.h"
#include "platform/font.h"
#include "platform/screen.h"

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Control;

// A horizontal or vertical line drawn on the window's client area: from one end
// point to the other, in twips, and as wide as given downward or to the right.
struct LineDesign {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips
    COLORREF colour = 0;
    int pixelWidth = 1;
};

struct WindowDesign {
    std::wstring caption;
    int iconId = 0;           // resource ID of the icon, 0 for none
    int menuId = 0;           // resource ID of the menu bar, 0 for none
    double clientWidth = 0;   // twips
    double clientHeight = 0;  // twips
    double left = 0;          // twips, outer edge
    double top = 0;           // twips, outer edge
    bool resizable = true;    // a sizing frame with minimize and maximize buttons; else a fixed dialog frame
    bool inTaskBar = true;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window hidden; Show makes it visible.
    void Create(const WindowDesign& design, HWND owner = nullptr);
    void Show();
    HWND handle() const { return hwnd_; }
    bool exists() const { return hwnd_ != nullptr && IsWindow(hwnd_); }

    // Outer place and size, in twips.
    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    double clientWidth() const;
    double clientHeight() const;
    bool minimized() const;
    // The outer place and size, on the screen and in twips, that the window has when
    // it is neither minimized nor maximized: where a restore takes it back to.
    TwipsPlace normalPlace() const;

    const FontDescription& font() const { return font_; }
    HFONT fontHandle() const { return fontHandle_.get(); }

    // The main window's removal ends the program's message loop.
    void setEndsProgram(bool ends) { endsProgram_ = ends; }

    bool acceptsDrops() const { return acceptsDrops_; }
    void setAcceptsDrops(bool accepts);

    // Lines are painted in the order they were added, each over the ones before.
    void AddLine(const LineDesign& line);

    // The buttons that Enter and Escape press (IDs; 0 for none). Enter is left to a
    // control with the focus that wants it, such as a multi-line text box.
    void setDefaultButton(int id) { defaultButton_ = id; }
    void setCancelButton(int id) { cancelButton_ = id; }
    // A key pressed in the window: Enter or Escape presses its button. False when no
    // button took the key.
    bool PressButtonForKey(const MSG& key);

    // While shown modally: the owner, which is given back its input when the window
    // closes, before the window goes, so that the owner is the one activated next.
    void setModalOwner(HWND owner) { modalOwner_ = owner; }

    // Handlers, registered once by the window's owner.
    void OnEvent(int controlId, Event event, std::function<void()> handler);
    std::function<void()> resized;                  // after each change of size or state
    std::function<void(bool& cancel)> queryUnload;  // asked to close; setting cancel keeps it
    // Any other message; a handler that returns a value has handled it.
    using MessageHandler = std::function<std::optional<LRESULT>(WPARAM, LPARAM)>;
    void OnMessage(UINT message, MessageHandler handler);

    void Raise(int controlId, Event event);          // from the program: errors pass to the caller
    void RaiseFromUser(int controlId, Event event);  // from the user: errors end in the dispatch

    // Runs queryUnload, then removes the window unless it was cancelled.
    void Close();

    // Controls register themselves when created.
    void AddControl(Control& control);
    Control* FindControl(HWND hwnd) const;
    Control* FindControl(int id) const;
    HWND toolTips();
    std::wstring ToolTipOf(HWND control) const;

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnCommand(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnSize(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnClose(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnDestroy(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnControlColour(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnSetCursor(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnActivate(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnSetFocus(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnPaint(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnGetDefaultId(WPARAM wParam, LPARAM lParam);
    void RememberFocus();
    RECT OuterRect() const;

    HWND hwnd_ = nullptr;
    HWND toolTips_ = nullptr;
    FontDescription font_;
    FontHandle fontHandle_;
    bool endsProgram_ = false;
    bool acceptsDrops_ = false;
    // The control that had the keyboard focus when the window last lost it to another
    // window or was minimized: the focus goes back there when the window gets it again.
    HWND focusToRestore_ = nullptr;
    HWND modalOwner_ = nullptr;
    int defaultButton_ = 0;
    int cancelButton_ = 0;
    std::vector<LineDesign> lines_;
    std::map<std::pair<int, Event>, std::function<void()>> handlers_;
    std::map<UINT, MessageHandler> messageHandlers_;
    std::vector<Control*> controls_;
};

// The big icon that a window shows (its own, else its class's); null for none.
HICON WindowIcon(HWND window);

// Runs the program's message loop until the main window is gone; the Tab key walks
// the focus order of the window under the focus. Returns the program's exit code.
int RunMessageLoop();

// Runs the message loop until the given window is gone (for modal windows).
void RunMessageLoopUntilClosed(HWND window);

}  // namespace platform
