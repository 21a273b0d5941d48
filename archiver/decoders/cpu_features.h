// What the processor offers beyond the baseline the build targets, asked once at
// run time, and the attributes that compile one function for it. The decoders
// build their hot loops twice and pick one per run: every x86 processor runs the
// baseline, and those with more run the faster copy.
#pragma once

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define LZH_X86_TARGETS 1
// BMI2's shifts by a register (SHLX, SHRX) take one micro-op and leave the flags
// alone, where the plain shift by CL takes two or three; MOVBE loads a big-endian
// word in one instruction.
#define LZH_TARGET_BMI2 __attribute__((target("bmi,bmi2,movbe")))
#define LZH_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define LZH_ALWAYS_INLINE inline
#endif

namespace lzh {

// Set to anything, this environment variable makes every processor look like the
// baseline, so that the tests run the baseline code too and benchmarks can
// compare the two.
constexpr const char* kBaselineCpuVariable = "KAPELU_BASELINE_CPU";

// True when the processor has BMI1, BMI2 and MOVBE and this build can use them
// (LZH_TARGET_BMI2).
bool processor_has_bmi2();
// True when the processor has the carry-less multiplication (PCLMULQDQ).
bool processor_has_clmul();

}  // namespace lzh
