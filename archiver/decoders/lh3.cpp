// -lh3-: the static-Huffman experiment of early LHA versions, over the alphabet
// it shares with -lh2- (lh2_lh3_alphabet.h). The data comes in blocks, each
// opening with its symbol count and the code lengths of its two trees:
//  - the literal/length symbols: each length is a flag bit and, if set, 4 bits
//    of (length - 1). If the first three lengths are 1, the tree is a single
//    symbol given in the next 9 bits.
//  - the 128 upper values of a distance: after a flag bit, either 4-bit
//    lengths (again with the single-symbol form, 7 bits) or, with the flag
//    clear, a fixed code.
// Both trees may leave bit patterns that decode to nothing.
#include "archiver/decoders/methods.h"

#include "archiver/decoders/bit_reader.h"
#include "archiver/decoders/lh2_lh3_alphabet.h"
#include "archiver/decoders/prefix_code.h"
#include "archiver/decoders/run_decoder.h"
#include "archiver/decoders/safety_check.h"
#include "archiver/decoders/sliding_window.h"

#include <iterator>

namespace lzh {
namespace {

using namespace early_lha;

using SymbolCode = PrefixTable<kSymbols, 10, CodeShape::partial>;
using PositionCode = PrefixTable<kPositions, 10, CodeShape::partial>;

// True when the first three lengths read are all 1: the single-symbol form.
bool single_marker(const uint8_t* len, unsigned i) { return i == 3 && len[0] == 1 && len[1] == 1 && len[2] == 1; }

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

class Lh3Decoder {
public:
    explicit Lh3Decoder(const DecodeRequest& request)
            : bits_(request.in), window_(kHistory, kMaxMatch, request.out, request.original_size) {}

    DecodeStatus run() {
        uint32_t block_left = 0;
        while (!window_.done()) {
            if (block_left == 0) {
                block_left = bits_.read(16);
                if (block_left == 0) block_left = 0x10000;  // the count wraps
                DecodeStatus trees = read_symbol_tree(bits_, symbols_);
                if (trees == DecodeStatus::ok) trees = read_position_tree(bits_, positions_);
                if (bits_.overran()) return DecodeStatus::truncated;
                LZH_RETURN_IF_FAILED(trees);
            }
            --block_left;
            unsigned symbol = symbols_.read(bits_);
            if (bits_.overran()) return DecodeStatus::truncated;
            LZH_SAFETY_CHECK(symbol < kSymbols);
            symbol = read_escape(symbol, bits_);
            if (bits_.overran()) return DecodeStatus::truncated;
            if (symbol < 256) {
                if (!window_.put(static_cast<uint8_t>(symbol))) return DecodeStatus::output_refused;
                continue;
            }
            const unsigned upper = positions_.read(bits_);
            if (bits_.overran()) return DecodeStatus::truncated;
            LZH_SAFETY_CHECK(upper < kPositions);
            const uint32_t distance = read_distance(upper, bits_);
            if (bits_.overran()) return DecodeStatus::truncated;
            LZH_RETURN_IF_FAILED(window_.copy(distance, symbol - 256 + kMinMatch));
        }
        return DecodeStatus::ok;
    }

private:
    BitReader bits_;
    SlidingWindow window_;
    SymbolCode symbols_;
    PositionCode positions_;
};

}  // namespace

DecodeStatus decode_lh3(const DecodeRequest& request) { return run_decoder<Lh3Decoder>(request); }

}  // namespace lzh
