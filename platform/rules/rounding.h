// Where a fractional number becomes a whole one (font sizes, font heights, numbers
// read from the settings file), the program goes to the nearest whole number and a
// half to the even neighbour: 10.5 gives 10, 11.5 gives 12.
#pragma once

namespace platform {

// Nearest whole number, a half to the even neighbour; independent of the floating
// point rounding mode. Infinities and NaN come back as they are.
double RoundHalfEven(double value);

}  // namespace platform
