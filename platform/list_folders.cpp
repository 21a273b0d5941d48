#include "platform/list_folders.h"

#include "platform/error.h"

namespace platform {

std::wstring FullFolderPath(const std::wstring& path) {
    wchar_t full[MAX_PATH] = L"";
    const DWORD n = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    if (n == 0 || n >= MAX_PATH) throw Error(GetLastError(), "the folder path is not valid");
    std::wstring folder = full;
    if (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
    return folder;
}

FindHandle FindFirstQuietly(const std::wstring& pattern, WIN32_FIND_DATAW& entry, DWORD& error) {
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    FindHandle find(FindFirstFileW(pattern.c_str(), &entry));
    error = GetLastError();
    SetErrorMode(oldMode);
    return find;
}

}  // namespace platform
