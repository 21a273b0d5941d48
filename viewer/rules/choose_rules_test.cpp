#include "texts/rules/program_texts.h"
#include "viewer/rules/choose_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(SelectedFilePath, OneBackslashBetweenFolderAndName) {
    const struct {
        const wchar_t *folder, *name, *expected;
    } cases[] = {
        {L"C:\\", L"Sample.LZH", L"C:\\Sample.LZH"},  // a drive's root keeps its one backslash
        {L"d:\\", L"a.exe", L"d:\\a.exe"},
        {L"C:\\dl", L"Sample.LZH", L"C:\\dl\\Sample.LZH"},
        {L"C:\\d", L"x.lzh", L"C:\\d\\x.lzh"},                  // 4 characters: not a root
        {L"C:\\表示", L"ソフト.lzh", L"C:\\表示\\ソフト.lzh"},  // characters, not Shift_JIS bytes
        {L"C:\\dl\\sub folder", L"b.lzh", L"C:\\dl\\sub folder\\b.lzh"},
    };
    for (const auto& c : cases) EXPECT_EQ(viewer::SelectedFilePath(c.folder, c.name), c.expected) << c.folder;
}

TEST(MediaPrompt, TwoLinesBrokenByALoneCarriageReturn) {
    EXPECT_EQ(std::wstring(texts::kMediaPrompt),
              L"フロッピーまたは ＣＤ－ＲＯＭをセットして\x000D"
              L"OKをクリックしてください");
    EXPECT_EQ(std::wstring(texts::kMediaPrompt).find(L'\n'), std::wstring::npos);
    EXPECT_EQ(std::wstring(texts::kMediaPromptTitle), L"メディアの挿入");
    EXPECT_EQ(viewer::kMediaPromptCode, 49);
}

TEST(FallbackDrive, TheProgramsDriveElseTheWindowsFoldersElseC) {
    const struct {
        const wchar_t *program, *windows, *expected;
    } cases[] = {
        {L"D:\\tools\\kapelu", L"C:\\windows", L"D:"},
        {L"e:\\", L"C:\\windows", L"e:"},
        {L"\\\\server\\share\\kapelu", L"C:\\windows", L"C:"},
        {L"\\\\server\\share", L"F:\\WINNT", L"F:"},
        {L"\\\\server\\share", L"", L"C:"},
        {L"1:\\odd", L"", L"C:"},
        {L"", L"G:\\windows", L"G:"},
    };
    for (const auto& c : cases) EXPECT_EQ(viewer::FallbackDrive(c.program, c.windows), c.expected) << c.program;
}

}  // namespace
