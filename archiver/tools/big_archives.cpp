#include "archiver/tools/big_archives.h"

#include "archiver/tools/lzh_writer.h"

namespace lzh::tools {
namespace {

// Level 3 allows a header of up to a megabyte; this leaves room for the rest.
constexpr size_t kHugeField = (1u << 20) - 256;

void put(std::ostream& out, const EntryToWrite& e) {
    const std::vector<uint8_t> bytes = lzh_entry(e);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void end_archive(std::ostream& out) { out.put('\0'); }

}  // namespace

const HugeHeadersFile kHugeHeadersFiles[2] = {{"chain.txt", "chained\n"}, {"last.txt", "last\n"}};

std::string many_entries_name(uint32_t index) {
    return "dir" + std::to_string(index % 1000) + "/file" + std::to_string(index) + ".txt";
}

std::string many_entries_content(uint32_t index) { return "entry " + std::to_string(index) + "\n"; }

void write_many_entries(std::ostream& out, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) put(out, stored_entry(many_entries_name(i), many_entries_content(i), i % 3));
    end_archive(out);
}

const char kAfterLinks[] = "after.txt";

void write_many_links(std::ostream& out, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        EntryToWrite link =
            stored_entry("dir" + std::to_string(i % 1000) + "/link" + std::to_string(i) + "|target", "", 0);
        link.method = "-lhd-";
        put(out, link);
    }
    put(out, stored_entry("dir0/link0/behind.txt", "behind\n", 0));
    put(out, stored_entry(kAfterLinks, "after\n", 0));
    end_archive(out);
}

void write_huge_headers(std::ostream& out) {
    for (int i = 0; i < 8; ++i) {
        std::string control(kHugeField, '\0');
        for (size_t k = 0; k < control.size(); ++k) control[k] = static_cast<char>(1 + (k + i) % 31);
        put(out, stored_entry(control, "control\n", 3));
    }
    put(out, stored_entry(std::string(kHugeField, 'a'), "letters\n", 3));

    // Half a megabyte of folders in the name, and as many in the folder field.
    std::string deep_name;
    for (size_t k = 0; k + 2 < kHugeField / 2; k += 2) deep_name += "d/";
    EntryToWrite deep = stored_entry(deep_name + "deep.txt", "deep\n", 3);
    std::vector<uint8_t> folders;
    for (size_t k = 0; k + 1 < kHugeField / 2; k += 2) folders.insert(folders.end(), {'d', 0xFF});
    deep.extensions.push_back({0x02, folders});
    put(out, deep);

    EntryToWrite wide = stored_entry("", "wide\n", 3);
    std::vector<uint8_t> utf16;
    for (size_t k = 0; k + 1 < kHugeField; k += 2) utf16.insert(utf16.end(), {0x42, 0x30});  // あ
    wide.extensions.push_back({0x44, utf16});
    put(out, wide);

    // Level 1: the extended headers follow the base header, 16-bit sizes each.
    EntryToWrite chain = stored_entry(kHugeHeadersFiles[0].name, kHugeHeadersFiles[0].content, 1);
    for (size_t total = 0; total + 64 < kHugeField; total += 64)
        chain.extensions.push_back({0x3F, std::vector<uint8_t>(61, 'c')});
    put(out, chain);

    put(out, stored_entry(kHugeHeadersFiles[1].name, kHugeHeadersFiles[1].content, 2));
    end_archive(out);
}

}  // namespace lzh::tools
