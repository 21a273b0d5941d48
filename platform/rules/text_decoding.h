// Turning a text file's bytes into the program's text: the byte-order mark decides
// the encoding when there is one (else the bytes themselves do, encoding_guess.h),
// and every line end becomes CR LF so that a Win32 edit control breaks lines.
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

// UTF-8 and UTF-16 themselves, with their rule for bad input: base/rules/unicode.h.

// The lines of a text, each without its line end (CR LF, LF or CR). A line end at the
// very end starts no further line, and the empty text has no lines.
std::vector<std::wstring> SplitLines(std::wstring_view text);

}  // namespace platform
