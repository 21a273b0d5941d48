// Places and sizes are twips (1/1440 inch) in the program's logic and pixels only at
// the Win32 boundary; these two conversions are the only place the two units meet.
#pragma once

namespace platform {

constexpr int kTwipsPerInch = 1440;

// Nearest whole pixel, a half rounded away from zero (so that a control drawn from
// twips lands on the same pixel whichever way it is measured).
int TwipsToPixels(double twips, int dotsPerInch);

// Exact: a pixel is 1440 / dpi twips (15 at 96 dpi, 12 at 120 dpi).
double PixelsToTwips(int pixels, int dotsPerInch);

}  // namespace platform
