// A hash table from 64-bit keys (never 0, already well mixed: path_key.h) to a
// small value, in two flat arrays with linear probing: 8 bytes plus the value's
// size a slot, and the table kept between 3/8 and 3/4 full. No nodes, no
// per-entry allocation: memory stays a small multiple of the keys it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lzh {

template <typename Value>
class KeyTable {
public:
    const Value* find(uint64_t key) const {
        if (keys_.empty()) return nullptr;
        for (size_t i = key & mask();; i = (i + 1) & mask()) {
            if (keys_[i] == key) return &values_[i];
            if (keys_[i] == 0) return nullptr;
        }
    }

    // Inserts `key`, or changes its value.
    void set(uint64_t key, Value value) {
        if ((size_ + 1) * 4 > keys_.size() * 3) grow();
        size_t i = key & mask();
        while (keys_[i] != 0 && keys_[i] != key) i = (i + 1) & mask();
        if (keys_[i] == 0) ++size_;
        keys_[i] = key;
        values_[i] = value;
    }

    size_t size() const { return size_; }
    size_t bytes() const { return keys_.capacity() * sizeof(uint64_t) + values_.capacity() * sizeof(Value); }

private:
    size_t mask() const { return keys_.size() - 1; }

    void grow() {
        std::vector<uint64_t> old_keys(keys_.empty() ? 16 : keys_.size() * 2, 0);
        std::vector<Value> old_values(old_keys.size());
        old_keys.swap(keys_);
        old_values.swap(values_);
        size_ = 0;
        for (size_t i = 0; i < old_keys.size(); ++i)
            if (old_keys[i] != 0) set(old_keys[i], old_values[i]);
    }

    std::vector<uint64_t> keys_;  // 0: an empty slot
    std::vector<Value> values_;
    size_t size_ = 0;
};

}  // namespace lzh
