// The rules of moving the unpacked folder to the desktop and opening it there.
#pragma once

#include "base/rules/message_box_codes.h"
#include "platform/rules/folder_entry.h"

#include <string>

namespace viewer {

// The marker written into an existing desktop folder before its content goes to the
// Recycle Bin: one line, the letter a in double quotes; with its CR LF, 5 bytes.
extern const wchar_t kMarkerFileName[];
extern const wchar_t kMarkerLine[];
std::wstring MarkerFilePath(const std::wstring& desktopTarget);
// Everything in the existing desktop folder, the marker included, so that the pattern
// always matches.
std::wstring TargetFilesPattern(const std::wstring& desktopTarget);

// The file manager on the moved folder. The folder is quoted: desktop paths hold
// blanks as a rule ("C:\Documents and Settings\..."), and unquoted the file manager
// would take only the part before the first blank.
std::wstring FileManagerCommandLine(const std::wstring& desktopTarget);

// Whether the replacement path may send the existing desktop folder's content to the
// Recycle Bin: only when it can then remove the folder and move the unpacked one into
// its place, and when every file it takes can be restored from the bin.
enum class ReplacementVerdict {
    Replaceable,
    WorkFolderMissing,  // nothing to move in afterwards
    TargetMissing,      // the move failed, but not because of an existing folder
    TargetIsFile,       // the desktop holds a file of that name
    NoRecycleBin,       // the desktop's drive has no Recycle Bin: the files would be lost for good
};

ReplacementVerdict CheckReplacement(platform::PathKind workFolder, platform::PathKind target, bool targetHasBin);

// What the user is told when the verdict is not Replaceable: what stands in the way,
// that nothing was deleted, and where the unpacked files are, or, when the unpacked
// folder is gone, that the archive must be opened again.
std::wstring RefusedReplacementMessage(ReplacementVerdict verdict, const std::wstring& desktopTarget,
                                       const std::wstring& workFolder);
constexpr int kRefusedReplacementCode = base::kOkWithWarningIcon;

// What the user is told when the file manager cannot be started.
std::wstring FileManagerFailedMessage(const std::wstring& desktopTarget);
constexpr int kFileManagerFailedCode = base::kOkWithWarningIcon;

}  // namespace viewer
