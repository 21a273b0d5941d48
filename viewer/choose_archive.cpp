// Choosing an archive: the drive, folder and file lists kept in step, the media
// prompt for a drive that fails, the click on a file, and files dropped on the window.
#include "app/form1.h"

#include "platform/busy_pointer.h"
#include "platform/error.h"
#include "platform/event_dispatch.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/repaint.h"
#include "viewer/rules/choose_rules.h"

#include <utility>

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

void Form1::Drive1_Change() {
    // A recovery covers the handler: whatever makes the folder list fail, the prompt
    // comes back for as long as the user answers OK.
    for (;;) {
        try {
            Dir1.setPath(Drive1.drive());
            return;
        } catch (const platform::Error&) {
        }
        if (platform::ShowMessage(viewer::kMediaPrompt, viewer::kMediaPromptCode, viewer::kMediaPromptTitle) !=
            viewer::kAnswerOk)
            break;
    }
    // The nested Change of Drive1 moves the folder list to the program's drive, and
    // prompts in turn if that drive fails too.
    Drive1.setDrive(viewer::FallbackDrive(platform::ProgramFolder(), WindowsFolderOf(SystemFolders.get())));
}

void Form1::Dir1_Change() { File1.setFolder(Dir1.path()); }

void Form1::File1_Click() {
    // The hourglass shows from the click until the new text is shown, and the emptied
    // texts at once, while the previous work root is deleted.
    platform::ScopedBusyPointer busy;
    Text1.setText(L"");
    Text2.setText(L"");
    Text3.setText(L"");
    platform::RepaintNow(window.handle());
    ClearWorkFolder();
    SelectedFile = viewer::SelectedFilePath(File1.folder(), File1.fileName());
    Text3.setText(SelectedFile);
    ArchivePath = SelectedFile;
    OpenArchive();
}

void Form1::OpenDroppedFile(const platform::DropData& Data, int, int, int, double, double) {
    // Something dropped without a list of files is ignored.
    if (Data.files.empty()) return;
    platform::ScopedBusyPointer busy;
    const std::wstring path = Data.files.front();
    // As after a click: the previous archive's texts go from the screen at once.
    Text1.setText(L"");
    Text2.setText(L"");
    Text3.setText(path);
    platform::RepaintNow(window.handle());
    ClearWorkFolder();
    ArchivePath = path;
    OpenArchive();
}

void Form1::Form_OLEDragDrop(const platform::DropData& Data, int Effect, int Button, int Shift, double X, double Y) {
    OpenDroppedFile(Data, Effect, Button, Shift, X, Y);
}
void Form1::Text1_OLEDragDrop(const platform::DropData& Data, int Effect, int Button, int Shift, double X, double Y) {
    OpenDroppedFile(Data, Effect, Button, Shift, X, Y);
}
void Form1::Text3_OLEDragDrop(const platform::DropData& Data, int Effect, int Button, int Shift, double X, double Y) {
    OpenDroppedFile(Data, Effect, Button, Shift, X, Y);
}
void Form1::Drive1_OLEDragDrop(const platform::DropData& Data, int Effect, int Button, int Shift, double X, double Y) {
    OpenDroppedFile(Data, Effect, Button, Shift, X, Y);
}
void Form1::Dir1_OLEDragDrop(const platform::DropData& Data, int Effect, int Button, int Shift, double X, double Y) {
    OpenDroppedFile(Data, Effect, Button, Shift, X, Y);
}
void Form1::File1_OLEDragDrop(const platform::DropData& Data, int Effect, int Button, int Shift, double X, double Y) {
    OpenDroppedFile(Data, Effect, Button, Shift, X, Y);
}

void Form1::AcceptDrops() {
    using DropHandler = void (Form1::*)(const platform::DropData&, int, int, int, double, double);
    const std::pair<bool, std::pair<HWND, DropHandler>> targets[] = {
        {window.acceptsDrops(), {window.handle(), &Form1::Form_OLEDragDrop}},
        {Text1.acceptsDrops(), {Text1.handle(), &Form1::Text1_OLEDragDrop}},
        {Text3.acceptsDrops(), {Text3.handle(), &Form1::Text3_OLEDragDrop}},
        {Drive1.acceptsDrops(), {Drive1.handle(), &Form1::Drive1_OLEDragDrop}},
        {Dir1.acceptsDrops(), {Dir1.handle(), &Form1::Dir1_OLEDragDrop}},
        {File1.acceptsDrops(), {File1.handle(), &Form1::File1_OLEDragDrop}},
    };
    for (const auto& [accepts, target] : targets) {
        if (!accepts) continue;
        const DropHandler handler = target.second;
        dropTargets_.push_back(std::make_unique<platform::DropTarget>(
            target.first, [this, handler](const platform::DropEvent& drop) {
                platform::DispatchEvent([&] {
                    (this->*handler)(platform::DropData{drop.files}, static_cast<int>(drop.effect), drop.button,
                                     drop.shift, drop.x, drop.y);
                });
            }));
    }
}
