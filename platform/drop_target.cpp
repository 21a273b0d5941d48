#include "platform/drop_target.h"

#include "platform/screen.h"

#include <ole2.h>
#include <shellapi.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The window procedure that each target puts in front of its window's own, found by
// window in a table of this process: under Wine the common controls' subclassing,
// which keeps its data in a window property, asked the server for it at every
// message the window got (a readme's paint is hundreds of messages).
struct Subclassed {
    HWND window;
    DropTarget* target;  // null once the target has gone but a later subclass kept this one in place
    WNDPROC previous;
};

std::vector<Subclassed>& SubclassedWindows() {
    static std::vector<Subclassed> windows;
    return windows;
}

std::vector<Subclassed>::iterator FindSubclassed(HWND window) {
    auto& windows = SubclassedWindows();
    return std::find_if(windows.begin(), windows.end(), [&](const Subclassed& s) { return s.window == window; });
}

// The queued drops are run by a message that the target posts to its own window; a
// registered message cannot collide with a control's private ones.
UINT RunDropsMessage() {
    static const UINT message = RegisterWindowMessageW(L"KapeluRunQueuedDrops");
    return message;
}

int ButtonsOf(DWORD keyState) {
    return ((keyState & MK_LBUTTON) ? 1 : 0) | ((keyState & MK_RBUTTON) ? 2 : 0) | ((keyState & MK_MBUTTON) ? 4 : 0);
}

int ShiftOf(DWORD keyState) {
    return ((keyState & MK_SHIFT) ? 1 : 0) | ((keyState & MK_CONTROL) ? 2 : 0) | ((keyState & MK_ALT) ? 4 : 0);
}

DWORD CurrentKeyState() {
    DWORD state = 0;
    const std::pair<int, DWORD> keys[] = {{VK_LBUTTON, MK_LBUTTON}, {VK_RBUTTON, MK_RBUTTON}, {VK_MBUTTON, MK_MBUTTON},
                                          {VK_SHIFT, MK_SHIFT},     {VK_CONTROL, MK_CONTROL}, {VK_MENU, MK_ALT}};
    for (const auto& [key, flag] : keys)
        if (GetKeyState(key) < 0) state |= flag;
    return state;
}

std::vector<std::wstring> FilesOf(HDROP drop) {
    std::vector<std::wstring> files;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        DragQueryFileW(drop, i, path.data(), length + 1);
        path.resize(length);
        if (!path.empty()) files.push_back(std::move(path));
    }
    return files;
}

// While the window's top-level window is disabled a modal window is up (a message
// box, a dialog): a drop then would run one opening inside another.
bool TakesNoInput(HWND window) {
    HWND root = GetAncestor(window, GA_ROOT);
    return !IsWindowEnabled(root ? root : window);
}

FORMATETC FileListFormat() { return FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

bool HasFileList(IDataObject* data) {
    FORMATETC format = FileListFormat();
    return data && data->QueryGetData(&format) == S_OK;
}

std::vector<std::wstring> FilesOf(IDataObject* data) {
    FORMATETC format = FileListFormat();
    STGMEDIUM medium{};
    if (!data || data->GetData(&format, &medium) != S_OK) return {};
    std::vector<std::wstring> files;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) files = FilesOf(static_cast<HDROP>(medium.hGlobal));
    ReleaseStgMedium(&medium);
    return files;
}

}  // namespace

DWORD AcceptedDropEffect(DWORD allowed) {
    if (allowed & DROPEFFECT_COPY) return DROPEFFECT_COPY;
    if (allowed & DROPEFFECT_LINK) return DROPEFFECT_LINK;
    return DROPEFFECT_NONE;
}

// The OLE side. OLE holds its own reference from RegisterDragDrop until
// RevokeDragDrop; the owner is cut off first, so a late call finds nobody to tell.
class DropTarget::OleTarget final : public IDropTarget {
public:
    explicit OleTarget(DropTarget* owner) : owner_(owner) {}
    void Detach() { owner_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        carriesFiles_ = HasFileList(data);
        return Answer(effect);
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override { return Answer(effect); }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        carriesFiles_ = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override {
        const DWORD allowed = effect ? *effect : 0;
        Answer(effect);
        carriesFiles_ = false;
        if (!owner_ || !effect || *effect == DROPEFFECT_NONE) return S_OK;
        POINT client{point.x, point.y};
        ScreenToClient(owner_->window_, &client);
        owner_->Deliver(DropEvent{FilesOf(data), allowed, ButtonsOf(keyState), ShiftOf(keyState), ToTwips(client.x),
                                  ToTwips(client.y)});
        return S_OK;
    }

private:
    HRESULT Answer(DWORD* effect) const {
        if (!effect) return E_INVALIDARG;
        const bool accepts = carriesFiles_ && owner_ && !TakesNoInput(owner_->window_);
        *effect = accepts ? AcceptedDropEffect(*effect) : DROPEFFECT_NONE;
        return S_OK;
    }

    LONG references_ = 1;
    DropTarget* owner_;
    bool carriesFiles_ = false;
};

DropTarget::DropTarget(HWND window, DropHandler handler) : window_(window), handler_(std::move(handler)) {
    // A window whose earlier target had to leave its procedure in place (behind a
    // later one) has it taken over; any other gets the procedure put in front.
    if (const auto found = FindSubclassed(window_); found != SubclassedWindows().end()) {
        found->target = this;
    } else if (const auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                   window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DropTarget::WindowProc)))) {
        SubclassedWindows().push_back({window_, this, previous});
    }
    DragAcceptFiles(window_, TRUE);
    // OleInitialize counts its calls; each success (S_OK or S_FALSE) is paired below.
    // It fails when the thread already chose another COM model: only WM_DROPFILES then.
    oleInitialized_ = SUCCEEDED(OleInitialize(nullptr));
    oleTarget_ = new OleTarget(this);
    oleRegistered_ = oleInitialized_ && RegisterDragDrop(window_, oleTarget_) == S_OK;
}

DropTarget::~DropTarget() {
    oleTarget_->Detach();
    Revoke();
    oleTarget_->Release();
    if (oleInitialized_) OleUninitialize();
    if (IsWindow(window_)) DragAcceptFiles(window_, FALSE);
    const auto found = FindSubclassed(window_);
    if (found == SubclassedWindows().end()) return;  // the window has gone
    // The window's own procedure comes back, unless another was put in front of this
    // one since: this one then stays and only hands every message on.
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window_, GWLP_WNDPROC));
    if (current == &DropTarget::WindowProc) {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->previous));
        SubclassedWindows().erase(found);
    } else {
        found->target = nullptr;
    }
}

void DropTarget::Revoke() {
    if (oleRegistered_) RevokeDragDrop(window_);
    oleRegistered_ = false;
}

void DropTarget::Deliver(DropEvent event) {
    if (event.files.empty()) return;
    queue_.push_back(std::move(event));
    PostMessageW(window_, RunDropsMessage(), 0, 0);
}

void DropTarget::OnDropFiles(HDROP drop) {
    POINT point{};
    DragQueryPoint(drop, &point);
    const DWORD keyState = CurrentKeyState();
    DropEvent event{FilesOf(drop),     DROPEFFECT_COPY,  ButtonsOf(keyState),
                    ShiftOf(keyState), ToTwips(point.x), ToTwips(point.y)};
    DragFinish(drop);
    if (!TakesNoInput(window_)) Deliver(std::move(event));
}

void DropTarget::RunQueued() {
    if (queue_.empty()) return;
    DropEvent event = std::move(queue_.front());
    queue_.pop_front();
    // A modal window that came up after the drop was queued runs its own message
    // loop, which would hand the drop over here: it is let go instead.
    if (!handler_ || TakesNoInput(window_)) return;
    try {
        handler_(event);
    } catch (...) {
        // The owner's handler reports its own failures; nothing may cross the window
        // procedure.
    }
}

LRESULT CALLBACK DropTarget::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = FindSubclassed(hwnd);
    if (found == SubclassedWindows().end()) return DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC previous = found->previous;
    if (found->target) {
        if (message == WM_DROPFILES) {
            found->target->OnDropFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        }
        if (message == WM_DESTROY) {
            // OLE's registration must go while the window still exists, or its
            // reference to the target is never given back.
            found->target->Revoke();
        } else if (message == RunDropsMessage()) {
            found->target->RunQueued();
            return 0;
        }
    }
    // The last message of a window: its entry goes, since the handle may come again.
    if (message == WM_NCDESTROY) SubclassedWindows().erase(found);
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

}  // namespace platform
