// Writes the archives of the methods that no packaged tool writes, with our own
// encoders: make_rare_fixtures OUTDIR. The payloads are those of payloads.cpp.
#include "archiver/decoders/crc16.h"
#include "archiver/tools/lzh_writer.h"
#include "archiver/tools/payloads.h"
#include "archiver/tools/pm2_encoder.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using lzh::tools::EntryToWrite;

void write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

EntryToWrite entry(const std::string& method, const lzh::tools::Payload& p, std::vector<uint8_t> packed) {
    EntryToWrite e;
    e.method = method;
    e.name = p.name;
    e.packed = std::move(packed);
    e.original_size = p.bytes.size();
    e.crc = lzh::crc16(0, p.bytes.data(), p.bytes.size());
    return e;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_rare_fixtures OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<EntryToWrite> pma;
    for (const auto& p : lzh::tools::payloads()) {
        // PMarc stores what it cannot shrink; its level-0 headers may carry a
        // comment after the CRC, which must not be taken for a Unix area.
        auto e = p.bytes.size() < 2 ? entry("-pm0-", p, p.bytes) : entry("-pm2-", p, lzh::tools::encode_pm2(p.bytes));
        if (p.name == "text.txt") e.extra = {'U', 0, 'c', 'o', 'm', 'm', 'e', 'n', 't', 0, 0, 0};
        pma.push_back(std::move(e));
    }
    write(dir + "/ours_pm2.pma", lzh::tools::lzh_archive(pma));
    return 0;
}
