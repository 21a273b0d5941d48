// Fixture files for the decoder tests, found in the source tree that the binary was
// built from (its path is compiled in), whatever folder the binary runs in: the
// testdata folder beside this file, the rare-method archives of archiver/tests/rare,
// and the shared corpus of real-world archives, through KAPELU_CORPUS or next to
// the source tree. The payload generators match make_fixtures.py.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lzh::testing {

inline std::string source_dir() { return LZH_SOURCE_DIR; }

inline std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    EXPECT_TRUE(f.good()) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline std::vector<uint8_t> testdata(const std::string& name) {
    return read_file(source_dir() + "/archiver/decoders/testdata/" + name);
}

inline std::vector<uint8_t> rare_fixture(const std::string& name) {
    return read_file(source_dir() + "/archiver/tests/rare/" + name);
}

// The corpus folder, or "" when it is missing outside CI (in CI that fails).
inline std::string corpus_dir() {
    const char* env = std::getenv("KAPELU_CORPUS");
    const std::string dir = env ? env : source_dir() + "/../shared/lzh-corpus";
    if (std::ifstream(dir + "/MANIFEST.tsv").good()) return dir;
    if (std::getenv("CI")) ADD_FAILURE() << "the LZH corpus is missing at " << dir;
    return "";
}
// The generator of make_fixtures.py.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : x_(seed) {}
    uint32_t next() {
        x_ = static_cast<uint32_t>((uint64_t{x_} * 1103515245u + 12345u) & 0x7FFFFFFFu);
        return x_ >> 16;
    }

private:
    uint32_t x_;
};

// make_fixtures.big_payload: 3 MiB of long repeats, some reaching 65000 bytes back.
inline std::vector<uint8_t> big_payload(size_t n = 3 * 1024 * 1024) {
    Lcg r(11);
    std::vector<std::vector<uint8_t>> phrases;
    for (unsigned k = 0; k < 8; ++k) {
        std::vector<uint8_t> p;
        for (unsigned i = 0; i < 40 + 9 * k; ++i) p.push_back(static_cast<uint8_t>(i * 7 + k));
        phrases.push_back(p);
    }
    std::vector<uint8_t> out;
    while (out.size() < n) {
        const uint32_t v = r.next();
        out.insert(out.end(), phrases[v % 8].begin(), phrases[v % 8].end());
        if (v % 5 == 0) {
            out.push_back(static_cast<uint8_t>(v & 0xFF));
            out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        }
        if (v % 97 == 0) {
            const size_t start = out.size() > 65000 ? out.size() - 65000 : 0;
            const size_t len = std::min<size_t>(200, out.size() - start);
            for (size_t i = 0; i < len; ++i) out.push_back(out[start + i]);
        }
    }
    out.resize(n);
    return out;
}

// make_fixtures.skewed_letters: letters of English-like frequencies.
inline std::vector<uint8_t> skewed_letters(size_t n = 70000) {
    static const char kLetters[] = "eeeeettaaoinshr\n";
    Lcg r(5);
    std::vector<uint8_t> out(n);
    for (auto& b : out) b = static_cast<uint8_t>(kLetters[r.next() % 16]);
    return out;
}

}  // namespace lzh::testing
