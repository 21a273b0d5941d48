// The rare methods alone, so that fuzzing time goes to them: the first byte picks
// one of kRareMethods (and how many bytes each read hands out); decoder_harness.h
// reads the rest and makes the checks of every decoder target. -lh2- input goes
// through both of its forms, LHA 2.x's and jlha's.
#include "fuzz/decoder_harness.h"

#include <iterator>

namespace {
constexpr const char* kRareMethods[] = {"-lh2-", "-lh3-", "-lk7-", "-pm1-", "-pm2-"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t count = std::size(kRareMethods);
    const lzh::MethodInfo* method = lzh::find_method(kRareMethods[data[0] % count]);
    if (!method) std::abort();  // the table lost a rare method
    fuzz::CheckDecoder(*method, data[0] / count, data + 1, size - 1, 2 * 1024 * 1024 - 1);
    if (method->id == "-lh2-")
        fuzz::CheckDecoder(*lzh::find_method("-lh2-jlha"), data[0] / count, data + 1, size - 1, 2 * 1024 * 1024 - 1);
    return 0;
}
