// Conversion between the program's text (UTF-16) and the system's multibyte code
// page (CP_ACP: 932, Shift_JIS, on Japanese systems), where bytes leave the program.
#pragma once

#include <string>

namespace platform {

std::string ToCodePage(const std::wstring& text);
std::wstring FromCodePage(const std::string& bytes);

}  // namespace platform
