#include "platform/rules/text_decoding.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

using namespace std::string_literals;

TEST(ByteOrderMarkTest, RecognisesEachMarkAndNothingElse)
{
    struct Case { std::string bytes; TextEncoding encoding; size_t length; };
    const Case cases[] = {
        {"\xEF\xBB\xBF" "abc", TextEncoding::Utf8, 3},
        {"\xFF\xFE" "a\0"s, TextEncoding::Utf16LittleEndian, 2},
        {"\xFE\xFF\0a"s, TextEncoding::Utf16BigEndian, 2},
        {"\xEF\xBB", TextEncoding::CodePage, 0},           // a mark cut short
        {"\xFF", TextEncoding::CodePage, 0},
        {"", TextEncoding::CodePage, 0},
        {"\x95\x5C\x8E\xA6", TextEncoding::CodePage, 0},   // 表示 in code page 932
    };
    for (const Case& c : cases) {
        const ByteOrderMark mark = DetectByteOrderMark(c.bytes);
        EXPECT_EQ(mark.encoding, c.encoding) << testing::PrintToString(c.bytes);
        EXPECT_EQ(mark.length, c.length) << testing::PrintToString(c.bytes);
    }
}

TEST(DecodeUtf8Test, DecodesEveryLengthAndReplacesWhatIsMalformed)
{
    struct Case { std::string bytes; std::wstring text; };
    const Case cases[] = {
        {"abc", L"abc"},
        {"\xC3\xA9", L"\u00E9"},
        {"\xE8\xA1\xA8\xE7\xA4\xBA", L"\u8868\u793A"},                 // 表示
        {"\xF0\x9F\x98\x80", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}},
        {"\x80", L"\uFFFD"},                                          // lone continuation
        {"\xC3", L"\uFFFD"},                                          // cut short at the end
        {"\xE8\xA1" "a", L"\uFFFD\uFFFDa"},                           // cut short before ASCII
        {"\xC0\xAF", L"\uFFFD\uFFFD"},                                // overlong '/'
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},                      // a surrogate
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},            // past U+10FFFF
        {"\xFF" "a", L"\uFFFDa"},
        {""s, L""},
        {"a\0b"s, std::wstring(L"a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

TEST(DecodeUtf16Test, ReadsBothByteOrders)
{
    EXPECT_EQ(DecodeUtf16("h\0\x68\x88"s, false), L"h\u8868");
    EXPECT_EQ(DecodeUtf16("\0h\x88\x68"s, true), L"h\u8868");
    EXPECT_EQ(DecodeUtf16("\x3D\xD8\x00\xDE"s, false), (std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}));
    EXPECT_EQ(DecodeUtf16("a\0b"s, false), L"a\uFFFD");               // odd last byte
    EXPECT_EQ(DecodeUtf16("", true), L"");
}

TEST(NormaliseLineEndsTest, EveryLineEndBecomesCrLf)
{
    struct Case { const wchar_t* in; const wchar_t* out; };
    const Case cases[] = {
        {L"a\r\nb\r\n", L"a\r\nb\r\n"},
        {L"a\nb\n", L"a\r\nb\r\n"},
        {L"a\rb\r", L"a\r\nb\r\n"},
        {L"a\n\rb", L"a\r\n\r\nb"},       // LF then CR: two line ends
        {L"a\r\r\nb", L"a\r\n\r\nb"},
        {L"\n\n", L"\r\n\r\n"},
        {L"no end", L"no end"},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormaliseLineEnds(c.in), c.out) << testing::PrintToString(std::wstring(c.in));
}

TEST(SplitLinesTest, SplitsAtEachKindOfLineEnd)
{
    using Lines = std::vector<std::wstring>;
    struct Case { const wchar_t* text; Lines lines; };
    const Case cases[] = {
        {L"a\r\nb\r\n", Lines{L"a", L"b"}},
        {L"a\r\nb", Lines{L"a", L"b"}},
        {L"a\nb\rc", Lines{L"a", L"b", L"c"}},
        {L"a\r\n\r\n", Lines{L"a", L""}},
        {L"\r\n", Lines{L""}},
        {L"", Lines{}},
        {L"[kapelu]\r\nTop=1200\r\n", Lines{L"[kapelu]", L"Top=1200"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << testing::PrintToString(std::wstring(c.text));
}

}  // namespace
}  // namespace platform
