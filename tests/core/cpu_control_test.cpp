#include "daxo_core.h"
#include "platform/fpcr.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>

namespace {

// Kept out of the optimiser's reach so that the arithmetic runs at run time
// under the current control register.
volatile float small_f = FLT_MIN;
volatile double small_d = DBL_MIN;

float halve_f() { return small_f * 0.5f; }    // exact result: a subnormal
double halve_d() { return small_d * 0.5; }
float subnormal_in_f() { volatile float s = FLT_MIN / 4; return s * 2.0f; }  // subnormal input

TEST(DenormAreZeros, FlushesSubnormals)
{
    const uint64_t saved = daxo::simd::get_fp_control();
    ASSERT_EQ(DAXO_SetDenormAreZeros(1), DAXO_STS_NO_ERR);
    EXPECT_EQ(halve_f(), 0.0f);
    EXPECT_EQ(halve_d(), 0.0);
    EXPECT_EQ(subnormal_in_f(), 0.0f);
    // Any non-zero value switches it on.
    ASSERT_EQ(DAXO_SetDenormAreZeros(0), DAXO_STS_NO_ERR);
    ASSERT_EQ(DAXO_SetDenormAreZeros(-7), DAXO_STS_NO_ERR);
    EXPECT_EQ(halve_f(), 0.0f);

    ASSERT_EQ(DAXO_SetDenormAreZeros(0), DAXO_STS_NO_ERR);
    EXPECT_EQ(halve_f(), FLT_MIN / 2);
    EXPECT_EQ(halve_d(), DBL_MIN / 2);
    EXPECT_GT(subnormal_in_f(), 0.0f);
    daxo::simd::set_fp_control(saved);
}

// The register is compared with no arithmetic in between, which could
// raise status flags where they share the register (x86-64).
TEST(DenormAreZeros, OnThenOffRestoresRegister)
{
    const uint64_t before = daxo::simd::get_fp_control();
    DAXO_SetDenormAreZeros(1);
    const uint64_t on = daxo::simd::get_fp_control();
    DAXO_SetDenormAreZeros(0);
    const uint64_t off = daxo::simd::get_fp_control();
    EXPECT_EQ(on, before | daxo::simd::fp_control_flush_bits);
    EXPECT_EQ(off, before & ~daxo::simd::fp_control_flush_bits);
    daxo::simd::set_fp_control(before);
}

TEST(DenormAreZeros, KeepsOtherControlBits)
{
    const uint64_t before = daxo::simd::get_fp_control();
    {
        daxo::simd::ScopedRoundMode up(daxo::simd::RoundMode::up);
        const uint64_t with_round = daxo::simd::get_fp_control();
        DAXO_SetDenormAreZeros(1);
        EXPECT_EQ(daxo::simd::get_fp_control(), with_round | daxo::simd::fp_control_flush_bits);
        DAXO_SetDenormAreZeros(0);
        EXPECT_EQ(daxo::simd::get_fp_control(), with_round & ~daxo::simd::fp_control_flush_bits);
    }
    EXPECT_EQ(daxo::simd::get_fp_control(), before);
}

TEST(CpuClock, Advances)
{
    const uint64_t a = DAXO_GetCpuClock();
    volatile double sink = 0;
    uint64_t b = a;
    for (int i = 0; i < 1000000 && b == a; ++i) {
        sink = sink + 1.0;
        b = DAXO_GetCpuClock();
    }
    EXPECT_GT(b, a);
}

} // namespace
