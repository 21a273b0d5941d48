#include "fontdlg/rules/rounding.h"

#include "platform/rules/rounding.h"

#include <cmath>
#include <limits>

namespace fontdlg {

std::int16_t WholePoints(double points) {
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    if (std::isnan(points)) return 0;
    const double whole = platform::RoundHalfEven(points);
    if (whole < lowest) return std::numeric_limits<std::int16_t>::min();
    if (whole > highest) return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(whole);
}

}  // namespace fontdlg
