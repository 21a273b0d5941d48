// Our own -lk7- (LHARK) encoder, for fixtures and round trips: greedy matches
// up to 514 bytes over 64 KiB, blocks of a few thousand codes with Huffman
// codes of their own, so that several blocks, long codes, zero-length runs and
// every length and offset class occur.
#pragma once

#include <cstdint>
#include <vector>

namespace lzh::tools {

std::vector<uint8_t> encode_lk7(const std::vector<uint8_t>& data);

}  // namespace lzh::tools
