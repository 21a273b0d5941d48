#include "platform/rules/japanese_encodings.h"

#include "platform/rules/encoding_test_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace platform {
namespace {

using testing_texts::HasHalfWidthKatakana;
using testing_texts::kTexts;
using testing_texts::TextBytes;

const std::string kGeta = "\x81\xAC";

TEST(JapaneseEncodingsTest, EucJpAndIso2022JpReadmesBecomeTheBytesThatIconvWritesForCodePage932) {
    for (const std::string name : kTexts) {
        const std::string sjis = TextBytes(name, "sjis");
        ASSERT_FALSE(sjis.empty()) << name;
        EXPECT_EQ(EucJpToShiftJis(TextBytes(name, "euc")), sjis) << name;
        if (!HasHalfWidthKatakana(name)) {
            EXPECT_EQ(Iso2022JpToShiftJis(TextBytes(name, "jis")), sjis) << name;
        }
    }
}

TEST(JapaneseEncodingsTest, AssignedJisCodes) {
    struct Case {
        int row, cell;
        bool assigned;
    };
    const Case cases[] = {
        {1, 1, true},    {1, 94, true},  {1, 95, false}, {0, 1, false},   {2, 14, true},   {2, 15, false},
        {3, 16, true},   {3, 26, false}, {4, 83, true},  {4, 84, false},  {5, 86, true},   {5, 87, false},
        {8, 32, true},   {8, 33, false}, {9, 1, false},  {13, 1, true},   {13, 31, false}, {13, 92, true},
        {15, 94, false}, {16, 1, true},  {47, 51, true}, {47, 52, false}, {84, 6, true},   {84, 7, false},
        {85, 1, false},  {89, 1, true},  {92, 78, true}, {92, 79, false}, {92, 81, true},  {93, 1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAssignedJisCode(c.row, c.cell), c.assigned) << c.row << "-" << c.cell;
}

TEST(JapaneseEncodingsTest, EveryAssignedJisCodeBecomesItsOwnWellFormedCodePage932Character) {
    std::set<std::string> seen;
    for (int row = 1; row <= 94; ++row) {
        for (int cell = 1; cell <= 94; ++cell) {
            if (!IsAssignedJisCode(row, cell)) continue;
            const std::string euc{static_cast<char>(row + 0xA0), static_cast<char>(cell + 0xA0)};
            const std::string jis =
                "\x1B$B" + std::string{static_cast<char>(row + 0x20), static_cast<char>(cell + 0x20)};
            const std::string sjis = EucJpToShiftJis(euc);
            ASSERT_EQ(sjis.size(), 2u) << row << "-" << cell;
            EXPECT_EQ(Iso2022JpToShiftJis(jis), sjis) << row << "-" << cell;
            const JapaneseReading reading = ReadAsShiftJis(sjis);
            EXPECT_TRUE(reading.valid) << row << "-" << cell;
            EXPECT_EQ(reading.characters, 1u) << row << "-" << cell;
            EXPECT_TRUE(seen.insert(sjis).second) << row << "-" << cell << " shares its bytes";
        }
    }
    // JIS X 0208's 6879 characters, NEC's 83 and IBM's 374.
    EXPECT_EQ(seen.size(), 6879u + 83u + 374u);
}

TEST(JapaneseEncodingsTest, EucJpByteByByte) {
    struct Case {
        const char* what;
        std::string euc, sjis;
    };
    const Case cases[] = {
        {"ASCII", "abc\r\n", "abc\r\n"},
        {"ideographic space, 1-1", "\xA1\xA1", "\x81\x40"},
        {"1-63 and 1-64, each side of the 7F gap", "\xA1\xDF\xA1\xE0", "\x81\x7E\x81\x80"},
        {"こ, an even row", "\xA4\xB3", "\x82\xB1"},
        {"62-94 and 63-1, each side of the lead gap", "\xDE\xFE\xDF\xA1", "\x9F\xFC\xE0\x40"},
        {"half-width ｱ", "\x8E\xB1", "\xB1"},
        {"JIS X 0212", "\x8F\xB0\xA1", kGeta},
        {"an unassigned row", "\xA9\xA1", kGeta},
        {"a lead at the end", "a\xA4", "a" + kGeta},
        {"a byte that leads nothing",
         "\x80"
         "a",
         kGeta + "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(EucJpToShiftJis(c.euc), c.sjis) << c.what;
}

TEST(JapaneseEncodingsTest, Iso2022JpByteByByte) {
    struct Case {
        const char* what;
        std::string jis, sjis;
    };
    const Case cases[] = {
        {"こん and back to ASCII", "\x1B$B$3$s\x1B(Babc",
         "\x82\xB1\x82\xF1"
         "abc"},
        {"the older escape", "\x1B$@$3", "\x82\xB1"},
        {"a line end without a switch back", "\x1B$B$3\r\n$s\x1B(B", "\x82\xB1\r\n\x82\xF1"},
        {"JIS X 0201 Roman", "\x1B(Ja\\b", "a\\b"},
        {"half-width katakana", "\x1B(I1\x1B(B1",
         "\xB1"
         "1"},
        {"JIS X 0212", "\x1B$(D0!\x1B(Ba", kGeta + "a"},
        {"an unassigned code", "\x1B$B)!", kGeta},
        {"half a character at the end", "\x1B$B$", kGeta},
        {"an escape it does not know", "\x1B[0m", "\x1B[0m"},
    };
    for (const Case& c : cases) EXPECT_EQ(Iso2022JpToShiftJis(c.jis), c.sjis) << c.what;
}

TEST(JapaneseEncodingsTest, ReadingsCountKanaAndRareCharactersAndStopWhereBytesAreMalformed) {
    struct Case {
        const char* what;
        JapaneseReading (*read)(std::string_view);
        std::string bytes;
        JapaneseReading expected;
    };
    const Case cases[] = {
        {"code page: あア漢ｱ", ReadAsShiftJis, "\x82\xA0\x83\x41\x8A\xBF\xB1", {true, 4, 2, 0}},
        {"code page: ー and a user-defined one", ReadAsShiftJis, "\x81\x5B\xF0\x40", {true, 2, 1, 1}},
        {"code page: IBM's and NEC's extensions", ReadAsShiftJis, "\xFA\x40\x87\x40", {true, 2, 0, 2}},
        {"code page: a lead without its trail", ReadAsShiftJis, "\x82\xA0\x82", {false, 1, 1, 0}},
        {"code page: an unassigned lead", ReadAsShiftJis, "\x85\x40", {false, 0, 0, 0}},
        {"code page: 0xA0", ReadAsShiftJis, "\xA0", {false, 0, 0, 0}},
        {"EUC-JP: あア漢ｱ", ReadAsEucJp, "\xA4\xA2\xA5\xA2\xB4\xC1\x8E\xB1", {true, 4, 3, 0}},
        {"EUC-JP: ① and JIS X 0212", ReadAsEucJp, "\xAD\xA1\x8F\xB0\xA1", {true, 2, 0, 2}},
        {"EUC-JP: an unassigned cell", ReadAsEucJp, "\xA4\xA2\xA4\xF4", {false, 1, 1, 0}},
        {"EUC-JP: a code page lead", ReadAsEucJp, "\x82\xA0", {false, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const JapaneseReading reading = c.read(c.bytes);
        EXPECT_EQ(reading.valid, c.expected.valid) << c.what;
        EXPECT_EQ(reading.characters, c.expected.characters) << c.what;
        EXPECT_EQ(reading.kana, c.expected.kana) << c.what;
        EXPECT_EQ(reading.rare, c.expected.rare) << c.what;
    }
}

}  // namespace
}  // namespace platform
