// How many weights next to a node's equal its own, for the updates of the
// adaptive trees (-lh1-, -lh2-). Their nodes are kept sorted by weight, so the
// nodes of one weight lie side by side, and a node whose weight grows trades
// places with the far end of its run. Runs are short but of any length, and a
// loop that steps one weight at a time mispredicts its end about once a run:
// with SSE2 eight weights are compared at once and the run's length comes from
// the comparison's bit mask.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define LZH_EQUAL_RUN_SSE2 1
#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif
#endif

namespace lzh {

#ifdef LZH_EQUAL_RUN_SSE2
namespace equal_run_detail {

// Two mask bits per 16-bit lane, lane 0 in the lowest bits.
inline unsigned lane_mask(const uint16_t* p, __m128i w) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, w)));
}
// Index of the lowest / highest set bit of a non-zero value.
#if defined(_MSC_VER) && !defined(__clang__)
inline unsigned lowest_bit(unsigned x) {
    unsigned long i;
    _BitScanForward(&i, x);
    return static_cast<unsigned>(i);
}
inline unsigned highest_bit(unsigned x) {
    unsigned long i;
    _BitScanReverse(&i, x);
    return static_cast<unsigned>(i);
}
#else
inline unsigned lowest_bit(unsigned x) { return static_cast<unsigned>(__builtin_ctz(x)); }
inline unsigned highest_bit(unsigned x) { return 31u - static_cast<unsigned>(__builtin_clz(x)); }
#endif

}  // namespace equal_run_detail
#endif

// The number of weights p[1], p[2], ... equal to w before the first that is
// not. p[1] to p[available] may be read, and one of them differs from w.
inline size_t equal_run_after(const uint16_t* p, uint16_t w, size_t available) {
    size_t run = 0;
#ifdef LZH_EQUAL_RUN_SSE2
    const __m128i wide = _mm_set1_epi16(static_cast<short>(w));
    while (available - run >= 8) {
        const unsigned differs = ~equal_run_detail::lane_mask(p + 1 + run, wide) & 0xFFFFu;
        if (differs) return run + equal_run_detail::lowest_bit(differs) / 2;
        run += 8;
    }
#else
    (void)available;
#endif
    while (p[1 + run] == w) ++run;
    return run;
}

// The same for p[-1], p[-2], ...: p[-1] to p[-available] may be read.
inline size_t equal_run_before(const uint16_t* p, uint16_t w, size_t available) {
    size_t run = 0;
#ifdef LZH_EQUAL_RUN_SSE2
    const __m128i wide = _mm_set1_epi16(static_cast<short>(w));
    while (available - run >= 8) {
        const unsigned differs = ~equal_run_detail::lane_mask(p - 8 - run, wide) & 0xFFFFu;
        if (differs) return run + (15 - equal_run_detail::highest_bit(differs)) / 2;
        run += 8;
    }
#else
    (void)available;
#endif
    while (p[-1 - static_cast<ptrdiff_t>(run)] == w) ++run;
    return run;
}

}  // namespace lzh
