#include "archiver/decoders/equal_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using lzh::equal_run_after;
using lzh::equal_run_before;

// Runs of every length around the eight-weight steps, each ended by a weight just
// above or below the run's, and read with no slack beyond the weight that ends it
// as well as with plenty.
TEST(EqualRun, CountsTheWeightsEqualToTheNodesOnEachSide) {
    for (size_t run = 0; run <= 25; ++run)
        for (const uint16_t end : {uint16_t{6}, uint16_t{8}, uint16_t{0xFFFF}})
            for (const size_t slack : {size_t{0}, size_t{3}, size_t{7}, size_t{16}}) {
                // weights: [node 7] [run x 7] [end] [slack x 7]
                std::vector<uint16_t> after(1 + run + 1 + slack, 7);
                after[1 + run] = end;
                EXPECT_EQ(run, equal_run_after(after.data(), 7, run + 1 + slack))
                    << "run " << run << " end " << end << " slack " << slack;

                // The same mirrored: [slack x 7] [end] [run x 7] [node 7]
                std::vector<uint16_t> before(slack + 1 + run + 1, 7);
                before[slack] = end;
                EXPECT_EQ(run, equal_run_before(before.data() + before.size() - 1, 7, run + 1 + slack))
                    << "run " << run << " end " << end << " slack " << slack;
            }
}

// Only equal weights count: a heavier or lighter one ends the run even where the
// weights beyond it equal the node's again.
TEST(EqualRun, StopsAtTheFirstWeightThatDiffers) {
    const std::vector<uint16_t> weights = {3, 3, 3, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 3, 3};
    EXPECT_EQ(2u, equal_run_after(weights.data(), 3, weights.size() - 1));
    EXPECT_EQ(11u, equal_run_after(weights.data() + 4, 3, weights.size() - 5));
    EXPECT_EQ(1u, equal_run_before(weights.data() + weights.size() - 1, 3, weights.size() - 1));
    EXPECT_EQ(11u, equal_run_before(weights.data() + 15, 3, 15));
}

}  // namespace
