// The head of a static-Huffman block, as -lh4- to -lhx- and LHARK's -lk7- send it:
// the number of codes in the block (16 bits, 0 meaning 65536), then three code
// length sets: a small code (19 symbols) that codes the lengths of the
// literal/length code, the literal/length code itself, and the position code.
// The methods differ only in the sizes of the last two codes and in the width of
// the position code's count.
//
// The small codes (the code-length code and the position code) send a count, then
// each length in 3 bits, where 7 is followed by one more 1 bit per extra unit and
// a 0; a count of 0 means one symbol, sent next, that takes no bits at all. In the
// code-length code a 2-bit count of zero lengths follows the third length. The
// literal/length code sends a 9-bit count, then its lengths coded with the
// code-length code, whose symbols 0, 1 and 2 stand for runs of 1, 3-18 and 20-531
// zero lengths and the others for the length + 2.
#pragma once

#include "archiver/decoders/bit_reader.h"
#include "archiver/decoders/prefix_code.h"
#include "archiver/decoders/safety_check.h"

#include <algorithm>

namespace lzh {

template <unsigned LiteralSymbols, unsigned PositionSymbols, unsigned PositionCountBits>
class BlockCodes {
    static_assert(PositionSymbols <= LiteralSymbols, "the lengths of both codes share one buffer");

public:
    static constexpr unsigned kLiteralTableBits = 10;
    static constexpr unsigned kPositionTableBits = 8;

    // A block holds at least one code, so an empty literal/length code is wrong; a
    // position code may be empty when the block has no match.
    PrefixTable<LiteralSymbols, kLiteralTableBits> literals;
    PrefixTable<PositionSymbols, kPositionTableBits, CodeShape::complete_or_empty> positions;

    // Reads the head of the next block; `codes` is how many codes the block holds.
    DecodeStatus read(BitReader& bits, uint32_t& codes) {
        bits.refill();
        codes = bits.take(16);
        if (codes == 0) codes = 0x10000;
        uint8_t lengths[LiteralSymbols > kCodeLengthSymbols ? LiteralSymbols : kCodeLengthSymbols];
        LZH_RETURN_IF_FAILED(read_small_code(bits, code_lengths_, kCodeLengthSymbols, kCodeLengthCountBits,
                                             kCodeLengthZeroRunAfter, lengths));
        LZH_RETURN_IF_FAILED(read_literal_code(bits, lengths));
        LZH_RETURN_IF_FAILED(read_small_code(bits, positions, PositionSymbols, PositionCountBits, 0, lengths));
        return bits.overran() ? DecodeStatus::truncated : DecodeStatus::ok;
    }

private:
    static constexpr unsigned kCodeLengthSymbols = 19;
    static constexpr unsigned kCodeLengthCountBits = 5;
    static constexpr unsigned kCodeLengthZeroRunAfter = 3;
    static constexpr unsigned kLiteralCountBits = 9;

    // A code's count of lengths; 0 sends instead the one symbol, which takes no
    // bits. Lengths past the count are 0.
    template <typename Table>
    static DecodeStatus read_count(BitReader& bits, Table& table, unsigned symbols, unsigned count_bits,
                                   uint8_t* lengths, unsigned& count) {
        bits.refill();
        count = bits.take(count_bits);
        if (count == 0) {
            const unsigned symbol = bits.take(count_bits);
            LZH_SAFETY_CHECK(symbol < symbols);
            table.set_single(symbol);
            return DecodeStatus::ok;
        }
        LZH_SAFETY_CHECK(count <= symbols);
        std::fill(lengths, lengths + symbols, uint8_t{0});
        return DecodeStatus::ok;
    }

    template <typename Table>
    static DecodeStatus read_small_code(BitReader& bits, Table& table, unsigned symbols, unsigned count_bits,
                                        unsigned zero_run_after, uint8_t* lengths) {
        unsigned count;
        LZH_RETURN_IF_FAILED(read_count(bits, table, symbols, count_bits, lengths, count));
        if (count == 0) return DecodeStatus::ok;
        for (unsigned i = 0; i < count;) {
            bits.refill();
            unsigned length = bits.take(3);
            if (length == 7) {
                while (bits.take(1)) {
                    ++length;
                    LZH_SAFETY_CHECK(length <= kMaxCodeLength);
                }
            }
            lengths[i++] = static_cast<uint8_t>(length);
            if (i == zero_run_after) {
                i += bits.take(2);  // those lengths are already 0
                LZH_SAFETY_CHECK(i <= symbols);
            }
        }
        return table.build(lengths, symbols);
    }

    DecodeStatus read_literal_code(BitReader& bits, uint8_t* lengths) {
        unsigned count;
        LZH_RETURN_IF_FAILED(read_count(bits, literals, LiteralSymbols, kLiteralCountBits, lengths, count));
        if (count == 0) return DecodeStatus::ok;
        for (unsigned i = 0; i < count;) {
            bits.ensure(kMaxCodeLength + 9);  // a codeword and a run's 9 bits
            const unsigned symbol = code_lengths_.decode(bits);
            LZH_SAFETY_CHECK(symbol < kCodeLengthSymbols);
            if (symbol > 2) {
                lengths[i++] = static_cast<uint8_t>(symbol - 2);
                continue;
            }
            i += symbol == 0 ? 1 : symbol == 1 ? 3 + bits.take(4) : 20 + bits.take(9);
            LZH_SAFETY_CHECK(i <= LiteralSymbols);
        }
        return literals.build(lengths);
    }

    PrefixTable<kCodeLengthSymbols, 8, CodeShape::complete_or_empty> code_lengths_;
};

}  // namespace lzh
