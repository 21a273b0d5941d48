// The wildcard rule of file-name patterns: '*' stands for any run of characters
// (the empty one too), '?' for exactly one character, every other character for
// itself, or for itself in either letter case (case_fold.h) when case is ignored.
// "*.*" as a whole pattern stands for every name, as it always has on Windows,
// names without a full stop included. Callers add their own conventions on top
// (the archiver's command language takes "\" for "/" and "name.*" for "name").
#pragma once

#include <string_view>

namespace base {

enum class LetterCase { exact, ignored };

bool wildcard_matches(std::wstring_view pattern, std::wstring_view name, LetterCase letterCase);

}  // namespace base
