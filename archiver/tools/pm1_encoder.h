// Our own -pm1- encoder, for fixtures and round trips: greedy matches over the
// 10816 bytes PMarc 1 reaches, literal blocks of every length class, all six
// distance classes with their early narrow forms, and a choice of literal tree.
#pragma once

#include <cstdint>
#include <vector>

namespace lzh::tools {

// `tree` is the 5-bit literal tree number; it must reach every range the data
// needs (tree 0 reaches all six).
std::vector<uint8_t> encode_pm1(const std::vector<uint8_t>& data, unsigned tree = 0);

}  // namespace lzh::tools
