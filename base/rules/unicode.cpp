/*
 * Every conversion passes through single code points: one sequence, unit or surrogate pair is read
 * from the input, then append_code_point or append_utf8 writes it in the other form.
 * utf8_sequence_at alone judges UTF-8, for from_utf8 and is_well_formed_utf8 alike, so the two
 * agree on what is malformed. Nothing is kept between calls, so a character split across two calls
 * is not put together again.
 */
#include "base/rules/unicode.h"

namespace base {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_surrogate(char32_t u) { return u >= 0xD800 && u < 0xE000; }
bool is_high_surrogate(char32_t u) { return u >= 0xD800 && u < 0xDC00; }
bool is_low_surrogate(char32_t u) { return u >= 0xDC00 && u < 0xE000; }

// Takes values up to 0x10FFFF; a larger one would push the first half out of the high surrogate
// range. With 16-bit wchar_t, 0x1F600 becomes 0xF600, then 0xD83D and 0xDE00.
void append_code_point(std::wstring& text, char32_t cp) {
    if (sizeof(wchar_t) == 2 && cp >= 0x10000) {
        cp -= 0x10000;
        text += static_cast<wchar_t>(0xD800 + (cp >> 10));
        text += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
    } else {
        text += static_cast<wchar_t>(cp);
    }
}

// The length of the well-formed UTF-8 sequence that starts at bytes[i], with its
// code point; 0 when none starts there.
size_t utf8_sequence_at(std::string_view bytes, size_t i, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    size_t length;
    // The smallest value that needs this length. C0 AF yields 0x2F, below 0x80, and so is refused
    // as overlong.
    char32_t least;
    if (lead < 0x80) {
        length = 1;
        cp = lead;
        least = 0;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        least = 0x10000;
    } else
        return 0;

    // Must come before the loop, which reads bytes[i + k] without a check of its own.
    if (i + length > bytes.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + k]);
        // On this return cp is half built, so callers have to look at the length before they use
        // it.
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (cp < least || cp > 0x10FFFF || is_surrogate(cp)) return 0;
    return length;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::wstring from_utf8(std::string_view bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        const size_t length = utf8_sequence_at(bytes, i, cp);
        append_code_point(text, length == 0 ? kReplacement : cp);
        // A failure skips one byte only, so a good character after a broken start survives: E8 A1
        // 61 gives two U+FFFD and then "a".
        i += length == 0 ? 1 : length;
    }
    return text;
}

bool is_well_formed_utf8(std::string_view bytes) {
    char32_t cp = 0;
    // The body sets length before the step uses it, and a zero leaves the function, so i always
    // moves on.
    for (size_t i = 0, length; i < bytes.size(); i += length) {
        length = utf8_sequence_at(bytes, i, cp);
        if (length == 0) return false;
    }
    return true;
}

std::string to_utf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = static_cast<char32_t>(text[i]);
        if (is_high_surrogate(cp) && i + 1 < text.size() && is_low_surrogate(static_cast<char32_t>(text[i + 1]))) {
            // The inner ++i consumes the low half, which the loop would otherwise meet again as
            // unpaired. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
        } else if (is_surrogate(cp) || cp > 0x10FFFF) {
            cp = kReplacement;
        }
        append_utf8(out, cp);
    }
    return out;
}

std::wstring from_utf16(std::string_view bytes, ByteOrder order) {
    const auto unit_at = [&](size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(order == ByteOrder::big_endian ? (first << 8) | second : (second << 8) | first);
    };
    std::wstring text;
    text.reserve(bytes.size() / 2 + 1);
    size_t i = 0;
    // Written as i + 1 < size because size - 1 would wrap round on empty input.
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t unit = unit_at(i);
        if (is_high_surrogate(unit) && i + 3 < bytes.size() && is_low_surrogate(unit_at(i + 2))) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (unit_at(i + 2) - 0xDC00);
            i += 2;
        } else if (is_surrogate(unit)) {
            unit = kReplacement;
        }
        append_code_point(text, unit);
    }
    // i is still inside the input only when the byte count is odd.
    if (i < bytes.size()) text += static_cast<wchar_t>(kReplacement);
    return text;
}

}  // namespace base
