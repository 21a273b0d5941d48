#include "base/rules/join_path.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(JoinPathTest, PutsOneBackslashBetweenFolderAndName) {
    EXPECT_EQ(join_path(L"C:\\", L"a.lzh"), L"C:\\a.lzh");
    EXPECT_EQ(join_path(L"C:\\dl", L"a.lzh"), L"C:\\dl\\a.lzh");
    EXPECT_EQ(join_path(L"C:\\dl\\", L"a.lzh"), L"C:\\dl\\a.lzh");
    EXPECT_EQ(join_path(L"\\\\server\\share", L"表.txt"), L"\\\\server\\share\\表.txt");
}

}  // namespace
}  // namespace base
