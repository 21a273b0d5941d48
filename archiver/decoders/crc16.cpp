// Two ways to the same CRC, chosen per call:
//
// Slice-by-16 tables: sixteen tables let the loop fold sixteen input bytes into
// the CRC with independent lookups instead of a chain of sixteen dependent ones.
// Table k maps a byte to its contribution when k more zero bytes follow it.
//
// Carry-less multiplication (x86 PCLMULQDQ, when the processor has it): a 128-bit
// running value A, congruent modulo the polynomial P to all data so far, absorbs
// the next 16 bytes B as A * x^128 + B, computed as two 64x64-bit carry-less
// products with the constants x^192 mod P and x^128 mod P (four such values run
// side by side over long inputs). At the end the table
// loop turns A's 16 bytes into the CRC, since the CRC of a byte string is a
// function of its value modulo P. Bit order: bytes arrive least significant bit
// first, so the first byte holds the highest powers; a carry-less product of two
// such reflected values comes out one bit low, which the constants absorb by
// carrying one power of x less.
#include "archiver/decoders/crc16.h"

#include "archiver/decoders/cpu_features.h"

#include <array>

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#define LZH_CRC16_CLMUL 1
#include <emmintrin.h>
#include <wmmintrin.h>
#if defined(_MSC_VER) && !defined(__clang__)
#define LZH_TARGET_CLMUL
#else
#define LZH_TARGET_CLMUL __attribute__((target("pclmul,sse2")))
#endif
#endif

namespace lzh {
namespace {

constexpr uint16_t kPolynomial = 0xA001;  // x^16 + x^15 + x^2 + 1, reflected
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

uint16_t crc16_tables(uint16_t crc, const uint8_t* data, size_t n) {
    const auto& t = kTables;
    while (n >= kSlices) {
        // The CRC is 16 bits, so it overlaps only the first two bytes of the block.
        crc = static_cast<uint16_t>(t[15][data[0] ^ (crc & 0xFF)] ^ t[14][data[1] ^ (crc >> 8)] ^ t[13][data[2]] ^
                                    t[12][data[3]] ^ t[11][data[4]] ^ t[10][data[5]] ^ t[9][data[6]] ^ t[8][data[7]] ^
                                    t[7][data[8]] ^ t[6][data[9]] ^ t[5][data[10]] ^ t[4][data[11]] ^ t[3][data[12]] ^
                                    t[2][data[13]] ^ t[1][data[14]] ^ t[0][data[15]]);
        data += kSlices;
        n -= kSlices;
    }
    while (n--) crc = static_cast<uint16_t>((crc >> 8) ^ t[0][(crc ^ *data++) & 0xFF]);
    return crc;
}

#ifdef LZH_CRC16_CLMUL

// x^e mod P, as a reflected 64-bit operand: the coefficient of x^j at bit 63 - j.
constexpr uint64_t reflected_power(unsigned e) {
    uint32_t r = 1;  // x^0, normal bit order, P = 0x18005
    for (unsigned i = 0; i < e; ++i) {
        r <<= 1;
        if (r & 0x10000) r ^= 0x18005;
    }
    uint64_t reflected = 0;
    for (unsigned j = 0; j < 16; ++j)
        if (r & (1u << j)) reflected |= uint64_t{1} << (63 - j);
    return reflected;
}
constexpr uint64_t kFoldFirstHalf = reflected_power(192 - 1);
constexpr uint64_t kFoldSecondHalf = reflected_power(128 - 1);

const bool kHasClmul = processor_has_clmul();

constexpr uint64_t kFold4FirstHalf = reflected_power(512 + 64 - 1);
constexpr uint64_t kFold4SecondHalf = reflected_power(512 - 1);

// A * x^(distance) + B, with the constants of that distance. A macro rather than a
// function: on 32-bit x86 a function passing vectors would change the ABI.
#define LZH_FOLD(a, constants, b)                                                                                  \
    _mm_xor_si128(                                                                                                 \
        _mm_xor_si128(_mm_clmulepi64_si128((a), (constants), 0x00), _mm_clmulepi64_si128((a), (constants), 0x11)), \
        (b))
#define LZH_LOAD(p) _mm_loadu_si128(reinterpret_cast<const __m128i*>(p))

LZH_TARGET_CLMUL uint16_t crc16_clmul(uint16_t crc, const uint8_t* data, size_t n) {
    const __m128i by16 =
        _mm_set_epi64x(static_cast<long long>(kFoldSecondHalf), static_cast<long long>(kFoldFirstHalf));
    const __m128i by64 =
        _mm_set_epi64x(static_cast<long long>(kFold4SecondHalf), static_cast<long long>(kFold4FirstHalf));
    // A CRC carried in from earlier data adds to the first two bytes.
    __m128i a = _mm_xor_si128(LZH_LOAD(data), _mm_cvtsi32_si128(crc));
    if (n >= 128) {
        // Four independent running values, 64 bytes apart, keep the multiplier busy;
        // then they are folded into one, 16 bytes at a time.
        __m128i b = LZH_LOAD(data + 16), c = LZH_LOAD(data + 32), d = LZH_LOAD(data + 48);
        for (data += 64, n -= 64; n >= 64; data += 64, n -= 64) {
            a = LZH_FOLD(a, by64, LZH_LOAD(data));
            b = LZH_FOLD(b, by64, LZH_LOAD(data + 16));
            c = LZH_FOLD(c, by64, LZH_LOAD(data + 32));
            d = LZH_FOLD(d, by64, LZH_LOAD(data + 48));
        }
        a = LZH_FOLD(a, by16, b);
        a = LZH_FOLD(a, by16, c);
        a = LZH_FOLD(a, by16, d);
    } else {
        data += 16;
        n -= 16;
    }
    for (; n >= 16; data += 16, n -= 16) a = LZH_FOLD(a, by16, LZH_LOAD(data));
    uint8_t folded[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(folded), a);
    return crc16_tables(crc16_tables(0, folded, 16), data, n);
}

#undef LZH_FOLD
#undef LZH_LOAD

#endif

}  // namespace

uint16_t crc16(uint16_t crc, const uint8_t* data, size_t n) {
#ifdef LZH_CRC16_CLMUL
    if (n >= 64 && kHasClmul) return crc16_clmul(crc, data, n);
#endif
    return crc16_tables(crc, data, n);
}

}  // namespace lzh
