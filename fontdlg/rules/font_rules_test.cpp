// The whole points and the font record arithmetic of the font dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fontdlg/rules/logfont_rules.h"
#include "fontdlg/rules/rounding.h"

namespace fontdlg {
namespace {

TEST(WholePoints, RoundsAndStaysInSixteenBits) {
    EXPECT_EQ(WholePoints(10.5), 10);
    EXPECT_EQ(WholePoints(11.5), 12);
    EXPECT_EQ(WholePoints(9.75), 10);
    EXPECT_EQ(WholePoints(32767.4), 32767);
    EXPECT_EQ(WholePoints(40000), 32767);
    EXPECT_EQ(WholePoints(-40000), -32768);
    EXPECT_EQ(WholePoints(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(HeightFromPoints, PositiveCellHeightAtTheOwnersResolution) {
    const struct {
        std::int16_t points;
        int dpi;
        std::int32_t height;
    } cases[] = {
        {9, 96, 12},  {10, 96, 13},  {11, 96, 15}, {12, 96, 16}, {24, 96, 32}, {8, 96, 11}, {10, 120, 17},
        {9, 120, 15}, {12, 120, 20}, {0, 96, 0},   {5, 144, 10}, {1, 108, 2},  // 1.5 rounds up to the even 2
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HeightFromPoints(c.points, c.dpi), c.height) << c.points << " pt at " << c.dpi;
    }
}

TEST(PointsFromHeight, EitherSignAndHalvesToEven) {
    const struct {
        std::int32_t height;
        int dpi;
        std::int16_t points;
    } cases[] = {
        {-13, 96, 10}, {-14, 96, 10}, {-18, 96, 14},  {-19, 96, 14}, {-22, 96, 16},  {13, 96, 10},   {14, 96, 10},
        {-16, 96, 12}, {-32, 96, 24}, {-17, 120, 10}, {17, 120, 10}, {-20, 120, 12}, {-25, 120, 15}, {0, 96, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointsFromHeight(c.height, c.dpi), c.points) << c.height << " at " << c.dpi;
    }
}

TEST(PointsFromHeight, HeightWrittenForASizeReadsBackAsThatSize) {
    for (int dpi : {96, 120}) {
        for (std::int16_t points = 8; points <= 24; ++points) {
            EXPECT_EQ(PointsFromHeight(-HeightFromPoints(points, dpi), dpi), points) << points << " at " << dpi;
        }
    }
}

TEST(FontWeight, BoldWritesSevenHundredAndReadsFromFiveHundred) {
    EXPECT_EQ(WeightFromBold(true), 700);
    EXPECT_EQ(WeightFromBold(false), 400);
    for (std::int32_t weight : {500, 600, 700, 800, 900}) EXPECT_TRUE(BoldFromWeight(weight)) << weight;
    for (std::int32_t weight : {0, 100, 400, 499}) EXPECT_FALSE(BoldFromWeight(weight)) << weight;
}

TEST(FontStyles, OneByteEachAndAnyNonzeroIsOn) {
    EXPECT_EQ(ByteFromStyle(true), 1);
    EXPECT_EQ(ByteFromStyle(false), 0);
    EXPECT_TRUE(StyleFromByte(1));
    EXPECT_TRUE(StyleFromByte(255));
    EXPECT_FALSE(StyleFromByte(0));
}

TEST(ChooseFontFlags, AlwaysStartsFromTheFontRecord) {
    EXPECT_EQ(ChooseFontFlags(8449), 8513);  // the font command's flags
    EXPECT_EQ(ChooseFontFlags(0x2141), 0x2141);
    EXPECT_EQ(ChooseFontFlags(0), 0x40);
    EXPECT_EQ(ChooseFontFlags(-1), -1);
}

}  // namespace
}  // namespace fontdlg
