// The share of the archive that the progress window shows.
#include "archiver/core/progress.h"

#include <gtest/gtest.h>

namespace {

struct ShareCase {
    uint64_t archive, offset, packed, done, total;
    unsigned permille;
};

TEST(ProgressShare, CountsPackedBytesBeforeAndTheEntrysPartByItsOutput) {
    const ShareCase kCases[] = {
        {1000, 100, 400, 50, 100, 300},    // half of the entry's 400 packed bytes after 100
        {1000, 100, 400, 0, 100, 100},     // the entry just begun
        {1000, 100, 400, 100, 100, 500},   // the entry done
        {1000, 600, 400, 0, 0, 1000},      // an empty entry counts whole
        {1000, 900, 400, 100, 100, 1000},  // a header that claims too much stays at 100%
        {0, 0, 0, 0, 0, 0},                // an archive of unknown size shows 0
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.permille, lzh::permille_done(c.archive, c.offset, c.packed, c.done, c.total))
            << c.archive << " " << c.offset << " " << c.packed << " " << c.done << "/" << c.total;
}

}  // namespace
