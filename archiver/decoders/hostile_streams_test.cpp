// Hand-made streams: what the first bytes may copy from before anything was
// written (checked against lhasa), and malformed data of every kind, which must be
// reported as corrupt or truncated and never read or write out of bounds (the
// tests also run under AddressSanitizer).
#include "archiver/decoders/decoder.h"
#include "archiver/decoders/test_fixtures.h"
#include "archiver/decoders/test_streams.h"
#include "archiver/tools/bit_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using lzh::DecodeStatus;
using namespace lzh::testing;
using lzh::tools::BitWriter;

// Static-Huffman block headers. A count of 0 sends a single symbol that takes no
// bits: with such codes a block is a sequence of one repeated code.
constexpr unsigned kMatch = 253;  // literal/length symbol of a match = kMatch + length

BitWriter& single_codes(BitWriter& w, unsigned block_size, unsigned literal_length, unsigned position_class,
                        unsigned position_bits = 4) {
    w.put(block_size, 16).put(0, 5).put(0, 5).put(0, 9).put(literal_length, 9);
    return w.put(0, position_bits).put(position_class, position_bits);
}

// A code-length code giving symbols 3 and 4 (literal/length code lengths 1 and 2)
// one bit each, so that literal/length lengths can be written as 0 or 1 bits.
BitWriter& two_symbol_length_code(BitWriter& w) {
    return w.put(5, 5).put(0, 3).put(0, 3).put(0, 3).put(0, 2).put(1, 3).put(1, 3);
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
// blanks for every method but -lz5-, whose start is checked against lhasa
// (real_streams_test.cpp).
const Case kBeforeTheStart[] = {
    {"lh5 farthest", "-lh5-", [](BitWriter& w) { single_codes(w, 1, kMatch + 10, 13).put(0xFFF, 12); }, 10,
     DecodeStatus::ok, blanks(10)},
    {"lh6 far", "-lh6-", [](BitWriter& w) { single_codes(w, 1, kMatch + 256, 15, 5).put(5, 14); }, 256,
     DecodeStatus::ok, blanks(256)},
    {"lh7 farthest", "-lh7-", [](BitWriter& w) { single_codes(w, 1, kMatch + 3, 16, 5).put(0x7FFF, 15); }, 3,
     DecodeStatus::ok, blanks(3)},
    {"lhx farthest", "-lhx-", [](BitWriter& w) { single_codes(w, 1, kMatch + 4, 19, 5).put(0x3FFFF, 18); }, 4,
     DecodeStatus::ok, blanks(4)},
    {"lh4 within 4 KiB", "-lh4-", [](BitWriter& w) { single_codes(w, 1, kMatch + 3, 12).put(0x7FF, 11); }, 3,
     DecodeStatus::ok, blanks(3)},
    // The first symbol, a match of 60, with the initial tree, then position 4095.
    {"lh1 farthest", "-lh1-",
     [](BitWriter& w) {
         w.bytes({0xC5, 0xFF, 0xFC});
     },
     60, DecodeStatus::ok, blanks(60)},
    {"lzs at ring 0", "-lzs-", [](BitWriter& w) { w.put(0, 1).put(0, 11).put(15, 4); }, 17, DecodeStatus::ok,
     blanks(17)},
    // A match running past the end of the output stops there.
    {"lh5 cut at the end", "-lh5-", [](BitWriter& w) { single_codes(w, 1, kMatch + 200, 0); }, 7, DecodeStatus::ok,
     blanks(7)},
    {"lh5 two blocks", "-lh5-", [](BitWriter& w) { single_codes(single_codes(w, 2, 'A', 0), 1, 'B', 0); }, 3,
     DecodeStatus::ok, "AAB"},
};

// Malformed static-Huffman headers and codes.
const Case kMalformed[] = {
    {"code-length code over-subscribed", "-lh5-",
     [](BitWriter& w) { w.put(1, 16).put(3, 5).put(1, 3).put(1, 3).put(1, 3).put(0, 2); }, 1, DecodeStatus::corrupt,
     ""},
    {"code-length code incomplete", "-lh5-", [](BitWriter& w) { w.put(1, 16).put(2, 5).put(1, 3).put(2, 3); }, 1,
     DecodeStatus::corrupt, ""},
    {"code length over 16", "-lh5-", [](BitWriter& w) { w.put(1, 16).put(1, 5).put(7, 3).put(0x3FF, 10).put(0, 1); }, 1,
     DecodeStatus::corrupt, ""},
    {"code-length count over 19", "-lh5-", [](BitWriter& w) { w.put(1, 16).put(20, 5); }, 1, DecodeStatus::corrupt, ""},
    {"code-length single symbol 19", "-lh5-", [](BitWriter& w) { w.put(1, 16).put(0, 5).put(19, 5); }, 1,
     DecodeStatus::corrupt, ""},
    {"literal/length count over 510", "-lh5-", [](BitWriter& w) { w.put(1, 16).put(0, 5).put(0, 5).put(511, 9); }, 1,
     DecodeStatus::corrupt, ""},
    {"literal/length single symbol 510", "-lh5-",
     [](BitWriter& w) { w.put(1, 16).put(0, 5).put(0, 5).put(0, 9).put(510, 9); }, 1, DecodeStatus::corrupt, ""},
    {"literal/length code incomplete", "-lh5-",
     [](BitWriter& w) { two_symbol_length_code(w.put(1, 16)).put(1, 9).put(0, 1); }, 1, DecodeStatus::corrupt, ""},
    {"literal/length code over-subscribed", "-lh5-",
     [](BitWriter& w) { two_symbol_length_code(w.put(1, 16)).put(3, 9).put(0, 3); }, 1, DecodeStatus::corrupt, ""},
    {"literal/length code empty", "-lh5-",
     // Code-length code: the single symbol 0, a run of one zero length.
     [](BitWriter& w) { w.put(1, 16).put(0, 5).put(0, 5).put(1, 9); }, 1, DecodeStatus::corrupt, ""},
    {"zero run past 510 symbols", "-lh5-",
     // Code-length code: symbols 2 (a run of 20 + 9 bits) and 3, one bit each.
     [](BitWriter& w) {
         w.put(1, 16).put(4, 5).put(0, 3).put(0, 3).put(1, 3).put(0, 2).put(1, 3).put(510, 9).put(0, 1).put(491, 9);
     },
     1, DecodeStatus::corrupt, ""},
    {"position count over 14", "-lh5-",
     [](BitWriter& w) { w.put(1, 16).put(0, 5).put(0, 5).put(0, 9).put('A', 9).put(15, 4); }, 1, DecodeStatus::corrupt,
     ""},
    {"position single symbol 14", "-lh5-", [](BitWriter& w) { single_codes(w, 1, 'A', 14); }, 1, DecodeStatus::corrupt,
     ""},
    {"position single symbol 17 in lh7", "-lh7-", [](BitWriter& w) { single_codes(w, 1, 'A', 17, 5); }, 1,
     DecodeStatus::corrupt, ""},
    {"match with an empty position code", "-lh5-",
     [](BitWriter& w) { w.put(1, 16).put(0, 5).put(0, 5).put(0, 9).put(kMatch + 3, 9).put(1, 4).put(0, 3); }, 3,
     DecodeStatus::corrupt, ""},
    {"lh4 distance past its 4 KiB window", "-lh4-", [](BitWriter& w) { single_codes(w, 1, kMatch + 3, 13).put(0, 12); },
     3, DecodeStatus::corrupt, ""},
    {"block ends, stream ends", "-lh5-", [](BitWriter& w) { single_codes(w, 2, 'A', 0); }, 3, DecodeStatus::truncated,
     ""},
    {"header cut short", "-lh7-", [](BitWriter& w) { w.put(1, 16).put(0, 5); }, 3, DecodeStatus::truncated, ""},
    {"lh1 ends early", "-lh1-",
     [](BitWriter& w) {
         w.bytes({0xC5, 0xFF, 0xFC});
     },
     61, DecodeStatus::truncated, ""},
    {"lzs ends early", "-lzs-", [](BitWriter& w) { w.put(1, 1).put('x', 8); }, 2, DecodeStatus::truncated, ""},
    {"lz5 ends inside a match", "-lz5-",
     [](BitWriter& w) {
         w.bytes({0x00, 0x12});
     },
     3, DecodeStatus::truncated, ""},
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

TEST(HostileStreams, MalformedCodesAndShortStreamsAreRejected) {
    run_cases(std::begin(kMalformed), std::end(kMalformed));
}

TEST(HostileStreams, BlockSizeZeroMeans65536Codes) {
    BitWriter w;
    single_codes(single_codes(w, 0, 'A', 0), 1, 'B', 0);
    const auto r = decode_with(*lzh::find_method("-lh5-"), w.finish(), 65537);
    ASSERT_EQ(DecodeStatus::ok, r.status);
    EXPECT_EQ(std::string(65536, 'A') + "B", std::string(r.bytes.begin(), r.bytes.end()));
}

// Codes of one symbol take no bits, so a block of them leaves the input where it
// is: with more input behind it, the decoders' fast loops decode such a block too.
TEST(HostileStreams, CodesOfNoBitsDecodeWithInputBehindThem) {
    struct NoBitsCase {
        const char* method;
        unsigned position_bits;
    };
    const NoBitsCase kMethods[] = {{"-lh4-", 4}, {"-lh5-", 4}, {"-lh6-", 5}, {"-lh7-", 5}, {"-lhx-", 5}};
    const auto padded = [](BitWriter& w) {
        for (int i = 0; i < 64; ++i) w.put(0x5A, 8);
        return w.finish();
    };
    for (const NoBitsCase& c : kMethods) {
        const lzh::MethodInfo& method = *lzh::find_method(c.method);
        BitWriter literals;
        single_codes(literals, 0, 'A', 0, c.position_bits);
        const auto a = decode_with(method, padded(literals), 65536);
        ASSERT_EQ(DecodeStatus::ok, a.status) << c.method;
        EXPECT_EQ(std::string(65536, 'A'), std::string(a.bytes.begin(), a.bytes.end())) << c.method;
        // "AB", then 1000 matches of 10 bytes at distance 2 (position class 1).
        BitWriter matches;
        single_codes(single_codes(matches, 1, 'A', 0, c.position_bits), 1, 'B', 0, c.position_bits);
        single_codes(matches, 1000, kMatch + 10, 1, c.position_bits);
        std::string ab;
        for (int i = 0; i < 5001; ++i) ab += "AB";
        const auto m = decode_with(method, padded(matches), ab.size());
        ASSERT_EQ(DecodeStatus::ok, m.status) << c.method;
        EXPECT_EQ(ab, std::string(m.bytes.begin(), m.bytes.end())) << c.method;
    }
}

TEST(HostileStreams, RefusedOutputIsReportedByEveryMethod) {
    for (const Case& c : kBeforeTheStart) {
        BitWriter w;
        c.write(w);
        const auto r = decode_with(*lzh::find_method(c.method), w.finish(), c.original_size, SIZE_MAX, 0);
        EXPECT_EQ(DecodeStatus::output_refused, r.status) << c.name;
    }
}

// Inputs that once crashed fuzz_rare (fuzz/fuzz_rare.cpp reads them the same
// way): first byte the method and read size, three bytes the original size.
TEST(HostileStreams, RareFuzzCrashInputsDecodeWithinTheirSize) {
    static const char* const kMethods[] = {"-lh2-", "-lh3-", "-lk7-", "-pm1-", "-pm2-"};
    static const char* const kInputs[] = {"window_overlap_0568e689.bin", "window_overlap_07ca2a97.bin",
                                          "window_overlap_8700a8fa.bin", "window_overlap_c44fd087.bin",
                                          "window_overlap_c79026e2.bin", "window_overlap_cd340eb8.bin"};
    for (const char* name : kInputs) {
        const auto data = rare_fixture(std::string("fuzz_crashes/") + name);
        ASSERT_GE(data.size(), 4u);
        const lzh::MethodInfo* m = lzh::find_method(kMethods[data[0] % 5]);
        ASSERT_NE(nullptr, m) << name;
        const size_t piece = data[0] / 5 % 2 ? 1 + data[0] / 5 % 97 : SIZE_MAX;
        const uint64_t size = (data[1] | data[2] << 8 | data[3] << 16) & 0x1FFFFF;
        const std::vector<uint8_t> packed(data.begin() + 4, data.end());
        const auto out = decode_with(*m, packed, size, piece);
        EXPECT_LE(out.bytes.size(), size) << name;
        if (out.status == DecodeStatus::ok) {
            EXPECT_EQ(size, out.bytes.size()) << name;
        }
    }
}

}  // namespace
