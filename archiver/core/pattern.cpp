#include "archiver/core/pattern.h"

#include <cwctype>

namespace lzh {
namespace {

wchar_t fold(wchar_t c) {
    if (c == L'\\') return L'/';
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

// Iterative wildcard match with one backtrack point: linear in practice and
// never recursive, whatever the pattern.
bool wildcard(const std::wstring& p, const std::wstring& s) {
    size_t pi = 0, si = 0, star = std::wstring::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == L'*') {
            star = pi++;
            mark = si;
        } else if (pi < p.size() && (p[pi] == L'?' || fold(p[pi]) == fold(s[si]))) {
            ++pi;
            ++si;
        } else if (star != std::wstring::npos) {
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == L'*') ++pi;
    return pi == p.size();
}

}  // namespace

bool matches_pattern(const std::wstring& pattern, const std::wstring& path) {
    if (pattern == L"*.*" || pattern == L"*") return true;
    const bool whole_path = pattern.find_first_of(L"\\/") != std::wstring::npos;
    std::wstring subject = path;
    if (!whole_path) {
        const size_t slash = path.find_last_of(L"\\/");
        if (slash != std::wstring::npos) subject = path.substr(slash + 1);
    }
    // DOS habit: "name.*" also selects "name" without an extension.
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, L".*") == 0 &&
        subject.find(L'.') == std::wstring::npos)
        return wildcard(pattern.substr(0, pattern.size() - 2), subject);
    return wildcard(pattern, subject);
}

bool selected_by(const std::vector<std::wstring>& patterns, const std::wstring& path) {
    if (patterns.empty()) return true;
    for (const std::wstring& p : patterns)
        if (matches_pattern(p, path)) return true;
    return false;
}

}  // namespace lzh
