#include "archiver/tools/huffman_lengths.h"

#include <algorithm>
#include <numeric>
#include <queue>

namespace lzh::tools {

std::vector<uint8_t> huffman_lengths(const std::vector<uint32_t>& counts, unsigned max_length) {
    std::vector<uint8_t> lengths(counts.size(), 0);
    std::vector<size_t> used;
    for (size_t s = 0; s < counts.size(); ++s)
        if (counts[s]) used.push_back(s);
    if (used.size() < 2) {
        for (size_t s : used) lengths[s] = 1;
        return lengths;
    }
    // Plain Huffman over a heap of (weight, node); leaves first, then merges.
    struct Node {
        uint64_t weight;
        int left, right;
    };
    std::vector<Node> nodes;
    using Item = std::pair<uint64_t, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap;
    for (size_t s : used) {
        heap.push({counts[s], static_cast<int>(nodes.size())});
        nodes.push_back({counts[s], -1, -1});
    }
    while (heap.size() > 1) {
        const Item a = heap.top();
        heap.pop();
        const Item b = heap.top();
        heap.pop();
        heap.push({a.first + b.first, static_cast<int>(nodes.size())});
        nodes.push_back({a.first + b.first, a.second, b.second});
    }
    std::vector<unsigned> depth(nodes.size(), 0);
    for (size_t n = nodes.size(); n-- > used.size();) {
        depth[nodes[n].left] = depth[n] + 1;
        depth[nodes[n].right] = depth[n] + 1;
    }
    // Lengths per count, then too-long codes folded back as JPEG encoders do:
    // two leaves at the deepest level become one a level up, and a leaf higher
    // up becomes two one level deeper.
    std::vector<unsigned> per_length(64, 0);
    for (size_t i = 0; i < used.size(); ++i) ++per_length[std::min(depth[i], 63u)];
    for (unsigned len = 63; len > max_length; --len)
        while (per_length[len] > 0) {
            unsigned j = len - 2;
            while (per_length[j] == 0) --j;
            per_length[len] -= 2;
            per_length[len - 1] += 1;
            per_length[j + 1] += 2;
            per_length[j] -= 1;
        }
    // The most used symbols take the shortest codes.
    std::vector<size_t> order = used;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return counts[a] > counts[b]; });
    size_t next = 0;
    for (unsigned len = 1; len <= max_length; ++len)
        for (unsigned k = 0; k < per_length[len]; ++k) lengths[order[next++]] = static_cast<uint8_t>(len);
    return lengths;
}

}  // namespace lzh::tools
