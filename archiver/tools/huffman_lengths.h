// The encoders' side of a prefix code: code lengths of a Huffman code for given
// symbol counts, limited to a longest length and always complete (unused symbols
// get 0), and the canonical codewords of those lengths, assigned as the decoders'
// tables assign them (archiver/decoders/prefix_code.h).
#pragma once

#include "archiver/decoders/prefix_code.h"

#include <cstdint>
#include <vector>

namespace lzh::tools {

std::vector<uint8_t> huffman_lengths(const std::vector<uint32_t>& counts, unsigned max_length);

// Each symbol's codeword, 0 for an unused one.
inline std::vector<uint32_t> canonical_codes(const std::vector<uint8_t>& lengths) {
    const unsigned n = static_cast<unsigned>(lengths.size());
    std::vector<uint16_t> sorted(n);
    std::vector<uint32_t> in_order(n), codes(n);
    const unsigned used = canonical_order(lengths.data(), n, sorted.data(), in_order.data());
    for (unsigned i = 0; i < used; ++i) codes[sorted[i]] = in_order[i];
    return codes;
}

}  // namespace lzh::tools
