// -lzs- and -lz5-: the LZSS methods of LArc, without any entropy coding. A match
// names an absolute position in a ring buffer (2 KiB for -lzs-, 4 KiB for -lz5-)
// rather than a distance; new bytes are written to the ring from a fixed start,
// so the distance follows from how much has been written.
//
//   -lzs-  bit stream: 1 + 8-bit literal, or 0 + 11-bit position + 4-bit length-2
//   -lz5-  byte stream: a flag byte, then for each of its bits from the lowest a
//          literal byte (1) or two bytes (0) holding a 12-bit position and length-3
//
// The ring starts with blanks for -lzs-, and with a fixed pattern for -lz5- (runs
// of every byte value, the values upwards and downwards, zeros, blanks) that lets
// the first occurrences of such data be coded as matches.
#include "archiver/decoders/methods.h"

#include "archiver/decoders/bit_reader.h"
#include "archiver/decoders/match_copy.h"
#include "archiver/decoders/run_decoder.h"
#include "archiver/decoders/sliding_window.h"

#include <algorithm>
#include <cstring>

namespace lzh {
namespace {

struct LarcFormat {
    unsigned ring_bits;
    unsigned ring_start;  // where the first new byte goes
    unsigned min_match;
    unsigned max_match;
};
constexpr LarcFormat kLzs{11, 2048 - 17, 2, 17};
constexpr LarcFormat kLz5{12, 4096 - 18, 3, 18};

// -lz5-'s ring before the first byte, from ring position 0 up to its start.
void fill_lz5_ring(uint8_t* ring) {
    uint8_t* p = ring;
    for (unsigned v = 0; v < 256; ++v) p = std::fill_n(p, 13, static_cast<uint8_t>(v));
    for (unsigned v = 0; v < 256; ++v) *p++ = static_cast<uint8_t>(v);
    for (unsigned v = 256; v-- > 0;) *p++ = static_cast<uint8_t>(v);
    p = std::fill_n(p, 128, uint8_t{0});
    std::fill_n(p, kLz5.ring_start - (p - ring), uint8_t{' '});
    std::fill_n(ring + kLz5.ring_start, 4096 - kLz5.ring_start, uint8_t{0});
}

class LarcDecoder {
public:
    LarcDecoder(const DecodeRequest& request, const LarcFormat& format)
            : format_(format),
              ring_mask_((1u << format.ring_bits) - 1),
              bits_(request.in),
              window_(size_t{1} << format.ring_bits, format.max_match, request.out, request.original_size) {
        if (&format == &kLz5) {
            // The dictionary byte `d` bytes before the first output is ring position
            // ring_start - d; the window keeps the byte d back at history - d.
            uint8_t ring[4096];
            fill_lz5_ring(ring);
            uint8_t* dictionary = window_.initial_dictionary();
            for (unsigned i = 0; i < 4096; ++i) dictionary[i] = ring[(i + kLz5.ring_start) & ring_mask_];
        }
    }

    DecodeStatus run() {
        while (!window_.done()) {
            uint8_t* out = window_.cursor();
            uint8_t* const stop = window_.stop();
            const bool stop_is_end = window_.stop_is_end();
            while (out < stop) {
                bits_.refill();
                unsigned position, length;
                if (&format_ == &kLzs) {
                    if (bits_.take(1)) {
                        *out++ = static_cast<uint8_t>(bits_.take(8));
                        continue;
                    }
                    position = bits_.take(11);
                    length = bits_.take(4) + kLzs.min_match;
                } else {
                    if (flags_left_ == 0) {
                        flags_ = bits_.take(8);
                        flags_left_ = 8;
                    }
                    const bool literal = flags_ & 1;
                    flags_ >>= 1;
                    --flags_left_;
                    if (literal) {
                        *out++ = static_cast<uint8_t>(bits_.take(8));
                        continue;
                    }
                    const unsigned low = bits_.take(8), high = bits_.take(8);
                    position = low | ((high & 0xF0) << 4);
                    length = (high & 0x0F) + kLz5.min_match;
                }
                if (bits_.overran()) return DecodeStatus::truncated;
                // The ring position that the next byte goes to, and how far back the
                // match starts: a match at that very position reads the oldest byte.
                const unsigned write_at = (format_.ring_start + produced(out)) & ring_mask_;
                const size_t distance = ((write_at - position - 1) & ring_mask_) + 1;
                out = copy_match_before(out, stop, stop_is_end, distance, length);
            }
            if (bits_.overran()) return DecodeStatus::truncated;
            produced_before_ += static_cast<uint64_t>(out - window_.cursor());
            if (!window_.advance(out)) return DecodeStatus::output_refused;
        }
        return DecodeStatus::ok;
    }

private:
    unsigned produced(const uint8_t* out) const {
        return static_cast<unsigned>(produced_before_ + static_cast<uint64_t>(out - window_.cursor()));
    }

    const LarcFormat& format_;
    const unsigned ring_mask_;
    BitReader bits_;
    SlidingWindow window_;
    uint64_t produced_before_ = 0;  // bytes before window_.cursor()
    unsigned flags_ = 0;
    unsigned flags_left_ = 0;
};

}  // namespace

DecodeStatus decode_lzs(const DecodeRequest& request) { return run_decoder<LarcDecoder>(request, kLzs); }
DecodeStatus decode_lz5(const DecodeRequest& request) { return run_decoder<LarcDecoder>(request, kLz5); }

}  // namespace lzh
