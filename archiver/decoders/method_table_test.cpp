/*
 * Checks the method table by id and by index, then decodes through rows taken from it. The
 * stored-method tests pass a row from find_method to decode_with and judge the returned status and
 * bytes. The tests share no state, so their order is free.
 */
#include "archiver/decoders/decoder.h"
#include "archiver/decoders/test_streams.h"

#include <gtest/gtest.h>

namespace {

using lzh::DecodeStatus;
using lzh::testing::decode_with;

TEST(MethodTable, FindsStoredAndDirectoryMethodsAndRejectsUnknownOnes) {
    ASSERT_NE(nullptr, lzh::find_method("-lh0-"));
    EXPECT_NE(nullptr, lzh::find_method("-lh0-")->decode);
    ASSERT_NE(nullptr, lzh::find_method("-lz4-"));
    EXPECT_NE(nullptr, lzh::find_method("-lz4-")->decode);
    ASSERT_NE(nullptr, lzh::find_method("-lhd-"));
    EXPECT_EQ(nullptr, lzh::find_method("-lhd-")->decode);
    // Lookup compares whole ids, so a changed case, a lost dash or an extra suffix finds nothing.
    for (const char* id : {"", "-lh9-", "-LH5-", "-lh5", "lh5", "-lh0-x"})
        EXPECT_EQ(nullptr, lzh::find_method(id)) << id;
}

TEST(MethodTable, EveryMethodHasItsDictionary) {
    struct Expected {
        const char* id;
        unsigned dictionary_bits;
    };
    const Expected methods[] = {{"-lh1-", 12}, {"-lh4-", 12},     {"-lh5-", 13}, {"-lh6-", 15}, {"-lh7-", 16},
                                {"-lhx-", 19}, {"-lzs-", 11},     {"-lz5-", 12}, {"-lh0-", 0},  {"-lz4-", 0},
                                {"-lh2-", 13}, {"-lh2-jlha", 13}, {"-lh3-", 13}};
    for (const Expected& e : methods) {
        const lzh::MethodInfo* m = lzh::find_method(e.id);
        // Stops the test on a missing row, before the lines below dereference it.
        ASSERT_NE(nullptr, m) << e.id;
        EXPECT_EQ(e.dictionary_bits, m->dictionary_bits) << e.id;
        EXPECT_NE(nullptr, m->decode) << e.id;
    }
}

TEST(MethodTable, EnumerationListsEachMethodOnce) {
    ASSERT_GE(lzh::method_count(), 11u);
    for (size_t i = 0; i < lzh::method_count(); ++i) {
        const lzh::MethodInfo& m = lzh::method_at(i);
        // Comparing addresses catches duplicates: a second row with the same id would get the
        // first row's address back.
        EXPECT_EQ(&m, lzh::find_method(m.id)) << m.id;
    }
}

TEST(StoredMethod, CopiesExactlyTheOriginalSize) {
    std::vector<uint8_t> packed(40000);
    // 7 is odd, so the pattern runs through all 256 byte values before repeating, and a small
    // shift in the output shows.
    for (size_t i = 0; i < packed.size(); ++i) packed[i] = static_cast<uint8_t>(i * 7);
    const auto& m = *lzh::find_method("-lh0-");
    const auto all = decode_with(m, packed, packed.size(), 1000);
    EXPECT_EQ(DecodeStatus::ok, all.status);
    EXPECT_EQ(packed, all.bytes);
    const auto empty = decode_with(m, {}, 0);
    EXPECT_EQ(DecodeStatus::ok, empty.status);
    EXPECT_TRUE(empty.bytes.empty());
}

TEST(StoredMethod, ReportsShortInputAndRefusedOutput) {
    const std::vector<uint8_t> packed(100, 0x41);
    const auto& m = *lzh::find_method("-lz4-");
    // One byte more is claimed than the 100 supplied.
    EXPECT_EQ(DecodeStatus::truncated, decode_with(m, packed, 101).status);
    EXPECT_EQ(DecodeStatus::output_refused, decode_with(m, packed, 100, SIZE_MAX, 50).status);
}

}  // namespace
