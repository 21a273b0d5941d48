// -lh1-: LZSS over a 4 KiB window whose literals and match lengths are coded with
// an adaptive Huffman code, the scheme of LHarc 1 (from Okumura and Yoshizaki's
// LZHUF). Encoder and decoder start from the same balanced tree of 314 symbols
// (256 literals and match lengths 3 to 60) and update it after every symbol, so
// the code follows the data without ever being sent. The upper 6 bits of a match
// position use a fixed prefix code of 3 to 8 bits, the lower 6 bits are sent as is.
//
// The tree is kept as an array of nodes ordered by frequency (the sibling
// property): after a symbol's count grows, a node that now outweighs its
// successors is swapped with the last node of its old weight, which keeps the
// array sorted and the tree a Huffman tree. When the root's count reaches
// kMaxFrequency all counts are halved and the tree is rebuilt.
//
// A symbol costs a walk down and an update up the tree, a level at a time; what
// keeps that cheap: the first levels come from one table lookup
// (tree_top_table.h), the rest of the walk reads a bit word held in a register
// and notes the nodes it passes, the update climbs that noted path instead of
// the parent links until a node moves, and the far end of a run of equal
// counts is found eight counts at a time (equal_run.h).
#include "archiver/decoders/methods.h"

#include "archiver/decoders/bit_reader.h"
#include "archiver/decoders/cursor_refiller.h"
#include "archiver/decoders/equal_run.h"
#include "archiver/decoders/match_copy.h"
#include "archiver/decoders/prefix_code.h"
#include "archiver/decoders/run_decoder.h"
#include "archiver/decoders/safety_check.h"
#include "archiver/decoders/sliding_window.h"
#include "archiver/decoders/tree_top_table.h"

#include <algorithm>
#include <cstring>

namespace lzh {
namespace {

constexpr size_t kHistory = 4096;
constexpr unsigned kMinMatch = 3;
constexpr unsigned kMaxMatch = 60;
constexpr unsigned kSymbols = 256 + kMaxMatch - kMinMatch + 1;  // 314
constexpr unsigned kNodes = 2 * kSymbols - 1;
constexpr unsigned kRoot = kNodes - 1;
constexpr unsigned kMaxFrequency = 0x8000;

// The fixed code of the upper 6 position bits: 1 codeword of 3 bits, 3 of 4,
// 8 of 5, 12 of 6, 24 of 7 and 16 of 8, in the order of the values.
constexpr unsigned kPositionUpperSymbols = 64;
constexpr unsigned kPositionUpperLongest = 8;
constexpr unsigned kPositionLowBits = 6;
// The levels of the tree that one table lookup takes.
constexpr unsigned kTopBits = 7;

class AdaptiveTree {
public:
    AdaptiveTree() {
        for (unsigned s = 0; s < kSymbols; ++s) {
            freq_[s] = 1;
            child_[s] = s + kNodes;
            parent_[s + kNodes] = s;
        }
        for (unsigned i = 0, j = kSymbols; j < kNodes; i += 2, ++j) {
            freq_[j] = static_cast<uint16_t>(freq_[i] + freq_[i + 1]);
            child_[j] = i;
            parent_[i] = parent_[i + 1] = j;
        }
        for (unsigned i = kNodes; i < kNodes + kRunSlack; ++i) freq_[i] = 0xFFFF;  // ends every run
        parent_[kRoot] = 0;
    }

    // A symbol and its position must fit one refill of the bit buffer: with the
    // root's count below 2^16 a tree of this kind is under 25 levels deep, and a
    // deeper walk is refused.
    static constexpr unsigned kMaxDepth = BitReader::kMinBitsAfterRefill - kPositionUpperLongest - kPositionLowBits;

    // Walks from the root, the first levels through the top table and then one
    // bit per level: 0 takes child_[n], 1 the node after it. The bits come
    // straight from the buffered word; the nodes passed on the way are noted, so
    // that the update that follows finds each node's parent without looking it
    // up. Returns kSymbols when the walk runs too deep; the bits taken are in
    // depth(). The word comes by value, so that the caller's bit state can stay
    // in registers.
    unsigned decode(uint64_t word) {
        const auto& top = top_.lookup(*this, word);
        std::memcpy(&path_[1], top.path, sizeof top.path);
        unsigned depth = top.depth;
        word <<= depth;
        unsigned next = child_[path_[depth]];
        while (next < kNodes) {
            const unsigned node = next + static_cast<unsigned>(word >> 63);
            word <<= 1;
            path_[++depth] = static_cast<uint16_t>(node);
            next = child_[node];
        }
        if (depth > kMaxDepth) return kSymbols;
        depth_ = depth;
        const unsigned symbol = next - kNodes;
        update(depth);
        return symbol;
    }
    unsigned depth() const { return depth_; }

    // What the top table asks of a tree.
    static unsigned root() { return kRoot; }
    bool is_inner(unsigned place) const { return child_[place] < kNodes; }
    unsigned child(unsigned place, unsigned bit) const { return child_[place] + bit; }

private:
    // Counts one more use of the leaf at path_[depth], and of each node above it.
    void update(unsigned depth) {
        if (freq_[kRoot] == kMaxFrequency) {
            const unsigned symbol = child_[path_[depth]];
            rebuild();
            return update_from(parent_[symbol]);
        }
        // Until a node moves, its parent is the node before it on the path.
        for (unsigned level = depth; level > 0; --level) {
            const unsigned c = path_[level];
            const uint32_t k = ++freq_[c];
            if (k > freq_[c + 1]) return update_from(parent_[move_up(c, k)]);
        }
        ++freq_[kRoot];
    }

    // The same from node c up, through the parent links.
    void update_from(unsigned c) {
        do {
            const uint32_t k = ++freq_[c];
            if (k > freq_[c + 1]) c = move_up(c, k);
            c = parent_[c];
        } while (c != 0);
    }

    // Node c, just bumped to count k, outweighs the node after it: swaps it with
    // the last node that weighed less than k, and returns that place.
    unsigned move_up(unsigned c, uint32_t k) {
        // The nodes after c that weighed less than k weighed what c did.
        const uint16_t old = static_cast<uint16_t>(k - 1);
        unsigned l = c + 1;
        if (freq_[l + 1] == old)
            l += 1 + static_cast<unsigned>(equal_run_after(&freq_[l + 1], old, kNodes + kRunSlack - 2 - l));
        freq_[c] = freq_[l];
        freq_[l] = static_cast<uint16_t>(k);
        const unsigned i = child_[c];
        parent_[i] = l;
        if (i < kNodes) parent_[i + 1] = l;
        const unsigned j = child_[l];
        child_[l] = i;
        parent_[j] = c;
        if (j < kNodes) parent_[j + 1] = c;
        child_[c] = j;
        top_.repair(*this, c);
        top_.repair(*this, l);
        return l;
    }

    // Halves every leaf's count and builds the tree anew from the sorted leaves.
    void rebuild() {
        top_.invalidate();
        unsigned j = 0;
        for (unsigned i = 0; i < kNodes; ++i)
            if (child_[i] >= kNodes) {
                freq_[j] = static_cast<uint16_t>((freq_[i] + 1) / 2);
                child_[j] = child_[i];
                ++j;
            }
        for (unsigned i = 0, n = kSymbols; n < kNodes; i += 2, ++n) {
            const uint32_t f = freq_[i] + freq_[i + 1];
            unsigned k = n;
            while (f < freq_[k - 1]) --k;  // insert after the last node not heavier
            std::memmove(&freq_[k + 1], &freq_[k], (n - k) * sizeof freq_[0]);
            std::memmove(&child_[k + 1], &child_[k], (n - k) * sizeof child_[0]);
            freq_[k] = static_cast<uint16_t>(f);
            child_[k] = i;
        }
        for (unsigned i = 0; i < kNodes; ++i) {
            const unsigned k = child_[i];
            parent_[k] = i;
            if (k < kNodes) parent_[k + 1] = i;
        }
    }

    // Past the root, 0xFFFF, which no count reaches: enough of it for
    // equal_run_after() to read eight at a time.
    static constexpr unsigned kRunSlack = 8;
    uint16_t freq_[kNodes + kRunSlack];
    // For an inner node, its first child (the second is the next node); for a
    // leaf's node, kNodes + the symbol.
    unsigned child_[kNodes];
    // Indexed by node, and by kNodes + symbol for the leaves.
    unsigned parent_[kNodes + kSymbols];
    // The nodes of the last walk from the root (path_[0]) to the leaf.
    uint16_t path_[kNodes + kTopBits];
    TreeTopTable<kNodes, kTopBits> top_;
    unsigned depth_ = 0;
};

class Lh1Decoder {
public:
    explicit Lh1Decoder(const DecodeRequest& request)
            : bits_(request.in), window_(kHistory, kMaxMatch, request.out, request.original_size) {
        uint8_t lengths[kPositionUpperSymbols];
        const struct { unsigned count, length; } classes[] = {{1, 3}, {3, 4}, {8, 5}, {12, 6}, {24, 7}, {16, 8}};
        unsigned s = 0;
        for (const auto& c : classes)
            for (unsigned i = 0; i < c.count; ++i) lengths[s++] = static_cast<uint8_t>(c.length);
        position_table_.build(lengths);
    }

    DecodeStatus run() {
        BitCursor c = bits_.cursor();
        CursorRefiller refiller(bits_);
        while (!window_.done()) {
            uint8_t* out = window_.cursor();
            uint8_t* const stop = window_.stop();
            const bool stop_is_end = window_.stop_is_end();
            while (out < stop) {
                refiller.refill(c);
                const unsigned symbol = tree_.decode(c.bits);
                LZH_SAFETY_CHECK(symbol < kSymbols);
                c.consume(tree_.depth());
                if (symbol < 256) {
                    *out++ = static_cast<uint8_t>(symbol);
                } else {
                    const size_t length = symbol - 256 + kMinMatch;
                    const unsigned upper = position_table_.decode(c);
                    const size_t distance = ((upper << kPositionLowBits) | c.take(kPositionLowBits)) + 1;
                    out = copy_match_before(out, stop, stop_is_end, distance, length);
                }
                if (refiller.overran(c)) return DecodeStatus::truncated;
            }
            if (!window_.advance(out)) return DecodeStatus::output_refused;
        }
        return DecodeStatus::ok;
    }

private:
    BitReader bits_;
    SlidingWindow window_;
    AdaptiveTree tree_;
    PrefixTable<kPositionUpperSymbols, kPositionUpperLongest, CodeShape::complete, kPositionUpperLongest>
        position_table_;
};

}  // namespace

DecodeStatus decode_lh1(const DecodeRequest& request) { return run_decoder<Lh1Decoder>(request); }

}  // namespace lzh
