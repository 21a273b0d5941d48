#include "archiver/core/display_name.h"

namespace lzh {
namespace {

constexpr size_t kShownTail = 40;                                        // of kMaxShownNameCharacters, the name's end
constexpr size_t kShownHead = kMaxShownNameCharacters - kShownTail - 1;  // and one "…"

bool is_control(wchar_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
bool is_high_surrogate(wchar_t c) { return c >= 0xD800 && c < 0xDC00; }
bool is_low_surrogate(wchar_t c) { return c >= 0xDC00 && c < 0xE000; }

// One shown character of the name at `pos`: a control character is shown as
// four, a UTF-16 surrogate pair is taken whole so that a cut never halves it.
size_t units_at(const std::wstring& name, size_t pos) {
    return is_high_surrogate(name[pos]) && pos + 1 < name.size() && is_low_surrogate(name[pos + 1]) ? 2 : 1;
}
size_t shown_width(wchar_t c) { return is_control(c) ? 4 : 1; }

void append_shown(std::wstring& out, const std::wstring& name, size_t begin, size_t end) {
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    for (size_t i = begin; i < end; ++i) {
        const wchar_t c = name[i];
        if (is_control(c)) {
            out += L"\\x";
            out += kHex[(c >> 4) & 0xF];
            out += kHex[c & 0xF];
        } else {
            out += c;
        }
    }
}

}  // namespace

std::wstring escape_for_display(const std::wstring& name) {
    // The longest start that is shown in kShownHead characters, and whether
    // the whole name is shown in kMaxShownNameCharacters.
    size_t head_end = 0, width = 0;
    while (head_end < name.size() && width + shown_width(name[head_end]) <= kShownHead) {
        width += shown_width(name[head_end]);
        head_end += units_at(name, head_end);
    }
    size_t whole_end = head_end, whole_width = width;
    while (whole_end < name.size() && whole_width + shown_width(name[whole_end]) <= kMaxShownNameCharacters) {
        whole_width += shown_width(name[whole_end]);
        whole_end += units_at(name, whole_end);
    }
    std::wstring out;
    if (whole_end >= name.size()) {
        append_shown(out, name, 0, name.size());
        return out;
    }
    // The end: whole characters back from the last, in kShownTail at the most.
    size_t tail_begin = name.size();
    width = 0;
    while (tail_begin > head_end) {
        size_t before = tail_begin - 1;
        if (is_low_surrogate(name[before]) && before > head_end && is_high_surrogate(name[before - 1])) --before;
        if (width + shown_width(name[before]) > kShownTail) break;
        width += shown_width(name[before]);
        tail_begin = before;
    }
    out.reserve(kMaxShownNameCharacters + 16);
    append_shown(out, name, 0, head_end);
    out += L'\x2026';
    append_shown(out, name, tail_begin, name.size());
    out += L" (name cut)";
    return out;
}

}  // namespace lzh
