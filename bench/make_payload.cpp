// Writes the benchmark payload: SIZE bytes (default 64 MiB) of mixed data in 64 KiB
// pieces, chosen by a fixed pseudo-random sequence so that every run and every
// machine gets the same bytes: prose-like text (about half), structured binary
// records like those of executables and tables (about a third), and random noise.
// With --only KIND every piece is of that kind (text, binary or noise), so that a
// method can be measured on the data it suits best; the mixed default is unchanged.
//   make_payload FILE [SIZE] [--only text|binary|noise]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class Random {
public:
    uint32_t next() {
        x_ ^= x_ << 13;
        x_ ^= x_ >> 17;
        x_ ^= x_ << 5;
        return x_;
    }
    uint32_t below(uint32_t n) { return next() % n; }

private:
    uint32_t x_ = 2463534242u;
};

std::vector<std::string> make_vocabulary(Random& r) {
    static const char* const kSyllables[] = {"ka", "ne", "to", "ri", "an", "the", "or",  "en", "us",  "sho",
                                             "mi", "ta", "de", "in", "ar", "ex",  "pro", "ly", "ing", "ed"};
    std::vector<std::string> words;
    for (int i = 0; i < 3000; ++i) {
        std::string w;
        for (uint32_t n = 1 + r.below(3) + (r.below(4) == 0); n > 0; --n) w += kSyllables[r.below(20)];
        words.push_back(w);
    }
    return words;
}

void text(Random& r, const std::vector<std::string>& words, std::string& out, size_t n) {
    const size_t end = out.size() + n;
    while (out.size() < end) {
        // Frequent words are far more common, as in real prose.
        const uint32_t rank = r.below(8) ? r.below(r.below(8) ? 60 : 3000) : r.below(3000);
        std::string w = words[rank];
        if (r.below(12) == 0) w[0] = static_cast<char>(w[0] - 32);
        out += w;
        const uint32_t p = r.below(40);
        out += p == 0 ? ".\r\n" : p < 3 ? ", " : " ";
    }
    out.resize(end);
}

void records(Random& r, std::string& out, size_t n) {
    const size_t end = out.size() + n;
    uint32_t id = r.next() & 0xFFFF;
    while (out.size() < end) {
        const uint32_t fields[4] = {id++, r.below(16), 0x00400000u + 16 * r.below(4096), r.below(3) ? 0u : r.next()};
        for (uint32_t f : fields)
            for (int k = 0; k < 4; ++k) out += static_cast<char>(f >> (8 * k));
    }
    out.resize(end);
}

void noise(Random& r, std::string& out, size_t n) {
    for (size_t i = 0; i < n; ++i) out += static_cast<char>(r.next() >> 24);
}

enum class Kind { mixed, text, binary, noise };

bool parse_kind(const char* name, Kind& kind) {
    const struct { const char* name; Kind kind; } kinds[] = {
            {"text", Kind::text}, {"binary", Kind::binary}, {"noise", Kind::noise}};
    for (const auto& k : kinds)
        if (std::strcmp(name, k.name) == 0) return kind = k.kind, true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Kind only = Kind::mixed;
    if (argc > 2 && std::strcmp(argv[argc - 2], "--only") == 0) {
        if (!parse_kind(argv[argc - 1], only)) argc = 0;
        argc -= 2;
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_payload FILE [SIZE] [--only text|binary|noise]\n");
        return 2;
    }
    const size_t size = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : size_t{64} << 20;
    Random r;
    const auto words = make_vocabulary(r);
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) return std::perror(argv[1]), 1;
    std::string piece;
    for (size_t done = 0; done < size; done += piece.size()) {
        piece.clear();
        const size_t n = std::min<size_t>(65536, size - done);
        // The draw is made in every mode, so that the pieces' contents stay those of the mix.
        const uint32_t draw = r.below(20);
        const uint32_t kind = only == Kind::text ? 0 : only == Kind::binary ? 10 : only == Kind::noise ? 19 : draw;
        if (kind < 10)
            text(r, words, piece, n);
        else if (kind < 17)
            records(r, piece, n);
        else
            noise(r, piece, n);
        std::fwrite(piece.data(), 1, piece.size(), f);
    }
    return std::fclose(f) == 0 ? 0 : 1;
}
