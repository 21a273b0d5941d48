// The real-world archives of the shared corpus, made by LHA tools on several
// systems (LHa for UNIX, two Windows archivers, LArc): every entry decodes to its
// header's size and CRC-16, and every stream cut short is reported as truncated.
#include "archiver/decoders/crc16.h"
#include "archiver/decoders/decoder.h"
#include "archiver/decoders/test_archive.h"
#include "archiver/decoders/test_fixtures.h"
#include "archiver/decoders/test_streams.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using lzh::DecodeStatus;
using namespace lzh::testing;

// Paths below corpus_dir(). The first test walks the whole list and checks the set of methods it
// met, so an archive added here with a method new to that set needs the set extended too.
const char* const kArchives[] = {
    "lha_unix114i/h0_lh5.lzh",   "lha_unix114i/h1_lh6.lzh",   "lha_unix114i/h2_lh7.lzh", "lha_unix114i/h2_lh0.lzh",
    "lha_unix114i/lh6_long.lzh", "lha_unix114i/lh7_long.lzh", "explzh_723/h0_lh5.lzh",   "explzh_723/h1_lh6.lzh",
    "explzh_723/h2_lh7.lzh",     "lhmelt_16536/h0_lh1.lzh",   "lengths/lh1-64k.lzh",     "lengths/lh1-2m.lzh",
    "generated/lzs/lzs.lzs",     "larc333/lz4.lzs",           "larc333/lz5.lzs",         "lengths/lz5-64k.lzs",
    "lengths/lz5-1m.lzs",        "regression/multiple.lzh",
};

TEST(Corpus, EveryEntryDecodesToItsSizeAndCrc) {
    const std::string dir = corpus_dir();
    if (dir.empty()) GTEST_SKIP() << "no corpus outside CI";
    std::set<std::string> methods_seen;
    for (const char* name : kArchives) {
        const auto entries = archive_entries(read_file(dir + "/" + name));
        // An archive that yields no entries would otherwise pass unnoticed, as the loop below
        // would check nothing.
        ASSERT_FALSE(entries.empty()) << name;
        for (const ArchiveEntry& e : entries) {
            const lzh::MethodInfo* m = lzh::find_method(e.method);
            // Stops the test here, because m is dereferenced for both decodes below.
            ASSERT_NE(nullptr, m) << name << ' ' << e.method;
            // Also with the bytes lent to the output, as a file written behind takes them.
            for (const bool lending : {false, true}) {
                const auto r = decode_with(*m, e.packed, e.original_size, 4093, SIZE_MAX, lending);
                EXPECT_EQ(DecodeStatus::ok, r.status) << name;
                EXPECT_EQ(e.original_size, r.bytes.size()) << name;
                EXPECT_EQ(e.crc, lzh::crc16(0, r.bytes.data(), r.bytes.size())) << name;
                EXPECT_EQ(0u, r.broken_promises) << name;
                EXPECT_FALSE(r.left_lent) << name;
            }
            methods_seen.insert(e.method);
        }
    }
    // Compared as whole sets, so it fails both when a method is no longer covered and when an
    // unlisted one turns up.
    EXPECT_EQ((std::set<std::string>{"-lh0-", "-lh1-", "-lh5-", "-lh6-", "-lh7-", "-lz4-", "-lz5-", "-lzs-"}),
              methods_seen);
}

TEST(Corpus, StreamsCutShortAreTruncated) {
    const std::string dir = corpus_dir();
    if (dir.empty()) GTEST_SKIP() << "no corpus outside CI";
    for (const char* name :
         {"lhmelt_16536/h0_lh1.lzh", "generated/lzs/lzs.lzs", "larc333/lz5.lzs", "explzh_723/h2_lh7.lzh"}) {
        // Only the first entry is cut; at(0) throws on an archive without entries, which fails the
        // test.
        const ArchiveEntry e = archive_entries(read_file(dir + "/" + name)).at(0);
        const lzh::MethodInfo& m = *lzh::find_method(e.method);
        // For 300 packed bytes these keep 0, 1, 2, 100 and 299. The entry must not be empty, since
        // size() - 1 would wrap round.
        for (size_t keep : {size_t{0}, size_t{1}, size_t{2}, e.packed.size() / 3, e.packed.size() - 1}) {
            const std::vector<uint8_t> cut(e.packed.begin(), e.packed.begin() + static_cast<long>(keep));
            // The full original_size is still asked for, so the output cannot be complete. Zero
            // bits fed past the end can look like corrupt data, which
            // BitReader::truncated_if_overran() turns into truncated.
            EXPECT_EQ(DecodeStatus::truncated, decode_with(m, cut, e.original_size).status) << name << ' ' << keep;
        }
    }
}

TEST(Corpus, TheTruncatedRegressionArchiveFails) {
    const std::string dir = corpus_dir();
    if (dir.empty()) GTEST_SKIP() << "no corpus outside CI";
    const ArchiveEntry e = archive_entries(read_file(dir + "/regression/truncated.lzh")).at(0);
    // Pins the method, so that a changed archive cannot quietly move this test to another decoder.
    ASSERT_EQ("-lh5-", e.method);
    // The packed bytes go in just as the archive gives them; no cut is made here.
    EXPECT_EQ(DecodeStatus::truncated, decode_with(*lzh::find_method(e.method), e.packed, e.original_size).status);
}

}  // namespace
