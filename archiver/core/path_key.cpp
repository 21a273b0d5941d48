#include "archiver/core/path_key.h"

#include "base/rules/case_fold.h"

namespace lzh {
namespace {

constexpr uint64_t kFnvPrime = 0x100000001B3ull;

uint64_t mix(uint64_t state, uint32_t unit) { return (state ^ unit) * kFnvPrime; }

}  // namespace

PathKey PathKey::then(const std::wstring& component) const {
    // '/' first: no component holds one, so "ab" + "c" and "a" + "bc" differ.
    PathKey next = *this;
    next.state_ = mix(next.state_, L'/');
    for (wchar_t c : component) next.state_ = mix(next.state_, static_cast<uint32_t>(base::fold_case(c)));
    return next;
}

uint64_t PathKey::value() const {
    // FNV-1a's low bits are weak; the finaliser of MurmurHash3 spreads every
    // bit over the whole key, since tables index by the low bits.
    uint64_t h = state_;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h ? h : 1;
}

PathKey key_of(const std::vector<std::wstring>& components) {
    PathKey key;
    for (const std::wstring& c : components) key = key.then(c);
    return key;
}

}  // namespace lzh
