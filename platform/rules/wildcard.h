// The wildcard rule of file-name patterns: '*' stands for any run of characters
// (the empty one too), '?' for exactly one character, every other character for
// itself. Letter case is the caller's business: it folds both texts beforehand with
// the system's case rules, which a portable rule cannot know.
#pragma once

#include <string_view>

namespace platform {

// "*.*" stands for every name, as it always has on this platform, names without a
// full stop included.
bool WildcardMatches(std::wstring_view pattern, std::wstring_view name);

}  // namespace platform
