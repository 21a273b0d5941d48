// The archiver library unlha32.dll and its entry Unlha, loaded from the program's
// own folder by full path (never through the DLL search path).
#pragma once

#include "platform/kernel_handles.h"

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
    UnlhaLibrary(const UnlhaLibrary&) = delete;
    UnlhaLibrary& operator=(const UnlhaLibrary&) = delete;

    bool available() const;
    // A Japanese text for the user naming what is missing: the library or its entry;
    // "" when available.
    std::wstring missingWhat() const;
    // Calls Unlha(hwnd, commandText, buffer, size) with a buffer that starts as output
    // (blanks or NULs up to size bytes, NUL-ended) and returns its result; output then
    // holds the buffer's text before its first NUL. Throws platform::Error when the
    // library or its entry is missing.
    int Call(HWND hwnd, const std::string& commandText, std::string& output, unsigned long size);

private:
    using UnlhaEntry = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);
    ModuleHandle module_;
    UnlhaEntry entry_ = nullptr;
    std::wstring missing_;
};

}  // namespace platform
