/*
 * Checks wildcard matching in two steps: a table of pattern, path and expected answer runs one
 * parameterized test against matches_pattern, then direct calls check how selected_by joins
 * several patterns into one choice.
 */
#include "archiver/core/pattern.h"

#include <gtest/gtest.h>

namespace lzh {
namespace {

struct PatternCase {
    const wchar_t* pattern;
    const wchar_t* path;
    bool matches;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::wstring(c.pattern)) << " on "
        << ::testing::PrintToString(std::wstring(c.path));
}

// A pattern without a folder is tried on the file name alone: `表示*` takes `jp/表示.txt`. `readme.*`
// also takes a bare `readme`, while `?` needs one character, so `read?e.txt` refuses `reade.txt`.
// The long run of a's has no b, which makes a matcher that tries every split of the stars very
// slow.
const PatternCase kPatterns[] = {
    {L"*.*", L"readme", true},
    {L"*.*", L"dir/readme.txt", true},
    {L"*", L"a.b.c", true},
    {L"*.txt", L"docs/README.TXT", true},
    {L"*.txt", L"readme.txt.bak", false},
    {L"read?e.txt", L"ReadMe.txt", true},
    {L"read?e.txt", L"reade.txt", false},
    {L"readme.*", L"readme", true},
    {L"readme.*", L"readme.doc", true},
    {L"docs\\*.txt", L"docs/a.txt", true},
    {L"docs/*.txt", L"other/a.txt", false},
    {L"*a*a*a*a*b", L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    {L"表示*", L"jp/表示.txt", true},
    {L"*.ＴＸＴ", L"docs/Ａ.ｔｘｔ", true},  // full-width letters fold too, in any locale
    {L"ж*", L"Ж.txt", true},
    {L"あ*", L"ア.txt", false},  // kana have no case
};

class PatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, Matches) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(matches_pattern(c.pattern, c.path), c.matches);
}

INSTANTIATE_TEST_SUITE_P(Table, PatternTest, ::testing::ValuesIn(kPatterns));

// An empty list is no restriction. Otherwise one match is enough, wherever it stands: `a.txt`
// fails `*.doc` but is selected by `*.txt`.
TEST(PatternTest, NoPatternSelectsEverything) {
    EXPECT_TRUE(selected_by({}, L"any/thing"));
    EXPECT_TRUE(selected_by({L"*.doc", L"*.txt"}, L"a.txt"));
    EXPECT_FALSE(selected_by({L"*.doc", L"*.hlp"}, L"a.txt"));
}

}  // namespace
}  // namespace lzh
