// PMarc's recent-bytes list against the list itself, kept the plain way (a vector
// whose used byte moves to the front): the fixed order before any use, and
// literals at every place mixed with copied bytes, through many refills of the
// list's log of uses and in and out of long runs of literals (where copies of the
// byte in front keep the run going), give the same bytes and places.
#include "archiver/decoders/recent_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <vector>

namespace {

using lzh::RecentBytes;

class PlainList {
public:
    explicit PlainList(const RecentBytes& start) {
        for (unsigned b = 0; b < 256; ++b) order_[start.place_of(static_cast<uint8_t>(b))] = static_cast<uint8_t>(b);
    }
    uint8_t take(unsigned place) {
        const uint8_t b = order_[place];
        use(b);
        return b;
    }
    void use(uint8_t b) {
        const auto at = std::find(order_.begin(), order_.end(), b);
        std::rotate(order_.begin(), at, at + 1);
    }
    unsigned place_of(uint8_t b) const {
        return static_cast<unsigned>(std::find(order_.begin(), order_.end(), b) - order_.begin());
    }

private:
    std::vector<uint8_t> order_ = std::vector<uint8_t>(256);
};

TEST(RecentBytes, StartsInTheFixedOrder) {
    const RecentBytes list;
    // Printable ASCII from the blank, the control codes, A0-DF, 80-9F, E0-FF.
    const struct {
        unsigned place;
        uint8_t byte;
    } kCases[] = {{0, 0x20},   {1, 0x21},   {95, 0x7f},  {96, 0x00},  {127, 0x1f}, {128, 0xa0},
                  {191, 0xdf}, {192, 0x80}, {223, 0x9f}, {224, 0xe0}, {255, 0xff}};
    for (const auto& c : kCases) EXPECT_EQ(c.place, list.place_of(c.byte)) << int(c.byte);
    PlainList plain(list);
    for (unsigned b = 0; b < 256; ++b)
        ASSERT_EQ(plain.place_of(static_cast<uint8_t>(b)), list.place_of(static_cast<uint8_t>(b)));
}

TEST(RecentBytes, LiteralsAndCopiesMoveBytesAsThePlainListDoes) {
    RecentBytes list;
    PlainList plain(list);
    uint32_t x = 7;
    const auto next = [&] { return (x = x * 1103515245u + 12345u) >> 8; };
    std::vector<uint8_t> copied;
    for (unsigned step = 0; step < 60000; ++step) {
        if (step % 97 == 0) {
            for (unsigned b = 0; b < 256; ++b)
                ASSERT_EQ(plain.place_of(static_cast<uint8_t>(b)), list.place_of(static_cast<uint8_t>(b)))
                    << "step " << step << " byte " << b;
        }
        const uint32_t r = next();
        // Every other stretch of 1000 steps is mostly literals.
        const bool literal_run = step / 1000 % 2 == 1;
        if (literal_run && r % 16 == 1) {
            // A copy of the byte in front, and now and then of one more.
            const uint8_t front = plain.take(0);
            ASSERT_EQ(front, list.take(0));
            copied.assign(r % 7 + 1, front);
            if (r % 5 == 0) copied.push_back(static_cast<uint8_t>(r >> 8));
            list.use_all(copied.data(), copied.size());
            for (const uint8_t b : copied) plain.use(b);
            continue;
        }
        if (literal_run || r % 2) {
            // Places at both ends and at the edges of 8 and 64.
            static constexpr unsigned kPlaces[] = {0, 1, 7, 8, 63, 64, 65, 127, 128, 200, 254, 255};
            const unsigned place = r % 4 == 1 ? kPlaces[(r >> 4) % std::size(kPlaces)] : (r >> 4) % 256;
            ASSERT_EQ(plain.take(place), list.take(place)) << "step " << step << " place " << place;
            continue;
        }
        // A copy: bytes from a few recent ones (repeats among them), up to 300 long.
        const size_t length = r % 3 == 0 ? (r >> 4) % 300 + 1 : (r >> 4) % 8 + 1;
        copied.clear();
        for (size_t i = 0; i < length; ++i) {
            const uint32_t c = next();
            copied.push_back(static_cast<uint8_t>(c % 5 == 0 ? c >> 8 : 'a' + (c >> 8) % 6));
        }
        list.use_all(copied.data(), copied.size());
        for (const uint8_t b : copied) plain.use(b);
    }
}

}  // namespace
