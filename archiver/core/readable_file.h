// The archive as the reader sees it: bytes it reads at any offset. Reads name
// their offset and move no position of the file's, so that several threads may
// read one archive at once, each its own entry. The platform file system gives
// one for a path on disk; tests and the fuzz target give one over bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lzh {

class ReadableFile {
public:
    virtual ~ReadableFile() = default;
    // Reads up to `n` bytes at `offset` bytes from the start; returns how many
    // (0 at or past the end), or -1 when the read failed. Safe to call from
    // several threads at once.
    virtual long long read_at(uint64_t offset, uint8_t* dst, size_t n) = 0;
    // How many bytes a buffered reader should ask for at a time.
    virtual size_t preferred_read_size() const { return 64 * 1024; }
};

// A ReadableFile over bytes that the caller keeps alive.
class MemoryFile : public ReadableFile {
public:
    MemoryFile(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    long long read_at(uint64_t offset, uint8_t* dst, size_t n) override;

private:
    const uint8_t* data_;
    size_t size_;
};

}  // namespace lzh
