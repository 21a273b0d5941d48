#include "texts/rules/program_texts.h"

namespace texts {

std::wstring Fill(std::wstring_view text, const std::vector<std::wstring>& parts) {
    std::wstring filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool mark = text[i] == L'%' && i + 1 < text.size() && text[i + 1] >= L'1' && text[i + 1] <= L'9';
        const std::size_t part = mark ? static_cast<std::size_t>(text[i + 1] - L'1') : parts.size();
        if (part < parts.size()) {
            filled += parts[part];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

}  // namespace texts
