// The shared scaled-result rule (signal/common/scale.h) against the model:
// the scale check and shift, the multipliers, the environment-independent
// roundings, and the exact integer scaling used by every scaled form.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>

#include "model.h"
#include "signal/common/scale.h"

namespace {

namespace sig = daxo::sig;
using model::i128;

// The shift is log2(scale) truncated toward zero: 3.0 has log2 1.58 and k = 1, 0.75 has -0.42 and
// k = 0, 0.3 has -1.74 and k = -1. The library's scale_shift and the model's shift_of must both
// follow it.
TEST(ScaleRule, CheckAndShift) {
    struct { double scale; int k; } table[] = {
        {1.0, 0}, {1.5, 0}, {0.75, 0}, {1.9999, 0}, {0.5000001, 0}, {2.0, 1}, {3.0, 1}, {4.0, 2}, {0.5, -1},
        {0.3, -1}, {0.25, -2}, {0x1p-200, -200}, {0x1.8p-200, -199}, {4.9406564584124654e-324, -1074},
        {3 * 4.9406564584124654e-324, -1072}, {DBL_MAX, 1023}, {0x1p64, 64}, {0x1.fffffp64, 64}};
    for (const auto& t : table) {
        EXPECT_EQ(sig::check_scale(t.scale), 0) << t.scale;
        EXPECT_EQ(sig::scale_shift(t.scale), t.k) << t.scale;
        EXPECT_EQ(model::shift_of(t.scale), t.k) << t.scale;
    }
    // Zero of either sign, negative, infinite and NaN scales are all rejected.
    for (double bad : {0.0, -0.0, -1.0, -double(INFINITY), double(INFINITY), double(NAN)})
        EXPECT_EQ(sig::check_scale(bad), DAXO_STS_SCALE_RANGE_ERR) << bad;
}

// The multiplier for shift k is 2^-k; each precision's entries mark where it overflows to infinity
// and where it drops from its smallest non-zero value to 0.
TEST(ScaleRule, Multipliers) {
    EXPECT_EQ(sig::scale_mul_f64(-1023), 0x1p1023);
    EXPECT_EQ(sig::scale_mul_f64(-1024), INFINITY);
    EXPECT_EQ(sig::scale_mul_f64(1074), 4.9406564584124654e-324);
    EXPECT_EQ(sig::scale_mul_f64(1075), 0.0);
    EXPECT_EQ(sig::scale_mul_f32(-127), 0x1p127f);
    EXPECT_EQ(sig::scale_mul_f32(-128), INFINITY);
    EXPECT_EQ(sig::scale_mul_f32(149), 0x1p-149f);
    EXPECT_EQ(sig::scale_mul_f32(150), 0.0f);
    EXPECT_EQ(sig::scale_mul_f16(24), 0x1p-24f);
    EXPECT_EQ(sig::scale_mul_f16(25), 0.0f);
}

// Each rounding is fixed, whatever rounding direction the caller has set.
TEST(ScaleRule, RoundingIgnoresEnvironment) {
    // Columns: ties to even, ties away from zero, ties toward +infinity, and truncation.
    // 0.49999999999999994 must round to 0 in every rule, though adding 0.5 to it gives 1.0 in the
    // default mode; 2^52 - 0.5 ties to 2^52 because 2^52 - 1 is odd.
    struct { double x, even, away, up, zero; } table[] = {
        {2.5, 2, 3, 3, 2},       {3.5, 4, 4, 4, 3},       {-2.5, -2, -3, -2, -2}, {-3.5, -4, -4, -3, -3},
        {0.49999999999999994, 0, 0, 0, 0}, {-0.5, -0, -1, -0, -0}, {2.25, 2, 2, 2, 2}, {-2.75, -3, -3, -3, -2},
        {0x1p52 + 1, 0x1p52 + 1, 0x1p52 + 1, 0x1p52 + 1, 0x1p52 + 1}, {4503599627370495.5, 4503599627370496.0, 4503599627370496.0, 4503599627370496.0, 4503599627370495.0}};
    // The caller's rounding direction is restored after the loop; the checks inside use only
    // EXPECT, so a failure does not skip the restore.
    const int saved = std::fegetround();
    for (int dir : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(dir);
        for (const auto& t : table) {
            EXPECT_EQ(sig::round_by(t.x, sig::RoundRule::NearestEven), t.even) << t.x << " dir " << dir;
            EXPECT_EQ(sig::round_by(t.x, sig::RoundRule::HalfAway), t.away) << t.x;
            EXPECT_EQ(sig::round_by(t.x, sig::RoundRule::HalfUp), t.up) << t.x;
            EXPECT_EQ(sig::round_by(t.x, sig::RoundRule::Zero), t.zero) << t.x;
        }
    }
    std::fesetround(saved);
    // round_sat maps NaN to 0 and saturates out-of-range values; 2^63 just exceeds int64_t and
    // clamps to INT64_MAX, and 4294967294.5 is a tie resolved to the even 4294967294.
    EXPECT_EQ(sig::round_sat<int16_t>(NAN), 0);
    EXPECT_EQ(sig::round_sat<int16_t>(INFINITY), 32767);
    EXPECT_EQ(sig::round_sat<uint8_t>(-INFINITY), 0);
    EXPECT_EQ(sig::round_sat<int64_t>(0x1p63), INT64_MAX);
    EXPECT_EQ(sig::round_sat<int64_t>(-0x1p63), INT64_MIN);
    EXPECT_EQ(sig::round_sat<uint64_t>(0x1p64), UINT64_MAX);
    EXPECT_EQ(sig::round_sat<uint64_t>(0x1p63), uint64_t(1) << 63);
    EXPECT_EQ(sig::round_sat<uint32_t>(4294967294.5), 4294967294u);
}

// For every k from -140 to 140, which passes the width of each tested type in both directions,
// scale_exact under three rules and both IntScaler forms must agree with model::scaled.
template <class D> void exact_against_model(model::Rng& g) {
    for (int k = -140; k <= 140; ++k) {
        const sig::IntScaler<D> fast(k);
        const sig::IntScaler<D, std::conditional_t<(sizeof(D) <= 4), int32_t, int64_t>> fast32(k);
        for (i128 edge : {i128(1) << 126, -(i128(1) << 126)}) {
            ASSERT_EQ(sig::scale_exact<D>(edge, k, sig::RoundRule::NearestEven), model::scaled<D>(edge, k, model::Mode::Even)) << k;
            ASSERT_EQ(sig::scale_exact<D>(edge, k, sig::RoundRule::HalfUp), model::scaled<D>(edge, k, model::Mode::HalfUp)) << k;
        }
        for (int t = 0; t < 300; ++t) {
            // random magnitudes up to 2^126 for the 128-bit form, 2^62 for the int64 one
            const int bits = 1 + int(g() % 126);
            // 128 random bits masked to 1 to 126 low bits, then given a random sign, so |v| <
            // 2^126.
            i128 v = (i128(g()) << 64 | i128(g())) & ((i128(1) << bits) - 1);
            if (g() & 1) v = -v;
            for (auto [rule, mode] : {std::pair{sig::RoundRule::NearestEven, model::Mode::Even},
                                      std::pair{sig::RoundRule::Zero, model::Mode::Zero},
                                      std::pair{sig::RoundRule::HalfUp, model::Mode::HalfUp}}) {
                ASSERT_EQ(sig::scale_exact<D>(v, k, rule), model::scaled<D>(v, k, mode))
                    << "k " << k << " v " << double(v) << " rule " << int(rule);
            }
            // Shifting v right keeps at most 62 significant bits for the int64_t IntScaler, and 30
            // below for the int32_t one, matching the ±2^62 and ±2^30 edges checked beside them.
            const i128 v62 = v >> (bits > 62 ? bits - 62 : 0);
            // the exact bounds of the preconditions, too
            for (i128 edge : {i128(1) << 62, -(i128(1) << 62)})
                ASSERT_EQ(fast.apply(int64_t(edge)), model::scaled<D>(edge, k)) << "k " << k;
            if constexpr (sizeof(D) <= 4) {
                for (i128 edge : {i128(1) << 30, -(i128(1) << 30)})
                    ASSERT_EQ(fast32.apply(int32_t(edge)), model::scaled<D>(edge, k)) << "k " << k;
            }
            ASSERT_EQ(fast.apply(int64_t(v62)), model::scaled<D>(v62, k)) << "k " << k << " v " << double(v62);
            if constexpr (sizeof(D) <= 4) {
                const i128 v30 = v >> (bits > 30 ? bits - 30 : 0);
                ASSERT_EQ(fast32.apply(int32_t(v30)), model::scaled<D>(v30, k)) << "k " << k << " v " << double(v30);
            }
        }
    }
}

TEST(ScaleRule, ExactScalingMatchesModel) {
    // One generator seeded with 11 serves all eight types in turn, so reordering these calls
    // changes the values each type is tested with.
    model::Rng g(11);
    exact_against_model<uint8_t>(g);
    exact_against_model<int8_t>(g);
    exact_against_model<uint16_t>(g);
    exact_against_model<int16_t>(g);
    exact_against_model<uint32_t>(g);
    exact_against_model<int32_t>(g);
    exact_against_model<uint64_t>(g);
    exact_against_model<int64_t>(g);
}

} // namespace
