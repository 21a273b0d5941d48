// Decoding tables for the canonical prefix codes of the static-Huffman methods.
//
// A code is given by the length of each symbol's codeword (0 = unused); codewords
// are assigned in the canonical order (shorter first, then by symbol) and read
// most significant bit first, so the next `table_bits` stream bits index the main
// table directly. Codewords longer than that continue in one subtable per main
// entry that they share: the main entry points there, and the next bits index it.
// One lookup decodes almost every symbol, two at most.
//
// Only complete codes are accepted: an over-subscribed length set is not a prefix
// code, and an incomplete one leaves bit patterns that decode to nothing. The one
// exception is the empty code (no symbol used), which a block may carry for
// positions it never needs; its entries decode to kNoSymbol.
#pragma once

#include "archiver/decoders/bit_reader.h"

#include <cstdint>

namespace lzh {

constexpr unsigned kMaxCodeLength = 16;
constexpr unsigned kNoSymbol = 0xFFFF;

// Table entry: bits 0-15 the symbol (or the subtable's start), bits 16-20 the
// codeword length to consume, bit 31 set for a pointer to a subtable whose index
// width is in bits 24-28.
constexpr uint32_t kSubtablePointer = 0x80000000u;

// Entries needed for a code of `symbols` symbols. A subtable of k index bits holds
// the leaves of a full binary tree of depth k, hence at least k+1 symbols, so each
// symbol accounts for at most 2^k/(k+1) subtable entries, which grows with k: the
// longest codewords give the bound.
constexpr size_t huffman_table_size(unsigned symbols, unsigned table_bits) {
    const unsigned k = kMaxCodeLength - table_bits;
    return (size_t{1} << table_bits) + (symbols * (size_t{1} << k) + k) / (k + 1);
}

// Builds `entries` (capacity huffman_table_size(symbols, table_bits)) from the
// codeword lengths; corrupt when they are out of range or not a complete code.
DecodeStatus build_huffman_table(uint32_t* entries, unsigned table_bits, const uint8_t* lengths,
                                 unsigned symbols);

// The table of a code with one symbol and no bits at all.
void build_single_symbol_table(uint32_t* entries, unsigned table_bits, unsigned symbol);

// Decodes one symbol from a BitReader or a BitCursor; at least kMaxCodeLength bits
// must be buffered.
template <unsigned TableBits, typename Bits>
inline unsigned decode_symbol(Bits& bits, const uint32_t* table) {
    uint32_t e = table[bits.peek(TableBits)];
    if (e & kSubtablePointer) e = table[(e & 0xFFFF) + bits.peek_after(TableBits, (e >> 24) & 0x1F)];
    bits.consume((e >> 16) & 0x1F);
    return e & 0xFFFF;
}

}  // namespace lzh
