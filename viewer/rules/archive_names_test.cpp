#include "viewer/rules/archive_names.h"

#include <gtest/gtest.h>

#include <cwctype>

namespace viewer {
namespace {

// The lower-casing of the file services, for ASCII letters (the cases below need no more).
std::wstring Lower(std::wstring s) {
    for (auto& c : s)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return s;
}

struct NamesCase {
    const wchar_t* archivePath;
    const wchar_t* desktopPath;
    const wchar_t* fileName;
    const wchar_t* baseName;
    const wchar_t* desktopTarget;
    const wchar_t* workRoot;
    const wchar_t* workFolder;
};

// A failing row names its archive path, not "56-byte object".
void PrintTo(const NamesCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::wstring(c.archivePath)); }

class ArchiveNamesTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(ArchiveNamesTest, DerivesEveryName) {
    const NamesCase& c = GetParam();
    const std::wstring fileName = PaddedFileName(Lower(NamePartOf(c.archivePath)));
    const std::wstring baseName = BaseNameOf(fileName);
    const std::wstring workRoot = WorkRootOf(c.desktopPath);
    EXPECT_EQ(fileName, c.fileName);
    EXPECT_EQ(baseName, c.baseName);
    EXPECT_EQ(DesktopTargetOf(c.desktopPath, baseName), c.desktopTarget);
    EXPECT_EQ(workRoot, c.workRoot);
    EXPECT_EQ(WorkFolderOf(workRoot, baseName), c.workFolder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveNamesTest,
    ::testing::Values(
        NamesCase{L"C:\\dl\\Sample.LZH", L"C:\\WINDOWS\\DESKTOP", L"sample.lzh", L"sample",
                  L"C:\\WINDOWS\\DESKTOP\\sample", L"C:\\tempa", L"C:\\tempa\\sample"},
        // Five characters: the last four go, whatever they are.
        NamesCase{L"C:\\dl\\a.lzh", L"D:\\Desk", L"a.lzh", L"a", L"D:\\Desk\\a", L"D:\\tempa", L"D:\\tempa\\a"},
        // Four characters: padded with five underscores, then cut by four.
        NamesCase{L"C:\\dl\\b.lz", L"C:\\Desk", L"b.lz_____", L"b.lz_", L"C:\\Desk\\b.lz_", L"C:\\tempa",
                  L"C:\\tempa\\b.lz_"},
        // A path that ends in a backslash: the empty name gives one underscore.
        NamesCase{L"C:\\dl\\", L"C:\\Desk", L"_____", L"_", L"C:\\Desk\\_", L"C:\\tempa", L"C:\\tempa\\_"},
        // Shift_JIS puts 0x5C in the second byte of 表 and ソ: as characters they are no backslash.
        NamesCase{L"C:\\ソフト\\表示.lzh", L"C:\\Desk", L"表示.lzh", L"表示", L"C:\\Desk\\表示", L"C:\\tempa",
                  L"C:\\tempa\\表示"},
        NamesCase{L"C:\\dl\\ソフト.LZH", L"C:\\デスク", L"ソフト.lzh", L"ソフト", L"C:\\デスク\\ソフト", L"C:\\tempa",
                  L"C:\\tempa\\ソフト"},
        // readme.lzh and readme.exe share one work folder and one desktop target.
        NamesCase{L"C:\\dl\\readme.exe", L"C:\\Desk", L"readme.exe", L"readme", L"C:\\Desk\\readme", L"C:\\tempa",
                  L"C:\\tempa\\readme"},
        NamesCase{L"C:\\dl\\readme.lzh", L"C:\\Desk", L"readme.lzh", L"readme", L"C:\\Desk\\readme", L"C:\\tempa",
                  L"C:\\tempa\\readme"},
        // No backslash at all (a relative name on the command line): the whole text is the name.
        NamesCase{L"Sample.lzh", L"C:\\Desk", L"sample.lzh", L"sample", L"C:\\Desk\\sample", L"C:\\tempa",
                  L"C:\\tempa\\sample"},
        NamesCase{L"", L"C:\\Desk", L"_____", L"_", L"C:\\Desk\\_", L"C:\\tempa", L"C:\\tempa\\_"},
        // A desktop on a network share (a redirected desktop): the share stands for the drive.
        NamesCase{L"C:\\dl\\Sample.LZH", L"\\\\server\\home\\desk", L"sample.lzh", L"sample",
                  L"\\\\server\\home\\desk\\sample", L"\\\\server\\home\\tempa", L"\\\\server\\home\\tempa\\sample"}));

TEST(NamePartOfTest, TakesOnlyWhatFollowsTheLastBackslash) {
    EXPECT_EQ(NamePartOf(L"C:\\a\\b\\c.lzh"), L"c.lzh");
    EXPECT_EQ(NamePartOf(L"\\\\server\\share\\x.lzh"), L"x.lzh");
    EXPECT_EQ(NamePartOf(L"C:x.lzh"), L"C:x.lzh");
}

}  // namespace
}  // namespace viewer
