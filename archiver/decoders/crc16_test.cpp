#include "archiver/decoders/crc16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One bit at a time, straight from the definition of the reflected CRC.
uint16_t crc16_bitwise(uint16_t crc, const uint8_t* p, size_t n) {
    while (n--) {
        crc ^= *p++;
        for (int i = 0; i < 8; ++i) crc = static_cast<uint16_t>((crc >> 1) ^ ((crc & 1) ? 0xA001 : 0));
    }
    return crc;
}

TEST(Crc16, KnownCheckValues) {
    struct Case {
        std::string text;
        uint16_t crc;
    };
    // "123456789" is the usual check string of CRC-16/ARC, the CRC that LHA uses.
    const Case cases[] = {{"", 0x0000}, {"123456789", 0xBB3D}, {"a", 0xE8C1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.crc, lzh::crc16(0, reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size()))
            << '"' << c.text << '"';
}

TEST(Crc16, SlicedLoopMatchesBitwiseForEveryLengthAndSplit) {
    std::vector<uint8_t> data(300);
    uint32_t x = 12345;
    for (auto& b : data) b = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 16);
    for (size_t n = 0; n <= data.size(); ++n)
        ASSERT_EQ(crc16_bitwise(0, data.data(), n), lzh::crc16(0, data.data(), n)) << n;
    const uint16_t whole = lzh::crc16(0, data.data(), data.size());
    for (size_t split : {1, 7, 8, 9, 150, 299}) {
        const uint16_t first = lzh::crc16(0, data.data(), split);
        EXPECT_EQ(whole, lzh::crc16(first, data.data() + split, data.size() - split)) << split;
    }
}

// Long inputs take the carry-less multiplication path where the processor has it;
// every split must still give the CRC of the whole.
TEST(Crc16, LongInputsMatchBitwiseInAnyPieces) {
    std::vector<uint8_t> data(100003);
    uint32_t x = 99;
    for (auto& b : data) b = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 16);
    const uint16_t expected = crc16_bitwise(0, data.data(), data.size());
    EXPECT_EQ(expected, lzh::crc16(0, data.data(), data.size()));
    for (size_t piece : {63, 64, 65, 100, 4096, 65537}) {
        uint16_t crc = 0;
        for (size_t at = 0; at < data.size(); at += piece)
            crc = lzh::crc16(crc, data.data() + at, std::min(piece, data.size() - at));
        EXPECT_EQ(expected, crc) << piece;
    }
    const std::vector<uint8_t> zeros(1000, 0);
    EXPECT_EQ(0, lzh::crc16(0, zeros.data(), zeros.size()));
    EXPECT_EQ(crc16_bitwise(0x1234, zeros.data(), zeros.size()), lzh::crc16(0x1234, zeros.data(), zeros.size()));
}

}  // namespace
