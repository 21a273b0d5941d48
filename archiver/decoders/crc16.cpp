// Slice-by-16: sixteen tables let the loop fold sixteen input bytes into the CRC
// with independent lookups instead of a chain of sixteen dependent ones. Table k
// maps a byte to its contribution when k more zero bytes follow it. Bytes are
// combined one at a time (no wide loads), so the code is the same on every byte
// order and compiler; the tables take 8 KiB.
#include "archiver/decoders/crc16.h"

#include <array>

namespace lzh {
namespace {

constexpr uint16_t kPolynomial = 0xA001;
constexpr unsigned kSlices = 16;

using Tables = std::array<std::array<uint16_t, 256>, kSlices>;

constexpr Tables make_tables() {
    Tables t{};
    for (unsigned b = 0; b < 256; ++b) {
        uint16_t c = static_cast<uint16_t>(b);
        for (int i = 0; i < 8; ++i) c = static_cast<uint16_t>((c >> 1) ^ ((c & 1) ? kPolynomial : 0));
        t[0][b] = c;
    }
    for (unsigned k = 1; k < kSlices; ++k)
        for (unsigned b = 0; b < 256; ++b)
            t[k][b] = static_cast<uint16_t>((t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFF]);
    return t;
}

constexpr Tables kTables = make_tables();

}  // namespace

uint16_t crc16(uint16_t crc, const uint8_t* data, size_t n) {
    const auto& t = kTables;
    while (n >= kSlices) {
        // The CRC is 16 bits, so it overlaps only the first two bytes of the block.
        uint32_t c = t[15][data[0] ^ (crc & 0xFF)] ^ t[14][data[1] ^ (crc >> 8)];
        c ^= t[13][data[2]] ^ t[12][data[3]] ^ t[11][data[4]] ^ t[10][data[5]] ^ t[9][data[6]] ^ t[8][data[7]];
        c ^= t[7][data[8]] ^ t[6][data[9]] ^ t[5][data[10]] ^ t[4][data[11]] ^ t[3][data[12]] ^ t[2][data[13]];
        c ^= t[1][data[14]] ^ t[0][data[15]];
        crc = static_cast<uint16_t>(c);
        data += kSlices;
        n -= kSlices;
    }
    while (n--) crc = static_cast<uint16_t>((crc >> 8) ^ t[0][(crc ^ *data++) & 0xFF]);
    return crc;
}

}  // namespace lzh
