#include "archiver/tools/lzh_writer.h"

#include <stdexcept>

namespace lzh::tools {
namespace {

void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

}  // namespace

std::vector<uint8_t> lzh_entry(const EntryToWrite& e) {
    if (e.method.size() != 5 || e.name.size() > 200 || e.level > 1) throw std::invalid_argument("entry");
    std::vector<uint8_t> h = {0, 0};
    h.insert(h.end(), e.method.begin(), e.method.end());
    put32(h, static_cast<uint32_t>(e.packed.size()));
    put32(h, static_cast<uint32_t>(e.original_size));
    put32(h, e.dos_time);
    h.push_back(e.level == 1 ? 0x20 : 0x00);
    h.push_back(static_cast<uint8_t>(e.level));
    h.push_back(static_cast<uint8_t>(e.name.size()));
    h.insert(h.end(), e.name.begin(), e.name.end());
    put16(h, e.crc);
    if (e.level == 0) {
        h.insert(h.end(), e.extra.begin(), e.extra.end());
    } else {
        h.push_back(e.os_id);
        put16(h, 0);  // no extended headers
    }
    if (h.size() - 2 > 255) throw std::invalid_argument("header too long");
    h[0] = static_cast<uint8_t>(h.size() - 2);
    unsigned sum = 0;
    for (size_t i = 2; i < h.size(); ++i) sum += h[i];
    h[1] = static_cast<uint8_t>(sum);
    h.insert(h.end(), e.packed.begin(), e.packed.end());
    return h;
}

std::vector<uint8_t> lzh_archive(const std::vector<EntryToWrite>& entries) {
    std::vector<uint8_t> out;
    for (const auto& e : entries) {
        const auto bytes = lzh_entry(e);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    out.push_back(0);
    return out;
}

}  // namespace lzh::tools
