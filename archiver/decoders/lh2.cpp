// -lh2-: the dynamic-Huffman experiment of early LHA versions, over the alphabet
// it shares with -lh3- (lh2_lh3_alphabet.h). Two adaptive codes, both kept in the
// sibling-ordered trees of the classic scheme (every node's weight at least that
// of any node after it; a symbol's use bumps each node on its path after swapping
// it with the first node of equal weight):
//  - the literal/length symbols, all starting at weight 1;
//  - the distance's upper bits, a tree that starts with the one symbol 0 and
//    gains a symbol for every further 64 bytes of output (up to 128), so that
//    it never spends bits on distances not yet possible.
// Encoder and decoder must apply exactly the same updates, rebuilds included.
//
// Two encoders wrote -lh2-, and they differ in one update, so that the same
// bits mean different things: while symbol 0 is alone in the distance tree,
// LHA 2.x leaves its weight at 1 however often it is used (LHa for UNIX's
// decoder does the same), whereas jlha counts every use and brings the count
// along when the second symbol joins. Streams with no match while 64 bytes or
// fewer lie behind read the same either way; on any other, the wrong rule goes
// astray within a few codes. decode_lh2 follows LHA 2.x, whose archives are the
// ones found in the wild; decode_lh2_jlha follows jlha, and the reader tries it
// when an -lh2- entry fails (core/method_fallback).
//
// The trees are walked and bumped as -lh1-'s are (lh1.cpp says how that is kept
// cheap), and the output goes straight into the window.
#include "archiver/decoders/methods.h"

#include "archiver/decoders/bit_reader.h"
#include "archiver/decoders/cursor_refiller.h"
#include "archiver/decoders/equal_run.h"
#include "archiver/decoders/lh2_lh3_alphabet.h"
#include "archiver/decoders/match_copy.h"
#include "archiver/decoders/run_decoder.h"
#include "archiver/decoders/safety_check.h"
#include "archiver/decoders/sliding_window.h"
#include "archiver/decoders/tree_top_table.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace lzh {
namespace {

using namespace early_lha;

constexpr uint16_t kRebuildAt = 0x8000;
constexpr uint16_t kPinned = 0xffff;  // a root weight no other node reaches
// The levels of a tree that one table lookup takes.
constexpr unsigned kTopBits = 7;

// Whether the distance tree's lone first leaf counts its uses.
enum class Form { lha, jlha };

// Node 0 is the root. An inner node's children sit at child and child - 1
// (bit 0 takes the first); a leaf holds ~symbol.
template <unsigned MaxSymbols>
class AdaptiveTree {
public:
    // Every symbol at weight 1, paired from the end as the classic scheme does.
    void start_full(unsigned symbols) {
        const unsigned last = symbols * 2 - 2;
        for (unsigned i = 0; i < symbols; ++i) set_leaf(last - i, i, 1);
        for (int j = static_cast<int>(symbols) - 2, i = static_cast<int>(last); j >= 0; --j, i -= 2)
            set_inner(j, i, weight_[i] + weight_[i - 1]);
        end_ = last + 1;
    }

    // A tree of the one symbol 0, at the root.
    void start_single() {
        set_leaf(0, 0, 1);
        end_ = 1;
    }

    // Walks from the root, the first levels through the top table and then one
    // bit per level, on bits that the cursor holds, and notes the nodes passed,
    // so that the bump that follows finds each node's parent without looking it
    // up. A walk deeper than `max_depth` (which no tree of weights below 2^16
    // reaches) gives -1. The bits taken are in depth(). The word comes by value,
    // so that the caller's bit state can stay in registers.
    int decode(uint64_t word, unsigned max_depth) {
        const auto& top = top_.lookup(*this, word);
        std::memcpy(&path_[1], top.path, sizeof top.path);
        unsigned depth = top.depth;
        word <<= depth;
        int next = child_[path_[depth]];
        while (next > 0) {
            const int node = next - static_cast<int>(word >> 63);
            word <<= 1;
            path_[++depth] = static_cast<uint16_t>(node);
            next = child_[node];
        }
        if (depth > max_depth) return -1;
        depth_ = depth;
        return ~next;
    }
    unsigned depth() const { return depth_; }

    // What the top table asks of a tree.
    static unsigned root() { return 0; }
    bool is_inner(unsigned place) const { return child_[place] > 0; }
    unsigned child(unsigned place, unsigned bit) const { return static_cast<unsigned>(child_[place]) - bit; }

    // Splits the last node (always a leaf) into its old symbol and `symbol`.
    void add_leaf(unsigned symbol) {
        const int last = static_cast<int>(end_) - 1;
        const int moved = last + 1, added = last + 2;
        set_leaf(moved, static_cast<unsigned>(~child_[last]), weight_[last]);
        set_leaf(added, symbol, 0);
        set_inner(last, added, last == 0 ? kPinned : weight_[last]);
        top_.repair(*this, static_cast<unsigned>(last));
        end_ += 2;
    }

    // The literal/length tree: its root counts every use. `on_path` when the
    // symbol is the one the last decode() walked to.
    void bump_counted(unsigned symbol, bool on_path) {
        if (weight_[0] == kRebuildAt) {
            rebuild();
            on_path = false;
        }
        ++weight_[0];
        bump_leaf(symbol, on_path);
    }

    // The distance tree: its root weight is pinned, so the uses are counted aside.
    void bump_pinned(unsigned symbol, Form form, bool on_path) {
        if (uses_ == kRebuildAt) {
            rebuild();
            uses_ = weight_[0];
            weight_[0] = kPinned;
            on_path = false;
        }
        if (end_ == 1 && form == Form::jlha) ++weight_[0];  // the lone leaf at the root
        bump_leaf(symbol, on_path);
        ++uses_;
    }

private:
    static constexpr unsigned kNodes = MaxSymbols * 2 - 1;

    // Bumps the symbol's leaf and every node above it but the root. Until a node
    // moves, a node's parent is the one before it on the noted path.
    void bump_leaf(unsigned symbol, bool on_path) {
        int node = leaf_[symbol];
        if (on_path) {
            unsigned level = depth_;
            while (level > 0 && weight_[node - 1] != weight_[node]) {
                ++weight_[node];
                node = path_[--level];
            }
        }
        while (node != 0) node = increment(node);
    }

    void set_leaf(int node, unsigned symbol, uint16_t weight) {
        child_[node] = ~static_cast<int>(symbol);
        leaf_[symbol] = node;
        weight_[node] = weight;
    }
    void set_inner(int node, int first_child, uint16_t weight) {
        child_[node] = first_child;
        parent_[first_child] = parent_[first_child - 1] = node;
        weight_[node] = weight;
    }
    void link(int node) {
        if (child_[node] > 0)
            parent_[child_[node]] = parent_[child_[node] - 1] = node;
        else
            leaf_[~child_[node]] = node;
    }

    // Moves the subtree at `node` to the first node of its weight, bumps it
    // there, and returns that node's parent.
    int increment(int node) {
        // The root always differs, so a run stops at node 1 at the latest.
        int first = node;
        if (weight_[node - 1] == weight_[node])
            first -= 1 + static_cast<int>(equal_run_before(&weight_[node - 1], weight_[node], node - 1u));
        if (first != node) {
            std::swap(child_[first], child_[node]);
            link(first);
            link(node);
            top_.repair(*this, static_cast<unsigned>(first));
            top_.repair(*this, static_cast<unsigned>(node));
        }
        ++weight_[first];
        return parent_[first];
    }

    // Halves the leaves' weights (rounding up) and rebuilds the inner nodes,
    // each placed before the nodes of equal weight.
    void rebuild() {
        top_.invalidate();
        const int end = static_cast<int>(end_);
        int leaves = 0;
        for (int i = 0; i < end; ++i)
            if (child_[i] <= 0) {
                weight_[leaves] = static_cast<uint16_t>((weight_[i] + 1) / 2);
                child_[leaves] = child_[i];
                ++leaves;
            }
        int from = leaves - 1;  // next leaf to place, taken from the end
        int to = end - 1;       // next node to fill, from the end
        for (int pair = end - 2; to >= 0; pair -= 2) {
            for (; to >= pair; --to, --from) move(from, to);
            const uint16_t sum = static_cast<uint16_t>(weight_[pair] + weight_[pair + 1]);
            int keep = 0;  // leaves [0, keep) weigh more than the new node
            while (keep <= from && weight_[keep] > sum) ++keep;
            for (; from >= keep; --to, --from) move(from, to);
            weight_[to] = sum;
            child_[to] = pair + 1;
            --to;
        }
        for (int i = 0; i < end; ++i) link(i);
    }
    void move(int from, int to) {
        weight_[to] = weight_[from];
        child_[to] = child_[from];
    }

    std::array<int, kNodes> child_{};
    std::array<int, kNodes> parent_{};
    std::array<uint16_t, kNodes> weight_{};
    std::array<int, MaxSymbols> leaf_{};
    unsigned end_ = 0;
    uint16_t uses_ = 0;
    // The nodes of the last walk, from the root (path_[0]) to the leaf at depth_.
    std::array<uint16_t, kNodes + kTopBits> path_{};
    TreeTopTable<kNodes, kTopBits> top_;
    unsigned depth_ = 0;
};

class Lh2Decoder {
public:
    Lh2Decoder(const DecodeRequest& request, Form form)
            : form_(form), bits_(request.in), window_(kHistory, kMaxMatch, request.out, request.original_size) {
        symbols_.start_full(kSymbols);
        positions_.start_single();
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
                const int decoded = symbols_.decode(c.bits, kMaxSymbolDepth);
                LZH_SAFETY_CHECK(decoded >= 0);
                c.consume(symbols_.depth());
                symbols_.bump_counted(static_cast<unsigned>(decoded), true);
                const unsigned symbol = read_escape(static_cast<unsigned>(decoded), c);
                if (symbol < 256) {
                    *out++ = static_cast<uint8_t>(symbol);
                } else {
                    grow_position_tree(produced(out));
                    refiller.refill(c);
                    const int upper = positions_.decode(c.bits, kMaxPositionDepth);
                    LZH_SAFETY_CHECK(upper >= 0);
                    c.consume(positions_.depth());
                    positions_.bump_pinned(static_cast<unsigned>(upper), form_, true);
                    const uint32_t distance = read_distance(static_cast<unsigned>(upper), c);
                    out = copy_match_before(out, stop, stop_is_end, distance, symbol - 256 + kMinMatch);
                }
                if (refiller.overran(c)) return DecodeStatus::truncated;
            }
            if (!window_.advance(out)) return DecodeStatus::output_refused;
        }
        return DecodeStatus::ok;
    }

private:
    // A symbol and its escape bits, or a distance, fit one refill.
    static constexpr unsigned kMaxSymbolDepth = BitReader::kMinBitsAfterRefill - 8;
    static constexpr unsigned kMaxPositionDepth = BitReader::kMinBitsAfterRefill - 6;

    uint64_t produced(const uint8_t* out) const {
        return window_.produced() + static_cast<uint64_t>(out - window_.cursor());
    }

    // Distance symbol k joins once more than 64 * k bytes lie behind.
    void grow_position_tree(uint64_t produced) {
        while (next_position_ < kPositions && produced > next_position_at_) {
            positions_.add_leaf(next_position_);
            positions_.bump_pinned(next_position_, form_, false);
            ++next_position_;
            next_position_at_ += 64;
        }
    }

    const Form form_;
    BitReader bits_;
    SlidingWindow window_;
    AdaptiveTree<kSymbols> symbols_;
    AdaptiveTree<kPositions> positions_;
    uint64_t next_position_at_ = 64;
    unsigned next_position_ = 1;
};

}  // namespace

DecodeStatus decode_lh2(const DecodeRequest& request) { return run_decoder<Lh2Decoder>(request, Form::lha); }

DecodeStatus decode_lh2_jlha(const DecodeRequest& request) { return run_decoder<Lh2Decoder>(request, Form::jlha); }

}  // namespace lzh
