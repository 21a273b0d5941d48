// PMarc's list of the 256 byte values in order of last use, most recent first:
// its methods send a literal as its place in this list. Before any output the
// order is fixed: printable ASCII from the blank, the control codes, then the
// upper half in four runs (A0-DF, 80-9F, E0-FF).
//
// Why it is fast: a decoder moves a byte to the front for every byte it writes,
// copies included, but looks a place up only for a literal. So the list is kept
// as a log of uses, oldest first, in which an entry counts only while it is its
// byte's last use (one bit per entry): a use appends an entry and clears one bit,
// whatever the byte's place. A place is found by counting live entries from the
// newest end, 64 per word. When the log is full, its 256 live entries move to the
// front.
// Counting is slow beside a plain array for a long run of literals (as in data
// that does not compress), so after a few literals in a row the list is also
// written out in order, 8 places to a word, and kept so until the next copy: a
// literal then shifts the words in front of its place up by one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lzh {

namespace recent_bytes_detail {
// The index of each set bit of a byte, lowest first.
constexpr std::array<std::array<uint8_t, 8>, 256> nth_bit_table() {
    std::array<std::array<uint8_t, 8>, 256> table{};
    for (unsigned v = 0; v < 256; ++v)
        for (unsigned bit = 0, k = 0; bit < 8; ++bit)
            if (v >> bit & 1) table[v][k++] = static_cast<uint8_t>(bit);
    return table;
}
inline constexpr std::array<std::array<uint8_t, 8>, 256> kNthBitOfByte = nth_bit_table();
}  // namespace recent_bytes_detail

class RecentBytes {
public:
    RecentBytes() {
        static constexpr uint8_t kRuns[][2] = {{0x20, 0x7f}, {0x00, 0x1f}, {0xa0, 0xdf}, {0x80, 0x9f}, {0xe0, 0xff}};
        unsigned place = 0;
        for (const auto& run : kRuns)
            for (unsigned b = run[0]; b <= run[1]; ++b, ++place) record(255 - place, static_cast<uint8_t>(b));
        for (unsigned w = 0; w < 256 / 64; ++w) live_[w] = ~uint64_t{0};
        end_ = 256;
    }

    unsigned place_of(uint8_t b) const {
        const unsigned at = last_[b];
        unsigned place = count_bits(live_[at / 64] >> (at % 64) >> 1);
        for (unsigned w = at / 64 + 1; w <= (end_ - 1) / 64; ++w) place += count_bits(live_[w]);
        return place;
    }
    // Moves `b` to the front.
    void use(uint8_t b) { use_all(&b, 1); }
    // Moves each of `n` bytes to the front in turn, as writing them does.
    void use_all(const uint8_t* bytes, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const uint8_t b = bytes[i];
            const unsigned at = last_[b];
            if (at == end_ - 1) continue;  // already in front
            live_[at / 64] &= ~(uint64_t{1} << (at % 64));
            append(b);
            order_valid_ = false;
            takes_in_a_row_ = 0;
        }
    }
    // Takes the byte at `place` (0-255) and moves it to the front.
    uint8_t take(unsigned place) {
        if (!order_valid_ && ++takes_in_a_row_ == kTakesBeforeOrder) write_order();
        uint8_t b;
        if (order_valid_) {
            b = take_from_order(place);
            const unsigned at = last_[b];
            live_[at / 64] &= ~(uint64_t{1} << (at % 64));
        } else {
            unsigned w = (end_ - 1) / 64;
            unsigned count;
            while (place >= (count = count_bits(live_[w]))) {
                place -= count;
                --w;
            }
            const unsigned bit = nth_bit(live_[w], count - 1 - place);
            b = log_[w * 64 + bit];
            live_[w] &= ~(uint64_t{1} << bit);
        }
        append(b);
        return b;
    }

private:
    static constexpr unsigned kLog = 1024;
    static constexpr unsigned kTakesBeforeOrder = 16;
    static constexpr uint64_t kLowBits = 0x0101010101010101u;
    static constexpr uint64_t kHighBits = 0x8080808080808080u;

    void append(uint8_t b) {
        if (end_ == kLog) compact();
        live_[end_ / 64] |= uint64_t{1} << (end_ % 64);
        record(end_++, b);
    }
    void record(unsigned at, uint8_t b) {
        log_[at] = b;
        last_[b] = static_cast<uint16_t>(at);
    }
    // Sets the bits of entries [from, from + n).
    void mark_live(size_t from, size_t n) {
        while (n > 0) {
            const size_t bit = from % 64, part = n < 64 - bit ? n : 64 - bit;
            live_[from / 64] |= (part == 64 ? ~uint64_t{0} : (uint64_t{1} << part) - 1) << bit;
            from += part;
            n -= part;
        }
    }
    // The live entries, in order, to the front of the log.
    void compact() {
        unsigned to = 0;
        for (unsigned w = 0; w < kLog / 64; ++w) {
            for (uint64_t bits = live_[w]; bits; bits &= bits - 1) record(to++, log_[w * 64 + lowest_bit(bits)]);
            live_[w] = w < 256 / 64 ? ~uint64_t{0} : 0;
        }
        end_ = to;
    }

    // The live entries, newest first, into the words of the plain order.
    void write_order() {
        unsigned place = 255;
        for (unsigned w = 0; w <= (end_ - 1) / 64; ++w) {
            for (uint64_t bits = live_[w]; bits; bits &= bits - 1, --place) {
                const uint64_t b = log_[w * 64 + lowest_bit(bits)];
                order_[place / 8] = (order_[place / 8] & ~(uint64_t{0xFF} << place % 8 * 8)) | b << (place % 8 * 8);
            }
        }
        order_valid_ = true;
    }
    // Places [0, place) move up by one in the plain order: each word takes the top
    // byte of the word before it, and the word of `place` closes the gap.
    uint8_t take_from_order(unsigned place) {
        const unsigned last = place / 8, shift = place % 8 * 8;
        const uint64_t w_last = order_[last];
        const uint8_t b = static_cast<uint8_t>(w_last >> shift);
        uint64_t carry = b;
        for (unsigned k = 0; k < last; ++k) {
            const uint64_t w = order_[k];
            order_[k] = w << 8 | carry;
            carry = w >> 56;
        }
        const uint64_t below = (uint64_t{1} << shift) - 1;
        order_[last] = (w_last & below) << 8 | carry | (w_last & ~(below << 8 | 0xFF));
        return b;
    }

    // Per-byte bit counts of x.
    static uint64_t byte_counts(uint64_t x) {
        x -= (x >> 1) & 0x5555555555555555u;
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    }
    static unsigned count_bits(uint64_t x) { return static_cast<unsigned>((byte_counts(x) * kLowBits) >> 56); }
    static unsigned lowest_bit(uint64_t x) {
#if defined(__GNUC__)
        return static_cast<unsigned>(__builtin_ctzll(x));
#else
        return count_bits((x & (~x + 1)) - 1);
#endif
    }
    // The index of set bit k (0 = the lowest) of x, which has more than k.
    static unsigned nth_bit(uint64_t x, unsigned k) {
        // Byte i of `upto` counts the bits of bytes 0 to i; the bytes whose count
        // is at most k lie wholly below the bit (0x80 + k - upto never borrows).
        const uint64_t upto = byte_counts(x) * kLowBits;
        const uint64_t below = ((kHighBits | kLowBits * k) - upto) & kHighBits;
        const unsigned byte = static_cast<unsigned>(((below >> 7) * kLowBits) >> 56);
        const unsigned before = static_cast<unsigned>((upto << 8 >> (8 * byte)) & 0xFF);
        return 8 * byte + recent_bytes_detail::kNthBitOfByte[(x >> (8 * byte)) & 0xFF][k - before];
    }

    uint8_t log_[kLog] = {};
    uint16_t last_[256] = {};  // each byte's live entry
    uint64_t live_[kLog / 64] = {};
    unsigned end_ = 0;
    uint64_t order_[256 / 8] = {};  // the list in order, place 8k + i in byte i of word k
    bool order_valid_ = false;
    unsigned takes_in_a_row_ = 0;
};

}  // namespace lzh
