// The archive viewer: the view state record of the archive being viewed and the
// procedures that open an archive and show its texts, choose an archive, copy it to
// the desktop and open its documents. It works on controls that the main window owns
// and hands it; each procedure is defined in the file of its job:
//
//   viewer/open_archive.cpp      OpenArchive, ReadText, the buttons
//   viewer/work_folders.cpp      MakeWorkFolders, ClearWorkFolder, RemoveEmptyWorkRoot
//   viewer/next_text.cpp         cmdNext_Click
//   viewer/choose_archive.cpp    Drive1_Change, Dir1_Change, File1_Click, the drops
//   viewer/desktop_copy.cpp      cmdCopy_Click, cmdOpen_Click, mnuOpt1_Click
//   viewer/open_documents.cpp    cmdHlp_Click, mnuReadme_Click
#pragma once

#include "platform/deferred_deletion.h"
#include "platform/drive_list.h"
#include "platform/drop_data.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/menu.h"
#include "platform/unlha_library.h"
#include "platform/window.h"
#include "sysfolders/system_folders.h"
#include "viewer/rules/button_states.h"
#include "viewer/rules/work_root_claim.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace viewer {

// The main window's controls that the viewer reads and sets; they outlive the viewer.
struct ViewerControls {
    platform::Window& window;
    platform::TextBox& Text1;
    platform::TextBox& Text2;
    platform::TextBox& Text3;
    platform::Button& cmdHlp;
    platform::Button& cmdNext;
    platform::Button& cmdCopy;
    platform::Button& cmdOpen;
    platform::DriveList& Drive1;
    platform::FolderList& Dir1;
    platform::FileList& File1;
    platform::MenuItem& mnuOpt1;  // whether the copy opens at once
};

// The controls are the viewer's by name (Text1, cmdNext, ...), as its procedures speak of them.
class ArchiveViewer : private ViewerControls {
public:
    explicit ArchiveViewer(const ViewerControls& controls) : ViewerControls(controls) {}
    ArchiveViewer(const ArchiveViewer&) = delete;
    ArchiveViewer& operator=(const ArchiveViewer&) = delete;

    // The view state record of the archive being viewed.
    std::unique_ptr<clsSystemFolder> SystemFolders;
    std::wstring DesktopPath;
    std::wstring ArchiveFileName;
    std::wstring ArchiveBaseName;
    std::wstring DesktopTarget;
    std::wstring WorkRoot;
    std::wstring WorkFolder;
    std::wstring ArchivePath;
    std::wstring WorkPending = L"false";
    std::wstring SelectedFile;
    std::int16_t TextIndex = 0;
    std::wstring HelpFileName;
    // Where the opening found the texts, relative to WorkFolder: "" for the work
    // folder itself, "soft\" for an archive's one top folder.
    std::wstring TextFolder;

    // Choosing an archive.
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    // What every control's OLEDragDrop does: opens the first file dropped.
    void OpenDroppedFile(const platform::DropData& Data);

    // Viewing, copying and opening.
    void cmdNext_Click();
    void cmdCopy_Click();
    void cmdOpen_Click();
    void mnuOpt1_Click();
    void cmdHlp_Click();
    void mnuReadme_Click();

    // Shared steps.
    void OpenArchive();
    void MakeWorkFolders();
    void ClearWorkFolder();
    // What clearing put aside is deleted on a thread of its own once the next
    // archive's text is shown; closing waits for it here.
    void FinishClearing();
    // Closing's removal of the work root, when it is the program's own.
    void RemoveEmptyWorkRoot();
    std::wstring ReadText(const std::wstring& sfile);
    // The enabled states of cmdHlp, cmdNext, cmdCopy and cmdOpen; one step of the
    // button-state table applied to them; or all four set at once.
    ButtonStates Buttons() const;
    void SetButtons(ButtonStep step);
    void SetButtons(const ButtonStates& states);

private:
    // The steps of OpenArchive, which holds the buttons' states around them.
    void OpenArchiveSteps();
    // The replacement path of the desktop copy; false when it refused to delete anything.
    bool ReplaceDesktopTarget();
    void ShellOpen(const std::wstring& path);
    // Shows the text named in Text2 from the work folder in Text1, as opening and NEXT do.
    void ShowTextNamedInText2();
    // The work folder made in a work root that is not the program's own.
    std::wstring MakeWorkFolderBesideTheUsers();

    // Where clearing puts the work folders that it deletes, made at the first clearing.
    platform::DeferredDeletion& Deletion();

    // What of the work root is the program's to delete.
    WorkRootClaim workRootClaim_;
    std::unique_ptr<platform::DeferredDeletion> deletion_;
    // While an opening runs, the states its steps give the buttons, which the buttons
    // take once at its end: under Wine every change of a button costs a paint.
    std::optional<ButtonStates> heldButtons_;
    // The archiver library, from the first opening that found it.
    std::unique_ptr<platform::UnlhaLibrary> archiver_;
};

}  // namespace viewer
