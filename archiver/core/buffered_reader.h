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

private:
    bool refill();

    static constexpr uint64_t kMaxOffset = (uint64_t{1} << 63) - 1;  // a signed 64-bit file offset

    ReadableFile& file_;
    std::vector<uint8_t> buffer_;
    size_t begin_ = 0;       // next unread byte of buffer_
    size_t end_ = 0;         // one past the last valid byte of buffer_
    uint64_t position_ = 0;  // archive offset of buffer_[begin_]
    bool failed_ = false;
};

}  // namespace lzh
