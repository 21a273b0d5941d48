// The program's spine seen from outside: started with and without an archive, its
// texts, the NEXT cycle, the button states, the work folder, and the closing.
#include "app/resource_ids.h"
#include "tests/e2e/driver.h"

#include <gtest/gtest.h>

#include <map>

namespace e2e {
namespace {

const wchar_t kNoText[] = L"Readme.txtは存在しません";
const wchar_t kNotUnpacked[] = L"書庫を展開できませんでした";

struct Buttons {
    bool hlp, next, copy, open;
};

void ExpectButtons(const App& app, Buttons expected) {
    EXPECT_EQ(app.Enabled(IDC_CMDHLP), expected.hlp) << "cmdHlp";
    EXPECT_EQ(app.Enabled(IDC_CMDNEXT), expected.next) << "cmdNext";
    EXPECT_EQ(app.Enabled(IDC_CMDCOPY), expected.copy) << "cmdCopy";
    EXPECT_EQ(app.Enabled(IDC_CMDOPEN), expected.open) << "cmdOpen";
}

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveTree(WorkRoot());
        InstallProgram();
    }
    void TearDown() override { RemoveTree(WorkRoot()); }

    // Starts the program on a fixture archive and waits for its window.
    std::unique_ptr<App> Open(const std::wstring& archive) {
        auto app = std::make_unique<App>(Fixture(archive));
        EXPECT_NE(app->WaitForWindow(), nullptr) << "no window for " << std::string(archive.begin(), archive.end());
        return app;
    }
    std::wstring Work(const std::wstring& base) { return WorkRoot() + L"\\" + base; }
};

TEST_F(ViewerTest, WithoutAnArgumentEverythingIsEmptyAndDisabled) {
    App app;
    ASSERT_NE(app.WaitForWindow(), nullptr);
    EXPECT_EQ(app.WindowTitle(), L"LZH\u3000Readme\u3000【 カ ペ ル 】");
    for (int id : {IDC_TEXT1, IDC_TEXT2, IDC_TEXT3}) EXPECT_EQ(app.Text(id), L"") << id;
    ExpectButtons(app, {false, false, false, false});
    EXPECT_TRUE(app.Close());
    EXPECT_FALSE(PathExists(WorkRoot())) << "nothing was opened, so no work root is made";
}

TEST_F(ViewerTest, AnArchiveIsUnpackedAndItsReadmeShown) {
    auto app = Open(L"sample.lzh");
    ASSERT_NE(app->window(), nullptr);
    EXPECT_EQ(app->Text(IDC_TEXT3), Fixture(L"sample.lzh"));
    EXPECT_EQ(app->Text(IDC_TEXT2), L"readme.txt");
    const std::wstring shown = app->Text(IDC_TEXT1);
    EXPECT_EQ(shown, FromCodePage932(ReadFileBytes(Work(L"sample") + L"\\readme.txt")));
    EXPECT_NE(shown.find(L"サンプル ソフトウェア  Version 1.00\r\n"), std::wstring::npos);
    EXPECT_NE(shown.find(L"本ソフトは表示・機能のテスト用です。"), std::wstring::npos) << "0x5C second bytes";
    ExpectButtons(*app, {true, true, true, false});
    std::map<std::wstring, bool> unpacked;
    for (const auto& name : NamesIn(Work(L"sample"))) unpacked[name] = true;
    EXPECT_EQ(unpacked.size(), 4u);
    for (const wchar_t* name : {L"readme.txt", L"history.txt", L"install.txt", L"sample.hlp"})
        EXPECT_TRUE(unpacked[name]) << std::wstring(name).size();
    EXPECT_TRUE(app->Close());
    EXPECT_FALSE(PathExists(WorkRoot())) << "closing deletes the work root with what it holds";
}

TEST_F(ViewerTest, APathInQuotesOpensAndShowsAsTyped) {
    const std::wstring typed = L"\"" + Fixture(L"my files\\Quoted Sample.LZH") + L"\"";
    App app(typed);
    ASSERT_NE(app.WaitForWindow(), nullptr);
    EXPECT_EQ(app.Text(IDC_TEXT3), typed);
    EXPECT_EQ(app.Text(IDC_TEXT2), L"readme.txt");
    EXPECT_TRUE(IsFolder(Work(L"quoted sample")));
    EXPECT_TRUE(app.Enabled(IDC_CMDCOPY));
}

TEST_F(ViewerTest, ANameWithoutAnyBackslashIsTheWholeFileName) {
    // A relative name typed on the command line, found in the program's current folder.
    ASSERT_TRUE(CopyFileW(Fixture(L"sample.lzh").c_str(), (InstalledProgramFolder() + L"\\Sample.lzh").c_str(), FALSE));
    App app(L"Sample.lzh");
    ASSERT_NE(app.WaitForWindow(), nullptr);
    EXPECT_EQ(app.Text(IDC_TEXT3), L"Sample.lzh");
    EXPECT_EQ(app.Text(IDC_TEXT2), L"readme.txt");
    EXPECT_TRUE(PathExists(Work(L"sample") + L"\\readme.txt"));
}

TEST_F(ViewerTest, TheReadmeIsFoundWhateverItsLetterCase) {
    auto app = Open(L"upper.lzh");
    EXPECT_EQ(app->Text(IDC_TEXT2), L"README.TXT");
    EXPECT_EQ(app->Text(IDC_TEXT1), L"大文字のリードミー\r\n");
    ExpectButtons(*app, {false, true, true, false});
}

TEST_F(ViewerTest, TwoReadmesOfOneNameAreBothKeptAndShown) {
    // The archiver keeps the second under a numbered name: the first is the
    // readme, NEXT shows both, and the unpacking counts as a success.
    auto app = Open(L"tworeadmes.lzh");
    EXPECT_EQ(app->Text(IDC_TEXT2), L"Readme.txt");
    EXPECT_EQ(app->Text(IDC_TEXT1), L"最初のリードミー\r\n");
    ExpectButtons(*app, {false, true, true, false});
    const std::map<std::wstring, std::wstring> contents = {{L"Readme.txt", L"最初のリードミー\r\n"},
                                                           {L"README (2).TXT", L"二番目のリードミー\r\n"}};
    const std::vector<std::wstring> order = NamesIn(Work(L"tworeadmes"), L"*.txt");
    ASSERT_EQ(order.size(), 2u);
    for (size_t press = 0; press < order.size(); ++press) {
        app->Click(IDC_CMDNEXT);
        EXPECT_EQ(app->Text(IDC_TEXT2), order[press]);
        EXPECT_EQ(app->Text(IDC_TEXT1), contents.at(order[press]));
    }
}

TEST_F(ViewerTest, NextCyclesThroughTheTextsInSearchOrder) {
    auto app = Open(L"abc.lzh");
    const std::map<std::wstring, std::wstring> contents = {
        {L"a.txt", L"テキストA\r\n"}, {L"b.txt", L"テキストB\r\n"}, {L"c.txt", L"テキストC\r\n"}};
    const std::vector<std::wstring> order = NamesIn(Work(L"abc"), L"*.txt");
    ASSERT_EQ(order.size(), 3u);
    // The opening shows the first match; each press the next; after the last, the first again.
    const std::vector<size_t> expected = {0, 1, 2, 0, 1};
    for (size_t step = 0; step < expected.size(); ++step) {
        if (step > 0) app->Click(IDC_CMDNEXT);
        const std::wstring& name = order[expected[step]];
        EXPECT_EQ(app->Text(IDC_TEXT2), name) << "step " << step;
        EXPECT_EQ(app->Text(IDC_TEXT1), contents.at(name)) << "step " << step;
        EXPECT_TRUE(app->Enabled(IDC_CMDNEXT));
    }
}

TEST_F(ViewerTest, TheOnlyTextComesBackAtEveryNext) {
    auto app = Open(L"onlyreadme.lzh");
    for (int press = 0; press < 3; ++press) {
        if (press > 0) app->Click(IDC_CMDNEXT);
        EXPECT_EQ(app->Text(IDC_TEXT2), L"Readme.txt");
        EXPECT_EQ(app->Text(IDC_TEXT1), L"ただ一つのテキスト\r\n");
    }
}

TEST_F(ViewerTest, WithoutAnyTextTheMessageShows) {
    // Its texts lie in two subfolders: neither is the archive's one top folder, and
    // neither is looked in.
    auto app = Open(L"notext.lzh");
    EXPECT_EQ(app->Text(IDC_TEXT2), kNoText);
    EXPECT_EQ(app->Text(IDC_TEXT1), L"");
    ExpectButtons(*app, {false, false, true, false});
    EXPECT_TRUE(PathExists(Work(L"notext") + L"\\sub\\readme.txt"));
}

TEST_F(ViewerTest, HelpFilesEnableTheHelpButton) {
    auto app = Open(L"helps.lzh");
    ExpectButtons(*app, {true, true, true, false});
    EXPECT_EQ(app->Text(IDC_TEXT2), L"readme.txt");
}

TEST_F(ViewerTest, AnEmptyTextShowsEmptyWithItsName) {
    auto app = Open(L"empty.lzh");
    EXPECT_EQ(app->Text(IDC_TEXT2), L"readme.txt");
    EXPECT_EQ(app->Text(IDC_TEXT1), L"");
    EXPECT_TRUE(app->Enabled(IDC_CMDNEXT));
}

TEST_F(ViewerTest, ARejectedArchiveLeavesCopyDisabled) {
    auto app = Open(L"bad.lzh");
    ExpectButtons(*app, {false, false, false, false});
    EXPECT_EQ(app->Text(IDC_TEXT2), kNotUnpacked);
    EXPECT_TRUE(IsFolder(Work(L"bad"))) << "the work folder is made before the archiver runs";
    EXPECT_TRUE(app->Close());
    EXPECT_FALSE(PathExists(WorkRoot()));
}

TEST_F(ViewerTest, ATextThatCannotBeReadShowsEmpty) {
    auto app = Open(L"abc.lzh");
    const std::vector<std::wstring> order = NamesIn(Work(L"abc"), L"*.txt");
    ASSERT_EQ(order.size(), 3u);
    // Another program holds the next text open without sharing it.
    HANDLE locked =
        CreateFileW((Work(L"abc") + L"\\" + order[1]).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    app->Click(IDC_CMDNEXT);
    EXPECT_EQ(app->Text(IDC_TEXT2), order[1]);
    EXPECT_EQ(app->Text(IDC_TEXT1), L"");
    CloseHandle(locked);
    app->Click(IDC_CMDNEXT);
    EXPECT_EQ(app->Text(IDC_TEXT2), order[2]) << "the window keeps working";
    EXPECT_FALSE(app->Text(IDC_TEXT1).empty());
}

TEST_F(ViewerTest, AMissingArchiverIsNamedAndTheWindowKeepsWorking) {
    InstallProgram(/*withArchiver=*/false);
    App app(Fixture(L"sample.lzh"));
    auto box = app.WaitForMessageBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_NE(box->text.find(L"unlha32.dll"), std::wstring::npos);
    EXPECT_TRUE(box->hasOk);
    App::Press(*box, IDOK);
    ASSERT_NE(app.WaitForWindow(), nullptr);
    EXPECT_FALSE(app.WaitForMessageBox(1000)) << "one message box only";
    ExpectButtons(app, {false, false, false, false});
    EXPECT_EQ(app.Text(IDC_TEXT2), L"") << "nothing was unpacked, and the box has said why";
    EXPECT_EQ(app.Text(IDC_TEXT1), L"");
    EXPECT_TRUE(app.Running());
    EXPECT_TRUE(app.Close());
}

class StartTest : public ViewerTest {};

TEST_F(StartTest, APlainFileInTempaRefusesTheStart) {
    {
        // A run that ended without closing leaves its work root, the program's own.
        App earlier(Fixture(L"sample.lzh"));
        ASSERT_NE(earlier.WaitForWindow(), nullptr);
    }
    WriteFile(WorkRoot() + L"\\left.txt", "left over");
    App app;
    auto box = app.WaitForMessageBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, L"エラーです！！");
    EXPECT_EQ(box->text, L"C:\\tempaフォルダを\r\n削除してもう一度起動してください");
    EXPECT_TRUE(box->hasOk);
    EXPECT_FALSE(box->hasCancel) << "code 64: an OK button alone";
    EXPECT_EQ(app.WaitForWindow(500), nullptr) << "the main window is never shown";
    App::Press(*box, IDOK);
    EXPECT_TRUE(app.WaitForExit());
    EXPECT_FALSE(PathExists(WorkRoot())) << "the shell was asked to delete the folder";
    EXPECT_FALSE(PathExists(InstalledProgramFolder() + L"\\kapelu.ini")) << "no settings are written";
}

TEST_F(StartTest, ATempaHoldingOnlyFoldersLetsTheStartGoOn) {
    CreateDirectoryW(WorkRoot().c_str(), nullptr);
    CreateDirectoryW((WorkRoot() + L"\\old").c_str(), nullptr);
    WriteFile(WorkRoot() + L"\\old\\kept.txt", "from an earlier run");
    App app;
    ASSERT_NE(app.WaitForWindow(), nullptr);
    EXPECT_TRUE(app.Running());
    EXPECT_TRUE(app.Close());
    EXPECT_TRUE(PathExists(WorkRoot() + L"\\old\\kept.txt")) << "nothing was opened, so nothing is deleted";
}

}  // namespace
}  // namespace e2e
