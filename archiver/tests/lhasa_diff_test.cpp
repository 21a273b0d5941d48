// Differential tests: every jlha-made fixture, extracted by us and by lhasa
// (Debian's lhasa, an independent implementation), gives the same files. The
// Japanese fixtures are checked against the names they were made from, since
// lhasa does not decode Shift_JIS names.
#include "test_support.h"

#include "archiver/core/text.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lzh::test {
namespace {

const char* const kLhasa = "/usr/bin/lhasa";

bool lhasa_present() { return fs::exists(kLhasa); }

void skip_or_fail_without_lhasa() {
    if (std::getenv("CI")) FAIL() << "lhasa is missing, and CI must run the differential tests";
    GTEST_SKIP() << "lhasa is not installed";
}

class LhasaDiffTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LhasaDiffTest, SameFilesAsLhasa) {
    if (!lhasa_present()) return skip_or_fail_without_lhasa();
    const fs::path archive = fixture(GetParam());
    TempDir ours, theirs;
    const RunOutcome x = run(Mode::extract, archive, ours.path());
    ASSERT_EQ(x.result, ResultCode::ok) << to_utf8(x.report);
    const std::string command = std::string(kLhasa) + " -xqw=" + theirs.path().string() + " " + archive.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto expected = files_below(theirs.path());
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(files_below(ours.path()), expected);
    EXPECT_EQ(run(Mode::test, archive).result, ResultCode::ok);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LhasaDiffTest,
                         ::testing::Values("h0_lh0.lzh", "h0_lh5.lzh", "h1_lh5.lzh", "h1_lh6.lzh", "h1_lh7.lzh",
                                           "h2_lh5.lzh", "h2_lh6.lzh", "h2_lh7.lzh", "big_h2_lh5.lzh",
                                           "big_h1_lh7.lzh"),
                         [](const auto& p) { return fs::path(p.param).stem().string(); });

std::string repeated(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

// What make_payload.py wrote, in code page 932: 表, ソ and 能 end in byte 0x5C.
std::map<std::string, std::string> japanese_payload() {
    return {{"jp/表示.txt", repeated("\x95\x5c\x8e\xa6\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67\r\n", 200)},
            {"jp/ソフト.txt",
             repeated("\x83\x5c\x83\x74\x83\x67\x83\x45\x83\x46\x83\x41\x82\xcc\x90\xe0\x96\xbe\r\n", 200)},
            {"jp/能力.txt", repeated("\x94\x5c\x97\xcd\r\n", 300)}};
}

class JapaneseNamesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(JapaneseNamesTest, ShiftJisNamesWithByte5CStayWhole) {
    TempDir temp;
    const RunOutcome x = run(Mode::extract, fixture(GetParam()), temp.path());
    ASSERT_EQ(x.result, ResultCode::ok) << to_utf8(x.report);
    EXPECT_EQ(files_below(temp.path()), japanese_payload());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, JapaneseNamesTest,
                         ::testing::Values("jp_h0_lh5.lzh", "jp_h1_lh5.lzh", "jp_h2_lh6.lzh"),
                         [](const auto& p) { return fs::path(p.param).stem().string(); });

}  // namespace
}  // namespace lzh::test
