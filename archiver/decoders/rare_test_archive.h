// Test helper: the entries of a small level-0 or level-1 LZH archive, enough
// to feed the decoders from fixtures made by other tools.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace lzh::testing {

struct RawEntry {
    std::string method;
    std::string name;
    std::vector<uint8_t> packed;
    uint64_t original_size = 0;
    uint16_t crc = 0;
};

inline std::vector<uint8_t> read_file_bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline std::vector<RawEntry> raw_entries(const std::vector<uint8_t>& a) {
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(a.at(at) | a.at(at + 1) << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    std::vector<RawEntry> entries;
    size_t at = 0;
    while (at < a.size() && a[at] != 0) {
        const size_t header = a.at(at) + 2u;
        RawEntry e;
        e.method.assign(a.begin() + at + 2, a.begin() + at + 7);
        uint64_t packed = u32(at + 7);
        e.original_size = u32(at + 11);
        const unsigned level = a.at(at + 20);
        const unsigned name_length = a.at(at + 21);
        e.name.assign(a.begin() + at + 22, a.begin() + at + 22 + name_length);
        e.crc = static_cast<uint16_t>(u16(at + 22 + name_length));
        size_t data = at + header;
        if (level == 1) {  // extended headers follow; the packed size counts them
            for (size_t next = u16(data - 2); next != 0; next = u16(data - 2)) {
                data += next;
                packed -= next;
            }
        } else if (level != 0) {
            throw std::runtime_error("header level " + std::to_string(level));
        }
        e.packed.assign(a.begin() + data, a.begin() + data + packed);
        entries.push_back(std::move(e));
        at = data + packed;
    }
    return entries;
}

}  // namespace lzh::testing
