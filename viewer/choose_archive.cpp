// Choosing an archive: the drive, folder and file lists kept in step, the media
// prompt for a drive that fails, the click on a file, and files dropped on the window.
#include "viewer/archive_viewer.h"

#include "platform/busy_pointer.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "texts/rules/program_texts.h"
#include "viewer/rules/choose_rules.h"

namespace {

// The Windows folder, for the fall-back drive of a program started from a network
// path; empty when even that cannot be had.
std::wstring WindowsFolderOf(const clsSystemFolder* folders) {
    if (!folders) return L"";
    try {
        return folders->Windows();
    } catch (const platform::Error&) {
        return L"";
    }
}

}  // namespace

namespace viewer {

void ArchiveViewer::Drive1_Change() {
    // A recovery covers the handler: whatever makes the folder list fail, the prompt
    // comes back for as long as the user answers OK.
    for (;;) {
        try {
            Dir1.setPath(Drive1.drive());
            return;
        } catch (const platform::Error&) {
        }
        if (platform::ShowMessage(texts::kMediaPrompt, kMediaPromptCode, texts::kMediaPromptTitle) != base::kAnswerOk)
            break;
    }
    // The nested Change of Drive1 moves the folder list to the program's drive, and
    // prompts in turn if that drive fails too.
    Drive1.setDrive(FallbackDrive(platform::ProgramFolder(), WindowsFolderOf(SystemFolders.get())));
}

void ArchiveViewer::Dir1_Change() { File1.setFolder(Dir1.path()); }

void ArchiveViewer::File1_Click() {
    // The hourglass shows from the click until the new text is shown; the emptied
    // texts are painted once the opening is about to call the archiver.
    platform::ScopedBusyPointer busy;
    Text1.setText(L"");
    Text2.setText(L"");
    Text3.setText(L"");
    ClearWorkFolder();
    SelectedFile = SelectedFilePath(File1.folder(), File1.fileName());
    Text3.setText(SelectedFile);
    ArchivePath = SelectedFile;
    OpenArchive();
    // The previous archive's folders go once the new text is on the screen.
    Deletion().StartDeletingOnceIdle(window.handle());
}

void ArchiveViewer::OpenDroppedFile(const platform::DropData& Data) {
    // Something dropped without a list of files is ignored.
    if (Data.files.empty()) return;
    platform::ScopedBusyPointer busy;
    const std::wstring path = Data.files.front();
    // As after a click: the previous archive's texts go from the screen before the archiver runs.
    Text1.setText(L"");
    Text2.setText(L"");
    Text3.setText(path);
    ClearWorkFolder();
    ArchivePath = path;
    OpenArchive();
    Deletion().StartDeletingOnceIdle(window.handle());
}

}  // namespace viewer
