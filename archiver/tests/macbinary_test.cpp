// When the first 128 bytes of a MacLHA entry are taken for a MacBinary header,
// and which bytes are then the file.
#include "archiver/core/macbinary.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

// A header for "Read Me" with a 10-byte data fork and a 300-byte resource fork.
std::array<uint8_t, 128> header() {
    std::array<uint8_t, 128> h{};
    const char name[] = "Read Me";
    h[1] = 7;
    std::copy(name, name + 7, h.begin() + 2);
    h[0x53 + 3] = 10;                                  // data fork, big-endian
    h[0x57 + 2] = 300 >> 8, h[0x57 + 3] = 300 & 0xFF;  // resource fork
    h[0x5F] = 0xDB;                                    // a modification time
    return h;
}

struct ForkCase {
    const char* what;
    std::function<void(std::array<uint8_t, 128>&)> change;
    uint64_t size;
    bool taken;
};

TEST(MacBinary, TakesOnlyHeadersThatFitTheEntry) {
    const ForkCase kCases[] = {
        {"MacLHA's layout: forks one after the other, padded at the end", nullptr, 512, true},
        {"each fork padded", nullptr, 128 + 128 + 384, true},
        {"no padding at all", nullptr, 128 + 10 + 300, true},
        {"shorter than its forks", nullptr, 128 + 10 + 299, false},
        {"longer than its padded forks", nullptr, 128 + 128 + 384 + 1, false},
        {"old version byte set", [](auto& h) { h[0] = 1; }, 512, false},
        {"compatibility byte set", [](auto& h) { h[0x52] = 1; }, 512, false},
        {"MacBinary II fields set", [](auto& h) { h[0x7A] = 0x81; }, 512, false},
        {"another name", [](auto& h) { h[2] = 'X'; }, 512, false},
        {"bytes after the name", [](auto& h) { h[2 + 7] = 'x'; }, 512, false},
        {"no name", [](auto& h) { h[1] = 0; }, 512, false},
    };
    for (const auto& c : kCases) {
        auto h = header();
        if (c.change) c.change(h);
        const auto fork = lzh::macbinary_fork(h.data(), L"Read Me", c.size);
        EXPECT_EQ(c.taken, fork.has_value()) << c.what;
        if (fork) {
            EXPECT_EQ(128u, fork->keep_from) << c.what;
            EXPECT_EQ(10u, fork->keep_size) << c.what;
        }
    }
}

TEST(MacBinary, KeepsTheResourceForkWhenItIsAllThereIs) {
    auto h = header();
    h[0x53 + 3] = 0;
    const auto fork = lzh::macbinary_fork(h.data(), L"Read Me", 128 + 384);
    ASSERT_TRUE(fork.has_value());
    EXPECT_EQ(128u, fork->keep_from);
    EXPECT_EQ(300u, fork->keep_size);
}

}  // namespace
