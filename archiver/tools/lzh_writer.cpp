#include "archiver/tools/lzh_writer.h"

#include "archiver/decoders/crc16.h"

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

// Levels 2 and 3: a fixed part, then extended headers (the file name first),
// each ending in the size of the next; sizes are 16-bit or 32-bit.
std::vector<uint8_t> high_level_entry(const EntryToWrite& e) {
    const bool l3 = e.level == 3;
    const size_t width = l3 ? 4 : 2;
    auto put_size = [&](std::vector<uint8_t>& v, size_t n) {
        l3 ? put32(v, static_cast<uint32_t>(n)) : put16(v, static_cast<uint32_t>(n));
    };
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> ext = {{0x01, {e.name.begin(), e.name.end()}}};
    ext.insert(ext.end(), e.extensions.begin(), e.extensions.end());
    std::vector<uint8_t> h;
    if (l3)
        put16(h, 4);
    else
        put16(h, 0);  // level 2: total size, filled in below
    h.insert(h.end(), e.method.begin(), e.method.end());
    put32(h, static_cast<uint32_t>(e.packed.size()));
    put32(h, static_cast<uint32_t>(e.original_size));
    put32(h, e.unix_time);
    h.push_back(0x20);
    h.push_back(static_cast<uint8_t>(e.level));
    put16(h, e.crc);
    h.push_back(e.os_id);
    if (l3) put32(h, 0);  // total size, filled in below
    put_size(h, ext.front().second.size() + 1 + width);
    for (size_t i = 0; i < ext.size(); ++i) {
        h.push_back(ext[i].first);
        h.insert(h.end(), ext[i].second.begin(), ext[i].second.end());
        put_size(h, i + 1 < ext.size() ? ext[i + 1].second.size() + 1 + width : 0);
    }
    if (!l3 && h.size() % 256 == 0) h.push_back(0);  // a level-2 size ending in 00 gets a pad byte
    if (l3) {
        for (int i = 0; i < 4; ++i) h[24 + i] = static_cast<uint8_t>(h.size() >> (8 * i));
    } else {
        if (h.size() > 0xFFFF) throw std::invalid_argument("level-2 header too long");
        h[0] = static_cast<uint8_t>(h.size());
        h[1] = static_cast<uint8_t>(h.size() >> 8);
    }
    h.insert(h.end(), e.packed.begin(), e.packed.end());
    return h;
}

EntryToWrite stored_entry(const std::string& name, const std::string& content, unsigned level) {
    EntryToWrite e;
    e.method = "-lh0-";
    e.name = name;
    e.packed.assign(content.begin(), content.end());
    e.original_size = content.size();
    e.crc = crc16(0, e.packed.data(), e.packed.size());
    e.level = level;
    return e;
}

std::vector<uint8_t> lzh_entry(const EntryToWrite& e) {
    if (e.level >= 2) return high_level_entry(e);
    if (e.method.size() != 5 || e.name.size() > 200) throw std::invalid_argument("entry");
    std::vector<uint8_t> h = {0, 0};
    h.insert(h.end(), e.method.begin(), e.method.end());
    put32(h, static_cast<uint32_t>(e.packed.size()));
    put32(h, static_cast<uint32_t>(e.original_size));
    put32(h, e.dos_time);
    h.push_back(e.dos_attribute.value_or(e.level == 1 ? 0x20 : 0x00));
    h.push_back(static_cast<uint8_t>(e.level));
    h.push_back(static_cast<uint8_t>(e.name.size()));
    h.insert(h.end(), e.name.begin(), e.name.end());
    if (e.crc_field || e.level != 0) put16(h, e.crc);
    if (e.level == 0) {
        h.insert(h.end(), e.extra.begin(), e.extra.end());
    } else {
        h.push_back(e.os_id);
        put16(h, e.extensions.empty() ? 0 : static_cast<uint32_t>(e.extensions.front().second.size() + 3));
    }
    if (h.size() - 2 > 255) throw std::invalid_argument("header too long");
    h[0] = static_cast<uint8_t>(h.size() - 2);
    unsigned sum = 0;
    for (size_t i = 2; i < h.size(); ++i) sum += h[i];
    h[1] = static_cast<uint8_t>(sum);
    // Level 1: the extended headers follow the base header and count as packed data.
    size_t ext_total = 0;
    for (size_t i = 0; i < e.extensions.size(); ++i) {
        const auto& x = e.extensions[i];
        h.push_back(x.first);
        h.insert(h.end(), x.second.begin(), x.second.end());
        put16(h, i + 1 < e.extensions.size() ? static_cast<uint32_t>(e.extensions[i + 1].second.size() + 3) : 0);
        ext_total += x.second.size() + 3;
    }
    if (ext_total) {
        const uint32_t packed = static_cast<uint32_t>(e.packed.size() + ext_total);
        for (int i = 0; i < 4; ++i) h[7 + i] = static_cast<uint8_t>(packed >> (8 * i));
        unsigned again = 0;
        for (size_t i = 2; i < h[0] + 2u; ++i) again += h[i];
        h[1] = static_cast<uint8_t>(again);
    }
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
