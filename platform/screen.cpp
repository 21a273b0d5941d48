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
    // A moved window's pixels are copied to its new place, and only what the copy
    // leaves uncovered is painted. The layout moves a control several times before
    // it paints: it would carry unpainted pixels along, and under Wine its sunken frame
    // would never be drawn there. Each move paints the whole window afresh instead.
    SetWindowPos(window, nullptr, ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

}  // namespace platform
