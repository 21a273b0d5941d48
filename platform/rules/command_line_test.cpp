#include "platform/rules/command_line.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct CommandLineCase {
    const wchar_t* commandLine;
    const wchar_t* arguments;
};

void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::wstring(c.commandLine));
}

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, KeepsEverythingAfterTheNameAndItsBlanks) {
    EXPECT_EQ(ArgumentsAfterProgramName(GetParam().commandLine), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    testing::Values(CommandLineCase{L"kapelu.exe", L""}, CommandLineCase{L"kapelu.exe   ", L""},
                    CommandLineCase{L"", L""}, CommandLineCase{L"kapelu.exe C:\\dl\\Sample.LZH", L"C:\\dl\\Sample.LZH"},
                    CommandLineCase{L"kapelu.exe \t C:\\dl\\a.lzh", L"C:\\dl\\a.lzh"},
                    CommandLineCase{L"kapelu.exe C:\\dl\\a.lzh  ", L"C:\\dl\\a.lzh  "},  // trailing blanks stay
                    CommandLineCase{L"kapelu.exe \"C:\\my dl\\a.lzh\"", L"\"C:\\my dl\\a.lzh\""},  // quotes stay
                    CommandLineCase{L"\"C:\\Program Files\\kapelu\\kapelu.exe\" C:\\a.lzh", L"C:\\a.lzh"},
                    CommandLineCase{L"\"C:\\Program Files\\kapelu\\kapelu.exe\"C:\\a.lzh",
                                    L""},                                      // argv[0] runs on to a blank
                    CommandLineCase{L"\"C:\\Program Files\\kapelu.exe", L""},  // never closed
                    CommandLineCase{L"C:\\my\" \"dir\\kapelu.exe x", L"x"},    // quotes inside the name
                    CommandLineCase{L"kapelu.exe a  b", L"a  b"},
                    CommandLineCase{L"kapelu.exe \u8868\u793A.lzh", L"\u8868\u793A.lzh"}));

TEST(ProgramNameOfTest, TheNameAsTheSameScanEndsItWithoutItsQuotes) {
    const struct {
        const wchar_t *commandLine, *name;
    } cases[] = {
        {L"explorer.exe \"C:\\Desk\\a b\"", L"explorer.exe"},
        {L"\"C:\\my dl\\a.exe\" x", L"C:\\my dl\\a.exe"},
        {L"cmd.exe\t/c", L"cmd.exe"},
        {L"a\"b c\"d e", L"ab cd"},
        {L"notepad", L"notepad"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgramNameOf(c.commandLine), c.name) << c.commandLine;
}

}  // namespace
}  // namespace platform
