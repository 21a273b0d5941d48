// The screen as the program measures it: its dots per inch, its size in twips and
// its monitors, and the conversions between twips and pixels at that density.
#pragma once

#include <windows.h>

#include <vector>

namespace platform {

int ScreenDpi();
int ToPixels(double twips);
double ToTwips(int pixels);
double ScreenWidth();   // twips
double ScreenHeight();  // twips
HINSTANCE ProgramInstance();

// A place and size in twips.
struct TwipsPlace {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The place of each monitor of the desktop, in twips.
std::vector<TwipsPlace> MonitorPlaces();

// Moves and sizes a window (in its parent's client area, or on the screen for a
// top-level one) to a place and size given in twips.
void PlaceInTwips(HWND window, double left, double top, double width, double height);

}  // namespace platform
