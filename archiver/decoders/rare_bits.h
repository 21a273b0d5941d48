// Reading a packed stream most significant bit first, as every LHA-family
// method writes it. Past the end of the entry's data the reader supplies zero
// bits and remembers it, so a decoder runs to a clean stop and then asks
// `overrun()` to tell a stream cut short (`truncated`) from a wrong one.
#pragma once

#include "archiver/decoders/decoder.h"

#include <cstddef>
#include <cstdint>

namespace lzh::rare {

class MsbBits {
public:
    explicit MsbBits(InputStream& in) : in_(in) {}

    // The next `n` bits (n <= 32) without using them up.
    uint32_t peek(unsigned n) {
        if (n == 0) return 0;
        if (count_ < n) refill();
        return static_cast<uint32_t>(acc_ >> (64 - n));
    }
    void skip(unsigned n) {
        if (count_ < n) refill();
        acc_ = n >= 64 ? 0 : acc_ << n;
        count_ -= n;
        if (count_ < padding_) overrun_ = true;
    }
    uint32_t take(unsigned n) {
        const uint32_t v = peek(n);
        skip(n);
        return v;
    }
    unsigned bit() { return take(1); }

    // True once a bit beyond the entry's packed data has been used.
    bool overrun() const { return overrun_; }

private:
    void refill() {
        while (count_ <= 56) {
            if (pos_ == len_) {
                len_ = eof_ ? 0 : in_.read(buffer_, sizeof buffer_);
                pos_ = 0;
                if (len_ == 0) {
                    eof_ = true;
                    // Zero bits stand in for missing data; `padding_` counts how
                    // many of the bits held are such stand-ins.
                    padding_ += 64 - count_;
                    if (padding_ > 64) padding_ = 64;  // overrun_ is set by then
                    count_ = 64;
                    return;
                }
            }
            acc_ |= static_cast<uint64_t>(buffer_[pos_++]) << (56 - count_);
            count_ += 8;
        }
    }

    InputStream& in_;
    uint64_t acc_ = 0;        // bits held, left-aligned
    unsigned count_ = 0;      // how many of them are valid
    unsigned padding_ = 0;    // how many of the last ones are stand-ins
    bool eof_ = false;
    bool overrun_ = false;
    uint8_t buffer_[4096];
    size_t pos_ = 0, len_ = 0;
};

}  // namespace lzh::rare
