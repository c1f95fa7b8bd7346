// Squares, square roots and cube roots against independent models: exact
// integer arithmetic for the scaled squares, the stated single/double
// precision for the scaled roots, long double for the complex roots, and the
// cube-root kernel's formula.
#include <limits>

#include "mathtest.h"
#include "platform/simd.h"

using namespace mathtest;

namespace {

// Signed 128-bit integers hold every product and shifted value below exactly. Squares of 16-bit
// parts reach 2^31, and exact_scaled doubles values up to just past 2^70 before it stops.
__extension__ typedef __int128 i128;

// Scales from every regime: k < 0, k = 0, k > 0, beyond every width.
const double kScales[] = {0x1p-200, 0x1p-60, 0.3, 0.5, 1.0, 1.5, 2.0, 3.0, 8.0, 2048.0, 0x1p17, 0x1p31, 0x1p40, 0x1p200};

// Rounds nothing: NaN becomes 0, values at or past a bound clamp to it, and anything else
// truncates toward zero. Callers therefore pass values already rounded by rne or exact integers.
// For example, sat<int16_t>(40000) gives 32767, and a negative square root (NaN) gives 0.
template <class D> D sat(long double v) {
    if (v != v) return D(0);
    if (v >= (long double)std::numeric_limits<D>::max()) return std::numeric_limits<D>::max();
    if (v <= (long double)std::numeric_limits<D>::min()) return std::numeric_limits<D>::min();
    return D(v);
}

// v * 2^-k exactly, rounded half to even and saturated to D.
template <class D> D exact_scaled(i128 v, int k) {
    // Zero returns at once, so a huge upward shift can never saturate it.
    if (v == 0) return D(0);
    // For k <= 0 the value is multiplied by 2^-k rather than divided.
    if (k <= 0) {
        // Any nonzero value times 2^64 or more is outside every destination type, so it saturates
        // by sign.
        if (-k >= 64) return v > 0 ? std::numeric_limits<D>::max() : std::numeric_limits<D>::min();
        i128 r = v;
        for (int i = 0; i < -k; ++i) {
            r *= 2;
            // Doubling stops once the magnitude passes 2^70, which is already past every
            // destination range. The result saturates the same way and the loop never overflows
            // i128.
            if (r > (i128(1) << 70) || r < -(i128(1) << 70)) break;
        }
        return sat<D>((long double)r);
    }
    // Every value passed here is below 2^32, far under 2^(k-1), so it rounds to 0.
    if (k >= 100) return D(0);
    const bool neg = v < 0;
    const i128 m = neg ? -v : v;
    i128 q = m >> k;
    const i128 rem = m - (q << k), half = i128(1) << (k - 1);
    // Half-to-even rounding. With v = 36 and k = 3: q = 4, rem = 4 = half, and q is even, so the
    // result stays 4. With v = 9: q = 1 and rem = 1 < 4, so the result is 1.
    if (rem > half || (rem == half && (q & 1))) ++q;
    return sat<D>((long double)(neg ? -q : q));
}

// Returns log2(scale) truncated toward zero; powers of two are exact. 8.0 gives 3 (m = 0.5, e =
// 4), 3.0 gives 1, 1.5 gives 0, 0.5 gives -1 and 0.3 gives -1 (m = 0.6, e = -1).
int shift_of(double scale) {
    int e;
    const double m = std::frexp(scale, &e);
    return (e > 0 || m == 0.5) ? e - 1 : e;
}

double rne(double x) { return std::nearbyint(x); }  // default environment: to nearest even

// For each scale and length, this fills random sources and plants the specials. It checks that the
// status equals warn on the whole input, that every element matches ref at shift k, and that the
// guards are intact. When an in-place form exists, it must give the same status and bits. Finally
// it checks the argument errors.
template <class S, class D>
void run_scaled(const char* name, DaxoStatus (*fn)(const S*, D*, int, double), DaxoStatus (*fn_i)(D*, int, double),
                D (*ref)(S, int), const std::vector<S>& specials, DaxoStatus (*warn)(const std::vector<S>&)) {
    SCOPED_TRACE(name);
    for (double scale : kScales) {
        const int k = shift_of(scale);
        for (int n : lengths()) {
            std::vector<S> x(static_cast<size_t>(n));
            for (auto& v : x) {
                // Record types with a re member get two random 16-bit parts. Scalar types draw
                // from their full range.
                if constexpr (requires { v.re; }) {
                    v.re = uniform_int<int16_t>(-32768, 32767);
                    v.im = uniform_int<int16_t>(-32768, 32767);
                } else {
                    v = uniform_int<S>(std::numeric_limits<S>::min(), std::numeric_limits<S>::max());
                }
            }
            // Each special lands at a random index, so a later one may overwrite an earlier one.
            // At most n specials are placed.
            for (size_t j = 0; j < specials.size() && j < x.size(); ++j) x[size_t(uniform_int<int>(0, n - 1))] = specials[j];
            Guarded<D> got(n);
            ASSERT_EQ(fn(x.data(), got.data(), n, scale), warn(x));
            for (int i = 0; i < n; ++i) ASSERT_TRUE(same(got[i], ref(x[size_t(i)], k))) << "scale=" << scale << " n=" << n << " i=" << i;
            ASSERT_TRUE(got.guards_intact());
            if (fn_i) {
                std::vector<D> y(x.begin(), x.end());
                // The in-place result is compared only when source and destination types match.
                // The widening tests pass nullptr for fn_i.
                if constexpr (std::is_same_v<S, D>) {
                    ASSERT_EQ(fn_i(y.data(), n, scale), warn(x));
                    for (int i = 0; i < n; ++i) ASSERT_TRUE(same(y[size_t(i)], got[i]));
                }
            }
        }
    }
    S src[2] = {};
    Guarded<D> dst(2);
    // A null source is reported even with length 0 and a NaN scale, so the pointer check comes
    // before the size and scale checks.
    EXPECT_EQ(fn(nullptr, dst.data(), 0, NAN), DAXO_STS_NULL_PTR_ERR);
    // Length 0 is reported before the invalid scale 0.0 is.
    EXPECT_EQ(fn(src, dst.data(), 0, 0.0), DAXO_STS_SIZE_ERR);
    // Zero of either sign, negative, NaN and infinite scales are each rejected.
    for (double bad : {0.0, -0.0, -1.0, double(NAN), double(INFINITY), -double(INFINITY)}) EXPECT_EQ(fn(src, dst.data(), 2, bad), DAXO_STS_SCALE_RANGE_ERR);
    // No error path may write to the destination.
    EXPECT_TRUE(dst.untouched());
}

template <class S> DaxoStatus none(const std::vector<S>&) { return DAXO_STS_NO_ERR; }
// Any negative element makes the expected status the square-root warning instead of success. The
// outputs are still compared.
template <class S> DaxoStatus negative(const std::vector<S>& x) {
    for (S v : x)
        if (v < 0) return DAXO_STS_SQRT_NEG_ARG_WARN;
    return DAXO_STS_NO_ERR;
}

// Returns 2^-k as a float, the factor the single-precision models multiply by. The exponent given
// to ldexp is clamped to ±1100.
float mulf_of(int k) { return float(std::ldexp(1.0, k < -1100 ? 1100 : (k > 1100 ? -1100 : -k))); }

TEST(SignalMathRoots, ScaledSquares) {
    // The exact integer square goes through exact_scaled, so the reference has a single
    // half-to-even rounding.
    run_scaled<uint8_t, uint8_t>("Sqr_8u_S", DAXOS_Sqr_8u_S, DAXOS_Sqr_8u_IS, [](uint8_t x, int k) { return exact_scaled<uint8_t>(i128(x) * x, k); }, {0, 255, 1}, none);
    run_scaled<uint16_t, uint16_t>("Sqr_16u_S", DAXOS_Sqr_16u_S, DAXOS_Sqr_16u_IS, [](uint16_t x, int k) { return exact_scaled<uint16_t>(i128(x) * x, k); }, {0, 65535}, none);
    run_scaled<int16_t, int16_t>("Sqr_16s_S", DAXOS_Sqr_16s_S, DAXOS_Sqr_16s_IS, [](int16_t x, int k) { return exact_scaled<int16_t>(i128(x) * x, k); }, {-32768, 0, 6657}, none);
    run_scaled<Daxo16sc, Daxo16sc>("Sqr_16sc_S", DAXOS_Sqr_16sc_S, DAXOS_Sqr_16sc_IS, [](Daxo16sc z, int k) {
        // (re + i·im)^2 = (re^2 - im^2) + i·2·re·im. Each part is scaled and saturated on its own.
        return Daxo16sc{exact_scaled<int16_t>(i128(z.re) * z.re - i128(z.im) * z.im, k), exact_scaled<int16_t>(2 * i128(z.re) * z.im, k)};
    }, {{-32768, -32768}, {3, 4}, {0, 0}}, none);
    const uint8_t x[5] = {3, 2, 6, 10, 14};
    uint8_t d[5];
    // Scale 8 gives k = 3, so the squares 9, 4, 36, 100 and 196 are divided by 8. The ties 4/8,
    // 36/8, 100/8 and 196/8 all round to even, giving 1, 0, 4, 12 and 24.
    ASSERT_EQ(DAXOS_Sqr_8u_S(x, d, 5, 8.0), 0);
    EXPECT_EQ(std::vector<uint8_t>(d, d + 5), (std::vector<uint8_t>{1, 0, 4, 12, 24}));
    const Daxo16sc z[2] = {{3, 4}, {-32768, -32768}};
    Daxo16sc w[2];
    ASSERT_EQ(DAXOS_Sqr_16sc_S(z, w, 2, 1.0), 0);
    // Scale 1 means no shift. (3+4i)^2 = -7+24i. For (-32768, -32768) the real part is 0, and the
    // imaginary part 2^31 saturates to 32767.
    EXPECT_TRUE(w[0].re == -7 && w[0].im == 24 && w[1].re == 0 && w[1].im == 32767);
}

TEST(SignalMathRoots, FloatSquares) {
    for (int n : lengths()) {
        std::vector<Daxo32fc> z(static_cast<size_t>(n));
        std::vector<Daxo64fc> zd(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            z[size_t(i)] = {uniform<float>(-1e3, 1e3), uniform<float>(-1e3, 1e3)};
            zd[size_t(i)] = {uniform<double>(-1e3, 1e3), uniform<double>(-1e3, 1e3)};
        }
        Guarded<Daxo32fc> g(n);
        Guarded<Daxo64fc> gd(n);
        ASSERT_EQ(DAXOS_Sqr_32fc(z.data(), g.data(), n), 0);
        ASSERT_EQ(DAXOS_Sqr_64fc(zd.data(), gd.data(), n), 0);
        for (int i = 0; i < n; ++i) {
            const Daxo32fc a = z[size_t(i)];
            const Daxo64fc b = zd[size_t(i)];
            // re: one rounding of re^2 - round(im^2) (exact in double / long double), im: 2 * round(re*im)
            const float re = float(double(a.re) * a.re - double(float(a.im * a.im)));
            // The imaginary part is the float product re·im doubled, which is exact unless it
            // overflows.
            ASSERT_TRUE(same(g[i], Daxo32fc{re, 2 * (a.re * a.im)})) << i;
            const double red = double((long double)b.re * b.re - (long double)(b.im * b.im));
            ASSERT_TRUE(same(gd[i].im, 2 * (b.re * b.im)));
            // The double real part is compared within a relative 1e-15, not bitwise. The tiny
            // absolute term covers a zero reference.
            ASSERT_NEAR(gd[i].re, red, std::fabs(red) * 1e-15 + 1e-300);
        }
        ASSERT_TRUE(g.guards_intact() && gd.guards_intact());
        std::vector<float> r(static_cast<size_t>(n));
        for (auto& v : r) v = uniform<float>(-1e20, 1e20);
        std::vector<float> rr = r;
        ASSERT_EQ(DAXOS_Sqr_32f_I(rr.data(), n), 0);
        // Magnitudes up to 1e20 square past float range. The reference float product overflows in
        // the same way, so the bits still match.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(same(rr[size_t(i)], r[size_t(i)] * r[size_t(i)]));
        std::vector<Daxo32fc> zi = z;
        ASSERT_EQ(DAXOS_Sqr_32fc_I(zi.data(), n), 0);
        // The in-place complex square must give the same bits as the out-of-place one.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(same(zi[size_t(i)], g[i]));
    }
}

TEST(SignalMathRoots, ScaledRoots) {
    run_scaled<uint8_t, uint8_t>("Sqrt_8u_S", DAXOS_Sqrt_8u_S, DAXOS_Sqrt_8u_IS, [](uint8_t x, int k) {
        // The model takes the root in double, rounds it to float, and scales in float by mulf_of.
        // It then rounds half-to-even and saturates.
        return sat<uint8_t>(rne(double(float(std::sqrt(double(x))) * mulf_of(k))));
    }, {0, 255, 2, 9}, none);
    run_scaled<uint16_t, uint16_t>("Sqrt_16u_S", DAXOS_Sqrt_16u_S, DAXOS_Sqrt_16u_IS, [](uint16_t x, int k) {
        // Shifts with k >= 0 follow the float path. Upward shifts (k < 0) multiply the unrounded
        // double root instead.
        if (k >= 0) return sat<uint16_t>(rne(double(float(std::sqrt(double(x))) * mulf_of(k))));
        return sat<uint16_t>(rne(std::sqrt(double(x)) * double(mulf_of(k))));
    }, {0, 65535}, none);
    run_scaled<int16_t, int16_t>("Sqrt_16s_S", DAXOS_Sqrt_16s_S, DAXOS_Sqrt_16s_IS, [](int16_t x, int k) {
        // Everything stays in double with an exact power of two. A negative input gives NaN, which
        // sat turns into 0.
        return sat<int16_t>(rne(std::sqrt(double(x)) * std::ldexp(1.0, -k)));
    }, {-4, 4, 0, 32767}, negative<int16_t>);
    run_scaled<int32_t, int16_t>("Sqrt_32s16s_S", DAXOS_Sqrt_32s16s_S, nullptr, [](int32_t x, int k) {
        // float(x) rounds inputs above 2^24, so 16777217 is rooted as 16777216. INT32_MIN roots to
        // NaN and gives 0 with the warning.
        return sat<int16_t>(rne(double(std::sqrt(float(x)) * mulf_of(k))));
    }, {0, INT32_MAX, INT32_MIN, 16777217}, negative<int32_t>);
    run_scaled<Daxo16sc, Daxo16sc>("Sqrt_16sc_S", DAXOS_Sqrt_16sc_S, DAXOS_Sqrt_16sc_IS, [](Daxo16sc z, int k) {
        const double n = double(z.re) * z.re + double(z.im) * z.im;
        if (k >= 0) {  // single precision
            const float m = std::sqrt(float(n));
            // Half-angle formulas: re = sqrt((|z| + re)/2), im = sqrt((|z| - re)/2). im then takes
            // the sign of z.im.
            const float re = std::sqrt(std::fabs((m + z.re) / 2)), im = std::sqrt(std::fabs((m - z.re) / 2));
            return Daxo16sc{sat<int16_t>(rne(double(re * mulf_of(k)))), sat<int16_t>(rne(double((z.im < 0 ? -im : im) * mulf_of(k))))};
        }
        const double m = std::sqrt(n);
        const double re = std::sqrt(std::fabs((m + z.re) / 2)), im = std::sqrt(std::fabs((m - z.re) / 2));
        // Upward shifts redo the same formulas in double, with an exact 2^-k factor.
        return Daxo16sc{sat<int16_t>(rne(re * std::ldexp(1.0, -k))), sat<int16_t>(rne((z.im < 0 ? -im : im) * std::ldexp(1.0, -k)))};
    }, {{-32768, -32768}, {-4, 0}, {3, 4}}, none);
    const int16_t a[3] = {-4, 4, 0};
    int16_t d[3];
    EXPECT_EQ(DAXOS_Sqrt_16s_S(a, d, 3, 1.0), DAXO_STS_SQRT_NEG_ARG_WARN);
    // -4 gives NaN, which becomes 0 with the warning. 4 gives 2, and 0 gives 0.
    EXPECT_TRUE(d[0] == 0 && d[1] == 2 && d[2] == 0);
    const uint8_t b[2] = {2, 9};
    uint8_t e[2];
    ASSERT_EQ(DAXOS_Sqrt_8u_S(b, e, 2, 0.5), 0);
    // Scale 0.5 gives k = -1, so the roots are doubled. 2·sqrt(2) ≈ 2.83 rounds to 3, and 2·3 = 6.
    EXPECT_TRUE(e[0] == 3 && e[1] == 6);
    const Daxo16sc z[3] = {{-4, 0}, {3, 4}, {-32768, -32768}};
    Daxo16sc w[3];
    ASSERT_EQ(DAXOS_Sqrt_16sc_S(z, w, 3, 1.0), 0);
    // -4+0i gives 0+2i, because a zero imaginary part is not negative here. 3+4i gives 2+i. For
    // (-32768, -32768), |z| ≈ 46340.95, re = sqrt(6786.5) ≈ 82.4 → 82, and im = sqrt(39554.5) ≈
    // 198.9 → -199.
    EXPECT_TRUE(w[0].re == 0 && w[0].im == 2 && w[1].re == 2 && w[1].im == 1 && w[2].re == 82 && w[2].im == -199);
}

// Principal square root in long double.
template <class C> void csqrt_ref(const C& z, long double& re, long double& im, bool neg_zero_im) {
    const long double a = z.re, b = z.im;
    // hypot forms |z| without overflowing a^2 + b^2.
    const long double m = std::hypot(a, b);
    // t is the larger part of the root. The other part comes from |b|/(2t), which avoids the
    // cancellation in m - |a|. t is 0 only for z = 0.
    long double t = std::sqrt((std::fabs(a) + m) / 2);
    if (a >= 0) {
        re = t;
        im = t == 0 ? 0 : b / (2 * t);
    } else {
        re = t == 0 ? 0 : std::fabs(b) / (2 * t);
        im = t;
    }
    // neg_zero_im decides whether an imaginary part of -0 counts as negative. The float tests
    // expect -4-0i to give 0-2i, and the double tests expect 0+2i.
    const bool neg = neg_zero_im ? std::signbit(z.im) : z.im < 0;
    if (a < 0 && neg) im = -im;  // for a = 0, b / (2t) has the sign already
    // On the positive real axis, the zero imaginary part takes the sign bit of z.im whichever mode
    // is set.
    if (a > 0 && b == 0) im = neg_zero_im && std::signbit(z.im) ? -0.0L : (b == 0 && std::signbit(z.im) ? -0.0L : 0.0L);
}

TEST(SignalMathRoots, ComplexRoots) {
    for (int n : lengths()) {
        std::vector<Daxo32fc> z(static_cast<size_t>(n));
        std::vector<Daxo64fc> zd(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double ex = uniform<double>(-40, 40), ey = uniform<double>(-40, 40);
            // Float parts get magnitudes from 1e-20 to 1e20, and double parts from 1e-280 to
            // 1e280. Both parts of a record share exponent draws.
            z[size_t(i)] = {float(uniform<double>(-1, 1) * std::pow(10.0, ex / 2)), float(uniform<double>(-1, 1) * std::pow(10.0, ey / 2))};
            zd[size_t(i)] = {uniform<double>(-1, 1) * std::pow(10.0, ex * 7), uniform<double>(-1, 1) * std::pow(10.0, ey * 7)};
        }
        // Fixed edge records are placed only when n > 4: parts near the largest finite values, a
        // tiny imaginary part beside -1, and the smallest subnormals.
        if (n > 4) {
            z[1] = {3e38f, -3e38f};
            z[2] = {-1, 1e-4f};
            z[3] = {1e-45f, 0};
            zd[1] = {1e308, 1e308};
            zd[2] = {-1, 1e-200};
            zd[3] = {5e-324, -5e-324};
        }
        Guarded<Daxo32fc> g(n);
        Guarded<Daxo64fc> gd(n);
        ASSERT_EQ(DAXOS_Sqrt_32fc(z.data(), g.data(), n), 0);
        ASSERT_EQ(DAXOS_Sqrt_64fc(zd.data(), gd.data(), n), 0);
        for (int i = 0; i < n; ++i) {
            long double re, im;
            csqrt_ref(z[size_t(i)], re, im, true);
            // rounded once from double: within one float ulp of the exact root
            ASSERT_LE(std::fabs(g[i].re - re), std::fabs(re) * 0x1p-23L + 0x1p-149L) << i << " " << z[size_t(i)].re << " " << z[size_t(i)].im;
            ASSERT_LE(std::fabs(g[i].im - im), std::fabs(im) * 0x1p-23L + 0x1p-149L) << i;
            csqrt_ref(zd[size_t(i)], re, im, false);
            // The double root may differ from the long double reference by 2^-50 relative, about
            // four units of 2^-52, plus one smallest subnormal.
            ASSERT_LE(std::fabs(gd[i].re - re), std::fabs(re) * 0x1p-50L + 0x1p-1074L) << i << " " << zd[size_t(i)].re << " " << zd[size_t(i)].im;
            ASSERT_LE(std::fabs(gd[i].im - im), std::fabs(im) * 0x1p-50L + 0x1p-1074L) << i << " " << zd[size_t(i)].re << " " << zd[size_t(i)].im << " " << gd[i].re << " " << gd[i].im << " " << (double)im;
        }
        std::vector<Daxo32fc> zi = z;
        ASSERT_EQ(DAXOS_Sqrt_32fc_I(zi.data(), n), 0);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(same(zi[size_t(i)], g[i]));
        ASSERT_TRUE(g.guards_intact() && gd.guards_intact());
    }
    const Daxo32fc s[4] = {{3, 4}, {-4, 0}, {-4, -0.0f}, {0, 0}};
    Daxo32fc r[4];
    ASSERT_EQ(DAXOS_Sqrt_32fc(s, r, 4), 0);
    // The float root honours the sign of -0: -4-0i gives 0-2i.
    EXPECT_TRUE(same(r[0], Daxo32fc{2, 1}) && same(r[1], Daxo32fc{0, 2}) && same(r[2], Daxo32fc{0, -2}) && same(r[3], Daxo32fc{0, 0}));
    const Daxo64fc sd[4] = {{3, 4}, {-4, 0}, {-4, -0.0}, {0, 0}};
    Daxo64fc rd[4];
    ASSERT_EQ(DAXOS_Sqrt_64fc(sd, rd, 4), 0);
    // The double root gives -4-0i the positive root 0+2i.
    EXPECT_TRUE(same(rd[0], Daxo64fc{2, 1}) && same(rd[1], Daxo64fc{0, 2}) && same(rd[2], Daxo64fc{0, 2}) && same(rd[3], Daxo64fc{0, 0}));
    EXPECT_EQ(DAXOS_Sqrt_64fc(nullptr, rd, 1), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_Sqrt_32fc(s, r, 0), DAXO_STS_SIZE_ERR);
}

// Every element of a long call has the bits of a call on that element alone
// (the scalar rule, as no call of one element takes a block): zeros of both
// signs, infinities, NaN, subnormal and huge parts mixed into the blocks,
// and for Sqrt_64fc parts beyond [2^-500, 2^500], which the rule scales.
TEST(SignalMathRoots, ComplexRootBlocksMatchSingleElements) {
    const double inf = INFINITY, nan = NAN;
    const double edge[] = {0.0, -0.0, 1.0, -4.0, 3.0, inf, -inf, nan, -nan, 1e-45, 0x1p-149, 3e38, 5e-324, 1e308, 0x1p500,
                           0x1p-500, 0x1.0000000000001p500, 0x1.fffffffffffffp-501, 1e-310, -1e300};
    // One part in four comes from edge. The rest are random with exponents spanning the double
    // range when wide is set, and the float range when it is not.
    auto part = [&](bool wide) {
        if (uniform_int<int>(0, 3) == 0) return edge[uniform_int<size_t>(0, std::size(edge) - 1)];
        return uniform<double>(-1, 1) * std::pow(10.0, uniform<double>(wide ? -320 : -40, wide ? 308 : 38));
    };
    // Lengths such as 7, 37 and 203 leave partial blocks and tails, so edge values appear in every
    // position.
    for (int n : {4, 7, 8, 16, 37, 203}) {
        std::vector<Daxo32fc> z(static_cast<size_t>(n));
        std::vector<Daxo64fc> zd(z.size());
        for (auto& v : z) v = {float(part(false)), float(part(false))};
        for (auto& v : zd) v = {part(true), part(true)};
        Guarded<Daxo32fc> g(n);
        Guarded<Daxo64fc> gd(n);
        ASSERT_EQ(DAXOS_Sqrt_32fc(z.data(), g.data(), n), 0);
        ASSERT_EQ(DAXOS_Sqrt_64fc(zd.data(), gd.data(), n), 0);
        std::vector<Daxo64fc> zi = zd;
        ASSERT_EQ(DAXOS_Sqrt_64fc_I(zi.data(), n), 0);
        for (int i = 0; i < n; ++i) {
            Daxo32fc one;
            Daxo64fc oned;
            ASSERT_EQ(DAXOS_Sqrt_32fc(&z[size_t(i)], &one, 1), 0);
            ASSERT_EQ(DAXOS_Sqrt_64fc(&zd[size_t(i)], &oned, 1), 0);
            ASSERT_TRUE(same(g[i], one)) << "n " << n << " i " << i << ": " << z[size_t(i)].re << ", " << z[size_t(i)].im;
            // The reference is the function itself called on one element. Any difference comes
            // from the block path alone.
            ASSERT_TRUE(same(gd[i], oned) && same(zi[size_t(i)], oned)) << "n " << n << " i " << i << ": " << zd[size_t(i)].re << ", " << zd[size_t(i)].im;
        }
        ASSERT_TRUE(g.guards_intact() && gd.guards_intact());
    }
}

// Sqrt_64fc takes a block of records on registers only when every sum
// (re/2)^2 + (im/2)^2 lies in [2^-1000, 2^998). Records on both sides of those
// bounds, records whose larger part is at the rule's scaling bounds 2^-500 and
// 2^500, and zeros of both signs, each at every position of two blocks and a
// tail of ordinary records: every result has the bits of a call on that
// record alone (the scalar rule) and is within an ulp of the exact root.
TEST(SignalMathRoots, Sqrt64fcBlockBounds) {
    const double below500 = std::nextafter(0x1p500, 0.0), below499 = std::nextafter(0x1p-499, 0.0);
    const double r2 = 0x1.6a09e667f3bcdp499;  // about 2^499.5: two such parts sum to about 2^998
    const Daxo64fc cases[] = {
        {0x1p-499, 0.0},  {-below499, 0.0},      {0.0, -0x1p-499},  {-0x1p-499, -0x1p-499},   {0x1p-500, -0x1p-500},
        {-0x1p-500, 1e-310}, {below500, 1.0},    {-0x1p500, 2.0},    {3.0, -below500},          {-below500, -below500},
        {r2, r2},         {-r2, std::nextafter(r2, 0.0)}, {std::nextafter(r2, 1e300), -r2},
        {0.0, 0.0},       {-0.0, 0.0},           {0.0, -0.0},       {-0.0, -0.0},              {-0.0, 2.5},
        {0.0, -2.5},      {-2.5, -0.0},          {2.5, -0.0},       {-2.5, 0.0},               {-0.0, -0x1p-499},
        // sums below 2^-1000 whose smaller square is subnormal, and a subnormal sum
        {0x1.0000000000001p-511, 0x1.5555555555555p-530}, {-0x1.fffffffffffffp-511, -0x1.3333333333333p-531},
        {0x1.6a09e667f3bcdp-512, 0x1.9p-533}, {0x1p-520, 0x1.8p-530}, {0x1.23456789abcdep-520, -0x1.fedcba9876543p-525}};
    // The 19 records cover two blocks and a tail, so each case visits every slot.
    const int n = 19;
    std::vector<Daxo64fc> z(static_cast<size_t>(n)), base(static_cast<size_t>(n));
    for (auto& v : base) v = {uniform<double>(-10, 10), uniform<double>(-10, 10)};
    for (const Daxo64fc& c : cases) {
        for (int p = 0; p < n; ++p) {
            // Restoring base before each placement leaves exactly one special record per run.
            z = base;
            z[size_t(p)] = c;
            Guarded<Daxo64fc> g(n);
            ASSERT_EQ(DAXOS_Sqrt_64fc(z.data(), g.data(), n), 0);
            std::vector<Daxo64fc> zi = z;
            ASSERT_EQ(DAXOS_Sqrt_64fc_I(zi.data(), n), 0);
            for (int i = 0; i < n; ++i) {
                Daxo64fc one;
                ASSERT_EQ(DAXOS_Sqrt_64fc(&z[size_t(i)], &one, 1), 0);
                ASSERT_TRUE(same(g[i], one) && same(zi[size_t(i)], one)) << c.re << ", " << c.im << " at " << p << ", element " << i;
            }
            ASSERT_TRUE(g.guards_intact());
        }
        long double re, im;
        csqrt_ref(c, re, im, false);
        Daxo64fc one;
        ASSERT_EQ(DAXOS_Sqrt_64fc(&c, &one, 1), 0);
        EXPECT_LE(std::fabs(one.re - re), std::fabs(re) * 0x1p-50L + 0x1p-1074L) << c.re << ", " << c.im;
        EXPECT_LE(std::fabs(one.im - im), std::fabs(im) * 0x1p-50L + 0x1p-1074L) << c.re << ", " << c.im;
        // For re <= 0 the imaginary part is negative only when c.im < 0, so {-2.5, -0.0} gives a
        // positive part. For re > 0 it copies c.im's sign bit, so {2.5, -0.0} gives -0.
        EXPECT_EQ(std::signbit(one.im), c.re <= 0 ? c.im < 0 : std::signbit(c.im)) << c.re << ", " << c.im;
    }
}

// The cube-root kernel as its formula states it.
float cbrt_model(float x) {
    float a = std::fabs(x);
    int adj = 0;
    // Subnormals are scaled by 2^25 into the normal range, and adj takes the 25 back off the
    // exponent.
    if (a < 0x1p-126f) {
        a *= 0x1p25f;
        adj = 25;
    }
    // Zero, infinity and NaN return the input itself, so the sign of zero is kept.
    if (a == 0 || std::isinf(a) || std::isnan(a)) return x;
    int e;
    const float f = std::frexp(a, &e);
    e -= adj;
    const float p = std::fma(std::fma(-0.191502169f, f, 0.697570443f), f, 0.492659628f);
    // r lies in -2..2 and indexes T as r + 2. For e = 5, q = 1 and r = 2. For e = -4, q = -1 and r
    // = -1.
    const int q = e / 3, r = e - 3 * q;  // C division truncates
    const float T[5] = {0.629960537f, 0.793700516f, 1.0f, 1.25992107f, 1.58740103f};
    const float t = p * p * p;
    const double d = 2.0 * t + f;
    double w = daxo::simd::recpe(d);
    w *= daxo::simd::recps(d, w);
    w *= daxo::simd::recps(d, w);
    // w is refined twice with recps and takes the place of 1/d. This makes y = p·(t + 2f)/(2t + f)
    // times T's factor for r.
    const double y = double(p) * (double(t) + 2.0 * f) * w * double(T[r + 2]);
    // The sign is restored and the exponent is applied to the float result through q.
    return std::ldexp(std::copysign(float(y), x), q);
}

TEST(SignalMathRoots, CubeRoots) {
    for (int n : lengths()) {
        std::vector<float> x(static_cast<size_t>(n));
        // Magnitudes run from 2^-149 to 2^127, which covers subnormals.
        for (auto& v : x) v = float(uniform<double>(-1, 1) * std::pow(2.0, uniform<double>(-149, 127)));
        Guarded<float> g(n);
        ASSERT_EQ(DAXOS_Cubrt_32f(x.data(), g.data(), n), 0);
        for (int i = 0; i < n; ++i) {
            const float xi = x[size_t(i)];
            ASSERT_TRUE(same(g[i], cbrt_model(xi))) << xi;
            const long double c = std::cbrt((long double)xi);
            // Besides matching the model bit for bit, each result must lie within one float ulp of
            // the long double cube root.
            ASSERT_LE(std::fabs(g[i] - c), std::fabs(c) * 0x1p-23L) << xi;  // within an ulp
        }
        ASSERT_TRUE(g.guards_intact());
    }
    const float sp[6] = {8, -27, 0, -0.0f, INFINITY, NAN};
    float d[6];
    ASSERT_EQ(DAXOS_Cubrt_32f(sp, d, 6), 0);
    // Exact cubes root exactly, both zero signs are kept, and infinity and NaN pass through.
    EXPECT_TRUE(d[0] == 2 && d[1] == -3 && d[2] == 0 && !std::signbit(d[2]) && std::signbit(d[3]) && d[4] == INFINITY && std::isnan(d[5]));
    // Blocks and single elements over a sweep of bit patterns (every exponent,
    // both signs, subnormals, infinities and NaNs): the kernel's formula for each.
    std::vector<float> sweep;
    // A step of 0x10001 gives 65536 patterns, from 0 up to 0xFFFFFFFF. This varies both 16-bit
    // halves of the bits.
    for (uint64_t b = 0; b < (uint64_t(1) << 32); b += 0x10001) sweep.push_back(std::bit_cast<float>(uint32_t(b)));
    for (uint32_t b : {0x00000001u, 0x807FFFFFu, 0x00800000u, 0x7F7FFFFFu, 0x7F800000u, 0xFF800000u, 0x7FC00000u, 0x80000000u})
        sweep.push_back(std::bit_cast<float>(b));
    std::vector<float> out(sweep.size());
    ASSERT_EQ(DAXOS_Cubrt_32f(sweep.data(), out.data(), int(sweep.size())), 0);
    for (size_t i = 0; i < sweep.size(); ++i) {
        const float m = cbrt_model(sweep[i]);
        // Any NaN is accepted for a NaN, since same might compare payloads.
        ASSERT_TRUE(same(out[i], m) || (std::isnan(out[i]) && std::isnan(m))) << std::hex << std::bit_cast<uint32_t>(sweep[i]);
    }
    run_scaled<int32_t, int16_t>("Cubrt_32s16s_S", DAXOS_Cubrt_32s16s_S, nullptr, [](int32_t x, int k) {
        // The integer is converted to float, rooted by the model, scaled in float, then rounded
        // and saturated.
        return sat<int16_t>(rne(double(cbrt_model(float(x)) * mulf_of(k))));
    }, {0, 8, -27, INT32_MAX, INT32_MIN}, none);
    const int32_t c[4] = {0, 8, -27, 2147483647};
    int16_t o[4];
    ASSERT_EQ(DAXOS_Cubrt_32s16s_S(c, o, 4, 1.0), 0);
    // 2147483647 converts to 2^31. Its cube root 2^(31/3) ≈ 1290.16 rounds to 1290.
    EXPECT_TRUE(o[0] == 0 && o[1] == 2 && o[2] == -3 && o[3] == 1290);
    ASSERT_EQ(DAXOS_Cubrt_32s16s_S(c, o, 4, 0x1p-60), 0);
    // Scale 2^-60 gives k = -60, so each root is multiplied by 2^60. Every nonzero result
    // saturates by sign, and zero stays 0.
    EXPECT_TRUE(o[0] == 0 && o[1] == 32767 && o[2] == -32768 && o[3] == 32767);
}

}  // namespace
