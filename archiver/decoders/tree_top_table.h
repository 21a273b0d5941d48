// The first levels of an adaptive Huffman tree as one lookup table, for the
// methods whose code changes after every symbol (-lh1-, -lh2-).
//
// Walking such a tree one bit per level costs a dependent load and a branch per
// level. The table maps the next `Bits` stream bits to the places that the walk
// passes in its first `Bits` levels, so that a symbol takes one lookup and the
// levels below. An update changes the code only where it moves a subtree from
// one place to another, and it seldom does so near the root, where the weights
// are large and rarely tie: the table stays right until a move touches a place
// whose children it recorded (note_moved), and is built anew at the next lookup
// after one did.
//
// An entry records places, not what they hold: the walk reads the content of the
// last place live and goes on from there when it holds an inner node, so a move
// at a place where an entry merely ends leaves the entry right.
#pragma once

#include <cstdint>
#include <cstring>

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

    // Called for each place whose content an update changes.
    void note_moved(unsigned place) { stale_ |= recorded_[place]; }
    void invalidate() { stale_ = 1; }

private:
    template <typename Tree>
    void build(const Tree& tree) {
        std::memset(recorded_, 0, sizeof recorded_);
        for (unsigned bits = 0; bits < (1u << Bits); ++bits) {
            Entry& e = entries_[bits];
            unsigned place = tree.root();
            unsigned depth = 0;
            while (depth < Bits && tree.is_inner(place)) {
                recorded_[place] = 1;
                place = tree.child(place, (bits >> (Bits - 1 - depth)) & 1);
                e.path[depth++] = static_cast<uint16_t>(place);
            }
            e.depth = static_cast<uint8_t>(depth);
        }
        stale_ = 0;
    }

    Entry entries_[1u << Bits];
    uint8_t recorded_[Places] = {};
    uint8_t stale_ = 1;
};

}  // namespace lzh
