// Form1, the program's one working window: its controls and menus, the view state
// record of the archive being viewed, and its event handlers, named by control and
// event. The window procedure dispatches to the handlers through one table
// (form1.cpp); each handler is defined in the folder of its subsystem:
//
//   app/form1_lifecycle.cpp      Form_Load, CheckLeftoverWorkRoot, Form_QueryUnload, mnuEnd_Click
//   app/settings.cpp             IniRead, IniWrite, FileExists
//   app/layout.cpp               Form_Resize
//   app/about.cpp                mnuHelpAbout_Click
//   viewer/open_archive.cpp      OpenArchive, ReadText, the buttons
//   viewer/work_folders.cpp      MakeWorkFolders, ClearWorkFolder, RemoveEmptyWorkRoot
//   viewer/next_text.cpp         cmdNext_Click
//   viewer/choose_archive.cpp    Drive1_Change, Dir1_Change, File1_Click, the drops
//   viewer/desktop_copy.cpp      cmdCopy_Click, cmdOpen_Click, mnuOpt1_Click
//   viewer/open_documents.cpp    ShellOpen, cmdHlp_Click, mnuReadme_Click
//   fontdlg/font_command.cpp     mnuFont_Click
#pragma once

#include "platform/drive_list.h"
#include "platform/drop_data.h"
#include "platform/drop_target.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "sysfolders/system_folders.h"
#include "viewer/rules/button_states.h"
#include "viewer/rules/work_root_claim.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Form1 {
public:
    Form1();
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Creates the window and its controls hidden, as designed, with their events routed.
    void Create();
    // Create, then Form_Load, then shows the window with the focus in Text1.
    void Load();

    // The window and its controls.
    platform::Window window;
    platform::TextBox Text3;
    platform::TextBox Text1;
    platform::TextBox Text2;
    platform::Button cmdHlp;
    platform::Button cmdNext;
    platform::Button cmdCopy;
    platform::Button cmdOpen;
    platform::DriveList Drive1;
    platform::FolderList Dir1;
    platform::FileList File1;

    // Its menus.
    platform::MenuItem mnuFile;
    platform::MenuItem mnuEnd;
    platform::MenuItem mnuView;
    platform::MenuItem mnuOpt;
    platform::MenuItem mnuOpt1;
    platform::MenuItem mnuFont;
    platform::MenuItem mnuHelp;
    platform::MenuItem mnuReadme;
    platform::MenuItem mnuHelpContents;
    platform::MenuItem mnuHelpSearch;
    platform::MenuItem mnuHelpBar1;
    platform::MenuItem mnuHelpAbout;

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

    // Loading and closing.
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload(bool& Cancel, int UnloadMode);
    void mnuEnd_Click();

    // Choosing an archive.
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void Form_OLEDragDrop(const platform::DropData& Data, int Effect, int Button, int Shift, double X, double Y);
    void Text1_OLEDragDrop(const platform::DropData& Data, int Effect, int Button, int Shift, double X, double Y);
    void Text3_OLEDragDrop(const platform::DropData& Data, int Effect, int Button, int Shift, double X, double Y);
    void Drive1_OLEDragDrop(const platform::DropData& Data, int Effect, int Button, int Shift, double X, double Y);
    void Dir1_OLEDragDrop(const platform::DropData& Data, int Effect, int Button, int Shift, double X, double Y);
    void File1_OLEDragDrop(const platform::DropData& Data, int Effect, int Button, int Shift, double X, double Y);

    // Viewing, copying and opening.
    void cmdNext_Click();
    void cmdCopy_Click();
    void cmdOpen_Click();
    void mnuOpt1_Click();
    void cmdHlp_Click();
    void mnuReadme_Click();
    void mnuFont_Click();
    void mnuHelpAbout_Click();

    // Public procedures.
    void IniRead();
    void IniWrite();
    bool FileExists(const std::wstring& FileName);
    std::wstring ReadText(const std::wstring& sfile);

    // Shared steps of the viewer.
    void OpenArchive();
    void MakeWorkFolders();
    void ClearWorkFolder();
    // The enabled states of cmdHlp, cmdNext, cmdCopy and cmdOpen; one step of the
    // button-state table applied to them; or all four set at once.
    viewer::ButtonStates Buttons() const;
    void SetButtons(viewer::ButtonStep step);
    void SetButtons(const viewer::ButtonStates& states);

private:
    void CreateControls();
    void RouteEvents();
    void CheckLeftoverWorkRoot();
    // Starts taking drops on the window and each control that accepts them.
    void AcceptDrops();
    void OpenDroppedFile(const platform::DropData& Data, int Effect, int Button, int Shift, double X, double Y);
    // The replacement path of the desktop copy; false when it refused to delete anything.
    bool ReplaceDesktopTarget();
    void ShellOpen(const std::wstring& path);
    // Shows the text named in Text2 from the work folder in Text1, as opening and NEXT do.
    void ShowTextNamedInText2();
    // The work folder made in a work root that is not the program's own.
    std::wstring MakeWorkFolderBesideTheUsers();
    // Closing's removal of the work root, when it is the program's own.
    void RemoveEmptyWorkRoot();

    // What of the work root is the program's to delete.
    viewer::WorkRootClaim workRootClaim_;

    // Declared last, so that they go before the window and controls they serve.
    std::vector<std::unique_ptr<platform::DropTarget>> dropTargets_;
};
