// Just enough of the LHA header levels 0, 1 and 2 to cut the packed streams out
// of the corpus archives for decoder tests; the archive reader proper lives in
// archiver/core.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lzh::testing {

struct ArchiveEntry {
    std::string method;
    std::vector<uint8_t> packed;
    uint64_t original_size;
    uint16_t crc;
};

inline std::vector<ArchiveEntry> archive_entries(const std::vector<uint8_t>& a) {
    const auto u16 = [&](size_t p) { return static_cast<unsigned>(a[p] | a[p + 1] << 8); };
    const auto u32 = [&](size_t p) { return uint64_t{u16(p)} | uint64_t{u16(p + 2)} << 16; };
    std::vector<ArchiveEntry> result;
    size_t pos = 0;
    while (pos + 24 <= a.size() && a[pos] != 0) {
        ArchiveEntry e;
        e.method.assign(a.begin() + static_cast<long>(pos) + 2, a.begin() + static_cast<long>(pos) + 7);
        uint64_t packed_size = u32(pos + 7);
        e.original_size = u32(pos + 11);
        const unsigned level = a[pos + 20];
        size_t data = 0;
        if (level == 2) {
            data = pos + u16(pos);
            e.crc = static_cast<uint16_t>(u16(pos + 21));
        } else {
            e.crc = static_cast<uint16_t>(u16(pos + 22 + a[pos + 21]));
            data = pos + a[pos] + 2;
            if (level == 1)  // extended headers follow and count into the packed size
                for (unsigned next = u16(data - 2); next != 0; next = u16(data - 2)) {
                    packed_size -= next;
                    data += next;
                }
        }
        const size_t end = std::min<size_t>(a.size(), data + packed_size);
        e.packed.assign(a.begin() + static_cast<long>(data), a.begin() + static_cast<long>(end));
        result.push_back(std::move(e));
        pos = data + packed_size;
    }
    return result;
}

}  // namespace lzh::testing
