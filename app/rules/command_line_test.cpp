#include "app/rules/command_line.h"
#include "app/rules/leftover_work_root.h"
#include "texts/rules/program_texts.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ArchivePathFromCommandLineTest, DropsOneEnclosingPairOfQuotesOnly) {
    struct Case {
        const wchar_t* commandLine;
        const wchar_t* archivePath;
    } cases[] = {
        {L"\"C:\\My Files\\a.lzh\"", L"C:\\My Files\\a.lzh"},
        {L"C:\\dl\\a.lzh", L"C:\\dl\\a.lzh"},
        {L"\"\"C:\\a.lzh\"\"", L"\"C:\\a.lzh\""},
        {L"\"C:\\a.lzh", L"\"C:\\a.lzh"},
        {L"C:\\a.lzh\"", L"C:\\a.lzh\""},
        {L"\"", L"\""},
        {L"\"\"", L""},
        {L" C:\\a.lzh ", L" C:\\a.lzh "},  // blanks are kept: the path is used as typed
    };
    for (const auto& c : cases) EXPECT_EQ(ArchivePathFromCommandLine(c.commandLine), c.archivePath);
}

TEST(LeftoverWorkRootTest, LooksAtTheProgramsDrive) {
    EXPECT_EQ(LeftoverTestPath(L"D:\\Programs\\kapelu"), L"D:\\tempa\\");
    EXPECT_EQ(LeftoverTestPath(L"C:\\"), L"C:\\tempa\\");
    // Started from a network share: the share's own "\tempa", never "\\\tempa".
    EXPECT_EQ(LeftoverTestPath(L"\\\\server\\tools\\kapelu"), L"\\\\server\\tools\\tempa\\");
    EXPECT_EQ(LeftoverPrompt(L"\\\\server\\tools\\kapelu"),
              L"\\\\server\\tools\\tempaフォルダを\r削除してもう一度起動してください");
    EXPECT_EQ(LeftoverPrompt(L"D:\\Programs\\kapelu"), L"D:\\tempaフォルダを\r削除してもう一度起動してください");
    EXPECT_EQ(std::wstring(texts::kLeftoverTitle), L"エラーです！！");
    EXPECT_EQ(kLeftoverCode, 64);
}

}  // namespace
}  // namespace app
