// Compact keys for paths below the destination: a 64-bit hash of the path with
// its letter case folded (case_fold.h), so that names Windows takes for one file
// get one key. Keys are built a component at a time, so the key of every folder
// on a path's way comes for free.
//
// Different paths may share a key, with odds of about n^2 / 2^65 among n paths
// (3 * 10^-10 for 100,000); whoever keeps keys must make such a false match
// harmless.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lzh {

class PathKey {
public:
    // The key of the path so far with one more component.
    PathKey then(const std::wstring& component) const;
    // Never 0, so that tables can take 0 for an empty slot.
    uint64_t value() const;

private:
    uint64_t state_ = 0xCBF29CE484222325ull;  // FNV-1a's offset basis: the empty path
};

// The key of the whole path.
PathKey key_of(const std::vector<std::wstring>& components);

}  // namespace lzh
