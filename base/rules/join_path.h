// Windows paths joined as the program and its lists join them: one backslash
// between a folder and a name, none added after a drive's root ("C:\").
#pragma once

#include <string>

namespace base {

std::wstring join_path(const std::wstring& folder, const std::wstring& name);

}  // namespace base
