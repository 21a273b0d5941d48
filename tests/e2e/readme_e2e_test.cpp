// The readmes as a Japanese user meets them, seen from outside: a readme in each
// encoding that readmes come in shows as its text; an archive with one top folder
// shows the texts in it; an archive that cannot be unpacked says so, with the
// archiver's report; and while an archive opens, the window is emptied at once and
// the pointer is the hourglass. (A missing archiver: viewer_e2e_test.)
#include "app/resource_ids.h"
#include "tests/e2e/choose_processes.h"
#include "tests/e2e/driver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace e2e {
namespace {

const wchar_t kNoText[] = L"Readme.txtは存在しません";
const wchar_t kNotUnpacked[] = L"書庫を展開できませんでした";

std::string Narrow(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), n, nullptr, nullptr);
    bytes.resize(static_cast<size_t>(n - 1));
    return bytes;
}

// The encoding tests' hand-written readme NAME, as text: the source of every fixture
// made from it, whatever its encoding.
std::wstring ReadmeText(const std::string& name) {
    const char* root = std::getenv("KAPELU_SOURCE_DIR");
    return FromUtf8(ReadFileBytes(FromBuildPath(root ? root : ".") + L"\\platform\\rules\\testdata\\" +
                                  std::wstring(name.begin(), name.end()) + L".utf8"));
}

// What the real archiver library reports for an archive, called as the program calls it.
std::wstring ArchiverReport(const std::wstring& archive) {
    const std::wstring scratch = WorkRoot() + L"-report";
    RemoveTree(scratch);
    CreateDirectoryW(scratch.c_str(), nullptr);
    HMODULE library = LoadLibraryW((InstalledProgramFolder() + L"\\unlha32.dll").c_str());
    EXPECT_NE(library, nullptr);
    std::string output(1024, ' ');
    output.push_back('\0');
    if (library) {
        using Entry = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);
        const auto unlha = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(library, "Unlha")));
        const std::wstring command = L"x \"" + archive + L"\" " + scratch + L"\\ *.*\"";
        const int n = WideCharToMultiByte(932, 0, command.c_str(), -1, nullptr, 0, nullptr, nullptr);
        std::string bytes(static_cast<size_t>(n), '\0');
        WideCharToMultiByte(932, 0, command.c_str(), -1, bytes.data(), n, nullptr, nullptr);
        EXPECT_NE(unlha(nullptr, bytes.c_str(), output.data(), 1024), 0) << "the archiver fails on it";
        FreeLibrary(library);
    }
    RemoveTree(scratch);
    output.resize(output.find('\0'));
    output.erase(output.find_last_not_of(' ') + 1);
    return FromCodePage932(output);
}

class ReadmeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveTree(WorkRoot());
        InstallProgram();
    }
    void TearDown() override {
        RemoveTree(WorkRoot());
        RemoveTree(DesktopFolder() + L"\\onefolder");
    }
    std::unique_ptr<App> Open(const std::wstring& archive) {
        auto app = std::make_unique<App>(Fixture(archive));
        EXPECT_NE(app->WaitForWindow(), nullptr) << Narrow(archive);
        return app;
    }
    static std::wstring Work(const std::wstring& base) { return WorkRoot() + L"\\" + base; }
};

TEST_F(ReadmeTest, AReadmeInEachEncodingShowsAsItsText) {
    const struct {
        const wchar_t* archive;
        const char* readme;
    } cases
        [] =
            {
                {L"readme-utf8.lzh", "prose"},          {L"readme-euc.lzh", "prose"},
                {L"readme-jis.lzh", "prose"},           {L"readme-sjis.lzh", "prose"},
                {L"readme-eucsafe.lzh", "eucsafe"},      // EUC-JP bytes that are also code page 932
                {L"readme-halfwidth.lzh", "halfwidth"},  // Shift_JIS full of half-width katakana
            };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.archive));
        const std::wstring expected = ReadmeText(c.readme);
        ASSERT_GT(expected.size(), 50u);
        auto app = Open(c.archive);
        EXPECT_EQ(app->Text(IDC_TEXT2), L"readme.txt");
        EXPECT_EQ(app->Text(IDC_TEXT1), expected);
        EXPECT_TRUE(app->Enabled(IDC_CMDCOPY));
        EXPECT_TRUE(app->Close());
        RemoveTree(WorkRoot());
    }
}

TEST_F(ReadmeTest, NextReadsEachTextInItsOwnEncoding) {
    auto app = Open(L"encodings.lzh");
    // a.txt in UTF-8, b.txt in EUC-JP, c.txt in ISO-2022-JP.
    const std::map<std::wstring, std::wstring> texts = {
        {L"a.txt", ReadmeText("kana")}, {L"b.txt", ReadmeText("kanji")}, {L"c.txt", ReadmeText("kana")}};
    const std::vector<std::wstring> order = NamesIn(Work(L"encodings"), L"*.txt");
    ASSERT_EQ(order.size(), 3u);
    for (size_t press = 0; press <= order.size(); ++press) {
        if (press > 0) app->Click(IDC_CMDNEXT);
        const std::wstring& name = order[press % order.size()];
        EXPECT_EQ(app->Text(IDC_TEXT2), name) << press;
        EXPECT_EQ(app->Text(IDC_TEXT1), texts.at(name)) << press;
    }
}

TEST_F(ReadmeTest, AnArchiveWithOneTopFolderShowsTheTextsInIt) {
    auto app = Open(L"onefolder.lzh");
    EXPECT_EQ(app->Text(IDC_TEXT2), L"soft\\readme.txt");
    EXPECT_EQ(app->Text(IDC_TEXT1), L"ソフトの説明\r\n");
    EXPECT_TRUE(app->Enabled(IDC_CMDNEXT));
    EXPECT_TRUE(app->Enabled(IDC_CMDHLP)) << "the help file in that folder is found too";
    EXPECT_TRUE(app->Enabled(IDC_CMDCOPY));

    // NEXT walks that folder's texts, in the order of the file search, and round again.
    const std::vector<std::wstring> order = NamesIn(Work(L"onefolder") + L"\\soft", L"*.txt");
    ASSERT_EQ(order.size(), 2u);
    const std::map<std::wstring, std::wstring> texts = {{L"readme.txt", L"ソフトの説明\r\n"},
                                                        {L"history.txt", L"更新履歴\r\n"}};
    for (size_t press = 0; press < 3; ++press) {
        app->Click(IDC_CMDNEXT);
        const std::wstring& name = order[press % order.size()];
        EXPECT_EQ(app->Text(IDC_TEXT2), L"soft\\" + name) << press;
        EXPECT_EQ(app->Text(IDC_TEXT1), texts.at(name)) << press;
    }

    // The desktop copy still moves the whole work folder, top folder and all.
    RemoveTree(DesktopFolder() + L"\\onefolder");
    app->Click(IDC_CMDCOPY);
    EXPECT_TRUE(PathExists(DesktopFolder() + L"\\onefolder\\soft\\readme.txt"));
    EXPECT_FALSE(PathExists(Work(L"onefolder")));
}

TEST_F(ReadmeTest, TheHelpButtonOpensTheHelpFileInTheTopFolder) {
    std::set<DWORD> before;
    for (const auto& process : ProcessesNamed(L"winhlp32.exe")) before.insert(process.id);
    auto app = Open(L"onefolder.lzh");
    ASSERT_TRUE(app->Enabled(IDC_CMDHLP));
    app->Click(IDC_CMDHLP);
    const auto started = WaitForNewProcesses(L"winhlp32.exe", before, 15000);
    for (const auto& process : started) EndProcess(process.id);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].commandLine.find(Work(L"onefolder") + L"\\soft\\soft.hlp"), std::wstring::npos)
        << Narrow(started[0].commandLine);
}

TEST_F(ReadmeTest, TheSearchGoesDownSingleFoldersOnlyAndNotTooFar) {
    const struct {
        const wchar_t* archive;
        const wchar_t* text2;
        const wchar_t* text1;
    } cases[] = {
        {L"deep.lzh", L"a\\b\\c\\readme.txt", L"三階下の説明\r\n"},
        {L"toodeep.lzh", kNoText, L""},     // five folders down, deeper than it looks
        {L"twofolders.lzh", kNoText, L""},  // two folders at the top: neither is the archive's
        {L"folderonly.lzh", kNoText, L""},  // one folder without a text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.archive));
        auto app = Open(c.archive);
        EXPECT_EQ(app->Text(IDC_TEXT2), c.text2);
        EXPECT_EQ(app->Text(IDC_TEXT1), c.text1);
        EXPECT_EQ(app->Enabled(IDC_CMDNEXT), c.text2 != std::wstring(kNoText));
        EXPECT_TRUE(app->Enabled(IDC_CMDCOPY)) << "each was unpacked";
        EXPECT_TRUE(app->Close());
        RemoveTree(WorkRoot());
    }
}

TEST_F(ReadmeTest, AnArchiveThatCannotBeUnpackedSaysSoWithTheArchiversReport) {
    for (const wchar_t* archive : {L"bad.lzh", L"cutshort.lzh"}) {
        SCOPED_TRACE(Narrow(archive));
        const std::wstring report = ArchiverReport(Fixture(archive));
        ASSERT_FALSE(report.empty());
        auto app = Open(archive);
        EXPECT_EQ(app->Text(IDC_TEXT2), kNotUnpacked);
        EXPECT_EQ(app->Text(IDC_TEXT1), report);
        EXPECT_NE(app->Text(IDC_TEXT1).find(L"error"), std::wstring::npos) << Narrow(app->Text(IDC_TEXT1));
        EXPECT_FALSE(app->Enabled(IDC_CMDCOPY));
        EXPECT_FALSE(app->Enabled(IDC_CMDNEXT));
        EXPECT_FALSE(app->WaitForMessageBox(300)) << "the window says it; no box does";
        EXPECT_TRUE(app->Close());
        RemoveTree(WorkRoot());
    }
}

TEST_F(ReadmeTest, TextsThatCameOutOfAFailingArchiveAreShownAsEver) {
    // The readme comes before the entry whose CRC fails.
    auto app = Open(L"damaged.lzh");
    EXPECT_EQ(app->Text(IDC_TEXT2), L"readme.txt");
    EXPECT_EQ(app->Text(IDC_TEXT1), L"壊れる前の説明\r\n");
    EXPECT_FALSE(app->Enabled(IDC_CMDCOPY)) << "the archiver failed all the same";
    EXPECT_TRUE(app->Enabled(IDC_CMDNEXT));
}

// One call of the archiver as the observing library saw the window.
struct CallSeen {
    std::wstring text1Length, text2, text3, painted, busy;
};

std::vector<CallSeen> CallsSeen() {
    const std::wstring path = InstalledProgramFolder() + L"\\unlha-calls.txt";
    std::vector<CallSeen> calls;
    if (!PathExists(path)) return calls;
    std::wistringstream lines(FromUtf8(ReadFileBytes(path)));
    for (std::wstring line; std::getline(lines, line);) {
        std::map<std::wstring, std::wstring> fields;
        std::wistringstream parts(line);
        for (std::wstring part; std::getline(parts, part, L'\t');) {
            const size_t equals = part.find(L'=');
            fields[part.substr(0, equals)] = part.substr(equals + 1);
        }
        calls.push_back({fields[L"text1"], fields[L"text2"], fields[L"text3"], fields[L"painted"], fields[L"busy"]});
    }
    return calls;
}

TEST_F(ReadmeTest, WhileAnArchiveOpensTheWindowIsEmptiedAtOnceAndThePointerIsTheHourglass) {
    // The observing library stands in for the archiver, which it calls in turn.
    const std::wstring folder = InstalledProgramFolder();
    ASSERT_TRUE(MoveFileW((folder + L"\\unlha32.dll").c_str(), (folder + L"\\unlha32-real.dll").c_str()));
    ASSERT_TRUE(CopyFileW(FromBuildPath(KAPELU_E2E_OBSERVER).c_str(), (folder + L"\\unlha32.dll").c_str(), FALSE));
    // Two archives in the program's folder, where the file list starts.
    for (const wchar_t* archive : {L"sample.lzh", L"abc.lzh"})
        ASSERT_TRUE(CopyFileW(Fixture(archive).c_str(), (folder + L"\\" + archive).c_str(), FALSE));

    App app;
    ASSERT_NE(app.WaitForWindow(), nullptr);
    const std::vector<std::wstring> files = app.ListItems(IDC_FILE1);
    const auto line = [&](const wchar_t* name) {
        for (size_t i = 0; i < files.size(); ++i)
            if (SameNameIgnoringCase(files[i], name)) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(line(L"sample.lzh"), 0);
    ASSERT_GE(line(L"abc.lzh"), 0);
    app.SelectListItem(IDC_FILE1, line(L"sample.lzh"));
    ASSERT_EQ(app.Text(IDC_TEXT2), L"readme.txt");
    ASSERT_FALSE(app.Text(IDC_TEXT1).empty());
    app.SelectListItem(IDC_FILE1, line(L"abc.lzh"));
    EXPECT_EQ(app.Text(IDC_TEXT2), L"a.txt") << "the real archiver did the work";

    const std::vector<CallSeen> calls = CallsSeen();
    ASSERT_EQ(calls.size(), 2u);
    // While abc.lzh was unpacked, sample.lzh's readme and name had gone from the
    // screen, the new path was there, and the pointer was the hourglass.
    EXPECT_EQ(calls[1].text1Length, L"0");
    EXPECT_EQ(calls[1].text2, L"");
    EXPECT_EQ(calls[1].text3, folder + L"\\abc.lzh");
    EXPECT_EQ(calls[1].painted, L"1") << "what the text boxes hold was on the screen";
    EXPECT_EQ(calls[1].busy, L"1");
    EXPECT_EQ(calls[0].busy, L"1");
    EXPECT_EQ(calls[0].painted, L"1");
}

}  // namespace
}  // namespace e2e
