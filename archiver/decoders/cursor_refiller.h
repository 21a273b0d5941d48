// Refilling a bit cursor that a decoding loop keeps in registers (BitCursor),
// for the decoders that take one code at a time with no fast loop of their own:
// while 8 input bytes are buffered a refill is one load; near the end of the input
// it goes through the reader, which feeds zero bytes once the data is used up.
#pragma once

#include "archiver/decoders/bit_reader.h"

namespace lzh {

class CursorRefiller {
public:
    explicit CursorRefiller(BitReader& bits) : bits_(bits), in_end_(bits.buffered_end()) {}

    // Makes at least BitReader::kMinBitsAfterRefill bits available in `c`.
    void refill(BitCursor& c) {
        if (in_end_ - c.next >= 8) return c.refill_from_buffer();
        bits_.set_cursor(c);
        bits_.refill();
        c = bits_.cursor();
        in_end_ = bits_.buffered_end();
        near_end_ = true;
    }

    // Whether the bits taken from `c` ran past the end of the data.
    bool overran(const BitCursor& c) {
        if (!near_end_) return false;
        bits_.set_cursor(c);
        return bits_.overran();
    }

private:
    BitReader& bits_;
    const uint8_t* in_end_;
    bool near_end_ = false;  // whether the reader may have fed zero bytes
};

}  // namespace lzh
