#include "fontdlg/rules/rounding.h"

#include <cmath>
#include <limits>

namespace fontdlg {

double RoundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1.0;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

std::int16_t WholePoints(double points) {
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    if (std::isnan(points)) return 0;
    const double whole = RoundHalfEven(points);
    if (whole < lowest) return std::numeric_limits<std::int16_t>::min();
    if (whole > highest) return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(whole);
}

}  // namespace fontdlg
