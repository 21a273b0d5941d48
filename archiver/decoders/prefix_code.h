// Canonical prefix codes: the one table builder behind every code that a method
// sends or fixes, and the one codeword assignment that the fixture encoders use too.
//
// A code is given by the length of each symbol's codeword (0 = unused). Codewords
// are assigned canonically (shorter first, within one length in symbol order) and
// read most significant bit first, so the next `TableBits` stream bits index the
// main table directly. Codewords longer than that continue in one subtable per
// main entry that they share: the main entry points there, and the next bits index
// it. One lookup decodes almost every symbol, two at most.
//
// Methods differ in what they accept, so each table says which codes it takes:
//  - complete: every bit pattern is a codeword, as a Huffman encoder writes it;
//  - complete_or_empty: also no symbol at all, which a static-Huffman block may
//    send for a code it never uses; that code decodes to kNoSymbol and takes no bits;
//  - partial: at least one symbol, but patterns may belong to none (early LHA and
//    PMarc send such codes); such a pattern decodes to kNoSymbol after taking as
//    many bits as the code's longest codeword, where a walk down the code's tree
//    would have given up.
// An over-subscribed length set is never a prefix code and is always refused.
#pragma once

#include "archiver/decoders/bit_reader.h"

#include <cstddef>
#include <cstdint>

namespace lzh {

constexpr unsigned kMaxCodeLength = 16;
constexpr unsigned kNoSymbol = 0xFFFF;

enum class CodeShape { complete, complete_or_empty, partial };

// The used symbols of a code in canonical order, with their codewords: sorted[i]
// has the codeword codewords[i]. Returns how many symbols are used. Lengths are at
// most kMaxCodeLength; `sorted` has room for `symbols` entries (the unused symbols
// follow the used ones there).
unsigned canonical_order(const uint8_t* lengths, unsigned symbols, uint16_t* sorted, uint32_t* codewords);

// Table entry: bits 0-4 the codeword length to consume, bits 16-31 the symbol.
// The length sits at the bottom so that a hot loop shifts the bit buffer by the
// entry itself (x86 shifts by the low six bits of the count): the lookup, the shift
// and the next lookup form the chain that bounds the decoding speed, and nothing
// else stands in it. Bit 7 set marks a pointer to a subtable whose start is in bits
// 16-31 and whose index width is in bits 8-12. Bits 5 and 6 are zero, free for a
// decoder that rewrites the leaves (a length with extra bits, a mark of its own).
constexpr uint32_t kSubtablePointer = 0x80u;
constexpr uint32_t prefix_leaf(unsigned symbol, unsigned length) { return (symbol << 16) | length; }

// Entries needed for a code of at most `symbols` symbols and `max_length` bits.
// A subtable of k index bits that its codewords fill holds the leaves of a full
// binary tree of depth k, hence at least k+1 symbols, so each symbol accounts for
// at most 2^k/(k+1) subtable entries, which grows with k: the longest codewords
// give the bound. Canonical codewords lie side by side from the all-zero pattern
// on, so the patterns of a partial code that no codeword owns are the last ones,
// and at most one subtable is left partly empty: one more subtable covers it.
constexpr size_t prefix_table_size(unsigned symbols, unsigned table_bits, CodeShape shape,
                                   unsigned max_length = kMaxCodeLength) {
    const size_t main = size_t{1} << table_bits;
    if (max_length <= table_bits) return main;
    const unsigned k = max_length - table_bits;
    const size_t filled = (symbols * (size_t{1} << k) + k) / (k + 1);
    return main + filled + (shape == CodeShape::partial ? size_t{1} << k : 0);
}

// Builds `entries` (room for `capacity`) from the lengths of `symbols` symbols;
// corrupt when a length exceeds `max_length` or the code is not of `shape`. Tells
// how many entries the table uses, subtables included, through `used_entries`.
DecodeStatus build_prefix_table(uint32_t* entries, size_t capacity, unsigned table_bits, const uint8_t* lengths,
                                unsigned symbols, CodeShape shape, unsigned max_length, size_t* used_entries = nullptr);

// Fills a main table with one symbol that takes no bits.
void fill_single_symbol_table(uint32_t* entries, unsigned table_bits, unsigned symbol);

// A decoding table with room for any code of its shape over at most `Symbols`
// symbols and `MaxLength` bits. Build it (or make it a single symbol) before
// decoding with it.
template <unsigned Symbols, unsigned TableBits, CodeShape Shape = CodeShape::complete,
          unsigned MaxLength = kMaxCodeLength>
class PrefixTable {
    static_assert(MaxLength <= kMaxCodeLength && TableBits <= kMaxCodeLength, "codewords are at most 16 bits");

public:
    // From the lengths of symbols 0 to n - 1 (n <= Symbols).
    DecodeStatus build(const uint8_t* lengths, unsigned n = Symbols) {
        if (n > Symbols) return DecodeStatus::corrupt;
        return build_prefix_table(entries_, kCapacity, TableBits, lengths, n, Shape, MaxLength, &used_);
    }
    void set_single(unsigned symbol) {
        fill_single_symbol_table(entries_, TableBits, symbol);
        used_ = size_t{1} << TableBits;
    }

    // Decodes one symbol from a BitReader or a BitCursor that holds at least
    // kMaxCodeLength bits.
    template <typename Bits>
    unsigned decode(Bits& bits) const {
        uint32_t e = entries_[bits.peek(TableBits)];
        if (e & kSubtablePointer) e = entries_[(e >> 16) + bits.peek_after(TableBits, (e >> 8) & 0x1F)];
        bits.consume(e & 0x3F);
        return e >> 16;
    }
    // The table's entries alone, for a hot loop on a BitCursor to keep their
    // address in a register. The lookup is written out again rather than shared with decode():
    // through a common helper GCC allocates registers worse, and -lh5-'s loop runs
    // about 1% more instructions.
    struct Entries {
        const uint32_t* at;
        template <typename Bits>
        unsigned decode(Bits& bits) const {
            uint32_t e = at[bits.peek(TableBits)];
            if (e & kSubtablePointer) e = at[(e >> 16) + bits.peek_after(TableBits, (e >> 8) & 0x1F)];
            bits.consume_entry(e);
            return e >> 16;
        }
        // The two halves of decode(), for a loop that looks the next entry up before
        // it knows what the current symbol is: lookup() reads only the next
        // TableBits bits, resolve() follows a subtable pointer with all of them.
        template <typename Bits>
        uint32_t lookup(const Bits& bits) const {
            return at[bits.peek(TableBits)];
        }
        template <typename Bits>
        uint32_t resolve(uint32_t e, const Bits& bits) const {
            return (e & kSubtablePointer) ? at[(e >> 16) + bits.peek_after(TableBits, (e >> 8) & 0x1F)] : e;
        }
    };
    Entries entries() const { return {entries_}; }

    // Entries in use, subtables included: entries().at[0, used_entries()).
    size_t used_entries() const { return used_; }
    // Entries of a table, pointers included.
    static constexpr size_t kEntries = prefix_table_size(Symbols, TableBits, Shape, MaxLength);
    // Copies the table into `dst` (room for kEntries entries) with each leaf
    // replaced by f(symbol, length), for a decoder that folds what follows a symbol
    // (extra bits, a base value) into its entry. The new leaves keep bit 7 clear; the
    // copy is then walked as this table is, and a leaf's low six bits are what a
    // lookup consumes. Only the entries in use are copied.
    template <typename F>
    void map_leaves(uint32_t* dst, F f) const {
        for (size_t i = 0; i < used_; ++i) {
            const uint32_t e = entries_[i];
            dst[i] = (e & kSubtablePointer) ? e : f(e >> 16, e & 0x3F);
        }
    }
    // The same for decoders that do not refill by themselves.
    unsigned read(BitReader& bits) const {
        bits.ensure(kMaxCodeLength);
        return decode(bits);
    }

private:
    static constexpr size_t kCapacity = kEntries;
    static_assert(kCapacity <= 0x10000, "an entry holds a subtable's start in 16 bits");
    uint32_t entries_[kCapacity];
    size_t used_ = 0;  // entries in use, subtables included
};

}  // namespace lzh
