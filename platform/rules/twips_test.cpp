#include "platform/rules/twips.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TwipsTest, ConvertsAtTheScreensDensity) {
    struct Case {
        double twips;
        int dpi;
        int pixels;
    } cases[] = {
        {7875, 96, 525}, {4530, 96, 302}, {-180, 96, -12}, {3975, 120, 331}, {3255, 144, 326},
        {7, 96, 0},      {8, 96, 1},      {-8, 96, -1},    {0, 96, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " @" << c.dpi;
}

TEST(TwipsTest, PixelsBackToTwipsAreExact) {
    EXPECT_DOUBLE_EQ(PixelsToTwips(1, 96), 15);
    EXPECT_DOUBLE_EQ(PixelsToTwips(1, 120), 12);
    EXPECT_DOUBLE_EQ(PixelsToTwips(525, 96), 7875);
    EXPECT_DOUBLE_EQ(PixelsToTwips(-12, 96), -180);
    for (int px : {0, 1, 17, 331, 1280})
        for (int dpi : {96, 120, 144, 192}) EXPECT_EQ(TwipsToPixels(PixelsToTwips(px, dpi), dpi), px);
}

}  // namespace
}  // namespace platform
