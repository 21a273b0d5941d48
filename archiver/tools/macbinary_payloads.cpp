#include "archiver/tools/macbinary_payloads.h"

namespace lzh::tools {
namespace {

void be32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (24 - 8 * i));
}

std::vector<uint8_t> bytes(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 31 + (i >> 5));
    return v;
}

// A MacBinary header as MacLHA writes it, then the forks: one after the other
// and padded to 128 bytes at the end, as MacLHA stores them, or each padded, as
// MacBinary files elsewhere do.
enum class Layout { maclha, each_padded };
std::vector<uint8_t> macbinary(const std::string& name, const std::vector<uint8_t>& data,
                               const std::vector<uint8_t>& resource, Layout layout) {
    std::vector<uint8_t> out(128, 0);
    out[1] = static_cast<uint8_t>(name.size());
    std::copy(name.begin(), name.end(), out.begin() + 2);
    const char* type_creator = "TEXTttxt";
    std::copy(type_creator, type_creator + 8, out.begin() + 0x41);
    be32(out, 0x53, static_cast<uint32_t>(data.size()));
    be32(out, 0x57, static_cast<uint32_t>(resource.size()));
    // Created and modified at the entry's time, 2020-09-13 09:33:02, in
    // seconds since 1904.
    be32(out, 0x5B, 3682834382u);
    be32(out, 0x5F, 3682834382u);
    auto append = [&](const std::vector<uint8_t>& fork, bool pad) {
        out.insert(out.end(), fork.begin(), fork.end());
        if (pad) out.resize((out.size() + 127) / 128 * 128, 0);
    };
    append(data, layout == Layout::each_padded);
    append(resource, true);
    return out;
}

}  // namespace

std::vector<MacEntry> macbinary_payloads() {
    const std::vector<uint8_t> readme = {'h', 'e', 'l', 'l', 'o', ' ', 'm', 'a', 'c', '\r'};
    const auto resource = bytes(300, 7), icon = bytes(200, 99), big = bytes(5000, 3);
    std::vector<uint8_t> plain(400, 'p');
    const auto archived = macbinary("Archive", readme, {}, Layout::maclha);
    return {
        {"Read Me", macbinary("Read Me", readme, resource, Layout::maclha), readme},
        {"Icon", macbinary("Icon", {}, icon, Layout::maclha), icon},
        {"Big Data", macbinary("Big Data", big, resource, Layout::each_padded), big},
        // A MacBinary file archived as such keeps its header: its name differs.
        {"Archive.bin", archived, archived},
        {"plain.txt", plain, plain},
    };
}

}  // namespace lzh::tools
