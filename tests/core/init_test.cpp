// What a program linking the core library finds at start: the feature
// profile of its processor and FFT plans made for eight threads.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "daxo_core.h"
#include "zam_fft.h"

#define DAXO_FFT_DOUBLE 0
#include "fft/plan.h"
#undef DAXO_FFT_DOUBLE
#include "core/sysinfo.h"

namespace {

TEST(LoadTime, FeatureProfileFollowsTheProcessor)
{
    const daxo::core::sysinfo::SystemView running{"", nullptr};
    const bool b = daxo::core::sysinfo::has_half_and_complex_arithmetic(running);
    uint64_t current = 0;
    ASSERT_EQ(DAXO_GetCpuFeatures(&current), 0);
    EXPECT_EQ(current, b ? 7u : 3u);
    EXPECT_EQ(DAXO_GetEnabledCpuFeatures(), b ? 4u : 2u);
}

// Both FFT libraries plan for eight threads without being asked.
TEST(LoadTime, FftPlansUseEightThreads)
{
    zam_fftf_plan pf = zam_fftf_plan_dft_1d(64, nullptr, nullptr, ZAM_FFT_FORWARD, 0);
    ASSERT_NE(pf, nullptr);
    EXPECT_EQ(reinterpret_cast<const FftPlan*>(pf)->nthreads, 8);
    zam_fftf_destroy_plan(pf);
    // A batch large enough to share runs on the pool, and matches one thread.
    const int n[1] = {256};
    const int count = 64;
    std::vector<zam_fft_complex> in(256 * count), out8(in.size()), out1(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = {double(i % 17) - 8, double(i % 5)};
    zam_fft_plan p8 = zam_fft_plan_many_dft(1, n, count, in.data(), nullptr, 1, 256, out8.data(),
                                            nullptr, 1, 256, ZAM_FFT_FORWARD, 0);
    ASSERT_NE(p8, nullptr);
    EXPECT_EQ(reinterpret_cast<const FftPlan*>(p8)->nthreads, 8);
    EXPECT_STREQ(reinterpret_cast<const FftPlan*>(p8)->executor_name, "execute_multithread");
    zam_fft_plan_with_nthreads(1);
    zam_fft_plan p1 = zam_fft_plan_many_dft(1, n, count, in.data(), nullptr, 1, 256, out1.data(),
                                            nullptr, 1, 256, ZAM_FFT_FORWARD, 0);
    zam_fft_plan_with_nthreads(8);
    ASSERT_NE(p1, nullptr);
    zam_fft_execute(p8);
    zam_fft_execute(p1);
    EXPECT_EQ(std::memcmp(out8.data(), out1.data(), out1.size() * sizeof(zam_fft_complex)), 0);
    zam_fft_destroy_plan(p8);
    zam_fft_destroy_plan(p1);
    EXPECT_EQ(zam_fft_cleanup_threads(), 0);
    EXPECT_EQ(zam_fftf_cleanup_threads(), 0);
}

}  // namespace
