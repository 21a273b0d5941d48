/*
 * Runs a table of patterns, names and expected answers through wildcard_matches, each row as a
 * test of its own. The parameterised fixture hands one row to the test body, which holds no cases
 * itself, so a new case needs only a new row.
 */
#include "base/rules/wildcard.h"

#include <gtest/gtest.h>

namespace base {
namespace {

struct WildcardCase {
    const wchar_t* pattern;
    const wchar_t* name;
    bool matches;
    // Rows that leave this out compare letters exactly; the rows on letter case name it as their
    // fourth value.
    LetterCase letterCase = LetterCase::exact;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WildcardCase. It leaves out letterCase: the two rows with A.TXT on a.txt print alike and differ
// only in their index.
void PrintTo(const WildcardCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::wstring(c.pattern)) << " on "
        << ::testing::PrintToString(std::wstring(c.name));
}

class WildcardTest : public testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardTest, MatchesAsTheRuleSays) {
    const WildcardCase& c = GetParam();
    EXPECT_EQ(wildcard_matches(c.pattern, c.name, c.letterCase), c.matches)
        << "pattern " << testing::PrintToString(std::wstring(c.pattern)) << " name "
        << testing::PrintToString(std::wstring(c.name));
}

// Rows are numbered by position, so one inserted in the middle renames the tests after it. The row
// with the long run of "a" guards the running time: the first three stars settle at once, the last
// walks to the end looking for "b", and the answer is false after one pass. A matcher that retried
// every star would go through a huge number of splits.
INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardTest,
    testing::Values(
        WildcardCase{L"readme.txt", L"readme.txt", true}, WildcardCase{L"readme.txt", L"readme.tx", false},
        WildcardCase{L"readme.txt", L"readme.txt2", false}, WildcardCase{L"*.txt", L"a.txt", true},
        WildcardCase{L"*.txt", L".txt", true}, WildcardCase{L"*.txt", L"a.txt.bak", false},
        WildcardCase{L"*.txt", L"a.txt1", false},  // never the short name's extension
        WildcardCase{L"*.htm", L"page.html", false}, WildcardCase{L"*.txt", L"a.b.txt", true},
        WildcardCase{L"*", L"", true}, WildcardCase{L"*", L"anything at all", true},
        WildcardCase{L"*.*", L"README", true},                                     // the classic "every name"
        WildcardCase{L"*.*", L"a.b", true}, WildcardCase{L"a*.*", L"abc", false},  // only "*.*" as a whole is special
        WildcardCase{L"?.txt", L"a.txt", true}, WildcardCase{L"?.txt", L".txt", false},
        WildcardCase{L"?.txt", L"ab.txt", false}, WildcardCase{L"a?c", L"abc", true},
        WildcardCase{L"a*b*c", L"aXbYbZc", true},  // needs the backtrack
        WildcardCase{L"a*b*c", L"aXbYbZ", false},
        WildcardCase{L"*a*a*a*b", L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        WildcardCase{L"**x", L"abx", true}, WildcardCase{L"", L"", true}, WildcardCase{L"", L"a", false},
        WildcardCase{L"\u8868\u793A.txt", L"\u8868\u793A.txt", true},  // 表示.txt: one character each
        WildcardCase{L"?\u793A.txt", L"\u8868\u793A.txt", true},
        WildcardCase{L"??.txt", L"\u30BD\u30D5\u30C8.txt", false},  // ソフト has three characters
        WildcardCase{L"A.TXT", L"a.txt", false}, WildcardCase{L"A.TXT", L"a.txt", true, LetterCase::ignored},
        WildcardCase{L"*.Txt", L"README.tXT", true, LetterCase::ignored},
        WildcardCase{L"a*c", L"ABD", false, LetterCase::ignored},
        WildcardCase{L"\uFF41*.txt", L"\uFF21b.TXT", true, LetterCase::ignored},  // full-width ａ and Ａ
        WildcardCase{L"\uFF41*", L"a", false, LetterCase::ignored},               // full-width is not ASCII
        WildcardCase{L"\u0436*", L"\u0416.txt", true, LetterCase::ignored},       // Cyrillic ж and Ж
        WildcardCase{L"\u3042*", L"\u30A2.txt", false, LetterCase::ignored},      // kana have no case: あ is not ア
        WildcardCase{L"*.*", L"NAME", true, LetterCase::ignored}));

}  // namespace
}  // namespace base
