// Font sizes kept as whole points, rounded as everywhere in the program
// (platform::RoundHalfEven: a half to the even neighbour).
#pragma once

#include <cstdint>

namespace fontdlg {

// A font size in points kept as a 16-bit whole number: rounded, and held to the
// 16-bit range instead of overflowing.
std::int16_t WholePoints(double points);

}  // namespace fontdlg
