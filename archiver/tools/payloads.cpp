#include "archiver/tools/payloads.h"

namespace lzh::tools {
namespace {

// A small fixed generator, so that every build makes the same bytes.
struct Random {
    uint32_t state;
    uint32_t next() {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    }
};

std::vector<uint8_t> text(size_t n) {
    static const char* const kWords[] = {"archive ", "window ", "tree ",      "code ", "length ",
                                         "the ",     "of ",     "folder\r\n", "file ", "symbol "};
    Random r{1};
    std::vector<uint8_t> out;
    while (out.size() < n) {
        const std::string w = kWords[r.next() % 10];
        out.insert(out.end(), w.begin(), w.end());
    }
    out.resize(n);
    return out;
}

}  // namespace

std::vector<Payload> payloads() {
    Random r{7};
    std::vector<uint8_t> noise(12000), runs, mixed;
    for (auto& b : noise) b = static_cast<uint8_t>(r.next());
    for (unsigned i = 0; i < 120; ++i) {  // one draw per statement: the same bytes from every compiler
        const size_t length = r.next() % 4 == 0 ? 700 : 1 + r.next() % 40;
        const auto value = static_cast<uint8_t>(r.next());
        runs.insert(runs.end(), length, value);
    }
    const auto words = text(30000);
    for (size_t i = 0; i < 60000; ++i)  // text, binary tables and noise in turns
        mixed.push_back((i / 4096) % 3 == 0   ? words[i % words.size()]
                        : (i / 4096) % 3 == 1 ? static_cast<uint8_t>(i * 7 + (i >> 8))
                                              : static_cast<uint8_t>(r.next()));
    return {{"empty.bin", {}},    {"one.txt", {'A'}}, {"text.txt", text(5000)},
            {"noise.bin", noise}, {"runs.bin", runs}, {"mixed.bin", mixed}};
}

}  // namespace lzh::tools
