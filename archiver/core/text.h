// Text conversions of the reader. Names inside the program are std::wstring
// in the system's wide form (UTF-16 on Windows, UTF-32 elsewhere). Archive
// names arrive as code page 932 (Shift_JIS) bytes or as UTF-16LE; they are
// decoded whole, before anything looks for separators, so that a Shift_JIS
// character whose second byte is 0x5C is never taken for a backslash.
#pragma once

#include "base/rules/unicode.h"

#include <string>
#include <string_view>

namespace lzh {

// Code page 932 to Unicode; bytes that are not valid Shift_JIS become U+FFFD
// (iconv, natively) or the system table's stand-in (on Windows, base/codepage.h).
std::wstring decode_cp932(std::string_view bytes);

// The system's multibyte code page (CP_ACP on Windows, UTF-8 elsewhere), both ways.
std::wstring from_system_codepage(std::string_view bytes);
std::string to_system_codepage(const std::wstring& text);

// UTF-8 both ways, with the one rule for bad input (U+FFFD): base/rules/unicode.h.
using base::from_utf8;
using base::to_utf8;

}  // namespace lzh
