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

#include "archiver/decoders/bit_reader.h"
#include "archiver/decoders/prefix_code.h"
#include "archiver/decoders/safety_check.h"
#include "archiver/decoders/sliding_window.h"

#include <iterator>
#include <memory>

namespace lzh {
namespace {

constexpr unsigned kSymbols = 286;
constexpr unsigned kEscape = kSymbols - 1;
constexpr unsigned kPositions = 128;
constexpr size_t kHistory = 8192;
constexpr unsigned kMaxMatch = kEscape + 255 - 253;  // 287

using SymbolCode = PrefixTable<kSymbols, 10, CodeShape::partial>;
using PositionCode = PrefixTable<kPositions, 10, CodeShape::partial>;

// True when the first three lengths read are all 1: the single-symbol form.
bool single_marker(const uint8_t* len, unsigned i) {
    return i == 3 && len[0] == 1 && len[1] == 1 && len[2] == 1;
}

DecodeStatus read_symbol_tree(BitReader& bits, SymbolCode& code) {
    uint8_t len[kSymbols] = {};
    for (unsigned i = 0; i < kSymbols;) {
        len[i] = bits.read_bit() ? static_cast<uint8_t>(bits.read(4) + 1) : 0;
        if (single_marker(len, ++i)) {
            const unsigned symbol = bits.read(9);
            LZH_SAFETY_CHECK(symbol < kSymbols);
            code.set_single(symbol);
            return DecodeStatus::ok;
        }
    }
    return code.build(len);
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

DecodeStatus read_position_tree(BitReader& bits, PositionCode& code) {
    uint8_t len[kPositions] = {};
    if (!bits.read_bit()) {
        fixed_position_lengths(len);  // a complete code
        return code.build(len);
    }
    for (unsigned i = 0; i < kPositions;) {
        len[i] = static_cast<uint8_t>(bits.read(4));
        if (single_marker(len, ++i)) {
            code.set_single(bits.read(7));
            return DecodeStatus::ok;
        }
    }
    return code.build(len);
}

// What one decode holds, on the heap: the input buffer and the tables.
struct Lh3State {
    explicit Lh3State(const DecodeRequest& request)
        : bits(request.in), window(kHistory, kMaxMatch, request.out, request.original_size) {}
    BitReader bits;
    SlidingWindow window;
    SymbolCode symbols;
    PositionCode positions;
};

}  // namespace

DecodeStatus decode_lh3(const DecodeRequest& request) {
    if (request.original_size == 0) return DecodeStatus::ok;
    const auto state = std::make_unique<Lh3State>(request);
    BitReader& bits = state->bits;
    SlidingWindow& window = state->window;
    uint32_t block_left = 0;
    while (!window.done()) {
        if (block_left == 0) {
            block_left = bits.read(16);
            if (block_left == 0) block_left = 0x10000;  // the count wraps
            DecodeStatus trees = read_symbol_tree(bits, state->symbols);
            if (trees == DecodeStatus::ok) trees = read_position_tree(bits, state->positions);
            if (bits.overran()) return DecodeStatus::truncated;
            LZH_RETURN_IF_FAILED(trees);
        }
        --block_left;
        unsigned symbol = state->symbols.read(bits);
        if (bits.overran()) return DecodeStatus::truncated;
        LZH_SAFETY_CHECK(symbol < kSymbols);
        if (symbol == kEscape) symbol += bits.read(8);
        if (bits.overran()) return DecodeStatus::truncated;
        if (symbol < 256) {
            if (!window.put(static_cast<uint8_t>(symbol))) return DecodeStatus::output_refused;
            continue;
        }
        const unsigned upper = state->positions.read(bits);
        if (bits.overran()) return DecodeStatus::truncated;
        LZH_SAFETY_CHECK(upper < kPositions);
        const uint32_t distance = (upper << 6 | bits.read(6)) + 1;
        if (bits.overran()) return DecodeStatus::truncated;
        LZH_RETURN_IF_FAILED(window.copy(distance, symbol - 253));
    }
    return DecodeStatus::ok;
}

}  // namespace lzh
