// Writes the archives of quirk_fixtures.h into archiver/tests/quirks and, as
// seeds of the reader's fuzz target, into fuzz/seeds: make_quirk_fixtures ROOT,
// ROOT being the source tree (it reads archiver/decoders/testdata from there).
#include "archiver/tools/quirk_fixtures.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::vector<uint8_t> read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return std::fprintf(stderr, "usage: make_quirk_fixtures SOURCE_ROOT\n"), 2;
    const std::string root = argv[1];
    const std::vector<uint8_t> stream = read(root + "/archiver/decoders/testdata/small.lh5");
    std::vector<uint8_t> plain = read(root + "/archiver/decoders/testdata/mixed.bin");
    if (stream.empty() || plain.size() < 3000)
        return std::fprintf(stderr, "no decoder test data under %s\n", argv[1]), 1;
    plain.resize(3000);
    for (const auto& archive : lzh::tools::quirk_archives(stream, plain)) {
        if (!write(root + "/archiver/tests/quirks/" + archive.name, archive.bytes) ||
            !write(root + "/fuzz/seeds/archive_quirk_" + archive.name, archive.bytes))
            return std::fprintf(stderr, "cannot write %s\n", archive.name.c_str()), 1;
    }
    return 0;
}
