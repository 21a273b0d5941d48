// The code-page conversions against the system's real tables (under Wine in the
// Windows trees).
#include "base/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

TEST(CodePageTest, ReadsShiftJisWholeSoATrailByteIsNeverABackslash) {
    // 表 is 0x95 0x5C: its second byte is the backslash's.
    EXPECT_EQ(from_code_page(shift_jis, "\x95\x5C\x8E\xA6\\a"), L"\u8868\u793A\\a");
    EXPECT_EQ(to_code_page(shift_jis, L"\u8868\u793A\\a"), "\x95\x5C\x8E\xA6\\a");
    EXPECT_EQ(from_code_page(shift_jis, ""), L"");
    EXPECT_EQ(to_code_page(shift_jis, L""), "");
}

TEST(CodePageTest, WhatTheCodePageCannotHoldIsReplacedNotDropped) {
    // A lone lead byte at the end, and a character Shift_JIS has no bytes for.
    const std::wstring read = from_code_page(shift_jis, "a\x95");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], L'a');
    EXPECT_NE(read[1], L'\0');
    EXPECT_EQ(to_code_page(shift_jis, L"a\u0E01b"), "a?b");
}

TEST(CodePageTest, ACodePageTheSystemLacksIsAnErrorNotAnEmptyText) {
    const auto missing = static_cast<CodePage>(12345);
    EXPECT_THROW(from_code_page(missing, "abc"), SystemError);
    EXPECT_THROW(to_code_page(missing, L"abc"), SystemError);
}

}  // namespace
}  // namespace base
