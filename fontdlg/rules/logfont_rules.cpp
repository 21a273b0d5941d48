#include "fontdlg/rules/logfont_rules.h"

#include <cmath>
#include <limits>

#include "fontdlg/rules/rounding.h"
#include "platform/rules/rounding.h"

namespace fontdlg {

std::int32_t HeightFromPoints(std::int16_t points, int dotsPerInch) {
    const double height = platform::RoundHalfEven(points / (72.0 / dotsPerInch));
    // Only a nonsensical resolution leaves the 32-bit range; hold it at the edge.
    if (std::isnan(height)) return 0;
    if (height < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (height > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(height);
}

std::int16_t PointsFromHeight(std::int32_t height, int dotsPerInch) {
    return WholePoints(std::fabs(static_cast<double>(height)) * (72.0 / dotsPerInch));
}

}  // namespace fontdlg
