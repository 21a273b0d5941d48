#include "platform/rules/command_line.h"

namespace platform {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

std::wstring ArgumentsAfterProgramName(std::wstring_view commandLine)
{
    size_t i = 0;
    bool quoted = false;
    for (; i < commandLine.size(); ++i) {
        if (commandLine[i] == L'"') quoted = !quoted;
        else if (!quoted && IsBlank(commandLine[i])) break;
    }
    while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
    return std::wstring(commandLine.substr(i));
}

}  // namespace platform
