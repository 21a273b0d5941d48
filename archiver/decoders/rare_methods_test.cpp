// The rare methods against archives made by another tool: jlha wrote the
// -lh2- and -lh3- fixtures (archiver/tests/rare/make_jlha_fixtures.sh). Its
// -lh2- is not LHA 2.x's (lh2.cpp), so those entries go to "-lh2-jlha".
#include "archiver/decoders/crc16.h"
#include "archiver/decoders/decoder.h"
#include "archiver/decoders/rare_test_archive.h"
#include "archiver/decoders/rare_window.h"
#include "archiver/decoders/test_streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lzh::DecodeStatus;
using lzh::testing::decode_with;
using lzh::testing::raw_entries;
using lzh::testing::read_file_bytes;

std::string fixture(const std::string& name) {
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of("/\\")) + "/../tests/rare/" + name;
}

// Decodes the named entries of a fixture (all when `names` is empty), those of
// `method` with `decoder`, and checks each against the size and CRC-16 stored.
void expect_entries_decode(const std::string& archive, const std::string& method, std::vector<std::string> names,
                           const std::string& decoder) {
    const auto entries = raw_entries(read_file_bytes(fixture(archive)));
    ASSERT_FALSE(entries.empty());
    unsigned packed_with_method = 0;
    for (const auto& e : entries) {
        if (!names.empty() && std::find(names.begin(), names.end(), e.name) == names.end()) continue;
        const bool with_method = e.method == "-" + method + "-";
        const lzh::MethodInfo* m = lzh::find_method(with_method ? decoder : e.method);
        ASSERT_NE(nullptr, m) << e.method;
        packed_with_method += with_method;
        // Small pieces: the decoder must not rely on full reads.
        const auto out = decode_with(*m, e.packed, e.original_size, 777);
        ASSERT_EQ(DecodeStatus::ok, out.status) << e.name;
        ASSERT_EQ(e.original_size, out.bytes.size()) << e.name;
        EXPECT_EQ(e.crc, lzh::crc16(0, out.bytes.data(), out.bytes.size())) << e.name;
    }
    EXPECT_GE(packed_with_method, names.empty() ? 4u : names.size());
}

TEST(Lh3, DecodesEveryEntryJlhaWrote) { expect_entries_decode("jlha_lh3.lzh", "lh3", {}, "-lh3-"); }

// Among them: 20 KB reaching all 128 distance symbols, 48 KB of short codes
// that make the literal/length tree rebuild, runs with the longest matches.
TEST(Lh2, DecodesEveryEntryJlhaWrote) { expect_entries_decode("jlha_lh2.lzh", "lh2", {}, "-lh2-jlha"); }

// 168 KB of three-byte words: over 32768 matches, so the distance code
// rebuilds as well.
TEST(Lh2, DecodesManyMatchesThroughTheDistanceCodesRebuild) {
    expect_entries_decode("jlha_lh2_matches.lzh", "lh2", {"matches.bin"}, "-lh2-jlha");
}

// LHA 2.x's form, written by our encoder (archiver/tools/lh2_encoder), among
// them a 2853-byte readme whose first match comes within its first 64 bytes.
TEST(Lh2, DecodesEveryEntryInLha2xForm) { expect_entries_decode("ours_lh2.lzh", "lh2", {}, "-lh2-"); }

// A copy from almost a whole window back, whose source lies just ahead of its
// destination in the ring: every byte must be the one that many places back.
TEST(RareWindow, CopyFromNearlyAWindowBackTakesTheOldBytes) {
    lzh::testing::MemoryOutput out;
    lzh::rare::Window window(out, 20000, 13);
    for (unsigned i = 0; i < 8197; ++i) ASSERT_TRUE(window.literal(static_cast<uint8_t>(i * 7 + i / 256)));
    ASSERT_EQ(DecodeStatus::ok, window.copy(8191, 300));
    ASSERT_EQ(DecodeStatus::corrupt, window.copy(8193, 1));
    ASSERT_TRUE(window.flush());
    ASSERT_EQ(8497u, out.bytes.size());
    for (size_t k = 8197; k < out.bytes.size(); ++k) ASSERT_EQ(out.bytes[k - 8191], out.bytes[k]) << k;
}

// Inputs that once crashed fuzz_rare (fuzz/fuzz_rare.cpp reads them the same
// way): first byte the method and read size, three bytes the original size.
TEST(RareFuzzRegressions, CrashInputsDecodeWithinTheirSize) {
    static const char* const kMethods[] = {"-lh2-", "-lh3-", "-lk7-", "-pm1-", "-pm2-"};
    static const char* const kInputs[] = {"window_overlap_0568e689.bin", "window_overlap_07ca2a97.bin",
                                          "window_overlap_8700a8fa.bin", "window_overlap_c44fd087.bin",
                                          "window_overlap_c79026e2.bin", "window_overlap_cd340eb8.bin"};
    for (const char* name : kInputs) {
        const auto data = read_file_bytes(fixture(std::string("fuzz_crashes/") + name));
        ASSERT_GE(data.size(), 4u);
        const lzh::MethodInfo* m = lzh::find_method(kMethods[data[0] % 5]);
        ASSERT_NE(nullptr, m) << name;
        const size_t piece = data[0] / 5 % 2 ? 1 + data[0] / 5 % 97 : SIZE_MAX;
        const uint64_t size = (data[1] | data[2] << 8 | data[3] << 16) & 0x1FFFFF;
        const std::vector<uint8_t> packed(data.begin() + 4, data.end());
        const auto out = decode_with(*m, packed, size, piece);
        EXPECT_LE(out.bytes.size(), size) << name;
        if (out.status == DecodeStatus::ok) {
            EXPECT_EQ(size, out.bytes.size()) << name;
        }
    }
}

}  // namespace
