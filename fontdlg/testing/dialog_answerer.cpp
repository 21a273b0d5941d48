#include "fontdlg/testing/dialog_answerer.h"

#include "platform/testing/windows_seen.h"

#include <chrono>

namespace fontdlg::testing {
DialogAnswerer::DialogAnswerer(int buttonId, std::function<void(HWND)> prepare, DWORD processId, HWND owner)
        : thread_(&DialogAnswerer::Run, this, buttonId, std::move(prepare), processId, owner) {}

DialogAnswerer::~DialogAnswerer() {
    stop_ = true;
    thread_.join();
}

void DialogAnswerer::Run(int buttonId, std::function<void(HWND)> prepare, DWORD processId, HWND owner) {
    // A guard against a dialog that never shows, not a speed goal.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!stop_ && std::chrono::steady_clock::now() < giveUp) {
        if (HWND dialog = platform::testing::FindDialogBox(processId, owner)) {
            if (prepare) prepare(dialog);
            platform::testing::PressDialogButton(dialog, buttonId);
            answered_ = true;
            return;
        }
        Sleep(20);
    }
}

}  // namespace fontdlg::testing
