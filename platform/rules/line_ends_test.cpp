#include "platform/rules/line_ends.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(LineEndsTest, EveryKindOfLineEndBecomesCrLf) {
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"", L""},
        {L"a\r\nb", L"a\r\nb"},
        {L"a\nb\n", L"a\r\nb\r\n"},
        {L"a\rb", L"a\r\nb"},
        {L"\\tempaフォルダを\r削除して", L"\\tempaフォルダを\r\n削除して"},
        {L"\n\r", L"\r\n\r\n"},  // LF then a lone CR: two line ends
        {L"\r\r\n\n", L"\r\n\r\n\r\n"},
        {L"a\r\nb\r\n", L"a\r\nb\r\n"},
        {L"a\rb\r", L"a\r\nb\r\n"},
        {L"a\n\rb", L"a\r\n\r\nb"},
        {L"a\r\r\nb", L"a\r\n\r\nb"},
        {L"\n\n", L"\r\n\r\n"},
        {L"no end", L"no end"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithWindowsLineEnds(c.in), c.out);
}

}  // namespace
}  // namespace platform
