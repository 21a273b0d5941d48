#include "archiver/decoders/huffman_table.h"

#include "archiver/decoders/safety_check.h"

namespace lzh {
namespace {

constexpr unsigned kMaxSymbols = 1024;

constexpr uint32_t leaf(unsigned symbol, unsigned length) { return symbol | (length << 16); }

void fill(uint32_t* from, size_t count, uint32_t entry) {
    for (size_t i = 0; i < count; ++i) from[i] = entry;
}

}  // namespace

void build_single_symbol_table(uint32_t* entries, unsigned table_bits, unsigned symbol) {
    fill(entries, size_t{1} << table_bits, leaf(symbol, 0));
}

DecodeStatus build_huffman_table(uint32_t* entries, unsigned table_bits, const uint8_t* lengths,
                                 unsigned symbols) {
    LZH_SAFETY_CHECK(symbols <= kMaxSymbols);
    unsigned count[kMaxCodeLength + 1] = {};
    for (unsigned s = 0; s < symbols; ++s) {
        LZH_SAFETY_CHECK(lengths[s] <= kMaxCodeLength);
        ++count[lengths[s]];
    }
    if (count[0] == symbols) {
        build_single_symbol_table(entries, table_bits, kNoSymbol);
        return DecodeStatus::ok;
    }
    // Codewords still free at each length; below zero the code is over-subscribed.
    int32_t free_codes = 1;
    for (unsigned len = 1; len <= kMaxCodeLength; ++len) {
        free_codes = free_codes * 2 - static_cast<int32_t>(count[len]);
        LZH_SAFETY_CHECK(free_codes >= 0);
    }
    LZH_SAFETY_CHECK(free_codes == 0);

    // Symbols in canonical order, with their codewords.
    unsigned offset[kMaxCodeLength + 2] = {};
    for (unsigned len = 1; len <= kMaxCodeLength; ++len) offset[len + 1] = offset[len] + count[len];
    uint16_t sorted[kMaxSymbols];
    for (unsigned s = 0; s < symbols; ++s)
        if (lengths[s]) sorted[offset[lengths[s]]++] = static_cast<uint16_t>(s);
    const unsigned used = symbols - count[0];

    uint32_t code = 0;
    unsigned len = 1;
    unsigned in_length = 0;  // codewords of length `len` assigned so far
    uint32_t codes[kMaxSymbols];
    uint8_t code_lengths[kMaxSymbols];
    for (unsigned i = 0; i < used; ++i) {
        while (in_length == count[len]) {
            ++len;
            code <<= 1;
            in_length = 0;
        }
        codes[i] = code++;
        code_lengths[i] = static_cast<uint8_t>(len);
        ++in_length;
    }

    unsigned i = 0;
    for (; i < used && code_lengths[i] <= table_bits; ++i) {
        const unsigned spare = table_bits - code_lengths[i];
        fill(entries + (size_t{codes[i]} << spare), size_t{1} << spare, leaf(sorted[i], code_lengths[i]));
    }
    // Longer codewords, grouped by their first table_bits bits; canonical order keeps
    // a group together, and its last codeword is its longest.
    size_t next_subtable = size_t{1} << table_bits;
    while (i < used) {
        const auto prefix_of = [&](unsigned k) { return codes[k] >> (code_lengths[k] - table_bits); };
        const uint32_t prefix = prefix_of(i);
        unsigned last = i;
        while (last + 1 < used && prefix_of(last + 1) == prefix) ++last;
        const unsigned sub_bits = code_lengths[last] - table_bits;
        LZH_SAFETY_CHECK(next_subtable + (size_t{1} << sub_bits) <= huffman_table_size(symbols, table_bits));
        entries[prefix] = kSubtablePointer | (sub_bits << 24) | static_cast<uint32_t>(next_subtable);
        for (; i <= last; ++i) {
            const unsigned extra = code_lengths[i] - table_bits;
            const uint32_t low = codes[i] & ((1u << extra) - 1);
            const unsigned spare = sub_bits - extra;
            fill(entries + next_subtable + (size_t{low} << spare), size_t{1} << spare,
                 leaf(sorted[i], code_lengths[i]));
        }
        next_subtable += size_t{1} << sub_bits;
    }
    return DecodeStatus::ok;
}

}  // namespace lzh
