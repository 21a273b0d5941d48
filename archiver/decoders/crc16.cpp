// Slice-by-8: eight tables let the loop fold eight input bytes into the CRC with
// eight independent lookups instead of a chain of eight dependent ones. Table k
// maps a byte to its CRC contribution when k more zero bytes follow it. Bytes
// are combined one at a time (no unaligned 64-bit loads), so the code is the same
// on every byte order and compiler.
#include "archiver/decoders/crc16.h"

#include <array>

namespace lzh {
namespace {

constexpr uint16_t kPolynomial = 0xA001;

using Tables = std::array<std::array<uint16_t, 256>, 8>;

constexpr Tables make_tables() {
    Tables t{};
    for (unsigned b = 0; b < 256; ++b) {
        uint16_t c = static_cast<uint16_t>(b);
        for (int i = 0; i < 8; ++i) c = static_cast<uint16_t>((c >> 1) ^ ((c & 1) ? kPolynomial : 0));
        t[0][b] = c;
    }
    for (unsigned k = 1; k < 8; ++k)
        for (unsigned b = 0; b < 256; ++b)
            t[k][b] = static_cast<uint16_t>((t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFF]);
    return t;
}

constexpr Tables kTables = make_tables();

}  // namespace

uint16_t crc16(uint16_t crc, const uint8_t* data, size_t n) {
    const auto& t = kTables;
    while (n >= 8) {
        // The CRC is 16 bits, so it overlaps only the first two bytes of the block.
        const unsigned b0 = data[0] ^ (crc & 0xFF);
        const unsigned b1 = data[1] ^ (crc >> 8);
        crc = static_cast<uint16_t>(t[7][b0] ^ t[6][b1] ^ t[5][data[2]] ^ t[4][data[3]] ^
                                    t[3][data[4]] ^ t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]]);
        data += 8;
        n -= 8;
    }
    while (n--) crc = static_cast<uint16_t>((crc >> 8) ^ t[0][(crc ^ *data++) & 0xFF]);
    return crc;
}

}  // namespace lzh
