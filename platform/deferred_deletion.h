// Folders of the program's that go, without the window waiting for them: each is
// moved out of the way at once (a rename, on its drive) into a folder of its own in
// the system's temporary folder, and deleted there later on a thread of its own, so
// that an archive of thousands of files or of gigabytes is cleared away while the
// user reads the next one's readme. Only what was handed to PutAside is deleted, and
// what a run that ended too soon (killed, say) left aside, which the first deletion
// of a later run takes along.
#pragma once

#include "platform/kernel_handles.h"

#include <string>
#include <vector>

namespace platform {

class DeferredDeletion {
public:
    // `asideFolder`: where folders are put aside (the system's temporary folder).
    explicit DeferredDeletion(std::wstring asideFolder) : asideFolder_(std::move(asideFolder)) {}
    // Waits for the deletion that runs and deletes what is still aside.
    ~DeferredDeletion();
    DeferredDeletion(const DeferredDeletion&) = delete;
    DeferredDeletion& operator=(const DeferredDeletion&) = delete;

    // Moves the folder at `path` aside, to a name that nothing else has; false when
    // it cannot be moved (it is missing, lies on another drive than the aside folder,
    // or holds a file that another program keeps open): it stays where it is then.
    bool PutAside(const std::wstring& path);
    // Starts deleting what has been put aside, on a thread of its own; a deletion
    // still running is waited for first.
    void StartDeleting();
    // The same once `window` has painted and has nothing else to do (a timer's
    // message comes after every other one), so that the deletion's calls to the
    // system never slow the paint of what the user waits for.
    void StartDeletingOnceIdle(HWND window);
    // Waits for the deletion that runs and deletes what is still aside, on this
    // thread: once it returns, nothing put aside is left.
    void Finish();
    // The folders put aside and not yet deleted.
    const std::vector<std::wstring>& aside() const { return aside_; }

private:
    static void CALLBACK OnIdle(HWND window, UINT, UINT_PTR self, DWORD);
    void Wait();
    void StopTimer();

    std::wstring asideFolder_;
    std::vector<std::wstring> aside_;
    std::vector<std::wstring> deleting_;  // the running thread's, untouched until it ends
    ObjectHandle thread_;
    HWND timerWindow_ = nullptr;  // the window whose timer starts the deletion, while one is set
    unsigned serial_ = 0;
    bool sweptLeftovers_ = false;
};

// The folders in `asideFolder` that a run of the program put aside and left there when
// it ended before deleting them.
std::vector<std::wstring> LeftBehindIn(const std::wstring& asideFolder);

// Deletes the folder at `path` with everything in it, read-only files too, without
// any window; as the shell's deletion does. Failures are skipped.
void DeleteFolderSilently(const std::wstring& path);

}  // namespace platform
