#include "platform/rules/text_decoding.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

using namespace std::string_literals;

TEST(ByteOrderMarkTest, RecognisesEachMarkAndNothingElse) {
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        size_t length;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "abc",
         TextEncoding::Utf8, 3},
        {"\xFF\xFE"
         "a\0"s,
         TextEncoding::Utf16LittleEndian, 2},
        {"\xFE\xFF\0a"s, TextEncoding::Utf16BigEndian, 2},
        {"\xEF\xBB", TextEncoding::CodePage, 0},  // a mark cut short
        {"\xFF", TextEncoding::CodePage, 0},
        {"", TextEncoding::CodePage, 0},
        {"\x95\x5C\x8E\xA6", TextEncoding::CodePage, 0},  // 表示 in code page 932
    };
    for (const Case& c : cases) {
        const ByteOrderMark mark = DetectByteOrderMark(c.bytes);
        EXPECT_EQ(mark.encoding, c.encoding) << testing::PrintToString(c.bytes);
        EXPECT_EQ(mark.length, c.length) << testing::PrintToString(c.bytes);
    }
}

TEST(SplitLinesTest, SplitsAtEachKindOfLineEnd) {
    using Lines = std::vector<std::wstring>;
    struct Case {
        const wchar_t* text;
        Lines lines;
    };
    const Case cases[] = {
        {L"a\r\nb\r\n", Lines{L"a", L"b"}},
        {L"a\r\nb", Lines{L"a", L"b"}},
        {L"a\nb\rc", Lines{L"a", L"b", L"c"}},
        {L"a\r\n\r\n", Lines{L"a", L""}},
        {L"\r\n", Lines{L""}},
        {L"", Lines{}},
        {L"[kapelu]\r\nTop=1200\r\n", Lines{L"[kapelu]", L"Top=1200"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << testing::PrintToString(std::wstring(c.text));
}

}  // namespace
}  // namespace platform
