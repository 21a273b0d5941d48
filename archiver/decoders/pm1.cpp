// -pm1-: PMarc's first method. No Huffman code is sent: the stream is fixed
// prefix codes whose choices depend on how much output exists.
//  - A 5-bit header picks one of 32 small trees for literals; each leaf is a
//    range of places in the list of recently used bytes (recent_bytes.h),
//    and raw bits give the place within the range.
//  - Then commands: a 0 bit is a copy; a 1 bit is a block of 1-216 literals,
//    followed by a copy unless the block has the greatest length.
//  - A copy is a distance class (bits the output cannot need yet are not
//    sent), a length (2 for the first two classes, else 3-244 in nested
//    codes) and the distance in the class's bits, also fewer early on.
// PMarc's own reader takes missing bits past the end of the data as zeros, and
// archives rely on it; so does this one, for a few commands: a stream cut short
// still ends as `truncated` instead of filling the claimed size with garbage.
#include "archiver/decoders/methods.h"

#include "archiver/decoders/bit_reader.h"
#include "archiver/decoders/pm1_literal_trees.h"
#include "archiver/decoders/recent_bytes.h"
#include "archiver/decoders/run_decoder.h"
#include "archiver/decoders/safety_check.h"
#include "archiver/decoders/sliding_window.h"

#include <array>
#include <string_view>

namespace lzh {
namespace {

constexpr size_t kHistory = 16384;
constexpr unsigned kMaxMatch = 244;

struct Range {
    uint16_t base;
    uint8_t bits;
};
// The places in the recent-bytes list that each literal tree leaf a-f stands for.
constexpr Range kLiteralRanges[6] = {{0, 4}, {16, 4}, {32, 5}, {64, 6}, {128, 6}, {192, 6}};

// A literal tree with the raw bits after its leaves, as one table over the next
// 11 bits (no tree is deeper than 5, no range wider than 6 bits): each entry
// gives the place in the recent-bytes list and how many bits it takes.
class LiteralTree {
public:
    void choose(std::string_view text) {
        if (text.empty()) {
            fill_leaf(0, 0, 0);
        } else {
            size_t at = 0;
            fill(text, at, 0, 0);
        }
    }
    // The place of the next literal; needs kBits bits buffered.
    template <typename Bits>
    unsigned place(Bits& bits) const {
        const Entry e = entries_[bits.peek(kBits)];
        bits.consume(e.length);
        return e.place;
    }

private:
    static constexpr unsigned kDepth = 5, kBits = kDepth + 6;
    struct Entry {
        uint8_t place;
        uint8_t length;
    };
    // The subtree at `at`, reached by the `depth` bits of `path`.
    void fill(std::string_view text, size_t& at, unsigned depth, unsigned path) {
        if (text[at] != '(') return fill_leaf(depth, path, static_cast<unsigned>(text[at++] - 'a'));
        ++at;
        fill(text, at, depth + 1, path * 2);
        fill(text, at, depth + 1, path * 2 + 1);
        ++at;  // ')'
    }
    void fill_leaf(unsigned depth, unsigned path, unsigned leaf) {
        const Range r = kLiteralRanges[leaf];
        const unsigned length = depth + r.bits, span = 1u << (kBits - length);
        for (unsigned raw = 0; raw < (1u << r.bits); ++raw)
            for (unsigned i = 0; i < span; ++i)
                entries_[((path << r.bits | raw) << (kBits - length)) + i] = {static_cast<uint8_t>(r.base + raw),
                                                                              static_cast<uint8_t>(length)};
    }
    Entry entries_[1u << kBits] = {};
};

class Pm1Decoder {
    static constexpr unsigned kLongestBlock = 216;
    static constexpr unsigned kCommandsPastEnd = 8;
    // From this much output on, every bit of a copy is sent.
    static constexpr uint64_t kWholeCodes = 6720;
    // A command takes at most 1 + 16 bits, 216 literals of 5 + 6 and a copy of
    // 3 + 18 + 13; a literal or a copy fits in one refill.
    static constexpr size_t kFastInput = (1 + 16 + kLongestBlock * 11 + 34) / 8 + 16;
    static constexpr ptrdiff_t kFastRoom = kLongestBlock + kMaxMatch + SlidingWindow::kOvercopy;

public:
    explicit Pm1Decoder(const DecodeRequest& request)
            : bits_(request.in), window_(kHistory, kMaxMatch, request.out, request.original_size) {}

    DecodeStatus run() {
        tree_.choose(kLiteralTrees[bits_.read(5)]);
        unsigned commands_past_end = 0;
        while (!window_.done()) {
            if (window_.produced() >= kWholeCodes && bits_.bytes_ahead() >= kFastInput &&
                window_.stop() - window_.cursor() >= kFastRoom) {
                LZH_RETURN_IF_FAILED(decode_fast());
                continue;
            }
            if (bits_.overran() && ++commands_past_end > kCommandsPastEnd) return DecodeStatus::truncated;
            LZH_RETURN_IF_FAILED(decode_command());
        }
        return DecodeStatus::ok;
    }

private:
    // Whole commands straight into the window while the input and the room last;
    // the bit cursor stays in registers.
    DecodeStatus decode_fast() {
        BitCursor bits = bits_.cursor();
        const uint8_t* const in_end = bits_.buffered_end();
        uint8_t* const start = window_.cursor();
        uint8_t* const stop = window_.stop();
        const uint64_t produced_at_start = window_.produced();
        uint8_t* out = start;
        DecodeStatus status = DecodeStatus::ok;
        do {
            bits.refill_from_buffer();
            if (bits.take(1)) {
                const unsigned count = block_length(bits);
                // Five literals fit in one refill.
                unsigned i = 0;
                for (; i + 5 <= count; i += 5) {
                    bits.refill_from_buffer();
                    for (unsigned k = 0; k < 5; ++k) *out++ = recent_.take(tree_.place(bits));
                }
                bits.refill_from_buffer();
                for (; i < count; ++i) *out++ = recent_.take(tree_.place(bits));
                if (count == kLongestBlock) continue;
                bits.refill_from_buffer();
            }
            const uint64_t produced = produced_at_start + static_cast<size_t>(out - start);
            size_t length, distance;
            status = whole_copy_of(bits, produced, length, distance);
            if (status != DecodeStatus::ok) break;
            out = copy_and_use(out, recent_, distance, length);
        } while (in_end - bits.next >= static_cast<ptrdiff_t>(kFastInput) && stop - out >= kFastRoom);
        bits_.set_cursor(bits);
        return window_.advance(out) ? status : DecodeStatus::output_refused;
    }

    // One command near the start of the output or the end of the input or of the output.
    DecodeStatus decode_command() {
        bits_.refill();
        if (bits_.take(1)) {
            const unsigned count = block_length(bits_);
            for (unsigned i = 0; i < count && !window_.done(); ++i) {
                bits_.refill();
                if (!window_.put(recent_.take(tree_.place(bits_)))) return DecodeStatus::output_refused;
            }
            if (count == kLongestBlock || window_.done()) return DecodeStatus::ok;
            bits_.refill();
        }
        size_t length, distance;
        LZH_RETURN_IF_FAILED(copy_of(bits_, window_.produced(), length, distance));
        return copy_and_use(window_, recent_, distance, length);
    }

    // 1-3, 4-10, 11-24, 25-88, 89-216, each form a prefix of the next.
    template <typename Bits>
    static unsigned block_length(Bits& bits) {
        unsigned x = bits.take(2);
        if (x < 3) return x + 1;
        if ((x = bits.take(3)) < 7) return x + 4;
        if ((x = bits.take(4)) < 14) return x + 11;
        return x == 14 ? 25 + bits.take(6) : 89 + bits.take(7);
    }

    // 3-5, 6-10, 11-14, 15-22, 23-84, 85-116, 117-244.
    template <typename Bits>
    static unsigned copy_length(Bits& bits) {
        unsigned x = bits.take(2);
        if (x < 3) return x + 3;
        if ((x = bits.take(3)) < 5) return x + 6;
        if (x == 5) return 11 + bits.take(2);
        if (x == 6) return 15 + bits.take(3);
        if ((x = bits.take(6)) < 62) return x + 23;
        return x == 62 ? 85 + bits.take(5) : 117 + bits.take(7);
    }

    // Distance classes 0 and 1 copy 2 bytes, 2-5 a sent length. A bit is only
    // sent once `threshold` bytes of output exist.
    template <typename Bits>
    static unsigned distance_class(Bits& bits, uint64_t produced) {
        const auto bit_from = [&](uint64_t threshold, unsigned before) {
            return produced >= threshold ? bits.take(1) : before;
        };
        if (!bits.take(1)) return bit_from(576, 0) ? 4 : bit_from(64, 0);
        if (!bit_from(64, 1)) return 3;
        return bit_from(2624, 1) ? 2 : 5;
    }

    // The distance's base and bit count for a class, narrower while the output
    // is too short for the whole class.
    static Range distance_range(unsigned cls, uint64_t out) {
        switch (cls) {
        case 0:
            return {0, 6};
        case 1:
            return {64, 8};
        case 2:
            return {0, 6};
        case 3:
            return {64, static_cast<uint8_t>(out < 320 ? 8 : 9)};
        case 4:
            return {576, static_cast<uint8_t>(out < 832 ? 8 : out < 1088 ? 9 : out < 1600 ? 10 : 11)};
        default:
            return {2624, static_cast<uint8_t>(out < 2880   ? 8
                                               : out < 3136 ? 9
                                               : out < 3648 ? 10
                                               : out < 4672 ? 11
                                               : out < 6720 ? 12
                                                            : 13)};
        }
    }

    // A copy's length and distance after `produced` bytes of output; the bits are buffered.
    template <typename Bits>
    static DecodeStatus copy_of(Bits& bits, uint64_t produced, size_t& length, size_t& distance) {
        const unsigned cls = distance_class(bits, produced);
        length = cls < 2 ? 2 : copy_length(bits);
        const Range r = distance_range(cls, produced);
        const uint32_t back = r.base + bits.take(r.bits);
        // Only what has been written may be copied.
        LZH_SAFETY_CHECK(back < produced);
        distance = back + 1;
        return DecodeStatus::ok;
    }

    // copy_of() once every bit is sent (kWholeCodes bytes of output): the class
    // comes from the next 3 bits (00x: 0 or 1, 01: 4, 10: 3, 110: 5, 111: 2)
    // and each class has its whole width.
    template <typename Bits>
    static DecodeStatus whole_copy_of(Bits& bits, uint64_t produced, size_t& length, size_t& distance) {
        static constexpr uint8_t kClass[8] = {0, 1, 4, 4, 3, 3, 5, 2};
        static constexpr uint8_t kClassBits[8] = {3, 3, 2, 2, 2, 2, 3, 3};
        static constexpr Range kWholeRanges[6] = {{0, 6}, {64, 8}, {0, 6}, {64, 9}, {576, 11}, {2624, 13}};
        const unsigned code = bits.peek(3), cls = kClass[code];
        bits.consume(kClassBits[code]);
        length = cls < 2 ? 2 : copy_length(bits);
        const Range r = kWholeRanges[cls];
        const uint32_t back = r.base + bits.take(r.bits);
        LZH_SAFETY_CHECK(back < produced);
        distance = back + 1;
        return DecodeStatus::ok;
    }

    BitReader bits_;
    SlidingWindow window_;
    RecentBytes recent_;
    LiteralTree tree_;
};

}  // namespace

DecodeStatus decode_pm1(const DecodeRequest& request) { return run_decoder<Pm1Decoder>(request); }

}  // namespace lzh
