// Writes bit fields most significant bit first, for hand-made test streams.
#pragma once

#include <cstdint>
#include <vector>

namespace lzh::testing {

class BitWriter {
public:
    BitWriter& put(unsigned count, uint32_t value) {
        for (unsigned i = count; i-- > 0;) {
            if (used_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1) bytes_.back() |= static_cast<uint8_t>(0x80 >> (used_ % 8));
            ++used_;
        }
        return *this;
    }
    BitWriter& bytes(std::initializer_list<uint8_t> list) {
        for (uint8_t b : list) put(8, b);
        return *this;
    }
    std::vector<uint8_t> finish() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    unsigned used_ = 0;
};

}  // namespace lzh::testing
