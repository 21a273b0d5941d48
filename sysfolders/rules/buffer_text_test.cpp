#include "sysfolders/rules/buffer_text.h"

#include <gtest/gtest.h>

#include <string>

namespace sysfolders {
namespace {

using namespace std::string_literals;

TEST(BufferTextTest, TakesTheTextBeforeTheFirstNul) {
    EXPECT_EQ(TextBeforeNul("C:\\WINDOWS\0\0\0"s), "C:\\WINDOWS");
    EXPECT_EQ(TextBeforeNul("a\0b\0"s), "a");
    EXPECT_EQ(TextBeforeNul(std::string(256, '\0')), "");  // untouched buffer
    EXPECT_EQ(TextBeforeNul("no nul"), "no nul");
}

TEST(BufferTextTest, RegistryValueWithoutNulGivesTheEmptyText) {
    EXPECT_EQ(RegistryValueText("C:\\Program Files\0"s), "C:\\Program Files");
    EXPECT_EQ(RegistryValueText("a\0b"s), "a");
    EXPECT_EQ(RegistryValueText(std::string(256, 'x')), "");  // fills the buffer, no NUL
    EXPECT_EQ(RegistryValueText(""), "");
    EXPECT_EQ(RegistryValueText("\x95\x5C\x8E\xA6\0"s), "\x95\x5C\x8E\xA6");  // 0x5C inside a character stays
}

}  // namespace
}  // namespace sysfolders
