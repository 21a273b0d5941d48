// An archive of many entries of one name, each stored (-lh0-) with its own
// content ("0\n", "1\n", ...): made when a test or benchmark needs it, never
// kept, since 100,000 entries make a 4 MB file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lzh::tools {

std::vector<uint8_t> same_name_archive(const std::string& name, unsigned entries);

// The content of entry `index` in such an archive.
std::string same_name_content(unsigned index);

}  // namespace lzh::tools
