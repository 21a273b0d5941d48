// Every decoder over arbitrary packed data. The first byte picks the method (and
// how many bytes each read hands out), the next three the original size, bounded
// so that one input decodes quickly; the rest is the packed stream. Whatever the
// data, a decoder must return without touching memory it does not own, write no
// more than the original size, write exactly that much when it reports ok, and
// give the same result whether its input arrives in one piece or in small ones.
#include "archiver/decoders/crc16.h"
#include "archiver/decoders/decoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint64_t kMaxOriginalSize = 1024 * 1024 - 1;

class PieceInput : public lzh::InputStream {
public:
    PieceInput(const uint8_t* data, size_t size, size_t piece) : data_(data), left_(size), piece_(piece) {}
    size_t read(uint8_t* dst, size_t n) override {
        const size_t k = std::min({n, left_, piece_});
        std::memcpy(dst, data_, k);
        data_ += k;
        left_ -= k;
        return k;
    }

private:
    const uint8_t* data_;
    size_t left_;
    size_t piece_;
};

class CheckedOutput : public lzh::OutputStream {
public:
    bool write(const uint8_t* src, size_t n) override {
        if (n == 0) std::abort();  // an empty write is a decoder fault
        crc = lzh::crc16(crc, src, n);
        total += n;
        return true;
    }
    uint64_t total = 0;
    uint16_t crc = 0;
};

struct Outcome {
    lzh::DecodeStatus status;
    uint64_t total;
    uint16_t crc;
};

Outcome decode(const lzh::MethodInfo& method, const uint8_t* data, size_t size, size_t piece, uint64_t original_size) {
    PieceInput in(data, size, piece);
    CheckedOutput out;
    const lzh::DecodeStatus status = method.decode({in, size, original_size, out});
    if (out.total > original_size) std::abort();
    if (status == lzh::DecodeStatus::ok && out.total != original_size) std::abort();
    if (status == lzh::DecodeStatus::output_refused) std::abort();  // this output never refuses
    return {status, out.total, out.crc};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const size_t count = lzh::method_count();
    const lzh::MethodInfo& method = lzh::method_at(data[0] % count);
    if (!method.decode) return 0;
    const size_t piece = 1 + data[0] / count % 97;
    const uint64_t original_size = (uint64_t{data[1]} | uint64_t{data[2]} << 8 | uint64_t{data[3]} << 16) & kMaxOriginalSize;
    const Outcome whole = decode(method, data + 4, size - 4, SIZE_MAX, original_size);
    const Outcome pieces = decode(method, data + 4, size - 4, piece, original_size);
    if (whole.status != pieces.status || whole.total != pieces.total || whole.crc != pieces.crc) std::abort();
    return 0;
}
