/*
 * Serves archive bytes from one buffer, which read() drains and refill() replaces once it is
 * empty. The buffer's first byte lies at file offset position_ - begin_, so the two advance
 * together, and seek() and has_byte_at() find the buffered range from that difference. A failed
 * read sets failed_, after which refill() asks for nothing more.
 */
#include "archiver/core/buffered_reader.h"

#include <algorithm>
#include <cstring>

namespace lzh {

long long MemoryFile::read_at(uint64_t offset, uint8_t* dst, size_t n) {
    if (offset >= size_) return 0;
    const size_t count = std::min(n, size_ - static_cast<size_t>(offset));
    std::memcpy(dst, data_ + offset, count);
    return static_cast<long long>(count);
}

bool BufferedReader::refill() {
    if (failed_) return false;
    const size_t want = next_read_ ? std::min(next_read_, buffer_.size()) : buffer_.size();
    next_read_ = 0;
    // Called with the buffer drained, so position_ is already the offset just past its bytes.
    const long long got = file_.read_at(position_, buffer_.data(), want);
    if (got < 0) {
        failed_ = true;
        return false;
    }
    begin_ = 0;
    end_ = static_cast<size_t>(got);
    return got > 0;
}

size_t BufferedReader::read(uint8_t* dst, size_t n) {
    size_t done = 0;
    while (done < n) {
        if (begin_ == end_ && !refill()) break;
        const size_t count = std::min(n - done, end_ - begin_);
        std::memcpy(dst + done, buffer_.data() + begin_, count);
        begin_ += count;
        done += count;
        position_ += count;
    }
    return done;
}

bool BufferedReader::seek(uint64_t offset) {
    // A target inside the buffer needs no new read: the scan for a
    // self-extracting archive's first header moves back and forth a lot.
    const uint64_t buffer_start = position_ - begin_;
    // The end counts as inside: with position_ 1100, begin_ 100 and end_ 4096, seeking to 5096
    // leaves nothing unread, and the next read refills from there without the after-seek limit.
    if (offset >= buffer_start && offset <= buffer_start + end_) {
        begin_ = static_cast<size_t>(offset - buffer_start);
        position_ = offset;
        return true;
    }
    if (offset > kMaxOffset) return false;
    begin_ = end_ = 0;
    position_ = offset;
    next_read_ = after_seek_;
    return true;
}

bool BufferedReader::has_byte_at(uint64_t offset) {
    const uint64_t buffer_start = position_ - begin_;
    // Unlike in seek(), the end is excluded, since no byte is held there.
    if (offset >= buffer_start && offset < buffer_start + end_) return true;
    if (failed_ || offset > kMaxOffset) return false;
    uint8_t byte = 0;
    const long long got = file_.read_at(offset, &byte, 1);
    if (got < 0) failed_ = true;
    return got == 1;
}

}  // namespace lzh
