// Form1's life: loading (with the refusal of a leftover work root) and closing.
#include "app/form1.h"

#include "app/rules/command_line.h"
#include "app/rules/leftover_work_root.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/modal.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "sysfolders/system_folders.h"
#include "texts/rules/program_texts.h"
#include "viewer/rules/work_root_claim.h"

void Form1::Form_Load() {
    IniRead();
    CheckLeftoverWorkRoot();
    viewer_.WorkPending = L"false";
    viewer_.SetButtons(viewer::ButtonStep::Load);
    viewer_.SystemFolders = std::make_unique<clsSystemFolder>();
    Text1.setText(L"");
    Text2.setText(L"");
    Text3.setText(L"");
    const std::wstring commandLine = platform::CommandLineText();
    if (!commandLine.empty()) {
        // Text3 shows the command line as typed; the archive path loses the one pair of
        // quotes that Windows puts around a path with blanks.
        Text3.setText(commandLine);
        viewer_.ArchivePath = app::ArchivePathFromCommandLine(commandLine);
        viewer_.OpenArchive();
    }
}

void Form1::CheckLeftoverWorkRoot() {
    std::wstring programFolder;
    try {
        programFolder = platform::ProgramFolder();
        const std::wstring testPath = app::LeftoverTestPath(programFolder);
        if (platform::MatchFirst(testPath).empty()) return;
        // Only the program's own leftovers are deleted: a \tempa without its mark is
        // the user's, and the message asks the user to see to it.
        if (platform::IsHiddenSystemFile(viewer::WorkRootMarkPath(testPath)))
            platform::ShellDeleteFolder(window.handle(), testPath);
    } catch (...) {
        // A test that fails refuses the start like a leftover that is found.
    }
    platform::ShowMessage(app::LeftoverPrompt(programFolder), app::kLeftoverCode, texts::kLeftoverTitle);
    platform::EndProgram();
}

void Form1::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    // Each step on its own: a failing step is skipped silently and the next one runs.
    try {
        IniWrite();
    } catch (...) {
    }
    try {
        viewer_.ClearWorkFolder();
    } catch (...) {
    }
    // Whatever clearing has put aside is deleted before the program ends.
    try {
        viewer_.FinishClearing();
    } catch (...) {
    }
    try {
        viewer_.RemoveEmptyWorkRoot();
    } catch (...) {
    }
}

void Form1::mnuEnd_Click() { platform::CloseWindow(window); }
