// -lk7-: the method of LHARK, which its archives label "-lh7-". The blocks open
// as those of -lh5- to -lh7- do (lh5_block.h), but the codes mean more, for a
// 64 KiB window and matches up to 514 bytes:
//  - 289 literal/length symbols: 0-255 literals; 256-263 lengths 3-10; 264-287
//    a length class with (symbol - 260) / 4 extra bits above the base
//    ((4 + symbol % 4) << bits) + 3; 288 the length 514.
//  - 32 position symbols, their count sent in 6 bits: 0-3 the offsets 0-3; above
//    that (symbol - 2) / 2 extra bits above the base (2 + symbol % 2) << bits.
//    The distance is the offset + 1.
#include "archiver/decoders/methods.h"

#include "archiver/decoders/bit_reader.h"
#include "archiver/decoders/lh5_block.h"
#include "archiver/decoders/run_decoder.h"
#include "archiver/decoders/safety_check.h"
#include "archiver/decoders/sliding_window.h"

namespace lzh {
namespace {

constexpr unsigned kSymbols = 289;
constexpr unsigned kPositions = 32;
constexpr unsigned kPositionCountBits = 6;
constexpr size_t kHistory = 65536;
constexpr unsigned kMaxMatch = 514;

class Lk7Decoder {
public:
    explicit Lk7Decoder(const DecodeRequest& request)
            : bits_(request.in), window_(kHistory, kMaxMatch, request.out, request.original_size) {}

    DecodeStatus run() { return bits_.truncated_if_overran(decode_all()); }

private:
    DecodeStatus decode_all() {
        while (!window_.done()) {
            if (block_left_ == 0) LZH_RETURN_IF_FAILED(codes_.read(bits_, block_left_));
            --block_left_;
            bits_.refill();
            const unsigned symbol = codes_.literals.decode(bits_);
            LZH_SAFETY_CHECK(symbol < kSymbols);
            if (symbol < 256) {
                if (!window_.put(static_cast<uint8_t>(symbol))) return DecodeStatus::output_refused;
                continue;
            }
            uint32_t length = symbol - 253;
            if (symbol >= 264) {
                const unsigned extra = (symbol - 260) / 4;
                length = symbol == 288 ? kMaxMatch : ((4 + symbol % 4) << extra) + bits_.take(extra) + 3;
            }
            bits_.refill();
            const unsigned position = codes_.positions.decode(bits_);
            LZH_SAFETY_CHECK(position < kPositions);
            uint32_t offset = position;
            if (position > 3) {
                const unsigned extra = (position - 2) / 2;
                offset = ((2 + position % 2) << extra) + bits_.take(extra);
            }
            if (bits_.overran()) return DecodeStatus::truncated;
            LZH_RETURN_IF_FAILED(window_.copy(offset + 1, length));
        }
        return bits_.overran() ? DecodeStatus::truncated : DecodeStatus::ok;
    }

    BitReader bits_;
    SlidingWindow window_;
    uint32_t block_left_ = 0;
    BlockCodes<kSymbols, kPositions, kPositionCountBits> codes_;
};

}  // namespace

DecodeStatus decode_lk7(const DecodeRequest& request) { return run_decoder<Lk7Decoder>(request); }

}  // namespace lzh
