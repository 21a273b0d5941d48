#include "archiver/tools/lk7_encoder.h"

#include "archiver/tools/bit_writer.h"
#include "archiver/tools/huffman_lengths.h"
#include "archiver/tools/match_finder.h"

#include <algorithm>

namespace lzh::tools {
namespace {

constexpr unsigned kSymbols = 289;
constexpr unsigned kPositions = 32;
constexpr unsigned kCodesPerBlock = 3000;

struct Step {
    uint16_t symbol;
    uint16_t position;  // for matches
    uint32_t extra;     // length bits
    uint32_t offset_extra;
};

// The symbol of a match length, and its extra bits (count, value).
void length_symbol(uint32_t length, Step& s, unsigned& bits) {
    bits = 0;
    if (length <= 10) {
        s.symbol = static_cast<uint16_t>(length + 253);
        return;
    }
    if (length == 514) {
        s.symbol = 288;
        return;
    }
    for (unsigned sym = 264; sym < 288; ++sym) {
        const unsigned n = (sym - 260) / 4;
        const uint32_t base = ((4 + sym % 4) << n) + 3;
        if (length >= base && length < base + (1u << n)) {
            s.symbol = static_cast<uint16_t>(sym);
            s.extra = length - base;
            bits = n;
            return;
        }
    }
}

void offset_symbol(uint32_t offset, Step& s, unsigned& bits) {
    bits = 0;
    if (offset <= 3) {
        s.position = static_cast<uint16_t>(offset);
        return;
    }
    for (unsigned sym = 4; sym < kPositions; ++sym) {
        const unsigned n = (sym - 2) / 2;
        const uint32_t base = (2 + sym % 2) << n;
        if (offset >= base && offset < base + (1u << n)) {
            s.position = static_cast<uint16_t>(sym);
            s.offset_extra = offset - base;
            bits = n;
            return;
        }
    }
}

unsigned length_bits(unsigned symbol) { return symbol >= 264 && symbol < 288 ? (symbol - 260) / 4 : 0; }
unsigned offset_bits(unsigned position) { return position > 3 ? (position - 2) / 2 : 0; }

// A count, then 3-bit lengths with the unary tail (and the 2-bit zero run
// after the third when asked); a single symbol as count 0.
void put_small_code(BitWriter& out, const std::vector<uint8_t>& len, unsigned count_bits, bool zero_run) {
    unsigned count = static_cast<unsigned>(len.size());
    while (count > 0 && len[count - 1] == 0) --count;
    unsigned used = 0, last = 0;
    for (unsigned i = 0; i < count; ++i)
        if (len[i]) ++used, last = i;
    if (used == 1) {
        out.put(0, count_bits);
        out.put(last, count_bits);
        return;
    }
    if (zero_run && count < 3) count = 3;
    out.put(count, count_bits);
    for (unsigned i = 0; i < count; ++i) {
        const unsigned l = len[i];
        if (l < 7)
            out.put(l, 3);
        else {
            out.put(7, 3);
            for (unsigned k = 7; k < l; ++k) out.put(1, 1);
            out.put(0, 1);
        }
        if (zero_run && i == 2) {
            unsigned zeros = 0;
            while (zeros < 3 && i + 1 + zeros < count && len[i + 1 + zeros] == 0) ++zeros;
            out.put(zeros, 2);
            i += zeros;
        }
    }
}

class Lk7Encoder {
public:
    explicit Lk7Encoder(const std::vector<uint8_t>& data) : data_(data), finder_(data, 65536) {}

    std::vector<uint8_t> run() {
        std::vector<Step> block;
        for (size_t pos = 0; pos < data_.size();) {
            Step s{};
            const Match m = finder_.find(pos, 514, [](uint32_t, uint32_t) { return true; });
            if (m.length >= 3) {
                unsigned bits;
                length_symbol(m.length, s, bits);
                offset_symbol(m.distance - 1, s, bits);
                for (uint32_t i = 0; i < m.length; ++i) finder_.insert(pos + i);
                pos += m.length;
            } else {
                s.symbol = data_[pos];
                finder_.insert(pos);
                ++pos;
            }
            block.push_back(s);
            if (block.size() == kCodesPerBlock) put_block(block), block.clear();
        }
        if (!block.empty()) put_block(block);
        return out_.finish();
    }

private:
    void put_block(const std::vector<Step>& steps) {
        std::vector<uint32_t> symbol_counts(kSymbols), position_counts(kPositions);
        for (const Step& s : steps) {
            ++symbol_counts[s.symbol];
            if (s.symbol >= 256) ++position_counts[s.position];
        }
        const auto symbol_len = huffman_lengths(symbol_counts, 16);
        auto position_len = huffman_lengths(position_counts, 16);
        if (std::all_of(position_len.begin(), position_len.end(), [](uint8_t l) { return l == 0; }))
            position_len[0] = 1;

        // The literal/length lengths as code-length symbols: runs of zeros
        // (1, 3-18, 20-531) and lengths + 2.
        struct LengthStep {
            unsigned symbol, extra, bits;
        };
        std::vector<LengthStep> length_steps;
        unsigned count = kSymbols;
        while (count > 0 && symbol_len[count - 1] == 0) --count;
        for (unsigned i = 0; i < count;) {
            if (symbol_len[i]) {
                length_steps.push_back({symbol_len[i] + 2u, 0, 0});
                ++i;
                continue;
            }
            unsigned run = 0;
            while (i + run < count && symbol_len[i + run] == 0) ++run;
            if (run == 2) run = 1;  // no code for exactly 2: two single zeros
            if (run == 19) run = 18;
            if (run >= 20)
                run = std::min(run, 531u), length_steps.push_back({2, run - 20, 9});
            else if (run >= 3)
                length_steps.push_back({1, run - 3, 4});
            else
                length_steps.push_back({0, 0, 0});
            i += run;
        }
        std::vector<uint32_t> meta_counts(19);
        for (const auto& ls : length_steps) ++meta_counts[ls.symbol];
        const auto meta_len = huffman_lengths(meta_counts, 7);
        const auto meta_code = canonical_codes(meta_len), symbol_code = canonical_codes(symbol_len),
                   position_code = canonical_codes(position_len);

        out_.put(static_cast<uint32_t>(steps.size()), 16);
        put_small_code(out_, meta_len, 5, true);
        const bool single_symbol =
            std::count_if(symbol_len.begin(), symbol_len.end(), [](uint8_t l) { return l; }) == 1;
        if (single_symbol) {
            out_.put(0, 9);
            out_.put(
                static_cast<uint32_t>(std::find_if(symbol_len.begin(), symbol_len.end(), [](uint8_t l) { return l; }) -
                                      symbol_len.begin()),
                9);
        } else {
            out_.put(count, 9);
            for (const auto& ls : length_steps) {
                if (meta_len[ls.symbol]) out_.put(meta_code[ls.symbol], meta_len[ls.symbol]);
                out_.put(ls.extra, ls.bits);
            }
        }
        put_small_code(out_, position_len, 6, false);
        for (const Step& s : steps) {
            if (!single_symbol) out_.put(symbol_code[s.symbol], symbol_len[s.symbol]);
            out_.put(s.extra, length_bits(s.symbol));
            if (s.symbol < 256) continue;
            if (position_code.size() &&
                std::count_if(position_len.begin(), position_len.end(), [](uint8_t l) { return l; }) > 1)
                out_.put(position_code[s.position], position_len[s.position]);
            out_.put(s.offset_extra, offset_bits(s.position));
        }
    }

    const std::vector<uint8_t>& data_;
    MatchFinder finder_;
    BitWriter out_;
};

}  // namespace

std::vector<uint8_t> encode_lk7(const std::vector<uint8_t>& data) { return Lk7Encoder(data).run(); }

}  // namespace lzh::tools
