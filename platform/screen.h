// The screen as the program measures it: its dots per inch and its size in twips,
// and the conversions between twips and pixels at that density.
#pragma once

#include <windows.h>

namespace platform {

int ScreenDpi();
int ToPixels(double twips);
double ToTwips(int pixels);
double ScreenWidth();   // twips
double ScreenHeight();  // twips
HINSTANCE ProgramInstance();

// Moves and sizes a window (in its parent's client area, or on the screen for a
// top-level one) to a place and size given in twips.
void PlaceInTwips(HWND window, double left, double top, double width, double height);

}  // namespace platform
