// Where the main window opens when the settings file gives no usable place.
#pragma once

#include <vector>

namespace app {

struct TwipsRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// The edge that centres a window's extent on the screen's: (screen − window) / 2,
// in twips and without rounding.
float CentredEdge(float screenExtent, float windowExtent);

// True when some part of the window lies on one of the monitors. A place saved from
// a monitor since removed, or from a minimized window, lies on none, and a window
// opened there could never be seen.
bool LiesOnSomeMonitor(const TwipsRect& window, const std::vector<TwipsRect>& monitors);

}  // namespace app
