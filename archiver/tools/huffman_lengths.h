// Code lengths of a Huffman code for given symbol counts, limited to a longest
// length, always complete; unused symbols get 0.
#pragma once

#include <cstdint>
#include <vector>

namespace lzh::tools {

std::vector<uint8_t> huffman_lengths(const std::vector<uint32_t>& counts, unsigned max_length);

}  // namespace lzh::tools
