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

}  // namespace platform
