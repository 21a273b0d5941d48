#include "platform/screen.h"

#include "platform/rules/twips.h"
#include "platform/win32_owners.h"

namespace platform {

int ScreenDpi() {
    // The program declares itself DPI-aware in its manifest, so this is the real density.
    const WindowDc screen(nullptr);
    const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 96;
    return dpi > 0 ? dpi : 96;
}

int ToPixels(double twips) { return TwipsToPixels(twips, ScreenDpi()); }
double ToTwips(int pixels) { return PixelsToTwips(pixels, ScreenDpi()); }
double ScreenWidth() { return ToTwips(GetSystemMetrics(SM_CXSCREEN)); }
double ScreenHeight() { return ToTwips(GetSystemMetrics(SM_CYSCREEN)); }
HINSTANCE ProgramInstance() { return GetModuleHandleW(nullptr); }

namespace {

BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT rect, LPARAM monitors) {
    reinterpret_cast<std::vector<TwipsPlace>*>(monitors)->push_back({ToTwips(rect->left), ToTwips(rect->top),
                                                                     ToTwips(rect->right - rect->left),
                                                                     ToTwips(rect->bottom - rect->top)});
    return TRUE;
}

}  // namespace

std::vector<TwipsPlace> MonitorPlaces() {
    std::vector<TwipsPlace> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

void PlaceInTwips(HWND window, double left, double top, double width, double height) {
    // A moved window's pixels are copied to its new place, and only what the copy
    // leaves uncovered is painted. The layout moves a control several times before
    // it paints: it would carry unpainted pixels along, and under Wine its sunken frame
    // would never be drawn there. Each move paints the whole window afresh instead.
    SetWindowPos(window, nullptr, ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

}  // namespace platform
