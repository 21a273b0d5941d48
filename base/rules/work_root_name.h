// The work root's name at a drive's root: the program unpacks archives below
// "<drive>\tempa" and looks there for its own leftovers when it starts.
#pragma once

namespace base {

inline constexpr wchar_t kWorkRootName[] = L"\\tempa";

}  // namespace base
