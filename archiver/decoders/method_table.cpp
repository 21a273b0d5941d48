// Every method we decode, one line each. dictionary_bits is what the reader
// reports and what bounds a decoder's window; stored methods have none.
#include "archiver/decoders/methods.h"

#include <iterator>

namespace lzh {
namespace {

constexpr MethodInfo kMethods[] = {
    {"-lh0-", 0, decode_stored},
    {"-lz4-", 0, decode_stored},
    {"-lhd-", 0, nullptr},
    {"-lh2-", 13, decode_lh2},
    {"-lh3-", 13, decode_lh3},
};

}  // namespace

const MethodInfo* find_method(std::string_view id) {
    for (const MethodInfo& m : kMethods)
        if (m.id == id) return &m;
    return nullptr;
}

}  // namespace lzh
