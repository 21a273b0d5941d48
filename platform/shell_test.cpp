#include "platform/shell.h"
#include "platform/test_folder.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing_support::Exists;
using testing_support::TestFolder;

// A work root as an opening leaves it: work folders with texts, a subfolder, a
// hidden and a read-only file, Japanese names whose code-page bytes hold 0x5C.
void FillWorkRoot(const TestFolder& t, const std::wstring& root)
{
    t.Folder(root + L"\\sample\\docs");
    t.Folder(root + L"\\\u8868\u793A");
    t.File(root + L"\\sample\\readme.txt", "readme");
    t.File(root + L"\\sample\\docs\\help.hlp", "help");
    t.File(root + L"\\sample\\hidden.txt", "h", FILE_ATTRIBUTE_HIDDEN);
    t.File(root + L"\\sample\\readonly.txt", "r", FILE_ATTRIBUTE_READONLY);
    t.File(root + L"\\\u8868\u793A\\\u30BD\u30D5\u30C8.txt", "s");
    t.File(root + L"\\loose.txt", "l");
}

TEST(ShellDeleteFolderTest, DeletesTheWholeTreeWithoutAsking)
{
    TestFolder t;
    FillWorkRoot(t, L"tempa");
    t.File(L"tempa2.txt", "neighbour");
    t.Folder(L"tempa2");
    ShellDeleteFolder(nullptr, t / L"tempa");
    EXPECT_FALSE(Exists(t / L"tempa"));
    EXPECT_TRUE(Exists(t / L"tempa2.txt"));  // only the named folder goes
    EXPECT_TRUE(Exists(t / L"tempa2"));
}

TEST(ShellDeleteFolderTest, DeletesAFolderNamedWithAFinalBackslash)
{
    TestFolder t;
    FillWorkRoot(t, L"tempa");
    ShellDeleteFolder(nullptr, t / L"tempa\\");
    EXPECT_FALSE(Exists(t / L"tempa"));
}

TEST(ShellDeleteFolderTest, DeletesAFolderWithAJapaneseName)
{
    TestFolder t;
    FillWorkRoot(t, L"\u30BD\u30D5\u30C8");
    ShellDeleteFolder(nullptr, t / L"\u30BD\u30D5\u30C8");
    EXPECT_FALSE(Exists(t / L"\u30BD\u30D5\u30C8"));
}

TEST(ShellDeleteFolderTest, AMissingFolderIsNoFailure)
{
    TestFolder t;
    EXPECT_NO_THROW(ShellDeleteFolder(nullptr, t / L"missing"));
    EXPECT_TRUE(Exists(t.path()));
}

TEST(ShellOpenTest, GivesTheShellsErrorForAMissingFile)
{
    TestFolder t;
    EXPECT_LE(ShellOpen(nullptr, t / L"missing.hlp"), 32);
}

}  // namespace
}  // namespace platform
