#include "platform/deferred_deletion.h"

#include "platform/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;
using platform::DeferredDeletion;
using platform::testing_support::TestFolder;

std::set<std::wstring> NamesIn(const std::wstring& folder) {
    std::set<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().wstring());
    return names;
}

// A work folder as the archiver leaves it: files in subfolders, one of them read-only.
void MakeTree(const TestFolder& where, const std::wstring& name) {
    fs::create_directories(where / (name + L"\\doc\\deep"));
    where.File(name + L"\\readme.txt", "R");
    where.File(name + L"\\doc\\deep\\locked.txt", "L", FILE_ATTRIBUTE_READONLY);
}

TEST(DeferredDeletionTest, MovesAFolderAwayAtOnceAndDeletesItOnItsThread) {
    TestFolder work, aside;
    MakeTree(work, L"soft");
    work.File(L"mine.txt", "the user's");
    DeferredDeletion deletion(aside.path());

    ASSERT_TRUE(deletion.PutAside(work / L"soft"));
    EXPECT_FALSE(fs::exists(work / L"soft")) << "gone from its place before any deletion";
    ASSERT_EQ(deletion.aside().size(), 1u);
    EXPECT_TRUE(fs::exists(deletion.aside()[0] + L"\\doc\\deep\\locked.txt")) << "moved whole, not yet deleted";
    EXPECT_EQ(NamesIn(aside.path()).size(), 1u);

    deletion.StartDeleting();
    EXPECT_TRUE(deletion.aside().empty());
    deletion.Finish();
    EXPECT_TRUE(NamesIn(aside.path()).empty()) << "the read-only file and every folder went";
    EXPECT_EQ(NamesIn(work.path()), std::set<std::wstring>{L"mine.txt"});
}

TEST(DeferredDeletionTest, FoldersOfOneNameInTurnGetNamesOfTheirOwnAndAllGo) {
    TestFolder work, aside;
    aside.File(L"other.txt", "not the deletion's");
    DeferredDeletion deletion(aside.path());
    for (int round = 0; round < 3; ++round) {
        MakeTree(work, L"soft");
        ASSERT_TRUE(deletion.PutAside(work / L"soft")) << round;
        // A deletion may run while the next folder is put aside.
        if (round == 1) deletion.StartDeleting();
    }
    EXPECT_EQ(deletion.aside().size(), 1u) << "the third, put aside after the deletion of the first two began";
    deletion.StartDeleting();
    deletion.Finish();
    EXPECT_EQ(NamesIn(aside.path()), std::set<std::wstring>{L"other.txt"}) << "only what was put aside goes";
    EXPECT_TRUE(NamesIn(work.path()).empty());
}

TEST(DeferredDeletionTest, WhatCannotBeMovedStaysWhereItIs) {
    TestFolder work, aside;
    MakeTree(work, L"soft");
    struct Case {
        const char* what;
        std::wstring asideFolder, path;
    } cases[] = {
        {"a missing folder", aside.path(), work / L"missing"},
        {"no aside folder", L"", work / L"soft"},
        {"an aside folder that is missing", aside / L"missing", work / L"soft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeferredDeletion deletion(c.asideFolder);
        EXPECT_FALSE(deletion.PutAside(c.path));
        EXPECT_TRUE(deletion.aside().empty());
    }
    EXPECT_TRUE(fs::exists(work / L"soft\\doc\\deep\\locked.txt"));
    EXPECT_TRUE(NamesIn(aside.path()).empty());
}

TEST(DeferredDeletionTest, WhatIsStillAsideGoesWithTheDeletionItself) {
    TestFolder work, aside;
    {
        DeferredDeletion deletion(aside.path());
        MakeTree(work, L"first");
        MakeTree(work, L"second");
        ASSERT_TRUE(deletion.PutAside(work / L"first"));
        deletion.StartDeleting();
        ASSERT_TRUE(deletion.PutAside(work / L"second"));
        EXPECT_FALSE(fs::exists(work / L"second"));
        EXPECT_TRUE(fs::exists(deletion.aside()[0] + L"\\readme.txt")) << "not deleted before it is asked";
    }
    EXPECT_TRUE(NamesIn(aside.path()).empty()) << "nothing put aside outlives the deletion";
    EXPECT_TRUE(NamesIn(work.path()).empty());
}

TEST(DeferredDeletionTest, TheFirstDeletionTakesWhatARunThatEndedLeftAsideAndNothingElse) {
    TestFolder work, aside;
    // 3 is no process's id (the system counts them in fours); this process is alive.
    const std::wstring own = L"kapelu-deleting-" + std::to_wstring(GetCurrentProcessId()) + L"-999";
    for (const std::wstring& folder : {std::wstring(L"kapelu-deleting-3-1"), own, std::wstring(L"kapelu-deleting-notes"),
                                       std::wstring(L"kapelu-deleting--1")})
        MakeTree(aside, folder);
    aside.File(L"kapelu-deleting-7-1", "a file, not a folder put aside");
    EXPECT_EQ(platform::LeftBehindIn(aside.path()), std::vector<std::wstring>{aside / L"kapelu-deleting-3-1"});

    DeferredDeletion deletion(aside.path());
    MakeTree(work, L"soft");
    ASSERT_TRUE(deletion.PutAside(work / L"soft"));
    deletion.StartDeleting();
    deletion.Finish();
    EXPECT_EQ(NamesIn(aside.path()), (std::set<std::wstring>{own, L"kapelu-deleting-notes", L"kapelu-deleting--1",
                                                             L"kapelu-deleting-7-1"}));
}

// A window of this thread whose message loop the test runs by hand.
class MessageWindow {
public:
    MessageWindow() : window_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
    ~MessageWindow() { DestroyWindow(window_); }
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;
    HWND handle() const { return window_; }

private:
    HWND window_;
};

// Runs this thread's messages until `done` holds (or a minute has gone, for a test
// that fails rather than hangs).
template <typename Done>
void RunMessagesUntil(Done done) {
    const ULONGLONG giveUp = GetTickCount64() + 60000;
    while (!done() && GetTickCount64() < giveUp) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

TEST(DeferredDeletionTest, OnceIdleTheDeletionStartsFromTheWindowsMessageLoop) {
    TestFolder work, aside;
    MessageWindow window;
    ASSERT_NE(window.handle(), nullptr);
    DeferredDeletion deletion(aside.path());
    MakeTree(work, L"soft");
    ASSERT_TRUE(deletion.PutAside(work / L"soft"));

    deletion.StartDeletingOnceIdle(window.handle());
    EXPECT_EQ(deletion.aside().size(), 1u) << "nothing starts before the window's messages run";
    EXPECT_EQ(NamesIn(aside.path()).size(), 1u);
    RunMessagesUntil([&] { return deletion.aside().empty(); });
    EXPECT_TRUE(deletion.aside().empty()) << "the timer's message started the deletion";
    deletion.Finish();
    EXPECT_TRUE(NamesIn(aside.path()).empty());
}

TEST(DeferredDeletionTest, ADeletionThatGoesBeforeItsTimerLeavesNoTimerBehind) {
    TestFolder work, aside;
    MessageWindow window;
    {
        DeferredDeletion deletion(aside.path());
        MakeTree(work, L"soft");
        ASSERT_TRUE(deletion.PutAside(work / L"soft"));
        deletion.StartDeletingOnceIdle(window.handle());
    }
    EXPECT_TRUE(NamesIn(aside.path()).empty()) << "deleted as the deletion went";
    // A timer left behind would call into the object that has gone.
    MSG msg;
    Sleep(2 * USER_TIMER_MINIMUM);
    EXPECT_FALSE(PeekMessageW(&msg, window.handle(), WM_TIMER, WM_TIMER, PM_NOREMOVE));
}

}  // namespace
