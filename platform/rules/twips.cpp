#include "platform/rules/twips.h"

#include <cmath>

namespace platform {

int TwipsToPixels(double twips, int dotsPerInch) {
    return static_cast<int>(std::lround(twips * dotsPerInch / kTwipsPerInch));
}

double PixelsToTwips(int pixels, int dotsPerInch) { return static_cast<double>(pixels) * kTwipsPerInch / dotsPerInch; }

}  // namespace platform
