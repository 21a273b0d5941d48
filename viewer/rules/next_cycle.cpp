#include "viewer/rules/next_cycle.h"

namespace viewer {

NextStep NextText(const std::vector<std::wstring>& matches, std::int16_t textIndex) {
    const auto first = [&] { return matches.empty() ? std::wstring() : matches.front(); };
    if (textIndex <= 0) return {first(), 1};
    const auto k = static_cast<size_t>(textIndex);
    if (k < matches.size()) return {matches[k], static_cast<std::int16_t>(textIndex + 1)};
    return {first(), 1};
}

}  // namespace viewer
