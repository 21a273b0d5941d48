#include "platform/menu.h"

#include "platform/error.h"
#include "platform/window.h"

namespace platform {
namespace {

struct Found {
    HMENU menu;
    int position;
};

Found FindIn(HMENU menu, int id) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_SUBMENU;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
        if (static_cast<int>(info.wID) == id) return {menu, i};
        if (info.hSubMenu) {
            Found inner = FindIn(info.hSubMenu, id);
            if (inner.menu) return inner;
        }
    }
    return {nullptr, -1};
}

}  // namespace

void MenuItem::Attach(Window& window, int id) {
    window_ = &window;
    id_ = id;
}

MenuItem::Location MenuItem::Find() const {
    Found found = FindIn(GetMenu(window_->handle()), id_);
    if (!found.menu) throw Error(0, "menu item not found: " + std::to_string(id_));
    return {found.menu, found.position};
}

UINT MenuItem::State() const {
    if (!visible_) return hiddenInfo_.fState;
    Location at = Find();
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    GetMenuItemInfoW(at.menu, static_cast<UINT>(at.position), TRUE, &info);
    return info.fState;
}

void MenuItem::SetState(UINT mask, bool on) {
    if (!visible_) {
        hiddenInfo_.fState = on ? (hiddenInfo_.fState | mask) : (hiddenInfo_.fState & ~mask);
        return;
    }
    Location at = Find();
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    GetMenuItemInfoW(at.menu, static_cast<UINT>(at.position), TRUE, &info);
    info.fState = on ? (info.fState | mask) : (info.fState & ~mask);
    SetMenuItemInfoW(at.menu, static_cast<UINT>(at.position), TRUE, &info);
    DrawMenuBar(window_->handle());
}

bool MenuItem::checked() const { return (State() & MFS_CHECKED) != 0; }
void MenuItem::setChecked(bool on) { SetState(MFS_CHECKED, on); }
bool MenuItem::enabled() const { return (State() & MFS_DISABLED) == 0; }
void MenuItem::setEnabled(bool on) { SetState(MFS_DISABLED, !on); }

std::wstring MenuItem::caption() const {
    if (!visible_) return hiddenCaption_;
    Location at = Find();
    wchar_t text[256] = L"";
    GetMenuStringW(at.menu, static_cast<UINT>(at.position), text, 256, MF_BYPOSITION);
    return text;
}

void MenuItem::setVisible(bool on) {
    if (on == visible_) return;
    if (!on) {
        Location at = Find();
        hiddenCaption_ = caption();
        hiddenInfo_ = MENUITEMINFOW{};
        hiddenInfo_.cbSize = sizeof(hiddenInfo_);
        hiddenInfo_.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE;
        GetMenuItemInfoW(at.menu, static_cast<UINT>(at.position), TRUE, &hiddenInfo_);
        hiddenFrom_ = at.menu;
        hiddenPosition_ = at.position;
        RemoveMenu(at.menu, static_cast<UINT>(at.position), MF_BYPOSITION);
    } else {
        MENUITEMINFOW info = hiddenInfo_;
        info.fMask |= MIIM_STRING;
        info.dwTypeData = hiddenCaption_.data();
        InsertMenuItemW(hiddenFrom_, static_cast<UINT>(hiddenPosition_), TRUE, &info);
    }
    visible_ = on;
    DrawMenuBar(window_->handle());
}

}  // namespace platform
