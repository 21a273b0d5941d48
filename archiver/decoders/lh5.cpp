// -lh4- -lh5- -lh6- -lh7- -lhx-: LZSS with static Huffman codes sent per block.
//
// The stream is a sequence of blocks, each opening with its codes (lh5_block.h):
// the literal/length code (510 symbols: 256 literal bytes and match lengths 3 to
// 256) and the position code (one symbol per bit-length class of the match
// distance). Methods differ only in the dictionary and the size of the position code.
//
// Why this is fast: one refill of the 64-bit bit buffer gives at least 56 bits, and
// a code never needs more than 16 (literal/length) + 16 (position class) + 18
// (position bits) = 50 of them, so the fast loop refills with a single load at most
// once per code (once per two literals or fused matches). One table lookup (rarely
// two) decodes a literal, and most matches too: the hot loop's table fuses a short
// length codeword with the position codeword after it and the position's extra
// bits, and a literal and such a match then take one path without a branch on
// which it was. Its state stays in registers, away from the output. It runs
// without bounds checks for as many passes as the input buffer, the output room
// and the block allow; near either end, and at block boundaries, the careful loop
// takes over one code at a time.
#include "archiver/decoders/methods.h"

#include "archiver/decoders/bit_reader.h"
#include "archiver/decoders/cpu_features.h"
#include "archiver/decoders/lh5_block.h"
#include "archiver/decoders/match_copy.h"
#include "archiver/decoders/run_decoder.h"
#include "archiver/decoders/safety_check.h"
#include "archiver/decoders/sliding_window.h"

#include <algorithm>
#include <cstring>

namespace lzh {
namespace {

constexpr unsigned kLiteralLengthSymbols = 510;
constexpr unsigned kMinMatch = 3;
constexpr unsigned kMaxMatch = kLiteralLengthSymbols - 256 + kMinMatch - 1;  // 256

template <unsigned DictionaryBits, unsigned PositionSymbols, unsigned PositionCountBits>
class Lh5Decoder {
    static constexpr size_t kHistory = size_t{1} << DictionaryBits;
    using Codes = BlockCodes<kLiteralLengthSymbols, PositionSymbols, PositionCountBits>;
    static constexpr unsigned kPositionTableBits = Codes::kPositionTableBits;
    // Distance classes 0 and 1 are the distances 1 and 2; class p > 1 adds p-1 bits.
    static constexpr unsigned kMaxPositionExtraBits = PositionSymbols - 2;
    static constexpr size_t kMaxDistance = size_t{1} << (PositionSymbols - 1);
    static_assert(kMaxCodeLength * 2 + kMaxPositionExtraBits <= BitReader::kMinBitsAfterRefill,
                  "one refill must cover a whole match code");
    // The fast loop decodes two codes per pass after one refill (16 + kMaxFusedBits
    // bits at most, or a length code that refills again before its position), so a
    // pass takes at most three loads of 8 bytes that may consume 7 each, and writes
    // two matches.
    static constexpr size_t kFastInput = 22;
    static constexpr size_t kInputPerPass = 21;
    static constexpr uint32_t kFastCodes = 2;
    static constexpr ptrdiff_t kFastRoom = 2 * kMaxMatch;

public:
    explicit Lh5Decoder(const DecodeRequest& request)
            : bits_(request.in), window_(kHistory, kMaxMatch, request.out, request.original_size) {}

    DecodeStatus run() { return bits_.truncated_if_overran(decode_all()); }

private:
    DecodeStatus decode_all() {
        while (!window_.done()) {
            uint8_t* out = window_.cursor();
            uint8_t* const stop = window_.stop();
            const bool stop_is_end = window_.stop_is_end();
            while (out < stop) {
                if (block_left_ == 0) LZH_RETURN_IF_FAILED(read_block_head());
                if (const size_t passes = fast_passes(out, stop))
                    LZH_RETURN_IF_FAILED(decode_fast(out, passes));
                else
                    LZH_RETURN_IF_FAILED(decode_one_carefully(out, stop, stop_is_end));
            }
            if (!window_.advance(out)) return DecodeStatus::output_refused;
        }
        return bits_.overran() ? DecodeStatus::truncated : DecodeStatus::ok;
    }

    // How many passes of the hot loop may run with no check on the way: a pass
    // takes at most three codes of the block, kFastInput bytes of input (two
    // refills) and kFastRoom bytes of room. The bounds are loose, and the loop is
    // entered again once they are spent.
    size_t fast_passes(const uint8_t* out, const uint8_t* stop) const {
        const size_t ahead = bits_.bytes_ahead();
        const ptrdiff_t room = stop - out;
        if (block_left_ < kFastCodes || ahead < kFastInput || room < kFastRoom) return 0;
        return std::min({size_t{block_left_} / kFastCodes, (ahead - kFastInput) / kInputPerPass + 1,
                         static_cast<size_t>(room - kFastRoom) / kFastRoom + 1});
    }

    // The literal/length table of the hot loop: the block's table, where a main
    // entry whose codeword leaves room in the index becomes a direct entry
    // (kDirect): a literal, or a fused match, a length codeword followed by the
    // position codeword and the position's extra bits, all taken in one lookup and
    // one shift. The other entries are those of the block's table. A direct entry
    // holds in its low half the bits to consume (at most kMaxFusedBits) in bits
    // 0-5, a literal's byte in bits 8-15, the length (1 for a literal) in bits
    // 16-24, for a match kByteAfterCopy (its byte is a spare one, stored past the
    // 16 bytes copied), and for a match that 16 bytes do not copy (longer, or
    // closer than 16 bytes) kLongCopy. The high half is what turns the bits it
    // takes into the distance: they are the codewords, the same for the whole
    // entry, followed by the extra bits, and the distance is the class's smallest
    // distance plus the extra bits, or about kLiteralDistance for a literal. Its
    // bits 0-5 hold 64 less the bits taken, the shift that brings them down, and
    // bits 6-31 the signed amount to add.
    static constexpr uint32_t kDirect = 0x40000000;
    // Bit 4 of the byte's place after the copy (0 or 16) sits at bit 28.
    static constexpr unsigned kBytePlaceShift = 24;
    static constexpr uint32_t kByteAfterCopy = uint32_t{16} << kBytePlaceShift;
    static constexpr uint32_t kLongCopy = uint32_t{1} << 26;
    // Far enough back that the bytes were written long ago (no store in flight
    // overlaps them), and within every method's history.
    static constexpr uint32_t kLiteralDistance = 512;
    static_assert(kLiteralDistance + 1 <= kHistory && kLiteralDistance >= 16, "see kLiteralDistance");
    // Two codes may take 16 + 24 bits after one refill, and a lookup 10 more.
    static constexpr unsigned kMaxFusedBits = 24;
    static_assert(kMaxCodeLength + kMaxFusedBits <= BitReader::kMinBitsAfterRefill, "see kMaxFusedBits");
    static constexpr unsigned kLiteralTableBits = Codes::kLiteralTableBits;
    static_assert(kLiteralTableBits >= kPositionTableBits, "a literal index covers a position index");
    static_assert(decltype(Codes::literals)::kEntries < (kDirect >> 16), "a subtable pointer is never direct");

    struct FusedTable {
        const uint64_t* at;
        uint64_t lookup(const BitCursor& bits) const { return at[bits.peek(kLiteralTableBits)]; }
        uint64_t resolve(uint64_t e, const BitCursor& bits) const {
            if (!(e & kSubtablePointer)) return e;
            return at[(static_cast<uint32_t>(e) >> 16) + bits.peek_after(kLiteralTableBits, (e >> 8) & 0x1F)];
        }
    };

    // The hot loop, compiled for BMI2 as well where the compiler can.
    DecodeStatus decode_fast(uint8_t*& out, size_t passes) {
#ifdef LZH_X86_TARGETS
        if (bmi2_) return decode_fast_bmi2(out, passes);
#endif
        return fast_loop(out, passes);
    }
#ifdef LZH_X86_TARGETS
    LZH_TARGET_BMI2 DecodeStatus decode_fast_bmi2(uint8_t*& out, size_t passes) { return fast_loop(out, passes); }
#endif

    // Its state lives in locals (the bit cursor, the table's address) so that
    // stores to the output cannot force it back to memory.
    //
    // A literal and a fused match take the same path, without a branch on which
    // it is: which of the two follows which in a stream follows no pattern that a
    // processor could predict, and a wrong guess costs more than the work that
    // both share. Each code's bits are consumed before the code is looked at, and
    // the next entry is looked up from the bits that follow at once, so that the
    // chain of lookups and shifts goes on while the bytes are written. A main-table
    // lookup needs only a few bits, and the word holds more true stream bits than
    // `count` says (every bit that the last refill loaded), so it may come before
    // the refill that a longer code needs.
    LZH_ALWAYS_INLINE DecodeStatus fast_loop(uint8_t*& out_ref, size_t passes) {
        BitCursor bits = bits_.cursor();
        uint8_t* out = out_ref;
        DecodeStatus status = DecodeStatus::ok;
        const FusedTable table{fused_};
        // Every pass takes kFastCodes codes of the block, so only the passes are
        // counted on the way.
        block_left_ -= static_cast<uint32_t>(passes * kFastCodes);
        bits.refill_from_buffer();
        uint64_t e = table.lookup(bits);
        do {
            bits.refill_from_buffer();
            if (e & kDirect)
                e = direct_code(e, table, bits, out);
            else if ((status = other_code(e, table, bits, out)) != DecodeStatus::ok)
                break;
            if (e & kDirect)
                e = direct_code(e, table, bits, out);
            else if ((status = other_code(e, table, bits, out)) != DecodeStatus::ok)
                break;
        } while (--passes != 0);
        bits_.set_cursor(bits);
        out_ref = out;
        return status;
    }

    // A literal or a fused match (kDirect): its entry gives the distance, the
    // length and the literal byte. Both copy 16 bytes; a literal's come from about
    // kLiteralDistance back, and its byte goes over the first of them, while a
    // match stores its entry's byte 16 bytes on, where the codes that follow
    // overwrite it. Returns the next code's entry.
    LZH_ALWAYS_INLINE static uint64_t direct_code(uint64_t e, const FusedTable& table, BitCursor& bits, uint8_t*& out) {
        const uint64_t before = bits.bits;
        bits.consume_entry(static_cast<uint32_t>(e));
        const uint64_t next = table.lookup(bits);
        const size_t distance = fused_distance(e, before);
        const size_t length = (e >> 16) & 0x1FF;
        if (e & kLongCopy) {
            out = copy_match(out, distance, length);
        } else {
            std::memcpy(out, out - distance, 16);
            out[(e >> kBytePlaceShift) & 16] = static_cast<uint8_t>(e >> 8);
            out += length;
        }
        return next;
    }

    // Any other code: a literal or a match length in a subtable, or a length whose
    // position the fused entry could not hold. Refills before the position, so a
    // pass takes one refill more for each such code. Returns the next code's entry
    // through `e`.
    DecodeStatus other_code(uint64_t& e, const FusedTable& table, BitCursor& bits, uint8_t*& out) const {
        e = table.resolve(e, bits);
        const uint32_t symbol = static_cast<uint32_t>(e) >> 16;
        bits.consume_entry(static_cast<uint32_t>(e));
        if (symbol < 256) {
            *out++ = static_cast<uint8_t>(symbol);
        } else {
            bits.refill_from_buffer();
            size_t distance;
            LZH_RETURN_IF_FAILED(decode_distance(distances_, bits, distance));
            out = copy_match(out, distance, symbol - 256 + kMinMatch);
        }
        e = table.lookup(bits);
        return DecodeStatus::ok;
    }

    DecodeStatus decode_one_carefully(uint8_t*& out, uint8_t* const stop, bool stop_is_end) {
        bits_.refill();
        const unsigned symbol = codes_.literals.decode(bits_);
        --block_left_;
        if (symbol < 256) {
            *out++ = static_cast<uint8_t>(symbol);
        } else {
            size_t length = symbol - 256 + kMinMatch;
            bits_.refill();
            size_t distance;
            LZH_RETURN_IF_FAILED(decode_distance(distances_, bits_, distance));
            // Only the end of the output cuts a match short; at the flush point the
            // window's slack takes the rest.
            if (stop_is_end) length = std::min(length, static_cast<size_t>(stop - out));
            out = copy_match_exactly(out, distance, length);
        }
        if (bits_.overran()) return DecodeStatus::truncated;
        return DecodeStatus::ok;
    }

    // The distance table: the position code with each class's extra bits folded
    // into its entry, so that one lookup and one shift take both. A leaf holds the
    // bits to consume (codeword and extra bits) in bits 0-5, kBadDistance for a
    // class the method cannot send (none at all in a block without matches, or one
    // that reaches past the window), the count of extra bits in bits 8-12 and the
    // smallest distance of the class in bits 13-31. Distance classes 0 and 1 are
    // the distances 1 and 2; class p > 1 adds p-1 bits to 2^(p-1) + 1.
    static constexpr uint32_t kBadDistance = 0x40;
    static_assert(kMaxDistance / 2 + 1 < (size_t{1} << 19), "a class's smallest distance fits 19 bits");

    DecodeStatus read_block_head() {
        LZH_RETURN_IF_FAILED(codes_.read(bits_, block_left_));
        codes_.positions.map_leaves(distances_, [](unsigned position_class, unsigned length) -> uint32_t {
            if (position_class >= PositionSymbols || position_class > DictionaryBits) return kBadDistance;
            const unsigned extra = position_class == 0 ? 0 : position_class - 1;
            const uint32_t base = position_class == 0 ? 1 : (uint32_t{1} << extra) + 1;
            return (base << 13) | (extra << 8) | (length + extra);
        });
        fuse_matches();
        return DecodeStatus::ok;
    }

    void fuse_matches() {
        const uint32_t* const from = codes_.literals.entries().at;
        constexpr uint32_t kMain = uint32_t{1} << kLiteralTableBits;
        std::copy(from + kMain, from + codes_.literals.used_entries(), fused_ + kMain);  // the subtables
        // A main-table leaf fills the run of entries that its codeword starts.
        for (uint32_t i = 0; i < kMain;) {
            const uint32_t e = from[i];
            const unsigned length_bits = e & 0x3F;
            if ((e & kSubtablePointer) || length_bits > kLiteralTableBits) {
                fused_[i++] = e;
                continue;
            }
            const uint32_t run = uint32_t{1} << (kLiteralTableBits - length_bits);
            if ((e >> 16) >= 256) {
                fuse_run(e, i, run);
            } else {
                // Any distance that far back serves a literal: it takes the first
                // of its bits, whatever they are, even from a codeword of no bits.
                const uint64_t literal =
                    distance_half(kLiteralDistance, 1) | kDirect | (uint32_t{1} << 16) | ((e >> 16) << 8) | length_bits;
                std::fill(fused_ + i, fused_ + i + run, literal);
            }
            i += run;
        }
    }

    // Entry `start` + j of the run holds the length codeword followed by j's bits,
    // which are the first bits of the position code. The entries whose bits start
    // with one whole position codeword are the same: they are filled at once.
    void fuse_run(uint32_t e, uint32_t start, uint32_t run) {
        const unsigned length_bits = e & 0x3F, known = kLiteralTableBits - length_bits;
        const uint32_t length = (e >> 16) - 256 + kMinMatch;
        for (uint32_t j = 0; j < run;) {
            const uint32_t d = distances_[(j << length_bits) >> (kLiteralTableBits - kPositionTableBits)];
            const unsigned taken = d & 0x3F, extra = (d >> 8) & 0x1F, position_bits = taken - extra;
            // A match of no bits at all (two codes of one symbol each) has no
            // shift that brings its bits down: the block's entry serves it.
            if ((d & (kSubtablePointer | kBadDistance)) || position_bits > known ||
                length_bits + taken > kMaxFusedBits || length_bits + taken == 0) {
                fused_[start + j++] = e;
                continue;
            }
            const uint32_t same = uint32_t{1} << (known - position_bits);
            // Both codewords, as the top bits that the match takes hold them.
            const uint32_t codewords = ((start + j) >> (known - position_bits)) << extra;
            const int64_t to_distance = int64_t{d >> 13} - codewords;
            const uint32_t long_copy = length > 16 || (d >> 13) < 16 ? kLongCopy : 0;
            const uint64_t fused = distance_half(to_distance, length_bits + taken) | kDirect | kByteAfterCopy |
                                   long_copy | (length << 16) | (length_bits + taken);
            std::fill(fused_ + start + j, fused_ + start + j + same, fused);
            j += same;
        }
    }

    // The distance of a direct entry; `before` holds the bits from its codeword on.
    static size_t fused_distance(uint64_t e, uint64_t before) {
        const uint64_t taken_bits = before >> ((e >> 32) & 63);
        const auto to_distance = static_cast<int64_t>(e) >> kToDistanceShift;
        return static_cast<size_t>(taken_bits + static_cast<uint64_t>(to_distance));
    }
    // The high half of a direct entry that takes `bits` bits (1 to 63).
    static constexpr unsigned kToDistanceShift = 38;
    static_assert(kMaxFusedBits + 1 < 64 - kToDistanceShift && DictionaryBits < kMaxFusedBits,
                  "the codewords and the smallest distance fit the signed amount");
    static uint64_t distance_half(int64_t to_distance, unsigned bits) {
        return (static_cast<uint64_t>(to_distance) << kToDistanceShift) | (uint64_t{64 - bits} << 32);
    }

    // The distance back to the match's first byte, 1 for the byte just written.
    template <typename Bits>
    static DecodeStatus decode_distance(const uint32_t* distances, Bits& bits, size_t& distance) {
        return take_distance(distances[bits.peek(kPositionTableBits)], distances, bits, distance);
    }
    // The same from the main-table entry `e`, looked up already.
    template <typename Bits>
    LZH_ALWAYS_INLINE static DecodeStatus take_distance(uint32_t e, const uint32_t* distances, Bits& bits,
                                                        size_t& distance) {
        if (e & (kSubtablePointer | kBadDistance)) {
            if (e & kSubtablePointer) e = distances[(e >> 16) + bits.peek_after(kPositionTableBits, (e >> 8) & 0x1F)];
            LZH_SAFETY_CHECK(!(e & kBadDistance));
        }
        const unsigned taken = e & 0x3F, extra = (e >> 8) & 0x1F;
        // The extra bits are the last of the bits taken.
        const uint64_t value = bits.peek_long(taken);
        bits.consume_entry(e);
        distance = (e >> 13) + static_cast<size_t>(value & ((uint64_t{1} << extra) - 1));
        return DecodeStatus::ok;
    }

    const bool bmi2_ = processor_has_bmi2();
    BitReader bits_;
    SlidingWindow window_;
    uint32_t block_left_ = 0;  // codes left in the current block
    Codes codes_;
    uint32_t distances_[decltype(Codes::positions)::kEntries];
    uint64_t fused_[decltype(Codes::literals)::kEntries];
};

}  // namespace

DecodeStatus decode_lh4(const DecodeRequest& r) { return run_decoder<Lh5Decoder<12, 14, 4>>(r); }
DecodeStatus decode_lh5(const DecodeRequest& r) { return run_decoder<Lh5Decoder<13, 14, 4>>(r); }
DecodeStatus decode_lh6(const DecodeRequest& r) { return run_decoder<Lh5Decoder<15, 16, 5>>(r); }
DecodeStatus decode_lh7(const DecodeRequest& r) { return run_decoder<Lh5Decoder<16, 17, 5>>(r); }
DecodeStatus decode_lhx(const DecodeRequest& r) { return run_decoder<Lh5Decoder<19, 20, 5>>(r); }

}  // namespace lzh
