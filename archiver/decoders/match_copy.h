// Copying a match inside the sliding window, where source and destination may
// overlap: a distance shorter than the length repeats the last `distance` bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lzh {

// Copies `length` bytes from `distance` bytes back; may write up to
// SlidingWindow::kOvercopy bytes past the end. Returns the end of the match.
inline uint8_t* copy_match(uint8_t* out, size_t distance, size_t length) {
    uint8_t* const end = out + length;
    const uint8_t* src = out - distance;
    if (distance >= 16) {
        // Sixteen bytes at a time never read bytes this copy has yet to write; most
        // matches are done after the first step.
        do {
            std::memcpy(out, src, 16);
            out += 16;
            src += 16;
        } while (out < end);
    } else if (distance >= 8) {
        do {
            std::memcpy(out, src, 8);
            out += 8;
            src += 8;
        } while (out < end);
    } else if (distance == 1) {
        std::memset(out, src[0], length);
    } else {
        do *out++ = *src++;
        while (out < end);
    }
    return end;
}

// The same without writing past the end.
inline uint8_t* copy_match_exactly(uint8_t* out, size_t distance, size_t length) {
    const uint8_t* src = out - distance;
    for (size_t i = 0; i < length; ++i) out[i] = src[i];
    return out + length;
}

// A match in a loop that runs up to `stop` (SlidingWindow::stop()): only the end
// of the output cuts it short; at the flush point the window's slack takes the rest.
inline uint8_t* copy_match_before(uint8_t* out, const uint8_t* stop, bool stop_is_end, size_t distance, size_t length) {
    if (stop_is_end && length > static_cast<size_t>(stop - out))
        return copy_match_exactly(out, distance, static_cast<size_t>(stop - out));
    return copy_match(out, distance, length);
}

}  // namespace lzh
