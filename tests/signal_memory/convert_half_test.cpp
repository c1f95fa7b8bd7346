// Half-precision conversions against the definition of binary16.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "daxo_signal.h"
#include "guarded.h"
#include "ref_model.h"

namespace {

std::vector<Daxo16f> all_halves() {
    std::vector<Daxo16f> v(65536);
    for (int i = 0; i < 65536; ++i) v[i].bits = static_cast<uint16_t>(i);
    return v;
}

bool is_half_nan(uint16_t h) { return (h & 0x7C00) == 0x7C00 && (h & 0x3FF) != 0; }

// The value a result pattern stands for must be the model's value, with the
// sign of a zero kept.
void expect_half(uint16_t got, double want, const char* what, double x) {
    if (std::isnan(want)) {
        EXPECT_TRUE(is_half_nan(got) && (got & 0x200)) << what << " " << x << " gives " << got;
        return;
    }
    const double v = ref::half_value(got);
    EXPECT_TRUE(v == want && std::signbit(v) == std::signbit(want))
        << what << " of " << x << ": got bits " << std::hex << got << " = " << v << ", want " << want;
}

TEST(Half, WideningIsExactForEveryPattern) {
    const auto src = all_halves();
    Guarded<float> dst(65536);
    ASSERT_EQ(DAXOS_Convert_16f32f(src.data(), dst.data(), 65536), 0);
    EXPECT_TRUE(dst.guards_intact());
    for (int i = 0; i < 65536; ++i) {
        const uint32_t b = std::bit_cast<uint32_t>(dst[i]);
        if (is_half_nan(uint16_t(i))) {
            // Quiet NaN of the same sign and payload.
            EXPECT_EQ(b, (uint32_t(i & 0x8000) << 16) | 0x7FC00000u | (uint32_t(i & 0x3FF) << 13)) << i;
        } else {
            const double want = ref::half_value(uint16_t(i));
            ASSERT_TRUE(double(dst[i]) == want && std::signbit(dst[i]) == std::signbit(want)) << i;
        }
    }
    Daxo16f some[3] = {{0x7BFF}, {0x0001}, {0xFC00}};
    float f[3];
    ASSERT_EQ(DAXOS_Convert_16f32f(some, f, 3), 0);
    EXPECT_EQ(f[0], 65504.0f);
    EXPECT_EQ(f[1], 5.9604644775390625e-08f);
    EXPECT_EQ(f[2], -INFINITY);
}

TEST(Half, Int16ToHalfInBothDirections) {
    std::vector<int16_t> src(65536);
    for (int i = 0; i < 65536; ++i) src[i] = static_cast<int16_t>(i - 32768);
    Guarded<Daxo16f> dst(65536);
    for (int mode : {0, 1}) {
        ASSERT_EQ(DAXOS_Convert_16s16f(src.data(), dst.data(), 65536, mode), 0);
        EXPECT_TRUE(dst.guards_intact());
        for (int i = 0; i < 65536; ++i)
            expect_half(dst[i].bits, ref::to_half_value(src[i], ref::Mode(mode)), "16s16f", src[i]);
    }
    const int16_t s[4] = {2049, 2051, 32767, -32767};
    Daxo16f h[4];
    ASSERT_EQ(DAXOS_Convert_16s16f(s, h, 4, 1), 0);
    EXPECT_EQ(ref::half_value(h[1].bits), 2052.0);
    EXPECT_EQ(ref::half_value(h[2].bits), 32768.0);
    ASSERT_EQ(DAXOS_Convert_16s16f(s, h, 4, 0), 0);
    EXPECT_EQ(ref::half_value(h[1].bits), 2050.0);
    EXPECT_EQ(ref::half_value(h[3].bits), -32752.0);
}

// Floats around every half-precision value and half step, specials, and a
// stride through all float patterns.
std::vector<float> float_probe() {
    std::vector<float> v;
    for (int h = 0; h < 0x7C00; ++h) {
        const double a = ref::half_value(uint16_t(h));
        const double b = h + 1 < 0x7C00 ? ref::half_value(uint16_t(h + 1)) : 65536.0;
        const float mid = static_cast<float>((a + b) / 2);  // exact: 12 significant bits
        for (float x : {float(a), mid, std::nextafter(mid, 0.0f), std::nextafter(mid, INFINITY)}) {
            v.push_back(x);
            v.push_back(-x);
        }
    }
    for (uint64_t b = 0; b < (uint64_t(1) << 32); b += 9973) v.push_back(std::bit_cast<float>(uint32_t(b)));
    for (float x : {INFINITY, -INFINITY, 70000.0f, -70000.0f, 65519.0f, 65520.0f, 65504.0f, 1.0f,
                    std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()})
        v.push_back(x);
    return v;
}

TEST(Half, FloatToHalfInBothDirections) {
    const auto src = float_probe();
    const int n = static_cast<int>(src.size());
    Guarded<Daxo16f> dst(src.size());
    for (int mode : {0, 1}) {
        ASSERT_EQ(DAXOS_Convert_32f16f(src.data(), dst.data(), n, mode), 0);
        EXPECT_TRUE(dst.guards_intact());
        for (int i = 0; i < n; ++i)
            expect_half(dst[i].bits, ref::to_half_value(src[i], ref::Mode(mode)), "32f16f", src[i]);
    }
    // NaNs stay NaN (quiet, same sign); infinities stay infinite.
    const float sp[3] = {std::bit_cast<float>(0xFF800001u), INFINITY, 1.0f};
    Daxo16f h[3];
    ASSERT_EQ(DAXOS_Convert_32f16f(sp, h, 3, 0), 0);
    EXPECT_TRUE(is_half_nan(h[0].bits) && (h[0].bits & 0x8200) == 0x8200);
    EXPECT_EQ(h[1].bits, 0x7C00);
    EXPECT_EQ(h[2].bits, 0x3C00);
}

// The caller's rounding direction neither changes the results nor is
// changed by any call, failing ones included.
TEST(Half, CallerRoundingModeIsIrrelevantAndKept) {
    const float src[2] = {2049.0f, -2049.0f};
    const int16_t isrc[2] = {2051, -2051};
    Daxo16f h[2];
    for (int fe : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO, FE_TONEAREST}) {
        ASSERT_EQ(std::fesetround(fe), 0);
        EXPECT_EQ(DAXOS_Convert_32f16f(src, h, 2, 1), 0);
        const double a = ref::half_value(h[0].bits), b = ref::half_value(h[1].bits);
        EXPECT_EQ(DAXOS_Convert_16s16f(isrc, h, 2, 0), 0);
        const double c = ref::half_value(h[0].bits), d = ref::half_value(h[1].bits);
        EXPECT_EQ(DAXOS_Convert_32f16f(src, h, 2, 2), DAXO_STS_NOT_SUPPORTED_ERR);
        EXPECT_EQ(DAXOS_Convert_16s16f(nullptr, h, 2, 0), DAXO_STS_NULL_PTR_ERR);
        EXPECT_EQ(DAXOS_Convert_16s16f(isrc, h, 0, 0), DAXO_STS_SIZE_ERR);
        EXPECT_EQ(std::fegetround(), fe);
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(a, 2048.0);
        EXPECT_EQ(b, -2048.0);
        EXPECT_EQ(c, 2050.0);
        EXPECT_EQ(d, -2050.0);
    }
}

// saturate(round(x * M)) with M = 2^-k rounded to float: exact while M is a
// finite non-zero float; +inf (k <= -128) sends zeros to 0 and others to the
// bound of their sign, 0 (k >= 150) sends everything to 0.
int16_t model_16f16s(uint16_t h, int k, ref::Mode mode) {
    const double x = ref::half_value(h);
    if (std::isnan(x)) return 0;
    if (k <= -128) return x == 0 ? 0 : (x > 0 ? 32767 : -32768);
    if (k >= 150) return 0;
    return static_cast<int16_t>(ref::scale_round(x, k, mode, -32768, 32767));
}

TEST(Half, ScaledToInt16ForEveryPattern) {
    const auto src = all_halves();
    Guarded<int16_t> dst(65536);
    for (double scale : ref::sweep_scales()) {
        const int k = ref::shift_of(scale);
        for (int mode : {0, 1}) {
            ASSERT_EQ(DAXOS_Convert_16f16s_S(src.data(), dst.data(), 65536, mode, scale), 0);
            ASSERT_TRUE(dst.guards_intact());
            for (int i = 0; i < 65536; ++i)
                ASSERT_EQ(dst[i], model_16f16s(uint16_t(i), k, ref::Mode(mode)))
                    << "pattern " << i << " scale " << scale << " mode " << mode;
        }
    }
    Daxo16f v[2] = {{0x5648}, {0x70E2}};  // 100.5 and 10000
    int16_t r[2];
    ASSERT_EQ(DAXOS_Convert_16f16s_S(v, r, 2, 1, 0.25), 0);
    EXPECT_EQ(r[0], 402);
    EXPECT_EQ(r[1], 32767);
}

// The multiplier 2^-k is the same whatever direction the caller has set, at
// the ends too: +inf (not the largest float) for k <= -128 and 0 (not the
// smallest subnormal) for k >= 150, so infinities still give 0 there.
TEST(Half, ScaledToInt16IgnoresCallerDirection) {
    const auto src = all_halves();
    std::vector<int16_t> dst(65536);
    for (int k : {-1000, -128, -127, 149, 150, 300}) {
        const double scale = std::ldexp(1.0, k);
        for (int mode : {0, 1}) {
            std::vector<int16_t> want(65536);
            for (int i = 0; i < 65536; ++i) want[i] = model_16f16s(uint16_t(i), k, ref::Mode(mode));
            for (int fe : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
                ASSERT_EQ(std::fesetround(fe), 0);
                const DaxoStatus st = DAXOS_Convert_16f16s_S(src.data(), dst.data(), 65536, mode, scale);
                std::fesetround(FE_TONEAREST);
                ASSERT_EQ(st, 0);
                int bad = 0;
                for (int i = 0; i < 65536; ++i) bad += dst[i] != want[i];
                EXPECT_EQ(bad, 0) << "scale 2^" << k << " mode " << mode << " direction " << fe;
            }
        }
    }
}

}  // namespace
