// Finding where the LZH data starts. A plain archive starts with its first
// header; a self-extracting one (.exe, .com, an Amiga program) starts with a
// program, and its first header is found by scanning for a method name ("-l??-",
// or PMarc's "-pm?-") at offset 2 of a header. A place only counts when a header
// there passes the strict check (checksum or CRC present and right), its data
// fits in the file, and what follows the data is another header or the
// archive's end: a "-lh5-" in the program's code or data, or a header-like
// decoy whose data would run past the file's end, does not fool it.
//
// Two programs look like archives at their start and are not: an Amiga program
// begins with zero bytes, which are no end mark of an empty archive (that is
// the end mark alone, at most padded to a 128-byte record), and PMarc's
// self-extracting .com begins with a "-pms-" self-header that describes the
// program, not an entry.
#pragma once

#include "archiver/core/buffered_reader.h"
#include "archiver/core/header.h"

namespace lzh {

enum class ArchiveStart {
    found,
    empty_archive,
    not_an_archive,
    broken_first_header,  // a header starts the file but fails its check: not a stub
};

struct FirstHeader {
    ArchiveStart start = ArchiveStart::not_an_archive;
    HeaderResult header;  // on `found`: the first entry, the reader at its data;
                          // on `broken_first_header`: the problem
};

FirstHeader find_first_header(BufferedReader& in);

}  // namespace lzh
