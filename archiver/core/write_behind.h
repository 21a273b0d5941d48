// Writing a file on a second thread while the decoder goes on. Writing to disk
// costs the kernel about a sixth of what decoding costs (it finds, zeroes and
// fills a page for every 4 KiB), so a decoder that waited for each write would
// spend that time idle. Here the decoder's bytes are copied into one of two
// chunks of fixed size: while a writer thread writes the full one to the file,
// the decoder fills the other, and waits only when the writer still holds it.
//
// The guarantees of OutputFile stay: a failed write is reported by the next
// write() or finish() (at most one chunk later), after which the file takes no
// more; destroying it uncommitted stops the writer after its current chunk and
// removes the file, so a cancel stops promptly and leaves nothing behind.
#pragma once

#include "archiver/core/file_system.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace lzh {

// Bytes the writer thread writes at a time; two chunks are held.
constexpr size_t kWriteBehindChunk = 256 * 1024;

// `file` written behind on a thread of its own when `size` (the bytes it will
// get) spans more than one chunk, so that writing can overlap decoding; `file`
// itself when it does not, when it is null, or when no thread can be started.
std::unique_ptr<OutputFile> write_behind(std::unique_ptr<OutputFile> file, uint64_t size);

}  // namespace lzh
