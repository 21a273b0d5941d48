// Form1, the program's one working window: its controls and menus, and its event
// handlers, named by control and event. The window procedure dispatches to the
// handlers through one table (form1.cpp). Form1 composes the archive viewer, which
// holds the view state record and does the viewing (viewer/archive_viewer.h), and the
// font command (fontdlg/font_command.h); its handlers of theirs only pass the event
// on. Its own handlers are defined in:
//
//   app/form1_lifecycle.cpp      Form_Load, CheckLeftoverWorkRoot, Form_QueryUnload, mnuEnd_Click
//   app/settings.cpp             IniRead, IniWrite, FileExists
//   app/layout.cpp               Form_Resize
//   app/about.cpp                mnuHelpAbout_Click
#pragma once

#include "fontdlg/font_command.h"
#include "platform/drive_list.h"
#include "platform/drop_data.h"
#include "platform/drop_target.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "viewer/archive_viewer.h"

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

    // The OLEDragDrop handlers' type.
    using DropHandler = void (Form1::*)(const platform::DropData&, int, int, int, double, double);

    // Public procedures.
    void IniRead();
    void IniWrite();
    bool FileExists(const std::wstring& FileName);

    // The archive viewer that the handlers of choosing, viewing and copying call.
    viewer::ArchiveViewer& Viewer() { return viewer_; }

private:
    void CreateControls();
    void RouteEvents();
    void CheckLeftoverWorkRoot();
    // A control of the window by its ID.
    platform::Control& Control(int id);
    // Starts taking drops on the window and each control that accepts them.
    void AcceptDrops();
    void TakeDrops(HWND target, DropHandler handler);

    viewer::ArchiveViewer viewer_;
    fontdlg::FontCommand font_;

    // Declared last, so that they go before the window and controls they serve.
    std::vector<std::unique_ptr<platform::DropTarget>> dropTargets_;
};
