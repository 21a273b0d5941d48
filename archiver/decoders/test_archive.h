// Just enough of the LHA header levels 0, 1 and 2 to cut the packed streams out
// of archives made by other tools, for the decoder tests; the archive reader
// proper lives in archiver/core.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace lzh::testing {

struct ArchiveEntry {
    std::string method;
    std::string name;
    std::vector<uint8_t> packed;
    uint64_t original_size = 0;
    uint16_t crc = 0;
};

inline std::vector<ArchiveEntry> archive_entries(const std::vector<uint8_t>& a) {
    const auto byte = [&](size_t p) -> unsigned { return p < a.size() ? a[p] : 0; };
    const auto u16 = [&](size_t p) { return byte(p) | byte(p + 1) << 8; };
    const auto u32 = [&](size_t p) { return uint64_t{u16(p)} | uint64_t{u16(p + 2)} << 16; };
    const auto text = [&](size_t from, size_t n) {
        from = std::min(from, a.size());
        return std::string(a.begin() + static_cast<long>(from),
                           a.begin() + static_cast<long>(std::min(a.size(), from + n)));
    };
    std::vector<ArchiveEntry> result;
    size_t pos = 0;
    while (pos + 24 <= a.size() && a[pos] != 0) {
        ArchiveEntry e;
        e.method = text(pos + 2, 5);
        uint64_t packed_size = u32(pos + 7);
        e.original_size = u32(pos + 11);
        const unsigned level = byte(pos + 20);
        size_t data = 0;
        if (level == 2) {
            // Extended headers from byte 26 on, each size given in the two bytes
            // before it: a type (1 is the name), the data, the next one's size.
            e.crc = static_cast<uint16_t>(u16(pos + 21));
            data = pos + u16(pos);
            for (size_t at = pos + 24, size = u16(at); size >= 3 && at + 2 + size <= data; at += size, size = u16(at))
                if (byte(at + 2) == 1) e.name = text(at + 3, size - 3);
        } else {
            const unsigned name_length = byte(pos + 21);
            e.name = text(pos + 22, name_length);
            e.crc = static_cast<uint16_t>(u16(pos + 22 + name_length));
            data = pos + byte(pos) + 2;
            if (level == 1)  // extended headers follow and count into the packed size
                for (unsigned next = u16(data - 2); next != 0 && next <= packed_size; next = u16(data - 2)) {
                    packed_size -= next;
                    data += next;
                }
        }
        e.packed.assign(a.begin() + static_cast<long>(std::min(data, a.size())),
                        a.begin() + static_cast<long>(std::min<uint64_t>(a.size(), data + packed_size)));
        result.push_back(std::move(e));
        pos = static_cast<size_t>(data + packed_size);
    }
    return result;
}

}  // namespace lzh::testing
