// Conversion between the program's text (UTF-16) and the system's multibyte code
// page (CP_ACP: 932, Shift_JIS, on Japanese systems), where bytes leave the program.
// The conversions and their rule for bad input are base/codepage.h's; a conversion
// the system refuses throws platform::Error (base::SystemError).
#pragma once

#include <string>

namespace platform {

std::string ToCodePage(const std::wstring& text);
std::wstring FromCodePage(const std::string& bytes);
// Code page 932 bytes, whatever the system's code page: the form into which EUC-JP
// and ISO-2022-JP texts are rewritten before they become text.
std::wstring FromShiftJis(const std::string& bytes);

}  // namespace platform
