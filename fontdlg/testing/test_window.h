// A plain top-level window of the toolkit that tests use as the owner of the common
// dialogs.
#pragma once

#include <memory>

#include "fontdlg/form_owner.h"
#include "platform/window.h"

namespace fontdlg::testing {

class TestWindow {
public:
    TestWindow() {
        platform::WindowDesign design;
        design.caption = L"owner";
        design.clientWidth = 4500;
        design.clientHeight = 3000;
        window_.Create(design);
    }
    HWND handle() const { return window_.handle(); }
    const platform::Window& window() const { return window_; }
    std::shared_ptr<DialogOwner> owner() const { return std::make_shared<FormOwner>(window_); }

private:
    platform::Window window_;
};

}  // namespace fontdlg::testing
