// The MacLHA fixture's entries: what each stores and what a Windows user must
// get from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lzh::tools {

struct MacEntry {
    std::string name;
    std::vector<uint8_t> stored;    // the entry's data in the archive
    std::vector<uint8_t> expected;  // the file extracted from it
};

std::vector<MacEntry> macbinary_payloads();

}  // namespace lzh::tools
