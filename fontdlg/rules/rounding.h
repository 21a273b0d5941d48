// Where a fractional number becomes a whole one (font sizes, font heights), the
// system rounds to the nearest whole number and a half to the even neighbour:
// 10.5 gives 10, 11.5 gives 12.
#pragma once

#include <cstdint>

namespace fontdlg {

// Nearest whole number, a half to the even neighbour; independent of the floating
// point rounding mode.
double RoundHalfEven(double value);

// A font size in points kept as a 16-bit whole number: rounded, and held to the
// 16-bit range instead of overflowing.
std::int16_t WholePoints(double points);

}  // namespace fontdlg
