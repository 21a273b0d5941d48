// A folder that MatchFirst last looked into can be deleted and moved at once, before
// the search has run out: nothing of the search holds the folder open.
#include "platform/files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

std::wstring ScratchFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + name;
}

void Touch(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

TEST(OpenSearchTest, AFolderWithASearchPendingCanBeMovedAndRemoved) {
    const std::wstring folder = ScratchFolder(L"kapelu-open-search");
    const std::wstring moved = folder + L"-moved";
    CreateDirectoryW(folder.c_str(), nullptr);
    Touch(folder + L"\\a.txt");
    Touch(folder + L"\\b.txt");
    ASSERT_FALSE(MatchFirst(folder + L"\\*.txt").empty());  // one more match is still to come

    ASSERT_TRUE(MoveFileExW(folder.c_str(), moved.c_str(), 0)) << GetLastError();
    EXPECT_FALSE(MatchNext().empty()) << "the search still gives its second match";
    DeleteFileW((moved + L"\\a.txt").c_str());
    DeleteFileW((moved + L"\\b.txt").c_str());
    EXPECT_TRUE(RemoveDirectoryW(moved.c_str())) << GetLastError();
}

}  // namespace
}  // namespace platform
