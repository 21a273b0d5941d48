// Every decoder keeps its state (the bit reader's 32 KiB input buffer, its tables,
// the window) in one object on the heap, never on its caller's stack, and an entry
// of no bytes needs neither that object nor any input.
#pragma once

#include "archiver/decoders/decoder.h"

#include <memory>

namespace lzh {

template <typename Decoder, typename... Args>
DecodeStatus run_decoder(const DecodeRequest& request, const Args&... args) {
    if (request.original_size == 0) return DecodeStatus::ok;
    return std::make_unique<Decoder>(request, args...)->run();
}

}  // namespace lzh
