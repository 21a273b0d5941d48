// The work folders: the work root and an archive's work folder made before it is
// unpacked, and the work root cleared before the next archive and at closing.
#include "app/form1.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "viewer/rules/archive_names.h"

void Form1::MakeWorkFolders() {
    WorkPending = L"true";
    // Either folder may exist already (as a rule): that failure is skipped.
    try {
        platform::MakeFolder(WorkRoot);
    } catch (const platform::Error&) {
    }
    try {
        platform::MakeFolder(WorkFolder);
    } catch (const platform::Error&) {
    }
}

void Form1::ClearWorkFolder() {
    SetButtons(viewer::ButtonStep::Clear);
    if (WorkPending != L"true") return;
    platform::ShellDeleteFolder(window.handle(), viewer::WorkRootOf(DesktopPath));
}
