#include "archiver/core/safe_name.h"

#include <cwctype>
#include <iterator>

namespace lzh {
namespace {

bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool is_control(wchar_t c) { return c < 0x20 || c == 0x7F; }

bool is_forbidden(wchar_t c) {
    return c == L'<' || c == L'>' || c == L':' || c == L'"' || c == L'|' || c == L'?' || c == L'*';
}

wchar_t upper_ascii(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; }

bool is_device_name(const std::wstring& component) {
    std::wstring base = component.substr(0, component.find(L'.'));
    while (!base.empty() && base.back() == L' ') base.pop_back();
    for (wchar_t& c : base) c = upper_ascii(c);
    static const wchar_t* const kPlain[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* name : kPlain)
        if (base == name) return true;
    if (base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0)) {
        const wchar_t d = base[3];
        return (d >= L'1' && d <= L'9') || d == 0xB9 || d == 0xB2 || d == 0xB3;  // ¹ ² ³
    }
    return false;
}

}  // namespace

std::wstring SafePath::joined(wchar_t separator) const {
    std::wstring out;
    for (const std::wstring& c : components) {
        if (!out.empty()) out += separator;
        out += c;
    }
    return out;
}

SafePath make_safe_path(const std::wstring& archive_name) {
    SafePath result;
    result.changed = true;
    for (wchar_t c : archive_name)
        if (is_control(c)) {
            result.refusal = L"the name holds control characters";
            return result;
        }
    result.changed = false;
    std::wstring name = archive_name;
    // Rule 2: a drive letter at the very start ("C:\x", "C:x").
    if (name.size() >= 2 && name[1] == L':' && std::iswalpha(static_cast<wint_t>(name[0]))) {
        name.erase(0, 2);
        result.changed = true;
    }
    size_t start = 0;
    bool first_component = true;
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && !is_separator(name[end])) ++end;
        std::wstring part = name.substr(start, end - start);
        const bool leading_separator = first_component && end == 0 && !name.empty();
        if (leading_separator) result.changed = true;
        first_component = false;
        start = end + 1;

        if (part.empty()) continue;  // "//", a trailing separator
        if (part == L"." || part == L"..") {
            if (part == L".." && !result.components.empty()) result.components.pop_back();
            result.changed = true;
            continue;
        }
        for (wchar_t& c : part)
            if (is_forbidden(c)) {
                c = L'_';
                result.changed = true;
            }
        while (!part.empty() && (part.back() == L'.' || part.back() == L' ')) {
            part.pop_back();
            result.changed = true;
        }
        if (part.empty()) continue;
        if (is_device_name(part)) {
            part.insert(part.begin(), L'_');
            result.changed = true;
        }
        result.components.push_back(std::move(part));
    }
    if (result.components.empty()) {
        result.changed = true;
        result.refusal = L"no usable name";
    }
    return result;
}

}  // namespace lzh
