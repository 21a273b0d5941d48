// Every method we decode, one line each. dictionary_bits is what the reader
// reports and what bounds a decoder's window; stored methods have none.
// "-lh2-jlha" is no header's name: it is -lh2- as jlha writes it, which the
// reader tries when an -lh2- entry fails (lh2.cpp says why the two differ).
#include "archiver/decoders/methods.h"

#include <iterator>

namespace lzh {
namespace {

constexpr MethodInfo kMethods[] = {
    {"-lh0-", 0, decode_lh0},           {"-lz4-", 0, decode_lh0},  {"-lhd-", 0, nullptr},     {"-lh1-", 12, decode_lh1},
    {"-lh4-", 12, decode_lh4},          {"-lh5-", 13, decode_lh5}, {"-lh6-", 15, decode_lh6}, {"-lh7-", 16, decode_lh7},
    {"-lhx-", 19, decode_lhx},          {"-lzs-", 11, decode_lzs}, {"-lz5-", 12, decode_lz5}, {"-lh2-", 13, decode_lh2},
    {"-lh2-jlha", 13, decode_lh2_jlha}, {"-lh3-", 13, decode_lh3}, {"-pm0-", 0, decode_lh0},  {"-pm1-", 14, decode_pm1},
    {"-pm2-", 13, decode_pm2},          {"-lk7-", 16, decode_lk7},
};

}  // namespace

const MethodInfo* find_method(std::string_view id) {
    for (const MethodInfo& m : kMethods)
        if (m.id == id) return &m;
    return nullptr;
}

size_t method_count() { return std::size(kMethods); }

const MethodInfo& method_at(size_t i) { return kMethods[i]; }

}  // namespace lzh
