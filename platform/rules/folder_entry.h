// What a folder holds, as the file services report it: each entry's name and the
// attributes that decide whether it can be deleted like a plain file.
#pragma once

#include <string>

namespace platform {

enum class PathKind { Missing, File, Folder };

struct FolderEntry {
    std::wstring name;
    bool folder = false;
    bool hidden = false;
    bool system = false;
    bool readOnly = false;
};

}  // namespace platform
