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

// A literal tree as nodes: child[n][bit] >= 0 is a node, < 0 is ~leaf.
class LiteralTree {
public:
    explicit LiteralTree(std::string_view text) {
        if (!text.empty()) {
            size_t at = 0;
            root_ = parse(text, at);
        }
    }
    // The range a literal comes from; -1 when the bits lead nowhere.
    int decode(BitReader& bits) const {
        if (root_ < 0) return root_ == kNone ? 0 : ~root_;
        int node = root_;
        for (;;) {
            const int next = child_[node][bits.read_bit()];
            if (next < 0) return ~next;
            node = next;
        }
    }

private:
    static constexpr int kNone = -1000;
    int parse(std::string_view text, size_t& at) {
        if (text[at] != '(') return ~(text[at++] - 'a');
        const int node = count_++;
        ++at;
        child_[node][0] = parse(text, at);
        child_[node][1] = parse(text, at);
        ++at;  // ')'
        return node;
    }
    int child_[8][2] = {};
    int count_ = 0;
    int root_ = kNone;
};

class Pm1Decoder {
public:
    explicit Pm1Decoder(const DecodeRequest& request)
            : bits_(request.in), window_(kHistory, kMaxMatch, request.out, request.original_size) {}

    DecodeStatus run() {
        const LiteralTree tree(kLiteralTrees[bits_.read(5)]);
        unsigned commands_past_end = 0;
        while (!window_.done()) {
            if (bits_.overran() && ++commands_past_end > kCommandsPastEnd) return DecodeStatus::truncated;
            if (bits_.read_bit()) {
                const unsigned count = block_length();
                for (unsigned i = 0; i < count && !window_.done(); ++i) {
                    const int range = tree.decode(bits_);
                    const Range r = kLiteralRanges[range];
                    if (!window_.put(recent_.take(r.base + bits_.read(r.bits)))) return DecodeStatus::output_refused;
                }
                if (count == kLongestBlock || window_.done()) continue;
            }
            LZH_RETURN_IF_FAILED(copy());
        }
        return DecodeStatus::ok;
    }

private:
    static constexpr unsigned kLongestBlock = 216;
    static constexpr unsigned kCommandsPastEnd = 8;

    // 1-3, 4-10, 11-24, 25-88, 89-216, each form a prefix of the next.
    unsigned block_length() {
        unsigned x = bits_.read(2);
        if (x < 3) return x + 1;
        if ((x = bits_.read(3)) < 7) return x + 4;
        if ((x = bits_.read(4)) < 14) return x + 11;
        return x == 14 ? 25 + bits_.read(6) : 89 + bits_.read(7);
    }

    // 3-5, 6-10, 11-14, 15-22, 23-84, 85-116, 117-244.
    unsigned copy_length() {
        unsigned x = bits_.read(2);
        if (x < 3) return x + 3;
        if ((x = bits_.read(3)) < 5) return x + 6;
        if (x == 5) return 11 + bits_.read(2);
        if (x == 6) return 15 + bits_.read(3);
        if ((x = bits_.read(6)) < 62) return x + 23;
        return x == 62 ? 85 + bits_.read(5) : 117 + bits_.read(7);
    }

    // A bit that is only sent once `threshold` bytes of output exist.
    unsigned bit_from(uint64_t threshold, unsigned before) {
        return window_.produced() >= threshold ? bits_.read_bit() : before;
    }

    // Distance classes 0 and 1 copy 2 bytes, 2-5 a sent length.
    unsigned distance_class() {
        if (!bits_.read_bit()) return bit_from(576, 0) ? 4 : bit_from(64, 0);
        if (!bit_from(64, 1)) return 3;
        return bit_from(2624, 1) ? 2 : 5;
    }

    // The distance's base and bit count for a class, narrower while the output
    // is too short for the whole class.
    Range distance_range(unsigned cls) const {
        const uint64_t out = window_.produced();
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

    DecodeStatus copy() {
        const unsigned cls = distance_class();
        const unsigned length = cls < 2 ? 2 : copy_length();
        const Range r = distance_range(cls);
        const uint32_t back = r.base + bits_.read(r.bits);
        // Only what has been written may be copied.
        LZH_SAFETY_CHECK(back < window_.produced());
        const uint64_t before = window_.produced();
        LZH_RETURN_IF_FAILED(window_.copy(back + 1, length));
        for (uint64_t k = window_.produced() - before; k > 0; --k) recent_.use(window_.back(static_cast<size_t>(k)));
        return DecodeStatus::ok;
    }

    BitReader bits_;
    SlidingWindow window_;
    RecentBytes recent_;
};

}  // namespace

DecodeStatus decode_pm1(const DecodeRequest& request) { return run_decoder<Pm1Decoder>(request); }

}  // namespace lzh
