#include "base/rules/wildcard.h"

#include "base/rules/case_fold.h"

namespace base {
namespace {

bool SameCharacter(wchar_t a, wchar_t b, LetterCase letterCase) {
    return a == b || (letterCase == LetterCase::ignored && fold_case(a) == fold_case(b));
}

}  // namespace

// Greedy matching with one backtrack point: on a mismatch after a '*', that star
// takes one more character and the match resumes. Linear in practice, and never
// worse than pattern length times name length, whatever the pattern.
bool wildcard_matches(std::wstring_view pattern, std::wstring_view name, LetterCase letterCase) {
    if (pattern == L"*.*") pattern = L"*";
    size_t p = 0, n = 0;
    size_t starAt = std::wstring_view::npos, resumeName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            starAt = p++;
            resumeName = n;
        } else if (p < pattern.size() && (pattern[p] == L'?' || SameCharacter(pattern[p], name[n], letterCase))) {
            ++p;
            ++n;
        } else if (starAt != std::wstring_view::npos) {
            p = starAt + 1;
            n = ++resumeName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    return p == pattern.size();
}

}  // namespace base
