// The sliding dictionary of the rare methods and the way out of it: literals
// and copies land in a ring of 2^bits bytes that is handed to the OutputStream
// whenever it fills, and never more than `original_size` bytes are produced.
// Before the first byte the dictionary holds blanks, as for the other methods.
#pragma once

#include "archiver/decoders/decoder.h"
#include "archiver/decoders/safety_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lzh::rare {

class Window {
public:
    Window(OutputStream& out, uint64_t total, unsigned bits)
        : out_(out), ring_(size_t{1} << bits, uint8_t{' '}), mask_((size_t{1} << bits) - 1), total_(total) {}

    bool done() const { return produced_ == total_; }
    uint64_t produced() const { return produced_; }
    // The byte `distance` (1 to the window's size) places back.
    uint8_t back(uint32_t distance) const { return ring_[(produced_ - distance) & mask_]; }

    // Returns false when the output refused the bytes.
    bool literal(uint8_t b) {
        ring_[produced_ & mask_] = b;
        ++produced_;
        return (produced_ & mask_) != 0 && !done() ? true : flush();
    }

    // Copies `length` bytes from `distance` back; stops at the entry's end.
    DecodeStatus copy(uint32_t distance, uint32_t length) {
        LZH_SAFETY_CHECK(distance >= 1 && distance <= ring_.size());
        uint64_t left = std::min<uint64_t>(length, total_ - produced_);
        while (left) {
            // Up to the ring's end on both sides, so that the loop never wraps.
            const size_t to = produced_ & mask_, from = (produced_ - distance) & mask_;
            const size_t n = static_cast<size_t>(std::min<uint64_t>({left, ring_.size() - to, ring_.size() - from}));
            uint8_t* const dst = ring_.data() + to;
            const uint8_t* const src = ring_.data() + from;
            // A source behind the destination repeats what the copy writes, so it
            // goes byte by byte; one ahead of it (a distance near the ring's size)
            // may still overlap, which memmove allows.
            if (distance >= n) std::memmove(dst, src, n);
            else if (distance == 1) std::memset(dst, *src, n);
            else for (size_t i = 0; i < n; ++i) dst[i] = src[i];
            produced_ += n;
            left -= n;
            if (((produced_ & mask_) == 0 || done()) && !flush()) return DecodeStatus::output_refused;
        }
        return DecodeStatus::ok;
    }

    // Hands over what has not been written yet (also called at the end).
    bool flush() {
        const size_t start = flushed_ & mask_;
        const size_t n = static_cast<size_t>(produced_ - flushed_);
        flushed_ = produced_;
        return n == 0 || out_.write(ring_.data() + start, n);
    }

private:
    OutputStream& out_;
    std::vector<uint8_t> ring_;
    size_t mask_;
    uint64_t total_;
    uint64_t produced_ = 0;
    uint64_t flushed_ = 0;
};

}  // namespace lzh::rare
