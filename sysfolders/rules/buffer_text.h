// How the locator reads the byte buffers that system calls fill: the answer is the
// text before the first NUL. A buffer left untouched (all NUL) gives the empty text.
#pragma once

#include <string_view>

namespace sysfolders {

// The bytes before the first NUL; the whole buffer when it holds none.
std::string_view TextBeforeNul(std::string_view buffer);
// A registry value's bytes taken as text: before the first NUL, and the empty text
// when the value holds no NUL at all (so it was never a complete text).
std::string_view RegistryValueText(std::string_view value);

}  // namespace sysfolders
