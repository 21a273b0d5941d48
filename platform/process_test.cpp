#include "platform/error.h"
#include "platform/files.h"
#include "platform/kernel_handles.h"
#include "platform/process.h"
#include "platform/test_folder.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing_support::Exists;
using testing_support::TestFolder;

std::wstring EchoProgram() { return ProgramFolder() + L"\\command_line_echo.exe"; }

// Starts the echo program with exactly this command line, waits for it, and gives
// what its CommandLineText was.
std::wstring CommandLineTextOf(std::wstring commandLine, const std::wstring& echoFile) {
    SetEnvironmentVariableW(L"KAPELU_ECHO_FILE", echoFile.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(EchoProgram().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return L"<not started>";
    ObjectHandle process(started.hProcess);
    ObjectHandle thread(started.hThread);
    WaitForSingleObject(process.get(), 60000);
    const std::vector<std::wstring> lines = ReadTextLines(echoFile);
    DeleteFileW(echoFile.c_str());
    return lines.size() == 1 ? lines[0] : L"<" + std::to_wstring(lines.size()) + L" lines>";
}

TEST(CommandLineTextTest, IsWhatFollowsTheProgramsNameAndItsBlanks) {
    TestFolder t;
    const std::wstring quoted = L"\"" + EchoProgram() + L"\"";
    struct Case {
        std::wstring commandLine;
        std::wstring text;
    };
    const Case cases[] = {
        {quoted, L""},
        {quoted + L"   ", L""},
        {quoted + L"  C:\\dl\\Sample.LZH", L"C:\\dl\\Sample.LZH"},
        {quoted + L" \"C:\\my dl\\\u8868\u793A.lzh\"  ", L"\"C:\\my dl\\\u8868\u793A.lzh\"  "},
        {EchoProgram() + L"\tC:\\a.lzh b", L"C:\\a.lzh b"},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandLineTextOf(c.commandLine, t / L"echo.txt"), c.text) << c.commandLine;
}

TEST(RunCommandTest, StartsTheProgramWithItsArgumentsAndReturnsAtOnce) {
    TestFolder t;
    const std::wstring echoFile = t / L"echo.txt";
    SetEnvironmentVariableW(L"KAPELU_ECHO_FILE", echoFile.c_str());
    RunCommand(L"\"" + EchoProgram() + L"\" \"C:\\tempa\\\u30BD\u30D5\u30C8\"");
    // The program runs on its own: wait for its record (no time is asserted).
    for (int i = 0; i < 600 && !Exists(echoFile); ++i) Sleep(100);
    ASSERT_TRUE(Exists(echoFile));
    EXPECT_EQ(ReadTextLines(echoFile), std::vector<std::wstring>{L"\"C:\\tempa\\\u30BD\u30D5\u30C8\""});
}

TEST(RunCommandTest, FailsForAProgramThatIsNotThere) {
    TestFolder t;
    try {
        RunCommand(L"\"" + (t / L"missing.exe") + L"\" x");
        ADD_FAILURE() << "started a missing program";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), unsigned(ERROR_FILE_NOT_FOUND));
    }
}

TEST(RunCommandTest, ABareProgramNameIsNeverTakenFromTheCurrentFolder) {
    // The current folder is, as a rule, where the user opened an archive: a download
    // folder that holds a "cmd.exe" (here no program at all) must not have it started
    // in the system's place.
    TestFolder t;
    t.File(L"cmd.exe", "not a program");
    const std::wstring ran = t / L"ran.txt";
    wchar_t saved[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryW(t.path().c_str()));
    bool started = true;
    try {
        RunCommand(L"cmd.exe /c echo ran> " + ran);
    } catch (const Error& e) {
        started = false;
        ADD_FAILURE() << e.what();
    }
    SetCurrentDirectoryW(saved);
    ASSERT_TRUE(started);
    for (int i = 0; i < 600 && !Exists(ran); ++i) Sleep(100);
    EXPECT_TRUE(Exists(ran)) << "the system's cmd.exe ran";
}

TEST(LowerCaseTest, LowersEveryLetter) {
    struct Case {
        const wchar_t* text;
        const wchar_t* lower;
    };
    const Case cases[] = {
        {L"C:\\DL\\Sample.LZH", L"c:\\dl\\sample.lzh"},
        {L"\u8868\u793A\u30BD\u30D5\u30C8.TXT", L"\u8868\u793A\u30BD\u30D5\u30C8.txt"},  // kana and kanji stay
        {L"\uFF21\uFF22\uFF23", L"\uFF41\uFF42\uFF43"},                                  // full-width ABC
        {L"\u00C0\u00C9\u0391", L"\u00E0\u00E9\u03B1"},                                  // ÀÉΑ
        {L"123_- ", L"123_- "},
        {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(LowerCase(c.text), c.lower);
}

}  // namespace
}  // namespace platform
