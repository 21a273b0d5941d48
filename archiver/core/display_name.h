// Names as listings and reports show them: a name from an archive may hold a
// terminal escape sequence or a line break, which must reach no screen raw.
#pragma once

#include <string>

namespace lzh {

// Control characters (U+0000-U+001F, U+007F-U+009F) become "\xHH"; a backslash
// stays as it is, since Windows paths are full of them.
std::wstring escape_for_display(const std::wstring& name);

}  // namespace lzh
