#include "platform/error.h"
#include "platform/files.h"
#include "platform/test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

using testing_support::TestFolder;

std::vector<std::wstring> AllMatches(const std::wstring& pattern) {
    std::vector<std::wstring> names;
    for (std::wstring name = MatchFirst(pattern); !name.empty(); name = MatchNext()) names.push_back(name);
    return names;
}

std::vector<std::wstring> Sorted(std::vector<std::wstring> names) {
    std::sort(names.begin(), names.end());
    return names;
}

class MatchTest : public testing::Test {
protected:
    void SetUp() override {
        folder_.File(L"README.TXT");
        folder_.File(L"a.txt");
        folder_.File(L"b.TXT");
        folder_.File(L"help.hlp");
        folder_.File(L"page.html");
        folder_.File(L"notes.txt.bak");
        folder_.File(L"\u8868\u793A.txt");        // 表示.txt: 表 is 0x95 0x5C in code page 932
        folder_.File(L"\u30BD\u30D5\u30C8.txt");  // ソフト.txt: ソ is 0x83 0x5C
        folder_.File(L"hidden.txt", "x", FILE_ATTRIBUTE_HIDDEN);
        folder_.File(L"system.txt", "x", FILE_ATTRIBUTE_SYSTEM);
        folder_.Folder(L"folder.txt");
        folder_.Folder(L"sub");
        folder_.File(L"sub\\inner.txt");
    }
    std::wstring In(const std::wstring& name) const { return folder_.path() + L"\\" + name; }

    TestFolder folder_;
};

TEST_F(MatchTest, MatchesStoredNamesIgnoringCase) {
    EXPECT_EQ(MatchFirst(In(L"readme.txt")), L"README.TXT");
    EXPECT_EQ(MatchFirst(In(L"ReadMe.Txt")), L"README.TXT");
    EXPECT_EQ(MatchFirst(In(L"A.TXT")), L"a.txt");
    EXPECT_EQ(MatchFirst(In(L"*.HLP")), L"help.hlp");
    EXPECT_EQ(MatchFirst(In(L"nothing.txt")), L"");
}

TEST_F(MatchTest, FindsEveryPlainFileAndNeverFoldersHiddenOrSystemFiles) {
    const std::vector<std::wstring> expected{L"README.TXT", L"a.txt", L"b.TXT", L"\u30BD\u30D5\u30C8.txt",
                                             L"\u8868\u793A.txt"};
    EXPECT_EQ(Sorted(AllMatches(In(L"*.txt"))), Sorted(expected));
    EXPECT_EQ(MatchFirst(In(L"hidden.txt")), L"");
    EXPECT_EQ(MatchFirst(In(L"system.txt")), L"");
    EXPECT_EQ(MatchFirst(In(L"folder.txt")), L"");
    EXPECT_EQ(MatchFirst(In(L"sub")), L"");
}

TEST_F(MatchTest, TrailingBackslashStandsForEveryName) {
    const std::vector<std::wstring> expected{
        L"README.TXT",      L"a.txt", L"b.TXT", L"help.hlp", L"notes.txt.bak", L"page.html", L"\u30BD\u30D5\u30C8.txt",
        L"\u8868\u793A.txt"};
    EXPECT_EQ(Sorted(AllMatches(folder_.path() + L"\\")), Sorted(expected));
    EXPECT_EQ(MatchFirst(In(L"sub\\")), L"inner.txt");
}

TEST_F(MatchTest, ARepeatedSearchGivesTheSameNamesInTheSameOrder) {
    const std::vector<std::wstring> first = AllMatches(In(L"*"));
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(AllMatches(In(L"*")), first);
}

TEST_F(MatchTest, JapaneseNamesWhoseCodePageBytesHoldABackslash) {
    EXPECT_EQ(MatchFirst(In(L"\u8868*")), L"\u8868\u793A.txt");
    EXPECT_EQ(MatchFirst(In(L"?\u793A.txt")), L"\u8868\u793A.txt");
    EXPECT_EQ(MatchFirst(In(L"\u30BD\u30D5\u30C8.TXT")), L"\u30BD\u30D5\u30C8.txt");
    // A folder named 表示 holding ソフト.txt.
    folder_.Folder(L"\u8868\u793A");
    folder_.File(L"\u8868\u793A\\\u30BD\u30D5\u30C8.txt");
    EXPECT_EQ(MatchFirst(In(L"\u8868\u793A\\*.txt")), L"\u30BD\u30D5\u30C8.txt");
    EXPECT_EQ(MatchFirst(In(L"\u8868\u793A\\")), L"\u30BD\u30D5\u30C8.txt");
}

TEST_F(MatchTest, MatchesTheLongNameOnlyNeverTheShortOne) {
    // The system's own matching would take page.html for "*.htm" by its 8.3 name.
    EXPECT_EQ(MatchFirst(In(L"*.htm")), L"");
    EXPECT_EQ(MatchFirst(In(L"*.txt")).find(L".bak"), std::wstring::npos);
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_NE(GetShortPathNameW(In(L"notes.txt.bak").c_str(), shortPath, MAX_PATH), 0u);
    const std::wstring shortName = std::wstring(shortPath).substr(std::wstring(shortPath).rfind(L'\\') + 1);
    ASSERT_NE(shortName, L"notes.txt.bak") << "the file system gives no short names";
    EXPECT_EQ(MatchFirst(In(shortName)), L"");
}

TEST_F(MatchTest, MissingOrEmptyFoldersMatchNothing) {
    EXPECT_EQ(MatchFirst(In(L"missing\\*.txt")), L"");
    EXPECT_EQ(MatchFirst(In(L"missing\\")), L"");
    EXPECT_EQ(MatchFirst(In(L"a.txt\\*")), L"");  // a file taken for a folder
    folder_.Folder(L"empty");
    folder_.Folder(L"onlyfolders\\work1");
    EXPECT_EQ(MatchFirst(In(L"empty\\")), L"");
    EXPECT_EQ(MatchFirst(In(L"onlyfolders\\")), L"");
}

TEST_F(MatchTest, APatternThatCannotBeSearchedFails) { EXPECT_THROW(MatchFirst(In(L"s?b\\*.txt")), Error); }

TEST_F(MatchTest, OneSearchAtATime) {
    EXPECT_EQ(MatchFirst(In(L"*.hlp")), L"help.hlp");
    EXPECT_EQ(MatchNext(), L"");
    EXPECT_EQ(MatchNext(), L"");  // stays at the end

    EXPECT_FALSE(MatchFirst(In(L"*.txt")).empty());
    EXPECT_EQ(MatchFirst(In(L"sub\\*")), L"inner.txt");  // a new search ends the old one
    EXPECT_EQ(MatchNext(), L"");
}

TEST_F(MatchTest, ARelativePatternSearchesTheCurrentFolder) {
    wchar_t saved[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryW(folder_.path().c_str()));
    const std::wstring found = MatchFirst(L"*.hlp");
    SetCurrentDirectoryW(saved);
    EXPECT_EQ(found, L"help.hlp");
}

}  // namespace
}  // namespace platform
