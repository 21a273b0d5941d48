#include "archiver/decoders/prefix_code.h"

#include "archiver/decoders/safety_check.h"

#include <algorithm>
#include <cstring>

namespace lzh {
namespace {

constexpr unsigned kMaxSymbols = 1024;

constexpr uint32_t leaf(unsigned symbol, unsigned length) { return prefix_leaf(symbol, length); }

// Runs are powers of two; the long ones of a main table, those of short codewords,
// take two entries per store.
void fill(uint32_t* from, size_t count, uint32_t entry) {
    if (count >= 2) {
        const uint64_t pair = entry * uint64_t{0x100000001};
        for (size_t i = 0; i < count; i += 2) std::memcpy(from + i, &pair, 8);
        return;
    }
    from[0] = entry;
}

// How many symbols have each length (all at most kMaxCodeLength). Runs of one
// length are the rule; four counters per length keep each increment from waiting
// for the one before.
void count_lengths(const uint8_t* lengths, unsigned symbols, unsigned* count) {
    unsigned counts[4][kMaxCodeLength + 1] = {};
    unsigned s = 0;
    for (; s + 4 <= symbols; s += 4) {
        ++counts[0][lengths[s]];
        ++counts[1][lengths[s + 1]];
        ++counts[2][lengths[s + 2]];
        ++counts[3][lengths[s + 3]];
    }
    for (; s < symbols; ++s) ++counts[0][lengths[s]];
    for (unsigned len = 0; len <= kMaxCodeLength; ++len)
        count[len] = counts[0][len] + counts[1][len] + counts[2][len] + counts[3][len];
}

// canonical_order() for lengths whose counts per length are known.
unsigned sort_canonically(const uint8_t* lengths, unsigned symbols, const unsigned* count, uint16_t* sorted,
                          uint32_t* codewords) {
    unsigned offset[kMaxCodeLength + 2] = {};
    for (unsigned len = 1; len <= kMaxCodeLength; ++len) offset[len + 1] = offset[len] + count[len];
    const unsigned used = offset[kMaxCodeLength + 1];
    // Unused symbols go behind the used ones, which spares the loop a branch that
    // follows no pattern.
    offset[0] = used;
    for (unsigned s = 0; s < symbols; ++s) sorted[offset[lengths[s]]++] = static_cast<uint16_t>(s);
    // Codewords count up; each length starts where the shorter ones end, one bit on.
    uint32_t code = 0;
    unsigned len = 0;
    for (unsigned i = 0; i < used; ++i, ++code) {
        for (; len < lengths[sorted[i]]; ++len) code <<= 1;
        codewords[i] = code;
    }
    return used;
}

}  // namespace

unsigned canonical_order(const uint8_t* lengths, unsigned symbols, uint16_t* sorted, uint32_t* codewords) {
    unsigned count[kMaxCodeLength + 1];
    count_lengths(lengths, symbols, count);
    return sort_canonically(lengths, symbols, count, sorted, codewords);
}

void fill_single_symbol_table(uint32_t* entries, unsigned table_bits, unsigned symbol) {
    fill(entries, size_t{1} << table_bits, leaf(symbol, 0));
}

DecodeStatus build_prefix_table(uint32_t* entries, size_t capacity, unsigned table_bits, const uint8_t* lengths,
                                unsigned symbols, CodeShape shape, unsigned max_length, size_t* used_entries) {
    size_t ignored;
    size_t& used_size = used_entries ? *used_entries : ignored;
    used_size = size_t{1} << table_bits;
    LZH_SAFETY_CHECK(symbols <= kMaxSymbols && max_length <= kMaxCodeLength);
    uint8_t seen = 0;
    for (unsigned s = 0; s < symbols; ++s) seen = std::max(seen, lengths[s]);
    LZH_SAFETY_CHECK(seen <= max_length);
    unsigned count[kMaxCodeLength + 1];
    count_lengths(lengths, symbols, count);
    unsigned longest = max_length;
    while (longest > 0 && count[longest] == 0) --longest;
    const size_t main = size_t{1} << table_bits;
    if (longest == 0) {
        LZH_SAFETY_CHECK(shape == CodeShape::complete_or_empty);
        fill_single_symbol_table(entries, table_bits, kNoSymbol);
        return DecodeStatus::ok;
    }
    // Codewords still free at each length; below zero the code is over-subscribed.
    int32_t free_codes = 1;
    for (unsigned len = 1; len <= kMaxCodeLength; ++len) {
        free_codes = free_codes * 2 - static_cast<int32_t>(count[len]);
        LZH_SAFETY_CHECK(free_codes >= 0);
    }
    LZH_SAFETY_CHECK(free_codes == 0 || shape == CodeShape::partial);

    uint16_t sorted[kMaxSymbols];
    uint32_t codes[kMaxSymbols];
    const unsigned used = sort_canonically(lengths, symbols, count, sorted, codes);

    // Only a partial code leaves patterns that no codeword owns.
    const uint32_t unowned = leaf(kNoSymbol, longest);
    if (free_codes != 0) fill(entries, main, unowned);
    unsigned i = 0;
    for (; i < used && lengths[sorted[i]] <= table_bits; ++i) {
        const unsigned s = sorted[i], spare = table_bits - lengths[s];
        fill(entries + (size_t{codes[i]} << spare), size_t{1} << spare, leaf(s, lengths[s]));
    }
    // Longer codewords, grouped by their first table_bits bits; canonical order keeps
    // a group together, and its last codeword is its longest.
    size_t next_subtable = main;
    const auto prefix_of = [&](unsigned k) { return codes[k] >> (lengths[sorted[k]] - table_bits); };
    while (i < used) {
        const uint32_t prefix = prefix_of(i);
        unsigned last = i;
        while (last + 1 < used && prefix_of(last + 1) == prefix) ++last;
        const unsigned sub_bits = lengths[sorted[last]] - table_bits;
        LZH_SAFETY_CHECK(next_subtable + (size_t{1} << sub_bits) <= capacity);
        entries[prefix] = kSubtablePointer | (sub_bits << 8) | static_cast<uint32_t>(next_subtable << 16);
        if (free_codes != 0) fill(entries + next_subtable, size_t{1} << sub_bits, unowned);
        for (; i <= last; ++i) {
            const unsigned s = sorted[i], extra = lengths[s] - table_bits, spare = sub_bits - extra;
            const uint32_t low = codes[i] & ((1u << extra) - 1);
            fill(entries + next_subtable + (size_t{low} << spare), size_t{1} << spare, leaf(s, lengths[s]));
        }
        next_subtable += size_t{1} << sub_bits;
    }
    used_size = next_subtable;
    return DecodeStatus::ok;
}

}  // namespace lzh
