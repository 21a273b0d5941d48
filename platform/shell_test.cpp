/*
 * Runs the shell's delete, recycle and open calls on real files in a fresh TestFolder and checks
 * what is left on disk. The recycling tests share a fixture that lists the trash before each test,
 * so that Trashed() gives only what the test itself added. The disk is checked on every system,
 * but the trash can be listed only under Wine, so the checks of its items are left out elsewhere.
 */
#include "platform/shell.h"

#include "platform/error.h"
#include "platform/test_folder.h"
#include "platform/testing/wine_trash.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing_support::BytesOf;
using testing_support::Exists;
using testing_support::NamesIn;
using testing_support::TestFolder;

// A work root as an opening leaves it: work folders with texts, a subfolder, a
// hidden and a read-only file, Japanese names whose code-page bytes hold 0x5C.
void FillWorkRoot(const TestFolder& t, const std::wstring& root) {
    // Folder makes missing parents too, so this one call gives the root, sample and docs. File
    // makes none, so the folders must come first.
    t.Folder(root + L"\\sample\\docs");
    t.Folder(root + L"\\\u8868\u793A");
    t.File(root + L"\\sample\\readme.txt", "readme");
    t.File(root + L"\\sample\\docs\\help.hlp", "help");
    t.File(root + L"\\sample\\hidden.txt", "h", FILE_ATTRIBUTE_HIDDEN);
    t.File(root + L"\\sample\\readonly.txt", "r", FILE_ATTRIBUTE_READONLY);
    t.File(root + L"\\\u8868\u793A\\\u30BD\u30D5\u30C8.txt", "s");
    t.File(root + L"\\loose.txt", "l");
}

TEST(ShellDeleteFolderTest, DeletesTheWholeTreeWithoutAsking) {
    TestFolder t;
    FillWorkRoot(t, L"tempa");
    // Both neighbours have names that begin with the folder's own: a delete that matched by prefix
    // would take them as well.
    t.File(L"tempa2.txt", "neighbour");
    t.Folder(L"tempa2");
    ShellDeleteFolder(nullptr, t / L"tempa");
    EXPECT_FALSE(Exists(t / L"tempa"));
    EXPECT_TRUE(Exists(t / L"tempa2.txt"));  // only the named folder goes
    EXPECT_TRUE(Exists(t / L"tempa2"));
}

TEST(ShellDeleteFolderTest, DeletesAFolderNamedWithAFinalBackslash) {
    TestFolder t;
    FillWorkRoot(t, L"tempa");
    ShellDeleteFolder(nullptr, t / L"tempa\\");
    EXPECT_FALSE(Exists(t / L"tempa"));
}

TEST(ShellDeleteFolderTest, DeletesAFolderWithAJapaneseName) {
    TestFolder t;
    // In code page 932 the second byte of the first character is 0x5C, the backslash.
    // ShellDeleteFolder hands the shell code-page bytes, so a reading byte by byte would split
    // this name in two.
    FillWorkRoot(t, L"\u30BD\u30D5\u30C8");
    ShellDeleteFolder(nullptr, t / L"\u30BD\u30D5\u30C8");
    EXPECT_FALSE(Exists(t / L"\u30BD\u30D5\u30C8"));
}

TEST(ShellDeleteFolderTest, AMissingFolderIsNoFailure) {
    TestFolder t;
    EXPECT_NO_THROW(ShellDeleteFolder(nullptr, t / L"missing"));
    EXPECT_TRUE(Exists(t.path()));
}

// Wine's Recycle Bin is the desktop trash that XDG_DATA_HOME names: without it these
// tests would fill the trash of the user who runs them.
class RecycleToBinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps GoogleTest from running the test's body, so nothing is
        // recycled while the trash folder is unknown.
        if (platform::testing::UnderWine()) {
            ASSERT_FALSE(platform::testing::TestTrashFolder().empty())
                << "XDG_DATA_HOME must name the tests' own data folder (CTest sets it)";
        }
        // Items that earlier tests left in the trash are in this list, and TrashedSince leaves
        // them out.
        before_ = platform::testing::TrashedItems();
    }
    // What this test sent to the trash, by original path; empty on Windows, where the
    // bin is not looked into.
    std::vector<platform::testing::TrashedItem> Trashed() const { return platform::testing::TrashedSince(before_); }
    std::vector<platform::testing::TrashedItem> before_;
};

TEST_F(RecycleToBinTest, AFoldersWholeContentGoesToTheBinAndTheFolderStays) {
    TestFolder t;
    const std::wstring folder = t.Folder(L"sample");
    t.File(L"sample\\mine.doc", "the user's file");
    t.File(L"sample\\hidden.ini", "h", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    t.File(L"sample\\readonly.txt", "r", FILE_ATTRIBUTE_READONLY);
    t.File(L"sample\\\u8868\u793A.txt", "0x5C second byte");
    t.Folder(L"sample\\sub");
    t.File(L"sample\\sub\\deeper.doc", "deeper");

    // The wildcard names the five entries directly in the folder, not the folder itself;
    // deeper.doc goes along inside sub.
    RecycleToBin(nullptr, folder + L"\\*.*");

    EXPECT_TRUE(Exists(folder)) << "only what is in it goes";
    EXPECT_TRUE(NamesIn(folder).empty()) << "hidden, system, read-only files and subfolders too";

    if (!platform::testing::UnderWine()) return;
    const auto trashed = Trashed();
    std::vector<std::wstring> from;
    for (const auto& item : trashed) from.push_back(item.originalPath);
    // TrashedSince sorts by original path, so the order is h, m, r, s and then U+8868. That puts
    // mine.doc at index 1 and sub at index 3, which the checks below rely on.
    EXPECT_EQ(from,
              (std::vector<std::wstring>{folder + L"\\hidden.ini", folder + L"\\mine.doc", folder + L"\\readonly.txt",
                                         folder + L"\\sub", folder + L"\\\u8868\u793A.txt"}));
    // Fatal, because the indexes below would run past the end of a shorter list.
    ASSERT_EQ(trashed.size(), 5u);
    EXPECT_EQ(BytesOf(trashed[1].path), "the user's file");
    EXPECT_EQ(BytesOf(trashed[3].path + L"\\deeper.doc"), "deeper");
}

TEST_F(RecycleToBinTest, AFolderNamedAloneGoesWhole) {
    TestFolder t;
    const std::wstring folder = t.Folder(L"\u30BD\u30D5\u30C8");
    t.File(L"\u30BD\u30D5\u30C8\\readme.txt", "readme");
    // Without a wildcard the folder is itself the one item, and its file is found inside it in the
    // trash.
    RecycleToBin(nullptr, folder);
    EXPECT_FALSE(Exists(folder));
    if (!platform::testing::UnderWine()) return;
    const auto trashed = Trashed();
    ASSERT_EQ(trashed.size(), 1u);
    EXPECT_EQ(trashed[0].originalPath, folder);
    EXPECT_EQ(BytesOf(trashed[0].path + L"\\readme.txt"), "readme");
}

TEST_F(RecycleToBinTest, AMissingPathFailsAndNothingGoes) {
    TestFolder t;
    t.File(L"kept.txt", "kept");
    // FindFirstFileW fails before the shell is called, so the exception comes without any box
    // being shown.
    EXPECT_THROW(RecycleToBin(nullptr, t / L"missing"), platform::Error);
    EXPECT_TRUE(Exists(t / L"kept.txt"));
    EXPECT_TRUE(Trashed().empty());
}

TEST_F(RecycleToBinTest, TheTestsDriveHasABin) {
    TestFolder t;
    EXPECT_TRUE(HasRecycleBin(t.path()));
    EXPECT_TRUE(HasRecycleBin(t.path().substr(0, 3)));
}

TEST(ShellOpenTest, GivesTheShellsErrorForAMissingFile) {
    TestFolder t;
    EXPECT_LE(ShellOpen(nullptr, t / L"missing.hlp"), 32);
}

}  // namespace
}  // namespace platform
