// PMarc's list of the 256 byte values in order of last use, most recent first:
// its methods send a literal as its place in this list. Before any output the
// order is fixed: printable ASCII from the blank, the control codes, then the
// upper half in four runs (A0-DF, 80-9F, E0-FF).
//
// Why it is fast: a decoder moves a byte to the front for every byte it writes,
// copies included, but looks a place up only for a literal. So the list is kept
// as a log of uses, oldest first, in which an entry counts only while it is its
// byte's last use: a use appends an entry and marks the byte's previous one dead
// (a bit and a count per 64 entries), whatever the byte's place. A place is found
// by going back from the newest end through the counts, then through the bits of
// one word. When the log is full, its 256 live entries move to the front.
// In a run of literals (data that does not compress) nothing needs the log, and
// the list itself, moved by one memmove per literal, is faster.
#pragma once

#include "archiver/decoders/match_copy.h"
#include "archiver/decoders/safety_check.h"
#include "archiver/decoders/sliding_window.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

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
        set_live_entries(256);
    }

    unsigned place_of(uint8_t b) const {
        if (in_order_) return static_cast<unsigned>(static_cast<const uint8_t*>(std::memchr(order_, b, 256)) - order_);
        const unsigned at = last_[b];
        unsigned place = count_bits(live(at / 64) >> (at % 64) >> 1);
        for (unsigned w = at / 64 + 1; w <= (end_ - 1) / 64; ++w) place += count_bits(live(w));
        return place;
    }
    // Moves `b` to the front.
    void use(uint8_t b) { use_all(&b, 1); }
    // Moves each of `n` bytes to the front in turn, as writing them does.
    void use_all(const uint8_t* bytes, size_t n) {
        size_t i = 0;
        while (i < n && bytes[i] == front()) ++i;
        if (i == n) return;
        if (in_order_) leave_order();
        takes_in_a_row_ = 0;
        // The end in a local: the stores to the log could otherwise alias it.
        unsigned end = end_;
        for (; i < n; ++i) {
            const uint8_t b = bytes[i];
            const unsigned at = last_[b];
            if (at != end - 1) move_to_front(b, at, end);  // else already in front
        }
        end_ = end;
    }
    // Takes the byte at `place` (0-255) and moves it to the front.
    uint8_t take(unsigned place) {
        if (in_order_ || ++takes_in_a_row_ == kTakesBeforeOrder) return take_in_order(place);
        unsigned w = (end_ - 1) / 64;
        unsigned count = end_ - 64 * w - deaths_[w];
        while (place >= count) {
            place -= count;
            count = 64 - deaths_[--w];
        }
        const uint8_t b = log_[w * 64 + nth_bit(live(w), count - 1 - place)];
        unsigned end = end_;
        move_to_front(b, last_[b], end);
        end_ = end;
        return b;
    }

private:
    static constexpr unsigned kLog = 1024;
    static constexpr unsigned kTakesBeforeOrder = 16;
    static constexpr uint64_t kLowBits = 0x0101010101010101u;
    static constexpr uint64_t kHighBits = 0x8080808080808080u;

    // A run of literals works on the list itself, and the log waits. The run
    // lasts while copies only repeat the byte in front.
    uint8_t take_in_order(unsigned place) {
        if (!in_order_) enter_order();
        const uint8_t b = order_[place];
        std::memmove(order_ + 1, order_, place);
        order_[0] = b;
        return b;
    }
    uint8_t front() const { return in_order_ ? order_[0] : log_[end_ - 1]; }
    void enter_order() {
        unsigned place = 0;
        for (unsigned w = (end_ - 1) / 64 + 1; w-- > 0;)
            for (uint64_t bits = live(w); bits; bits &= ~(uint64_t{1} << highest_bit(bits)))
                order_[place++] = log_[w * 64 + highest_bit(bits)];
        in_order_ = true;
    }
    void leave_order() {
        for (unsigned place = 0; place < 256; ++place) record(255 - place, order_[place]);
        set_live_entries(256);
        in_order_ = false;
        takes_in_a_row_ = 0;
    }

    // Replaces b's live entry `at` by a new one at `end`, the end of the log
    // (which a caller may hold in a local while end_ waits).
    void move_to_front(uint8_t b, unsigned at, unsigned& end) {
        dead_[at / 64] |= uint64_t{1} << (at % 64);
        ++deaths_[at / 64];
        if (end == kLog) {
            end_ = end;
            compact();
            end = end_;
        }
        record(end++, b);
    }
    void record(unsigned at, uint8_t b) {
        log_[at] = b;
        last_[b] = static_cast<uint16_t>(at);
    }
    // Entries [0, n) are live, and none after them.
    void set_live_entries(unsigned n) {
        for (unsigned w = 0; w < kLog / 64; ++w) dead_[w] = deaths_[w] = 0;
        end_ = n;
    }
    // The bits of the live entries in word w (up to the newest word).
    uint64_t live(unsigned w) const {
        const unsigned entries = end_ - 64 * w;
        return ~dead_[w] & (entries >= 64 ? ~uint64_t{0} : (uint64_t{1} << entries) - 1);
    }
    // The live entries, in order, to the front of the log.
    void compact() {
        unsigned to = 0;
        for (unsigned w = 0; w < kLog / 64; ++w)
            for (uint64_t bits = live(w); bits; bits &= bits - 1) record(to++, log_[w * 64 + lowest_bit(bits)]);
        set_live_entries(to);
    }

    // Per-byte bit counts of x.
    static uint64_t byte_counts(uint64_t x) {
        x -= (x >> 1) & 0x5555555555555555u;
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    }
    static unsigned count_bits(uint64_t x) { return static_cast<unsigned>((byte_counts(x) * kLowBits) >> 56); }
    static unsigned highest_bit(uint64_t x) {
#if defined(__GNUC__)
        return 63 - static_cast<unsigned>(__builtin_clzll(x));
#else
        unsigned bit = 0;
        while (x >>= 1) ++bit;
        return bit;
#endif
    }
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
    // The entries that are no longer their byte's last use, 64 to a word, and
    // how many in each word.
    uint64_t dead_[kLog / 64] = {};
    uint8_t deaths_[kLog / 64] = {};
    unsigned end_ = 0;
    uint8_t order_[256] = {};  // the list itself during a run of literals
    bool in_order_ = false;
    unsigned takes_in_a_row_ = 0;
};

// A copy in a fast loop, its bytes then used in turn; returns the end of the copy.
inline uint8_t* copy_and_use(uint8_t* out, RecentBytes& recent, size_t distance, size_t length) {
    copy_match(out, distance, length);
    recent.use_all(out, length);
    return out + length;
}

// A copy through the window's one-step calls, its bytes then used in turn: the
// careful path of PMarc's methods, where the end of the output may cut it short
// and a flush may move it.
inline DecodeStatus copy_and_use(SlidingWindow& window, RecentBytes& recent, size_t distance, size_t length) {
    const uint64_t before = window.produced();
    LZH_RETURN_IF_FAILED(window.copy(distance, length));
    const size_t copied = static_cast<size_t>(window.produced() - before);
    recent.use_all(window.cursor() - copied, copied);
    return DecodeStatus::ok;
}

}  // namespace lzh
