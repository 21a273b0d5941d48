// Streams written by another tool (jlha) decode to the bytes that it packed,
// however the input arrives.
#include "archiver/decoders/decoder.h"
#include "archiver/decoders/test_fixtures.h"
#include "archiver/decoders/test_streams.h"

#include <gtest/gtest.h>

namespace {

using lzh::DecodeStatus;
using namespace lzh::testing;

struct StreamCase {
    const char* method;
    const char* stream;
    size_t prefix;  // how much of mixed.bin it holds
};

// -lh4- and -lhx- share the format of -lh5- and -lh7-: a stream whose distances
// and position classes fit the smaller method is valid for both.
const StreamCase kJlhaStreams[] = {
    {"-lh5-", "mixed.lh5", 40000}, {"-lh6-", "mixed.lh6", 40000}, {"-lh7-", "mixed.lh7", 40000},
    {"-lhx-", "mixed.lh7", 40000}, {"-lh4-", "small.lh5", 3000},  {"-lh5-", "small.lh5", 3000},
};

TEST(RealStreams, JlhaStreamsDecodeToTheirPayloadWhateverTheReadSizes) {
    const auto mixed = testdata("mixed.bin");
    ASSERT_EQ(40000u, mixed.size());
    for (const StreamCase& c : kJlhaStreams) {
        const auto packed = testdata(c.stream);
        const std::vector<uint8_t> expected(mixed.begin(), mixed.begin() + static_cast<long>(c.prefix));
        for (size_t piece : {size_t{1}, size_t{7}, size_t{4096}, SIZE_MAX}) {
            const auto r = decode_with(*lzh::find_method(c.method), packed, c.prefix, piece);
            EXPECT_EQ(DecodeStatus::ok, r.status) << c.method << ' ' << c.stream << " piece " << piece;
            EXPECT_TRUE(r.bytes == expected) << c.method << ' ' << c.stream << " piece " << piece;
        }
    }
}

TEST(RealStreams, MultiMegabyteStreamCrossesManyFlushesAndFarMatches) {
    const auto expected = big_payload();
    const auto packed = testdata("big.lh7");
    for (const char* method : {"-lh7-", "-lhx-"}) {
        const auto r = decode_with(*lzh::find_method(method), packed, expected.size());
        EXPECT_EQ(DecodeStatus::ok, r.status) << method;
        EXPECT_TRUE(r.bytes == expected) << method;
    }
}

// Made by our test encoder and checked with lhasa: 70000 literals drive the
// adaptive tree through three rebuilds before ordinary matches follow.
TEST(RealStreams, Lh1StreamThroughTreeRebuilds) {
    auto expected = skewed_letters();
    const auto mixed = testdata("mixed.bin");
    expected.insert(expected.end(), mixed.begin(), mixed.begin() + 20000);
    const auto r = decode_with(*lzh::find_method("-lh1-"), testdata("rebuilds.lh1"), expected.size(), 5);
    EXPECT_EQ(DecodeStatus::ok, r.status);
    EXPECT_TRUE(r.bytes == expected);
}

TEST(RealStreams, OutputArrivesInLargeWrites) {
    const auto packed = testdata("big.lh7");
    MemoryInput in(packed);
    MemoryOutput out;
    const lzh::DecodeRequest request{in, packed.size(), 3 * 1024 * 1024, out};
    ASSERT_EQ(DecodeStatus::ok, lzh::find_method("-lh7-")->decode(request));
    EXPECT_LE(out.writes, 3 * 1024 * 1024 / (128 * 1024));
}

TEST(RealStreams, EmptyOutputNeedsNoInputForEveryMethod) {
    for (size_t i = 0; i < lzh::method_count(); ++i) {
        const lzh::MethodInfo& m = lzh::method_at(i);
        if (!m.decode) continue;
        const auto r = decode_with(m, {}, 0);
        EXPECT_EQ(DecodeStatus::ok, r.status) << m.id;
        EXPECT_TRUE(r.bytes.empty()) << m.id;
    }
}

TEST(RealStreams, StreamsCutShortAreTruncatedAtEveryLength) {
    const auto packed = testdata("mixed.lh6");
    for (size_t keep = 0; keep < packed.size(); keep += 97) {
        const std::vector<uint8_t> cut(packed.begin(), packed.begin() + static_cast<long>(keep));
        EXPECT_EQ(DecodeStatus::truncated, decode_with(*lzh::find_method("-lh6-"), cut, 40000).status) << keep;
    }
    const std::vector<uint8_t> last_byte_missing(packed.begin(), packed.end() - 1);
    EXPECT_EQ(DecodeStatus::truncated, decode_with(*lzh::find_method("-lh6-"), last_byte_missing, 40000).status);
}

TEST(RealStreams, RefusedOutputStopsTheDecoder) {
    const auto packed = testdata("big.lh7");
    const auto r = decode_with(*lzh::find_method("-lh7-"), packed, 3 * 1024 * 1024, SIZE_MAX, 1024 * 1024);
    EXPECT_EQ(DecodeStatus::output_refused, r.status);
    EXPECT_LE(r.bytes.size(), 1024u * 1024u);
}

}  // namespace
