#include "platform/rules/search_pattern.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct SplitCase {
    const wchar_t* pattern;
    const wchar_t* folder;
    const wchar_t* name;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::wstring(c.pattern)); }

class SplitSearchPatternTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitSearchPatternTest, SplitsAtTheLastBackslash) {
    const SplitCase& c = GetParam();
    const SearchPattern split = SplitSearchPattern(c.pattern);
    EXPECT_EQ(split.folder, c.folder);
    EXPECT_EQ(split.name, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitSearchPatternTest,
    testing::Values(SplitCase{L"C:\\dl\\*.lzh", L"C:\\dl\\", L"*.lzh"}, SplitCase{L"C:\\tempa\\", L"C:\\tempa\\", L"*"},
                    SplitCase{L"C:\\tempa\\sample\\readme.txt", L"C:\\tempa\\sample\\", L"readme.txt"},
                    SplitCase{L"C:*.txt", L"C:", L"*.txt"}, SplitCase{L"*.txt", L"", L"*.txt"},
                    SplitCase{L"", L"", L"*"}, SplitCase{L"\\\\server\\share\\*.lzh", L"\\\\server\\share\\", L"*.lzh"},
                    // 表 is one character: no byte of its code-page form can be taken for the separator.
                    SplitCase{L"C:\\\u8868\u793A\\\u30BD\u30D5\u30C8.txt", L"C:\\\u8868\u793A\\",
                              L"\u30BD\u30D5\u30C8.txt"}));

struct FolderCase {
    const wchar_t* file;
    const wchar_t* folder;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::wstring(c.file)); }

class FolderOfFileTest : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderOfFileTest, KeepsTheBackslashOnlyAtADrivesRoot) {
    EXPECT_EQ(FolderOfFile(GetParam().file), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderOfFileTest,
                         testing::Values(FolderCase{L"C:\\app\\kapelu.exe", L"C:\\app"},
                                         FolderCase{L"C:\\kapelu.exe", L"C:\\"}, FolderCase{L"d:\\kapelu.exe", L"d:\\"},
                                         FolderCase{L"C:\\a b\\c\\kapelu.exe", L"C:\\a b\\c"},
                                         FolderCase{L"\\\\server\\share\\kapelu.exe", L"\\\\server\\share"},
                                         FolderCase{L"kapelu.exe", L""}));

}  // namespace
}  // namespace platform
