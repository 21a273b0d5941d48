// What lies at a path, and what a folder holds: the questions a step asks before it
// deletes anything, so that it can refuse instead of stopping half way.
#pragma once

#include "platform/rules/folder_entry.h"

#include <string>
#include <vector>

namespace platform {

// Missing also when the path cannot be looked at (a drive that is not ready).
PathKind KindOf(const std::wstring& path);

// Every entry directly in the folder, "." and ".." left out, hidden and system ones
// included. Fails with platform::Error when the folder cannot be read.
std::vector<FolderEntry> ListFolder(const std::wstring& folder);

}  // namespace platform
