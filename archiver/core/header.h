// One entry's header, as read from the archive: levels 0, 1, 2 and 3 with their
// extended headers. The reader keeps only what extraction and listing need; the
// name is decoded to Unicode here and made safe later (safe_name.h).
#pragma once

#include "archiver/core/buffered_reader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lzh {

// A modification time in one of the two forms archives use.
struct Timestamp {
    enum class Kind { none, dos_local, utc };
    Kind kind = Kind::none;
    uint32_t dos = 0;      // dos_local: date in the high 16 bits, time in the low
    int64_t filetime = 0;  // utc: 100 ns units since 1601-01-01 (Windows FILETIME)
};

int64_t filetime_from_unix(int64_t seconds);

// No disk holds a path of more characters than Windows allows, 32,767. The reader
// keeps no more of a path than that, nor more than kMaxNameFieldBytes of any
// one name or folder field, so that a header's megabyte is never a megabyte of
// name; an entry so cut is listed but never extracted (EntryHeader::name_cut).
constexpr size_t kMaxPathCharacters = 32767;
constexpr size_t kMaxNameFieldBytes = 2 * kMaxPathCharacters + 2;

struct EntryHeader {
    int level = 0;
    std::string method;        // five characters, "-lh5-"
    uint64_t packed_size = 0;  // bytes of packed data after the header
    uint64_t original_size = 0;
    uint16_t crc = 0;     // CRC-16 of the original data
    bool has_crc = true;  // false: an early level-0 header without a CRC field
    uint8_t os_id = 0;
    uint16_t dos_attributes = 0x20;
    std::optional<uint16_t> unix_mode;
    // Folder and name joined by '/', as the archive spells it: it may still hold
    // '\', '..', drive letters or anything else; safe_name.h decides.
    std::wstring path;
    std::wstring comment;   // Amiga LhA's file comment, after a NUL in the name
    bool name_cut = false;  // `path` holds only the start of a field too long for any disk
    Timestamp modified;
    uint64_t header_offset = 0;  // where the header starts in the archive
    uint64_t data_offset = 0;    // where its packed data starts

    // A folder: "-lhd-"; any entry with the MS-DOS directory attribute, as LH/2
    // for OS/2 writes a folder with its extended attributes as the data; or an
    // empty entry whose name ends in a separator, as Amiga LhA writes an empty
    // folder ("-lh0-", "docs/").
    bool is_directory() const;
    // A UNIX symbolic link: mode S_IFLNK, or LHa for UNIX's "name|target" form.
    bool is_symlink() const;
};

enum class HeaderStatus { entry, end_of_archive, corrupt };

struct HeaderResult {
    HeaderStatus status = HeaderStatus::corrupt;
    EntryHeader entry;
    std::string problem;  // why the header is corrupt, in English
};

enum class HeaderCheck {
    normal,  // verify every checksum and CRC the header carries
    strict,  // also require one: used to recognise the first header after a stub
};

// Reads one header at the reader's position. On `entry` the reader stands at the
// entry's packed data; on the other results its position is unspecified.
HeaderResult read_header(BufferedReader& in, HeaderCheck check = HeaderCheck::normal);

// True when the archive holds all the packed bytes the header claims; the
// reader's position and buffer stay as they were. A 64-bit size that would carry the next
// header's offset past 2^64, round to an earlier header, never fits.
bool packed_data_fits(BufferedReader& in, const EntryHeader& entry);

}  // namespace lzh
