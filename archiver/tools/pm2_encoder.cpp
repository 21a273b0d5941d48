#include "archiver/tools/pm2_encoder.h"

#include "archiver/decoders/recent_bytes.h"

#include "archiver/tools/bit_writer.h"
#include "archiver/tools/huffman_lengths.h"
#include "archiver/tools/match_finder.h"

namespace lzh::tools {
namespace {

constexpr unsigned kCodeSymbols = 29;

// Two complete codes over the 29 symbols, sent as (shortest, width, values).
std::vector<uint8_t> code_lengths(bool second) {
    std::vector<uint8_t> len(kCodeSymbols);
    for (unsigned s = 0; s < kCodeSymbols; ++s) len[s] = second ? (s < 2 ? 3 : s < 23 ? 5 : 6) : (s < 3 ? 4 : 5);
    return len;
}

// A complete code over `count` offset widths (5 to 8).
std::vector<uint8_t> offset_lengths(unsigned count) {
    switch (count) {
    case 5:
        return {2, 2, 2, 3, 3};
    case 6:
        return {2, 2, 3, 3, 3, 3};
    case 7:
        return {2, 3, 3, 3, 3, 3, 3};
    default:
        return {3, 3, 3, 3, 3, 3, 3, 3};
    }
}

class Pm2Encoder {
public:
    explicit Pm2Encoder(const std::vector<uint8_t>& data) : data_(data), finder_(data, 8192) {}

    std::vector<uint8_t> run() {
        out_.put(0, 1);
        size_t pos = 0;
        while (pos < data_.size()) {
            if (pos >= next_trees_at_) scheduled_trees(pos);
            const Match m = best_match(pos);
            if (m.length >= 2) {
                put_copy(m);
                for (uint32_t i = 0; i < m.length; ++i) used(data_[pos + i]), finder_.insert(pos + i);
                pos += m.length;
            } else {
                put_literal(data_[pos]);
                used(data_[pos]);
                finder_.insert(pos);
                ++pos;
            }
        }
        return out_.finish();
    }

private:
    Match best_match(size_t pos) {
        const uint32_t max_length = 256;
        Match m = finder_.find(pos, max_length, [&](uint32_t distance, uint32_t) { return distance <= pos; });
        if (m.length < 3) {
            m = {};
            // Two-byte copies reach only 64 bytes back.
            for (uint32_t d = 1; d <= 64 && d <= pos && pos + 2 <= data_.size(); ++d)
                if (data_[pos - d] == data_[pos] && data_[pos - d + 1] == data_[pos + 1]) {
                    m = {d, 2};
                    break;
                }
        }
        return m;
    }

    void scheduled_trees(size_t pos) {
        const uint64_t at = next_trees_at_;
        if (at == 0) {
            put_code(false);
            put_offset_code(5);
        } else if (at < 0x1000) {
            put_offset_code(at == 0x400 ? 6 : 7);
        } else if (at == 0x1000) {
            out_.put(1, 1);  // a new code, to show that it is taken
            put_code(true);
            put_offset_code(8);
        } else {
            const bool renew = (at / 0x1000) % 2 == 0;
            out_.put(renew, 1);
            if (renew) {
                put_code(!second_code_);
                put_offset_code(8);
            }
        }
        next_trees_at_ = at == 0 ? 0x400 : at < 0x1000 ? at * 2 : at + 0x1000;
        (void)pos;
    }

    void put_code(bool second) {
        second_code_ = second;
        code_len_ = code_lengths(second);
        code_ = canonical_codes(code_len_);
        const unsigned shortest = second ? 3 : 4, width = 3;
        out_.put(kCodeSymbols, 5);
        out_.put(shortest, 3);
        out_.put(width, 3);
        for (uint8_t len : code_len_) out_.put(len - shortest + 1, width);
    }

    void put_offset_code(unsigned count) {
        offset_len_ = offset_lengths(count);
        offset_code_ = canonical_codes(offset_len_);
        for (uint8_t len : offset_len_) out_.put(len, 3);
    }

    void put_symbol(unsigned s) { out_.put(code_[s], code_len_[s]); }

    void put_literal(uint8_t b) {
        static constexpr uint16_t kBase[9] = {0, 8, 16, 32, 64, 96, 128, 192, 256};
        static constexpr uint8_t kBits[8] = {3, 3, 4, 5, 5, 5, 6, 6};
        const unsigned place = recent_.place_of(b);
        unsigned s = 0;
        while (place >= kBase[s + 1]) ++s;
        put_symbol(s);
        out_.put(place - kBase[s], kBits[s]);
    }

    void put_copy(const Match& m) {
        const uint32_t offset = m.distance - 1;
        if (m.length == 2) {
            put_symbol(8);
            out_.put(offset, 6);
            return;
        }
        if (m.length == 256 && offset == 0) {
            put_symbol(28);
            return;
        }
        static constexpr struct {
            uint16_t base;
            uint8_t bits;
        } kLong[5] = {{17, 3}, {25, 3}, {33, 5}, {65, 6}, {129, 7}};
        if (m.length <= 16) {
            put_symbol(m.length + 6);
        } else {
            unsigned i = 0;
            while (i + 1 < 5 && m.length >= kLong[i + 1].base) ++i;
            put_symbol(23 + i);
            out_.put(m.length - kLong[i].base, kLong[i].bits);
        }
        unsigned width = 0;
        while (width < 7 && offset >= (1u << (width + 6))) ++width;
        out_.put(offset_code_[width], offset_len_[width]);
        if (width == 0)
            out_.put(offset, 6);
        else
            out_.put(offset - (1u << (width + 5)), width + 5);
    }

    void used(uint8_t b) { recent_.use(b); }

    const std::vector<uint8_t>& data_;
    MatchFinder finder_;
    BitWriter out_;
    RecentBytes recent_;
    std::vector<uint8_t> code_len_, offset_len_;
    std::vector<uint32_t> code_, offset_code_;
    bool second_code_ = false;
    uint64_t next_trees_at_ = 0;
};

}  // namespace

std::vector<uint8_t> encode_pm2(const std::vector<uint8_t>& data) { return Pm2Encoder(data).run(); }

}  // namespace lzh::tools
