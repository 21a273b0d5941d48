#include "platform/process.h"

#include "platform/kernel_handles.h"
#include "platform/last_error.h"
#include "platform/rules/command_line.h"

#include <windows.h>

namespace platform {

std::wstring CommandLineText()
{
    return ArgumentsAfterProgramName(GetCommandLineW());
}

void RunCommand(const std::wstring& commandLine)
{
    std::wstring mutableLine = commandLine;  // CreateProcessW may write into it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;  // a normal window that takes the focus
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        throw LastError("CreateProcessW", commandLine);
    // The program runs on its own; its handles are not needed.
    ObjectHandle process(started.hProcess);
    ObjectHandle thread(started.hThread);
}

std::wstring LowerCase(const std::wstring& text)
{
    std::wstring lower = text;
    if (!lower.empty()) CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    return lower;
}

}  // namespace platform
