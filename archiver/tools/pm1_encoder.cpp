#include "archiver/tools/pm1_encoder.h"

#include "archiver/decoders/pm1_literal_trees.h"
#include "archiver/decoders/recent_bytes.h"
#include "archiver/tools/bit_writer.h"
#include "archiver/tools/match_finder.h"

#include <stdexcept>
#include <string>

namespace lzh::tools {
namespace {

struct Code {
    uint32_t bits = 0;
    unsigned length = 0;
    bool present = false;
};

// The code of each leaf a-f: the path from the root, 0 for the left element.
void leaf_codes(const std::string& t, size_t& at, uint32_t path, unsigned depth, Code* out) {
    if (t[at] != '(') {
        Code& c = out[t[at++] - 'a'];
        if (!c.present) c = {path, depth, true};
        return;
    }
    ++at;
    leaf_codes(t, at, path << 1, depth + 1, out);
    leaf_codes(t, at, path << 1 | 1, depth + 1, out);
    ++at;
}

constexpr uint16_t kRangeBase[7] = {0, 16, 32, 64, 128, 192, 256};
constexpr uint8_t kRangeBits[6] = {4, 4, 5, 6, 6, 6};
constexpr unsigned kLongestBlock = 216;

class Pm1Encoder {
public:
    Pm1Encoder(const std::vector<uint8_t>& data, unsigned tree) : data_(data), finder_(data, 10816) {
        const std::string t(kLiteralTrees[tree]);
        if (t.empty()) codes_[0] = {0, 0, true};
        size_t at = 0;
        if (!t.empty()) leaf_codes(t, at, 0, 0, codes_);
        out_.put(tree, 5);
    }

    std::vector<uint8_t> run() {
        std::vector<uint8_t> literals;
        for (size_t pos = 0; pos < data_.size();) {
            const Match m = best_match(pos);
            if (m.length == 0) {
                literals.push_back(data_[pos]);
                finder_.insert(pos++);
                if (literals.size() == kLongestBlock) flush_literals(literals, pos - literals.size(), true);
                continue;
            }
            if (!literals.empty())
                flush_literals(literals, pos - literals.size(), false);
            else
                out_.put(0, 1);
            put_copy(m, pos);
            for (uint32_t i = 0; i < m.length; ++i) used(data_[pos + i]), finder_.insert(pos + i);
            pos += m.length;
        }
        if (!literals.empty()) flush_literals(literals, data_.size() - literals.size(), true);
        return out_.finish();
    }

private:
    Match best_match(size_t pos) {
        auto allowed = [&](uint32_t distance, uint32_t length) { return copy_class(distance - 1, length, pos) >= 0; };
        Match m = finder_.find(pos, 244, allowed);
        if (m.length >= 3) return m;
        for (uint32_t d = 1; d <= 320 && d <= pos && pos + 2 <= data_.size(); ++d)
            if (data_[pos - d] == data_[pos] && data_[pos - d + 1] == data_[pos + 1] && allowed(d, 2)) return {d, 2};
        return {};
    }

    // The distance class that can send this copy here, or -1.
    static int copy_class(uint32_t back, uint32_t length, size_t pos) {
        if (back >= pos) return -1;
        if (length == 2) return back < 64 ? 0 : (back < 320 && pos >= 64) ? 1 : -1;
        if (back < 64) return 2;
        if (back < (pos < 320 ? 320u : 576u)) return 3;
        if (back < 2624) return pos >= 576 ? 4 : -1;
        return back < 10816 && pos >= 2624 ? 5 : -1;
    }

    static unsigned distance_bits(int cls, size_t pos) {
        switch (cls) {
        case 0:
        case 2:
            return 6;
        case 1:
            return 8;
        case 3:
            return pos < 320 ? 8 : 9;
        case 4:
            return pos < 832 ? 8 : pos < 1088 ? 9 : pos < 1600 ? 10 : 11;
        default:
            return pos < 2880 ? 8 : pos < 3136 ? 9 : pos < 3648 ? 10 : pos < 4672 ? 11 : pos < 6720 ? 12 : 13;
        }
    }

    void put_class(int cls, size_t pos) {
        switch (cls) {
        case 0:
        case 1:
        case 4:
            out_.put(0, 1);
            if (pos >= 576) out_.put(cls == 4, 1);
            if (cls != 4 && pos >= 64) out_.put(cls == 1, 1);
            break;
        default:
            out_.put(1, 1);
            if (pos >= 64) out_.put(cls != 3, 1);
            if (cls != 3 && pos >= 2624) out_.put(cls == 2, 1);
            break;
        }
    }

    void put_length(uint32_t n) {
        if (n <= 5) {
            out_.put(n - 3, 2);
        } else if (n <= 22) {
            out_.put(3, 2);
            if (n <= 10)
                out_.put(n - 6, 3);
            else if (n <= 14)
                out_.put(5, 3).put(n - 11, 2);
            else
                out_.put(6, 3).put(n - 15, 3);
        } else {
            out_.put(3, 2).put(7, 3);
            if (n <= 84)
                out_.put(n - 23, 6);
            else if (n <= 116)
                out_.put(62, 6).put(n - 85, 5);
            else
                out_.put(63, 6).put(n - 117, 7);
        }
    }

    void put_copy(const Match& m, size_t pos) {
        const uint32_t back = m.distance - 1;
        const int cls = copy_class(back, m.length, pos);
        put_class(cls, pos);
        if (cls >= 2) put_length(m.length);
        static constexpr uint16_t kBase[6] = {0, 64, 0, 64, 576, 2624};
        out_.put(back - kBase[cls], distance_bits(cls, pos));
    }

    void put_block_length(unsigned n) {
        if (n <= 3) {
            out_.put(n - 1, 2);
        } else if (n <= 10) {
            out_.put(3, 2).put(n - 4, 3);
        } else {
            out_.put(3, 2).put(7, 3);
            if (n <= 24)
                out_.put(n - 11, 4);
            else if (n <= 88)
                out_.put(14, 4).put(n - 25, 6);
            else
                out_.put(15, 4).put(n - 89, 7);
        }
    }

    // A literal block; unless it is the longest or the last, the next copy
    // follows it without a command bit.
    void flush_literals(std::vector<uint8_t>& literals, size_t, bool) {
        out_.put(1, 1);
        put_block_length(static_cast<unsigned>(literals.size()));
        for (uint8_t b : literals) {
            const unsigned place = recent_.place_of(b);
            unsigned r = 0;
            while (place >= kRangeBase[r + 1]) ++r;
            if (!codes_[r].present) throw std::invalid_argument("literal tree lacks a needed range");
            out_.put(codes_[r].bits, codes_[r].length);
            out_.put(place - kRangeBase[r], kRangeBits[r]);
            used(b);
        }
        literals.clear();
    }

    void used(uint8_t b) { recent_.use(b); }

    const std::vector<uint8_t>& data_;
    MatchFinder finder_;
    BitWriter out_;
    RecentBytes recent_;
    Code codes_[6];
};

}  // namespace

std::vector<uint8_t> encode_pm1(const std::vector<uint8_t>& data, unsigned tree) {
    return Pm1Encoder(data, tree).run();
}

}  // namespace lzh::tools
