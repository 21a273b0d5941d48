#include "archiver/tools/lh2_encoder.h"

#include "archiver/tools/bit_writer.h"
#include "archiver/tools/match_finder.h"

#include <algorithm>
#include <utility>

namespace lzh::tools {
namespace {

constexpr unsigned kSymbols = 286;  // literals, lengths 3-31, and 285 for 32 and up
constexpr unsigned kEscape = 285;
constexpr unsigned kPositions = 128;  // the distance's upper 7 bits
constexpr uint32_t kWindow = 8192;
constexpr uint32_t kLongest = 256;  // LHA 2.x's longest match
constexpr uint32_t kRebuildAt = 0x8000;
constexpr uint32_t kPinned = 0xffff;

// An adaptive Huffman tree in sibling order: node 0 is the root, weights never
// grow from one node to the next, and the two children of an inner node lie
// side by side, the later one (at an even index) sent as bit 0.
class SiblingTree {
public:
    // `symbols` leaves of weight 1, the first symbol last, joined in pairs
    // from the end.
    static SiblingTree full(unsigned symbols) {
        SiblingTree t(symbols);
        t.nodes_.resize(symbols * 2 - 1);
        for (unsigned s = 0; s < symbols; ++s) t.nodes_[symbols * 2 - 2 - s] = leaf(s, 1);
        for (int j = static_cast<int>(symbols) - 2; j >= 0; --j)
            t.nodes_[j] = inner(t.nodes_[2 * j + 1].weight + t.nodes_[2 * j + 2].weight, 2 * j + 2);
        t.relink();
        return t;
    }
    // The one symbol 0, as the root itself.
    static SiblingTree lone(unsigned symbols) {
        SiblingTree t(symbols);
        t.nodes_.push_back(leaf(0, 1));
        t.relink();
        return t;
    }

    // The bits that lead from the root to `symbol`'s leaf.
    void send(unsigned symbol, BitWriter& out) const {
        std::vector<unsigned> bits;
        for (int node = leaf_of_[symbol]; node != 0;) {
            const int up = nodes_[node].parent;
            bits.push_back(node == nodes_[up].zero_child ? 0 : 1);
            node = up;
        }
        for (auto b = bits.rbegin(); b != bits.rend(); ++b) out.put(*b, 1);
    }

    // The literal/length tree: the root's weight counts the uses.
    void use_counted(unsigned symbol) {
        if (nodes_[0].weight == kRebuildAt) rebuild();
        ++nodes_[0].weight;
        climb(leaf_of_[symbol]);
    }

    // The distance tree: its root is pinned at kPinned once it has children,
    // so the uses are counted in `uses_`.
    void use_pinned(unsigned symbol, Lh2Form form) {
        if (uses_ == kRebuildAt) {
            rebuild();
            uses_ = nodes_[0].weight;
            nodes_[0].weight = kPinned;
        }
        if (nodes_.size() == 1) {
            if (form == Lh2Form::jlha) ++nodes_[0].weight;
        } else {
            climb(leaf_of_[symbol]);
        }
        ++uses_;
    }

    // The last node, a leaf, becomes the parent of that leaf and of a new leaf
    // of weight 0 for `symbol`, which is sent as bit 0.
    void add(unsigned symbol) {
        const int last = static_cast<int>(nodes_.size()) - 1;
        const Node old = nodes_[last];
        nodes_.push_back(old);
        nodes_.push_back(leaf(symbol, 0));
        nodes_[last] = inner(last == 0 ? kPinned : old.weight, last + 2);
        relink();
    }

private:
    struct Node {
        uint32_t weight = 0;
        int parent = -1;
        int zero_child = -1;  // inner nodes; the other child lies just before it
        int symbol = -1;      // leaves
    };
    static Node leaf(unsigned symbol, uint32_t weight) { return {weight, -1, -1, static_cast<int>(symbol)}; }
    static Node inner(uint32_t weight, int zero_child) { return {weight, -1, zero_child, -1}; }

    explicit SiblingTree(unsigned symbols) : leaf_of_(symbols, -1) {}

    // Points what hangs below node `i` (its children, or its symbol) back at it.
    void link(int i) {
        if (nodes_[i].symbol >= 0) {
            leaf_of_[nodes_[i].symbol] = i;
        } else {
            nodes_[nodes_[i].zero_child].parent = i;
            nodes_[nodes_[i].zero_child - 1].parent = i;
        }
    }
    void relink() {
        for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) link(i);
    }

    // From a leaf up to the root's child: each node first trades places with
    // the earliest node of its weight (never the root), then gains 1.
    void climb(int node) {
        while (node != 0) {
            int first = node;
            while (first > 1 && nodes_[first - 1].weight == nodes_[node].weight) --first;
            if (first != node) {
                std::swap(nodes_[first].zero_child, nodes_[node].zero_child);
                std::swap(nodes_[first].symbol, nodes_[node].symbol);
                link(first);
                link(node);
            }
            ++nodes_[first].weight;
            node = nodes_[first].parent;
        }
    }

    // Halves every leaf (rounding up) and builds the tree again from the back:
    // the two lightest leaves go last, and each pair of nodes already placed,
    // taken from the back, gets a parent placed before every leaf left that
    // weighs no more than the parent.
    void rebuild() {
        std::vector<Node> leaves;
        for (const Node& n : nodes_)
            if (n.symbol >= 0) leaves.push_back(leaf(static_cast<unsigned>(n.symbol), (n.weight + 1) / 2));
        int slot = static_cast<int>(nodes_.size()) - 1;
        int lightest = static_cast<int>(leaves.size()) - 1;
        for (int pair = slot - 1; slot >= 0; pair -= 2) {
            while (slot >= pair) nodes_[slot--] = leaves[lightest--];
            const uint32_t sum = nodes_[pair].weight + nodes_[pair + 1].weight;
            while (lightest >= 0 && leaves[lightest].weight <= sum) nodes_[slot--] = leaves[lightest--];
            nodes_[slot--] = inner(sum, pair + 1);
        }
        relink();
    }

    std::vector<Node> nodes_;
    std::vector<int> leaf_of_;
    uint32_t uses_ = 0;
};

}  // namespace

std::vector<uint8_t> encode_lh2(const std::vector<uint8_t>& data, Lh2Form form) {
    SiblingTree symbols = SiblingTree::full(kSymbols);
    SiblingTree positions = SiblingTree::lone(kPositions);
    unsigned next_position = 1;  // joins the distance tree once more than 64 * it bytes lie behind
    MatchFinder finder(data, kWindow);
    BitWriter out;
    for (size_t pos = 0; pos < data.size();) {
        const Match m = finder.find(pos, kLongest, [](uint32_t, uint32_t) { return true; });
        if (m.length < 3) {
            symbols.send(data[pos], out);
            symbols.use_counted(data[pos]);
            finder.insert(pos++);
            continue;
        }
        const unsigned symbol = m.length + 253;
        symbols.send(std::min(symbol, kEscape), out);
        symbols.use_counted(std::min(symbol, kEscape));
        if (symbol >= kEscape) out.put(symbol - kEscape, 8);
        for (; next_position < kPositions && pos > 64u * next_position; ++next_position) {
            positions.add(next_position);
            positions.use_pinned(next_position, form);
        }
        const uint32_t back = m.distance - 1;
        positions.send(back >> 6, out);
        positions.use_pinned(back >> 6, form);
        out.put(back & 63, 6);
        for (uint32_t i = 0; i < m.length; ++i) finder.insert(pos + i);
        pos += m.length;
    }
    out.put(0, 7);  // LHA 2.x closes its streams with seven zero bits
    return out.finish();
}

}  // namespace lzh::tools
