// Helpers of the Windows tests of the real unlha32.dll: the running program's
// folder (the DLL lies beside it), text in the system's code page, and a file's
// bytes read with the W functions.
#pragma once

#include <windows.h>

#include <string>

namespace lzh::test {

inline std::wstring program_folder() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

inline std::string to_acp(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

// A new folder in the temporary folder. Wine reuses process ids from run to
// run, so the clock names it too.
inline std::wstring new_temp_folder(const std::wstring& prefix) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const std::wstring folder =
        std::wstring(temp) + prefix + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(now.QuadPart);
    return CreateDirectoryW(folder.c_str(), nullptr) ? folder : std::wstring();
}

// False when the file cannot be opened.
inline bool read_file(const std::wstring& path, std::string& content) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    content.clear();
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) content.append(buffer, got);
    CloseHandle(h);
    return true;
}

}  // namespace lzh::test
