#include "archiver/tools/same_names.h"

#include "archiver/tools/lzh_writer.h"

namespace lzh::tools {

std::string same_name_content(unsigned index) { return std::to_string(index) + "\n"; }

std::vector<uint8_t> same_name_archive(const std::string& name, unsigned entries) {
    std::vector<uint8_t> out;
    for (unsigned i = 0; i < entries; ++i) {
        const std::vector<uint8_t> bytes = lzh_entry(stored_entry(name, same_name_content(i)));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    out.push_back(0);
    return out;
}

}  // namespace lzh::tools
