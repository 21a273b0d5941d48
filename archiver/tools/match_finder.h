// Greedy longest-match search over a sliding window, with hash chains on
// three-byte prefixes; enough to make realistic fixtures, not to compress well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lzh::tools {

struct Match {
    uint32_t distance = 0;  // 0: none found
    uint32_t length = 0;
};

class MatchFinder {
public:
    MatchFinder(const std::vector<uint8_t>& data, uint32_t window)
            : data_(data), window_(window), head_(1 << 15, -1), prev_(data.size(), -1) {}

    // The longest match at `pos` no longer than `max_length` whose distance
    // passes `allowed(distance, length)`; then records `pos` for later searches.
    template <typename Allowed>
    Match find(size_t pos, uint32_t max_length, Allowed allowed) {
        Match best;
        if (pos + 3 <= data_.size()) {
            int depth = 0;
            for (long cand = head_[hash(pos)]; cand >= 0 && depth < 256; cand = prev_[cand], ++depth) {
                const uint32_t distance = static_cast<uint32_t>(pos - cand);
                if (distance > window_) break;
                uint32_t len = 0;
                while (len < max_length && pos + len < data_.size() && data_[cand + len] == data_[pos + len]) ++len;
                if (len > best.length && allowed(distance, len)) best = {distance, len};
            }
        }
        return best;
    }
    void insert(size_t pos) {
        if (pos + 3 > data_.size()) return;
        const size_t h = hash(pos);
        prev_[pos] = head_[h];
        head_[h] = static_cast<long>(pos);
    }

private:
    size_t hash(size_t pos) const {
        return (data_[pos] * 0x9E37u ^ data_[pos + 1] * 0x3Bu ^ data_[pos + 2] * 0x1F1Fu) & 0x7FFF;
    }
    const std::vector<uint8_t>& data_;
    uint32_t window_;
    std::vector<long> head_;
    std::vector<long> prev_;
};

}  // namespace lzh::tools
