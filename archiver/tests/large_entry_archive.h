// An archive of one entry of more than 4 GiB, in 2 KB, for the DLL's tests. In the
// 32-bit DLL a size or count held in 32 bits anywhere on the way (header, decoder,
// check, report) would stop the entry 4 GiB short and still look whole; its data,
// all 0x01 bytes, makes the CRC of the full length differ from that of the cut one.
//
// One level-2 header whose sizes come from the 64-bit size extension, and -lh5-
// blocks whose code trees have one symbol each, so that every code takes no bits:
// a literal 0x01, then matches of 256 bytes at distance 1.
#pragma once

#include "archiver/decoders/crc16.h"
#include "archiver/tools/bit_writer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace lzh::testing {

constexpr uint64_t kEntrySize = (uint64_t{1} << 32) + 4097;
constexpr uint64_t kCutSize = kEntrySize & 0xFFFFFFFF;  // what 32 bits keep of it

inline uint16_t crc_of_ones(uint64_t count) {
    const std::vector<uint8_t> ones(1 << 20, 0x01);
    uint16_t crc = 0;
    for (; count >= ones.size(); count -= ones.size()) crc = lzh::crc16(crc, ones.data(), ones.size());
    return lzh::crc16(crc, ones.data(), static_cast<size_t>(count));
}

// One -lh5- block of `codes` codes, each of them `symbol` (a literal below 256,
// else a match of symbol - 253 bytes) with position code 0 (distance 1).
inline void put_block(lzh::tools::BitWriter& bits, unsigned codes, unsigned symbol) {
    bits.put(codes, 16);
    bits.put(0, 5), bits.put(0, 5);       // code-length tree: no lengths, one symbol
    bits.put(0, 9), bits.put(symbol, 9);  // literal and length tree: `symbol` alone
    bits.put(0, 4), bits.put(0, 4);       // position tree: code 0 alone
}

inline void put16(std::string& out, uint64_t v) { out += {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
inline void put32(std::string& out, uint64_t v) { put16(out, v), put16(out, v >> 16); }
inline void put64(std::string& out, uint64_t v) { put32(out, v), put32(out, v >> 32); }

inline std::string large_archive(uint16_t crc) {
    lzh::tools::BitWriter bits;
    put_block(bits, 1, 0x01);
    const uint64_t matches = (kEntrySize - 1 + 255) / 256;
    for (uint64_t left = matches; left > 0; left -= std::min<uint64_t>(left, 65535))
        put_block(bits, static_cast<unsigned>(std::min<uint64_t>(left, 65535)), 256 + 253);
    const std::vector<uint8_t> stream = bits.finish();
    const std::string packed(stream.begin(), stream.end());

    const std::string name = "ones.bin";
    std::string extensions;
    extensions += '\x01', extensions += name;
    put16(extensions, 1 + 16 + 2);
    extensions += '\x42', put64(extensions, packed.size()), put64(extensions, kEntrySize);
    put16(extensions, 0);

    std::string header;
    put16(header, 26 + extensions.size());
    header += "-lh5-";
    put32(header, packed.size());
    put32(header, kCutSize);
    put32(header, 1600000000);
    header += '\x20', header += '\x02';
    put16(header, crc);
    header += 'U';
    put16(header, 1 + name.size() + 2);
    return header + extensions + packed + '\0';
}

}  // namespace lzh::testing
