#include "fontdlg/testing/dialog_answerer.h"

#include <chrono>

namespace fontdlg::testing {
namespace {

struct Search {
    DWORD processId;
    HWND owner;
    HWND found = nullptr;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search.processId || !IsWindowVisible(window)) return TRUE;
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (lstrcmpW(className, L"#32770") != 0) return TRUE;
    if (search.owner && GetWindow(window, GW_OWNER) != search.owner) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

HWND FindCommonDialog(DWORD processId, HWND owner) {
    Search search{processId, owner};
    EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PressDialogButton(HWND dialog, int buttonId) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
}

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
        if (HWND dialog = FindCommonDialog(processId, owner)) {
            if (prepare) prepare(dialog);
            PressDialogButton(dialog, buttonId);
            answered_ = true;
            return;
        }
        Sleep(20);
    }
}

}  // namespace fontdlg::testing
