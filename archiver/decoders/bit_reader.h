// Reads a packed stream most significant bit first, as every LHA-family method
// writes it; every decoder reads through it.
//
// Why it is fast: the bits waiting to be used sit in one 64-bit word, and a refill
// tops that word up to at least 56 bits with a single unaligned 8-byte load and a
// shift, without a loop or a branch per byte, as long as 8 input bytes are buffered.
// A decoder that refills once can then take any 56 bits without looking at the
// input again. Input arrives from the InputStream in large blocks.
//
// Near the end of the data the refill goes byte by byte and, once the data is used
// up, feeds zero bytes, so that the decoding code never needs to ask whether bits
// are there. It counts those zero bytes: `overran()` tells whether any bit the
// decoder took was one of them, which means the stream was cut short.
//
// Hot loops refill once and then take bits without checks; decoders that take a
// few bits at a time use read() and ensure(), which refill when they must.
#pragma once

#include "archiver/decoders/decoder.h"

#include <cstring>

namespace lzh {

// The hot part of the reader's state. A fast loop copies it into a local variable
// (BitReader::cursor()) so that the compiler can keep it in registers: stores
// through the output pointer could otherwise alias it and force reloads.
struct BitCursor {
    // The unread bits, first bit at bit 63. Only the top `count` bits count; the
    // bits below them are zero or the true stream bits that follow, so a refill may
    // OR new bytes over them.
    uint64_t bits;
    // Only the low six bits of `count` are the count after consume_entry(), until
    // BitReader::set_cursor() clears the rest.
    unsigned count;
    const uint8_t* next;  // the first input byte not yet in `bits`

    // Tops `bits` up to at least 56 bits; needs 8 readable bytes at `next`. The
    // whole bytes that fit below the count go in, 7 - count / 8 of them.
    void refill_from_buffer() {
        uint64_t word;
        std::memcpy(&word, next, 8);
        bits |= from_big_endian(word) >> (count & 63);
        next += ((count >> 3) & 7) ^ 7;
        count |= 56;
    }
    // The next n bits (0 <= n <= 32) without taking them; they must be buffered.
    uint32_t peek(unsigned n) const { return static_cast<uint32_t>((bits >> 1) >> (63 - n)); }
    // The same for up to kMinBitsAfterRefill bits.
    uint64_t peek_long(unsigned n) const { return (bits >> 1) >> (63 - n); }
    // The n bits after the next `skip` ones, for the second level of a Huffman table.
    uint32_t peek_after(unsigned skip, unsigned n) const {
        return static_cast<uint32_t>(((bits << skip) >> 1) >> (63 - n));
    }
    void consume(unsigned n) {
        bits <<= n;
        count -= n;
    }
    uint32_t take(unsigned n) {
        const uint32_t v = peek(n);
        consume(n);
        return v;
    }
    // Consumes the low six bits' worth of a table entry whose bits 6 and 7 are
    // clear (prefix_code.h): subtracting the whole entry leaves the low six bits of
    // `count` right and saves the hot loops a mask per symbol.
    void consume_entry(uint32_t entry) {
        bits <<= entry & 63;
        count -= entry;
    }

    static uint64_t from_big_endian(uint64_t w) {
        const auto* b = reinterpret_cast<const uint8_t*>(&w);
        return (uint64_t{b[0]} << 56) | (uint64_t{b[1]} << 48) | (uint64_t{b[2]} << 40) | (uint64_t{b[3]} << 32) |
               (uint64_t{b[4]} << 24) | (uint64_t{b[5]} << 16) | (uint64_t{b[6]} << 8) | uint64_t{b[7]};
    }
};

class BitReader {
public:
    // Bits guaranteed to be buffered after refill().
    static constexpr unsigned kMinBitsAfterRefill = 56;

    explicit BitReader(InputStream& in) : in_(in), end_(buffer_) { c_ = {0, 0, buffer_}; }
    BitReader(const BitReader&) = delete;
    BitReader& operator=(const BitReader&) = delete;

    // Input bytes buffered beyond what the bit buffer holds; the fast loops of the
    // decoders run while this is large enough for their refills.
    size_t bytes_ahead() const { return static_cast<size_t>(end_ - c_.next); }
    BitCursor cursor() const { return c_; }
    const uint8_t* buffered_end() const { return end_; }
    void set_cursor(const BitCursor& c) {
        c_ = c;
        c_.count &= 63;
    }

    void refill() {
        if (end_ - c_.next >= 8)
            c_.refill_from_buffer();
        else
            refill_slowly();
    }
    uint32_t peek(unsigned n) const { return c_.peek(n); }
    uint64_t peek_long(unsigned n) const { return c_.peek_long(n); }
    uint32_t peek_after(unsigned skip, unsigned n) const { return c_.peek_after(skip, n); }
    void consume(unsigned n) { c_.consume(n); }
    void consume_entry(uint32_t entry) { c_.consume(entry & 63); }
    uint32_t take(unsigned n) { return c_.take(n); }
    unsigned buffered_bits() const { return c_.count; }

    // Makes at least n (<= kMinBitsAfterRefill) bits available.
    void ensure(unsigned n) {
        if (c_.count < n) refill();
    }
    // Takes the next n (<= 32) bits, refilling first when fewer are buffered.
    uint32_t read(unsigned n) {
        ensure(n);
        return c_.take(n);
    }
    unsigned read_bit() { return read(1); }

    // True when the decoder has taken bits past the end of the data.
    bool overran() const { return zero_bytes_fed_ * 8 > c_.count; }
    // Data that looked wrong once the stream had run out was cut short.
    DecodeStatus truncated_if_overran(DecodeStatus status) const {
        return status == DecodeStatus::corrupt && overran() ? DecodeStatus::truncated : status;
    }

private:
    static constexpr size_t kBufferSize = 32 * 1024;

    void refill_slowly() {
        fetch();
        if (end_ - c_.next >= 8) return c_.refill_from_buffer();
        while (c_.count < 56) {
            uint64_t byte = 0;
            if (c_.next < end_)
                byte = *c_.next++;
            else
                ++zero_bytes_fed_;
            c_.bits |= byte << (56 - c_.count);
            c_.count += 8;
        }
    }

    // Moves the unread bytes to the front and reads until 8 are buffered or the
    // stream ends.
    void fetch() {
        if (input_ended_) return;
        const size_t kept = static_cast<size_t>(end_ - c_.next);
        std::memmove(buffer_, c_.next, kept);
        c_.next = buffer_;
        end_ = buffer_ + kept;
        while (end_ - c_.next < 8) {
            const size_t got = in_.read(end_, static_cast<size_t>(buffer_ + kBufferSize - end_));
            if (got == 0) {
                input_ended_ = true;
                return;
            }
            end_ += got;
        }
    }

    InputStream& in_;
    BitCursor c_;
    uint8_t* end_;  // [c_.next, end_) is buffered input not yet in the bit buffer
    bool input_ended_ = false;
    uint64_t zero_bytes_fed_ = 0;
    uint8_t buffer_[kBufferSize];
};

}  // namespace lzh
