// Files dropped on a window or a control, from the system's file manager or any
// other program. Both ways Windows delivers a drop are taken:
//   - OLE drag and drop: the window is registered with RegisterDragDrop, and the
//     drop's data object is read for its CF_HDROP list;
//   - WM_DROPFILES: the window accepts files (DragAcceptFiles), and the message
//     reaches it through a subclass, since a control's own procedure would ignore it.
// Both give the list of dropped paths, in the drop's order, to one handler.
// Something dropped without a list of files (dragged text, an empty list) is refused
// or ignored; the handler never sees an empty list. While a modal window is up (the
// window is disabled) drops are refused too, so that no opening runs inside another.
//
// The handler does not run inside the drop itself: an OLE drop is a call from the
// dragging program, which waits until it returns. The drop is queued and the handler
// runs from the window's own message queue, so that a long opening or a message box
// never holds the file manager.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The six things a drop tells, as the window's drop events receive them.
struct DropEvent {
    std::vector<std::wstring> files;  // never empty
    DWORD effect = 0;                 // the drop effects that the dragging program allows
    int button = 0;                   // mouse buttons down: 1 left, 2 right, 4 middle
    int shift = 0;                    // keys down: 1 Shift, 2 Ctrl, 4 Alt
    double x = 0;                     // where it was dropped, twips from the target's
    double y = 0;                     // client area's top left corner
};

using DropHandler = std::function<void(const DropEvent&)>;

class DropTarget {
public:
    // Starts accepting drops on the window. The handler runs on the window's thread;
    // what it lets escape is caught there (no error crosses the window procedure).
    DropTarget(HWND window, DropHandler handler);
    ~DropTarget();
    DropTarget(const DropTarget&) = delete;
    DropTarget& operator=(const DropTarget&) = delete;

    HWND window() const { return window_; }
    // Whether the OLE registration took (it needs OLE on this thread); WM_DROPFILES
    // works either way.
    bool acceptsOleDrops() const { return oleRegistered_; }

private:
    class OleTarget;
    // Queues a drop for the handler; empty lists are ignored. Used by both ways in.
    void Deliver(DropEvent event);
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnDropFiles(HDROP drop);
    void Revoke();
    void RunQueued();

    HWND window_;
    DropHandler handler_;
    OleTarget* oleTarget_ = nullptr;
    bool oleInitialized_ = false;
    bool oleRegistered_ = false;
    std::deque<DropEvent> queue_;
};

// The drop effect to answer with, from those the dragging program allows: a copy, else
// a link. Never a move: a file manager would then delete the file it dragged.
DWORD AcceptedDropEffect(DWORD allowed);

}  // namespace platform
