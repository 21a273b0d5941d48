// The archiver library unlha32.dll and its entry Unlha, loaded from the program's
// own folder by full path (never through the DLL search path).
#pragma once

#include <windows.h>

#include <string>

namespace platform {

class UnlhaLibrary {
public:
    // Loads ProgramFolder()\unlha32.dll and resolves "Unlha"; never throws for a
    // missing library or entry: available() then says false.
    UnlhaLibrary();
    // Loads the library at this full path instead (tests use their own libraries).
    explicit UnlhaLibrary(const std::wstring& libraryPath);
    ~UnlhaLibrary();
    UnlhaLibrary(const UnlhaLibrary&) = delete;
    UnlhaLibrary& operator=(const UnlhaLibrary&) = delete;

    bool available() const;
    // A Japanese text for the user naming what is missing: the library or its entry;
    // "" when available.
    std::wstring missingWhat() const;
    // Calls Unlha(hwnd, commandText, output, size); output is resized to size bytes
    // and receives what the archiver wrote. Throws platform::Error when !available().
    int Call(HWND hwnd, const std::string& commandText, std::string& output, unsigned long size);

private:
    using UnlhaEntry = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);
    HMODULE module_ = nullptr;
    UnlhaEntry entry_ = nullptr;
    std::wstring missing_;
};

}  // namespace platform
