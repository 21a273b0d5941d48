#include "platform/process.h"

#include "platform/files.h"
#include "platform/kernel_handles.h"
#include "platform/last_error.h"
#include "platform/rules/command_line.h"

#include <windows.h>

namespace platform {

namespace {

std::wstring FolderFrom(UINT(WINAPI* call)(LPWSTR, UINT)) {
    wchar_t folder[MAX_PATH] = L"";
    const UINT length = call(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(folder) : std::wstring();
}

// The file of the program that a command line names first. A bare name
// ("explorer.exe") is looked for beside this program, in the system's folders and on
// the PATH, never in the current folder, as the system's own search would first: that
// is, as a rule, the folder where the user opened an archive, and a program of that
// name lying there must not start in the system's place.
std::wstring ProgramToStart(const std::wstring& commandLine) {
    const std::wstring name = ProgramNameOf(commandLine);
    if (name.find_first_of(L"\\/:") != std::wstring::npos) return name;
    std::wstring folders =
        ProgramFolder() + L";" + FolderFrom(GetSystemDirectoryW) + L";" + FolderFrom(GetWindowsDirectoryW);
    if (const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0)) {
        std::wstring path(size, L'\0');
        path.resize(GetEnvironmentVariableW(L"PATH", path.data(), size));
        folders += L";" + path;
    }
    const DWORD size = SearchPathW(folders.c_str(), name.c_str(), L".exe", 0, nullptr, nullptr);
    if (size == 0) throw LastError("SearchPathW", name);
    std::wstring file(size, L'\0');
    file.resize(SearchPathW(folders.c_str(), name.c_str(), L".exe", size, file.data(), nullptr));
    return file;
}

}  // namespace

std::wstring CommandLineText() { return ArgumentsAfterProgramName(GetCommandLineW()); }

void RunCommand(const std::wstring& commandLine) {
    std::wstring mutableLine = commandLine;  // CreateProcessW may write into it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;  // a normal window that takes the focus
    PROCESS_INFORMATION started{};
    const std::wstring program = ProgramToStart(commandLine);
    if (!CreateProcessW(program.c_str(), mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        throw LastError("CreateProcessW", commandLine);
    // The program runs on its own; its handles are not needed.
    ObjectHandle process(started.hProcess);
    ObjectHandle thread(started.hThread);
}

std::wstring LowerCase(const std::wstring& text) {
    std::wstring lower = text;
    if (!lower.empty()) CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    return lower;
}

}  // namespace platform
