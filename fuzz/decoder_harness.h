// The checks that every decoder fuzz target makes on one input: whatever the data,
// a decoder must return without touching memory it does not own, write no more than
// the original size, write exactly that much when it reports ok, never make an
// empty write, and give the same result whether its input arrives in one piece or
// in small ones, and whether its output is written or lent (the second run lends).
// Any breach aborts, which libFuzzer reports as a finding.
#pragma once

#include "archiver/decoders/crc16.h"
#include "archiver/decoders/decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace fuzz {

class PieceInput : public lzh::InputStream {
public:
    PieceInput(const uint8_t* data, size_t size, size_t piece) : data_(data), left_(size), piece_(piece) {}
    size_t read(uint8_t* dst, size_t n) override {
        const size_t k = std::min({n, left_, piece_});
        std::memcpy(dst, data_, k);
        data_ += k;
        left_ -= k;
        return k;
    }

private:
    const uint8_t* data_;
    size_t left_;
    size_t piece_;
};

// When `lending`, it is lent the bytes as a file written behind is, in a room
// of its own on the heap, and holds the decoder to its promise: the bytes last
// lent unchanged until the next lend, reclaim or end, and nothing lent after.
class CheckedOutput : public lzh::OutputStream {
public:
    explicit CheckedOutput(bool lending) : lending_(lending) {}
    bool write(const uint8_t* src, size_t n) override {
        if (n == 0) std::abort();  // an empty write is a decoder fault
        crc = lzh::crc16(crc, src, n);
        total += n;
        return true;
    }
    uint8_t* room_for_lent_bytes(size_t size) override {
        if (!lending_) return nullptr;
        if (room_) std::abort();  // one window, asking once
        room_.reset(new uint8_t[size]);
        return room_.get();
    }
    bool lend(const uint8_t* src, size_t n) override {
        if (!room_) std::abort();
        let_go();
        held_ = src;
        held_size_ = n;
        held_crc_ = lzh::crc16(0, src, n);
        return write(src, n);
    }
    void reclaim() noexcept override { let_go(); }
    void end_lending() noexcept override {
        let_go();
        room_.reset();
    }
    bool holds_anything() const { return held_ || room_; }

    uint64_t total = 0;
    uint16_t crc = 0;

private:
    void let_go() {
        if (held_ && lzh::crc16(0, held_, held_size_) != held_crc_) std::abort();
        held_ = nullptr;
    }

    bool lending_;
    std::unique_ptr<uint8_t[]> room_;
    const uint8_t* held_ = nullptr;
    size_t held_size_ = 0;
    uint16_t held_crc_ = 0;
};

struct Outcome {
    lzh::DecodeStatus status;
    uint64_t total;
    uint16_t crc;
};

inline Outcome Decode(const lzh::MethodInfo& method, const uint8_t* data, size_t size, size_t piece,
                      uint64_t original_size, bool lending) {
    PieceInput in(data, size, piece);
    CheckedOutput out(lending);
    const lzh::DecodeStatus status = method.decode({in, size, original_size, out});
    if (out.holds_anything()) std::abort();
    if (out.total > original_size) std::abort();
    if (status == lzh::DecodeStatus::ok && out.total != original_size) std::abort();
    if (status == lzh::DecodeStatus::output_refused) std::abort();  // this output never refuses
    return {status, out.total, out.crc};
}

// One input after its method byte: three bytes of original size (masked by
// `max_original_size`, so that one input decodes quickly), then the packed stream.
// `piece_selector` chooses how many bytes each read hands out in the second run.
inline void CheckDecoder(const lzh::MethodInfo& method, size_t piece_selector, const uint8_t* data, size_t size,
                         uint64_t max_original_size) {
    if (size < 3 || !method.decode) return;
    const size_t piece = 1 + piece_selector % 97;
    const uint64_t original_size =
        (uint64_t{data[0]} | uint64_t{data[1]} << 8 | uint64_t{data[2]} << 16) & max_original_size;
    const Outcome whole = Decode(method, data + 3, size - 3, SIZE_MAX, original_size, false);
    const Outcome pieces = Decode(method, data + 3, size - 3, piece, original_size, true);
    if (whole.status != pieces.status || whole.total != pieces.total || whole.crc != pieces.crc) std::abort();
}

}  // namespace fuzz
