#include "platform/error.h"
#include "platform/event_dispatch.h"
#include "platform/files.h"
#include "platform/test_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace platform {
namespace {

using testing_support::BytesOf;
using testing_support::Exists;
using testing_support::TestFolder;

// Runs the operation and gives the Win32 code of the platform::Error it throws.
unsigned long FailureCode(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Error& e) {
        return e.code();
    }
    ADD_FAILURE() << "the operation did not fail";
    return 0;
}

TEST(RenamePathTest, MovesFilesAndWholeFolders) {
    TestFolder t;
    t.File(L"a.txt", "A");
    RenamePath(t / L"a.txt", t / L"b.txt");
    EXPECT_FALSE(Exists(t / L"a.txt"));
    EXPECT_EQ(BytesOf(t / L"b.txt"), "A");

    t.Folder(L"work\\sample\\docs");
    t.File(L"work\\sample\\docs\\readme.txt", "R");
    RenamePath(t / L"work\\sample", t / L"\u8868\u793A");
    EXPECT_FALSE(Exists(t / L"work\\sample"));
    EXPECT_EQ(BytesOf(t / L"\u8868\u793A\\docs\\readme.txt"), "R");
}

TEST(RenamePathTest, FailsWhenTheNewPathExistsOrTheOldIsMissing) {
    TestFolder t;
    t.File(L"a.txt", "A");
    t.File(L"b.txt", "B");
    t.Folder(L"f");
    t.Folder(L"g");
    EXPECT_EQ(FailureCode([&] { RenamePath(t / L"a.txt", t / L"b.txt"); }), unsigned(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(BytesOf(t / L"b.txt"), "B");  // nothing replaced
    EXPECT_EQ(FailureCode([&] { RenamePath(t / L"f", t / L"g"); }), unsigned(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(FailureCode([&] { RenamePath(t / L"missing", t / L"c"); }), unsigned(ERROR_FILE_NOT_FOUND));
}

TEST(DeleteFilesTest, DeletesEveryMatchAndNothingElse) {
    TestFolder t;
    t.File(L"a.TXT");
    t.File(L"b.txt");
    t.File(L"c.log");
    t.File(L"h.txt", "x", FILE_ATTRIBUTE_HIDDEN);
    t.Folder(L"d.txt");
    DeleteFiles(t / L"*.txt");
    EXPECT_FALSE(Exists(t / L"a.TXT"));
    EXPECT_FALSE(Exists(t / L"b.txt"));
    EXPECT_TRUE(Exists(t / L"c.log"));
    EXPECT_TRUE(Exists(t / L"h.txt"));  // hidden files never match
    EXPECT_TRUE(Exists(t / L"d.txt"));  // nor folders
}

TEST(DeleteFilesTest, FailsWhenNoneMatches) {
    TestFolder t;
    t.File(L"h.txt", "x", FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(FailureCode([&] { DeleteFiles(t / L"*.txt"); }), unsigned(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FailureCode([&] { DeleteFiles(t / L"missing\\*.txt"); }), unsigned(ERROR_FILE_NOT_FOUND));
}

TEST(DeleteFilesTest, FailsForAFileThatCannotBeDeleted) {
    TestFolder t;
    const std::wstring file = t.File(L"locked.txt");
    HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(FailureCode([&] { DeleteFiles(file); }), unsigned(ERROR_SHARING_VIOLATION));
    CloseHandle(held);
}

TEST(FolderTest, MakesAndRemovesOneFolder) {
    TestFolder t;
    MakeFolder(t / L"tempa");
    MakeFolder(t / L"tempa\\\u30BD\u30D5\u30C8");
    EXPECT_TRUE(GetFileAttributesW((t / L"tempa\\\u30BD\u30D5\u30C8").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    RemoveFolder(t / L"tempa\\\u30BD\u30D5\u30C8");
    RemoveFolder(t / L"tempa");
    EXPECT_FALSE(Exists(t / L"tempa"));
}

TEST(FolderTest, FailuresThatCallersExpect) {
    TestFolder t;
    t.Folder(L"full\\inner");
    t.File(L"plain.txt");
    struct Case {
        const char* what;
        std::function<void()> operation;
        DWORD code;
    };
    const Case cases[] = {
        {"make an existing folder", [&] { MakeFolder(t / L"full"); }, ERROR_ALREADY_EXISTS},
        {"make in a missing parent", [&] { MakeFolder(t / L"missing\\child"); }, ERROR_PATH_NOT_FOUND},
        {"remove a missing folder", [&] { RemoveFolder(t / L"missing"); }, ERROR_FILE_NOT_FOUND},
        {"remove a folder that is not empty", [&] { RemoveFolder(t / L"full"); }, ERROR_DIR_NOT_EMPTY},
        // The closing removes WorkRoot even when no archive was opened; systems differ in the code.
        {"remove an empty path", [&] { RemoveFolder(L""); }, 0},
    };
    for (const Case& c : cases) {
        const unsigned long code = FailureCode(c.operation);
        if (c.code)
            EXPECT_EQ(code, unsigned(c.code)) << c.what;
        else
            EXPECT_NE(code, 0u) << c.what;
    }
    EXPECT_TRUE(Exists(t / L"full\\inner"));
}

TEST(HiddenSystemFileTest, IsMadeToldAndDeletedAndNeverMatched) {
    TestFolder t;
    const std::wstring mark = t.File(L"mark.txt", "mine");
    EXPECT_FALSE(IsHiddenSystemFile(mark)) << "a plain file";
    HideAsSystemFile(mark);
    EXPECT_TRUE(IsHiddenSystemFile(mark));
    EXPECT_EQ(MatchFirst(t.path() + L"\\"), L"") << "the folder holds nothing that MatchFirst gives";
    EXPECT_EQ(BytesOf(mark), "mine");
    DeleteOneFile(mark);
    EXPECT_FALSE(Exists(mark));
    EXPECT_FALSE(IsHiddenSystemFile(mark)) << "a missing file";
    EXPECT_THROW(DeleteOneFile(mark), Error);
    EXPECT_THROW(HideAsSystemFile(mark), Error);
}

TEST(HiddenSystemFileTest, OnlyAFileWithBothAttributesCounts) {
    TestFolder t;
    EXPECT_FALSE(IsHiddenSystemFile(t.File(L"hidden.txt", "h", FILE_ATTRIBUTE_HIDDEN)));
    EXPECT_FALSE(IsHiddenSystemFile(t.File(L"system.txt", "s", FILE_ATTRIBUTE_SYSTEM)));
    const std::wstring folder = t.Folder(L"folder");
    SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    EXPECT_FALSE(IsHiddenSystemFile(folder)) << "a folder is never the mark";
    SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_DIRECTORY);
}

TEST(ProgramFolderTest, IsTheFolderOfTheProgramsOwnFile) {
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    const std::wstring folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), L'\\');
    EXPECT_EQ(folder + L"\\platform_win_test.exe", module);
}

TEST(CurrentFolderTest, FollowsTheWorkingFolder) {
    TestFolder t;
    const std::wstring saved = CurrentFolder();
    ASSERT_TRUE(SetCurrentDirectoryW(t.path().c_str()));
    const std::wstring inside = CurrentFolder();
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\"));
    const std::wstring root = CurrentFolder();
    SetCurrentDirectoryW(saved.c_str());
    EXPECT_EQ(inside, t.path());
    EXPECT_EQ(root, L"C:\\");
}

TEST(FailureMessageTest, NamesThePathAsItIsWhateverItsCodePageBytesLookLike) {
    // In code page 932 "ﾂｰ" is the bytes C2 B0, which also read as UTF-8 (a degree
    // sign): the message must not depend on how the path's bytes happen to look.
    TestFolder t;
    const std::wstring path = t / L"missing\\\uFF82\uFF70";
    try {
        MakeFolder(path);
        ADD_FAILURE() << "made a folder in a missing one";
    } catch (const Error& e) {
        const std::wstring shown = DescribeError(e);
        EXPECT_NE(shown.find(path), std::wstring::npos) << "shown: " << ::testing::PrintToString(shown);
    }
}

}  // namespace
}  // namespace platform
