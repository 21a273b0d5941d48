#include "platform/rules/encoding_guess.h"

#include "platform/rules/encoding_test_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {
namespace {

using namespace std::string_literals;
using testing_texts::HasHalfWidthKatakana;
using testing_texts::kTexts;
using testing_texts::TextBytes;

const char* NameOf(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::CodePage:
        return "CodePage";
    case TextEncoding::Utf8:
        return "Utf8";
    case TextEncoding::Utf16LittleEndian:
        return "Utf16LittleEndian";
    case TextEncoding::Utf16BigEndian:
        return "Utf16BigEndian";
    case TextEncoding::EucJp:
        return "EucJp";
    case TextEncoding::Iso2022Jp:
        return "Iso2022Jp";
    }
    return "?";
}

TEST(GuessTextEncodingTest, EachReadmeIsReadInTheEncodingItWasWrittenIn) {
    struct Form {
        const char* extension;
        TextEncoding encoding;
    };
    const Form forms[] = {{"utf8", TextEncoding::Utf8},
                          {"sjis", TextEncoding::CodePage},
                          {"euc", TextEncoding::EucJp},
                          {"jis", TextEncoding::Iso2022Jp}};
    for (const std::string name : kTexts) {
        for (const Form& form : forms) {
            if (form.encoding == TextEncoding::Iso2022Jp && HasHalfWidthKatakana(name)) continue;
            const std::string bytes = TextBytes(name, form.extension);
            ASSERT_FALSE(bytes.empty()) << name << "." << form.extension << " is missing";
            EXPECT_STREQ(NameOf(GuessTextEncoding(bytes)), NameOf(form.encoding)) << name << "." << form.extension;
        }
    }
}

TEST(GuessTextEncodingTest, TheProgramsOwnReadmeReadsAsCodePage932AsAlways) {
    const char* root = std::getenv("KAPELU_SOURCE_DIR");
    std::ifstream file(std::string(root ? root : ".") + "/app/readme.txt", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_STREQ(NameOf(GuessTextEncoding(bytes)), "CodePage");
}

TEST(GuessTextEncodingTest, TheAmbiguousReadmesAreWellFormedInBothForms) {
    // Without this the readmes above would not try the choice between the two.
    for (const auto& [name, extension] : {std::pair{"eucsafe", "euc"}, std::pair{"halfwidth", "euc"},
                                          std::pair{"halfwidth_pairs", "euc"}, std::pair{"halfwidth_pairs", "sjis"}}) {
        const std::string bytes = TextBytes(name, extension);
        EXPECT_TRUE(ReadAsShiftJis(bytes).valid) << name << "." << extension;
        EXPECT_TRUE(ReadAsEucJp(bytes).valid) << name << "." << extension;
    }
}

TEST(GuessTextEncodingTest, ShortAndOddTexts) {
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"empty", "", TextEncoding::CodePage},
        {"pure ASCII", "readme\r\nVersion 1.00\r\n", TextEncoding::CodePage},
        {"ASCII with an escape of a terminal", "\x1B[1mbold\x1B[0m", TextEncoding::CodePage},
        {"half-width ﾃﾞｰﾀ, also EUC-JP", "\xC3\xDE\xB0\xC0", TextEncoding::CodePage},
        {"half-width ｱｲｳｴｵ", "\xB1\xB2\xB3\xB4\xB5", TextEncoding::CodePage},
        {"half-width ｯﾃ, an unassigned row in EUC-JP", "\xAF\xC3", TextEncoding::CodePage},
        {"漢 in UTF-8", "\xE6\xBC\xA2", TextEncoding::Utf8},
        {"漢 in code page 932", "\x8A\xBF", TextEncoding::CodePage},
        {"漢 in EUC-JP reads ｴﾁ as well: too short to tell", "\xB4\xC1", TextEncoding::CodePage},
        {"語 in EUC-JP, whose EC leads nothing in code page 932", "\xB8\xEC", TextEncoding::EucJp},
        {"漢 in ISO-2022-JP", "\x1B$B4A\x1B(B", TextEncoding::Iso2022Jp},
        {"ISO-2022-JP's older escape", "\x1B$@4A", TextEncoding::Iso2022Jp},
        {"an ISO-2022-JP escape beside a byte above 0x7F", "\x1B$B4A\x1B(B\x82\xA0", TextEncoding::CodePage},
        {"テスト in EUC-JP", "\xA5\xC6\xA5\xB9\xA5\xC8", TextEncoding::EucJp},
        {"いろは in EUC-JP", "\xA4\xA4\xA4\xED\xA4\xCF", TextEncoding::EucJp},
        {"の alone in EUC-JP", "\xA4\xCE", TextEncoding::CodePage},
        {"ｶﾞﾒﾝ in EUC-JP", "\x8E\xB6\x8E\xDE\x8E\xD2\x8E\xDD", TextEncoding::EucJp},
        {"ﾃﾞｰﾀ with a user-defined character", "\xC3\xDE\xB0\xC0\xF0\x40", TextEncoding::CodePage},
        {"a NUL inside ASCII", "a\0b"s, TextEncoding::CodePage},
    };
    for (const Case& c : cases) EXPECT_STREQ(NameOf(GuessTextEncoding(c.bytes)), NameOf(c.encoding)) << c.what;
}

TEST(GuessTextEncodingTest, BinaryJunkIsReadAsTheCodePageAsBefore) {
    uint32_t state = 12345;
    for (size_t size : {16u, 100u, 1000u, 65536u}) {
        std::string junk(size, '\0');
        for (char& c : junk) {
            state = state * 1103515245u + 12345u;
            c = static_cast<char>(state >> 24);
        }
        EXPECT_STREQ(NameOf(GuessTextEncoding(junk)), "CodePage") << size;
    }
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    EXPECT_STREQ(NameOf(GuessTextEncoding(everyByte)), "CodePage");
}

TEST(EucJpReadsBetterTest, KanaAQuarterOrMoreOrOnlyTheCodePageNeedingRareCharacters) {
    struct Case {
        JapaneseReading eucJp, shiftJis;
        bool better;
    };
    const Case cases[] = {
        {{true, 4, 3, 0}, {true, 8, 0, 0}, true},   {{true, 8, 2, 0}, {true, 16, 0, 0}, true},  // exactly a quarter
        {{true, 9, 2, 0}, {true, 18, 0, 0}, false},                                             // just below
        {{true, 1, 1, 0}, {true, 2, 0, 0}, false},  // a single kana tells too little
        {{true, 5, 0, 0}, {true, 9, 0, 1}, true},   // kanji alone, but the code page needs a user-defined one
        {{true, 5, 0, 1}, {true, 9, 0, 1}, false},  // both need a rare one
        {{true, 0, 0, 0}, {true, 0, 0, 0}, false},  // ASCII
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EucJpReadsBetter(c.eucJp, c.shiftJis), c.better)
            << c.eucJp.characters << " " << c.eucJp.kana << " " << c.eucJp.rare << " / " << c.shiftJis.rare;
    }
}

}  // namespace
}  // namespace platform
