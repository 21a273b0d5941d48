// Writing a file on a second thread while the decoder goes on. Writing to disk
// costs the kernel about a sixth of what decoding costs (it finds, zeroes and
// fills a page for every 4 KiB), so a decoder that waited for each write would
// spend that time idle. Here the decoder's bytes are copied into a chunk of
// fixed size, in two halves, that a writer thread writes to the file while the
// decoder fills its window again (or, with small writes, the other half); the
// decoder waits only when the writer still holds the half it would fill.
//
// Writer threads are kept in a pool for the length of one extraction, each lent
// to one file at a time, so that an archive of many files starts a thread once
// (under Wine that costs more than a millisecond) and several files may be
// written at once from several threads. The pool ends its threads before the
// extraction returns, so none outlives the DLL call that started it.
//
// The guarantees of OutputFile stay: a failed write is reported by the next
// write() or finish() (at most one chunk later), after which the file takes no
// more; destroying it uncommitted waits at most for the chunk being written and
// removes the file, so a cancel stops promptly and leaves nothing behind.
#pragma once

#include "archiver/core/file_system.h"
#include "archiver/core/monitor.h"
#include "archiver/decoders/sliding_window.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace lzh {

// The chunk holds a whole flush of a decoder's window (which runs past the flush
// point by at most one match), so that the decoder hands it over at once and
// never waits for the writer in the middle of one.
constexpr size_t kWriteBehindChunk = SlidingWindow::kFlushSize + 4096;
// Smaller writes (stored data comes in 16 KiB) gather in a half up to this,
// so that the writer is not woken for every one. Four of stored data's pieces
// measured best; a quarter of the chunk bounds it for a smaller window flush.
constexpr size_t kWriteBehindHandOver = std::min<size_t>(64 * 1024, kWriteBehindChunk / 4);

// A file of this size or more gives back the room its window lent from as soon
// as its bytes are written; a smaller one leaves it to the writer's next file.
constexpr uint64_t kRoomKeptBelow = 8 * 1024 * 1024;

class WriterPool {
public:
    WriterPool();
    // Ends every writer thread: every file written behind is gone by then.
    ~WriterPool();
    WriterPool(const WriterPool&) = delete;
    WriterPool& operator=(const WriterPool&) = delete;

    // `file` written behind by a writer of this pool when `size` (the bytes it
    // will get) is more than one flush of a window, so that writing can overlap
    // decoding; `file` itself when it is not, when `file` is null, or when no
    // thread can be started. Safe to call from several threads at once.
    std::unique_ptr<OutputFile> write_behind(std::unique_ptr<OutputFile> file, uint64_t size);

    class Writer;

private:
    friend class WriteBehindFile;
    Writer* take();  // an idle writer, new if need be; null when none can start
    void give_back(Writer* writer);

    Monitor monitor_;
    std::vector<std::unique_ptr<Writer>> writers_;
    std::vector<Writer*> idle_;
};

}  // namespace lzh
