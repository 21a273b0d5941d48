// What a program's command line holds after the program's own name.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text after the program's name and the blanks (spaces and tabs) after it,
// unchanged, quotes and all. The name ends where the system's start-up code ends
// argv[0]: at the first blank outside double quotes, each quote opening or closing.
std::wstring ArgumentsAfterProgramName(std::wstring_view commandLine);

// The program's name itself, as the same scan ends it, without its quotes:
// "\"C:\my dl\a.exe\" x" -> "C:\my dl\a.exe"; "explorer.exe C:\x" -> "explorer.exe".
std::wstring ProgramNameOf(std::wstring_view commandLine);

}  // namespace platform
