// UTF-8 and UTF-16 to and from the program's text, with one rule for bad input:
// whatever is not well-formed Unicode becomes U+FFFD, the replacement character,
// and nothing is dropped silently. So a byte that starts no valid sequence, an
// overlong form, an encoded surrogate, a UTF-16 unit without its partner and an
// odd last byte of UTF-16 each show as U+FFFD wherever the text goes next.
//
// The program's text is std::wstring in the system's wide form: UTF-16 where
// wchar_t has 16 bits (Windows), code points where it has 32 (the native tools
// and tests), so that L"\U0001F600" is the same text on both.
#pragma once

#include <string>
#include <string_view>

namespace base {

std::wstring from_utf8(std::string_view bytes);
std::string to_utf8(std::wstring_view text);
// Whether every byte belongs to a well-formed UTF-8 sequence.
bool is_well_formed_utf8(std::string_view bytes);

enum class ByteOrder { little_endian, big_endian };
std::wstring from_utf16(std::string_view bytes, ByteOrder order);

}  // namespace base
