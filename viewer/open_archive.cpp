// Opening an archive: its names and work folder, the archiver call, the help file and
// the readme or first text (in the one top folder of an archive that has one), or
// what the archiver reported when it failed; reading a text whole.
#include "viewer/archive_viewer.h"

#include "base/rules/message_box_codes.h"
#include "platform/busy_pointer.h"
#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/folder_entries.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/repaint.h"
#include "platform/rules/line_ends.h"
#include "platform/unlha_library.h"
#include "texts/rules/program_texts.h"
#include "viewer/rules/archive_names.h"
#include "viewer/rules/text_folder.h"
#include "viewer/rules/unlha_command.h"

#include <memory>
#include <vector>

namespace {

constexpr int kMissingLibraryCode = base::kOkWithWarningIcon;

// What the archiver call came to.
struct ArchiverOutcome {
    bool called = false;  // false when the library or its entry is missing
    bool succeeded = false;
    std::wstring report;  // what the archiver wrote into its output buffer
};

// The user is told when the library or its entry is missing, and the window keeps
// working. Once loaded, the library stays for the next openings, as a declared
// library function's does; one that is missing is looked for again each time.
ArchiverOutcome CallArchiver(std::unique_ptr<platform::UnlhaLibrary>& library, HWND owner,
                             const std::wstring& commandText) {
    if (!library || !library->available()) library = std::make_unique<platform::UnlhaLibrary>();
    if (!library->available()) {
        platform::ShowMessage(library->missingWhat(), kMissingLibraryCode, texts::kMissingLibraryTitle);
        return {};
    }
    std::string output(viewer::kUnlhaOutputSize, ' ');
    const int result = library->Call(owner, platform::ToCodePage(commandText), output, viewer::kUnlhaOutputSize);
    return {true, viewer::UnlhaSucceeded(result),
            platform::WithWindowsLineEnds(platform::FromCodePage(viewer::UnlhaReportOf(output)))};
}

// A level of the unpacked archive, as the search for its texts asks: whether the
// file search finds a text there and, when it does not, what the level holds.
viewer::LookAtLevel LevelsOf(const std::wstring& workFolder) {
    return [workFolder](const std::wstring& relative) {
        viewer::ArchiveLevel level;
        level.holdsText = !platform::MatchFirst(workFolder + L"\\" + relative + L"*.txt").empty();
        if (level.holdsText) return level;
        // A level that cannot be listed is a level without folders.
        try {
            level.entries = platform::ListFolder(workFolder + L"\\" + relative);
        } catch (const platform::Error&) {
        }
        return level;
    };
}

}  // namespace

namespace viewer {

ButtonStates ArchiveViewer::Buttons() const {
    if (heldButtons_) return *heldButtons_;
    return {cmdHlp.enabled(), cmdNext.enabled(), cmdCopy.enabled(), cmdOpen.enabled()};
}

void ArchiveViewer::SetButtons(const ButtonStates& states) {
    if (heldButtons_) {
        *heldButtons_ = states;
        return;
    }
    cmdOpen.setEnabled(states.cmdOpen);
    cmdNext.setEnabled(states.cmdNext);
    cmdHlp.setEnabled(states.cmdHlp);
    cmdCopy.setEnabled(states.cmdCopy);
}

void ArchiveViewer::SetButtons(ButtonStep step) { SetButtons(Apply(Buttons(), step)); }

void ArchiveViewer::OpenArchive() {
    // However the opening ends, the buttons take the states its last step gave them.
    const auto release = [this] {
        const ButtonStates last = *heldButtons_;
        heldButtons_.reset();
        SetButtons(last);
    };
    heldButtons_ = Buttons();
    try {
        OpenArchiveSteps();
    } catch (...) {
        release();
        throw;
    }
    release();
}

void ArchiveViewer::OpenArchiveSteps() {
    platform::ScopedBusyPointer busy;
    DesktopPath = SystemFolders->Desktop();
    SetButtons(ButtonStep::OpenStart);
    ArchiveFileName = NamePartOf(ArchivePath);
    ArchiveFileName = platform::LowerCase(ArchiveFileName);
    ArchiveFileName = PaddedFileName(ArchiveFileName);
    ArchiveBaseName = BaseNameOf(ArchiveFileName);
    DesktopTarget = DesktopTargetOf(DesktopPath, ArchiveBaseName);
    WorkRoot = WorkRootOf(DesktopPath);
    WorkFolder = WorkFolderOf(WorkRoot, ArchiveBaseName);
    MakeWorkFolders();
    // The previous archive's text and name go from the screen before the archiver
    // runs, which may take seconds. Only the text boxes are painted now: the buttons,
    // which nothing can press until the opening ends, are painted once with the new
    // text (under Wine each paint costs milliseconds).
    Text1.setText(L"");
    Text2.setText(L"");
    for (const platform::TextBox* box : {&Text1, &Text2, &Text3}) platform::RepaintNow(box->handle());
    const ArchiverOutcome archiver =
        CallArchiver(archiver_, window.handle(), UnlhaCommandText(ArchivePath, WorkFolder));
    SetButtons(archiver.succeeded ? ButtonStep::ArchiverSuccess : ButtonStep::ArchiverFailure);
    HelpFileName = L"";
    TextFolder = L"";
    // Without the archiver nothing was unpacked, and what the work folder may hold is
    // not this archive's: its message box has said all there is to say.
    if (!archiver.called) return;
    const std::vector<std::wstring> levels = TextFolderLevels(LevelsOf(WorkFolder));
    TextFolder = levels.back();
    for (const std::wstring& level : levels) {
        const std::wstring help = platform::MatchFirst(WorkFolder + L"\\" + level + L"*.hlp");
        if (help.empty()) continue;
        SetButtons(ButtonStep::HelpFound);
        HelpFileName = level + help;
        break;
    }
    const std::wstring readme = platform::MatchFirst(WorkFolder + L"\\" + TextFolder + L"readme.txt");
    Text2.setText(readme.empty() ? L"" : TextFolder + readme);
    if (!Text2.text().empty()) {
        TextIndex = 0;
        SetButtons(ButtonStep::TextFound);
        ShowTextNamedInText2();
        return;
    }
    if (!platform::MatchFirst(WorkFolder + L"\\" + TextFolder + L"*.txt").empty()) {
        TextIndex = 0;
        SetButtons(ButtonStep::TextFound);
        cmdNext_Click();
        return;
    }
    if (archiver.succeeded) {
        Text2.setText(texts::kNoTextMessage);
        return;
    }
    // Nothing to read and the archiver failed: it says what failed and why.
    Text2.setText(texts::kNotUnpackedMessage);
    Text1.setText(archiver.report);
}

std::wstring ArchiveViewer::ReadText(const std::wstring& sfile) {
    if (platform::MatchFirst(sfile).empty()) return L"";
    // A text that is there but cannot be read (locked by another program, no access)
    // shows as an empty text rather than ending the opening.
    try {
        return platform::ReadWholeFile(sfile);
    } catch (const platform::Error&) {
        return L"";
    }
}

void ArchiveViewer::ShowTextNamedInText2() {
    platform::ScopedBusyPointer busy;
    Text1.setText(L"");
    Text1.setText(ReadText(WorkFolder + L"\\" + Text2.text()));
}

}  // namespace viewer
