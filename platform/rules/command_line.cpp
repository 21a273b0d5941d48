#include "platform/rules/command_line.h"

namespace platform {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Where the program's name ends: the first blank outside double quotes.
size_t EndOfProgramName(std::wstring_view commandLine) {
    size_t i = 0;
    bool quoted = false;
    for (; i < commandLine.size(); ++i) {
        if (commandLine[i] == L'"')
            quoted = !quoted;
        else if (!quoted && IsBlank(commandLine[i]))
            break;
    }
    return i;
}

}  // namespace

std::wstring ArgumentsAfterProgramName(std::wstring_view commandLine) {
    size_t i = EndOfProgramName(commandLine);
    while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
    return std::wstring(commandLine.substr(i));
}

std::wstring ProgramNameOf(std::wstring_view commandLine) {
    std::wstring name;
    for (wchar_t c : commandLine.substr(0, EndOfProgramName(commandLine)))
        if (c != L'"') name += c;
    return name;
}

}  // namespace platform
