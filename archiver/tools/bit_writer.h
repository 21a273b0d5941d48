// Writing bits most significant first, the way the LHA-family methods read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace lzh::tools {

class BitWriter {
public:
    void put(uint32_t value, unsigned n) {
        for (unsigned i = n; i-- > 0;) {
            byte_ = static_cast<uint8_t>(byte_ << 1 | ((value >> i) & 1));
            if (++count_ == 8) {
                bytes_.push_back(byte_);
                count_ = 0;
            }
        }
    }
    // The bytes written, the last one padded with zero bits.
    std::vector<uint8_t> finish() {
        if (count_) bytes_.push_back(static_cast<uint8_t>(byte_ << (8 - count_)));
        count_ = 0;
        return std::move(bytes_);
    }

private:
    std::vector<uint8_t> bytes_;
    uint8_t byte_ = 0;
    unsigned count_ = 0;
};

// Canonical codes from code lengths: shorter first, then in symbol order.
inline std::vector<uint32_t> canonical_codes(const std::vector<uint8_t>& lengths) {
    std::vector<uint32_t> codes(lengths.size());
    uint32_t code = 0;
    for (unsigned len = 1; len <= 31; ++len, code <<= 1)
        for (size_t s = 0; s < lengths.size(); ++s)
            if (lengths[s] == len) codes[s] = code++;
    return codes;
}

}  // namespace lzh::tools
