#include "platform/rules/drive_part.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DrivePartOfTest, TheDriveOrTheNetworkShare) {
    const struct {
        const wchar_t *path, *drive;
    } cases[] = {
        {L"C:\\WINDOWS\\DESKTOP", L"C:"},
        {L"d:\\", L"d:"},
        {L"C:", L"C:"},
        {L"\\\\server\\home\\desk", L"\\\\server\\home"},
        {L"\\\\server\\home", L"\\\\server\\home"},
        {L"\\\\server\\home\\", L"\\\\server\\home"},
        {L"\\\\server", L"\\\\server"},
        {L"\\\\サーバ\\表示\\desk", L"\\\\サーバ\\表示"},  // 表 holds 0x5C in Shift_JIS: no separator here
        {L"\\\\?\\C:\\kapelu", L"\\\\?\\C:"},
        {L"", L""},
        {L"x", L"x"},
    };
    for (const auto& c : cases) EXPECT_EQ(DrivePartOf(c.path), c.drive) << c.path;
}

}  // namespace
}  // namespace platform
