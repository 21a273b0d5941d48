#include "platform/rules/list_rules.h"

#include "base/rules/join_path.h"

#include <algorithm>

namespace platform {
namespace {

wchar_t FoldCase(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c - L'A' + L'a');
    if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<wchar_t>(c - 0xFF21 + 0xFF41);  // full-width letters
    return c;
}

std::wstring Folded(const std::wstring& s) {
    std::wstring out(s);
    std::transform(out.begin(), out.end(), out.begin(), FoldCase);
    return out;
}

}  // namespace

std::vector<std::wstring> SplitPatterns(const std::wstring& patterns) {
    std::vector<std::wstring> out;
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(L';', start);
        if (end == std::wstring::npos) end = patterns.size();
        if (end > start) out.push_back(patterns.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::vector<std::wstring> MergeFileNames(const std::vector<std::vector<std::wstring>>& perPattern) {
    std::vector<std::wstring> out;
    std::vector<std::wstring> keys;
    for (const auto& names : perPattern) {
        for (const auto& name : names) {
            std::wstring key = Folded(name);
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
            keys.push_back(std::move(key));
            out.push_back(name);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const std::wstring& a, const std::wstring& b) { return Folded(a) < Folded(b); });
    return out;
}

std::vector<std::wstring> FolderChain(const std::wstring& folder) {
    std::vector<std::wstring> chain;
    if (folder.size() < 2 || folder[1] != L':') {
        if (!folder.empty()) chain.push_back(folder);
        return chain;
    }
    std::wstring rest = folder.substr(2);
    while (!rest.empty() && rest.back() == L'\\') rest.pop_back();
    std::wstring current = folder.substr(0, 2) + L"\\";
    chain.push_back(current);
    size_t start = 0;
    while (start < rest.size()) {
        if (rest[start] == L'\\') {
            ++start;
            continue;
        }
        size_t end = rest.find(L'\\', start);
        if (end == std::wstring::npos) end = rest.size();
        current = base::join_path(current, rest.substr(start, end - start));
        chain.push_back(current);
        start = end;
    }
    return chain;
}

std::wstring DriveText(wchar_t letter, const std::wstring& volumeLabel) {
    std::wstring text{FoldCase(letter), L':'};
    if (!volumeLabel.empty()) text += L" [" + volumeLabel + L"]";
    return text;
}

std::wstring DriveRootOf(const std::wstring& driveText) {
    if (driveText.size() < 2 || driveText[1] != L':') return L"";
    wchar_t letter = driveText[0];
    if (letter >= L'a' && letter <= L'z') letter = static_cast<wchar_t>(letter - L'a' + L'A');
    if (letter < L'A' || letter > L'Z') return L"";
    return std::wstring{letter, L':', L'\\'};
}

}  // namespace platform
