#include "app/rules/layout_rules.h"

#include "app/rules/form1_design.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace app {
namespace {

using Places = std::map<std::string, ControlPlace>;

Places ByName(const MainWindowLayout& layout) {
    Places places;
    for (const ControlDesignRow& row : Form1Controls()) places[row.name] = layout.*row.place;
    return places;
}

// The controls at the smallest size, 8000 × 5000 twips.
const Places kAtMinimum = {
    {"Text3", {60, 0, 4990, 300}},        {"Text1", {60, 360, 4990, 3490}},    {"Drive1", {5150, 0, 2700, 300}},
    {"Dir1", {5150, 360, 2700, 2190}},    {"File1", {5150, 2640, 2700, 1200}}, {"cmdHlp", {120, 3900, 735, 375}},
    {"Text2", {960, 3900, 3405, 375}},    {"cmdNext", {4465, 3900, 615, 375}}, {"cmdCopy", {5170, 3900, 1500, 375}},
    {"cmdOpen", {6770, 3900, 1095, 375}},
};

// How one twip of extra window width or height moves (left, top) or stretches
// (width, height) each control.
const Places kPerExtraWidth = {
    {"Text3", {0, 0, 1, 0}},   {"Text1", {0, 0, 1, 0}},   {"Drive1", {1, 0, 0, 0}}, {"Dir1", {1, 0, 0, 0}},
    {"File1", {1, 0, 0, 0}},   {"cmdHlp", {0, 0, 0, 0}},  {"Text2", {0, 0, 1, 0}},  {"cmdNext", {1, 0, 0, 0}},
    {"cmdCopy", {1, 0, 0, 0}}, {"cmdOpen", {1, 0, 0, 0}},
};
const Places kPerExtraHeight = {
    {"Text3", {0, 0, 0, 0}},   {"Text1", {0, 0, 0, 1}},   {"Drive1", {0, 0, 0, 0}}, {"Dir1", {0, 0, 0, 0}},
    {"File1", {0, 0, 0, 1}},   {"cmdHlp", {0, 1, 0, 0}},  {"Text2", {0, 1, 0, 0}},  {"cmdNext", {0, 1, 0, 0}},
    {"cmdCopy", {0, 1, 0, 0}}, {"cmdOpen", {0, 1, 0, 0}},
};

void ExpectPlace(const std::string& name, const ControlPlace& actual, const ControlPlace& expected) {
    const std::string& label = name;
    EXPECT_EQ(actual.left, expected.left) << label << " left";
    EXPECT_EQ(actual.top, expected.top) << label << " top";
    EXPECT_EQ(actual.width, expected.width) << label << " width";
    EXPECT_EQ(actual.height, expected.height) << label << " height";
}

TEST(LayoutForWindowSize, SmallestSize) {
    const Places actual = ByName(LayoutForWindowSize(kMinimumWindowWidth, kMinimumWindowHeight));
    ASSERT_EQ(actual.size(), kAtMinimum.size());
    for (const auto& [name, place] : kAtMinimum) ExpectPlace(name, actual.at(name), place);
}

TEST(LayoutForWindowSize, EachExtraTwipMovesOrStretchesByOne) {
    const struct {
        float width, height;
    } sizes[] = {{8001, 5000}, {8000, 5001}, {10000, 7000}, {12345, 9876}, {30000, 20000}};
    for (const auto& size : sizes) {
        const float dx = size.width - kMinimumWindowWidth;
        const float dy = size.height - kMinimumWindowHeight;
        const Places actual = ByName(LayoutForWindowSize(size.width, size.height));
        for (const auto& [name, base] : kAtMinimum) {
            const ControlPlace& w = kPerExtraWidth.at(name);
            const ControlPlace& h = kPerExtraHeight.at(name);
            SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
            ExpectPlace(name, actual.at(name),
                        {base.left + w.left * dx + h.left * dy, base.top + w.top * dx + h.top * dy,
                         base.width + w.width * dx + h.width * dy, base.height + w.height * dx + h.height * dy});
        }
    }
}

TEST(LayoutForWindowSize, SinglePrecisionArithmetic) {
    // 8000.25 is exact in single precision, so the quarter twip carries through.
    const MainWindowLayout layout = LayoutForWindowSize(8000.25f, 5000.75f);
    EXPECT_EQ(layout.Text3.width, 4990.25f);
    EXPECT_EQ(layout.cmdNext.left, 4465.25f);
    EXPECT_EQ(layout.File1.height, 1200.75f);
    EXPECT_EQ(layout.cmdHlp.top, 3900.75f);
    // Beyond 2^24 single precision loses the odd twip: 16777217 is stored as 16777216.
    EXPECT_EQ(LayoutForWindowSize(16777217.0f, 5000).Text3.width, 16777216.0f - 3010);
}

TEST(DesignedLayout, PlacesOfTheWindowsDefinition) {
    const Places designed = ByName(DesignedLayout());
    const Places expected = {
        {"Text3", {60, 0, 3975, 300}},        {"Text1", {60, 360, 3975, 3255}},    {"Drive1", {4200, 0, 2700, 300}},
        {"Dir1", {4200, 360, 2700, 2190}},    {"File1", {4200, 2640, 2700, 990}},  {"cmdHlp", {120, 3720, 735, 375}},
        {"Text2", {960, 3720, 2115, 375}},    {"cmdNext", {3480, 3720, 615, 375}}, {"cmdCopy", {4200, 3720, 1500, 375}},
        {"cmdOpen", {5760, 3720, 1095, 375}},
    };
    for (const auto& [name, place] : expected) ExpectPlace(name, designed.at(name), place);
}

}  // namespace
}  // namespace app
