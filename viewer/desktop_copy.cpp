// The desktop copy: the unpacked folder moved onto the desktop, replacing a folder of
// the same name there (whose content goes to the Recycle Bin), and opened in the file
// manager, at once when the option is on.
#include "viewer/archive_viewer.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/folder_entries.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "texts/rules/program_texts.h"
#include "viewer/rules/desktop_copy_rules.h"

namespace {

// Pressing the copy button disables it, which hands the focus on to whatever control
// the button states leave next. Once the folder has moved, the focus belongs on 開く,
// which opens it; a copy refused or failed gives it back to the copy button, enabled
// again.
class FocusAfterCopy {
public:
    FocusAfterCopy(platform::Button& cmdCopy, platform::Button& cmdOpen) : cmdCopy_(cmdCopy), cmdOpen_(cmdOpen) {}
    ~FocusAfterCopy() { (cmdOpen_.enabled() ? cmdOpen_ : cmdCopy_).SetFocus(); }
    FocusAfterCopy(const FocusAfterCopy&) = delete;
    FocusAfterCopy& operator=(const FocusAfterCopy&) = delete;

private:
    platform::Button& cmdCopy_;
    platform::Button& cmdOpen_;
};

}  // namespace

namespace viewer {

void ArchiveViewer::cmdCopy_Click() {
    const FocusAfterCopy focus(cmdCopy, cmdOpen);
    const ButtonStates before = Buttons();
    SetButtons(ButtonStep::Copy);
    WorkPending = L"false";
    try {
        platform::RenamePath(WorkFolder, DesktopTarget);
    } catch (const platform::Error&) {
        // When the replacement refuses or fails, nothing was moved: no copy to open,
        // the texts still there to page through, and the copy can be asked for again
        // once the way is clear.
        bool replaced = false;
        try {
            replaced = ReplaceDesktopTarget();
        } catch (...) {
            SetButtons(before);
            throw;
        }
        if (!replaced) {
            SetButtons(before);
            return;
        }
    }
    workRootClaim_.Release(WorkFolder);  // the user's now, wherever it was unpacked
    if (mnuOpt1.checked()) cmdOpen_Click();
}

bool ArchiveViewer::ReplaceDesktopTarget() {
    // What the existing folder holds goes to the Recycle Bin, from where the user can
    // restore every file; nothing goes unless the bin can take it and the unpacked
    // folder can then move into its place. Otherwise the unpacked folder stays in the
    // work root, to be deleted by the next clearing like any other.
    const platform::PathKind target = platform::KindOf(DesktopTarget);
    const bool hasBin = target == platform::PathKind::Folder && platform::HasRecycleBin(DesktopTarget);
    const ReplacementVerdict verdict = CheckReplacement(platform::KindOf(WorkFolder), target, hasBin);
    if (verdict != ReplacementVerdict::Replaceable) {
        WorkPending = L"true";
        platform::ShowMessage(RefusedReplacementMessage(verdict, DesktopTarget, WorkFolder), kRefusedReplacementCode,
                              texts::kRefusedReplacementTitle);
        return false;
    }
    try {
        platform::WriteTextFile(MarkerFilePath(DesktopTarget), {kMarkerLine});
        platform::RecycleToBin(window.handle(), TargetFilesPattern(DesktopTarget));
        platform::RemoveFolder(DesktopTarget);
        platform::RenamePath(WorkFolder, DesktopTarget);
    } catch (const platform::Error&) {
        // The unpacked folder is still in the work root: it stays the system's.
        WorkPending = L"true";
        throw;
    }
    return true;
}

void ArchiveViewer::cmdOpen_Click() {
    try {
        platform::RunCommand(FileManagerCommandLine(DesktopTarget));
    } catch (const platform::Error&) {
        platform::ShowMessage(FileManagerFailedMessage(DesktopTarget), kFileManagerFailedCode,
                              texts::kFileManagerFailedTitle);
    }
}

void ArchiveViewer::mnuOpt1_Click() { mnuOpt1.setChecked(!mnuOpt1.checked()); }

}  // namespace viewer
