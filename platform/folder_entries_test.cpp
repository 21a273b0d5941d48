// What lies at a path and what a folder holds, on real files with real attributes.
#include "platform/error.h"
#include "platform/folder_entries.h"
#include "platform/test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

TEST(FolderEntries, KindOfAPath) {
    testing_support::TestFolder folder;
    const std::wstring file = folder.File(L"a.txt");
    EXPECT_EQ(KindOf(folder.path()), PathKind::Folder);
    EXPECT_EQ(KindOf(file), PathKind::File);
    EXPECT_EQ(KindOf(folder / L"missing"), PathKind::Missing);
    EXPECT_EQ(KindOf(folder / L"missing\\deeper"), PathKind::Missing);
}

TEST(FolderEntries, EveryEntryWithTheAttributesThatDecideADeletion) {
    testing_support::TestFolder folder;
    folder.File(L"plain.txt");
    folder.File(L"hidden.txt", "x", FILE_ATTRIBUTE_HIDDEN);
    folder.File(L"desktop.ini", "x", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    folder.File(L"kept.doc", "x", FILE_ATTRIBUTE_READONLY);
    folder.File(L"表示.txt");
    ASSERT_TRUE(CreateDirectoryW((folder / L"sub").c_str(), nullptr));

    auto entries = ListFolder(folder.path());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 6u) << "no . or ..";
    const struct {
        const wchar_t* name;
        bool folder, hidden, system, readOnly;
    } expected[] = {
        {L"desktop.ini", false, true, true, false}, {L"hidden.txt", false, true, false, false},
        {L"kept.doc", false, false, false, true},   {L"plain.txt", false, false, false, false},
        {L"sub", true, false, false, false},        {L"表示.txt", false, false, false, false},
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].folder, expected[i].folder) << i;
        EXPECT_EQ(entries[i].hidden, expected[i].hidden) << i;
        EXPECT_EQ(entries[i].system, expected[i].system) << i;
        EXPECT_EQ(entries[i].readOnly, expected[i].readOnly) << i;
    }
    SetFileAttributesW((folder / L"kept.doc").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FolderEntries, AnEmptyFolderHoldsNothingAndAMissingOneFails) {
    testing_support::TestFolder folder;
    EXPECT_TRUE(ListFolder(folder.path()).empty());
    EXPECT_THROW(ListFolder(folder / L"missing"), Error);
}

}  // namespace
}  // namespace platform
