// The one output window, used a step at a time as the rare methods use it: every
// copy gives the bytes that lie that far back, across flushes and from the blank
// dictionary before the first byte; nothing reaches further back than the window
// or past the end of the output, and the output arrives in large writes.
#include "archiver/decoders/sliding_window.h"
#include "archiver/decoders/test_streams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lzh::DecodeStatus;
using lzh::SlidingWindow;
using lzh::testing::MemoryOutput;

constexpr size_t kHistory = 8192;
constexpr size_t kMaxMatch = 300;

// Both ways of flushing: by writes, and by lending the bytes where they lie,
// where no match may run into bytes still lent (the longest matches end many
// flushes past their stop) and all are let go when the window goes.
class SlidingWindowFlushes : public ::testing::TestWithParam<bool> {};

TEST_P(SlidingWindowFlushes, CopiesTakeTheBytesThatFarBackAcrossFlushes) {
    const bool lending = GetParam();
    const uint64_t total = 7 * SlidingWindow::kFlushSize + 12345;
    MemoryOutput out(SIZE_MAX, lending);
    std::vector<uint8_t> expected(kHistory, ' ');  // the dictionary, then the output
    {
        SlidingWindow window(kHistory, kMaxMatch, out, total);
        uint32_t x = 3;
        const auto next = [&] { return (x = x * 1103515245u + 12345u) >> 8; };
        unsigned step = 0;
        while (!window.done()) {
            ASSERT_EQ(expected.size() - kHistory, window.produced());
            const uint32_t r = next();
            if (r % 3 == 0) {
                const uint8_t b = static_cast<uint8_t>(r >> 8);
                ASSERT_TRUE(window.put(b));
                expected.push_back(b);
                continue;
            }
            // Among the distances: the whole window, one short of it, and
            // overlapping ones; among the lengths, the longest.
            static constexpr size_t kDistances[] = {kHistory, kHistory - 1, 1, 2, 7, 8, 15, 16, 17};
            const size_t distance = step++ % 2 ? kDistances[r % 9] : 1 + (r >> 4) % kHistory;
            const size_t length = r % 5 == 0 ? kMaxMatch : 2 + (r >> 2) % (kMaxMatch - 1);
            ASSERT_EQ(DecodeStatus::ok, window.copy(distance, length));
            for (size_t i = 0; i < length && expected.size() - kHistory < total; ++i)
                expected.push_back(expected[expected.size() - distance]);
            ASSERT_EQ(expected[expected.size() - distance], window.back(distance));
        }
        EXPECT_EQ(0u, out.broken_promises);
    }
    EXPECT_FALSE(out.holds_lent_bytes());
    EXPECT_FALSE(out.holds_room());
    ASSERT_EQ(total, out.bytes.size());
    EXPECT_TRUE(std::equal(out.bytes.begin(), out.bytes.end(), expected.begin() + kHistory));
    EXPECT_EQ(8u, out.writes);  // one per flush and one at the end
}

// Lent or written, the output gets the same pieces, so that a decoder that
// fails midway has given the same bytes either way.
TEST(SlidingWindow, LentFlushesAreTheWrittenOnes) {
    std::vector<size_t> pieces[2];
    for (const bool lending : {false, true}) {
        MemoryOutput out(SIZE_MAX, lending);
        SlidingWindow window(kHistory, kMaxMatch, out, 5 * SlidingWindow::kFlushSize + SlidingWindow::kFlushSize / 2);
        // One byte and the longest matches, so that the first flush ends well
        // inside one, then short ones, so that where the next flush starts
        // shows in where it ends.
        ASSERT_TRUE(window.put('a'));
        while (!window.done()) {
            const size_t length = window.produced() < SlidingWindow::kFlushSize ? kMaxMatch : 3;
            ASSERT_EQ(DecodeStatus::ok, window.copy(1000, length));
        }
        pieces[lending] = out.pieces;
    }
    EXPECT_EQ(pieces[0], pieces[1]);
    EXPECT_EQ(pieces[0].size(), 6u);
}

// A smaller output flushes more often, lent or written alike: its last flush,
// which a file written behind writes on the decoder's own thread, is shorter.
TEST(SlidingWindow, OutputsUnderTheLargeSizeFlushInSmallerPieces) {
    constexpr uint64_t kLarge = SlidingWindow::kLargeOutput;
    const struct {
        uint64_t total;
        size_t flush;
    } cases[] = {{kLarge - 1, SlidingWindow::kSmallFlushSize}, {kLarge, SlidingWindow::kFlushSize}};
    for (const auto& c : cases) {
        for (const bool lending : {false, true}) {
            SCOPED_TRACE(std::to_string(c.total) + (lending ? " lent" : " written"));
            MemoryOutput out(SIZE_MAX, lending);
            SlidingWindow window(kHistory, kMaxMatch, out, c.total);
            while (!window.done()) ASSERT_TRUE(window.put('x'));
            const std::vector<size_t> all_but_last(out.pieces.begin(), out.pieces.end() - 1);
            EXPECT_EQ(all_but_last, std::vector<size_t>(c.total / c.flush - (c.total % c.flush == 0), c.flush));
            EXPECT_EQ(c.total, out.bytes.size());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WritingAndLending, SlidingWindowFlushes, ::testing::Bool(),
                         [](const auto& row) { return std::string(row.param ? "lending" : "writing"); });

TEST(SlidingWindow, NothingBeyondTheWindowOrTheEnd) {
    MemoryOutput out;
    SlidingWindow window(kHistory, kMaxMatch, out, 10);
    EXPECT_EQ(DecodeStatus::corrupt, window.copy(kHistory + 1, 3));
    EXPECT_EQ(DecodeStatus::corrupt, window.copy(0, 3));
    EXPECT_EQ(DecodeStatus::corrupt, window.copy(1, kMaxMatch + 1));
    ASSERT_TRUE(window.put('a'));
    ASSERT_EQ(DecodeStatus::ok, window.copy(kHistory, 3));  // before the first byte: blanks
    ASSERT_EQ(DecodeStatus::ok, window.copy(4, 100));       // cut at the end of the output
    EXPECT_TRUE(window.done());
    EXPECT_EQ("a   a   a ", std::string(out.bytes.begin(), out.bytes.end()));
    EXPECT_EQ(1u, out.writes);
}

TEST_P(SlidingWindowFlushes, RefusedOutputIsReportedByPutAndCopy) {
    MemoryOutput refuse_all(0, GetParam());
    SlidingWindow by_put(kHistory, kMaxMatch, refuse_all, 1);
    EXPECT_FALSE(by_put.put('a'));
    SlidingWindow by_copy(kHistory, kMaxMatch, refuse_all, 2 * SlidingWindow::kFlushSize);
    DecodeStatus status = DecodeStatus::ok;
    while (status == DecodeStatus::ok && !by_copy.done()) status = by_copy.copy(1, kMaxMatch);
    EXPECT_EQ(DecodeStatus::output_refused, status);
    EXPECT_TRUE(refuse_all.bytes.empty());
}

// A window dropped midway, as on corrupt data, lets go of what it lent.
TEST(SlidingWindow, AWindowDroppedMidwayLetsGoOfWhatItLent) {
    MemoryOutput out(SIZE_MAX, true);
    {
        SlidingWindow window(kHistory, kMaxMatch, out, 10 * SlidingWindow::kFlushSize);
        while (out.bytes.size() < 3 * SlidingWindow::kFlushSize)
            ASSERT_EQ(DecodeStatus::ok, window.copy(kHistory - 5, kMaxMatch));
        EXPECT_TRUE(out.holds_lent_bytes());
        EXPECT_TRUE(out.holds_room());
    }
    EXPECT_FALSE(out.holds_lent_bytes());
    EXPECT_FALSE(out.holds_room());
    EXPECT_EQ(0u, out.broken_promises);
}

}  // namespace
