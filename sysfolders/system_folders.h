// clsSystemFolder: where the operating system keeps its well-known folders. Every
// property asks the system afresh (nothing is cached) and gives the empty text when
// the system has no answer; no property adds or removes a backslash.
#pragma once

#include <string>

class clsSystemFolder {
public:
    // The system folders.
    std::wstring Windows() const;
    std::wstring System() const;
    std::wstring Temp() const;  // with the final backslash that the system gives it

    // The shell's special folders.
    std::wstring Desktop() const;
    std::wstring Programs() const;
    std::wstring Personal() const;
    std::wstring Favorites() const;
    std::wstring Startup() const;
    std::wstring Recent() const;
    std::wstring SendTo() const;
    std::wstring StartMenu() const;
    std::wstring Fonts() const;

    // Folders named under HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion.
    std::wstring Device() const;
    std::wstring CommonFiles() const;
    std::wstring Config() const;
    std::wstring Media() const;
    std::wstring ProgramFiles() const;
    std::wstring OldWindows() const;
    // The install folder of a development environment (Visual Studio 6).
    std::wstring IdeInstall() const;
};
