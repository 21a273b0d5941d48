#include "fontdlg/rules/dialog_filter.h"

#include <algorithm>

namespace fontdlg {

std::wstring DialogFilterFromFilter(const std::wstring& filter) {
    std::wstring parts = filter;
    std::replace(parts.begin(), parts.end(), L'|', L'\0');
    if (parts.empty() || parts.back() != L'\0') parts.push_back(L'\0');
    return parts;
}

}  // namespace fontdlg
