// A menu item of a window's menu bar, found by its command ID (the menu comes from the
// resource script, where popups carry IDs too). Win32 menus have no hidden state: a
// hidden item is taken out of its menu and put back at its place when shown again.
#pragma once

#include <windows.h>

#include <string>

namespace platform {

class Window;

class MenuItem {
public:
    MenuItem() = default;
    void Attach(Window& window, int id);

    int id() const { return id_; }
    bool checked() const;
    void setChecked(bool checked);
    bool enabled() const;
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    std::wstring caption() const;

private:
    struct Location {
        HMENU menu = nullptr;
        int position = -1;
    };
    Location Find() const;
    UINT State() const;
    void SetState(UINT mask, bool on);

    Window* window_ = nullptr;
    int id_ = 0;
    bool visible_ = true;
    // Where a hidden item goes back to, and what it was.
    HMENU hiddenFrom_ = nullptr;
    int hiddenPosition_ = -1;
    MENUITEMINFOW hiddenInfo_{};
    std::wstring hiddenCaption_;
};

}  // namespace platform
