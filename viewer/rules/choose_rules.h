// The rules of choosing an archive in the drive, folder and file lists.
#pragma once

#include "base/rules/message_box_codes.h"

#include <string>

namespace viewer {

// The clicked file's path: at a drive's root the folder text is 3 characters
// ("C:\") and the name follows directly; elsewhere one backslash joins them.
std::wstring SelectedFilePath(const std::wstring& fileListFolder, const std::wstring& fileName);

// The prompt shown when a chosen drive fails: OK retries the same drive, anything
// else falls back to the program's drive. The CR alone breaks the line.
constexpr int kMediaPromptCode = base::kOkCancelWithWarningIcon;

// The drive to fall back to: the drive letter and colon that begin the program's
// folder; for a program started from a network path ("\\server\share"), which has
// none, those of the Windows folder; "C:" when neither has one.
std::wstring FallbackDrive(const std::wstring& programFolder, const std::wstring& windowsFolder);

}  // namespace viewer
