// The work folders: the work root and an archive's work folder made before it is
// unpacked, and the work root cleared before the next archive and at closing. Only
// what is the program's is ever deleted (viewer/rules/work_root_claim.h).
#include "viewer/archive_viewer.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/folder_entries.h"
#include "platform/last_error.h"
#include "platform/repaint.h"
#include "platform/shell.h"
#include "viewer/rules/archive_names.h"

#include <windows.h>

namespace {

// Marks a work root that the program has just made as its own. A mark that does not
// stay hidden (a file system that keeps no such attributes) is taken away again: as a
// plain file in the work root it would refuse every later start, and without the mark
// a later run only takes the root for the user's.
void MarkWorkRoot(const std::wstring& workRoot) {
    const std::wstring mark = viewer::WorkRootMarkPath(workRoot);
    try {
        platform::WriteTextFile(mark, {viewer::kWorkRootMarkLine});
        platform::HideAsSystemFile(mark);
        if (platform::IsHiddenSystemFile(mark)) return;
    } catch (const platform::Error&) {
    }
    try {
        platform::DeleteOneFile(mark);
    } catch (const platform::Error&) {
    }
}

}  // namespace

namespace viewer {

void ArchiveViewer::MakeWorkFolders() {
    WorkPending = L"true";
    // The work root may exist already (as a rule): that failure is skipped.
    bool made = false;
    try {
        platform::MakeFolder(WorkRoot);
        made = true;
    } catch (const platform::Error&) {
    }
    if (made) MarkWorkRoot(WorkRoot);
    workRootClaim_.Take(WorkRoot, made || platform::IsHiddenSystemFile(WorkRootMarkPath(WorkRoot)));
    if (!workRootClaim_.Own()) {
        WorkFolder = MakeWorkFolderBesideTheUsers();
        return;
    }
    // The work folder may exist already from an earlier opening: it is unpacked into.
    try {
        platform::MakeFolder(WorkFolder);
    } catch (const platform::Error&) {
    }
}

std::wstring ArchiveViewer::MakeWorkFolderBesideTheUsers() {
    // In a work root that is not the program's, an existing folder of the archive's
    // name is the user's: the archive goes into the first name beside it that the
    // program can make (or made itself before), never into one of the user's.
    for (int n = 1; n <= kWorkFolderCandidates; ++n) {
        const std::wstring candidate = WorkFolderCandidate(WorkRoot, ArchiveBaseName, n);
        try {
            platform::MakeFolder(candidate);
            workRootClaim_.Made(candidate);
            return candidate;
        } catch (const platform::Error&) {
        }
        if (workRootClaim_.MadeHere(candidate)) return candidate;
        if (platform::KindOf(candidate) == platform::PathKind::Missing) {
            // It cannot be made (no right to write there, say), yet it is nobody's:
            // whatever the archiver makes of it is the program's.
            workRootClaim_.Made(candidate);
            return candidate;
        }
    }
    throw platform::ErrorWithCode(ERROR_ALREADY_EXISTS, "MakeWorkFolders", WorkRoot + L"\\" + ArchiveBaseName);
}

void ArchiveViewer::ClearWorkFolder() {
    SetButtons(ButtonStep::Clear);
    if (WorkPending != L"true") return;
    for (const std::wstring& path : workRootClaim_.ToDelete(WorkRootOf(DesktopPath))) {
        // Out of the way at once, with a rename; deleted later, while the next text is
        // read. What cannot be moved (a file in it held open, the temporary folder on
        // another drive) is deleted in place while the window waits, its emptied texts
        // on the screen.
        if (Deletion().PutAside(path)) continue;
        platform::RepaintNow(window.handle());
        platform::ShellDeleteFolder(window.handle(), path);
    }
    workRootClaim_.Cleared();
}

void ArchiveViewer::FinishClearing() {
    if (deletion_) deletion_->Finish();
}

platform::DeferredDeletion& ArchiveViewer::Deletion() {
    if (!deletion_) {
        // Without a temporary folder nothing is put aside: every clearing deletes in place.
        std::wstring temp;
        try {
            if (SystemFolders) temp = SystemFolders->Temp();
        } catch (const platform::Error&) {
        }
        deletion_ = std::make_unique<platform::DeferredDeletion>(temp);
    }
    return *deletion_;
}

void ArchiveViewer::RemoveEmptyWorkRoot() {
    // The program's own work root goes once it holds nothing but its mark (after a
    // desktop copy, say); a \tempa of the user's stays, even empty. A root that still
    // holds something, or is missing, fails to go, as closing expects.
    if (!workRootClaim_.MayRemove(WorkRoot)) return;
    const std::vector<platform::FolderEntry> entries = platform::ListFolder(WorkRoot);
    if (entries.size() == 1 && entries[0].name == kWorkRootMarkName)
        platform::DeleteOneFile(WorkRootMarkPath(WorkRoot));
    platform::RemoveFolder(WorkRoot);
}

}  // namespace viewer
