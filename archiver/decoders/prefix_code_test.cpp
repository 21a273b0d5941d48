// The one prefix-code table builder: the canonical codewords of RFC 1951's example,
// every codeword of random codes decoded from a real bit stream (through subtables
// too), and the shapes of code that each kind of table accepts or refuses.
#include "archiver/decoders/prefix_code.h"
#include "archiver/decoders/test_streams.h"
#include "archiver/tools/bit_writer.h"
#include "archiver/tools/huffman_lengths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using lzh::BitReader;
using lzh::CodeShape;
using lzh::DecodeStatus;
using lzh::kNoSymbol;
using lzh::PrefixTable;
using lzh::testing::MemoryInput;
using lzh::tools::BitWriter;
using lzh::tools::canonical_codes;

// RFC 1951 section 3.2.2: lengths (3, 3, 3, 3, 3, 2, 4, 4) for A to H give
// A 010, B 011, C 100, D 101, E 110, F 00, G 1110, H 1111.
TEST(PrefixCode, CanonicalCodewordsAreThoseOfDeflatesExample) {
    EXPECT_EQ((std::vector<uint32_t>{2, 3, 4, 5, 6, 0, 14, 15}), canonical_codes({3, 3, 3, 3, 3, 2, 4, 4}));
    // Unused symbols take no codeword and do not shift the others.
    EXPECT_EQ((std::vector<uint32_t>{0, 0, 2, 3, 0}), canonical_codes({1, 0, 2, 2, 0}));
}

// Decodes `stream` with `table` until `symbols` symbols are read, and reports
// them with the bit count each one took.
template <typename Table>
std::vector<std::pair<unsigned, unsigned>> decode_all(const Table& table, const std::vector<uint8_t>& stream,
                                                      size_t symbols) {
    MemoryInput in(stream);
    auto bits = std::make_unique<BitReader>(in);
    std::vector<std::pair<unsigned, unsigned>> out;
    unsigned taken = 0;
    for (size_t i = 0; i < symbols; ++i) {
        bits->refill();
        const unsigned before = bits->buffered_bits();
        const unsigned symbol = table.decode(*bits);
        taken = before - bits->buffered_bits();
        out.push_back({symbol, taken});
    }
    return out;
}

// Random codes whose lengths run up to 16 bits, most of them beyond the table's
// 6 bits: each is split from a single leaf, deepest leaves first, so that codes are
// complete; a partial code then loses a few of its last codewords.
std::vector<uint8_t> random_lengths(uint32_t seed, unsigned symbols, bool partial) {
    uint32_t x = seed;
    const auto next = [&] { return (x = x * 1103515245u + 12345u) >> 16; };
    std::vector<unsigned> leaves{0};
    const unsigned want = 2 + next() % (symbols - 1);
    while (leaves.size() < want) {
        size_t pick = next() % leaves.size();
        if (next() % 2) pick = leaves.size() - 1;  // deepen the last leaf
        if (leaves[pick] == lzh::kMaxCodeLength) continue;
        const unsigned depth = leaves[pick] + 1;
        leaves[pick] = depth;
        leaves.push_back(depth);
    }
    std::vector<uint8_t> lengths(symbols, 0);
    std::vector<unsigned> free_symbols;
    for (unsigned s = 0; s < symbols; ++s) free_symbols.push_back(s);
    for (unsigned depth : leaves) {
        const size_t k = next() % free_symbols.size();
        lengths[free_symbols[k]] = static_cast<uint8_t>(depth);
        free_symbols.erase(free_symbols.begin() + static_cast<long>(k));
    }
    if (partial) {
        // Dropping the longest codewords leaves the last patterns unowned.
        for (unsigned dropped = 0, s = 0; dropped < 3 && s < symbols; ++s)
            if (lengths[s] == lzh::kMaxCodeLength) lengths[s] = 0, ++dropped;
    }
    return lengths;
}

template <CodeShape Shape>
void expect_every_codeword_decodes(bool partial) {
    constexpr unsigned kSymbols = 300;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const auto lengths = random_lengths(seed, kSymbols, partial);
        auto table = std::make_unique<PrefixTable<kSymbols, 6, Shape>>();
        ASSERT_EQ(DecodeStatus::ok, table->build(lengths.data())) << seed;
        const auto codes = canonical_codes(lengths);
        BitWriter w;
        std::vector<std::pair<unsigned, unsigned>> expected;
        for (unsigned s = 0; s < kSymbols; ++s)
            if (lengths[s]) {
                w.put(codes[s], lengths[s]);
                expected.push_back({s, lengths[s]});
            }
        EXPECT_EQ(expected, decode_all(*table, w.finish(), expected.size())) << seed;
    }
}

TEST(PrefixCode, EveryCodewordOfRandomCompleteCodesDecodes) {
    expect_every_codeword_decodes<CodeShape::complete>(false);
}

TEST(PrefixCode, EveryCodewordOfRandomPartialCodesDecodes) { expect_every_codeword_decodes<CodeShape::partial>(true); }

// A copy of a table with its leaves rewritten (map_leaves) is walked as the table
// is, through the hot loops' calls on a BitCursor, subtables included: every
// codeword of random codes reaches its new leaf and takes its own length.
TEST(PrefixCode, MappedLeavesDecodeEveryCodewordThroughTheHotLoopsCalls) {
    constexpr unsigned kSymbols = 300;
    using Table = PrefixTable<kSymbols, 6>;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        const auto lengths = random_lengths(seed, kSymbols, false);
        auto table = std::make_unique<Table>();
        ASSERT_EQ(DecodeStatus::ok, table->build(lengths.data())) << seed;
        EXPECT_GT(table->used_entries(), size_t{64}) << seed;  // the codes reach beyond 6 bits
        EXPECT_LE(table->used_entries(), Table::kEntries) << seed;
        std::vector<uint32_t> mapped(Table::kEntries);
        table->map_leaves(mapped.data(), [](unsigned symbol, unsigned length) {
            return lzh::prefix_leaf(kSymbols - 1 - symbol, length);
        });
        const Table::Entries copy{mapped.data()};
        const auto codes = canonical_codes(lengths);
        BitWriter w;
        std::vector<std::pair<unsigned, unsigned>> expected, got;
        for (unsigned s = 0; s < kSymbols; ++s)
            if (lengths[s]) {
                w.put(codes[s], lengths[s]);
                expected.push_back({kSymbols - 1 - s, lengths[s]});
            }
        const std::vector<uint8_t> stream = w.finish();
        MemoryInput in(stream);
        auto bits = std::make_unique<BitReader>(in);
        for (size_t i = 0; i < expected.size(); ++i) {
            bits->refill();
            lzh::BitCursor c = bits->cursor();
            const unsigned before = c.count;
            const uint32_t e = copy.resolve(copy.lookup(c), c);
            c.consume_entry(e);
            got.push_back({e >> 16, before - (c.count & 63)});
            bits->set_cursor(c);
        }
        EXPECT_EQ(expected, got) << seed;
    }
}

// A code that no bit pattern escapes in 2 to 16 bits: symbol k < 15 is k ones
// and a zero, symbols 15 and 16 are fifteen ones and a zero or a one.
TEST(PrefixCode, LongCodewordsCrossIntoSubtables) {
    std::vector<uint8_t> lengths;
    for (unsigned k = 0; k < 15; ++k) lengths.push_back(static_cast<uint8_t>(k + 1));
    lengths.push_back(16);
    lengths.push_back(16);
    PrefixTable<17, 4> table;
    ASSERT_EQ(DecodeStatus::ok, table.build(lengths.data()));
    BitWriter w;
    w.put(0xFFFF, 16).put(0, 1).put(0xFFFE, 16).put(0x7E, 7).put(0x7FFE, 15);
    EXPECT_EQ((std::vector<std::pair<unsigned, unsigned>>{{16, 16}, {0, 1}, {15, 16}, {6, 7}, {14, 15}}),
              decode_all(table, w.finish(), 5));
}

// The most a partial code can ask of its table: a full subtable of the deepest
// kind (a comb of lengths 5 to 16 and 16 again under the prefix 0000), and one
// 16-bit codeword alone in the next subtable, which it fills with unowned patterns.
TEST(PrefixCode, APartialCodeMayLeaveAWholeSubtableAlmostEmpty) {
    std::vector<uint8_t> lengths;
    for (uint8_t len = 5; len <= 16; ++len) lengths.push_back(len);
    lengths.push_back(16);
    lengths.push_back(16);
    auto table = std::make_unique<PrefixTable<14, 4, CodeShape::partial>>();
    ASSERT_EQ(DecodeStatus::ok, table->build(lengths.data()));
    BitWriter w;
    w.put(0x1000, 16).put(0x1001, 16).put(0x0FFF, 16).put(0, 5);
    EXPECT_EQ((std::vector<std::pair<unsigned, unsigned>>{{13, 16}, {kNoSymbol, 16}, {12, 16}, {0, 5}}),
              decode_all(*table, w.finish(), 4));
}

template <CodeShape Shape>
DecodeStatus build_as(std::vector<uint8_t> lengths) {
    PrefixTable<8, 4, Shape> table;
    return table.build(lengths.data(), static_cast<unsigned>(lengths.size()));
}

TEST(PrefixCode, EachShapeAcceptsItsCodesOnly) {
    struct Case {
        const char* name;
        std::vector<uint8_t> lengths;
        DecodeStatus complete, complete_or_empty, partial;
    };
    constexpr DecodeStatus ok = DecodeStatus::ok, bad = DecodeStatus::corrupt;
    const Case cases[] = {
        {"complete", {1, 2, 3, 3}, ok, ok, ok},
        {"complete with long codewords", {1, 2, 3, 4, 5, 6, 7, 7}, ok, ok, ok},
        {"one codeword missing", {1, 2, 3}, bad, bad, ok},
        {"a single 1-bit codeword", {0, 1}, bad, bad, ok},
        {"no symbol at all", {0, 0, 0}, bad, ok, bad},
        {"over-subscribed", {1, 1, 1}, bad, bad, bad},
        {"over-subscribed deep down", {1, 2, 3, 4, 5, 6, 6, 6}, bad, bad, bad},
        {"a length over 16", {1, 17}, bad, bad, bad},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.complete, build_as<CodeShape::complete>(c.lengths)) << c.name;
        EXPECT_EQ(c.complete_or_empty, build_as<CodeShape::complete_or_empty>(c.lengths)) << c.name;
        EXPECT_EQ(c.partial, build_as<CodeShape::partial>(c.lengths)) << c.name;
    }
    // A table may hold its codes to fewer bits than 16.
    PrefixTable<4, 4, CodeShape::complete, 3> short_codes;
    const uint8_t four_bits[] = {1, 2, 3, 4};
    EXPECT_EQ(DecodeStatus::corrupt, short_codes.build(four_bits, 4));
    const uint8_t three_bits[] = {1, 2, 3, 3};
    EXPECT_EQ(DecodeStatus::ok, short_codes.build(three_bits, 4));
    // And never more symbols than it has room for.
    const uint8_t too_many[9] = {3, 3, 3, 3, 3, 3, 3, 3, 1};
    EXPECT_EQ(DecodeStatus::corrupt, (PrefixTable<8, 4>{}.build(too_many, 9)));
}

// A partial code's unowned patterns decode to no symbol after the longest
// codeword's bits, in the main table and in a subtable alike; an empty code
// decodes to no symbol without taking bits; a single symbol takes none either.
TEST(PrefixCode, PatternsWithoutSymbolTakeTheLongestLength) {
    PrefixTable<2, 4, CodeShape::partial> shallow;  // 0, 100; 101 and 11 unowned
    const uint8_t shallow_lengths[] = {1, 3};
    ASSERT_EQ(DecodeStatus::ok, shallow.build(shallow_lengths, 2));
    BitWriter a;
    a.put(0b11, 2).put(0, 1).put(0b101, 3).put(0b100, 3);
    EXPECT_EQ((std::vector<std::pair<unsigned, unsigned>>{{kNoSymbol, 3}, {kNoSymbol, 3}, {1, 3}}),
              decode_all(shallow, a.finish(), 3));

    PrefixTable<3, 2, CodeShape::partial> deep;  // 0, 10, 1100000; the rest of 11 unowned
    const uint8_t deep_lengths[] = {1, 2, 7};
    ASSERT_EQ(DecodeStatus::ok, deep.build(deep_lengths, 3));
    BitWriter b;
    b.put(0b1100001, 7).put(0b1100000, 7).put(0b1111111, 7);
    EXPECT_EQ((std::vector<std::pair<unsigned, unsigned>>{{kNoSymbol, 7}, {2, 7}, {kNoSymbol, 7}}),
              decode_all(deep, b.finish(), 3));

    PrefixTable<19, 8, CodeShape::complete_or_empty> empty;
    const uint8_t none[19] = {};
    ASSERT_EQ(DecodeStatus::ok, empty.build(none));
    PrefixTable<19, 8> single;
    single.set_single(5);
    BitWriter c;
    c.put(0xAB, 8);
    const auto stream = c.finish();
    EXPECT_EQ((std::vector<std::pair<unsigned, unsigned>>{{kNoSymbol, 0}, {kNoSymbol, 0}}),
              decode_all(empty, stream, 2));
    EXPECT_EQ((std::vector<std::pair<unsigned, unsigned>>{{5, 0}, {5, 0}}), decode_all(single, stream, 2));
}

}  // namespace
