// The desktop copy seen from outside: the unpacked folder moved onto the desktop,
// an existing folder of that name replaced (what it held sent to the Recycle Bin, the
// marker written and taken away), the cases where replacing cannot be done refused,
// and the file manager started on the moved folder, at once when the option is on.
#include "app/resource_ids.h"
#include "platform/testing/wine_trash.h"
#include "tests/e2e/choose_processes.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/sample_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace e2e {
namespace {

std::vector<std::wstring> SortedNames(const std::wstring& folder) {
    auto names = NamesIn(folder);
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::wstring> kSampleFiles{L"history.txt", L"install.txt", L"readme.txt", L"sample.hlp"};

// Watches the desktop and everything below it from before the copy to after it, to
// see the marker file come and go.
class DesktopWatch {
public:
    DesktopWatch() {
        folder_ = CreateFileW(DesktopFolder().c_str(), FILE_LIST_DIRECTORY,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
        event_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        Arm();
    }
    ~DesktopWatch() {
        CancelIo(folder_);
        CloseHandle(event_);
        CloseHandle(folder_);
    }
    // The changes seen so far, as "+name" for a name that came and "-name" for one that went.
    std::vector<std::wstring> Changes(DWORD settleMs = 500) {
        const ULONGLONG end = GetTickCount64() + settleMs;
        while (GetTickCount64() < end) {
            if (WaitForSingleObject(event_, 50) != WAIT_OBJECT_0) continue;
            DWORD bytes = 0;
            if (!GetOverlappedResult(folder_, &overlapped_, &bytes, FALSE) || bytes == 0) break;
            for (auto* record = reinterpret_cast<FILE_NOTIFY_INFORMATION*>(buffer_);;) {
                const std::wstring name(record->FileName, record->FileNameLength / sizeof(wchar_t));
                // A name moved away (to the Recycle Bin, say) is gone from here as a
                // deleted one is; a name moved in has come as a written one has.
                if (record->Action == FILE_ACTION_ADDED || record->Action == FILE_ACTION_RENAMED_NEW_NAME)
                    changes_.push_back(L"+" + name);
                if (record->Action == FILE_ACTION_REMOVED || record->Action == FILE_ACTION_RENAMED_OLD_NAME)
                    changes_.push_back(L"-" + name);
                if (!record->NextEntryOffset) break;
                record = reinterpret_cast<FILE_NOTIFY_INFORMATION*>(reinterpret_cast<BYTE*>(record) +
                                                                    record->NextEntryOffset);
            }
            Arm();
        }
        return changes_;
    }

private:
    void Arm() {
        ResetEvent(event_);
        overlapped_ = OVERLAPPED{};
        overlapped_.hEvent = event_;
        ReadDirectoryChangesW(folder_, buffer_, sizeof buffer_, TRUE, FILE_NOTIFY_CHANGE_FILE_NAME, nullptr,
                              &overlapped_, nullptr);
    }
    HANDLE folder_;
    HANDLE event_;
    OVERLAPPED overlapped_{};
    alignas(DWORD) BYTE buffer_[16384];
    std::vector<std::wstring> changes_;
};

class CopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveTree(WorkRoot());
        RemoveTree(Target());
        InstallProgram();
        explorersAtStart_ = IdsOf(ProcessesNamed(L"explorer.exe"));
        explorersSeen_ = explorersAtStart_;
    }
    void TearDown() override {
        // The file managers that these tests started, and only those.
        for (const auto& process : ProcessesNamed(L"explorer.exe"))
            if (!explorersAtStart_.count(process.id)) EndProcess(process.id);
        RemoveTree(WorkRoot());
        RemoveTree(Target());
    }

    // File managers started since the last look, with their real command lines.
    std::vector<ProcessSeen> NewFileManagers(DWORD timeoutMs = 15000) {
        auto fresh = WaitForNewProcesses(L"explorer.exe", explorersSeen_, timeoutMs);
        for (const auto& process : fresh) explorersSeen_.insert(process.id);
        return fresh;
    }
    static std::wstring OpenCommand() { return L"explorer.exe \"" + Target() + L"\""; }

    std::set<DWORD> explorersAtStart_;  // the Wine desktop's own, never ended here
    std::set<DWORD> explorersSeen_;
};

TEST_F(CopyTest, WithTheOptionOffTheFolderMovesAndOpensOnlyOnRequest) {
    auto app = OpenSample();
    const std::wstring shown = app->Text(IDC_TEXT1);
    app->Click(IDC_CMDCOPY);

    EXPECT_EQ(SortedNames(Target()), kSampleFiles) << "the unpacked folder is on the desktop";
    EXPECT_FALSE(PathExists(Work())) << "moved, not copied";
    EXPECT_FALSE(app->Enabled(IDC_CMDCOPY));
    EXPECT_FALSE(app->Enabled(IDC_CMDNEXT));
    EXPECT_TRUE(app->Enabled(IDC_CMDOPEN));
    EXPECT_TRUE(app->Enabled(IDC_CMDHLP)) << "the copy leaves the help button";
    EXPECT_EQ(app->Text(IDC_TEXT1), shown);
    EXPECT_EQ(app->Text(IDC_TEXT2), L"readme.txt");
    EXPECT_TRUE(NewFileManagers(1500).empty()) << "no file manager without the option";

    for (int press = 0; press < 2; ++press) {
        app->Click(IDC_CMDOPEN);
        const auto started = NewFileManagers();
        ASSERT_EQ(started.size(), 1u) << "press " << press;
        EXPECT_EQ(started[0].commandLine, OpenCommand()) << "the folder in quotes: the desktop path may hold blanks";
    }
    EXPECT_FALSE(app->WaitForMessageBox(300));
    EXPECT_TRUE(app->Close());
    EXPECT_FALSE(PathExists(WorkRoot())) << "the empty work root is removed at closing";
    EXPECT_EQ(SortedNames(Target()), kSampleFiles) << "the desktop copy is the user's";
}

TEST_F(CopyTest, WithTheOptionOnOneClickMovesAndOpens) {
    auto app = OpenSample();
    app->Menu(IDM_OPT1);
    app->Click(IDC_CMDCOPY);
    EXPECT_EQ(SortedNames(Target()), kSampleFiles);
    const auto started = NewFileManagers();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].commandLine, OpenCommand());
}

TEST_F(CopyTest, TheOptionClickedTwiceIsOffAgain) {
    auto app = OpenSample();
    app->Menu(IDM_OPT1);
    app->Menu(IDM_OPT1);
    app->Click(IDC_CMDCOPY);
    EXPECT_EQ(SortedNames(Target()), kSampleFiles);
    EXPECT_TRUE(NewFileManagers(1500).empty());
}

TEST_F(CopyTest, AnExistingFolderIsReplacedItsFilesGoneAndTheMarkerWrittenAndTakenAway) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "an empty folder" : "a folder with files");
        RemoveTree(Target());
        ASSERT_TRUE(CreateDirectoryW(Target().c_str(), nullptr));
        if (!empty) {
            WriteFile(Target() + L"\\mine.doc", "the user's file");
            WriteFile(Target() + L"\\readme.txt", "an older readme");
        }
        auto app = OpenSample();
        const std::string archivedReadme = ReadFileBytes(Work() + L"\\readme.txt");
        const auto trashedBefore = platform::testing::TrashedItems();
        DesktopWatch watch;
        app->Click(IDC_CMDCOPY);

        EXPECT_FALSE(app->WaitForMessageBox(300)) << "replaced without a question";
        EXPECT_EQ(SortedNames(Target()), kSampleFiles);
        EXPECT_EQ(ReadFileBytes(Target() + L"\\readme.txt"), archivedReadme) << "the archive's, not the older one";
        EXPECT_FALSE(PathExists(Work()));
        const auto changes = watch.Changes();
        const auto at = [&](const std::wstring& change) {
            return std::find(changes.begin(), changes.end(), change) - changes.begin();
        };
        const auto marker = std::wstring(L"sample\\sanmle.txt");
        ASSERT_LT(at(L"-" + marker), static_cast<long long>(changes.size())) << "the marker went with the rest";
        if (platform::testing::UnderWine()) {
            // Wine reports no new name for a file that is moved away at once, so the
            // marker is looked for where it went: the Recycle Bin, with its 5 bytes.
            const auto trashed = platform::testing::TrashedSince(trashedBefore);
            const auto inBin = std::find_if(trashed.begin(), trashed.end(), [](const auto& item) {
                return item.originalPath == Target() + L"\\sanmle.txt";
            });
            ASSERT_NE(inBin, trashed.end()) << "the marker was written";
            EXPECT_EQ(ReadFileBytes(inBin->path), "\"a\"\r\n");
        } else {
            ASSERT_LT(at(L"+" + marker), static_cast<long long>(changes.size())) << "the marker was written";
            EXPECT_LT(at(L"+" + marker), at(L"-" + marker)) << "and taken away after";
        }
        EXPECT_TRUE(app->Close());
    }
}

TEST_F(CopyTest, AFolderWithSubfoldersAndHiddenFilesIsReplacedAllTheSame) {
    // All of it goes to the Recycle Bin, from where it can be restored.
    ASSERT_TRUE(CreateDirectoryW(Target().c_str(), nullptr));
    WriteFile(Target() + L"\\mine.doc", "the user's file");
    WriteFile(Target() + L"\\desktop.ini", "hidden");
    SetFileAttributesW((Target() + L"\\desktop.ini").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    ASSERT_TRUE(CreateDirectoryW((Target() + L"\\sub").c_str(), nullptr));
    WriteFile(Target() + L"\\sub\\deeper.doc", "deeper");
    auto app = OpenSample();
    app->Click(IDC_CMDCOPY);

    EXPECT_FALSE(app->WaitForMessageBox(300)) << "replaced without a question";
    EXPECT_EQ(SortedNames(Target()), kSampleFiles);
    EXPECT_FALSE(PathExists(Work()));
    EXPECT_FALSE(app->Enabled(IDC_CMDCOPY));
    EXPECT_TRUE(app->Enabled(IDC_CMDOPEN));
    EXPECT_TRUE(app->Close());
    EXPECT_FALSE(PathExists(WorkRoot()));
}

TEST_F(CopyTest, AFileOfThatNameOnTheDesktopIsNotTouchedAndTheUserIsTold) {
    WriteFile(Target(), "a file, not a folder");
    auto app = OpenSample();
    app->Menu(IDM_OPT1);
    app->ClickLater(IDC_CMDCOPY);

    auto box = app->WaitForMessageBox();
    ASSERT_TRUE(box);
    EXPECT_NE(box->text.find(L"ファイル " + Target()), std::wstring::npos);
    App::Press(*box, IDOK);
    ASSERT_TRUE(app->WaitUntilAnswered(*box));
    EXPECT_EQ(ReadFileBytes(Target()), "a file, not a folder");
    EXPECT_EQ(SortedNames(Work()), kSampleFiles);
    EXPECT_TRUE(NewFileManagers(1000).empty()) << "nothing was moved, so nothing is opened";
    // Nothing was copied: the buttons stand as before the copy, so that nothing offers
    // to open a copy that is not there, and the copy can be asked for again.
    EXPECT_FALSE(app->Enabled(IDC_CMDOPEN));
    EXPECT_TRUE(app->Enabled(IDC_CMDCOPY));
    EXPECT_TRUE(app->Enabled(IDC_CMDNEXT)) << "the texts are still in the work folder";
    EXPECT_TRUE(app->Close());
    EXPECT_FALSE(PathExists(WorkRoot()));
    EXPECT_EQ(ReadFileBytes(Target()), "a file, not a folder");
    DeleteFileW(Target().c_str());
}

TEST_F(CopyTest, ARefusedCopyCanBeAskedForAgainOnceTheWayIsClear) {
    WriteFile(Target(), "a file, not a folder");
    auto app = OpenSample();
    app->ClickLater(IDC_CMDCOPY);
    auto box = app->WaitForMessageBox();
    ASSERT_TRUE(box);
    App::Press(*box, IDOK);
    ASSERT_TRUE(app->WaitUntilAnswered(*box));
    ASSERT_TRUE(app->Enabled(IDC_CMDCOPY));

    // The user takes the file away and copies again: the folder moves.
    ASSERT_TRUE(DeleteFileW(Target().c_str()));
    app->Click(IDC_CMDCOPY);
    EXPECT_FALSE(app->WaitForMessageBox(500));
    EXPECT_EQ(SortedNames(Target()), kSampleFiles);
    EXPECT_FALSE(PathExists(Work()));
    EXPECT_FALSE(app->Enabled(IDC_CMDCOPY));
    EXPECT_TRUE(app->Enabled(IDC_CMDOPEN));
    EXPECT_TRUE(app->Close());
    EXPECT_FALSE(PathExists(WorkRoot())) << "the user's now: the empty work root is removed";
}

TEST_F(CopyTest, AReplacementThatFailsMidwayLeavesTheButtonsAsBeforeTheCopy) {
    ASSERT_TRUE(CreateDirectoryW(Target().c_str(), nullptr));
    WriteFile(Target() + L"\\held.doc", "open in another program");
    // Another program holds the file open without sharing: it cannot be deleted.
    HANDLE held = CreateFileW((Target() + L"\\held.doc").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    auto app = OpenSample();
    app->ClickLater(IDC_CMDCOPY);
    auto box = app->WaitForMessageBox();
    ASSERT_TRUE(box);
    if (!box->hasOk) {
        // Wine's shell takes a file it cannot move to the bin for one the bin turns
        // away, and asks whether to delete it for good: the user says no.
        App::Press(*box, IDNO);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box->window); }));
        box = app->WaitForMessageBox();
        ASSERT_TRUE(box);
    }
    EXPECT_TRUE(box->hasOk) << "the failure is shown";
    App::Press(*box, IDOK);
    ASSERT_TRUE(app->WaitUntilAnswered(*box));
    CloseHandle(held);
    EXPECT_EQ(ReadFileBytes(Target() + L"\\held.doc"), "open in another program");

    EXPECT_EQ(SortedNames(Work()), kSampleFiles) << "the unpacked folder stays in the work root";
    EXPECT_FALSE(app->Enabled(IDC_CMDOPEN)) << "there is no copy to open";
    EXPECT_TRUE(app->Enabled(IDC_CMDCOPY)) << "the copy can be asked for again";
    EXPECT_TRUE(app->Enabled(IDC_CMDNEXT));
    EXPECT_TRUE(app->Close());
    EXPECT_FALSE(PathExists(WorkRoot())) << "still the system's: deleted at closing";
}

TEST_F(CopyTest, AFileManagerThatCannotStartIsReported) {
    // The program's own folder is searched first for "explorer.exe": a file there that
    // is no program makes the start fail.
    WriteFile(InstalledProgramFolder() + L"\\explorer.exe", "not a program");
    auto app = OpenSample();
    app->Click(IDC_CMDCOPY);
    ASSERT_EQ(SortedNames(Target()), kSampleFiles);
    app->ClickLater(IDC_CMDOPEN);

    auto box = app->WaitForMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, L"開く");
    EXPECT_NE(box->text.find(L"エクスプローラーを起動できませんでした"), std::wstring::npos);
    EXPECT_NE(box->text.find(Target()), std::wstring::npos);
    App::Press(*box, IDOK);
    EXPECT_EQ(SortedNames(Target()), kSampleFiles) << "the moved folder is untouched";
    EXPECT_TRUE(app->Close());
}

}  // namespace
}  // namespace e2e
