#include "archiver/core/first_header.h"

#include <algorithm>
#include <array>

namespace lzh {
namespace {

// A self-extracting stub is a small program; the search stops after this much.
constexpr uint64_t kMaxStubBytes = 64ULL << 20;

// True when a strict header at `offset` is followed by a readable header or the end.
bool header_chain_starts_at(BufferedReader& in, uint64_t offset, HeaderResult& first) {
    if (!in.seek(offset)) return false;
    first = read_header(in, HeaderCheck::strict);
    if (first.status != HeaderStatus::entry) return false;
    if (!in.seek(first.entry.data_offset + first.entry.packed_size)) return false;
    if (read_header(in).status == HeaderStatus::corrupt) return false;
    return in.seek(first.entry.data_offset);
}

}  // namespace

FirstHeader find_first_header(BufferedReader& in) {
    FirstHeader result;
    in.seek(0);
    HeaderResult at_start = read_header(in);
    if (at_start.status == HeaderStatus::entry) {
        result.start = ArchiveStart::found;
        result.header = std::move(at_start);
        return result;
    }
    // A lone end mark is an archive with nothing in it; an empty file is none.
    if (at_start.status == HeaderStatus::end_of_archive && in.position() > 0 && !in.failed()) {
        result.start = ArchiveStart::empty_archive;
        return result;
    }

    // A file that starts like a header is an archive whose first header is
    // damaged; scanning on would skip that entry and call the rest a success.
    uint8_t start[7] = {};
    if (in.seek(0) && in.read(start, sizeof start) == sizeof start && start[2] == '-' && start[3] == 'l' &&
        start[6] == '-') {
        result.start = ArchiveStart::broken_first_header;
        result.header = std::move(at_start);
        return result;
    }

    // The method name sits at offset 2 of every header: look for "-l??-".
    std::array<uint8_t, 16 * 1024> block{};
    uint64_t block_start = 1;
    while (block_start < kMaxStubBytes) {
        if (!in.seek(block_start)) break;
        const size_t got = in.read(block.data(), block.size());
        if (got < 7) break;
        for (size_t i = 0; i + 6 < got; ++i) {
            if (block[i + 2] != '-' || block[i + 3] != 'l' || block[i + 6] != '-') continue;
            HeaderResult candidate;
            if (header_chain_starts_at(in, block_start + i, candidate)) {
                result.start = ArchiveStart::found;
                result.header = std::move(candidate);
                return result;
            }
        }
        block_start += got - 6;
    }
    return result;
}

}  // namespace lzh
