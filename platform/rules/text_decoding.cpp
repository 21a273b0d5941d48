#include "platform/rules/text_decoding.h"

namespace platform {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

void AppendCodePoint(std::wstring& text, char32_t cp)
{
    if (cp < 0x10000) {
        text += static_cast<wchar_t>(cp);
    } else {
        cp -= 0x10000;
        text += static_cast<wchar_t>(0xD800 + (cp >> 10));
        text += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
    }
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence that starts at bytes[i], with its code
// point; 0 when none starts there.
size_t Utf8SequenceAt(std::string_view bytes, size_t i, char32_t& cp)
{
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    size_t length;
    char32_t least;
    if (lead < 0x80) { length = 1; cp = lead; least = 0; }
    else if ((lead & 0xE0) == 0xC0) { length = 2; cp = lead & 0x1F; least = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; cp = lead & 0x0F; least = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; cp = lead & 0x07; least = 0x10000; }
    else return 0;

    if (i + length > bytes.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
        if (!IsContinuation(next)) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

ByteOrderMark DetectByteOrderMark(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return {TextEncoding::Utf8, 3};
    if (bytes.substr(0, 2) == "\xFF\xFE") return {TextEncoding::Utf16LittleEndian, 2};
    if (bytes.substr(0, 2) == "\xFE\xFF") return {TextEncoding::Utf16BigEndian, 2};
    return {TextEncoding::CodePage, 0};
}

std::wstring DecodeUtf8(std::string_view bytes)
{
    std::wstring text;
    text.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        const size_t length = Utf8SequenceAt(bytes, i, cp);
        if (length == 0) {
            text += kReplacement;
            ++i;
            continue;
        }
        AppendCodePoint(text, cp);
        i += length;
    }
    return text;
}

bool IsWellFormedUtf8(std::string_view bytes)
{
    char32_t cp = 0;
    for (size_t i = 0, length; i < bytes.size(); i += length) {
        length = Utf8SequenceAt(bytes, i, cp);
        if (length == 0) return false;
    }
    return true;
}

std::wstring DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::wstring text;
    text.reserve(bytes.size() / 2 + 1);
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const unsigned first = static_cast<unsigned char>(bytes[i]);
        const unsigned second = static_cast<unsigned char>(bytes[i + 1]);
        text += static_cast<wchar_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    if (i < bytes.size()) text += kReplacement;
    return text;
}

std::vector<std::wstring> SplitLines(std::wstring_view text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r' && text[i] != L'\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace platform
