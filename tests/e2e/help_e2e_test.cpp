// Opening documents seen from outside: the help button and the readme menu item hand
// their paths to the shell, which starts the program registered for the file's kind
// (Wine's winhlp32 and notepad); the test reads the command line that program got.
#include "app/resource_ids.h"
#include "tests/e2e/choose_processes.h"
#include "tests/e2e/driver.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

class HelpTest : public ::testing::Test {
protected:
    // Windows opens a .txt file with Notepad; a fresh Wine prefix has the program's
    // entry (txtfile) but not the name's link to it, which a Windows system has.
    static void SetUpTestSuite() {
        HKEY key = nullptr;
        ASSERT_EQ(
            RegCreateKeyExW(HKEY_CLASSES_ROOT, L".txt", 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        wchar_t current[64] = L"";
        DWORD size = sizeof current;
        if (RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(current), &size) !=
                ERROR_SUCCESS ||
            current[0] == L'\0') {
            const wchar_t kind[] = L"txtfile";
            RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kind), sizeof kind);
        }
        RegCloseKey(key);
    }

    void SetUp() override {
        RemoveTree(WorkRoot());
        RemoveTree(DesktopFolder() + L"\\sample");
        InstallProgram();
        for (const wchar_t* exe : kViewers)
            for (const auto& process : ProcessesNamed(exe)) atStart_.insert(process.id);
        seen_ = atStart_;
    }
    void TearDown() override {
        // The viewers that these tests made the shell start, and only those.
        for (const wchar_t* exe : kViewers)
            for (const auto& process : ProcessesNamed(exe))
                if (!atStart_.count(process.id)) EndProcess(process.id);
        RemoveTree(WorkRoot());
        RemoveTree(DesktopFolder() + L"\\sample");
    }
    std::vector<ProcessSeen> Started(const wchar_t* exe, DWORD timeoutMs = 15000) {
        auto fresh = WaitForNewProcesses(exe, seen_, timeoutMs);
        for (const auto& process : fresh) seen_.insert(process.id);
        return fresh;
    }

    static constexpr const wchar_t* kViewers[] = {L"winhlp32.exe", L"notepad.exe"};
    std::set<DWORD> atStart_;
    std::set<DWORD> seen_;
};

TEST_F(HelpTest, TheHelpButtonOpensTheFirstHelpFileFoundInTheWorkFolder) {
    App app(Fixture(L"helps.lzh"));
    ASSERT_NE(app.WaitForWindow(), nullptr);
    ASSERT_TRUE(app.Enabled(IDC_CMDHLP));
    // The first of the two, in the order the file system lists them.
    const auto helps = NamesIn(WorkRoot() + L"\\helps", L"*.hlp");
    ASSERT_EQ(helps.size(), 2u);

    app.Click(IDC_CMDHLP);
    const auto started = Started(L"winhlp32.exe");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(Contains(started[0].commandLine, WorkRoot() + L"\\helps\\" + helps[0]))
        << std::string(started[0].commandLine.begin(), started[0].commandLine.end());
    EXPECT_FALSE(app.WaitForMessageBox(300));
}

TEST_F(HelpTest, AfterTheCopyTheHelpButtonPointsIntoTheEmptyWorkFolderAndOpensNothing) {
    App app(Fixture(L"sample.lzh"));
    ASSERT_NE(app.WaitForWindow(), nullptr);
    app.Click(IDC_CMDCOPY);
    ASSERT_TRUE(IsFolder(DesktopFolder() + L"\\sample"));
    EXPECT_TRUE(app.Enabled(IDC_CMDHLP));
    app.Click(IDC_CMDHLP);
    EXPECT_TRUE(Started(L"winhlp32.exe", 1500).empty());
    EXPECT_FALSE(app.WaitForMessageBox(300)) << "the failure shows nothing";
}

TEST_F(HelpTest, TheReadmeMenuItemOpensTheProgramsOwnReadme) {
    App app;
    ASSERT_NE(app.WaitForWindow(), nullptr);
    app.Menu(IDM_README);
    const auto started = Started(L"notepad.exe");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(Contains(started[0].commandLine, InstalledProgramFolder() + L"\\readme.txt"))
        << std::string(started[0].commandLine.begin(), started[0].commandLine.end());
}

TEST_F(HelpTest, WithoutAReadmeTheMenuItemDoesNothingVisible) {
    ASSERT_TRUE(DeleteFileW((InstalledProgramFolder() + L"\\readme.txt").c_str()));
    App app;
    ASSERT_NE(app.WaitForWindow(), nullptr);
    app.Menu(IDM_README);
    EXPECT_TRUE(Started(L"notepad.exe", 1500).empty());
    EXPECT_FALSE(app.WaitForMessageBox(300));
    EXPECT_TRUE(app.Close());
}

TEST(ShippedReadme, IsJapaneseInCodePage932WithCrLf) {
    InstallProgram();
    const std::string bytes = ReadFileBytes(InstalledProgramFolder() + L"\\readme.txt");
    ASSERT_FALSE(bytes.empty());
    // Every line ends in CR LF, and the text reads back from code page 932 unchanged.
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "a line without CR at byte " << at;
    const int chars =
        MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    ASSERT_GT(chars, 0) << "not valid code page 932";
    std::wstring text(static_cast<size_t>(chars), L'\0');
    MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), chars);
    for (const wchar_t* part : {L"カペル", L"unlha32.dll", L"ﾃﾞｽｸﾄｯﾌﾟにｺﾋﾟｰ", L"\\tempa", L"kapelu.ini"})
        EXPECT_TRUE(Contains(text, part)) << std::wstring(part).size();
}

}  // namespace
}  // namespace e2e
