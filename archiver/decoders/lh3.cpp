// -lh3-: the static-Huffman experiment of early LHA versions. 8 KiB window;
// the data comes in blocks, each opening with its symbol count and the code
// lengths of its two trees:
//  - 286 literal/length symbols: 0-255 literals, 256-284 lengths 3-31, and
//    285 followed by 8 bits for lengths 32-287. Each length is a flag bit and,
//    if set, 4 bits of (length - 1). If the first three lengths are 1, the
//    tree is a single symbol given in the next 9 bits.
//  - 128 position symbols (the distance's upper bits; 6 more bits follow
//    raw): after a flag bit, either 4-bit lengths (again with the
//    single-symbol form, 7 bits) or, with the flag clear, a fixed code.
#include "archiver/decoders/methods.h"
#include "archiver/decoders/rare_bits.h"
#include "archiver/decoders/rare_prefix_code.h"
#include "archiver/decoders/rare_window.h"

#include <iterator>

namespace lzh {
namespace {

using rare::MsbBits;
using rare::PrefixCode;

constexpr unsigned kSymbols = 286;
constexpr unsigned kEscape = kSymbols - 1;
constexpr unsigned kPositions = 128;

// True when the first three lengths read are all 1: the single-symbol form.
bool single_marker(const uint8_t* len, unsigned i) {
    return i == 3 && len[0] == 1 && len[1] == 1 && len[2] == 1;
}

bool read_symbol_tree(MsbBits& bits, PrefixCode& code) {
    uint8_t len[kSymbols] = {};
    for (unsigned i = 0; i < kSymbols;) {
        len[i] = bits.bit() ? static_cast<uint8_t>(bits.take(4) + 1) : 0;
        if (single_marker(len, ++i)) {
            const unsigned symbol = bits.take(9);
            if (symbol >= kSymbols) return false;
            code.set_single(symbol);
            return true;
        }
    }
    return code.build(len, kSymbols, false);
}

// The fixed position code: its lengths grow by the given steps, starting at 2
// bits for position 0 (the start of the list is where a length takes effect).
void fixed_position_lengths(uint8_t* len) {
    static constexpr unsigned kLengthStarts[] = {1, 1, 3, 6, 13, 31, 78};
    unsigned length = 2, step = 0;
    for (unsigned i = 0; i < kPositions; ++i) {
        while (step < std::size(kLengthStarts) && kLengthStarts[step] == i) {
            ++length;
            ++step;
        }
        len[i] = static_cast<uint8_t>(length);
    }
}

bool read_position_tree(MsbBits& bits, PrefixCode& code) {
    uint8_t len[kPositions] = {};
    if (!bits.bit()) {
        fixed_position_lengths(len);
        return code.build(len, kPositions, true);
    }
    for (unsigned i = 0; i < kPositions;) {
        len[i] = static_cast<uint8_t>(bits.take(4));
        if (single_marker(len, ++i)) {
            code.set_single(bits.take(7));
            return true;
        }
    }
    return code.build(len, kPositions, false);
}

}  // namespace

DecodeStatus decode_lh3(const DecodeRequest& request) {
    MsbBits bits(request.in);
    rare::Window window(request.out, request.original_size, 13);
    PrefixCode symbols, positions;
    uint32_t block_left = 0;
    while (!window.done()) {
        if (block_left == 0) {
            block_left = bits.take(16);
            if (block_left == 0) block_left = 0x10000;  // the count wraps
            const bool trees_read = read_symbol_tree(bits, symbols) && read_position_tree(bits, positions);
            if (bits.overrun()) return DecodeStatus::truncated;
            LZH_SAFETY_CHECK(trees_read);
        }
        --block_left;
        int symbol = symbols.decode(bits);
        if (bits.overrun()) return DecodeStatus::truncated;
        LZH_SAFETY_CHECK(symbol >= 0);
        if (static_cast<unsigned>(symbol) == kEscape) symbol += static_cast<int>(bits.take(8));
        if (bits.overrun()) return DecodeStatus::truncated;
        if (symbol < 256) {
            if (!window.literal(static_cast<uint8_t>(symbol))) return DecodeStatus::output_refused;
            continue;
        }
        const int upper = positions.decode(bits);
        if (bits.overrun()) return DecodeStatus::truncated;
        LZH_SAFETY_CHECK(upper >= 0);
        const uint32_t distance = (static_cast<uint32_t>(upper) << 6 | bits.take(6)) + 1;
        if (bits.overrun()) return DecodeStatus::truncated;
        LZH_RETURN_IF_FAILED(window.copy(distance, static_cast<uint32_t>(symbol) - 253));
    }
    return window.flush() ? DecodeStatus::ok : DecodeStatus::output_refused;
}

}  // namespace lzh
