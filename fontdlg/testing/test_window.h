// A plain top-level window that tests use as the owner of the common dialogs.
#pragma once

#include <windows.h>

#include <memory>

#include "fontdlg/window_owner.h"

namespace fontdlg::testing {

class TestWindow {
public:
    TestWindow()
        : window_(CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr)) {}
    ~TestWindow() {
        if (window_) DestroyWindow(window_);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND handle() const { return window_; }
    std::shared_ptr<DialogOwner> owner() const { return std::make_shared<WindowOwner>(window_); }

private:
    HWND window_;
};

}  // namespace fontdlg::testing
