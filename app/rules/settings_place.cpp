#include "app/rules/settings_place.h"

#include <algorithm>

namespace app {

float CentredEdge(float screenExtent, float windowExtent) { return (screenExtent - windowExtent) / 2; }

bool LiesOnSomeMonitor(const TwipsRect& window, const std::vector<TwipsRect>& monitors) {
    return std::any_of(monitors.begin(), monitors.end(), [&](const TwipsRect& monitor) {
        const float overlapWidth =
            std::min(window.left + window.width, monitor.left + monitor.width) - std::max(window.left, monitor.left);
        const float overlapHeight =
            std::min(window.top + window.height, monitor.top + monitor.height) - std::max(window.top, monitor.top);
        return overlapWidth > 0 && overlapHeight > 0;
    });
}

}  // namespace app
