// The rare methods against archives made by another tool: jlha wrote the
// -lh2- and -lh3- fixtures (archiver/tests/rare/make_jlha_fixtures.sh).
#include "archiver/decoders/crc16.h"
#include "archiver/decoders/decoder.h"
#include "archiver/decoders/rare_test_archive.h"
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

// Decodes the named entries of a jlha fixture (all when `names` is empty) and
// checks each against the size and CRC-16 that jlha stored.
void expect_entries_decode(const std::string& method, std::vector<std::string> names) {
    const auto entries = raw_entries(read_file_bytes(fixture("jlha_" + method + ".lzh")));
    ASSERT_EQ(6u, entries.size());
    unsigned packed_with_method = 0;
    for (const auto& e : entries) {
        if (!names.empty() && std::find(names.begin(), names.end(), e.name) == names.end()) continue;
        const lzh::MethodInfo* m = lzh::find_method(e.method);
        ASSERT_NE(nullptr, m) << e.method;
        packed_with_method += e.method == "-" + method + "-";
        // Small pieces: the decoder must not rely on full reads.
        const auto out = decode_with(*m, e.packed, e.original_size, 777);
        ASSERT_EQ(DecodeStatus::ok, out.status) << e.name;
        ASSERT_EQ(e.original_size, out.bytes.size()) << e.name;
        EXPECT_EQ(e.crc, lzh::crc16(0, out.bytes.data(), out.bytes.size())) << e.name;
    }
    EXPECT_GE(packed_with_method, names.empty() ? 4u : names.size());
}

TEST(Lh3, DecodesEveryEntryJlhaWrote) { expect_entries_decode("lh3", {}); }

// Among them: 20 KB reaching all 128 distance symbols, 48 KB of short codes
// that make the literal/length tree rebuild, runs with the longest matches.
TEST(Lh2, DecodesEveryEntryJlhaWrote) { expect_entries_decode("lh2", {}); }

}  // namespace
