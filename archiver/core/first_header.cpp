#include "archiver/core/first_header.h"

#include <algorithm>
#include <array>

namespace lzh {
namespace {

// A self-extracting stub is a small program; the search stops after this much.
constexpr uint64_t kMaxStubBytes = 64ULL << 20;
// An archive with no entries is its end mark, which a transfer may have padded
// to one record with zeros or Ctrl-Z.
constexpr size_t kMaxEmptyArchiveBytes = 128;

// The method names a header may start with, at its offset 2: LHA's and LArc's
// "-l??-" and PMarc's "-pm?-", but not PMarc's self-header "-pms-".
bool method_name_at(const uint8_t* m) {
    if (m[0] != '-' || m[4] != '-') return false;
    if (m[1] == 'l') return true;
    return m[1] == 'p' && m[2] == 'm' && m[3] != 's';
}

bool is_pmarc_self_header(const HeaderResult& h) {
    return h.status == HeaderStatus::entry && h.entry.method == "-pms-";
}

// True when the file holds nothing but an end mark and its padding.
bool only_an_end_mark(BufferedReader& in) {
    std::array<uint8_t, kMaxEmptyArchiveBytes + 1> bytes{};
    if (!in.seek(0)) return false;
    const size_t got = in.read(bytes.data(), bytes.size());
    if (got == 0 || got > kMaxEmptyArchiveBytes || bytes[0] != 0) return false;
    return std::all_of(bytes.begin(), bytes.begin() + got, [](uint8_t b) { return b == 0 || b == 0x1A; });
}

// True when a strict header at `offset`, whose data fit in the file, is
// followed by a readable header or the end.
bool header_chain_starts_at(BufferedReader& in, uint64_t offset, HeaderResult& first) {
    if (!in.seek(offset)) return false;
    first = read_header(in, HeaderCheck::strict);
    if (first.status != HeaderStatus::entry || !packed_data_fits(in, first.entry)) return false;
    if (!in.seek(first.entry.data_offset + first.entry.packed_size)) return false;
    if (read_header(in).status == HeaderStatus::corrupt) return false;
    return in.seek(first.entry.data_offset);
}

}  // namespace

FirstHeader find_first_header(BufferedReader& in) {
    FirstHeader result;
    in.seek(0);
    HeaderResult at_start = read_header(in);
    if (at_start.status == HeaderStatus::entry && !is_pmarc_self_header(at_start)) {
        result.start = ArchiveStart::found;
        result.header = std::move(at_start);
        return result;
    }
    if (in.failed()) return result;
    if (at_start.status == HeaderStatus::end_of_archive && only_an_end_mark(in)) {
        result.start = ArchiveStart::empty_archive;
        return result;
    }

    // A file that starts like a header is an archive whose first header is
    // damaged; scanning on would skip that entry and call the rest a success.
    uint8_t start[7] = {};
    if (in.seek(0) && in.read(start, sizeof start) == sizeof start && method_name_at(start + 2)) {
        result.start = ArchiveStart::broken_first_header;
        result.header = std::move(at_start);
        if (result.header.problem.empty()) result.header.problem = "header size of zero";
        return result;
    }

    std::array<uint8_t, 16 * 1024> block{};
    uint64_t block_start = 1;
    while (block_start < kMaxStubBytes) {
        if (!in.seek(block_start)) break;
        const size_t got = in.read(block.data(), block.size());
        if (got < 7) break;
        for (size_t i = 0; i + 6 < got; ++i) {
            if (!method_name_at(&block[i + 2])) continue;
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
