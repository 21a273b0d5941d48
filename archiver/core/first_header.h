// Finding where the LZH data starts. A plain archive starts with its first
// header; a self-extracting one (.exe, .com) starts with a program, and its
// first header is found by scanning. A place only counts when a header there
// passes the strict check (checksum or CRC present and right) and what follows
// its data is another header or the archive's end: a "-lh5-" in the program's
// code or data does not fool it.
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
