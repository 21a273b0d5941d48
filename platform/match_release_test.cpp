// A name found by MatchFirst must not hold its folder: the viewer moves the work
// folder to the desktop and deletes the work root right after it looked for texts.
#include "platform/files.h"
#include "platform/test_folder.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MatchRelease, AFolderJustSearchedCanBeMovedAndRemoved) {
    testing_support::TestFolder root;
    const std::wstring work = root / L"work";
    ASSERT_TRUE(CreateDirectoryW(work.c_str(), nullptr));
    // Two matches: the search is not finished when the first is given.
    for (const wchar_t* name : {L"a.hlp", L"b.hlp"}) {
        HANDLE file = CreateFileW((work + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    ASSERT_FALSE(MatchFirst(work + L"\\*.hlp").empty());  // one match left unread

    const std::wstring moved = root / L"moved";
    ASSERT_TRUE(MoveFileExW(work.c_str(), moved.c_str(), 0)) << "error " << GetLastError();
    DeleteFiles(moved + L"\\*.*");
    EXPECT_TRUE(RemoveDirectoryW(moved.c_str())) << "error " << GetLastError();
    EXPECT_FALSE(MatchNext().empty()) << "the unread match is still given";
}

}  // namespace
}  // namespace platform
