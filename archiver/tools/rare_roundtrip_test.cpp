// Our encoders through our decoders: every payload comes back unchanged, and a
// stream cut short or damaged is reported, never read out of bounds.
#include "archiver/decoders/decoder.h"
#include "archiver/decoders/test_streams.h"
#include "archiver/tools/lh2_encoder.h"
#include "archiver/tools/lk7_encoder.h"
#include "archiver/tools/payloads.h"
#include "archiver/tools/pm1_encoder.h"
#include "archiver/tools/pm2_encoder.h"

#include <gtest/gtest.h>

namespace {

using lzh::DecodeStatus;
using lzh::testing::decode_with;

struct Codec {
    const char* method;
    std::vector<uint8_t> (*encode)(const std::vector<uint8_t>&);
};
std::vector<uint8_t> encode_pm1_tree0(const std::vector<uint8_t>& data) { return lzh::tools::encode_pm1(data); }
std::vector<uint8_t> encode_lh2_lha(const std::vector<uint8_t>& data) { return lzh::tools::encode_lh2(data); }
std::vector<uint8_t> encode_lh2_jlha(const std::vector<uint8_t>& data) {
    return lzh::tools::encode_lh2(data, lzh::tools::Lh2Form::jlha);
}
const Codec kCodecs[] = {{"-pm1-", encode_pm1_tree0},
                         {"-pm2-", lzh::tools::encode_pm2},
                         {"-lk7-", lzh::tools::encode_lk7},
                         {"-lh2-", encode_lh2_lha},
                         {"-lh2-jlha", encode_lh2_jlha}};
// A failing case names its method rather than its bytes.
void PrintTo(const Codec& c, std::ostream* os) { *os << c.method; }

class RoundTrip : public ::testing::TestWithParam<Codec> {};

TEST_P(RoundTrip, EveryPayloadComesBackUnchanged) {
    const lzh::MethodInfo* m = lzh::find_method(GetParam().method);
    ASSERT_NE(nullptr, m);
    for (const auto& p : lzh::tools::payloads()) {
        const auto packed = GetParam().encode(p.bytes);
        const auto out = decode_with(*m, packed, p.bytes.size(), 333);
        EXPECT_EQ(DecodeStatus::ok, out.status) << p.name;
        EXPECT_TRUE(out.bytes == p.bytes) << p.name;
    }
}

// Long enough for the decoders' fast loops to run across several flushes of the
// window, over stretches of text, tables and noise.
TEST_P(RoundTrip, LongPayloadComesBackUnchangedAcrossFlushes) {
    const lzh::MethodInfo* m = lzh::find_method(GetParam().method);
    const auto mixed = lzh::tools::payloads().back().bytes;
    std::vector<uint8_t> data;
    for (unsigned copy = 0; copy < 12; ++copy)
        for (const uint8_t b : mixed) data.push_back(static_cast<uint8_t>(b + copy));
    const auto packed = GetParam().encode(data);
    for (const size_t chunk : {size_t{4093}, SIZE_MAX}) {
        const auto out = decode_with(*m, packed, data.size(), chunk);
        EXPECT_EQ(DecodeStatus::ok, out.status) << chunk;
        EXPECT_TRUE(out.bytes == data) << chunk;
    }
}

TEST_P(RoundTrip, ShortStreamIsTruncatedAndRefusedOutputStops) {
    const lzh::MethodInfo* m = lzh::find_method(GetParam().method);
    const auto mixed = lzh::tools::payloads().back().bytes;
    const auto packed = GetParam().encode(mixed);
    const std::vector<uint8_t> cut(packed.begin(), packed.begin() + packed.size() / 2);
    EXPECT_EQ(DecodeStatus::truncated, decode_with(*m, cut, mixed.size()).status);
    EXPECT_EQ(DecodeStatus::output_refused, decode_with(*m, packed, mixed.size(), SIZE_MAX, 5000).status);
}

TEST_P(RoundTrip, DamagedStreamsStopWithinTheirSize) {
    const lzh::MethodInfo* m = lzh::find_method(GetParam().method);
    const auto text = lzh::tools::payloads()[2].bytes;
    const auto packed = GetParam().encode(text);
    unsigned reported = 0;
    for (size_t at = 0; at < packed.size(); at += 7) {
        auto damaged = packed;
        damaged[at] ^= 0x5A;
        const auto out = decode_with(*m, damaged, text.size());
        EXPECT_LE(out.bytes.size(), text.size());
        reported += out.status != DecodeStatus::ok || out.bytes != text;
    }
    EXPECT_GT(reported, 0u);
}

// PMarc 1 readers take bits past the end as zeros and archives rely on that:
// a stream without its trailing zero bytes still decodes.
TEST(Pm1, ZeroBitsPastTheEndAreRead) {
    const lzh::MethodInfo* m = lzh::find_method("-pm1-");
    ASSERT_NE(nullptr, m);
    unsigned stripped = 0;
    for (const auto& p : lzh::tools::payloads()) {
        auto packed = lzh::tools::encode_pm1(p.bytes);
        while (!packed.empty() && packed.back() == 0) packed.pop_back(), ++stripped;
        const auto out = decode_with(*m, packed, p.bytes.size());
        EXPECT_EQ(DecodeStatus::ok, out.status) << p.name;
        EXPECT_TRUE(out.bytes == p.bytes) << p.name;
    }
    EXPECT_GT(stripped, 0u);
}

// The two forms of -lh2- part only where a match comes while 64 bytes or fewer
// lie behind (the distance tree still has its one symbol): `n` distinct bytes,
// then pieces of them again, so that the first match starts at byte `n` and
// distances on both sides of 64 follow.
TEST(Lh2Forms, PartExactlyWhenAMatchStartsWithinTheFirst65Bytes) {
    const lzh::MethodInfo* lha = lzh::find_method("-lh2-");
    const lzh::MethodInfo* jlha = lzh::find_method("-lh2-jlha");
    ASSERT_NE(nullptr, lha);
    ASSERT_NE(nullptr, jlha);
    for (const unsigned n : {20u, 64u, 65u, 100u}) {
        std::vector<uint8_t> data;
        for (unsigned i = 0; i < n; ++i) data.push_back(static_cast<uint8_t>(i * 37 + 11));
        for (unsigned round = 0; round < 40; ++round) {
            const unsigned from = round * 7 % (n - 8);
            data.insert(data.end(), data.begin() + from, data.begin() + from + 5 + round % 4);
            data.push_back(static_cast<uint8_t>(200 + round));
        }
        const auto as_lha = encode_lh2_lha(data), as_jlha = encode_lh2_jlha(data);
        const bool early = n <= 64;
        EXPECT_EQ(early, as_lha != as_jlha) << n;
        for (const auto* stream : {&as_lha, &as_jlha}) {
            const bool jlha_form = stream == &as_jlha;
            const auto own = decode_with(jlha_form ? *jlha : *lha, *stream, data.size());
            EXPECT_EQ(DecodeStatus::ok, own.status) << n;
            EXPECT_TRUE(own.bytes == data) << n;
            const auto other = decode_with(jlha_form ? *lha : *jlha, *stream, data.size());
            EXPECT_EQ(early, other.status != DecodeStatus::ok || other.bytes != data) << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rare, RoundTrip, ::testing::ValuesIn(kCodecs), [](const auto& p) {
    std::string name;
    for (const char c : std::string(p.param.method))
        if (c != '-') name += c;
    return name;
});

}  // namespace
