// The alphabet that early LHA's -lh2- and -lh3- share, over an 8 KiB window:
//  - 286 literal/length symbols: 0-255 literals, 256-284 lengths 3-31, and 285
//    followed by 8 raw bits for lengths 32-287;
//  - a distance as 128 upper values, which each method codes its own way, and 6
//    raw low bits.
#pragma once

#include "archiver/decoders/bit_reader.h"

#include <cstddef>
#include <cstdint>

namespace lzh::early_lha {

constexpr unsigned kSymbols = 286;
constexpr unsigned kEscape = kSymbols - 1;
constexpr unsigned kPositions = 128;
constexpr size_t kHistory = 8192;
constexpr unsigned kMinMatch = 3;
constexpr unsigned kMaxMatch = kEscape + 255 - 256 + kMinMatch;  // 287

// The symbol with the escape's raw bits added: 256 and above, a match of
// symbol - 256 + kMinMatch bytes.
inline unsigned read_escape(unsigned symbol, BitReader& bits) {
    return symbol == kEscape ? symbol + bits.read(8) : symbol;
}

inline uint32_t read_distance(unsigned upper, BitReader& bits) { return (upper << 6 | bits.read(6)) + 1; }

// The same from a cursor that holds the bits already.
inline unsigned read_escape(unsigned symbol, BitCursor& bits) {
    return symbol == kEscape ? symbol + bits.take(8) : symbol;
}
inline uint32_t read_distance(unsigned upper, BitCursor& bits) { return (upper << 6 | bits.take(6)) + 1; }

}  // namespace lzh::early_lha
