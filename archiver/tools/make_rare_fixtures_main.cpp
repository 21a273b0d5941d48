// Writes the archives of the methods that no packaged tool writes, with our own
// encoders: make_rare_fixtures OUTDIR. The payloads are those of payloads.cpp.
// For benchmarks, make_rare_fixtures --pack -pm1-|-pm2-|-lk7-|-lh2- FILE ARCHIVE packs
// one file into a one-entry archive (-lh2- in LHA 2.x's form).
#include "archiver/decoders/crc16.h"
#include "archiver/tools/lh2_encoder.h"
#include "archiver/tools/lk7_encoder.h"
#include "archiver/tools/lzh_writer.h"
#include "archiver/tools/macbinary_payloads.h"
#include "archiver/tools/payloads.h"
#include "archiver/tools/pm1_encoder.h"
#include "archiver/tools/pm2_encoder.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using lzh::tools::EntryToWrite;

void write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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
    if (argc == 5 && std::string(argv[1]) == "--pack") {
        std::ifstream in(argv[3], std::ios::binary);
        const lzh::tools::Payload p{"payload.bin",
                                    {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
        const std::string method = argv[2];
        std::vector<uint8_t> (*const encode)(const std::vector<uint8_t>&) =
            method == "-pm2-"   ? lzh::tools::encode_pm2
            : method == "-pm1-" ? +[](const std::vector<uint8_t>& data) { return lzh::tools::encode_pm1(data); }
            : method == "-lk7-" ? lzh::tools::encode_lk7
            : method == "-lh2-" ? +[](const std::vector<uint8_t>& data) { return lzh::tools::encode_lh2(data); }
                                : nullptr;
        if (!encode) return std::fprintf(stderr, "no encoder for %s\n", argv[2]), 2;
        auto e = entry(method, p, encode(p.bytes));
        e.level = 1;
        write(argv[4], lzh::tools::lzh_archive({e}));
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_rare_fixtures OUTDIR | --pack METHOD FILE ARCHIVE\n");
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

    // -pm1-, with the literal tree that reaches every range, and with two more.
    std::vector<EntryToWrite> pm1;
    for (const auto& p : lzh::tools::payloads())
        pm1.push_back(p.bytes.empty() ? entry("-pm0-", p, p.bytes)
                                      : entry("-pm1-", p, lzh::tools::encode_pm1(p.bytes)));
    const auto text = lzh::tools::payloads()[2];
    for (unsigned tree : {13u, 16u}) {
        auto e = entry("-pm1-", {"tree" + std::to_string(tree) + ".txt", text.bytes},
                       lzh::tools::encode_pm1(text.bytes, tree));
        pm1.push_back(e);
    }
    write(dir + "/ours_pm1.pma", lzh::tools::lzh_archive(pm1));

    // -lk7- under its own name, and as LHARK writes it: "-lh7-", level 1, OS ' '.
    std::vector<EntryToWrite> lk7, lhark;
    for (const auto& p : lzh::tools::payloads()) {
        auto e = entry("-lk7-", p, lzh::tools::encode_lk7(p.bytes));
        e.level = 1;
        e.os_id = ' ';
        lk7.push_back(e);
        e.method = "-lh7-";
        lhark.push_back(e);
    }
    write(dir + "/ours_lk7.lzh", lzh::tools::lzh_archive(lk7));
    write(dir + "/ours_lhark.lzh", lzh::tools::lzh_archive(lhark));

    // -lh2- as LHA 2.x wrote it (MS-DOS, level 1), with a readme of the size
    // such archives hold; and as jlha writes it (OS 'J'), for jlha to check.
    std::vector<EntryToWrite> lh2, lh2_jlha;
    auto lh2_payloads = lzh::tools::payloads();
    lh2_payloads.push_back({"readme.txt", {text.bytes.begin(), text.bytes.begin() + 2853}});
    for (const auto& p : lh2_payloads) {
        auto e = entry("-lh2-", p, lzh::tools::encode_lh2(p.bytes));
        e.level = 1;
        lh2.push_back(e);
        e.packed = lzh::tools::encode_lh2(p.bytes, lzh::tools::Lh2Form::jlha);
        e.os_id = 'J';
        lh2_jlha.push_back(e);
    }
    write(dir + "/ours_lh2.lzh", lzh::tools::lzh_archive(lh2));
    write(dir + "/ours_lh2_jlha.lzh", lzh::tools::lzh_archive(lh2_jlha));

    // MacLHA (OS 'm'): files with and without a MacBinary header, stored.
    std::vector<EntryToWrite> mac;
    for (const auto& m : lzh::tools::macbinary_payloads()) {
        auto e = entry("-lh0-", {m.name, m.stored}, m.stored);
        e.level = 1;
        e.os_id = 'm';
        mac.push_back(e);
    }
    write(dir + "/maclha.lzh", lzh::tools::lzh_archive(mac));

    // OS/2 (OS '2'): its attribute header (0x7F) and extended attributes (0x7E)
    // at levels 1, 2 and 3, which the reader passes over.
    std::vector<uint8_t> attributes = {0x20, 0, 0xA4, 0x81, 0, 0, 0, 0};
    auto eas = [](size_t n) {
        std::vector<uint8_t> ea = {0x01, 4, 'O', 'S', '/', '2'};
        for (size_t i = 0; ea.size() < n; ++i) ea.push_back(static_cast<uint8_t>(i * 13 + 1));
        return ea;
    };
    std::vector<EntryToWrite> os2;
    const unsigned levels[] = {1, 2, 3};
    const size_t ea_sizes[] = {200, 30000, 100000};
    for (int i = 0; i < 3; ++i) {
        auto e = entry("-pm2-", {"os2_level" + std::to_string(levels[i]) + ".txt", text.bytes},
                       lzh::tools::encode_pm2(text.bytes));
        e.level = levels[i];
        e.os_id = '2';
        e.extensions = {{0x7F, attributes}, {0x7E, eas(ea_sizes[i])}};
        if (levels[i] == 1) e.extensions[1].second.resize(200);
        os2.push_back(e);
    }
    write(dir + "/os2_eas.lzh", lzh::tools::lzh_archive(os2));
    return 0;
}
