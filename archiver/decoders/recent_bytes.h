// PMarc's list of the 256 byte values in order of last use, most recent first:
// its methods send a literal as its place in this list. Before any output the
// order is fixed: printable ASCII from the blank, the control codes, then the
// upper half in four runs (A0-DF, 80-9F, E0-FF).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace lzh {

class RecentBytes {
public:
    RecentBytes() {
        static constexpr uint8_t kRuns[][2] = {{0x20, 0x7f}, {0x00, 0x1f}, {0xa0, 0xdf}, {0x80, 0x9f}, {0xe0, 0xff}};
        unsigned at = 0;
        for (const auto& run : kRuns)
            for (unsigned b = run[0]; b <= run[1]; ++b) order_[at++] = static_cast<uint8_t>(b);
    }
    unsigned place_of(uint8_t b) const {
        unsigned place = 0;
        while (order_[place] != b) ++place;
        return place;
    }
    // Moves `b` to the front.
    void use(uint8_t b) {
        if (order_[0] != b) move_to_front(place_of(b));
    }
    // Takes the byte at `place` and moves it to the front.
    uint8_t take(unsigned place) {
        const uint8_t b = order_[place];
        move_to_front(place);
        return b;
    }

private:
    void move_to_front(unsigned place) {
        const uint8_t b = order_[place];
        std::memmove(order_.data() + 1, order_.data(), place);
        order_[0] = b;
    }
    std::array<uint8_t, 256> order_{};
};

}  // namespace lzh
