#include "platform/modal.h"

#include "platform/window.h"

#include <windows.h>

namespace platform {

void ShowModal(Window& window, Window& owner) { ShowModal(window, owner.handle()); }

void ShowModal(Window& window, HWND ownerWindow) {
    RECT ownerRect{}, rect{};
    if (!ownerWindow || !GetWindowRect(ownerWindow, &ownerRect))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &ownerRect, 0);
    if (ownerWindow) {
        EnableWindow(ownerWindow, FALSE);
        window.setModalOwner(ownerWindow);
    }
    GetWindowRect(window.handle(), &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    SetWindowPos(window.handle(), nullptr, ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2,
                 ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    window.Show();
    RunMessageLoopUntilClosed(window.handle());
    if (!ownerWindow) return;
    window.setModalOwner(nullptr);
    EnableWindow(ownerWindow, TRUE);
    SetActiveWindow(ownerWindow);
}

void CloseWindow(Window& window) { window.Close(); }

void EndProgram() { ExitProcess(0); }

}  // namespace platform
