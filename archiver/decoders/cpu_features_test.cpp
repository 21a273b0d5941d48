// The decoders' tests run twice (CMakeLists.txt): once as the processor is, once
// with KAPELU_BASELINE_CPU set, which must hide every extension the hot loops use.
#include "archiver/decoders/cpu_features.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(CpuFeatures, TheBaselineVariableHidesEveryExtension) {
    const char* value = std::getenv(lzh::kBaselineCpuVariable);
    if (!value || !*value) GTEST_SKIP() << "runs in lzh_decoders_baseline_cpu_test";
    EXPECT_FALSE(lzh::processor_has_bmi2());
    EXPECT_FALSE(lzh::processor_has_clmul());
}

}  // namespace
