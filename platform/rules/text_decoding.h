// Turning a text file's bytes into the program's text: the byte-order mark decides
// the encoding when there is one (else the system code page does, which only Win32
// knows), and every line end becomes CR LF so that a Win32 edit control breaks lines.
// Text is UTF-16 code units in wchar_t on every platform, surrogate pairs included.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextEncoding { CodePage, Utf8, Utf16LittleEndian, Utf16BigEndian };

struct ByteOrderMark {
    TextEncoding encoding;
    size_t length;  // bytes of the mark itself; 0 for CodePage
};

ByteOrderMark DetectByteOrderMark(std::string_view bytes);

// Malformed input becomes U+FFFD, one for each byte that starts no valid sequence.
std::wstring DecodeUtf8(std::string_view bytes);
// An odd last byte becomes U+FFFD; unpaired surrogates pass through as they are.
std::wstring DecodeUtf16(std::string_view bytes, bool bigEndian);

// Lone LF and lone CR become CR LF; CR LF stays as it is.
std::wstring NormaliseLineEnds(std::wstring_view text);

// The lines of a text, each without its line end (CR LF, LF or CR). A line end at the
// very end starts no further line, and the empty text has no lines.
std::vector<std::wstring> SplitLines(std::wstring_view text);

}  // namespace platform
