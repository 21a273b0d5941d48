// -lh4- -lh5- -lh6- -lh7- -lhx-: LZSS with static Huffman codes sent per block.
//
// The stream is a sequence of blocks. Each starts with the number of codes in it
// (16 bits, 0 meaning 65536), then three code-length sets: a small code (19
// symbols) that codes the lengths of the literal/length code, the literal/length
// code itself (510 symbols: 256 literal bytes and match lengths 3 to 256), and the
// position code (one symbol per bit-length class of the match distance). Methods
// differ only in the dictionary and the size of the position code.
//
// Why this is fast: one refill of the 64-bit bit buffer gives at least 56 bits, and
// a code never needs more than 16 (literal/length) + 16 (position class) + 18
// (position bits) = 50 of them, so the fast loop refills with a single load at most
// once per code (once per three literals) and decodes each Huffman symbol with one
// table lookup (rarely two). Its state stays in registers, away from the output.
// It runs without bounds checks while the input buffer has kFastInput bytes and the
// output room kFastRoom bytes; near either end, and at block boundaries, the careful
// loop takes over one code at a time.
#include "archiver/decoders/methods.h"

#include "archiver/decoders/bit_reader.h"
#include "archiver/decoders/huffman_table.h"
#include "archiver/decoders/match_copy.h"
#include "archiver/decoders/safety_check.h"
#include "archiver/decoders/sliding_window.h"

#include <algorithm>
#include <memory>

namespace lzh {
namespace {

constexpr unsigned kLiteralLengthSymbols = 510;
constexpr unsigned kMinMatch = 3;
constexpr unsigned kMaxMatch = kLiteralLengthSymbols - 256 + kMinMatch - 1;  // 256
constexpr unsigned kCodeLengthSymbols = 19;
constexpr unsigned kCodeLengthCountBits = 5;
constexpr unsigned kLiteralLengthCountBits = 9;
// The code-length code's symbol after which a 2-bit count of zero lengths follows.
constexpr unsigned kCodeLengthZeroRunAfter = 3;

constexpr unsigned kLiteralTableBits = 10;
constexpr unsigned kPositionTableBits = 8;
constexpr unsigned kCodeLengthTableBits = 8;

template <unsigned DictionaryBits, unsigned PositionSymbols, unsigned PositionCountBits>
class StaticHuffmanDecoder {
    static constexpr size_t kHistory = size_t{1} << DictionaryBits;
    // Distance classes 0 and 1 are the distances 1 and 2; class p > 1 adds p-1 bits.
    static constexpr unsigned kMaxPositionExtraBits = PositionSymbols - 2;
    static constexpr size_t kMaxDistance = size_t{1} << (PositionSymbols - 1);
    static_assert(kMaxCodeLength * 2 + kMaxPositionExtraBits <= BitReader::kMinBitsAfterRefill,
                  "one refill must cover a whole match code");
    // The fast loop decodes up to three codes per pass after one refill, as long as
    // they are literals (3 x 16 bits), and refills again before a match: two loads
    // of 8 bytes that may consume 7 each, and up to two literals and a match written.
    static constexpr size_t kFastInput = 16;
    static constexpr ptrdiff_t kFastRoom = kMaxMatch + 2;

public:
    StaticHuffmanDecoder(const DecodeRequest& request)
        : bits_(request.in), window_(kHistory, kMaxMatch, request.out, request.original_size) {}

    DecodeStatus run() {
        const DecodeStatus status = decode_all();
        if (status == DecodeStatus::corrupt && bits_.overran()) return DecodeStatus::truncated;
        return status;
    }

private:
    DecodeStatus decode_all() {
        while (!window_.done()) {
            uint8_t* out = window_.cursor();
            uint8_t* const stop = window_.stop();
            const bool stop_is_end = window_.stop_is_end();
            while (out < stop) {
                if (block_left_ == 0) LZH_RETURN_IF_FAILED(read_block_header());
                if (bits_.bytes_ahead() >= kFastInput && stop - out >= kFastRoom)
                    LZH_RETURN_IF_FAILED(decode_fast(out, stop));
                else
                    LZH_RETURN_IF_FAILED(decode_one_carefully(out, stop, stop_is_end));
            }
            if (!window_.advance(out)) return DecodeStatus::output_refused;
        }
        return bits_.overran() ? DecodeStatus::truncated : DecodeStatus::ok;
    }

    // The hot loop. Its state lives in locals (the bit cursor, the block count)
    // so that stores to the output cannot force it back to memory.
    DecodeStatus decode_fast(uint8_t*& out_ref, uint8_t* const stop) {
        BitCursor bits = bits_.cursor();
        const uint8_t* const in_end = bits_.buffered_end();
        uint32_t block_left = block_left_;
        uint8_t* out = out_ref;
        DecodeStatus status = DecodeStatus::ok;
        do {
            bits.refill_from_buffer();
            unsigned symbol = decode_symbol<kLiteralTableBits>(bits, literal_table_);
            --block_left;
            if (symbol < 256) {
                // 40 bits are left: enough for two more literal/length symbols.
                *out++ = static_cast<uint8_t>(symbol);
                if (block_left == 0) break;
                symbol = decode_symbol<kLiteralTableBits>(bits, literal_table_);
                --block_left;
                if (symbol < 256) {
                    *out++ = static_cast<uint8_t>(symbol);
                    if (block_left == 0) break;
                    symbol = decode_symbol<kLiteralTableBits>(bits, literal_table_);
                    --block_left;
                    if (symbol < 256) {
                        *out++ = static_cast<uint8_t>(symbol);
                        continue;
                    }
                }
                bits.refill_from_buffer();
            }
            const unsigned length = symbol - 256 + kMinMatch;
            size_t distance;
            status = decode_distance(bits, distance);
            if (status != DecodeStatus::ok) break;
            out = copy_match(out, distance, length);
        } while (block_left != 0 && in_end - bits.next >= static_cast<ptrdiff_t>(kFastInput) && stop - out >= kFastRoom);
        bits_.set_cursor(bits);
        block_left_ = block_left;
        out_ref = out;
        return status;
    }

    DecodeStatus decode_one_carefully(uint8_t*& out, uint8_t* const stop, bool stop_is_end) {
        bits_.refill();
        const unsigned symbol = decode_symbol<kLiteralTableBits>(bits_, literal_table_);
        --block_left_;
        if (symbol < 256) {
            *out++ = static_cast<uint8_t>(symbol);
        } else {
            size_t length = symbol - 256 + kMinMatch;
            bits_.refill();
            size_t distance;
            LZH_RETURN_IF_FAILED(decode_distance(bits_, distance));
            // Only the end of the output cuts a match short; at the flush point the
            // window's slack takes the rest.
            if (stop_is_end) length = std::min(length, static_cast<size_t>(stop - out));
            out = copy_match_exactly(out, distance, length);
        }
        if (bits_.overran()) return DecodeStatus::truncated;
        return DecodeStatus::ok;
    }

    // The distance back to the match's first byte, 1 for the byte just written.
    template <typename Bits>
    DecodeStatus decode_distance(Bits& bits, size_t& distance) {
        const unsigned position_class = decode_symbol<kPositionTableBits>(bits, position_table_);
        LZH_SAFETY_CHECK(position_class < PositionSymbols);
        distance = 1 + (position_class == 0
                            ? 0
                            : ((size_t{1} << (position_class - 1)) | bits.take(position_class - 1)));
        if constexpr (kMaxDistance > kHistory) LZH_SAFETY_CHECK(distance <= kHistory);
        return DecodeStatus::ok;
    }

    DecodeStatus read_block_header() {
        bits_.refill();
        block_left_ = bits_.take(16);
        if (block_left_ == 0) block_left_ = 0x10000;
        uint8_t lengths[kLiteralLengthSymbols];
        LZH_RETURN_IF_FAILED(read_small_code(code_length_table_, kCodeLengthTableBits, kCodeLengthSymbols,
                                             kCodeLengthCountBits, kCodeLengthZeroRunAfter, lengths));
        LZH_RETURN_IF_FAILED(read_literal_length_code(lengths));
        LZH_RETURN_IF_FAILED(read_small_code(position_table_, kPositionTableBits, PositionSymbols,
                                             PositionCountBits, 0, lengths));
        if (bits_.overran()) return DecodeStatus::truncated;
        return DecodeStatus::ok;
    }

    // The code-length code and the position code: a count, then each length in 3
    // bits, where 7 is followed by one more 1 bit per extra unit and a 0. A count
    // of 0 means one symbol, sent next, that takes no bits at all.
    DecodeStatus read_small_code(uint32_t* table, unsigned table_bits, unsigned symbols, unsigned count_bits,
                                 unsigned zero_run_after, uint8_t* lengths) {
        bits_.refill();
        const unsigned count = bits_.take(count_bits);
        if (count == 0) {
            const unsigned symbol = bits_.take(count_bits);
            LZH_SAFETY_CHECK(symbol < symbols);
            build_single_symbol_table(table, table_bits, symbol);
            return DecodeStatus::ok;
        }
        LZH_SAFETY_CHECK(count <= symbols);
        std::fill(lengths, lengths + symbols, uint8_t{0});
        for (unsigned i = 0; i < count;) {
            bits_.refill();
            unsigned length = bits_.take(3);
            if (length == 7) {
                while (bits_.take(1)) {
                    ++length;
                    LZH_SAFETY_CHECK(length <= kMaxCodeLength);
                }
            }
            lengths[i++] = static_cast<uint8_t>(length);
            if (i == zero_run_after) {
                i += bits_.take(2);  // those lengths are already 0
                LZH_SAFETY_CHECK(i <= symbols);
            }
        }
        return build_huffman_table(table, table_bits, lengths, symbols);
    }

    // The literal/length code: a count, then its lengths coded with the code-length
    // code, whose symbols 0, 1 and 2 stand for runs of zero lengths.
    DecodeStatus read_literal_length_code(uint8_t* lengths) {
        bits_.refill();
        const unsigned count = bits_.take(kLiteralLengthCountBits);
        if (count == 0) {
            const unsigned symbol = bits_.take(kLiteralLengthCountBits);
            LZH_SAFETY_CHECK(symbol < kLiteralLengthSymbols);
            build_single_symbol_table(literal_table_, kLiteralTableBits, symbol);
            return DecodeStatus::ok;
        }
        LZH_SAFETY_CHECK(count <= kLiteralLengthSymbols);
        std::fill(lengths, lengths + kLiteralLengthSymbols, uint8_t{0});
        for (unsigned i = 0; i < count;) {
            bits_.refill();
            const unsigned symbol = decode_symbol<kCodeLengthTableBits>(bits_, code_length_table_);
            LZH_SAFETY_CHECK(symbol < kCodeLengthSymbols);
            if (symbol > 2) {
                lengths[i++] = static_cast<uint8_t>(symbol - 2);
                continue;
            }
            const unsigned zeros = symbol == 0 ? 1 : symbol == 1 ? 3 + bits_.take(4) : 20 + bits_.take(9);
            i += zeros;
            LZH_SAFETY_CHECK(i <= kLiteralLengthSymbols);
        }
        LZH_RETURN_IF_FAILED(build_huffman_table(literal_table_, kLiteralTableBits, lengths, kLiteralLengthSymbols));
        // A block holds at least one code, so an empty literal/length code is wrong.
        LZH_SAFETY_CHECK(!std::all_of(lengths, lengths + kLiteralLengthSymbols, [](uint8_t l) { return l == 0; }));
        return DecodeStatus::ok;
    }

    BitReader bits_;
    SlidingWindow window_;
    uint32_t block_left_ = 0;  // codes left in the current block
    uint32_t literal_table_[huffman_table_size(kLiteralLengthSymbols, kLiteralTableBits)];
    uint32_t position_table_[huffman_table_size(PositionSymbols, kPositionTableBits)];
    uint32_t code_length_table_[huffman_table_size(kCodeLengthSymbols, kCodeLengthTableBits)];
};

template <unsigned DictionaryBits, unsigned PositionSymbols, unsigned PositionCountBits>
DecodeStatus decode_static(const DecodeRequest& request) {
    if (request.original_size == 0) return DecodeStatus::ok;
    auto decoder = std::make_unique<StaticHuffmanDecoder<DictionaryBits, PositionSymbols, PositionCountBits>>(request);
    return decoder->run();
}

}  // namespace

DecodeStatus decode_lh4(const DecodeRequest& r) { return decode_static<12, 14, 4>(r); }
DecodeStatus decode_lh5(const DecodeRequest& r) { return decode_static<13, 14, 4>(r); }
DecodeStatus decode_lh6(const DecodeRequest& r) { return decode_static<15, 16, 5>(r); }
DecodeStatus decode_lh7(const DecodeRequest& r) { return decode_static<16, 17, 5>(r); }
DecodeStatus decode_lhx(const DecodeRequest& r) { return decode_static<19, 20, 5>(r); }

}  // namespace lzh
