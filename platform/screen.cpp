#include "platform/screen.h"

#include "platform/rules/twips.h"

namespace platform {

int ScreenDpi() {
    // The program declares itself DPI-aware in its manifest, so this is the real density.
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

int ToPixels(double twips) { return TwipsToPixels(twips, ScreenDpi()); }
double ToTwips(int pixels) { return PixelsToTwips(pixels, ScreenDpi()); }
double ScreenWidth() { return ToTwips(GetSystemMetrics(SM_CXSCREEN)); }
double ScreenHeight() { return ToTwips(GetSystemMetrics(SM_CYSCREEN)); }
HINSTANCE ProgramInstance() { return GetModuleHandleW(nullptr); }

void PlaceInTwips(HWND window, double left, double top, double width, double height) {
    SetWindowPos(window, nullptr, ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform
