// Writing a file on a second thread while the decoder goes on. Writing to disk
// costs the kernel about a sixth of what decoding costs (it finds, zeroes and
// fills a page for every 4 KiB), so a decoder that waited for each write would
// spend that time idle. Here the decoder's bytes are copied into a chunk of
// fixed size that a writer thread writes to the file while the decoder fills its
// window again; the decoder waits only when the writer still holds the chunk.
//
// The guarantees of OutputFile stay: a failed write is reported by the next
// write() or finish() (at most one chunk later), after which the file takes no
// more; destroying it uncommitted stops the writer after its current chunk and
// removes the file, so a cancel stops promptly and leaves nothing behind.
#pragma once

#include "archiver/core/file_system.h"
#include "archiver/decoders/sliding_window.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace lzh {

// The chunk holds a whole flush of a decoder's window (which runs past the flush
// point by at most one match), so that the decoder hands it over at once and
// never waits for the writer in the middle of one.
constexpr size_t kWriteBehindChunk = SlidingWindow::kFlushSize + 4096;
// Smaller writes (stored data comes in 16 KiB) gather in the chunk up to this,
// so that the writer is not woken for every one.
constexpr size_t kWriteBehindHandOver = 64 * 1024;

// `file` written behind on a thread of its own when `size` (the bytes it will
// get) is more than one flush of a window, so that writing can overlap decoding; `file`
// itself when it does not, when it is null, or when no thread can be started.
std::unique_ptr<OutputFile> write_behind(std::unique_ptr<OutputFile> file, uint64_t size);

}  // namespace lzh
