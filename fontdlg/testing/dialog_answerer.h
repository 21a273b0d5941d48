// Answers a real common dialog box from outside its modal loop: a second thread
// waits for the dialog box (window class "#32770") of a process to show, lets the
// test fill its controls, then presses OK or Cancel. Used by the tests that run the
// real dialogs under Wine, in this process or in the program under test.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>

namespace fontdlg::testing {

class DialogAnswerer {
public:
    // Starts waiting at once. `prepare` runs on the answering thread before the press.
    explicit DialogAnswerer(int buttonId, std::function<void(HWND)> prepare = {},
                            DWORD processId = GetCurrentProcessId(), HWND owner = nullptr);
    // Stops waiting and ends the thread.
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    // Whether a dialog was found and answered.
    bool answered() const { return answered_; }

private:
    void Run(int buttonId, std::function<void(HWND)> prepare, DWORD processId, HWND owner);

    std::atomic<bool> stop_{false};
    std::atomic<bool> answered_{false};
    std::thread thread_;
};

}  // namespace fontdlg::testing
