// Conversion between the program's text (UTF-16) and the system's multibyte code
// page (CP_ACP: 932, Shift_JIS, on Japanese systems), where bytes leave the program.
#pragma once

#include <string>

namespace platform {

std::string ToCodePage(const std::wstring& text);
std::wstring FromCodePage(const std::string& bytes);
// Code page 932 bytes, whatever the system's code page: the form into which EUC-JP
// and ISO-2022-JP texts are rewritten before they become text.
std::wstring FromShiftJis(const std::string& bytes);

// UTF-8, in which platform::Error carries its message (a path in the code page could
// read as other characters when the message is shown).
std::string ToUtf8(const std::wstring& text);

}  // namespace platform
