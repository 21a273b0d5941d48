#include "sysfolders/system_folders.h"

#include "platform/codepage.h"
#include "sysfolders/system_queries.h"
#include "sysfolders/rules/buffer_text.h"

#include <shlobj.h>

namespace {

using SystemFolderCall = UINT (*)(char* buffer, UINT size);

// GetWindowsDirectoryA and its kin return the length they need when the buffer is
// too small; the buffer then grows to that size and the call is made again.
std::wstring SystemFolder(SystemFolderCall call) {
    std::string buffer(256, '\0');
    const UINT needed = call(buffer.data(), static_cast<UINT>(buffer.size()));
    if (needed >= buffer.size()) {
        buffer.assign(needed + 1, '\0');
        call(buffer.data(), static_cast<UINT>(buffer.size()));
    }
    return platform::FromCodePage(std::string(sysfolders::TextBeforeNul(buffer)));
}

const wchar_t kCurrentVersion[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

std::wstring CurrentVersionString(const wchar_t* valueName) {
    return sysfolders::RegistryString(HKEY_LOCAL_MACHINE, kCurrentVersion, valueName);
}

}  // namespace

std::wstring clsSystemFolder::Windows() const {
    return SystemFolder([](char* buffer, UINT size) { return GetWindowsDirectoryA(buffer, size); });
}

std::wstring clsSystemFolder::System() const {
    return SystemFolder([](char* buffer, UINT size) { return GetSystemDirectoryA(buffer, size); });
}

std::wstring clsSystemFolder::Temp() const {
    return SystemFolder([](char* buffer, UINT size) { return static_cast<UINT>(GetTempPathA(size, buffer)); });
}

std::wstring clsSystemFolder::Desktop() const { return sysfolders::SpecialFolderPath(CSIDL_DESKTOP); }
std::wstring clsSystemFolder::Programs() const { return sysfolders::SpecialFolderPath(CSIDL_PROGRAMS); }
std::wstring clsSystemFolder::Personal() const { return sysfolders::SpecialFolderPath(CSIDL_PERSONAL); }
std::wstring clsSystemFolder::Favorites() const { return sysfolders::SpecialFolderPath(CSIDL_FAVORITES); }
std::wstring clsSystemFolder::Startup() const { return sysfolders::SpecialFolderPath(CSIDL_STARTUP); }
std::wstring clsSystemFolder::Recent() const { return sysfolders::SpecialFolderPath(CSIDL_RECENT); }
std::wstring clsSystemFolder::SendTo() const { return sysfolders::SpecialFolderPath(CSIDL_SENDTO); }
std::wstring clsSystemFolder::StartMenu() const { return sysfolders::SpecialFolderPath(CSIDL_STARTMENU); }
std::wstring clsSystemFolder::Fonts() const { return sysfolders::SpecialFolderPath(CSIDL_FONTS); }

std::wstring clsSystemFolder::Device() const { return CurrentVersionString(L"DevicePath"); }
std::wstring clsSystemFolder::CommonFiles() const { return CurrentVersionString(L"CommonFilesDir"); }
std::wstring clsSystemFolder::Config() const { return CurrentVersionString(L"ConfigPath"); }
std::wstring clsSystemFolder::Media() const { return CurrentVersionString(L"MediaPath"); }
std::wstring clsSystemFolder::ProgramFiles() const { return CurrentVersionString(L"ProgramFilesDir"); }
std::wstring clsSystemFolder::OldWindows() const { return CurrentVersionString(L"OldWinDir"); }

std::wstring clsSystemFolder::IdeInstall() const {
    return sysfolders::RegistryString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\VisualStudio\\6.0", L"InstallDir");
}
