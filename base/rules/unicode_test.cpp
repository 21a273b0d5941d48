#include "base/rules/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

using namespace std::string_literals;

// An unpaired UTF-16 unit, as a wide text can hold it on Windows. Where wchar_t
// has 32 bits such a value is no code point either, and is replaced alike.
std::wstring lone(wchar_t unit) { return std::wstring(1, unit); }

TEST(FromUtf8Test, DecodesEveryLengthAndReplacesWhatIsMalformed) {
    struct Case {
        std::string bytes;
        std::wstring text;
    };
    const Case cases[] = {
        {"abc", L"abc"},
        {"\xC3\xA9", L"\u00E9"},
        {"\xE8\xA1\xA8\xE7\xA4\xBA", L"\u8868\u793A"},  // 表示
        {"\xF0\x9F\x98\x80", L"\U0001F600"},
        {"\x80", L"\uFFFD"},  // lone continuation
        {"\xC3", L"\uFFFD"},  // cut short at the end
        {"\xE8\xA1"
         "a",
         L"\uFFFD\uFFFDa"},                                 // cut short before ASCII
        {"\xC0\xAF", L"\uFFFD\uFFFD"},                      // overlong '/', never a separator
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xFF"
         "a",
         L"\uFFFDa"},
        {""s, L""},
        {"a\0b"s, std::wstring(L"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(from_utf8(c.bytes), c.text) << testing::PrintToString(c.bytes);
        EXPECT_EQ(is_well_formed_utf8(c.bytes), c.text.find(L'\uFFFD') == std::wstring::npos)
            << testing::PrintToString(c.bytes);
    }
}

TEST(ToUtf8Test, EncodesEveryLengthAndReplacesUnpairedSurrogates) {
    struct Case {
        std::wstring text;
        std::string bytes;
    };
    const Case cases[] = {
        {L"abc", "abc"},
        {L"\u00E9", "\xC3\xA9"},
        {L"\u8868\u793A", "\xE8\xA1\xA8\xE7\xA4\xBA"},
        {L"\U0001F600", "\xF0\x9F\x98\x80"},
        {L"a" + lone(wchar_t(0xD83D)) + L"b",
         "a\xEF\xBF\xBD"
         "b"},                                    // high half alone
        {lone(wchar_t(0xDE00)), "\xEF\xBF\xBD"},  // low half alone
        {L"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(to_utf8(c.text), c.bytes) << testing::PrintToString(c.bytes);
}

TEST(ToUtf8Test, WhatItWritesReadsBackUnchanged) {
    const std::wstring text = L"readme\u8868\u793A\u00E9\U0001F600\uFFFD.txt";
    EXPECT_EQ(from_utf8(to_utf8(text)), text);
}

TEST(FromUtf16Test, ReadsBothByteOrdersAndReplacesWhatIsMalformed) {
    struct Case {
        std::string bytes;
        ByteOrder order;
        std::wstring text;
    };
    const Case cases[] = {
        {"h\0\x68\x88"s, ByteOrder::little_endian, L"h\u8868"},
        {"\0h\x88\x68"s, ByteOrder::big_endian, L"h\u8868"},
        {"\x3D\xD8\x00\xDE"s, ByteOrder::little_endian, L"\U0001F600"},
        {"\xD8\x3D\xDE\x00"s, ByteOrder::big_endian, L"\U0001F600"},
        {"\x3D\xD8"
         "a\0"s,
         ByteOrder::little_endian, L"\uFFFDa"},              // high half, then no low half
        {"\x3D\xD8"s, ByteOrder::little_endian, L"\uFFFD"},  // high half at the end
        {"\x00\xDE"
         "a\0"s,
         ByteOrder::little_endian, L"\uFFFDa"},           // low half alone
        {"a\0b"s, ByteOrder::little_endian, L"a\uFFFD"},  // odd last byte
        {"", ByteOrder::big_endian, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(from_utf16(c.bytes, c.order), c.text) << testing::PrintToString(c.bytes);
}

}  // namespace
}  // namespace base
