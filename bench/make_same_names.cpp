// make_same_names COUNT FILE: writes an archive of COUNT stored entries, all
// named same.txt, each with its own content.
#include "archiver/tools/same_names.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: make_same_names COUNT FILE\n", stderr);
        return 2;
    }
    const std::vector<uint8_t> archive =
        lzh::tools::same_name_archive("same.txt", static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)));
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(archive.data(), 1, archive.size(), out) != archive.size() || std::fclose(out) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
