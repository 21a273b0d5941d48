// Opening documents: the help file found in the archive and the program's own readme,
// each handed to the shell, which opens it in the program registered for its kind.
#include "viewer/archive_viewer.h"

#include "platform/files.h"
#include "platform/shell.h"
#include "viewer/rules/document_paths.h"

namespace viewer {

void ArchiveViewer::ShellOpen(const std::wstring& path) {
    // ShellExecuteA in the current folder; success and failure look the same to the user.
    platform::ShellOpen(window.handle(), path);
}

void ArchiveViewer::cmdHlp_Click() { ShellOpen(HelpFilePath(WorkFolder, HelpFileName)); }

void ArchiveViewer::mnuReadme_Click() { ShellOpen(ProgramReadmePath(platform::ProgramFolder())); }

}  // namespace viewer
