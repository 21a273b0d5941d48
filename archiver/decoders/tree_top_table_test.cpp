#include "archiver/decoders/tree_top_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// A binary tree over numbered places, changed the two ways the adaptive trees
// change: two subtrees trade places, and a leaf grows two leaves below it. An
// inner node's children sit at child and child + 1.
class Tree {
public:
    explicit Tree(unsigned places) : child_(places, kLeaf), parent_(places, 0) {}

    static unsigned root() { return 0; }
    bool is_inner(unsigned place) const { return child_[place] != kLeaf; }
    unsigned child(unsigned place, unsigned bit) const { return child_[place] + bit; }

    void grow(unsigned leaf) {
        child_[leaf] = used_;
        parent_[used_] = parent_[used_ + 1] = leaf;
        used_ += 2;
    }
    void swap(unsigned a, unsigned b) {
        std::swap(child_[a], child_[b]);
        relink(a);
        relink(b);
    }
    bool above(unsigned a, unsigned b) const {  // a is an ancestor of b
        while (b != 0) {
            b = parent_[b];
            if (b == a) return true;
        }
        return false;
    }
    unsigned used() const { return used_; }

private:
    static constexpr unsigned kLeaf = ~0u;
    void relink(unsigned place) {
        if (is_inner(place)) parent_[child_[place]] = parent_[child_[place] + 1] = place;
    }
    std::vector<unsigned> child_;
    std::vector<unsigned> parent_;
    unsigned used_ = 1;
};

template <unsigned Bits>
using Table = lzh::TreeTopTable<4096, Bits>;

// What the table says for every word, as (depth, places...) per entry.
template <unsigned Bits>
std::vector<std::vector<unsigned>> entries(Table<Bits>& table, const Tree& tree) {
    std::vector<std::vector<unsigned>> all;
    for (uint64_t bits = 0; bits < (1u << Bits); ++bits) {
        const auto& e = table.lookup(tree, bits << (64 - Bits));
        std::vector<unsigned> entry{e.depth};
        entry.insert(entry.end(), e.path, e.path + e.depth);
        all.push_back(entry);
    }
    return all;
}

// After every change and the repairs of the places it touched, the table equals
// one built from scratch on the same tree; a random walk of changes meets
// subtrees of every depth above, at and below the table's last level.
template <unsigned Bits>
void check_repairs(unsigned seed) {
    std::mt19937 random(seed);
    Tree tree(4096);
    Table<Bits> kept;
    unsigned changed = 0;
    auto before = entries<Bits>(kept, tree);
    // Places made early lie near the root: drawing low numbers more often keeps
    // the changes coming where the table has entries to change.
    const auto place = [&] { return static_cast<unsigned>(random() % (1 + random() % tree.used())); };
    for (int step = 0; step < 1500; ++step) {
        const unsigned a = place();
        if (!tree.is_inner(a) && tree.used() + 2 <= 4096 && random() % 3 == 0) {
            tree.grow(a);
            kept.repair(tree, a);
        } else {
            const unsigned b = place();
            if (a == b || a == 0 || b == 0 || tree.above(a, b) || tree.above(b, a)) continue;
            tree.swap(a, b);
            kept.repair(tree, a);
            kept.repair(tree, b);
        }
        Table<Bits> fresh;
        const auto after = entries<Bits>(kept, tree);
        ASSERT_EQ(entries<Bits>(fresh, tree), after) << "seed " << seed << " step " << step;
        changed += after != before;
        before = after;
    }
    // The walk must have changed the table often for the comparison to mean something.
    EXPECT_GT(changed, 100u) << "seed " << seed << " bits " << Bits;
}

TEST(TreeTopTable, RepairedTableMatchesOneBuiltAnew) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        check_repairs<3>(seed);
        check_repairs<7>(seed);
    }
}

// A full rebuild on request: after invalidate() the table follows changes it was
// never told of.
TEST(TreeTopTable, InvalidatedTableIsBuiltAnew) {
    Tree tree(64);
    tree.grow(0);
    tree.grow(1);
    Table<4> table;
    const auto first = entries<4>(table, tree);
    tree.grow(2);
    tree.swap(1, 2);
    EXPECT_EQ(first, entries<4>(table, tree));  // unrepaired, the table lags
    table.invalidate();
    Table<4> fresh;
    EXPECT_EQ(entries<4>(fresh, tree), entries<4>(table, tree));
    EXPECT_NE(first, entries<4>(table, tree));
}

}  // namespace
