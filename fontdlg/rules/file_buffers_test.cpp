// The file-name and title buffers of the open and save dialogs.
#include <gtest/gtest.h>

#include "fontdlg/rules/file_dialog_buffers.h"

namespace fontdlg {
namespace {

using namespace std::string_literals;

TEST(FileNameBuffer, EarlierNameThenNulsToExactlyTheSize) {
    EXPECT_EQ(FileNameBuffer(L"a.txt", 8), L"a.txt\0\0\0"s);
    EXPECT_EQ(FileNameBuffer(L"", 3), L"\0\0\0"s);
    EXPECT_EQ(FileNameBuffer(L"abcdef", 4), L"abc\0"s);  // cut so that a NUL ends it
    EXPECT_EQ(FileNameBuffer(L"abc", 4), L"abc\0"s);
    EXPECT_EQ(FileNameBuffer(L"abc", 1), L"\0"s);
    EXPECT_EQ(FileNameBuffer(L"表ソ.txt", 255)->size(), 255u);
}

TEST(FileNameBuffer, NoBufferBelowOneCharacter) {
    EXPECT_FALSE(FileNameBuffer(L"a.txt", 0));
    EXPECT_FALSE(FileNameBuffer(L"a.txt", -5));
}

TEST(FileTitleBuffer, KeepsTheSizeOfANewObjectsBuffer) {
    EXPECT_EQ(FileTitleBuffer(std::wstring(254, L' ')), std::wstring(254, L' ') + L'\0');
    EXPECT_EQ(FileTitleBuffer(L"a.txt"), L"a.txt" + std::wstring(250, L'\0'));
    const std::wstring longTitle(300, L'x');
    EXPECT_EQ(FileTitleBuffer(longTitle), longTitle + L'\0');
}

TEST(ReturnedFileName, BareNameWithoutTheRestOfTheEarlierOne) {
    const std::wstring afterShorterName = L"C:\\a.txt\0ongname.txt\0\0\0"s;
    EXPECT_EQ(ReturnedFileName(afterShorterName, 0), L"C:\\a.txt");
    EXPECT_EQ(ReturnedFileName(L"C:\\dir\\b.txt\0\0"s, 0x2 | 0x800), L"C:\\dir\\b.txt");
}

TEST(ReturnedFileName, MultipleSelectionKeepsEveryNameUpToTwoNuls) {
    EXPECT_EQ(ReturnedFileName(L"C:\\dir\0a.txt\0b.txt\0\0junk\0"s, kAllowMultiSelect), L"C:\\dir\0a.txt\0b.txt"s);
}

TEST(ReturnedFileName, NameThatFillsTheBufferIsKeptWhole) {
    EXPECT_EQ(ReturnedFileName(L"C:\\abcd\0"s, 0), L"C:\\abcd");
    EXPECT_EQ(ReturnedFileName(L"C:\\d\0abc\0"s, kAllowMultiSelect), L"C:\\d\0abc"s);
    EXPECT_EQ(ReturnedFileName(L"\0\0\0"s, kAllowMultiSelect), L"");
}

TEST(ReturnedFileTitle, BareTitle) {
    EXPECT_EQ(ReturnedFileTitle(L"a.txt\0      \0"s), L"a.txt");
    EXPECT_EQ(ReturnedFileTitle(L"\0"s), L"");
}

}  // namespace
}  // namespace fontdlg
