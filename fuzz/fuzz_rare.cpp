// The rare methods over arbitrary packed data, so that fuzzing time goes to them
// alone: the first byte picks the method (by its place in kRareMethods) (and how many bytes each read hands
// out), the next three the original size; the rest is the packed stream. The
// checks are those of fuzz_decoders.cpp: no memory fault, never more output
// than the original size, and exactly that much when the decoder says ok.
#include "archiver/decoders/decoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr const char* kRareMethods[] = {"-lh2-", "-lh3-", "-lk7-", "-pm1-", "-pm2-"};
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
        if (n == 0) std::abort();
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
    const size_t count = std::size(kRareMethods);
    const lzh::MethodInfo* found = lzh::find_method(kRareMethods[data[0] % count]);
    if (!found || !found->decode) return 0;
    const lzh::MethodInfo& method = *found;
    const size_t piece = data[0] / count % 2 ? 1 + data[0] / count % 97 : SIZE_MAX;
    const uint64_t original_size = (uint64_t{data[1]} | uint64_t{data[2]} << 8 | uint64_t{data[3]} << 16) & kMaxOriginalSize;
    PieceInput in(data + 4, size - 4, piece);
    CountingOutput out;
    const lzh::DecodeStatus status = method.decode({in, size - 4, original_size, out});
    if (out.total > original_size) std::abort();
    if (status == lzh::DecodeStatus::ok && out.total != original_size) std::abort();
    if (status == lzh::DecodeStatus::output_refused) std::abort();
    return 0;
}
