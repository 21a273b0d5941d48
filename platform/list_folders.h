// What the folder list and the file list share: a folder's full path as both show it,
// and the search of a folder that never stops to ask for a disk.
#pragma once

#include "platform/kernel_handles.h"

#include <windows.h>

#include <string>

namespace platform {

// The full path of a folder, with no trailing backslash except at a drive's root
// ("C:\"); a drive alone ("c:") stands for that drive's current folder. Fails with
// platform::Error when the path is not valid.
std::wstring FullFolderPath(const std::wstring& path);

// FindFirstFileW with the system's "insert a disk" box turned off, so that a drive
// without media fails at once. On failure the handle is not valid and `error` says why.
FindHandle FindFirstQuietly(const std::wstring& pattern, WIN32_FIND_DATAW& entry, DWORD& error);

}  // namespace platform
