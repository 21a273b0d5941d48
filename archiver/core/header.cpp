// Header layouts (offsets from the header's first byte; all numbers little-endian):
//
//   level 0/1: [0] size of the base header minus 2, [1] checksum of those bytes,
//              [2..6] method, [7] packed size (level 1: plus every extended header),
//              [11] original size, [15] MS-DOS time and date, [19] attributes,
//              [20] level, [21] name length n, [22] name, [22+n] CRC-16
//              (early level-0 headers end before it, without one);
//              level 0 may add an OS-specific area ('U': mtime, mode, ...),
//              level 1 adds the OS id and, in its last two bytes, the size of the
//              first extended header, which follow the base header.
//   level 2:   [0] size of the whole header, [2..6] method, [7] packed size,
//              [11] original size, [15] UNIX time, [20] level, [21] CRC-16,
//              [23] OS id, [24] size of the first extended header (at 26).
//   level 3:   as level 2 but [0] is the word size 4, [24] the whole header's size
//              in 32 bits and [28] the first extended header's size (at 32).
//
// An extended header is [type][data][size of the next one], 16-bit sizes (32-bit
// in level 3) that count the whole extended header; 0 ends the chain.
#include "archiver/core/header.h"

#include "archiver/core/text.h"
#include "archiver/decoders/crc16.h"

#include <cstring>
#include <limits>
#include <vector>

namespace lzh {
namespace {

// Headers are small; a level-3 header or a level-1 chain of extended headers
// bigger than this is not an archive we want to believe.
constexpr size_t kMaxHeaderBytes = 1 << 20;
constexpr int64_t kFiletimeUnixEpoch = 116444736000000000LL;

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) { return le16(p) | (static_cast<uint32_t>(le16(p + 2)) << 16); }
uint64_t le64(const uint8_t* p) { return le32(p) | (static_cast<uint64_t>(le32(p + 4)) << 32); }

std::wstring utf16le_name(const uint8_t* bytes, size_t size) {
    return base::from_utf16(std::string_view(reinterpret_cast<const char*>(bytes), size),
                            base::ByteOrder::little_endian);
}

bool plausible_method(const uint8_t* m) {
    if (m[0] != '-' || m[4] != '-') return false;
    for (int i = 1; i < 4; ++i)
        if (m[i] < 0x20 || m[i] > 0x7E) return false;
    return true;
}

// Names as the extended headers give them, before they are joined.
struct RawNames {
    std::string name;  // code page 932
    std::string dir;   // code page 932, 0xFF between folders
    std::wstring name_utf16;
    std::wstring dir_utf16;
    bool has_name_utf16 = false;
    bool has_dir_utf16 = false;
};

class HeaderParser {
public:
    HeaderParser(BufferedReader& in, HeaderCheck check) : in_(in), check_(check) {}
    HeaderResult run();

private:
    HeaderResult fail(std::string why) {
        HeaderResult r;
        r.status = HeaderStatus::corrupt;
        r.problem = std::move(why);
        return r;
    }
    bool read_more(size_t total);
    bool parse_extensions(size_t first_size, size_t size_width, size_t limit, bool from_stream);
    std::optional<size_t> chain_end(size_t first_size, size_t limit);
    bool apply_extension(uint8_t type, const uint8_t* data, size_t size);
    size_t name_field_bytes(size_t size) {
        if (size <= kMaxNameFieldBytes) return size;
        entry_.name_cut = true;
        return kMaxNameFieldBytes;
    }
    std::wstring joined_path() const;

    BufferedReader& in_;
    HeaderCheck check_;
    std::vector<uint8_t> bytes_;  // the header read so far
    EntryHeader entry_;
    RawNames names_;
    std::optional<size_t> crc_field_;  // offset of the header CRC inside bytes_
    std::string problem_;
};

bool HeaderParser::read_more(size_t total) {
    const size_t have = bytes_.size();
    if (total <= have) return true;
    bytes_.resize(total);
    const size_t got = in_.read(bytes_.data() + have, total - have);
    bytes_.resize(have + got);
    return got == total - have;
}

bool HeaderParser::apply_extension(uint8_t type, const uint8_t* data, size_t size) {
    switch (type) {
    case 0x00:  // header CRC (and, for some writers, one byte more)
        if (size < 2) return problem_ = "header CRC field too short", false;
        crc_field_ = static_cast<size_t>(data - bytes_.data());
        break;
    case 0x01:
        names_.name.assign(reinterpret_cast<const char*>(data), name_field_bytes(size));
        break;
    case 0x02:
        names_.dir.assign(reinterpret_cast<const char*>(data), name_field_bytes(size));
        break;
    case 0x40:
        if (size >= 2) entry_.dos_attributes = le16(data);
        break;
    case 0x41:  // Windows times: creation, last write, last access
        if (size >= 24)
            entry_.modified = {Timestamp::Kind::utc, 0, static_cast<int64_t>(le64(data + 8) & 0x7FFFFFFFFFFFFFFFULL)};
        break;
    case 0x42:  // 64-bit sizes
        if (size >= 16) {
            entry_.packed_size = le64(data);
            entry_.original_size = le64(data + 8);
        }
        break;
    case 0x44:
        names_.name_utf16 = utf16le_name(data, name_field_bytes(size));
        names_.has_name_utf16 = true;
        break;
    case 0x45:
        names_.dir_utf16 = utf16le_name(data, name_field_bytes(size));
        names_.has_dir_utf16 = true;
        break;
    case 0x50:
        if (size >= 2) entry_.unix_mode = le16(data);
        break;
    case 0x54:
        if (size >= 4 && entry_.modified.kind != Timestamp::Kind::utc)
            entry_.modified = {Timestamp::Kind::utc, 0, filetime_from_unix(le32(data))};
        break;
    default:
        break;  // comments, owners, OS/2 data...: not needed to extract
    }
    return true;
}

// Walks the chain of extended headers. In level 1 they follow the base header in
// the stream; in levels 2 and 3 they lie inside the header's stated size `limit`.
bool HeaderParser::parse_extensions(size_t first_size, size_t size_width, size_t limit, bool from_stream) {
    size_t size = first_size;
    size_t pos = bytes_.size();
    if (!from_stream) pos = size_width == 2 ? 26 : 32;
    while (size != 0) {
        if (size < 1 + size_width) return problem_ = "extended header too short", false;
        if (pos + size > limit) return problem_ = "extended header larger than the header", false;
        if (from_stream && !read_more(pos + size)) return problem_ = "archive ends inside a header", false;
        const uint8_t* ext = bytes_.data() + pos;
        // Type 0x00's CRC field is the only one whose offset matters; every other
        // field is copied out, so bytes_ may grow later without harm.
        if (!apply_extension(ext[0], ext + 1, size - 1 - size_width)) return false;
        pos += size;
        size = size_width == 2 ? le16(ext + size - 2) : le32(ext + size - 4);
    }
    return true;
}

// Where a level-2 chain of extended headers ends when it may reach `limit`, read
// as far as needed; nothing when it does not end whole within it.
std::optional<size_t> HeaderParser::chain_end(size_t first_size, size_t limit) {
    size_t pos = 26;
    for (size_t size = first_size; size != 0;) {
        if (size < 3 || pos + size > limit || !read_more(pos + size)) return std::nullopt;
        pos += size;
        size = le16(&bytes_[pos - 2]);
    }
    return pos;
}

std::wstring HeaderParser::joined_path() const {
    // 0xFF never starts a Shift_JIS character, so folders are split on it before
    // decoding; UTF-16 folder names use U+FFFF the same way.
    auto decode_dir = [](const std::string& raw) {
        std::wstring out;
        size_t start = 0;
        while (start <= raw.size()) {
            const size_t end = std::min(raw.find('\xFF', start), raw.size());
            if (start > 0) out += L'/';
            out += decode_cp932(std::string_view(raw).substr(start, end - start));
            start = end + 1;
        }
        return out;
    };
    std::wstring dir = names_.has_dir_utf16 ? names_.dir_utf16 : decode_dir(names_.dir);
    for (wchar_t& c : dir)
        if (c == 0xFFFF) c = L'/';
    if (!dir.empty() && dir.back() == L'/') dir.pop_back();
    const std::wstring name = names_.has_name_utf16 ? names_.name_utf16 : decode_dir(names_.name);
    if (dir.empty()) return name;
    return dir + L"/" + name;
}

HeaderResult HeaderParser::run() {
    entry_.header_offset = in_.position();
    if (!read_more(1)) {
        if (in_.failed()) return fail("the archive cannot be read");
        HeaderResult end;
        end.status = HeaderStatus::end_of_archive;
        return end;
    }
    read_more(22);
    // A zero first byte ends the archive, unless it is the low byte of a level-2
    // header's size (a header of 256, 512... bytes).
    const bool level2_shape = bytes_.size() == 22 && bytes_[20] == 2 && plausible_method(&bytes_[2]);
    if (bytes_[0] == 0 && !level2_shape) {
        HeaderResult end;
        end.status = HeaderStatus::end_of_archive;
        return end;
    }
    if (bytes_.size() < 22) return fail("archive ends inside a header");
    if (!plausible_method(&bytes_[2])) return fail("no method name where a header should be");

    entry_.level = bytes_[20];
    entry_.method.assign(reinterpret_cast<const char*>(&bytes_[2]), 5);
    entry_.packed_size = le32(&bytes_[7]);
    entry_.original_size = le32(&bytes_[11]);
    uint64_t extensions_total = 0;

    if (entry_.level == 0 || entry_.level == 1) {
        const size_t base = bytes_[0] + 2u;
        const size_t name_length = bytes_[21];
        const size_t fixed_tail = entry_.level == 0 ? 2 : 5;  // CRC (+ OS id + next size)
        // A level-0 header may end with the name, in an early form that carries
        // no CRC of the data: such an entry comes out unchecked, with a warning.
        entry_.has_crc = !(entry_.level == 0 && base == 22 + name_length);
        if (entry_.has_crc && base < 22 + name_length + fixed_tail) return fail("header too short for its name");
        if (!read_more(base)) return fail("archive ends inside a header");
        unsigned sum = 0;
        for (size_t i = 2; i < base; ++i) sum += bytes_[i];
        if ((sum & 0xFF) != bytes_[1]) return fail("header checksum does not match");
        entry_.dos_attributes = bytes_[19];
        entry_.modified = {Timestamp::Kind::dos_local, le32(&bytes_[15]), 0};
        names_.name.assign(reinterpret_cast<const char*>(&bytes_[22]), name_length);
        // Amiga and MorphOS LhA keep the file's comment after a NUL in the name;
        // no Shift_JIS character holds a zero byte, so the split is safe.
        if (const size_t nul = names_.name.find('\0'); nul != std::string::npos) {
            entry_.comment = decode_cp932(std::string_view(names_.name).substr(nul + 1));
            names_.name.resize(nul);
        }
        if (entry_.has_crc) entry_.crc = le16(&bytes_[22 + name_length]);
        const size_t extra = 24 + name_length;
        if (entry_.level == 0) {
            // LHa for UNIX's area: 'U', a version byte, mtime, mode, uid, gid.
            // PMarc keeps comments there instead, which may begin with any byte.
            const bool pmarc = entry_.method.compare(0, 3, "-pm") == 0;
            if (base > extra && !pmarc) entry_.os_id = bytes_[extra];
            if (base >= extra + 12 && bytes_[extra] == 'U' && !pmarc) {
                entry_.modified = {Timestamp::Kind::utc, 0, filetime_from_unix(le32(&bytes_[extra + 2]))};
                entry_.unix_mode = le16(&bytes_[extra + 6]);
            }
        } else {
            entry_.os_id = bytes_[extra];
            const size_t limit = std::min<uint64_t>(kMaxHeaderBytes, base + entry_.packed_size);
            if (!parse_extensions(le16(&bytes_[base - 2]), 2, limit, true)) return fail(problem_);
            extensions_total = bytes_.size() - base;
        }
    } else if (entry_.level == 2 || entry_.level == 3) {
        const bool l3 = entry_.level == 3;
        if (l3 && !read_more(32)) return fail("archive ends inside a header");
        size_t total = l3 ? le32(&bytes_[24]) : le16(&bytes_[0]);
        const size_t base = l3 ? 32 : 26;
        if (total < base || total > kMaxHeaderBytes) return fail("header size out of range");
        if (!read_more(total)) return fail("archive ends inside a header");
        const size_t first = l3 ? le32(&bytes_[28]) : le16(&bytes_[24]);
        // OS-9 LHA writes a level-2 header's size 2 short of the real header: its
        // chain of extended headers then ends 2 bytes past the stated size, where
        // the data begins. Such a header is taken at its real length when the
        // chain is whole there; its CRC, when it has one, is checked over it.
        if (!l3 && chain_end(first, total + 2) == total + 2) total += 2;
        entry_.modified = {Timestamp::Kind::utc, 0, filetime_from_unix(le32(&bytes_[15]))};
        entry_.crc = le16(&bytes_[21]);
        entry_.os_id = bytes_[23];
        if (!parse_extensions(first, l3 ? 4 : 2, total, false)) return fail(problem_);
        bytes_.resize(total);
    } else {
        return fail("unknown header level " + std::to_string(entry_.level));
    }

    if (crc_field_) {
        // The CRC covers the whole header with its own field taken as zero.
        const size_t at = *crc_field_;
        const uint8_t zero[2] = {0, 0};
        uint16_t crc = crc16(0, bytes_.data(), at);
        crc = crc16(crc, zero, sizeof zero);
        crc = crc16(crc, bytes_.data() + at + 2, bytes_.size() - at - 2);
        if (crc != le16(&bytes_[at])) return fail("header CRC does not match");
    } else if (check_ == HeaderCheck::strict && entry_.level >= 2) {
        return fail("header without a CRC");
    }

    if (entry_.level == 1) {
        if (extensions_total > entry_.packed_size) return fail("extended headers larger than the entry");
        entry_.packed_size -= extensions_total;
    }
    entry_.path = joined_path();
    if (entry_.path.size() > kMaxPathCharacters) {
        entry_.path.resize(kMaxPathCharacters);
        entry_.name_cut = true;
    }
    entry_.data_offset = in_.position();
    HeaderResult r;
    r.status = HeaderStatus::entry;
    r.entry = std::move(entry_);
    return r;
}

}  // namespace

int64_t filetime_from_unix(int64_t seconds) { return seconds * 10000000LL + kFiletimeUnixEpoch; }

bool EntryHeader::is_directory() const {
    if (is_symlink()) return false;
    if (method == "-lhd-" || (dos_attributes & 0x10)) return true;
    return original_size == 0 && !path.empty() && (path.back() == L'/' || path.back() == L'\\');
}

bool EntryHeader::is_symlink() const {
    if (unix_mode && (*unix_mode & 0xF000) == 0xA000) return true;
    return method == "-lhd-" && path.find(L'|') != std::wstring::npos;
}

HeaderResult read_header(BufferedReader& in, HeaderCheck check) { return HeaderParser(in, check).run(); }

bool packed_data_fits(BufferedReader& in, const EntryHeader& entry) {
    if (entry.packed_size > std::numeric_limits<uint64_t>::max() - entry.data_offset) return false;
    return entry.packed_size == 0 || in.has_byte_at(entry.data_offset + entry.packed_size - 1);
}

}  // namespace lzh
