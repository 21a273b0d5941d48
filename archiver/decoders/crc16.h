// The CRC-16 that LHA archives store for every file and for level-2 headers:
// the reflected polynomial 0xA001 (x^16 + x^15 + x^2 + 1), initial value 0, no
// final inversion. Feed it in pieces: crc16(crc16(0, a, n), b, m) equals the CRC
// of a followed by b.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lzh {

uint16_t crc16(uint16_t crc, const uint8_t* data, size_t n);

}  // namespace lzh
