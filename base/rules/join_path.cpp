#include "base/rules/join_path.h"

namespace base {

std::wstring join_path(const std::wstring& folder, const std::wstring& name) {
    if (!folder.empty() && folder.back() == L'\\') return folder + name;
    return folder + L"\\" + name;
}

}  // namespace base
