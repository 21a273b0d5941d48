// The one bit reader: fields of every width come out as they were written, however
// the input arrives, and running past the end is noticed exactly at the first bit
// that the data does not hold.
#include "archiver/decoders/bit_reader.h"
#include "archiver/decoders/test_streams.h"
#include "archiver/tools/bit_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using lzh::BitReader;
using lzh::testing::MemoryInput;
using lzh::tools::BitWriter;

struct Field {
    uint32_t value;
    unsigned width;
};

// Widths 1 to 32 in turn, values that use all their bits, past several refills
// and the reader's 32 KiB buffer.
std::vector<Field> fields() {
    std::vector<Field> out;
    uint32_t x = 77;
    for (unsigned i = 0; i < 40000; ++i) {
        const unsigned width = 1 + i % 32;
        x = x * 1103515245u + 12345u;
        const uint32_t value = width == 32 ? x : x & ((1u << width) - 1);
        out.push_back({value, width});
    }
    return out;
}

TEST(BitReader, FieldsOfEveryWidthComeBackInAnyReadSizes) {
    const auto written = fields();
    BitWriter w;
    for (const Field& f : written) w.put(f.value, f.width);
    const auto stream = w.finish();
    ASSERT_GT(stream.size(), 64u * 1024);
    for (size_t piece : {size_t{1}, size_t{3}, size_t{4096}, SIZE_MAX}) {
        MemoryInput in(stream, piece);
        auto bits = std::make_unique<BitReader>(in);
        for (size_t i = 0; i < written.size(); ++i) {
            // The hot loops' way (refill, then take) and the careful way in turn.
            const uint32_t got = i % 2 ? (bits->refill(), bits->take(written[i].width)) : bits->read(written[i].width);
            ASSERT_EQ(written[i].value, got) << "field " << i << " piece " << piece;
        }
        EXPECT_FALSE(bits->overran()) << piece;
    }
}

TEST(BitReader, OverrunStartsWithTheFirstBitPastTheData) {
    const std::vector<uint8_t> data{0xA5, 0x0F, 0xFF};
    for (size_t piece : {size_t{1}, SIZE_MAX}) {
        MemoryInput in(data, piece);
        auto bits = std::make_unique<BitReader>(in);
        EXPECT_EQ(0xA50Fu, bits->read(16));
        EXPECT_EQ(0x7Fu, bits->read(7));
        EXPECT_FALSE(bits->overran());
        EXPECT_EQ(1u, bits->read_bit());  // the last bit of the data
        EXPECT_FALSE(bits->overran());
        EXPECT_EQ(0u, bits->read_bit());  // a stand-in zero
        EXPECT_TRUE(bits->overran());
        EXPECT_EQ(0u, bits->read(32));
        EXPECT_TRUE(bits->overran());
    }
    // Bits peeked past the end do not count until they are taken.
    MemoryInput in(data);
    auto bits = std::make_unique<BitReader>(in);
    bits->ensure(32);
    EXPECT_EQ(0xA50FFF00u, bits->peek(32));
    bits->consume(24);
    EXPECT_FALSE(bits->overran());
}

}  // namespace
