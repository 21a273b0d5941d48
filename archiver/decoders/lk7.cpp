// -lk7-: the method of LHARK, which its archives label "-lh7-". The blocks are
// those of -lh5- to -lh7- (a 16-bit code count, then a code-length code, the
// literal/length code and the position code, sent the same way), but the codes
// mean more, for a 64 KiB window and matches up to 514 bytes:
//  - 289 literal/length symbols: 0-255 literals; 256-263 lengths 3-10; 264-287
//    a length class with (symbol - 260) / 4 extra bits above the base
//    ((4 + symbol % 4) << bits) + 3; 288 the length 514.
//  - 32 position symbols: 0-3 the offsets 0-3; above that (symbol - 2) / 2
//    extra bits above the base (2 + symbol % 2) << bits. The distance is the
//    offset + 1.
#include "archiver/decoders/methods.h"

#include "archiver/decoders/bit_reader.h"
#include "archiver/decoders/huffman_table.h"
#include "archiver/decoders/rare_window.h"
#include "archiver/decoders/safety_check.h"

#include <algorithm>
#include <memory>

namespace lzh {
namespace {

constexpr unsigned kSymbols = 289;
constexpr unsigned kPositions = 32;
constexpr unsigned kCodeLengthSymbols = 19;
constexpr unsigned kTableBits = 10;

class Lk7Decoder {
public:
    explicit Lk7Decoder(const DecodeRequest& request)
        : bits_(request.in), window_(request.out, request.original_size, 16) {}

    DecodeStatus run() {
        const DecodeStatus status = decode_all();
        if (status == DecodeStatus::corrupt && bits_.overran()) return DecodeStatus::truncated;
        return status;
    }

private:
    DecodeStatus decode_all() {
        while (!window_.done()) {
            if (block_left_ == 0) LZH_RETURN_IF_FAILED(read_block_header());
            --block_left_;
            bits_.refill();
            const unsigned symbol = decode_symbol<kTableBits>(bits_, symbol_table_);
            LZH_SAFETY_CHECK(symbol < kSymbols);
            if (symbol < 256) {
                if (!window_.literal(static_cast<uint8_t>(symbol))) return DecodeStatus::output_refused;
                continue;
            }
            uint32_t length = symbol - 253;
            if (symbol >= 264) {
                const unsigned extra = (symbol - 260) / 4;
                length = symbol == 288 ? 514 : ((4 + symbol % 4) << extra) + bits_.take(extra) + 3;
            }
            bits_.refill();
            const unsigned position = decode_symbol<kTableBits>(bits_, position_table_);
            LZH_SAFETY_CHECK(position < kPositions);
            uint32_t offset = position;
            if (position > 3) {
                const unsigned extra = (position - 2) / 2;
                offset = ((2 + position % 2) << extra) + bits_.take(extra);
            }
            if (bits_.overran()) return DecodeStatus::truncated;
            LZH_RETURN_IF_FAILED(window_.copy(offset + 1, length));
        }
        if (bits_.overran()) return DecodeStatus::truncated;
        return window_.flush() ? DecodeStatus::ok : DecodeStatus::output_refused;
    }

    DecodeStatus read_block_header() {
        bits_.refill();
        block_left_ = bits_.take(16);
        if (block_left_ == 0) block_left_ = 0x10000;
        uint8_t lengths[kSymbols];
        LZH_RETURN_IF_FAILED(read_small_code(code_length_table_, kCodeLengthSymbols, 5, 3, lengths));
        LZH_RETURN_IF_FAILED(read_symbol_code(lengths));
        LZH_RETURN_IF_FAILED(read_small_code(position_table_, kPositions, 6, 0, lengths));
        return bits_.overran() ? DecodeStatus::truncated : DecodeStatus::ok;
    }

    // A count (0: one symbol, sent next, that takes no bits), then 3-bit lengths
    // where 7 continues with a 1 bit per extra unit and a 0; after the
    // `zero_run_after`-th length a 2-bit count of zero lengths may follow.
    DecodeStatus read_small_code(uint32_t* table, unsigned symbols, unsigned count_bits, unsigned zero_run_after,
                                 uint8_t* lengths) {
        bits_.refill();
        const unsigned count = bits_.take(count_bits);
        if (count == 0) {
            const unsigned symbol = bits_.take(count_bits);
            LZH_SAFETY_CHECK(symbol < symbols);
            build_single_symbol_table(table, kTableBits, symbol);
            return DecodeStatus::ok;
        }
        LZH_SAFETY_CHECK(count <= symbols);
        std::fill(lengths, lengths + symbols, uint8_t{0});
        for (unsigned i = 0; i < count;) {
            bits_.refill();
            unsigned length = bits_.take(3);
            if (length == 7)
                while (bits_.take(1)) {
                    ++length;
                    LZH_SAFETY_CHECK(length <= kMaxCodeLength);
                }
            lengths[i++] = static_cast<uint8_t>(length);
            if (i == zero_run_after) {
                i += bits_.take(2);
                LZH_SAFETY_CHECK(i <= symbols);
            }
        }
        return build_huffman_table(table, kTableBits, lengths, symbols);
    }

    // The literal/length lengths, through the code-length code: its symbols 0,
    // 1 and 2 are runs of 1, 3-18 and 20-531 zero lengths, the others length + 2.
    DecodeStatus read_symbol_code(uint8_t* lengths) {
        bits_.refill();
        const unsigned count = bits_.take(9);
        if (count == 0) {
            const unsigned symbol = bits_.take(9);
            LZH_SAFETY_CHECK(symbol < kSymbols);
            build_single_symbol_table(symbol_table_, kTableBits, symbol);
            return DecodeStatus::ok;
        }
        LZH_SAFETY_CHECK(count <= kSymbols);
        std::fill(lengths, lengths + kSymbols, uint8_t{0});
        for (unsigned i = 0; i < count;) {
            bits_.refill();
            const unsigned symbol = decode_symbol<kTableBits>(bits_, code_length_table_);
            LZH_SAFETY_CHECK(symbol < kCodeLengthSymbols);
            if (symbol > 2) {
                lengths[i++] = static_cast<uint8_t>(symbol - 2);
                continue;
            }
            i += symbol == 0 ? 1 : symbol == 1 ? 3 + bits_.take(4) : 20 + bits_.take(9);
            LZH_SAFETY_CHECK(i <= kSymbols);
        }
        LZH_RETURN_IF_FAILED(build_huffman_table(symbol_table_, kTableBits, lengths, kSymbols));
        LZH_SAFETY_CHECK(std::any_of(lengths, lengths + kSymbols, [](uint8_t l) { return l != 0; }));
        return DecodeStatus::ok;
    }

    BitReader bits_;
    rare::Window window_;
    uint32_t block_left_ = 0;
    uint32_t symbol_table_[huffman_table_size(kSymbols, kTableBits)];
    uint32_t position_table_[huffman_table_size(kPositions, kTableBits)];
    uint32_t code_length_table_[huffman_table_size(kCodeLengthSymbols, kTableBits)];
};

}  // namespace

DecodeStatus decode_lk7(const DecodeRequest& request) {
    if (request.original_size == 0) return DecodeStatus::ok;
    auto decoder = std::make_unique<Lk7Decoder>(request);
    return decoder->run();
}

}  // namespace lzh
