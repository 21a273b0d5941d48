// -pm2-: PMarc 2's method, 8 KiB window, after one unused bit:
//  - Literals are not sent as bytes but as their place in a list of the 256
//    byte values kept in order of last use (a fixed order to begin with); the
//    code symbol 0-7 picks a range of places, raw bits the place within it.
//  - Symbols 8-28 copy: 8 copies 2 bytes from a 6-bit offset; 9-22 copy 3-16
//    bytes and 23-27 copy longer runs given by raw bits, with an offset whose
//    bit count comes from a second code; 28 repeats the last byte 256 times.
//  - Both codes are sent as code lengths at fixed points of the output (its
//    start, 1 KiB, 2 KiB, 4 KiB, then every 4 KiB), the second one growing
//    with the distances that the output makes possible. They may leave bit
//    patterns that decode to nothing; like every code here, none is longer
//    than 16 bits (a Huffman code over 4 KiB of symbols never needs more).
#include "archiver/decoders/methods.h"

#include "archiver/decoders/bit_reader.h"
#include "archiver/decoders/prefix_code.h"
#include "archiver/decoders/recent_bytes.h"
#include "archiver/decoders/run_decoder.h"
#include "archiver/decoders/safety_check.h"
#include "archiver/decoders/sliding_window.h"

#include <algorithm>

namespace lzh {
namespace {

constexpr unsigned kCodeSymbols = 29;
constexpr size_t kHistory = 8192;
constexpr unsigned kMaxMatch = 256;
// A code may name up to 31 symbols (a 5-bit count); those past kCodeSymbols are
// refused when they are decoded.
constexpr unsigned kCodeCountLimit = 31;
constexpr unsigned kOffsetWidths = 8;

struct Range {
    uint16_t base;
    uint8_t bits;
};
constexpr Range kLiteralPlaces[8] = {{0, 3}, {8, 3}, {16, 4}, {32, 5}, {64, 5}, {96, 5}, {128, 6}, {192, 6}};
constexpr Range kLongCopies[6] = {{17, 3}, {25, 3}, {33, 5}, {65, 6}, {129, 7}, {256, 0}};

class Pm2Decoder {
    // A symbol takes at most 16 + 6 bits as a literal and 16 + 7 + 7 + 12 bits as
    // a copy: one refill covers it.
    static constexpr unsigned kMaxSymbolBits = 16 + 7 + 7 + 12;
    static_assert(kMaxSymbolBits <= BitReader::kMinBitsAfterRefill, "one refill must cover a symbol");
    // The fast loop refills at most twice per pass (loads that may take 7 bytes
    // each) and writes a literal and a copy at most.
    static constexpr size_t kFastInput = 16;
    static constexpr ptrdiff_t kFastRoom = 1 + kMaxMatch + SlidingWindow::kOvercopy;

public:
    explicit Pm2Decoder(const DecodeRequest& request)
            : bits_(request.in), window_(kHistory, kMaxMatch, request.out, request.original_size) {}

    DecodeStatus run() {
        bits_.read_bit();
        while (!window_.done()) {
            if (window_.produced() >= next_trees_at_) LZH_RETURN_IF_FAILED(read_scheduled_trees());
            if (bits_.bytes_ahead() >= kFastInput && window_.stop() - window_.cursor() >= kFastRoom)
                LZH_RETURN_IF_FAILED(decode_fast());
            else
                LZH_RETURN_IF_FAILED(decode_one());
        }
        return DecodeStatus::ok;
    }

private:
    // Symbols up to the next trees, the end of the buffered input or the window's
    // room, straight into the window; the bit cursor stays in registers.
    DecodeStatus decode_fast() {
        BitCursor bits = bits_.cursor();
        const uint8_t* const in_end = bits_.buffered_end();
        uint8_t* const start = window_.cursor();
        uint8_t* const stop = window_.stop();
        uint8_t* const trees_at = start + std::min<uint64_t>(next_trees_at_ - window_.produced(), stop - start);
        uint8_t* out = start;
        DecodeStatus status = DecodeStatus::ok;
        do {
            bits.refill_from_buffer();
            unsigned symbol = code_.decode(bits);
            if (symbol < 8) {
                // 34 bits are left: enough for a second literal.
                *out++ = literal(symbol, bits);
                if (out >= trees_at) continue;
                symbol = code_.decode(bits);
                if (symbol < 8) {
                    *out++ = literal(symbol, bits);
                    continue;
                }
                bits.refill_from_buffer();
            }
            size_t length, distance;
            status = copy_of(symbol, bits, length, distance);
            if (status != DecodeStatus::ok) break;
            out = copy_and_use(out, recent_, distance, length);
        } while (out < trees_at && in_end - bits.next >= static_cast<ptrdiff_t>(kFastInput) && stop - out >= kFastRoom);
        bits_.set_cursor(bits);
        return window_.advance(out) ? status : DecodeStatus::output_refused;
    }

    // One symbol near the end of the input or of the output, which may cut a copy short.
    DecodeStatus decode_one() {
        bits_.refill();
        const unsigned symbol = code_.decode(bits_);
        if (symbol < 8) {
            const uint8_t b = literal(symbol, bits_);
            if (bits_.overran()) return DecodeStatus::truncated;
            return window_.put(b) ? DecodeStatus::ok : DecodeStatus::output_refused;
        }
        size_t length, distance;
        const DecodeStatus status = copy_of(symbol, bits_, length, distance);
        if (bits_.overran()) return DecodeStatus::truncated;
        LZH_RETURN_IF_FAILED(status);
        return copy_and_use(window_, recent_, distance, length);
    }

    template <typename Bits>
    uint8_t literal(unsigned symbol, Bits& bits) {
        const Range r = kLiteralPlaces[symbol];
        return recent_.take(r.base + bits.take(r.bits));
    }

    // The length and distance of copy symbol `symbol` (8 and up); the bits are buffered.
    template <typename Bits>
    DecodeStatus copy_of(unsigned symbol, Bits& bits, size_t& length, size_t& distance) {
        LZH_SAFETY_CHECK(symbol < kCodeSymbols);
        uint32_t offset = 0;
        if (symbol < 23) {
            length = symbol - 6;
        } else {
            const Range r = kLongCopies[symbol - 23];
            length = r.base + bits.take(r.bits);
        }
        if (symbol == 8) {
            offset = bits.take(6);
        } else if (symbol < 28) {
            LZH_SAFETY_CHECK(has_offset_code_);
            const unsigned width = offset_code_.decode(bits);
            LZH_SAFETY_CHECK(width < kOffsetWidths);
            offset = width == 0 ? bits.take(6) : (1u << (width + 5)) + bits.take(width + 5);
        }
        distance = offset + 1;
        return DecodeStatus::ok;
    }

    // The trees due at this point of the output.
    DecodeStatus read_scheduled_trees() {
        const uint64_t at = next_trees_at_;
        if (at == 0) {
            LZH_RETURN_IF_FAILED(read_code());
            LZH_RETURN_IF_FAILED(read_offset_code(5));
        } else if (at < 0x1000) {
            LZH_RETURN_IF_FAILED(read_offset_code(at == 0x400 ? 6 : 7));
        } else if (at == 0x1000) {
            if (bits_.read_bit()) LZH_RETURN_IF_FAILED(read_code());
            LZH_RETURN_IF_FAILED(read_offset_code(8));
        } else if (bits_.read_bit()) {
            LZH_RETURN_IF_FAILED(read_code());
            LZH_RETURN_IF_FAILED(read_offset_code(8));
        }
        next_trees_at_ = at == 0 ? 0x400 : at < 0x1000 ? at * 2 : at + 0x1000;
        return bits_.overran() ? DecodeStatus::truncated : DecodeStatus::ok;
    }

    // 5 bits of symbol count, 3 of shortest length (0: a single symbol, the
    // last one), 3 of width, then per symbol 0 (unused) or 1 + length - shortest.
    DecodeStatus read_code() {
        const unsigned count = bits_.read(5);
        const unsigned shortest = bits_.read(3);
        // Offsets need a code only when a symbol can use them.
        needs_offsets_ = count >= 10 && !(count == kCodeSymbols && shortest == 0);
        if (shortest == 0) {
            LZH_SAFETY_CHECK(count >= 1);
            code_.set_single(count - 1);
            return DecodeStatus::ok;
        }
        const unsigned width = bits_.read(3);
        uint8_t lengths[32] = {};
        for (unsigned i = 0; i < count; ++i) {
            const unsigned v = bits_.read(width);
            lengths[i] = static_cast<uint8_t>(v == 0 ? 0 : v - 1 + shortest);
        }
        if (bits_.overran()) return DecodeStatus::truncated;
        return code_.build(lengths, count);
    }

    // 3-bit lengths of the offset widths 0 to count - 1; a lone length means a
    // code of that one width, and none leaves the previous code in force.
    DecodeStatus read_offset_code(unsigned count) {
        if (!needs_offsets_) return DecodeStatus::ok;
        uint8_t lengths[kOffsetWidths] = {};
        unsigned used = 0, last = 0;
        for (unsigned i = 0; i < count; ++i) {
            lengths[i] = static_cast<uint8_t>(bits_.read(3));
            if (lengths[i]) ++used, last = i;
        }
        if (bits_.overran()) return DecodeStatus::truncated;
        if (used == 0) return DecodeStatus::ok;
        if (used == 1)
            offset_code_.set_single(last);
        else
            LZH_RETURN_IF_FAILED(offset_code_.build(lengths, count));
        has_offset_code_ = true;
        return DecodeStatus::ok;
    }

    BitReader bits_;
    SlidingWindow window_;
    RecentBytes recent_;
    PrefixTable<kCodeCountLimit, 10, CodeShape::partial> code_;
    PrefixTable<kOffsetWidths, 7, CodeShape::partial, 7> offset_code_;
    bool has_offset_code_ = false;
    bool needs_offsets_ = false;
    uint64_t next_trees_at_ = 0;
};

}  // namespace

DecodeStatus decode_pm2(const DecodeRequest& request) { return run_decoder<Pm2Decoder>(request); }

}  // namespace lzh
