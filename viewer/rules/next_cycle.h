// The NEXT command's walk through the "*.txt" files of the work folder, as a rule over
// the list of matches (e0 ... e(n-1), in the order the file search gives them).
// TextIndex counts the entries shown since the cycle last began.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace viewer {

struct NextStep {
    std::wstring name;       // the text to show; empty only when there are no matches
    std::int16_t textIndex;  // TextIndex afterwards
};

// With TextIndex k: k = 0 shows e0 and leaves 1; 0 < k < n shows e(k) and leaves k+1;
// k >= n (the list has run out) starts again: shows e0 and leaves 1.
NextStep NextText(const std::vector<std::wstring>& matches, std::int16_t textIndex);

}  // namespace viewer
