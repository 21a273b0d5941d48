// Writes LZH entries with level-0 to level-3 headers around packed data made
// elsewhere: the container of the fixtures our encoders make.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lzh::tools {

struct EntryToWrite {
    std::string method;  // "-pm2-"
    std::string name;
    std::vector<uint8_t> packed;
    uint64_t original_size = 0;
    uint16_t crc = 0;
    unsigned level = 0;                    // 0 to 3
    uint8_t os_id = 'M';                   // levels 1 to 3
    std::vector<uint8_t> extra;            // level 0: bytes after the CRC (an extended area)
    bool crc_field = true;                 // level 0: false leaves the CRC out, as early writers did
    std::optional<uint8_t> dos_attribute;  // levels 0 and 1; unset: 0x00 (level 0), 0x20 (level 1)
    uint32_t dos_time = 0x512D4C21;        // levels 0 and 1: 2020-09-13 09:33:02
    uint32_t unix_time = 1600000000;       // levels 2 and 3
    // Levels 1 to 3: extended headers after the name (level 1) or the file-name
    // header (2, 3), each its type and its bytes.
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> extensions;
};

// An entry that stores `content` as it is (-lh0-), with its CRC.
EntryToWrite stored_entry(const std::string& name, const std::string& content, unsigned level = 0);

// The header and data of one entry.
std::vector<uint8_t> lzh_entry(const EntryToWrite& e);

// Entries one after the other and the closing zero byte.
std::vector<uint8_t> lzh_archive(const std::vector<EntryToWrite>& entries);

}  // namespace lzh::tools
