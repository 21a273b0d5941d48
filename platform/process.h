// The program's command line, starting other programs, and lower-casing text.
#pragma once

#include <string>

namespace platform {

// What follows the program's name and the blanks after it on its command line,
// quotes and all; "" when nothing does.
std::wstring CommandLineText();
// Starts the program named first, with the rest as its arguments, in a normal window
// that takes the focus; returns at once without waiting for it.
void RunCommand(const std::wstring& commandLine);
// The text with every letter in lower case (the system's rules, all scripts).
std::wstring LowerCase(const std::wstring& text);

}  // namespace platform
