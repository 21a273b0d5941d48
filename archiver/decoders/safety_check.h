// The one way the decoders reject untrusted input. Every fact about the packed
// data that memory safety or the output's correctness depends on is tested with
// LZH_SAFETY_CHECK, inside a function that returns DecodeStatus: the decoder then
// stops and reports the data as corrupt. Nothing else in a decoder judges input.
#pragma once

#include "archiver/decoders/decoder.h"

#define LZH_SAFETY_CHECK(expr)                            \
    do {                                                  \
        if (!(expr)) return ::lzh::DecodeStatus::corrupt; \
    } while (0)

// Passes a failure of a helper that returns DecodeStatus up to the caller.
#define LZH_RETURN_IF_FAILED(call)                                      \
    do {                                                                \
        const ::lzh::DecodeStatus lzh_status_ = (call);                 \
        if (lzh_status_ != ::lzh::DecodeStatus::ok) return lzh_status_; \
    } while (0)
