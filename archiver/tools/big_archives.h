// Archives too big to keep in the repository, written at test time an entry at
// a time (never whole in memory), for the tests that bound the reader's memory:
// many small entries, and headers as large as the reader accepts.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace lzh::tools {

// `count` stored entries, "dirNNN/fileNNNNN.txt" holding "entry N\n", their
// headers at levels 0, 1 and 2 in turn.
void write_many_entries(std::ostream& out, uint32_t count);
std::string many_entries_name(uint32_t index);
std::string many_entries_content(uint32_t index);

// `count` symbolic links "dirNNN/linkNNNNN" (LHa for UNIX's "name|target" form,
// which is never created), then "dir0/link0/behind.txt", which lies behind the
// first link and is refused, and kAfterLinks, which is extracted.
void write_many_links(std::ostream& out, uint32_t count);
extern const char kAfterLinks[];

// Headers of about a megabyte each, around names that no disk could hold:
// eight level-3 names of control bytes, one of letters, a path of 500,000
// folders, a UTF-16 name; then "chain.txt", whose level-1 header carries a
// megabyte of small comment fields, and "last.txt". Only those two can be
// extracted; every other entry is refused and the walk goes on.
void write_huge_headers(std::ostream& out);
constexpr int kHugeHeaderEntries = 13;
struct HugeHeadersFile {
    const char* name;
    const char* content;
};
extern const HugeHeadersFile kHugeHeadersFiles[2];

}  // namespace lzh::tools
