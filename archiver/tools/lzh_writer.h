// Writes LZH entries with level-0 or level-1 headers around packed data made
// elsewhere: the container of the fixtures our encoders make.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lzh::tools {

struct EntryToWrite {
    std::string method;              // "-pm2-"
    std::string name;
    std::vector<uint8_t> packed;
    uint64_t original_size = 0;
    uint16_t crc = 0;
    unsigned level = 0;              // 0 or 1
    uint8_t os_id = 'M';             // level 1 only
    std::vector<uint8_t> extra;      // level 0: bytes after the CRC (an extended area)
    uint32_t dos_time = 0x512D4C21;  // 2020-09-13 09:33:02
};

// The header and data of one entry.
std::vector<uint8_t> lzh_entry(const EntryToWrite& e);

// Entries one after the other and the closing zero byte.
std::vector<uint8_t> lzh_archive(const std::vector<EntryToWrite>& entries);

}  // namespace lzh::tools
