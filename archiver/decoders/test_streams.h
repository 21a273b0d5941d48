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

// When `lending`, it takes lent bytes as an output that writes them on another
// thread does, and holds the window to its promise: the bytes last lent must be
// as they were until the next lend() or reclaim(), where they are compared.
class MemoryOutput : public OutputStream {
public:
    explicit MemoryOutput(size_t accept_limit = SIZE_MAX, bool lending = false)
            : accept_limit_(accept_limit), lending_(lending) {}
    bool write(const uint8_t* src, size_t n) override {
        if (bytes.size() + n > accept_limit_) return false;
        bytes.insert(bytes.end(), src, src + n);
        ++writes;
        pieces.push_back(n);
        return true;
    }
    uint8_t* room_for_lent_bytes(size_t size) override {
        if (!lending_) return nullptr;
        room_.resize(size);
        return room_.data();
    }
    bool lend(const uint8_t* src, size_t n) override {
        check_lent();
        held_ = nullptr;
        if (!write(src, n)) return false;
        held_ = src;
        held_bytes_.assign(src, src + n);
        return true;
    }
    void reclaim() noexcept override {
        check_lent();
        held_ = nullptr;
    }
    void end_lending() noexcept override {
        reclaim();
        room_ = std::vector<uint8_t>();
    }
    bool holds_lent_bytes() const { return held_ != nullptr; }
    bool holds_room() const { return !room_.empty(); }

    std::vector<uint8_t> bytes;
    size_t writes = 0;
    std::vector<size_t> pieces;  // the size of each write or lend, in turn
    size_t broken_promises = 0;  // lent bytes found changed while still lent

private:
    void check_lent() {
        if (held_ && !std::equal(held_bytes_.begin(), held_bytes_.end(), held_)) ++broken_promises;
    }

    size_t accept_limit_;
    bool lending_;
    const uint8_t* held_ = nullptr;  // the bytes last lent, until let go
    std::vector<uint8_t> held_bytes_;
    std::vector<uint8_t> room_;
};

// Runs the method `id` over `packed`, expecting `original_size` bytes of output.
// With `lending`, the output is lent the bytes; the result then tells whether
// the decoder kept its promise and had let go of them all, and of their room,
// when it returned.
struct DecodeResult {
    DecodeStatus status;
    std::vector<uint8_t> bytes;
    size_t broken_promises = 0;
    bool left_lent = false;
};

inline DecodeResult decode_with(const MethodInfo& method, const std::vector<uint8_t>& packed, uint64_t original_size,
                                size_t max_piece = SIZE_MAX, size_t accept_limit = SIZE_MAX, bool lending = false) {
    MemoryInput in(packed, max_piece);
    MemoryOutput out(accept_limit, lending);
    const DecodeRequest request{in, packed.size(), original_size, out};
    const DecodeStatus status = method.decode(request);
    return {status, std::move(out.bytes), out.broken_promises, out.holds_lent_bytes() || out.holds_room()};
}

}  // namespace lzh::testing
