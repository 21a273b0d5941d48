// Buffered, position-keeping reads of the archive. Every byte the reader looks at
// comes through here, so memory stays at one fixed buffer whatever the archive's
// size, and a failed read is remembered rather than mistaken for the end.
#pragma once

#include "archiver/core/readable_file.h"

#include <vector>
#include <cstddef>
#include <cstdint>

namespace lzh {

class BufferedReader {
public:
    explicit BufferedReader(ReadableFile& file) : file_(file), buffer_(file.preferred_read_size()) {}

    // Reads up to `n` bytes; fewer only at the end of the file or on a failure.
    size_t read(uint8_t* dst, size_t n);
    // Moves to an absolute offset; false past the offsets a file can have.
    bool seek(uint64_t offset);
    uint64_t position() const { return position_; }
    // True once a read of the underlying file has failed (not merely ended).
    bool failed() const { return failed_; }
    // Whether the file has a byte at `offset`, read where the buffer does not
    // hold it already: the buffer and the position stay as they are.
    bool has_byte_at(uint64_t offset);
    // After a seek out of the buffer, the first read asks for at most `n`
    // bytes (the later ones for a full buffer): a walk that only reads the
    // headers between entries copies a header's worth, not a buffer's.
    void limit_reads_after_seek(size_t n) { after_seek_ = n; }

private:
    bool refill();

    static constexpr uint64_t kMaxOffset = (uint64_t{1} << 63) - 1;  // a signed 64-bit file offset

    ReadableFile& file_;
    std::vector<uint8_t> buffer_;
    size_t begin_ = 0;       // next unread byte of buffer_
    size_t end_ = 0;         // one past the last valid byte of buffer_
    uint64_t position_ = 0;  // archive offset of buffer_[begin_]
    size_t after_seek_ = 0;  // the most the next read asks for; 0: a full buffer
    size_t next_read_ = 0;   // the same for the read after the next seek out
    bool failed_ = false;
};

}  // namespace lzh
