// The archive as the reader sees it: a file it can read in order and move about
// in. The platform file system gives one for a path on disk; tests and the fuzz
// target give one over bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lzh {

class ReadableFile {
public:
    virtual ~ReadableFile() = default;
    // Reads up to `n` bytes at the current position; returns how many (0 at the
    // end), or -1 when the read failed.
    virtual long long read(uint8_t* dst, size_t n) = 0;
    // Moves to `offset` bytes from the start; false when that is impossible.
    virtual bool seek(uint64_t offset) = 0;
};

// A ReadableFile over bytes that the caller keeps alive.
class MemoryFile : public ReadableFile {
public:
    MemoryFile(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    long long read(uint8_t* dst, size_t n) override;
    bool seek(uint64_t offset) override;

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace lzh
