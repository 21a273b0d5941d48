// The contract between the archive reader and the compression methods.
//
// A decoder turns one entry's packed bytes into exactly `original_size` bytes of
// output. It pulls input through `InputStream` (already limited to the entry's
// packed bytes: a read returns 0 once they are used up) and pushes output through
// `OutputStream` in chunks of its own choosing, so that the caller can compute the
// CRC, write the file and report progress without ever holding a whole file.
// Decoders allocate at most their dictionary plus fixed tables, never an amount
// taken from the archive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lzh {

class InputStream {
public:
    virtual ~InputStream() = default;
    // Reads up to `n` bytes into `dst`; returns how many, 0 at the end of the data.
    virtual size_t read(uint8_t* dst, size_t n) = 0;
};

class OutputStream {
public:
    virtual ~OutputStream() = default;
    // Takes `n` bytes. Returning false stops the decoder at once (a failed write, or
    // the user cancelled); the decoder then reports `output_refused`.
    virtual bool write(const uint8_t* src, size_t n) = 0;

    // A stream that writes on another thread may instead be lent the bytes
    // where they lie, so that they are not copied: lend() takes them as write()
    // does, but the stream may go on reading them until the next lend() returns
    // or reclaim() does. Such a stream also gives the room the bytes are made
    // in: `size` bytes that stay valid until end_lending(). Null from a stream
    // that is not lent bytes.
    virtual uint8_t* room_for_lent_bytes(size_t /*size*/) { return nullptr; }
    virtual bool lend(const uint8_t* src, size_t n) { return write(src, n); }
    // Returns once the stream reads no lent bytes any more. Never throws.
    virtual void reclaim() noexcept {}
    // The same, and the room goes: nothing more is lent from it.
    virtual void end_lending() noexcept { reclaim(); }
};

enum class DecodeStatus {
    ok,              // exactly original_size bytes were written
    corrupt,         // the packed data cannot be what the method writes
    truncated,       // the packed data ended before the output was complete
    output_refused,  // OutputStream::write returned false
};

struct DecodeRequest {
    InputStream& in;
    uint64_t packed_size;    // what the header claims; `in` stops there anyway
    uint64_t original_size;  // how many bytes to produce
    OutputStream& out;
};

using DecodeFunction = DecodeStatus (*)(const DecodeRequest&);

struct MethodInfo {
    std::string_view id;       // "-lh5-"
    unsigned dictionary_bits;  // log2 of the sliding window; 0 for stored data
    DecodeFunction decode;     // null for a directory entry ("-lhd-")
};

// The method table: null when `id` names no method we can decode.
const MethodInfo* find_method(std::string_view id);

// Every entry of the method table in turn, for tools that try them all (the fuzz
// target, the tests): i < method_count().
size_t method_count();
const MethodInfo& method_at(size_t i);

}  // namespace lzh
