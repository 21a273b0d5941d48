// Hand-made streams: what the first bytes may copy from before anything was
// written (checked against lhasa), and malformed data of every kind, which must be
// reported as corrupt or truncated and never read or write out of bounds (the
// tests also run under AddressSanitizer).
#include "archiver/decoders/decoder.h"
#include "archiver/decoders/test_bit_writer.h"
#include "archiver/decoders/test_streams.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using lzh::DecodeStatus;
using namespace lzh::testing;

// Static-Huffman block headers. A count of 0 sends a single symbol that takes no
// bits: with such codes a block is a sequence of one repeated code.
constexpr unsigned kMatch = 253;  // literal/length symbol of a match = kMatch + length

BitWriter& single_codes(BitWriter& w, unsigned block_size, unsigned literal_length, unsigned position_class,
                        unsigned position_bits = 4) {
    w.put(16, block_size).put(5, 0).put(5, 0).put(9, 0).put(9, literal_length);
    return w.put(position_bits, 0).put(position_bits, position_class);
}

// A code-length code giving symbols 3 and 4 (literal/length code lengths 1 and 2)
// one bit each, so that literal/length lengths can be written as 0 or 1 bits.
BitWriter& two_symbol_length_code(BitWriter& w) {
    return w.put(5, 5).put(3, 0).put(3, 0).put(3, 0).put(2, 0).put(3, 1).put(3, 1);
}

struct Case {
    std::string name;
    const char* method;
    std::function<void(BitWriter&)> write;
    uint64_t original_size;
    DecodeStatus status;
    std::string output;  // checked when the status is ok
};

std::string blanks(size_t n) { return std::string(n, ' '); }

// A match that reaches back past the first byte copies the initial dictionary:
// blanks for every method but -lz5-, whose start is checked on its own below.
const Case kBeforeTheStart[] = {
    {"lh5 farthest", "-lh5-", [](BitWriter& w) { single_codes(w, 1, kMatch + 10, 13).put(12, 0xFFF); }, 10,
     DecodeStatus::ok, blanks(10)},
    {"lh6 far", "-lh6-", [](BitWriter& w) { single_codes(w, 1, kMatch + 256, 15, 5).put(14, 5); }, 256,
     DecodeStatus::ok, blanks(256)},
    {"lh7 farthest", "-lh7-", [](BitWriter& w) { single_codes(w, 1, kMatch + 3, 16, 5).put(15, 0x7FFF); }, 3,
     DecodeStatus::ok, blanks(3)},
    {"lhx farthest", "-lhx-", [](BitWriter& w) { single_codes(w, 1, kMatch + 4, 19, 5).put(18, 0x3FFFF); }, 4,
     DecodeStatus::ok, blanks(4)},
    {"lh4 within 4 KiB", "-lh4-", [](BitWriter& w) { single_codes(w, 1, kMatch + 3, 12).put(11, 0x7FF); }, 3,
     DecodeStatus::ok, blanks(3)},
    // The first symbol, a match of 60, with the initial tree, then position 4095.
    {"lh1 farthest", "-lh1-", [](BitWriter& w) { w.bytes({0xC5, 0xFF, 0xFC}); }, 60, DecodeStatus::ok, blanks(60)},
    {"lzs at ring 0", "-lzs-", [](BitWriter& w) { w.put(1, 0).put(11, 0).put(4, 15); }, 17, DecodeStatus::ok,
     blanks(17)},
    // A match running past the end of the output stops there.
    {"lh5 cut at the end", "-lh5-", [](BitWriter& w) { single_codes(w, 1, kMatch + 200, 0); }, 7,
     DecodeStatus::ok, blanks(7)},
    {"lh5 two blocks", "-lh5-",
     [](BitWriter& w) { single_codes(single_codes(w, 2, 'A', 0), 1, 'B', 0); }, 3, DecodeStatus::ok, "AAB"},
};

// Malformed static-Huffman headers and codes.
const Case kMalformed[] = {
    {"code-length code over-subscribed", "-lh5-",
     [](BitWriter& w) { w.put(16, 1).put(5, 3).put(3, 1).put(3, 1).put(3, 1).put(2, 0); }, 1,
     DecodeStatus::corrupt, ""},
    {"code-length code incomplete", "-lh5-",
     [](BitWriter& w) { w.put(16, 1).put(5, 2).put(3, 1).put(3, 2); }, 1, DecodeStatus::corrupt, ""},
    {"code length over 16", "-lh5-",
     [](BitWriter& w) { w.put(16, 1).put(5, 1).put(3, 7).put(10, 0x3FF).put(1, 0); }, 1, DecodeStatus::corrupt,
     ""},
    {"code-length count over 19", "-lh5-", [](BitWriter& w) { w.put(16, 1).put(5, 20); }, 1,
     DecodeStatus::corrupt, ""},
    {"code-length single symbol 19", "-lh5-", [](BitWriter& w) { w.put(16, 1).put(5, 0).put(5, 19); }, 1,
     DecodeStatus::corrupt, ""},
    {"literal/length count over 510", "-lh5-",
     [](BitWriter& w) { w.put(16, 1).put(5, 0).put(5, 0).put(9, 511); }, 1, DecodeStatus::corrupt, ""},
    {"literal/length single symbol 510", "-lh5-",
     [](BitWriter& w) { w.put(16, 1).put(5, 0).put(5, 0).put(9, 0).put(9, 510); }, 1, DecodeStatus::corrupt, ""},
    {"literal/length code incomplete", "-lh5-",
     [](BitWriter& w) { two_symbol_length_code(w.put(16, 1)).put(9, 1).put(1, 0); }, 1, DecodeStatus::corrupt,
     ""},
    {"literal/length code over-subscribed", "-lh5-",
     [](BitWriter& w) { two_symbol_length_code(w.put(16, 1)).put(9, 3).put(3, 0); }, 1, DecodeStatus::corrupt,
     ""},
    {"literal/length code empty", "-lh5-",
     // Code-length code: the single symbol 0, a run of one zero length.
     [](BitWriter& w) { w.put(16, 1).put(5, 0).put(5, 0).put(9, 1); }, 1, DecodeStatus::corrupt, ""},
    {"zero run past 510 symbols", "-lh5-",
     // Code-length code: symbols 2 (a run of 20 + 9 bits) and 3, one bit each.
     [](BitWriter& w) {
         w.put(16, 1).put(5, 4).put(3, 0).put(3, 0).put(3, 1).put(2, 0).put(3, 1).put(9, 510).put(1, 0).put(9, 491);
     },
     1, DecodeStatus::corrupt, ""},
    {"position count over 14", "-lh5-",
     [](BitWriter& w) { w.put(16, 1).put(5, 0).put(5, 0).put(9, 0).put(9, 'A').put(4, 15); }, 1,
     DecodeStatus::corrupt, ""},
    {"position single symbol 14", "-lh5-", [](BitWriter& w) { single_codes(w, 1, 'A', 14); }, 1,
     DecodeStatus::corrupt, ""},
    {"position single symbol 17 in lh7", "-lh7-", [](BitWriter& w) { single_codes(w, 1, 'A', 17, 5); }, 1,
     DecodeStatus::corrupt, ""},
    {"match with an empty position code", "-lh5-",
     [](BitWriter& w) { w.put(16, 1).put(5, 0).put(5, 0).put(9, 0).put(9, kMatch + 3).put(4, 1).put(3, 0); }, 3,
     DecodeStatus::corrupt, ""},
    {"lh4 distance past its 4 KiB window", "-lh4-",
     [](BitWriter& w) { single_codes(w, 1, kMatch + 3, 13).put(12, 0); }, 3, DecodeStatus::corrupt, ""},
    {"block ends, stream ends", "-lh5-", [](BitWriter& w) { single_codes(w, 2, 'A', 0); }, 3,
     DecodeStatus::truncated, ""},
    {"header cut short", "-lh7-", [](BitWriter& w) { w.put(16, 1).put(5, 0); }, 3, DecodeStatus::truncated, ""},
    {"lh1 ends early", "-lh1-", [](BitWriter& w) { w.bytes({0xC5, 0xFF, 0xFC}); }, 61, DecodeStatus::truncated,
     ""},
    {"lzs ends early", "-lzs-", [](BitWriter& w) { w.put(1, 1).put(8, 'x'); }, 2, DecodeStatus::truncated, ""},
    {"lz5 ends inside a match", "-lz5-", [](BitWriter& w) { w.bytes({0x00, 0x12}); }, 3,
     DecodeStatus::truncated, ""},
};

void run_cases(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        BitWriter w;
        c->write(w);
        const auto r = decode_with(*lzh::find_method(c->method), w.finish(), c->original_size);
        EXPECT_EQ(c->status, r.status) << c->name;
        if (c->status == DecodeStatus::ok) {
            EXPECT_EQ(c->output, std::string(r.bytes.begin(), r.bytes.end())) << c->name;
        }
        EXPECT_LE(r.bytes.size(), c->original_size) << c->name;
    }
}

TEST(HostileStreams, MatchesBeforeTheFirstByteCopyTheInitialDictionary) {
    run_cases(std::begin(kBeforeTheStart), std::end(kBeforeTheStart));
}

TEST(HostileStreams, MalformedCodesAndShortStreamsAreRejected) { run_cases(std::begin(kMalformed), std::end(kMalformed)); }

TEST(HostileStreams, BlockSizeZeroMeans65536Codes) {
    BitWriter w;
    single_codes(single_codes(w, 0, 'A', 0), 1, 'B', 0);
    const auto r = decode_with(*lzh::find_method("-lh5-"), w.finish(), 65537);
    ASSERT_EQ(DecodeStatus::ok, r.status);
    EXPECT_EQ(std::string(65536, 'A') + "B", std::string(r.bytes.begin(), r.bytes.end()));
}

// -lz5-'s ring starts with 13 copies of every byte value, the values upwards and
// downwards, 128 zeros and 110 blanks, then 18 zeros where writing begins. Matches
// of 18 bytes at every position read it all back, each copying the bytes it is
// about to overwrite.
TEST(HostileStreams, Lz5StartsFromItsPatternedRing) {
    std::vector<uint8_t> ring;
    for (unsigned v = 0; v < 256; ++v) ring.insert(ring.end(), 13, static_cast<uint8_t>(v));
    for (unsigned v = 0; v < 256; ++v) ring.push_back(static_cast<uint8_t>(v));
    for (unsigned v = 0; v < 256; ++v) ring.push_back(static_cast<uint8_t>(255 - v));
    ring.insert(ring.end(), 128, 0);
    ring.insert(ring.end(), 110, ' ');
    ring.insert(ring.end(), 18, 0);
    ASSERT_EQ(4096u, ring.size());

    std::vector<std::pair<unsigned, unsigned>> matches{{4078, 18}};  // (position, length)
    for (unsigned p = 0; p < 4078; p += 18) matches.push_back({p, std::min(18u, 4078 - p)});
    BitWriter w;
    for (size_t i = 0; i < matches.size(); ++i) {
        if (i % 8 == 0) w.put(8, 0);  // eight matches follow
        const auto [position, length] = matches[i];
        w.put(8, position & 0xFF).put(8, ((position >> 4) & 0xF0) | (length - 3));
    }
    const auto r = decode_with(*lzh::find_method("-lz5-"), w.finish(), 4096);
    ASSERT_EQ(DecodeStatus::ok, r.status);
    std::vector<uint8_t> expected(ring.begin() + 4078, ring.end());
    expected.insert(expected.end(), ring.begin(), ring.begin() + 4078);
    EXPECT_TRUE(expected == r.bytes);
}

TEST(HostileStreams, RefusedOutputIsReportedByEveryMethod) {
    for (const Case& c : kBeforeTheStart) {
        BitWriter w;
        c.write(w);
        const auto r = decode_with(*lzh::find_method(c.method), w.finish(), c.original_size, SIZE_MAX, 0);
        EXPECT_EQ(DecodeStatus::output_refused, r.status) << c.name;
    }
}

}  // namespace
