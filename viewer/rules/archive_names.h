// The names and paths that opening an archive derives from its path and from the
// desktop folder. Lengths and positions count characters, never bytes: a Shift_JIS
// character whose second byte is 0x5C ("表", "ソ") is one character, never a backslash.
#pragma once

#include <string>

namespace viewer {

// The characters after the path's last backslash (empty when it ends in one); the
// whole text when it holds no backslash at all.
std::wstring NamePartOf(const std::wstring& archivePath);

// A lower-cased name part with fewer than 5 characters gets "_____" appended.
std::wstring PaddedFileName(const std::wstring& lowerCaseName);

// The file name without its last 4 characters.
std::wstring BaseNameOf(const std::wstring& archiveFileName);

std::wstring DesktopTargetOf(const std::wstring& desktopPath, const std::wstring& baseName);

// The desktop's drive (its letter and colon, or the network share of a redirected
// desktop), then "\tempa".
std::wstring WorkRootOf(const std::wstring& desktopPath);

std::wstring WorkFolderOf(const std::wstring& workRoot, const std::wstring& baseName);

}  // namespace viewer
