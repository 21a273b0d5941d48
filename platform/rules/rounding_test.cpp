#include "platform/rules/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const struct {
        double in, out;
    } cases[] = {
        {10.5, 10},
        {11.5, 12},
        {9.75, 10},
        {12.5, 12},
        {13.5, 14},
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {28.5, 28},  // a 14.25-point font at 144 dpi is 28 pixels high, not 29
        {10.49, 10},
        {10.51, 11},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-2.6, -3},
        {-2.4, -2},
        {7, 7},
        {0, 0},
        {-32768.5, -32768},
        {32767.5, 32768},
        {4503599627370495.5, 4503599627370496},  // the last half a double holds
        {0.49999999999999994, 0},                // just below a half: adding 0.5 and flooring would give 1
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(RoundHalfEven, PassesWhatIsNoNumber) {
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace platform
