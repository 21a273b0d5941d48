// Names as listings and reports show them: a name from an archive may hold a
// terminal escape sequence or a line break, which must reach no screen raw, and
// may be a megabyte long, which must not become a megabyte of report.
#pragma once

#include <cstddef>
#include <string>

namespace lzh {

// A shown name is at most this many characters, the cut note aside.
constexpr size_t kMaxShownNameCharacters = 128;

// Control characters (U+0000-U+001F, U+007F-U+009F) become "\xHH"; a backslash
// stays as it is, since Windows paths are full of them. A name whose shown form
// is longer than kMaxShownNameCharacters keeps its start and its end (the file
// name and its extension, in a deep path) joined by "…" and is followed by
// " (name cut)". The work is bounded by the shown length, not the name's.
std::wstring escape_for_display(const std::wstring& name);

}  // namespace lzh
