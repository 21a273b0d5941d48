// Every decoder over arbitrary packed data. The first byte picks the method (and
// how many bytes each read hands out), the next three the original size, bounded
// so that one input decodes quickly; the rest is the packed stream. Whatever the
// data, a decoder must return without touching memory it does not own, write no
// more than the original size, and write exactly that much when it reports ok.
#include "archiver/decoders/decoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint64_t kMaxOriginalSize = 2 * 1024 * 1024 - 1;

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

class CountingOutput : public lzh::OutputStream {
public:
    bool write(const uint8_t* src, size_t n) override {
        if (n == 0) std::abort();  // an empty write is a decoder fault
        sink ^= src[0] ^ src[n - 1];
        total += n;
        return true;
    }
    uint64_t total = 0;
    uint8_t sink = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const size_t count = lzh::method_count();
    const lzh::MethodInfo& method = lzh::method_at(data[0] % count);
    if (!method.decode) return 0;
    const size_t piece = data[0] / count % 2 ? 1 + data[0] / count % 97 : SIZE_MAX;
    const uint64_t original_size = (uint64_t{data[1]} | uint64_t{data[2]} << 8 | uint64_t{data[3]} << 16) & kMaxOriginalSize;
    PieceInput in(data + 4, size - 4, piece);
    CountingOutput out;
    const lzh::DecodeStatus status = method.decode({in, size - 4, original_size, out});
    if (out.total > original_size) std::abort();
    if (status == lzh::DecodeStatus::ok && out.total != original_size) std::abort();
    if (status == lzh::DecodeStatus::output_refused) std::abort();  // this output never refuses
    return 0;
}
