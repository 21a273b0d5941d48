// When a later entry may be placed beside files still being written: never at
// one of their paths, on their way, or as a file where their folders are,
// letter case folded; and never a name the disk may take for one of them.
#include "archiver/core/paths_in_flight.h"

#include <gtest/gtest.h>

namespace lzh {
namespace {

TEST(PathsInFlightTest, TouchesTheFilesTheirFoldersAndWhatLiesOnTheirWay) {
    PathsInFlight in_flight;
    EXPECT_TRUE(in_flight.empty());
    in_flight.add({L"docs", L"guide", L"a.txt"});
    in_flight.add({L"same.txt"});
    EXPECT_FALSE(in_flight.empty());
    struct TouchCase {
        PathComponents path;
        bool is_folder;
        bool touches;
    };
    const TouchCase kCases[] = {
        {{L"same.txt"}, false, true},                   // the same file
        {{L"SAME.TXT"}, false, true},                   // letter case folded
        {{L"same.txt"}, true, true},                    // a folder where a file is
        {{L"same.txt", L"x"}, false, true},             // a file is on its way
        {{L"docs"}, false, true},                       // a file where a folder on their way is
        {{L"Docs", L"GUIDE"}, false, true},             //   in any case
        {{L"docs", L"guide", L"a.txt"}, false, true},   // the same file, deeper
        {{L"docs", L"guide", L"b.txt"}, false, false},  // beside it in its folder
        {{L"docs", L"guide"}, true, false},             // its folder as a folder
        {{L"docs", L"other", L"a.txt"}, false, false},  // another folder
        {{L"same (2).txt"}, false, false},
        {{L"docs", L"guide", L"a.txt", L"b"}, true, true},
    };
    for (const TouchCase& c : kCases) {
        EXPECT_EQ(in_flight.touch(c.path, c.is_folder), c.touches)
            << testing::PrintToString(c.path) << (c.is_folder ? " (folder)" : "");
    }
    // Gone once ended, each as often as it was added.
    in_flight.add({L"same.txt"});
    in_flight.remove({L"same.txt"});
    EXPECT_TRUE(in_flight.touch({L"same.txt"}, false));
    in_flight.remove({L"same.txt"});
    EXPECT_FALSE(in_flight.touch({L"same.txt"}, false));
    in_flight.remove({L"docs", L"guide", L"a.txt"});
    EXPECT_FALSE(in_flight.touch({L"docs"}, false));
    EXPECT_TRUE(in_flight.empty());
}

TEST(PathsInFlightTest, ShortAndTemporaryNamesAreWrittenAlone) {
    const std::pair<PathComponents, bool> kCases[] = {
        {{L"LONGFI~1.TXT"}, true},
        {{L"LONGFO~1", L"a.txt"}, true},
        {{L"~"}, true},
        {{L".unlha-0123456789abcdef.part"}, true},
        {{L"dir", L".UNLHA-x"}, true},
        {{L".unlha"}, false},
        {{L"readme.txt"}, false},
        {{L"docs", L"a.unlha-b.part"}, false},
    };
    for (const auto& [path, alone] : kCases)
        EXPECT_EQ(must_be_written_alone(path), alone) << testing::PrintToString(path);
}

}  // namespace
}  // namespace lzh
