// -lh0- -lz4- -pm0-: stored data, the packed bytes are the file. Copied through a
// fixed buffer so that memory does not grow with the entry.
#include "archiver/decoders/methods.h"

#include <algorithm>

namespace lzh {

DecodeStatus decode_lh0(const DecodeRequest& request) {
    uint8_t buffer[16384];
    uint64_t left = request.original_size;
    while (left > 0) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(left, sizeof buffer));
        const size_t got = request.in.read(buffer, want);
        if (got == 0) return DecodeStatus::truncated;
        if (!request.out.write(buffer, got)) return DecodeStatus::output_refused;
        left -= got;
    }
    return DecodeStatus::ok;
}

}  // namespace lzh
