#include "archiver/core/pattern.h"

#include "base/rules/wildcard.h"

#include <algorithm>

namespace lzh {
namespace {

// Either separator stands for the other, in the pattern and in the path.
std::wstring with_slashes(std::wstring text) {
    std::replace(text.begin(), text.end(), L'\\', L'/');
    return text;
}

bool wildcard(const std::wstring& pattern, const std::wstring& subject) {
    return base::wildcard_matches(with_slashes(pattern), with_slashes(subject), base::LetterCase::ignored);
}

}  // namespace

bool matches_pattern(const std::wstring& pattern, const std::wstring& path) {
    if (pattern == L"*") return true;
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
