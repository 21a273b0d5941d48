#include "archiver/decoders/cpu_features.h"

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#else
#include <cpuid.h>
#endif
#define LZH_X86 1
#endif

#include <cstdlib>

namespace lzh {
namespace {

bool baseline_asked() {
    const char* value = std::getenv(kBaselineCpuVariable);
    return value && *value;
}

#ifdef LZH_X86
// CPUID leaf `leaf` (subleaf 0): {eax, ebx, ecx, edx}, all zero when the
// processor has no such leaf.
struct CpuidResult {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
};

CpuidResult cpuid(unsigned leaf) {
    CpuidResult r;
#if defined(_MSC_VER) && !defined(__clang__)
    int info[4];
    __cpuid(info, 0);
    if (static_cast<unsigned>(info[0]) < leaf) return r;
    __cpuidex(info, static_cast<int>(leaf), 0);
    r = {static_cast<unsigned>(info[0]), static_cast<unsigned>(info[1]), static_cast<unsigned>(info[2]),
         static_cast<unsigned>(info[3])};
#else
    if (__get_cpuid_max(0, nullptr) < leaf) return r;
    __cpuid_count(leaf, 0, r.eax, r.ebx, r.ecx, r.edx);
#endif
    return r;
}
#endif

}  // namespace

bool processor_has_bmi2() {
#ifdef LZH_X86_TARGETS
    static const bool has = [] {
        if (baseline_asked()) return false;
        const unsigned ebx = cpuid(7).ebx;
        return (ebx & (1u << 3)) != 0 && (ebx & (1u << 8)) != 0 &&  // BMI1, BMI2
               (cpuid(1).ecx & (1u << 22)) != 0;                    // MOVBE
    }();
    return has;
#else
    return false;
#endif
}

bool processor_has_clmul() {
#ifdef LZH_X86
    static const bool has = !baseline_asked() && (cpuid(1).ecx & (1u << 1)) != 0;
    return has;
#else
    return false;
#endif
}

}  // namespace lzh
