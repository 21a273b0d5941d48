// Nothing of the user's lost for good, seen from outside: the desktop folder that a
// copy replaces goes to the Recycle Bin (Wine's: the tests' own desktop trash), a copy
// that cannot be undone is refused and says only what is true, and a \tempa of the
// user's own is never deleted, at start-up or at closing, while the program's own
// work root, marked by a hidden system file, still is.
#include "app/resource_ids.h"
#include "platform/testing/wine_trash.h"
#include "tests/e2e/choose_drop_source.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/sample_copy.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace e2e {
namespace {

class UserFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveTree(WorkRoot());
        RemoveTree(Target());
        InstallProgram();
        trash_ = platform::testing::KeepTrashAwayFromHome();
        if (platform::testing::UnderWine()) {
            ASSERT_FALSE(trash_.empty());
        }
        trashedBefore_ = platform::testing::TrashedItems();
    }
    void TearDown() override {
        RemoveTree(WorkRoot());
        RemoveTree(Target());
    }

    // What this test sent to the trash, by the path it was recycled from.
    std::vector<platform::testing::TrashedItem> Trashed() const {
        return platform::testing::TrashedSince(trashedBefore_);
    }
    // A copy refused with this message: the buttons stand as before it, nothing has
    // moved, and the window keeps working.
    void ExpectRefused(App& app, const std::wstring& expectedText) {
        app.ClickLater(IDC_CMDCOPY);
        auto box = app.WaitForMessageBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title, L"ﾃﾞｽｸﾄｯﾌﾟにｺﾋﾟｰ");
        EXPECT_EQ(box->text, expectedText);
        App::Press(*box, IDOK);
        ASSERT_TRUE(app.WaitUntilAnswered(*box));
        EXPECT_TRUE(app.Enabled(IDC_CMDCOPY)) << "the copy can be asked for again";
        EXPECT_FALSE(app.Enabled(IDC_CMDOPEN)) << "there is no copy to open";
    }

    std::wstring trash_;
    std::vector<platform::testing::TrashedItem> trashedBefore_;
};

TEST_F(UserFilesTest, TheReplacedFoldersFilesAreInTheRecycleBinWithWhereTheyCameFrom) {
    ASSERT_TRUE(CreateDirectoryW(Target().c_str(), nullptr));
    WriteFile(Target() + L"\\mine.doc", "the user's file");
    WriteFile(Target() + L"\\\u8868\u793A.txt", "a name whose code-page bytes hold 0x5C");
    ASSERT_TRUE(CreateDirectoryW((Target() + L"\\notes").c_str(), nullptr));
    WriteFile(Target() + L"\\notes\\deeper.txt", "deeper");
    auto app = OpenSample();
    app->Click(IDC_CMDCOPY);
    EXPECT_FALSE(app->WaitForMessageBox(300)) << "replaced without a question";
    EXPECT_TRUE(PathExists(Target() + L"\\readme.txt")) << "the unpacked folder took the old one's place";
    EXPECT_FALSE(PathExists(Target() + L"\\mine.doc"));
    EXPECT_TRUE(app->Close());

    if (!platform::testing::UnderWine()) GTEST_SKIP() << "Windows' own Recycle Bin is not looked into";
    const auto trashed = Trashed();
    std::vector<std::wstring> from;
    for (const auto& item : trashed) from.push_back(item.originalPath);
    EXPECT_EQ(from, (std::vector<std::wstring>{Target() + L"\\mine.doc", Target() + L"\\notes",
                                               Target() + L"\\sanmle.txt", Target() + L"\\\u8868\u793A.txt"}))
        << "everything the folder held, and the marker written into it";
    ASSERT_EQ(trashed.size(), 4u);
    EXPECT_EQ(ReadFileBytes(trashed[0].path), "the user's file");
    EXPECT_EQ(ReadFileBytes(trashed[1].path + L"\\deeper.txt"), "deeper");
    EXPECT_EQ(ReadFileBytes(trashed[3].path), "a name whose code-page bytes hold 0x5C");
}

TEST_F(UserFilesTest, WithoutARecycleBinTheReplacementIsRefusedAndNothingIsTouched) {
    if (!platform::testing::UnderWine()) GTEST_SKIP() << "a drive without a bin is made only under Wine";
    ASSERT_TRUE(CreateDirectoryW(Target().c_str(), nullptr));
    WriteFile(Target() + L"\\mine.doc", "the user's file");
    // Wine finds no trash when its folder cannot be made: the program is started with
    // a data folder below a plain file.
    const std::wstring plainFile = trash_.substr(0, trash_.size() - 6) + L"\\a-plain-file";
    WriteFile(plainFile, "not a folder");
    wchar_t dataHome[MAX_PATH] = L"";
    GetEnvironmentVariableW(L"XDG_DATA_HOME", dataHome, MAX_PATH);
    const std::wstring kept = dataHome;
    SetEnvironmentVariableW(L"XDG_DATA_HOME", (kept + L"/a-plain-file/data").c_str());
    auto app = OpenSample();
    SetEnvironmentVariableW(L"XDG_DATA_HOME", kept.c_str());

    ExpectRefused(*app, L"デスクトップのフォルダ " + Target() +
                            L" の中身をごみ箱に移せないため、置き換えられません。\r\n何も削除していません。"
                            L"展開したファイルは " +
                            Work() + L" に残っています。");
    EXPECT_EQ(ReadFileBytes(Target() + L"\\mine.doc"), "the user's file");
    EXPECT_EQ(NamesIn(Target()), std::vector<std::wstring>{L"mine.doc"}) << "no marker either";
    EXPECT_TRUE(PathExists(Work() + L"\\readme.txt"));
    EXPECT_TRUE(app->Close());
    EXPECT_EQ(ReadFileBytes(Target() + L"\\mine.doc"), "the user's file");
}

TEST_F(UserFilesTest, ACopyWhoseUnpackedFolderIsGoneSaysOnlyWhatIsTrue) {
    auto app = OpenSample();
    RemoveTree(Work());  // taken away from outside
    ExpectRefused(*app, L"展開したフォルダ " + Work() +
                            L" が見つかりません。\r\n何も削除していません。書庫をもう一度開いてください。");
    EXPECT_FALSE(PathExists(Target()));
    EXPECT_TRUE(app->Close());
}

// The work root's entries that are neither hidden nor system, as a user sees them,
// and whether a hidden, system file (the program's mark) is among the others.
struct TempaSeen {
    std::vector<std::wstring> visible;
    bool marked = false;
};

TempaSeen LookInto(const std::wstring& folder) {
    TempaSeen seen;
    for (const auto& name : NamesIn(folder)) {
        const DWORD attributes = GetFileAttributesW((folder + L"\\" + name).c_str());
        constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        if ((attributes & kHiddenSystem) == kHiddenSystem && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            seen.marked = true;
        else
            seen.visible.push_back(name);
    }
    std::sort(seen.visible.begin(), seen.visible.end());
    return seen;
}

// The user's own C:\tempa, made before the program ever ran.
void MakeUsersTempa() {
    ASSERT_TRUE(CreateDirectoryW(WorkRoot().c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((WorkRoot() + L"\\photos").c_str(), nullptr));
    WriteFile(WorkRoot() + L"\\photos\\trip.jpg", "a photo");
}

TEST_F(UserFilesTest, TheUsersTempaWithFilesInItRefusesTheStartAndIsNotTouched) {
    MakeUsersTempa();
    WriteFile(WorkRoot() + L"\\notes.txt", "the user's notes");
    App app;
    auto box = app.WaitForMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, L"エラーです！！");
    EXPECT_EQ(box->text, L"C:\\tempaフォルダを\r\n削除してもう一度起動してください") << "the same message, now true";
    EXPECT_EQ(app.WaitForWindow(500), nullptr) << "the start is refused as before";
    App::Press(*box, IDOK);
    EXPECT_TRUE(app.WaitForExit());
    EXPECT_EQ(ReadFileBytes(WorkRoot() + L"\\notes.txt"), "the user's notes");
    EXPECT_EQ(ReadFileBytes(WorkRoot() + L"\\photos\\trip.jpg"), "a photo");
    const TempaSeen seen = LookInto(WorkRoot());
    EXPECT_EQ(seen.visible, (std::vector<std::wstring>{L"notes.txt", L"photos"}));
    EXPECT_FALSE(seen.marked);
}

TEST_F(UserFilesTest, InTheUsersTempaOnlyTheFolderThatTheProgramMadeGoesAtClosing) {
    MakeUsersTempa();
    // A folder of the user's with the archive's own name: the archive goes beside it.
    ASSERT_TRUE(CreateDirectoryW(Work().c_str(), nullptr));
    WriteFile(Work() + L"\\mine.txt", "the user's, not the archive's");
    auto app = OpenSample();
    EXPECT_EQ(app->Text(IDC_TEXT2), L"readme.txt");
    EXPECT_NE(app->Text(IDC_TEXT1).find(L"サンプル ソフトウェア"), std::wstring::npos);
    EXPECT_EQ(NamesIn(Work()), std::vector<std::wstring>{L"mine.txt"}) << "nothing unpacked into the user's folder";
    EXPECT_TRUE(PathExists(Work() + L"_2\\readme.txt"));
    EXPECT_TRUE(app->Close());

    EXPECT_FALSE(PathExists(Work() + L"_2")) << "the program's work folder is deleted";
    EXPECT_EQ(ReadFileBytes(Work() + L"\\mine.txt"), "the user's, not the archive's");
    EXPECT_EQ(ReadFileBytes(WorkRoot() + L"\\photos\\trip.jpg"), "a photo");
    const TempaSeen seen = LookInto(WorkRoot());
    EXPECT_EQ(seen.visible, (std::vector<std::wstring>{L"photos", L"sample"}));
    EXPECT_FALSE(seen.marked) << "the program never claims a \\tempa it did not make";
}

TEST_F(UserFilesTest, InTheUsersTempaTheNextArchiveClearsOnlyTheFolderThatTheProgramMade) {
    MakeUsersTempa();
    ASSERT_TRUE(CreateDirectoryW(Work().c_str(), nullptr));
    WriteFile(Work() + L"\\mine.txt", "the user's, not the archive's");
    auto app = OpenSample();
    ASSERT_TRUE(PathExists(Work() + L"_2\\readme.txt"));

    droptest::PostDropFilesInto(app->window(), {Fixture(L"abc.lzh")});
    ASSERT_TRUE(WaitUntil([&] { return PathExists(WorkRoot() + L"\\abc") && !app->Text(IDC_TEXT2).empty(); }));
    EXPECT_FALSE(PathExists(Work() + L"_2")) << "the program's work folder of the archive before";
    EXPECT_EQ(ReadFileBytes(Work() + L"\\mine.txt"), "the user's, not the archive's");
    EXPECT_EQ(LookInto(WorkRoot()).visible, (std::vector<std::wstring>{L"abc", L"photos", L"sample"}));
    EXPECT_TRUE(app->Close());
    EXPECT_EQ(LookInto(WorkRoot()).visible, (std::vector<std::wstring>{L"photos", L"sample"}));
}

TEST_F(UserFilesTest, TheUsersEmptyTempaStaysAfterACopyAndTheNextStartGoesOn) {
    ASSERT_TRUE(CreateDirectoryW(WorkRoot().c_str(), nullptr));
    auto app = OpenSample();
    ASSERT_TRUE(PathExists(Work() + L"\\readme.txt")) << "the archive's own name is free";
    app->Click(IDC_CMDCOPY);
    EXPECT_TRUE(PathExists(Target() + L"\\readme.txt"));
    EXPECT_TRUE(app->Close());
    EXPECT_TRUE(IsFolder(WorkRoot())) << "the user's \\tempa is never removed, even empty";
    EXPECT_TRUE(NamesIn(WorkRoot()).empty());

    App next;
    EXPECT_NE(next.WaitForWindow(), nullptr);
    EXPECT_TRUE(next.Close());
}

TEST_F(UserFilesTest, TheProgramsOwnWorkRootIsMarkedAndStillDeletedByALaterRun) {
    {
        // A run that ended without closing: its work root stays, marked.
        auto app = OpenSample();
    }
    TempaSeen seen = LookInto(WorkRoot());
    EXPECT_TRUE(seen.marked);
    EXPECT_EQ(seen.visible, std::vector<std::wstring>{L"sample"});

    // The mark is no plain file: the next start goes on, and opening an archive and
    // closing delete the whole work root as before.
    auto app = OpenSample();
    EXPECT_EQ(app->Text(IDC_TEXT2), L"readme.txt");
    EXPECT_TRUE(PathExists(Work() + L"\\readme.txt")) << "unpacked into its own work folder again";
    EXPECT_FALSE(PathExists(Work() + L"_2"));
    EXPECT_TRUE(app->Close());
    EXPECT_FALSE(PathExists(WorkRoot()));
}

}  // namespace
}  // namespace e2e
