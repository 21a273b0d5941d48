#include "platform/folder_entries.h"

#include "base/rules/join_path.h"
#include "platform/error.h"
#include "platform/kernel_handles.h"
#include "platform/last_error.h"

#include <windows.h>

namespace platform {

PathKind KindOf(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
}

std::vector<FolderEntry> ListFolder(const std::wstring& folder) {
    const std::wstring pattern = base::join_path(folder, L"*");
    WIN32_FIND_DATAW found{};
    FindHandle search(FindFirstFileW(pattern.c_str(), &found));
    if (!search.valid()) throw LastError("FindFirstFileW", pattern);
    std::vector<FolderEntry> entries;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const DWORD a = found.dwFileAttributes;
        entries.push_back(FolderEntry{name, (a & FILE_ATTRIBUTE_DIRECTORY) != 0, (a & FILE_ATTRIBUTE_HIDDEN) != 0,
                                      (a & FILE_ATTRIBUTE_SYSTEM) != 0, (a & FILE_ATTRIBUTE_READONLY) != 0});
    } while (FindNextFileW(search.get(), &found));
    return entries;
}

}  // namespace platform
