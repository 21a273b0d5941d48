// Streams written by other tools decode to the bytes that they packed, however
// the input arrives: jlha's -lh5- to -lh7- streams, and archives of the rare
// methods, jlha's -lh2- and -lh3- (archiver/tests/rare/make_jlha_fixtures.sh) and
// those of our own encoders, which lhasa reads too.
#include "archiver/decoders/crc16.h"
#include "archiver/decoders/decoder.h"
#include "archiver/decoders/test_archive.h"
#include "archiver/decoders/test_fixtures.h"
#include "archiver/decoders/test_streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// Also with the bytes lent to the output, where a match that ends one flush
// must not run into bytes the output may still be reading.
TEST(RealStreams, MultiMegabyteStreamCrossesManyFlushesAndFarMatches) {
    const auto expected = big_payload();
    const auto packed = testdata("big.lh7");
    for (const bool lending : {false, true}) {
        for (const char* method : {"-lh7-", "-lhx-"}) {
            const auto r = decode_with(*lzh::find_method(method), packed, expected.size(), SIZE_MAX, SIZE_MAX, lending);
            EXPECT_EQ(DecodeStatus::ok, r.status) << method << " lending " << lending;
            EXPECT_TRUE(r.bytes == expected) << method << " lending " << lending;
            EXPECT_EQ(0u, r.broken_promises) << method;
            EXPECT_FALSE(r.left_lent) << method;
        }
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
    for (const bool lending : {false, true}) {
        MemoryInput in(packed);
        MemoryOutput out(SIZE_MAX, lending);
        const lzh::DecodeRequest request{in, packed.size(), 3 * 1024 * 1024, out};
        ASSERT_EQ(DecodeStatus::ok, lzh::find_method("-lh7-")->decode(request));
        EXPECT_LE(out.writes, 3 * 1024 * 1024 / (128 * 1024)) << "lending " << lending;
    }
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

// A decoder stopped so lets go of the bytes it lent as well.
TEST(RealStreams, RefusedOutputStopsTheDecoder) {
    const auto packed = testdata("big.lh7");
    for (const bool lending : {false, true}) {
        const auto r =
            decode_with(*lzh::find_method("-lh7-"), packed, 3 * 1024 * 1024, SIZE_MAX, 1024 * 1024, lending);
        EXPECT_EQ(DecodeStatus::output_refused, r.status);
        EXPECT_LE(r.bytes.size(), 1024u * 1024u);
        EXPECT_GT(r.bytes.size(), 512u * 1024u);
        EXPECT_FALSE(r.left_lent);
    }
}

// -lz5- starts from a ring that LArc fills with patterns: matches that read all of
// it back must give what lhasa unpacks from the same archive (make_fixtures.py
// made it and checked lhasa's output against LArc's description of the ring).
TEST(RealStreams, Lz5StartsFromTheRingLhasaStartsFrom) {
    const auto entries = archive_entries(testdata("lz5_ring.lzs"));
    ASSERT_EQ(1u, entries.size());
    const ArchiveEntry& e = entries[0];
    ASSERT_EQ("-lz5-", e.method);
    const auto r = decode_with(*lzh::find_method(e.method), e.packed, e.original_size, 3);
    ASSERT_EQ(DecodeStatus::ok, r.status);
    EXPECT_TRUE(testdata("lz5_ring.bin") == r.bytes);
    EXPECT_EQ(e.crc, lzh::crc16(0, r.bytes.data(), r.bytes.size()));
}

// Decodes the named entries of a fixture (all when `names` is empty), those of
// `method` with `decoder`, and checks each against the size and CRC-16 stored.
void expect_entries_decode(const std::string& archive, const std::string& method, std::vector<std::string> names,
                           const std::string& decoder) {
    const auto entries = archive_entries(rare_fixture(archive));
    ASSERT_FALSE(entries.empty());
    unsigned packed_with_method = 0;
    for (const auto& e : entries) {
        if (!names.empty() && std::find(names.begin(), names.end(), e.name) == names.end()) continue;
        const bool with_method = e.method == "-" + method + "-";
        const lzh::MethodInfo* m = lzh::find_method(with_method ? decoder : e.method);
        ASSERT_NE(nullptr, m) << e.method;
        packed_with_method += with_method;
        // Small pieces: the decoder must not rely on full reads.
        for (const bool lending : {false, true}) {
            const auto out = decode_with(*m, e.packed, e.original_size, 777, SIZE_MAX, lending);
            ASSERT_EQ(DecodeStatus::ok, out.status) << e.name;
            ASSERT_EQ(e.original_size, out.bytes.size()) << e.name;
            EXPECT_EQ(e.crc, lzh::crc16(0, out.bytes.data(), out.bytes.size())) << e.name;
            EXPECT_EQ(0u, out.broken_promises) << e.name;
            EXPECT_FALSE(out.left_lent) << e.name;
        }
    }
    EXPECT_GE(packed_with_method, names.empty() ? 4u : names.size());
}

// jlha's -lh2- is not LHA 2.x's (lh2.cpp), so those entries go to "-lh2-jlha".
TEST(RareStreams, Lh3DecodesEveryEntryJlhaWrote) { expect_entries_decode("jlha_lh3.lzh", "lh3", {}, "-lh3-"); }

// Among them: 20 KB reaching all 128 distance symbols, 48 KB of short codes
// that make the literal/length tree rebuild, runs with the longest matches.
TEST(RareStreams, Lh2DecodesEveryEntryJlhaWrote) { expect_entries_decode("jlha_lh2.lzh", "lh2", {}, "-lh2-jlha"); }

// 168 KB of three-byte words: over 32768 matches, so the distance code
// rebuilds as well.
TEST(RareStreams, Lh2DecodesManyMatchesThroughTheDistanceCodesRebuild) {
    expect_entries_decode("jlha_lh2_matches.lzh", "lh2", {"matches.bin"}, "-lh2-jlha");
}

// LHA 2.x's form, written by our encoder (archiver/tools/lh2_encoder), among
// them a 2853-byte readme whose first match comes within its first 64 bytes.
TEST(RareStreams, Lh2DecodesEveryEntryInLha2xForm) { expect_entries_decode("ours_lh2.lzh", "lh2", {}, "-lh2-"); }

}  // namespace
