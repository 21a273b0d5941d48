// The command text as the archiver gets it: the bytes in the system's code page 932
// that Unlha receives, for the archive of the program's own example (Sample.LZH in
// C:\dl, unpacked into C:\tempa\sample) and for names whose double-byte characters
// end in the byte of a backslash (表 is 0x95 0x5C).
#include "platform/codepage.h"
#include "viewer/rules/unlha_command.h"

#include <gtest/gtest.h>

#include <string>

namespace viewer {
namespace {

TEST(UnlhaCommandBytesTest, QuoteArchiveThenBlankWorkFolderBackslashBlankStarDotStarQuote) {
    const struct {
        const wchar_t* archive;
        const wchar_t* workFolder;
        std::string bytes;
    } cases[] = {
        {L"C:\\dl\\Sample.LZH", L"C:\\tempa\\sample", "x \"C:\\dl\\Sample.LZH\" C:\\tempa\\sample\\ *.*\""},
        {L"C:\\My Files\\表示.lzh", L"D:\\tempa\\表示",
         "x \"C:\\My Files\\\x95\x5C\x8E\xA6.lzh\" D:\\tempa\\\x95\x5C\x8E\xA6\\ *.*\""},
        {L"\\\\server\\share\\a b.lzh", L"C:\\tempa\\a b", "x \"\\\\server\\share\\a b.lzh\" C:\\tempa\\a b\\ *.*\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ToCodePage(UnlhaCommandText(c.archive, c.workFolder)), c.bytes)
            << ::testing::PrintToString(std::wstring(c.archive));
    }
}

}  // namespace
}  // namespace viewer
