#include "app/rules/settings_place.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CentredEdge, HalfTheSpareRoomWithoutRounding) {
    EXPECT_EQ(CentredEdge(19200, 8000), 5600);
    EXPECT_EQ(CentredEdge(19201, 8000), 5600.5f);
    EXPECT_EQ(CentredEdge(6000, 8000), -1000);  // a window larger than the screen
}

TEST(LiesOnSomeMonitor, NeedsSomeOverlapWithAMonitor) {
    const std::vector<TwipsRect> monitors = {{0, 0, 19200, 15360}, {19200, 0, 28800, 16200}};
    const struct {
        TwipsRect window;
        bool visible;
    } cases[] = {
        {{4000, 3000, 8000, 5000}, true},     {{-7000, -4000, 8000, 5000}, true},  // mostly off the left and top edges
        {{40000, 1000, 8000, 5000}, true},                                         // on the second monitor
        {{-8000, 1000, 8000, 5000}, false},                                        // touches the left edge only
        {{1000, 15360, 8000, 5000}, false},    // just below the first, beside nothing
        {{-48000, -48000, 2400, 450}, false},  // where a minimized window is kept
        {{60000, 1000, 8000, 5000}, false},    // on a monitor since removed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LiesOnSomeMonitor(c.window, monitors), c.visible) << c.window.left << ", " << c.window.top;
    }
    EXPECT_FALSE(LiesOnSomeMonitor({0, 0, 8000, 5000}, {}));
}

}  // namespace
}  // namespace app
