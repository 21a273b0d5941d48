// Writes bit fields most significant bit first, as the LHA-family methods read
// them: the fixture encoders and the hand-made test streams use it alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace lzh::tools {

class BitWriter {
public:
    // The low `count` bits of `value` (count <= 32), highest first.
    BitWriter& put(uint32_t value, unsigned count) {
        for (unsigned i = count; i-- > 0;) {
            byte_ = static_cast<uint8_t>(byte_ << 1 | ((value >> i) & 1));
            if (++count_ == 8) {
                bytes_.push_back(byte_);
                count_ = 0;
            }
        }
        return *this;
    }
    BitWriter& bytes(std::initializer_list<uint8_t> list) {
        for (uint8_t b : list) put(b, 8);
        return *this;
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

}  // namespace lzh::tools
