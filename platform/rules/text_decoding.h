// Turning a text file's bytes into the program's text: the byte-order mark decides
// the encoding when there is one (else the bytes themselves do, encoding_guess.h),
// and every line end becomes CR LF so that a Win32 edit control breaks lines.
// Text is UTF-16 code units in wchar_t on every platform, surrogate pairs included.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// CodePage is the system's multibyte code page (932 on the systems served), which
// only Win32 knows.
enum class TextEncoding { CodePage, Utf8, Utf16LittleEndian, Utf16BigEndian, EucJp, Iso2022Jp };

struct ByteOrderMark {
    TextEncoding encoding;
    size_t length;  // bytes of the mark itself; 0 for CodePage
};

ByteOrderMark DetectByteOrderMark(std::string_view bytes);

// Malformed input becomes U+FFFD, one for each byte that starts no valid sequence.
std::wstring DecodeUtf8(std::string_view bytes);
// Whether every byte belongs to a well-formed UTF-8 sequence.
bool IsWellFormedUtf8(std::string_view bytes);
// An odd last byte becomes U+FFFD; unpaired surrogates pass through as they are.
std::wstring DecodeUtf16(std::string_view bytes, bool bigEndian);

// The lines of a text, each without its line end (CR LF, LF or CR). A line end at the
// very end starts no further line, and the empty text has no lines.
std::vector<std::wstring> SplitLines(std::wstring_view text);

}  // namespace platform
