// Opening an archive: its names and work folder, the archiver call, the help file and
// the readme or first text; reading a text whole.
#include "app/form1.h"

#include "platform/busy_pointer.h"
#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/unlha_library.h"
#include "viewer/rules/archive_names.h"
#include "viewer/rules/unlha_command.h"

namespace {

constexpr int kMissingLibraryCode = 48;  // an OK button and the warning icon
const wchar_t kMissingLibraryTitle[] = L"unlha32.dll";
const wchar_t kNoTextMessage[] = L"Readme.txtは存在しません";

// The archiver's result, or a failure when the library or its entry is missing; the
// user is told what is missing and the window keeps working.
int CallArchiver(HWND owner, const std::wstring& commandText) {
    platform::UnlhaLibrary library;
    if (!library.available()) {
        platform::ShowMessage(library.missingWhat(), kMissingLibraryCode, kMissingLibraryTitle);
        return -1;
    }
    std::string output(viewer::kUnlhaOutputSize, ' ');
    return library.Call(owner, platform::ToCodePage(commandText), output, viewer::kUnlhaOutputSize);
}

}  // namespace

viewer::ButtonStates Form1::Buttons() const {
    return {cmdHlp.enabled(), cmdNext.enabled(), cmdCopy.enabled(), cmdOpen.enabled()};
}

void Form1::SetButtons(const viewer::ButtonStates& states) {
    cmdOpen.setEnabled(states.cmdOpen);
    cmdNext.setEnabled(states.cmdNext);
    cmdHlp.setEnabled(states.cmdHlp);
    cmdCopy.setEnabled(states.cmdCopy);
}

void Form1::SetButtons(viewer::ButtonStep step) { SetButtons(viewer::Apply(Buttons(), step)); }

void Form1::OpenArchive() {
    DesktopPath = SystemFolders->Desktop();
    SetButtons(viewer::ButtonStep::OpenStart);
    ArchiveFileName = viewer::NamePartOf(ArchivePath);
    ArchiveFileName = platform::LowerCase(ArchiveFileName);
    ArchiveFileName = viewer::PaddedFileName(ArchiveFileName);
    ArchiveBaseName = viewer::BaseNameOf(ArchiveFileName);
    DesktopTarget = viewer::DesktopTargetOf(DesktopPath, ArchiveBaseName);
    WorkRoot = viewer::WorkRootOf(DesktopPath);
    WorkFolder = viewer::WorkFolderOf(WorkRoot, ArchiveBaseName);
    MakeWorkFolders();
    Text1.setText(L"");
    const int result = CallArchiver(window.handle(), viewer::UnlhaCommandText(ArchivePath, WorkFolder));
    SetButtons(viewer::UnlhaSucceeded(result) ? viewer::ButtonStep::ArchiverSuccess
                                              : viewer::ButtonStep::ArchiverFailure);
    HelpFileName = L"";
    if (!platform::MatchFirst(WorkFolder + L"\\*.hlp").empty()) {
        SetButtons(viewer::ButtonStep::HelpFound);
        HelpFileName = platform::MatchFirst(WorkFolder + L"\\*.hlp");
    }
    Text2.setText(platform::MatchFirst(WorkFolder + L"\\readme.txt"));
    if (!Text2.text().empty()) {
        TextIndex = 0;
        SetButtons(viewer::ButtonStep::TextFound);
        ShowTextNamedInText2();
        return;
    }
    if (!platform::MatchFirst(WorkFolder + L"\\*.txt").empty()) {
        TextIndex = 0;
        SetButtons(viewer::ButtonStep::TextFound);
        cmdNext_Click();
        return;
    }
    Text2.setText(kNoTextMessage);
}

std::wstring Form1::ReadText(const std::wstring& sfile) {
    if (platform::MatchFirst(sfile).empty()) return L"";
    // A text that is there but cannot be read (locked by another program, no access)
    // shows as an empty text rather than ending the opening.
    try {
        return platform::ReadWholeFile(sfile);
    } catch (const platform::Error&) {
        return L"";
    }
}

void Form1::ShowTextNamedInText2() {
    platform::ScopedBusyPointer busy;
    Text1.setText(L"");
    Text1.setText(ReadText(WorkFolder + L"\\" + Text2.text()));
}
