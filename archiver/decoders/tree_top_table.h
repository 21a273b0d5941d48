// The first levels of an adaptive Huffman tree as one lookup table, for the
// methods whose code changes after every symbol (-lh1-, -lh2-).
//
// Walking such a tree one bit per level costs a dependent load and a branch per
// level. The table maps the next `Bits` stream bits to the places that the walk
// passes in its first `Bits` levels, so that a symbol takes one lookup and the
// levels below.
//
// An entry records places, not what they hold: the walk reads the content of the
// last place live and goes on from there when it holds an inner node. So the
// table changes only where an update puts a different subtree at a place above
// the table's last level (repair): the entries under that place, 2^(Bits - depth)
// of them, are walked anew from it. Updates work mostly near the leaves, where
// the weights are small and tie often, so most repairs cost nothing or a few
// entries, and a deep table stays cheap to keep.
#pragma once

#include <cstdint>
#include <cstring>

// Keeps the seldom work out of line, so that the updates that call repair()
// stay small enough to inline.
#if defined(_MSC_VER) && !defined(__clang__)
#define LZH_OUT_OF_LINE __declspec(noinline)
#else
#define LZH_OUT_OF_LINE __attribute__((noinline))
#endif

namespace lzh {

// Tree needs: unsigned root() const; bool is_inner(unsigned place) const;
// unsigned child(unsigned place, unsigned bit) const.
template <unsigned Places, unsigned Bits>
class TreeTopTable {
public:
    struct Entry {
        uint16_t path[Bits];  // the places at depths 1 to `depth`
        uint8_t depth;        // below Bits only where the walk reached a leaf
    };

    // The entry for the next Bits bits, at the top of `word`.
    template <typename Tree>
    const Entry& lookup(const Tree& tree, uint64_t word) {
        if (stale_) build(tree);
        return entries_[word >> (64 - Bits)];
    }

    // Called once `place` holds another subtree than before.
    template <typename Tree>
    void repair(const Tree& tree, unsigned place) {
        if (depth_[place] < Bits && !stale_) repair_above_last_level(tree, place);
    }

    void invalidate() { stale_ = 1; }

private:
    template <typename Tree>
    LZH_OUT_OF_LINE void repair_above_last_level(const Tree& tree, unsigned place) {
        const unsigned depth = depth_[place];
        const unsigned first = code_[place] << (Bits - depth);
        // The depth and code noted for a place may be those of a spot it left
        // since; the table itself tells whether the place is still there. Only
        // the root is noted at depth 0.
        const Entry& e = entries_[first];
        if (depth > 0 && (e.depth < depth || e.path[depth - 1] != place)) return;
        // A leaf that gives way to a leaf ends the same entries.
        if (e.depth == depth && !tree.is_inner(place)) return;
        fill(tree, place, depth, first, first + (1u << (Bits - depth)));
    }

    template <typename Tree>
    LZH_OUT_OF_LINE void build(const Tree& tree) {
        std::memset(depth_, kUnseen, sizeof depth_);
        depth_[tree.root()] = 0;
        code_[tree.root()] = 0;
        fill(tree, tree.root(), 0, 0, 1u << Bits);
        stale_ = 0;
    }

    // Walks the entries [first, end), whose paths agree down to `place` at
    // depth `from`, on from there.
    template <typename Tree>
    void fill(const Tree& tree, unsigned place, unsigned from, unsigned first, unsigned end) {
        for (unsigned bits = first; bits < end; ++bits) {
            Entry& e = entries_[bits];
            unsigned p = place;
            unsigned depth = from;
            while (depth < Bits && tree.is_inner(p)) {
                p = tree.child(p, (bits >> (Bits - 1 - depth)) & 1);
                e.path[depth++] = static_cast<uint16_t>(p);
                depth_[p] = static_cast<uint8_t>(depth);
                code_[p] = static_cast<uint16_t>(bits >> (Bits - depth));
            }
            e.depth = static_cast<uint8_t>(depth);
        }
    }

    Entry entries_[1u << Bits];
    // Where each place was last seen in the table: its depth (kUnseen for
    // none) and the bits that lead to it.
    static constexpr uint8_t kUnseen = 0xFF;
    uint8_t depth_[Places] = {};
    uint16_t code_[Places] = {};
    uint8_t stale_ = 1;
};

}  // namespace lzh
