// Every decoder of the method table over arbitrary packed data. The first byte picks
// the method (and how many bytes each read hands out); decoder_harness.h reads the
// rest and makes the checks.
#include "fuzz/decoder_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t count = lzh::method_count();
    fuzz::CheckDecoder(lzh::method_at(data[0] % count), data[0] / count, data + 1, size - 1, 1024 * 1024 - 1);
    return 0;
}
