#include "platform/rules/list_rules.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Names = std::vector<std::wstring>;

TEST(ListRulesTest, SplitsTheFileListsPatterns) {
    EXPECT_EQ(SplitPatterns(L"*.lzh;*.LZH;*.exe;*.EXE"), (Names{L"*.lzh", L"*.LZH", L"*.exe", L"*.EXE"}));
    EXPECT_EQ(SplitPatterns(L"*.*"), (Names{L"*.*"}));
    EXPECT_EQ(SplitPatterns(L";a;;b;"), (Names{L"a", L"b"}));
    EXPECT_EQ(SplitPatterns(L""), Names{});
}

TEST(ListRulesTest, ListsEachFileOnceInNameOrder) {
    // On a case-blind file system "*.lzh" and "*.LZH" find the same files.
    const Names merged = MergeFileNames({{L"b.lzh", L"A.LZH"}, {L"b.lzh", L"A.LZH"}, {L"setup.exe"}, {L"setup.exe"}});
    EXPECT_EQ(merged, (Names{L"A.LZH", L"b.lzh", L"setup.exe"}));
    EXPECT_EQ(MergeFileNames({{L"Zed.lzh", L"ａ.lzh", L"Ａ.LZH"}}), (Names{L"Zed.lzh", L"ａ.lzh"}));
    EXPECT_EQ(MergeFileNames({}), Names{});
}

TEST(ListRulesTest, FolderChainRunsFromTheRootDown) {
    EXPECT_EQ(FolderChain(L"C:\\a\\b"), (Names{L"C:\\", L"C:\\a", L"C:\\a\\b"}));
    EXPECT_EQ(FolderChain(L"C:\\"), (Names{L"C:\\"}));
    EXPECT_EQ(FolderChain(L"c:\\ソフト\\表示\\"), (Names{L"c:\\", L"c:\\ソフト", L"c:\\ソフト\\表示"}));
    EXPECT_EQ(FolderChain(L"\\\\server\\share"), (Names{L"\\\\server\\share"}));
}

TEST(ListRulesTest, DriveTextBeginsWithLetterAndColon) {
    EXPECT_EQ(DriveText(L'C', L"SYSTEM"), L"c: [SYSTEM]");
    EXPECT_EQ(DriveText(L'A', L""), L"a:");
    struct Case {
        const wchar_t* text;
        const wchar_t* root;
    } cases[] = {
        {L"c: [SYSTEM]", L"C:\\"}, {L"a:", L"A:\\"}, {L"Z:\\work", L"Z:\\"}, {L"", L""}, {L"1:", L""}, {L"cc", L""}};
    for (const auto& c : cases) EXPECT_EQ(DriveRootOf(c.text), c.root) << c.text;
}

}  // namespace
}  // namespace platform
