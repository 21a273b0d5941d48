// Conversions between the program's text and a Windows code page, through the
// system's own tables so that they agree with what Explorer and every A function
// make of the same bytes. One rule for bad input with the portable conversions
// (rules/unicode.h): bytes the code page has no character for become what the
// system's table gives them (U+FFFD or the table's own stand-in), characters it
// cannot write become its default character ('?'); neither fails. A conversion the
// system refuses outright (a code page it lacks, a text of 2 GiB or more) throws
// SystemError (platform::Error): a text is never cut short or lost to an empty one.
#pragma once

#include "base/rules/system_error.h"

#include <string>
#include <string_view>

namespace base {

// Win32's code page numbers.
enum CodePage : unsigned { system_code_page = 0 /* CP_ACP */, shift_jis = 932 };

std::wstring from_code_page(CodePage codePage, std::string_view bytes);
std::string to_code_page(CodePage codePage, std::wstring_view text);

}  // namespace base
