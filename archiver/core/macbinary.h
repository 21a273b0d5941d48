// Files from classic Mac OS: MacLHA (OS id 'm') may store a file as MacBinary,
// a 128-byte header with the file's Finder data, then the data fork and the
// resource fork, padded to 128 bytes. A Windows user wants the data fork
// alone, so the extractor writes through this filter, which drops the header
// and the resource fork (or keeps the resource fork when it is all there is).
//
// MacBinary has no signature, so the header is only taken for one when every
// field that must be zero is, its name is the entry's own name, and its fork
// lengths account for the entry's size. Anything else passes unchanged, such as
// a MacBinary file archived as such (its name ends in ".bin", not the entry's).
#pragma once

#include "archiver/core/file_system.h"
#include "archiver/core/header.h"

#include <memory>
#include <optional>
#include <string>

namespace lzh {

// `file` itself unless the entry may hold a MacBinary header.
std::unique_ptr<OutputFile> strip_macbinary(std::unique_ptr<OutputFile> file, const EntryHeader& entry);

// The bytes [keep_from, keep_from + keep_size) of the entry's data that are the
// file, when `header` (its first 128 bytes) is MacLHA's MacBinary header.
struct MacBinaryFork {
    uint32_t keep_from = 0;
    uint32_t keep_size = 0;
};
std::optional<MacBinaryFork> macbinary_fork(const uint8_t* header, const std::wstring& entry_name,
                                            uint64_t original_size);

}  // namespace lzh
