#include "base/rules/case_fold.h"

#include <algorithm>
#include <cstdint>

namespace base {
namespace {

// Lower-case letters from `first` to `last` become `c + delta`. In Latin
// Extended-A capitals and small letters alternate, so a range there holds only
// the odd or only the even code points.
enum class Only : uint8_t { all, odd, even };

struct CaseRange {
    uint32_t first, last;
    int32_t delta;
    Only only;
};

const CaseRange kLowerCase[] = {
    {0x00E0, 0x00FE, -32, Only::all},              // à-þ (÷ excepted below)
    {0x00FF, 0x00FF, 0x0178 - 0x00FF, Only::all},  // ÿ Ÿ
    {0x0101, 0x012F, -1, Only::odd},               // ā-į
    {0x0133, 0x0137, -1, Only::odd},               // ĳ-ķ
    {0x013A, 0x0148, -1, Only::even},              // ĺ-ň
    {0x014B, 0x0177, -1, Only::odd},               // ŋ-ŷ
    {0x017A, 0x017E, -1, Only::even},              // ź-ž
    {0x03AC, 0x03AC, -38, Only::all},              // ά Ά
    {0x03AD, 0x03AF, -37, Only::all},              // έ-ί
    {0x03B1, 0x03C1, -32, Only::all},              // α-ρ
    {0x03C2, 0x03C2, -31, Only::all},              // final ς Σ
    {0x03C3, 0x03CB, -32, Only::all},              // σ-ϋ
    {0x03CC, 0x03CC, -64, Only::all},              // ό Ό
    {0x03CD, 0x03CE, -63, Only::all},              // ύ ώ
    {0x0430, 0x044F, -32, Only::all},              // а-я
    {0x0450, 0x045F, -80, Only::all},              // ѐ-џ
    {0x2170, 0x217F, -16, Only::all},              // ⅰ-ⅿ
    {0x24D0, 0x24E9, -26, Only::all},              // ⓐ-ⓩ
    {0xFF41, 0xFF5A, -32, Only::all},              // ａ-ｚ
};

}  // namespace

wchar_t fold_case(wchar_t c) {
    const uint32_t u = static_cast<uint32_t>(c);
    if (u < 0x80) return u >= 'a' && u <= 'z' ? static_cast<wchar_t>(u - 32) : c;
    if (u == 0x00F7) return c;  // ÷
    for (const CaseRange& r : kLowerCase) {
        if (u < r.first || u > r.last) continue;
        if ((r.only == Only::odd && u % 2 == 0) || (r.only == Only::even && u % 2 == 1)) return c;
        return static_cast<wchar_t>(static_cast<int32_t>(u) + r.delta);
    }
    return c;
}

bool same_ignoring_case(const std::wstring& a, const std::wstring& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return fold_case(x) == fold_case(y); });
}

}  // namespace base
