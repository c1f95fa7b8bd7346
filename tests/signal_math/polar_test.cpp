// Power spectra and magnitudes against independent models: exact integer
// powers, the stated float formulas, and long-double magnitudes.
#include <cfenv>
#include <cfloat>
#include <limits>

#include "mathtest.h"

using namespace mathtest;

namespace {

int shift_of(double scale) {
    int e;
    const double m = std::frexp(scale, &e);
    // Gives the exponent of scale truncated toward zero, using frexp's mantissa in [0.5, 1). For
    // example 3.0 = 0.75·2^2 gives 1, 4.0 = 0.5·2^3 gives 2, 1.0 gives 0, 0.5 gives -1, and 0.3 =
    // 0.6·2^-1 also gives -1.
    return (e > 0 || m == 0.5) ? e - 1 : e;
}

// Powers of two, values between them, and extremes that reduce every power to 0 or saturate it.
const double kScales[] = {0x1p-200, 0x1p-15, 0.3, 0.5, 1.0, 1.9, 3.0, 4.0, 0x1p16, 0x1p17, 0x1p31, 0x1p32, 0x1p200};

int16_t spectr_ref(int64_t p, int k) {
    // The model takes the power p ≥ 0 times 2^-k, floors it rather than rounding, and clamps to
    // 32767. With p = 2^31: k = 31 gives 1, k = 32 gives 0, k = 17 gives 16384, and k = 16 gives
    // 32768, which clamps to 32767.
    long double v = std::ldexp((long double)p, -k);
    v = std::floor(v);
    return int16_t(v > 32767 ? 32767 : v);
}

template <class T> T rnd16() { return uniform_int<T>(-32768, 32767); }

TEST(SignalMathPower, Spectra) {
    for (int n : lengths()) {
        std::vector<int16_t> re(static_cast<size_t>(n)), im(static_cast<size_t>(n));
        std::vector<Daxo16sc> z(static_cast<size_t>(n));
        std::vector<float> fr(static_cast<size_t>(n)), fi(static_cast<size_t>(n));
        std::vector<Daxo32fc> fz(static_cast<size_t>(n));
        std::vector<Daxo64fc> dz(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const size_t j = size_t(i);
            re[j] = rnd16<int16_t>();
            im[j] = rnd16<int16_t>();
            // Every seventh element is (-32768, -32768), whose power 2^31 does not fit int32.
            if (i % 7 == 3) re[j] = im[j] = -32768;
            z[j] = {re[j], im[j]};
            fr[j] = uniform<float>(-1e3, 1e3);
            fi[j] = uniform<float>(-1e3, 1e3);
            fz[j] = {fr[j], fi[j]};
            // The double records are the float values times 1.1 and 0.7, so they carry more than
            // float precision.
            dz[j] = {double(fr[j]) * 1.1, double(fi[j]) * 0.7};
        }
        for (double scale : kScales) {
            const int k = shift_of(scale);
            Guarded<int16_t> a(n), b(n);
            ASSERT_EQ(DAXOS_PowerSpectr_16s_S(re.data(), im.data(), a.data(), n, scale), 0);
            ASSERT_EQ(DAXOS_PowerSpectr_16sc_S(z.data(), b.data(), n, scale), 0);
            for (int i = 0; i < n; ++i) {
                // The exact power in 64-bit integers, which the scaled forms must match at every
                // scale.
                const int64_t p = int64_t(re[size_t(i)]) * re[size_t(i)] + int64_t(im[size_t(i)]) * im[size_t(i)];
                ASSERT_EQ(a[i], spectr_ref(p, k)) << scale << " " << i;
                ASSERT_EQ(b[i], spectr_ref(p, k));
            }
            ASSERT_TRUE(a.guards_intact() && b.guards_intact());
        }
        Guarded<float> c(n), d(n), e(n), f(n);
        Guarded<double> g(n), h(n);
        ASSERT_EQ(DAXOS_PowerSpectr_16s32f(re.data(), im.data(), c.data(), n), 0);
        ASSERT_EQ(DAXOS_PowerSpectr_16sc32f(z.data(), d.data(), n), 0);
        ASSERT_EQ(DAXOS_PowerSpectr_32fc(fz.data(), e.data(), n), 0);
        ASSERT_EQ(DAXOS_PowerSpectr_32f(fr.data(), fi.data(), f.data(), n), 0);
        ASSERT_EQ(DAXOS_PowerSpectr_64fc(dz.data(), g.data(), n), 0);
        std::vector<double> dr(static_cast<size_t>(n)), di(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) dr[size_t(i)] = dz[size_t(i)].re, di[size_t(i)] = dz[size_t(i)].im;
        ASSERT_EQ(DAXOS_PowerSpectr_64f(dr.data(), di.data(), h.data(), n), 0);
        for (int i = 0; i < n; ++i) {
            const size_t j = size_t(i);
            const int64_t p = int64_t(re[j]) * re[j] + int64_t(im[j]) * im[j];
            // The int16-to-float forms must give the exact power rounded once to float.
            ASSERT_EQ(c[i], float(p));
            ASSERT_EQ(d[i], float(p));
            // the float products are exact in double; the sum rounded once from the rounded products
            const float pr = float(double(fr[j]) * fr[j]), pi = float(double(fi[j]) * fi[j]);
            ASSERT_TRUE(same(e[i], float(double(pr) + double(pi))));
            ASSERT_TRUE(same(f[i], float(double(fr[j]) * fr[j] + double(pi))));  // fused: one rounding of re^2 + round(im^2)
            const double qr = dz[j].re * dz[j].re, qi = dz[j].im * dz[j].im;
            ASSERT_TRUE(same(g[i], qr + qi) && same(h[i], qr + qi));
        }
    }
    const int16_t m[1] = {-32768};
    int16_t o[1];
    float of[1];
    ASSERT_EQ(DAXOS_PowerSpectr_16s32f(m, m, of, 1), 0);
    EXPECT_EQ(of[0], 2147483648.0f);
    // Each scale is applied to the power 2^31 of (-32768, -32768), as traced under spectr_ref.
    const std::pair<double, int16_t> cases[] = {{0x1p31, 1}, {0x1p32, 0}, {0x1p17, 16384}, {0x1p16, 32767}};
    for (auto [s, want] : cases) {
        ASSERT_EQ(DAXOS_PowerSpectr_16s_S(m, m, o, 1, s), 0);
        EXPECT_EQ(o[0], want) << s;
    }
    const int16_t one[1] = {1}, zero[1] = {0};
    // For (1, 1) the power is 2. Scale 4.0 gives 2/4, floored to 0, and scale 0.5 gives 4.
    ASSERT_EQ(DAXOS_PowerSpectr_16s_S(one, one, o, 1, 4.0), 0);
    EXPECT_EQ(o[0], 0);
    ASSERT_EQ(DAXOS_PowerSpectr_16s_S(one, one, o, 1, 0.5), 0);
    EXPECT_EQ(o[0], 4);
    // A tiny scale saturates any nonzero power but leaves 0 at 0.
    ASSERT_EQ(DAXOS_PowerSpectr_16s_S(one, zero, o, 1, 0x1p-200), 0);
    EXPECT_EQ(o[0], 32767);
    ASSERT_EQ(DAXOS_PowerSpectr_16s_S(zero, zero, o, 1, 0x1p-200), 0);
    EXPECT_EQ(o[0], 0);
    const Daxo32fc big[2] = {{1e20f, 0}, {NAN, 0}};
    float r[2];
    // 1e20 squared is beyond the float range and gives infinity, and a NaN part gives NaN.
    ASSERT_EQ(DAXOS_PowerSpectr_32fc(big, r, 2), 0);
    EXPECT_EQ(r[0], INFINITY);
    EXPECT_TRUE(std::isnan(r[1]));
    Guarded<int16_t> untouched(2);
    // Zero, negative, infinite and NaN scales are each refused, and nothing may be written.
    for (double bad : {0.0, -1.0, double(INFINITY), double(NAN)})
        EXPECT_EQ(DAXOS_PowerSpectr_16s_S(m, m, untouched.data(), 1, bad), DAXO_STS_SCALE_RANGE_ERR);
    // With a null source, a zero length and a NaN scale all present, the null error is the one
    // reported.
    EXPECT_EQ(DAXOS_PowerSpectr_16sc_S(nullptr, untouched.data(), 0, NAN), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_PowerSpectr_32f(nullptr, r, r, 1), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_PowerSpectr_64fc(reinterpret_cast<const Daxo64fc*>(r), nullptr, 1), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_PowerSpectr_32fc(big, r, 0), DAXO_STS_SIZE_ERR);
    EXPECT_TRUE(untouched.untouched());
}

// The plain formula in long double, used as the reference magnitude.
long double hyp(long double a, long double b) { return std::sqrt(a * a + b * b); }

TEST(SignalMathPower, Magnitudes) {
    for (int n : lengths()) {
        std::vector<Daxo64fc> z(static_cast<size_t>(n));
        std::vector<double> zr(static_cast<size_t>(n)), zi(static_cast<size_t>(n));
        std::vector<Daxo32fc> f(static_cast<size_t>(n));
        std::vector<float> fr(static_cast<size_t>(n)), fi(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const size_t j = size_t(i);
            // The two parts' exponents differ by up to 70 across the double range, so squares
            // overflow, underflow or swamp each other. The imaginary exponent is capped at 1020.
            const double e1 = uniform<double>(-1070, 1020), e2 = e1 + uniform<double>(-70, 70);
            z[j] = {uniform<double>(-2, 2) * std::ldexp(1.0, int(e1)), uniform<double>(-2, 2) * std::ldexp(1.0, int(std::min(e2, 1020.0)))};
            zr[j] = z[j].re;
            zi[j] = z[j].im;
            const double g1 = uniform<double>(-140, 120), g2 = g1 + uniform<double>(-30, 30);
            f[j] = {float(uniform<double>(-2, 2) * std::ldexp(1.0, int(g1))), float(uniform<double>(-2, 2) * std::ldexp(1.0, int(std::min(g2, 125.0))))};
            fr[j] = f[j].re;
            fi[j] = f[j].im;
        }
        Guarded<double> a(n), b(n);
        Guarded<float> c(n), d(n);
        ASSERT_EQ(DAXOS_Magnitude_64fc(z.data(), a.data(), n), 0);
        ASSERT_EQ(DAXOS_Magnitude_64f(zr.data(), zi.data(), b.data(), n), 0);
        ASSERT_EQ(DAXOS_Magnitude_32fc(f.data(), c.data(), n), 0);
        ASSERT_EQ(DAXOS_Magnitude_32f(fr.data(), fi.data(), d.data(), n), 0);
        for (int i = 0; i < n; ++i) {
            const size_t j = size_t(i);
            const long double m = hyp(z[j].re, z[j].im);
            // protected: within one ulp of the exact magnitude (plus the subnormal spacing)
            ASSERT_LE(std::fabs(a[i] - m), m * 0x1p-52L + 0x1p-1074L) << z[j].re << " " << z[j].im;
            // The split form is allowed twice the bound of the interleaved one.
            ASSERT_LE(std::fabs(b[i] - m), m * 0x1p-51L + 0x1p-1074L) << z[j].re << " " << z[j].im;
            const long double mf = hyp(f[j].re, f[j].im);
            // The float forms must be within 2^-22 relative of the reference, plus the smallest
            // subnormal.
            ASSERT_LE(std::fabs(c[i] - mf), mf * 0x1p-22L + 0x1p-149L) << f[j].re << " " << f[j].im;
            ASSERT_LE(std::fabs(d[i] - mf), mf * 0x1p-22L + 0x1p-149L);
            // inside the normal range the formulas themselves
            const float s = f[j].re * f[j].re + f[j].im * f[j].im;
            // The interleaved form is the plain float sum of squares and its root, while the split
            // form uses a fused multiply-add. Outside the normal range only the bounds above
            // apply.
            if (s >= FLT_MIN && s <= FLT_MAX) { ASSERT_TRUE(same(c[i], std::sqrt(s))); }
            const float sf = std::fma(fr[j], fr[j], fi[j] * fi[j]);
            if (sf >= FLT_MIN && sf <= FLT_MAX) { ASSERT_TRUE(same(d[i], std::sqrt(sf))); }
        }
        ASSERT_TRUE(a.guards_intact() && b.guards_intact() && c.guards_intact() && d.guards_intact());
        // integer forms
        std::vector<int16_t> r16(static_cast<size_t>(n)), i16(static_cast<size_t>(n));
        std::vector<Daxo16sc> z16(static_cast<size_t>(n));
        std::vector<Daxo32sc> z32(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const size_t j = size_t(i);
            r16[j] = rnd16<int16_t>();
            i16[j] = rnd16<int16_t>();
            // Every fifth element is (-32768, -32768), whose magnitude of about 46341 exceeds
            // int16.
            if (i % 5 == 2) r16[j] = i16[j] = -32768;
            z16[j] = {r16[j], i16[j]};
            z32[j] = {uniform_int<int32_t>(INT32_MIN, INT32_MAX), uniform_int<int32_t>(INT32_MIN, INT32_MAX)};
            // The int32 records include (INT32_MIN, INT32_MIN), whose magnitude 2^31.5 exceeds
            // INT32_MAX.
            if (i % 5 == 4) z32[j] = {INT32_MIN, INT32_MIN};
        }
        // Each scale divides by 2^k, with k from shift_of. 2^-40 multiplies by 2^40 and saturates
        // every nonzero result, while 2^160 reduces every result to 0.
        for (double scale : {0x1p-40, 0.5, 1.0, 2.0, 3.0, 0x1p20, 0x1p160}) {
            const int k = shift_of(scale);
            const float mulf = float(std::ldexp(1.0, -k));
            const double mul = std::ldexp(1.0, -k);
            Guarded<int16_t> p(n), q(n);
            Guarded<int32_t> w(n);
            Guarded<float> x(n), y(n);
            ASSERT_EQ(DAXOS_Magnitude_16s_S(r16.data(), i16.data(), p.data(), n, scale), 0);
            ASSERT_EQ(DAXOS_Magnitude_16sc_S(z16.data(), q.data(), n, scale), 0);
            ASSERT_EQ(DAXOS_Magnitude_32sc_S(z32.data(), w.data(), n, scale), 0);
            ASSERT_EQ(DAXOS_Magnitude_16s32f(r16.data(), i16.data(), x.data(), n), 0);
            ASSERT_EQ(DAXOS_Magnitude_16sc32f(z16.data(), y.data(), n), 0);
            for (int i = 0; i < n; ++i) {
                const size_t j = size_t(i);
                const int64_t s = int64_t(r16[j]) * r16[j] + int64_t(i16[j]) * i16[j];
                const auto sat16 = [](double v) { return int16_t(v != v ? 0 : v >= 32767 ? 32767 : v <= -32768 ? -32768 : v); };
                // The two scaled int16 forms follow different models. The split one takes the
                // float root times a float power of two, and the interleaved one the double root
                // times a double power; both are rounded to nearest and saturated.
                ASSERT_EQ(p[i], sat16(std::nearbyint(double(std::sqrt(float(s)) * mulf))));
                ASSERT_EQ(q[i], sat16(std::nearbyint(std::sqrt(double(s)) * mul)));
                ASSERT_TRUE(same(x[i], std::sqrt(float(s))));
                // For the int16-to-float forms, the split one rounds the exact integer sum once.
                // The interleaved one fuses im·im onto the rounded re·re in float.
                ASSERT_TRUE(same(y[i], std::sqrt(std::fma(float(i16[j]), float(i16[j]), float(r16[j]) * float(r16[j])))));
                const double re = z32[j].re, im = z32[j].im;
                // The int32 form is a double fma on the rounded real square, then the root times
                // 2^-k, rounded. It is clamped only from above because a magnitude is never
                // negative.
                const double v = std::nearbyint(std::sqrt(std::fma(im, im, re * re)) * mul);
                ASSERT_EQ(w[i], int32_t(v >= 2147483647.0 ? 2147483647.0 : v)) << i;
            }
        }
    }
    // the stated special values
    const Daxo64fc sp[6] = {{3 * 0x1p1000, 4 * 0x1p1000}, {3 * 0x1p-1060, 4 * 0x1p-1060}, {INFINITY, NAN}, {NAN, -INFINITY}, {NAN, 1}, {0, -0.0}};
    double r[6];
    ASSERT_EQ(DAXOS_Magnitude_64fc(sp, r, 6), 0);
    // 3·2^1000 and 4·2^1000 must give exactly 5·2^1000 although their squares overflow. The
    // subnormal pair must likewise give 5·2^-1060 although its squares underflow to zero.
    EXPECT_EQ(r[0], 5 * 0x1p1000);
    EXPECT_EQ(r[1], 5 * 0x1p-1060);
    // An infinite part gives infinity even beside a NaN, while NaN with a finite part gives NaN.
    EXPECT_EQ(r[2], INFINITY);
    EXPECT_EQ(r[3], INFINITY);
    EXPECT_TRUE(std::isnan(r[4]));
    EXPECT_EQ(r[5], 0);
    const Daxo32fc big[1] = {{3e20f, 4e20f}};
    float fb[1];
    ASSERT_EQ(DAXOS_Magnitude_32fc(big, fb, 1), 0);
    EXPECT_EQ(fb[0], 5e20f);  // the plain formula would overflow
    const double br[1] = {3 * 0x1p700}, bi[1] = {4 * 0x1p700};
    double db[1];
    ASSERT_EQ(DAXOS_Magnitude_64f(br, bi, db, 1), 0);
    EXPECT_EQ(db[0], 5 * 0x1p700);
    const Daxo16sc m16[1] = {{-32768, -32768}};
    int16_t o[1];
    ASSERT_EQ(DAXOS_Magnitude_16sc_S(m16, o, 1, 1.0), 0);
    EXPECT_EQ(o[0], 32767);
    ASSERT_EQ(DAXOS_Magnitude_16sc_S(m16, o, 1, 2.0), 0);
    // (-32768, -32768) has magnitude 32768·sqrt 2 ≈ 46340.95. Scale 1.0 saturates it to 32767, and
    // scale 2.0 halves it to 23170.48, which rounds to 23170.
    EXPECT_EQ(o[0], 23170);
    const int16_t t3[1] = {3}, t4[1] = {4};
    ASSERT_EQ(DAXOS_Magnitude_16s_S(t3, t4, o, 1, 2.0), 0);
    // (3, 4) has magnitude 5, and halving gives 2.5, which rounds to even: 2.
    EXPECT_EQ(o[0], 2);
    const Daxo32sc m32[3] = {{INT32_MIN, INT32_MIN}, {INT32_MIN, INT32_MIN}, {INT32_MIN, INT32_MIN}};
    int32_t o32[3];
    ASSERT_EQ(DAXOS_Magnitude_32sc_S(m32, o32, 3, 1.0), 0);
    // All three INT32_MIN records saturate, and the first and last are checked.
    EXPECT_TRUE(o32[0] == INT32_MAX && o32[2] == INT32_MAX);
    Guarded<int16_t> u(1);
    // The null error comes before the size error, and the size error before the scale error. -0.0
    // counts as a zero scale.
    EXPECT_EQ(DAXOS_Magnitude_16s_S(t3, nullptr, u.data(), 0, 0.0), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_Magnitude_16s_S(t3, t4, u.data(), 0, 0.0), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_Magnitude_16sc_S(m16, u.data(), 1, -0.0), DAXO_STS_SCALE_RANGE_ERR);
    EXPECT_TRUE(u.untouched());
}

// Every element follows the rule of its form whatever its position: a long
// call (register blocks, the scalar rule for a block where some element
// leaves the fast range, and the tail) against one call per element. The
// values mix ordinary parts with zeros, subnormals, huge parts, infinities,
// NaNs and parts near the bounds where the rule changes, so that blocks
// hold one, some or all such elements.
template <class T> T pick_part(const std::vector<T>& specials) {
    // Six draws in ten give an ordinary value within ±1000, and the rest give one of the listed
    // specials at random.
    if (uniform_int<int>(0, 9) < 6) return T(uniform<double>(-1e3, 1e3));
    return specials[size_t(uniform_int<int64_t>(0, int64_t(specials.size()) - 1))];
}

// The parts of interleaved records as two arrays.
template <class Z, class P> void split(const Z* z, int len, std::vector<P>& re, std::vector<P>& im) {
    re.resize(size_t(len));
    im.resize(size_t(len));
    for (int i = 0; i < len; ++i) re[size_t(i)] = z[i].re, im[size_t(i)] = z[i].im;
}

template <class E, class D, class Call>
void expect_position_free(const std::vector<E>& src, Call call, const char* what) {
    // Runs the whole vector through call once, then each element alone in a call of length one,
    // and demands the same bits (NaNs counted equal) with the guards intact. A failure message
    // names the form, the element and the length.
    const int n = int(src.size());
    Guarded<D> all(n);
    ASSERT_EQ(call(src.data(), all.data(), n), 0) << what;
    for (int i = 0; i < n; ++i) {
        D one[1];
        ASSERT_EQ(call(&src[size_t(i)], one, 1), 0);
        ASSERT_TRUE(same(all[i], one[0])) << what << " at " << i << " of " << n;
    }
    ASSERT_TRUE(all.guards_intact()) << what;
}

// The Magnitude family on the same records (the split forms take their parts),
// the scaled forms at each scale.
void expect_magnitudes_position_free(const std::vector<Daxo32fc>& cf, const std::vector<Daxo64fc>& cd,
                                     const std::vector<Daxo16sc>& c16, const std::vector<Daxo32sc>& c32,
                                     const std::vector<double>& scales) {
    // The interleaved forms take the records directly, and the split forms get the same records
    // parted by split, so both see identical values.
    expect_position_free<Daxo32fc, float>(cf, DAXOS_Magnitude_32fc, "Magnitude_32fc");
    expect_position_free<Daxo64fc, double>(cd, DAXOS_Magnitude_64fc, "Magnitude_64fc");
    expect_position_free<Daxo16sc, float>(c16, DAXOS_Magnitude_16sc32f, "Magnitude_16sc32f");
    expect_position_free<Daxo32fc, float>(cf, [](const Daxo32fc* z, float* d, int len) {
        std::vector<float> re, im;
        split(z, len, re, im);
        return DAXOS_Magnitude_32f(re.data(), im.data(), d, len);
    }, "Magnitude_32f");
    expect_position_free<Daxo64fc, double>(cd, [](const Daxo64fc* z, double* d, int len) {
        std::vector<double> re, im;
        split(z, len, re, im);
        return DAXOS_Magnitude_64f(re.data(), im.data(), d, len);
    }, "Magnitude_64f");
    expect_position_free<Daxo16sc, float>(c16, [](const Daxo16sc* z, float* d, int len) {
        std::vector<int16_t> re, im;
        split(z, len, re, im);
        return DAXOS_Magnitude_16s32f(re.data(), im.data(), d, len);
    }, "Magnitude_16s32f");
    // The scaled forms are run at each scale, and SCOPED_TRACE adds the scale to any failure.
    for (double scale : scales) {
        SCOPED_TRACE(scale);
        expect_position_free<Daxo16sc, int16_t>(c16, [scale](const Daxo16sc* z, int16_t* d, int len) {
            return DAXOS_Magnitude_16sc_S(z, d, len, scale);
        }, "Magnitude_16sc_S");
        expect_position_free<Daxo32sc, int32_t>(c32, [scale](const Daxo32sc* z, int32_t* d, int len) {
            return DAXOS_Magnitude_32sc_S(z, d, len, scale);
        }, "Magnitude_32sc_S");
        expect_position_free<Daxo16sc, int16_t>(c16, [scale](const Daxo16sc* z, int16_t* d, int len) {
            std::vector<int16_t> re, im;
            split(z, len, re, im);
            return DAXOS_Magnitude_16s_S(re.data(), im.data(), d, len, scale);
        }, "Magnitude_16s_S");
    }
}

TEST(SignalMathPower, OneRuleAtEveryPosition) {
    // The float specials are signed zeros, tiny, subnormal and huge parts, infinities, NaN, and
    // 2^-63 and 2^64, whose squares are the smallest normal float and just past the float range.
    const std::vector<float> fs = {0.0f, -0.0f, 1e-30f, -3e-41f, 1e-45f, 1e19f, -3e20f, 1.5e38f, INFINITY, -INFINITY, NAN,
                                   1.0842022e-19f /* 2^-63 */, 1.8446743e19f /* 2^64 */};
    // The double specials include parts just around 2^-450 and 2^500 and other powers of two, so
    // squares fall on both sides of those sizes. Non-finite values and a few ordinary numbers are
    // included too.
    const std::vector<double> ds = {0.0, -0.0, 0x1p-1074, -0x1p-1030, 0x1p-520, 0x1p-451, -0x1.fffp-450, 0x1p-449, 0x1p-300,
                                    0x1p300, 0x1p500, -0x1.0000000000001p500, 0x1.00001p500, 0x1p510, 0x1p1023,
                                    INFINITY, -INFINITY, NAN, 1e-5, 1e12, 3.0, 4.0};
    const std::vector<double> scales = {0x1p-300, 0x1p-140, 0x1p-20, 0.3, 1.0, 3.0, 0x1p12, 0x1p17, 0x1p31, 0x1p40, 0x1p140, 0x1p1000};
    // Lengths from one element up to 260, so a special value can fall alone or in groups anywhere
    // in a call.
    for (int n : {1, 7, 16, 23, 40, 67, 260}) {
        SCOPED_TRACE(n);
        std::vector<Daxo32fc> cf(static_cast<size_t>(n));
        std::vector<Daxo64fc> cd(static_cast<size_t>(n));
        std::vector<Daxo16sc> c16(static_cast<size_t>(n));
        std::vector<Daxo32sc> c32(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const size_t j = size_t(i);
            cf[j] = {pick_part(fs), pick_part(fs)};
            cd[j] = {pick_part(ds), pick_part(ds)};
            if (i % 3 == 0) cd[j].im = cd[j].re * uniform<double>(0.5, 2.0);  // similar size: the second branch
            c16[j] = {rnd16<int16_t>(), rnd16<int16_t>()};
            // The most negative int16 and int32 pairs appear at fixed strides, as in the tests
            // above.
            if (i % 9 == 4) c16[j] = {-32768, -32768};
            c32[j] = {uniform_int<int32_t>(INT32_MIN, INT32_MAX), uniform_int<int32_t>(INT32_MIN, INT32_MAX)};
            if (i % 7 == 2) c32[j] = {INT32_MIN, INT32_MIN};
        }
        expect_magnitudes_position_free(cf, cd, c16, c32, scales);
        // the split forms take the parts of the same records
        expect_position_free<Daxo32fc, float>(cf, DAXOS_PowerSpectr_32fc, "PowerSpectr_32fc");
        expect_position_free<Daxo64fc, double>(cd, DAXOS_PowerSpectr_64fc, "PowerSpectr_64fc");
        expect_position_free<Daxo16sc, float>(c16, DAXOS_PowerSpectr_16sc32f, "PowerSpectr_16sc32f");
        expect_position_free<Daxo32fc, float>(cf, [](const Daxo32fc* z, float* d, int len) {
            std::vector<float> re, im;
            split(z, len, re, im);
            return DAXOS_PowerSpectr_32f(re.data(), im.data(), d, len);
        }, "PowerSpectr_32f");
        expect_position_free<Daxo64fc, double>(cd, [](const Daxo64fc* z, double* d, int len) {
            std::vector<double> re, im;
            split(z, len, re, im);
            return DAXOS_PowerSpectr_64f(re.data(), im.data(), d, len);
        }, "PowerSpectr_64f");
        expect_position_free<Daxo16sc, float>(c16, [](const Daxo16sc* z, float* d, int len) {
            std::vector<int16_t> re, im;
            split(z, len, re, im);
            return DAXOS_PowerSpectr_16s32f(re.data(), im.data(), d, len);
        }, "PowerSpectr_16s32f");
        for (double scale : scales) {
            SCOPED_TRACE(scale);
            expect_position_free<Daxo16sc, int16_t>(c16, [scale](const Daxo16sc* z, int16_t* d, int len) {
                return DAXOS_PowerSpectr_16sc_S(z, d, len, scale);
            }, "PowerSpectr_16sc_S");
            expect_position_free<Daxo16sc, int16_t>(c16, [scale](const Daxo16sc* z, int16_t* d, int len) {
                std::vector<int16_t> re, im;
                split(z, len, re, im);
                return DAXOS_PowerSpectr_16s_S(re.data(), im.data(), d, len, scale);
            }, "PowerSpectr_16s_S");
        }
    }
}

// The Magnitude family in each of the four rounding directions: every element
// of a long call (register blocks, the scalar rule and the tail) equals its
// own call of length one, so a result follows the caller's direction but not
// its position. Random parts of many sizes, often of similar size (the second
// branch of the protected magnitude), with zeros, subnormal, huge and
// non-finite parts among them, and z = (0x1.7e41c267d122cp-8,
// 0x1.51a72868ba2d4p-9) at places in blocks and at the end.
TEST(SignalMathPower, MagnitudeOneRuleInEveryRoundingDirection) {
    const std::vector<float> fs = {0.0f, -0.0f, 1e-30f, -3e-41f, 1e19f, 1.5e38f, INFINITY, NAN};
    const std::vector<double> ds = {0.0, -0.0, 0x1p-1074, 0x1p-520, -0x1.fffp-450, 0x1p500, 0x1p1023, INFINITY, NAN};
    // 4096 plus 3 elements.
    const int n = 4099;
    std::vector<Daxo32fc> cf(static_cast<size_t>(n));
    std::vector<Daxo64fc> cd(static_cast<size_t>(n));
    std::vector<Daxo16sc> c16(static_cast<size_t>(n));
    std::vector<Daxo32sc> c32(static_cast<size_t>(n));
    // A value within ±2 scaled by a power of two between 2^-30 and 2^30.
    auto spread = [] { return std::ldexp(uniform<double>(-2, 2), uniform_int<int>(-30, 30)); };
    for (int i = 0; i < n; ++i) {
        const size_t j = size_t(i);
        // One real part in ten goes through pick_part, which gives a special four times in ten.
        // Two imaginary parts in three are the real part times 0.3 to 3, and the rest are drawn on
        // their own.
        const double re = uniform_int<int>(0, 9) ? spread() : pick_part(ds);
        const double im = uniform_int<int>(0, 2) ? re * uniform<double>(0.3, 3) : spread();
        cd[j] = {re, im};
        // Each float part is usually the double part rounded, and otherwise a float special.
        cf[j] = {uniform_int<int>(0, 9) ? float(re) : pick_part(fs), uniform_int<int>(0, 9) ? float(im) : pick_part(fs)};
        c16[j] = {rnd16<int16_t>(), rnd16<int16_t>()};
        c32[j] = {uniform_int<int32_t>(INT32_MIN, INT32_MAX), uniform_int<int32_t>(INT32_MIN, INT32_MAX)};
        // The fixed record is placed every 97 elements starting from index 6, and as the last
        // element.
        if (i % 97 == 6 || i == n - 1) cd[j] = {0x1.7e41c267d122cp-8, 0x1.51a72868ba2d4p-9};
    }
    struct Nearest {
        // The destructor sets rounding back to nearest however the test ends, including when an
        // ASSERT returns early, so later tests start in the default mode.
        ~Nearest() { std::fesetround(FE_TONEAREST); }
    } restore;
    for (int dir : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        SCOPED_TRACE(dir);
        // Each direction must be accepted. The long calls and the length-one reference calls then
        // run under the same mode.
        ASSERT_EQ(std::fesetround(dir), 0);
        expect_magnitudes_position_free(cf, cd, c16, c32, {0x1p-20, 0.3, 1.0, 3.0, 0x1p17});
    }
}

// Magnitude_32fc and Magnitude_32f take a block on registers only when a
// test finds every sum of squares finite and normal (it leaves out the normal
// sums near the ends of the range too, which then take the scalar rule).
// Sums at and next to 2^-126, 2^-125, 2^126, 2^127 and the largest float,
// subnormal, zero and overflowing sums, infinities and NaN, each at every
// position of two blocks and a tail of ordinary elements: every result is the
// float formula's root where its sum is finite and normal, else the root in
// double rounded once.
float mag_model(float re, float im, float s) {
    // A normal float sum gives its float root. A subnormal, zero, overflowing or non-finite sum
    // gives the root of the double sum, rounded once. For example (2^64, 0) has an infinite float
    // square, so the result is float(sqrt(2^128)) = 2^64.
    if (s >= FLT_MIN && s <= FLT_MAX) return std::sqrt(s);
    return float(std::sqrt(double(re) * re + double(im) * im));
}
TEST(SignalMathPower, FloatMagnitudeBlockBounds) {
    // 2^-63 squared is 2^-126, the smallest normal float, and 2^63 squared is 2^126. lo_below
    // squares into the subnormals, and top squares to just under 2^128.
    const float lo = 0x1p-63f, hi = 0x1p63f, lo_below = std::nextafter(lo, 0.0f), top = std::nextafter(0x1p64f, 0.0f);
    const Daxo32fc cases[] = {{lo, 0},           {-lo, lo},          {lo_below, 0},       {lo, -lo_below},   {1.5f * lo, 0},
                              {0, -lo_below},    {1e-45f, 0},        {0, 0},              {-0.0f, -0.0f},    {hi, 0},
                              {-hi, hi},         {1.5f * hi, 0},     {top, 0},            {-top, 1},         {0x1p64f, 0},
                              {1.2e19f, -1.3e19f}, {INFINITY, 1},    {NAN, 1},            {-1, -INFINITY}};
    const int n = 133;  // two blocks of any size up to 64 and a tail
    std::vector<Daxo32fc> base(static_cast<size_t>(n));
    // Each case goes in turn into every one of the 133 positions of a fresh copy of this ordinary
    // base vector.
    for (auto& v : base) v = {uniform<float>(-1e3, 1e3), uniform<float>(-1e3, 1e3)};
    for (const Daxo32fc& c : cases) {
        for (int p = 0; p < n; ++p) {
            std::vector<Daxo32fc> z = base;
            z[size_t(p)] = c;
            std::vector<float> re, im;
            split(z.data(), n, re, im);
            Guarded<float> a(n), b(n);
            ASSERT_EQ(DAXOS_Magnitude_32fc(z.data(), a.data(), n), 0);
            ASSERT_EQ(DAXOS_Magnitude_32f(re.data(), im.data(), b.data(), n), 0);
            for (int i = 0; i < n; ++i) {
                const float x = re[size_t(i)], y = im[size_t(i)];
                // The model's sum follows each form: the plain float x·x + y·y for the interleaved
                // form and fma for the split one.
                ASSERT_TRUE(same(a[i], mag_model(x, y, x * x + y * y))) << c.re << ", " << c.im << " at " << p << ", element " << i;
                ASSERT_TRUE(same(b[i], mag_model(x, y, std::fma(x, x, y * y)))) << c.re << ", " << c.im << " at " << p << ", element " << i;
            }
            ASSERT_TRUE(a.guards_intact() && b.guards_intact());
        }
    }
}

}  // namespace
