// A canonical prefix code given by its code lengths: shorter codes first, and
// within one length in symbol order, all-zero bits first. This is how -lh3-
// and -pm2- send their trees. Building refuses lengths that promise more codes
// than exist; decoding a bit pattern that no symbol owns gives -1.
#pragma once

#include "archiver/decoders/rare_bits.h"

#include <array>
#include <cstdint>

namespace lzh::rare {

class PrefixCode {
public:
    static constexpr unsigned kMaxSymbols = 512;
    static constexpr unsigned kMaxLength = 31;

    // `complete` also refuses lengths that leave codes unowned.
    bool build(const uint8_t* lengths, unsigned n, bool complete);
    // A code of one symbol that takes no bits at all.
    void set_single(unsigned symbol) {
        single_ = static_cast<int>(symbol);
        empty_ = false;
    }
    // True until build or set_single succeeded once.
    bool empty() const { return empty_; }

    int decode(MsbBits& bits) const {
        if (single_ >= 0) return single_;
        // Codes of up to kTableBits bits in one lookup, longer ones bit by bit.
        const uint16_t entry = table_[bits.peek(kTableBits)];
        if (entry != kLonger) {
            bits.skip(entry >> 10);
            return entry & 0x3FF;
        }
        uint32_t code = 0, first = 0, index = 0;
        for (unsigned len = 1; len <= max_length_; ++len) {
            code |= bits.bit();
            const uint32_t count = count_[len];
            if (code - first < count) return symbol_[index + code - first];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

private:
    static constexpr unsigned kTableBits = 10;
    static constexpr uint16_t kLonger = 0xFFFF;  // or no symbol: decoded bit by bit

    std::array<uint16_t, size_t{1} << kTableBits> table_{};  // length << 10 | symbol
    std::array<uint16_t, kMaxLength + 1> count_{};
    std::array<uint16_t, kMaxSymbols> symbol_{};
    unsigned max_length_ = 0;
    int single_ = -1;
    bool empty_ = true;
};

inline bool PrefixCode::build(const uint8_t* lengths, unsigned n, bool complete) {
    if (n > kMaxSymbols) return false;
    std::array<uint16_t, kMaxLength + 1> count{};
    unsigned max_length = 0;
    for (unsigned i = 0; i < n; ++i) {
        if (lengths[i] > kMaxLength) return false;
        ++count[lengths[i]];
        if (lengths[i] > max_length) max_length = lengths[i];
    }
    // Codes still free at each length; going negative means over-subscribed.
    int64_t left = 1;
    for (unsigned len = 1; len <= kMaxLength; ++len) {
        left = left * 2 - count[len];
        if (left < 0) return false;
    }
    if (max_length == 0 || (complete && left != 0)) return false;

    std::array<uint16_t, kMaxLength + 2> offset{};
    for (unsigned len = 1; len <= kMaxLength; ++len) offset[len + 1] = offset[len] + count[len];
    for (unsigned i = 0; i < n; ++i)
        if (lengths[i]) symbol_[offset[lengths[i]]++] = static_cast<uint16_t>(i);
    count[0] = 0;
    count_ = count;
    max_length_ = max_length;
    // Each code of up to kTableBits bits fills the entries that begin with it.
    table_.fill(kLonger);
    uint32_t code = 0;
    unsigned index = 0;
    for (unsigned len = 1; len <= kTableBits; ++len, code <<= 1)
        for (unsigned k = 0; k < count_[len]; ++k, ++code, ++index) {
            const uint32_t start = code << (kTableBits - len), span = 1u << (kTableBits - len);
            for (uint32_t e = 0; e < span; ++e)
                table_[start + e] = static_cast<uint16_t>(len << 10 | symbol_[index]);
        }
    single_ = -1;
    empty_ = false;
    return true;
}

}  // namespace lzh::rare
