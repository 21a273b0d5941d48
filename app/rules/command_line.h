// The archive path that a command line names.
#pragma once

#include <string>

namespace app {

// The command-line text without one enclosing pair of double quotes, as Windows
// writes a path with blanks when a file is opened with the program; any other text
// is returned unchanged.
std::wstring ArchivePathFromCommandLine(const std::wstring& commandLineText);

}  // namespace app
