// Streams over memory for the decoder tests: an input that can hand out its
// bytes in small pieces (decoders must not assume full reads), and an output
// that collects bytes or refuses them after a given amount.
#pragma once

#include "archiver/decoders/decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace lzh::testing {

class MemoryInput : public InputStream {
public:
    explicit MemoryInput(const std::vector<uint8_t>& data, size_t max_piece = SIZE_MAX)
            : data_(data), max_piece_(max_piece) {}
    size_t read(uint8_t* dst, size_t n) override {
        const size_t k = std::min({n, data_.size() - pos_, max_piece_});
        if (k) std::memcpy(dst, data_.data() + pos_, k);
        pos_ += k;
        return k;
    }

private:
    const std::vector<uint8_t>& data_;
    size_t max_piece_;
    size_t pos_ = 0;
};

class MemoryOutput : public OutputStream {
public:
    explicit MemoryOutput(size_t accept_limit = SIZE_MAX) : accept_limit_(accept_limit) {}
    bool write(const uint8_t* src, size_t n) override {
        if (bytes.size() + n > accept_limit_) return false;
        bytes.insert(bytes.end(), src, src + n);
        ++writes;
        return true;
    }
    std::vector<uint8_t> bytes;
    size_t writes = 0;

private:
    size_t accept_limit_;
};

// Runs the method `id` over `packed`, expecting `original_size` bytes of output.
struct DecodeResult {
    DecodeStatus status;
    std::vector<uint8_t> bytes;
};

inline DecodeResult decode_with(const MethodInfo& method, const std::vector<uint8_t>& packed, uint64_t original_size,
                                size_t max_piece = SIZE_MAX, size_t accept_limit = SIZE_MAX) {
    MemoryInput in(packed, max_piece);
    MemoryOutput out(accept_limit);
    const DecodeRequest request{in, packed.size(), original_size, out};
    const DecodeStatus status = method.decode(request);
    return {status, std::move(out.bytes)};
}

}  // namespace lzh::testing
