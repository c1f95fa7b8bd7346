// FFT shift, chirp-z, single-bin DFT, Hilbert and Welch against long-double
// brute force and the examples of their definitions; the single-bin DFT also
// bit for bit against a scalar model of its lanes.
//
// Bounds (relative L2 errors against long double, eps of the element type):
// single-bin DFT 8 eps (1 + log2 n), chirp-z 8 eps (1 + log2 g) + 2^-52 m
// (g the FFT length, m the larger of the two lengths),
// Hilbert 4 eps (1 + log2 n), Welch 8 eps (1 + log2 L) per value.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <numeric>
#include <vector>

#include "daxo_signal.h"
#include "fft/dft_reference.h"
#include "signal_memory/guarded.h"

namespace {

using fft_test::ldc;
// Pi in long double, so the brute-force references below work at a precision above both tested
// element types.
constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Machine epsilon of the element type, 2^-23 for float and 2^-52 for double; every error bound in
// the file is a multiple of it.
template <class T> constexpr long double eps_of() { return std::is_same_v<T, float> ? 1.1920928955078125e-07L : 2.220446049250313080847e-16L; }
// Compares object representations rather than values, so +0 and -0 differ and a NaN equals a NaN
// with the same bits; this makes the bit-for-bit checks strict.
template <class T> bool same(T a, T b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// ---- FFT shift ---------------------------------------------------------------------

template <class E> void check_shift(DaxoStatus (*fn)(const E*, E*, int)) {
    // Every length from 1 to 70 covers odd and even lengths, each with its own seed (100 + len) so
    // the data differ between lengths.
    for (int len = 1; len <= 70; ++len) {
        std::vector<E> src = random_elements<E>(len, 100 + len);
        Guarded<E> out(len);
        // The out-of-place result goes into a Guarded buffer whose guards are checked right after
        // the call.
        ASSERT_EQ(fn(src.data(), out.data(), len), 0);
        EXPECT_TRUE(out.guards_intact());
        std::vector<E> inplace = src;
        // The same data shifted with source and destination the same array, which must give
        // exactly the out-of-place result.
        ASSERT_EQ(fn(inplace.data(), inplace.data(), len), 0);
        // c = ceil(len / 2), so element (k + c) mod len lands at k: for len 5, c = 3 gives src[3],
        // src[4], src[0], src[1], src[2]; for even len the two halves swap.
        const int c = (len + 1) / 2;
        for (int k = 0; k < len; ++k) {
            // Compared with same(), so the shift must move each element exactly, bits included,
            // for every element type.
            EXPECT_TRUE(same(out[k], src[(k + c) % len])) << len << " " << k;
            EXPECT_TRUE(same(inplace[k], src[(k + c) % len])) << len << " " << k;
        }
    }
    Guarded<E> none(4);
    std::vector<E> src(4);
    // Null pointers and non-positive lengths must each return their status, and untouched()
    // afterwards requires that none of these calls wrote to the buffer.
    EXPECT_EQ(fn(nullptr, none.data(), 4), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(fn(src.data(), nullptr, 4), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(fn(src.data(), none.data(), 0), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(fn(src.data(), none.data(), -3), DAXO_STS_SIZE_ERR);
    EXPECT_TRUE(none.untouched());
}

TEST(FftShift, MovesBinZeroToTheMiddleInPlaceAndOut) {
    check_shift<float>(DAXOS_FFTShift_32f);
    check_shift<double>(DAXOS_FFTShift_64f);
    check_shift<Daxo32fc>(DAXOS_FFTShift_32fc);
    check_shift<Daxo64fc>(DAXOS_FFTShift_64fc);
    // A worked case: with len 5 the element 3 moves to the front and 0 to the middle.
    float five[5] = {0, 1, 2, 3, 4};
    ASSERT_EQ(DAXOS_FFTShift_32f(five, five, 5), 0);
    EXPECT_EQ(std::vector<float>(five, five + 5), (std::vector<float>{3, 4, 0, 1, 2}));
}

// ---- single-bin DFT -------------------------------------------------------------------

// Scalar model of the lanes: factors from sincos in double, each rounded once
// to T; Horner from the last block with the fused operations written out.
template <class T, class S> std::complex<T> goertz_model(const S* x, int len, double f, bool real) {
    // Lane count of the modelled kernel, 4 for float and 2 for double; lane l takes elements l, l
    // + L, l + 2L, and so on.
    const int L = std::is_same_v<T, float> ? 4 : 2;
    // Sin and cos of theta = 2 pi f are taken once in double with sincos (a glibc extension);
    // every factor below is built from them in double and rounded to T only once.
    double Sn, Cs;
    ::sincos(f * 6.283185307179586, &Sn, &Cs);
    std::vector<T> cl(L), sl(L);
    // cos 2theta = 2 cos^2 - 1 and sin 2theta = 2 sin cos, still in double.
    const double c2 = std::fma(2 * Cs, Cs, -1.0), s2 = (2 * Sn) * Cs;
    // cl[l] and sl[l] are cos and sin of l theta, the offset of lane l inside a block; lane 0
    // needs no rotation.
    cl[0] = 1, sl[0] = 0, cl[1] = T(Cs), sl[1] = T(Sn);
    T c, s;
    if (L == 4) {
        cl[2] = T(c2), sl[2] = T(s2);
        // Triple angle: cos 3theta = (4 cos^2 - 3) cos and sin 3theta = (3 - 4 sin^2) sin.
        cl[3] = T(std::fma(4 * Cs, Cs, -3.0) * Cs), sl[3] = T(std::fma(-4 * Sn, Sn, 3.0) * Sn);
        // c and s are cos and sin of L theta, the rotation from one block to the next; here
        // 4theta, from the double-angle formulas applied to 2theta.
        c = T(std::fma(2 * c2, c2, -1.0)), s = T((2 * s2) * c2);
    } else {
        c = T(c2), s = T(s2);
    }
    // For real input S equals T and the imaginary part is taken as zero.
    auto re = [&](int i) { if constexpr (std::is_same_v<S, T>) return x[i]; else return x[i].re; };
    auto im = [&](int i) { if constexpr (std::is_same_v<S, T>) return T(0); else return x[i].im; };
    std::vector<T> zr(L, 0), zi(L, 0);
    const int full = len / L, r = len % L;
    // The trailing len % L elements start the accumulators as the last, partial block: for len 7
    // and L 4, full = 1, lanes 0..2 start with x[4..6] and lane 3 starts at zero.
    for (int l = 0; l < r; ++l) zr[l] = re(full * L + l), zi[l] = im(full * L + l);
    // Horner from the last full block down, z = z e^(-i L theta) + x, so after block 0 lane l
    // holds the sum over b of x[bL + l] e^(-i L theta b).
    for (int b = full - 1; b >= 0; --b)
        for (int l = 0; l < L; ++l) {
            // Real part of z (c - i s) + x, with the two fused operations in the kernel's order;
            // another order rounds differently and breaks the bitwise match.
            const T nr = std::fma(zi[l], s, std::fma(zr[l], c, re(b * L + l)));
            // For real input the zero imaginary part is not added, because fma(a, b, 0) and a * b
            // can differ in the sign of a zero result.
            const T ci = real ? zi[l] * c : std::fma(zi[l], c, im(b * L + l));
            // Still needs the old zr, so zr may only be overwritten after this line.
            zi[l] = std::fma(-zr[l], s, ci);
            zr[l] = nr;
        }
    std::vector<T> R(L), I(L);
    for (int l = 0; l < L; ++l) {
        // Multiplies each lane by e^(-i l theta), its offset in the block, so the lane results add
        // up to the sum of x[n] e^(-2 pi i f n).
        R[l] = std::fma(cl[l], zr[l], sl[l] * zi[l]);
        I[l] = std::fma(cl[l], zi[l], -(sl[l] * zr[l]));
    }
    // Lanes are summed pairwise in this fixed order; any other order rounds differently and the
    // bitwise comparison would fail.
    if (L == 4) return {(R[0] + R[1]) + (R[2] + R[3]), (I[0] + I[1]) + (I[2] + I[3])};
    return {R[0] + R[1], I[0] + I[1]};
}

// acceptsOne says whether the form under test accepts f = 1 exactly; the other forms must refuse
// it.
template <class T, class S, class C>
void check_goertz(DaxoStatus (*fn)(const S*, int, C*, T), bool real, bool acceptsOne) {
    // Lengths below, at and between multiples of the lane counts 2 and 4, so every remainder case
    // of the model is reached.
    for (int len : {1, 2, 3, 4, 5, 7, 8, 33, 100, 1001}) {
        std::vector<S> x(len);
        const auto z = fft_test::random_signal<C>(len, len);
        for (int i = 0; i < len; ++i) {
            // The real forms take only the real parts of the random complex signal, and the brute
            // force below uses only those too.
            if constexpr (std::is_same_v<S, T>) x[i] = z[i].re;
            else x[i] = z[i];
        }
        // 3/len reaches 1 or more for len 1, 2 and 3; such values lie outside the valid range and
        // are skipped on the next line.
        for (T f : {T(0), T(-0.0), T(0.25), T(0.5), T(0.123456), T(0.99), T(3) / T(len)}) {
            if (f >= T(1)) continue;
            C out;
            ASSERT_EQ(fn(x.data(), len, &out, f), 0);
            const auto m = goertz_model<T>(x.data(), len, double(f), real);
            EXPECT_TRUE(same(out.re, m.real()) && same(out.im, m.imag())) << len << " f " << f;
            // long double brute force
            ldc ref = 0;
            long double norm = 0;
            for (int n = 0; n < len; ++n) {
                // Angle -2 pi f n in long double, from f as the function received it in T.
                const long double a = -2 * kPi * (long double)f * n;
                const ldc xn = real ? ldc(z[n].re, 0) : ldc(z[n].re, z[n].im);
                ref += xn * ldc(cosl(a), sinl(a));
                norm += std::norm(xn);
            }
            // Bound 8 eps (1 + log2 len) times sqrt(len * sum |x|^2), which by Cauchy-Schwarz is
            // at least the size of the bin; for float and len 100 the factor is 8 * 2^-23 * 7.64.
            EXPECT_LE(std::abs(ldc(out.re, out.im) - ref), 8 * eps_of<T>() * (1 + std::log2((long double)len)) * std::sqrt(norm * len))
                << len << " f " << f;
        }
    }
    // statuses
    S x[4] = {};
    C out;
    // Checks come in this order: null pointers, then a zero length (reported even though f = -1 is
    // also out of range), then the frequency.
    EXPECT_EQ(fn(nullptr, 4, &out, T(0.1)), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(fn(x, 4, nullptr, T(0.1)), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(fn(x, 0, &out, T(-1)), DAXO_STS_SIZE_ERR);
    // A negative f is refused however small it is, as is any f above 1.
    EXPECT_EQ(fn(x, 4, &out, T(-1e-30)), DAXO_STS_REL_FREQ_ERR);
    EXPECT_EQ(fn(x, 4, &out, T(1.5)), DAXO_STS_REL_FREQ_ERR);
    EXPECT_EQ(fn(x, 4, &out, T(1)), acceptsOne ? 0 : DAXO_STS_REL_FREQ_ERR);
    // NaN fails every ordered comparison, so the range checks let it through.
    ASSERT_EQ(fn(x, 4, &out, std::numeric_limits<T>::quiet_NaN()), 0);  // NaN passes, gives NaN
    EXPECT_TRUE(std::isnan(out.re) && std::isnan(out.im));
}

TEST(Goertz, LanesMatchTheScalarModelBitForBitAndBruteForce) {
    check_goertz<float>(DAXOS_Goertz_32f, true, false);
    check_goertz<double>(DAXOS_Goertz_64f, true, false);
    check_goertz<float>(DAXOS_Goertz_32fc, false, true);
    check_goertz<double>(DAXOS_Goertz_64fc, false, false);
}

TEST(Goertz, Examples) {
    const float x[6] = {1, 2, 3, 4, 5, 6};
    Daxo32fc out;
    // At f = 0 every factor is 1 and the bin is the plain sum 1 + ... + 6 = 21.
    ASSERT_EQ(DAXOS_Goertz_32f(x, 6, &out, 0.0f), 0);
    EXPECT_EQ(out.re, 21.0f);
    EXPECT_EQ(out.im, 0.0f);
    // At f = 0.5 the factors alternate +1 and -1: 1 - 2 + 3 - 4 + 5 - 6 = -3, exact only up to the
    // rounding of cos pi.
    ASSERT_EQ(DAXOS_Goertz_32f(x, 6, &out, 0.5f), 0);
    EXPECT_NEAR(out.re, -3.0f, 1e-5f);
    EXPECT_NEAR(out.im, 0.0f, 1e-5f);
    // With one sample the bin is x[0] for any f.
    ASSERT_EQ(DAXOS_Goertz_32f(x, 1, &out, 0.37f), 0);
    EXPECT_EQ(out.re, 1.0f);
    EXPECT_EQ(out.im, 0.0f);
    const Daxo32fc c[3] = {{1, 2}, {3, 4}, {5, 6}};
    Daxo32fc one, zero;
    // The complex float form accepts f = 1, and e^(-2 pi i n) = 1 for every n, so it must give the
    // f = 0 result.
    ASSERT_EQ(DAXOS_Goertz_32fc(c, 3, &one, 1.0f), 0);
    ASSERT_EQ(DAXOS_Goertz_32fc(c, 3, &zero, 0.0f), 0);
    EXPECT_NEAR(one.re, zero.re, 1e-5f);
    EXPECT_NEAR(one.im, zero.im, 1e-5f);
}

// ---- chirp-z -----------------------------------------------------------------------------

template <class T> struct CztApi;
// Maps each precision to its real and complex entry points, so the typed tests below use one name
// for both precisions.
template <> struct CztApi<float> {
    using C = Daxo32fc;
    static DaxoStatus real(const float* s, int n, C* d, int m, C w, C a) { return DAXOS_CZT_32f(s, n, d, m, w, a); }
    static DaxoStatus cplx(const C* s, int n, C* d, int m, C w, C a) { return DAXOS_CZT_32fc(s, n, d, m, w, a); }
};
template <> struct CztApi<double> {
    using C = Daxo64fc;
    static DaxoStatus real(const double* s, int n, C* d, int m, C w, C a) { return DAXOS_CZT_64f(s, n, d, m, w, a); }
    static DaxoStatus cplx(const C* s, int n, C* d, int m, C w, C a) { return DAXOS_CZT_64fc(s, n, d, m, w, a); }
};

// Brute-force chirp-z in long double: X[k] = sum over j of x[j] A^-j W^(jk), for k from 0 to m -
// 1.
template <class C> std::vector<ldc> czt_ref(const std::vector<C>& x, int m, ldc W, ldc A) {
    std::vector<ldc> X(m);
    const ldc Ainv = 1.0L / A;
    for (int k = 0; k < m; ++k) {
        // W^k once per bin; the inner loop then steps A^-j and W^(jk) by one multiplication each.
        const ldc wk = std::pow(W, k);
        ldc acc = 0, a = 1, w = 1;  // A^-j and W^(jk)
        for (size_t j = 0; j < x.size(); ++j) {
            acc += ldc(x[j].re, x[j].im) * a * w;
            a *= Ainv;
            w *= wk;
        }
        X[k] = acc;
    }
    return X;
}

template <class T> class Czt : public ::testing::Test {};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(Czt, Precisions);

TYPED_TEST(Czt, MatchesBruteForceOnASpiral) {
    using T = TypeParam;
    using A = CztApi<T>;
    using C = typename A::C;
    struct Case { int len, m; };
    // Cases with len below, equal to and above m, from the single point up to a 300 by 300
    // transform.
    for (const Case cs : {Case{1, 1}, Case{5, 4}, Case{5, 5}, Case{16, 16}, Case{37, 100}, Case{200, 7}, Case{300, 300}}) {
        // A true spiral for short transforms; on the unit circle (at an
        // angle that is no DFT bin) for long ones, where |W|^(k^2/2) would
        // leave the problem itself ill-conditioned.
        const long double radius = cs.len + cs.m <= 32 ? 0.99L : 1.0L;
        // W turns by 0.013 of a full turn per bin; A has modulus 1.002 and angle 0.3.
        const ldc W = std::polar(radius, -2 * kPi * 0.013L), Aa = std::polar(1.002L, 0.3L);
        // Parameters rounded to T; the reference takes these rounded values, so the bound measures
        // the transform alone.
        const C w{T(W.real()), T(W.imag())}, a{T(Aa.real()), T(Aa.imag())};
        std::vector<C> x = fft_test::random_signal<C>(cs.len, cs.len * 3 + cs.m);
        std::vector<T> xr(cs.len);
        std::vector<C> xrc = x;
        // xrc is the real input written as complex with zero imaginary parts, which the real form
        // must match.
        for (int i = 0; i < cs.len; ++i) xr[i] = x[i].re, xrc[i].im = 0;
        Guarded<C> y(cs.m), yr(cs.m);
        ASSERT_EQ(A::cplx(x.data(), cs.len, y.data(), cs.m, w, a), 0);
        ASSERT_EQ(A::real(xr.data(), cs.len, yr.data(), cs.m, w, a), 0);
        EXPECT_TRUE(y.guards_intact() && yr.guards_intact());
        // the reference uses the parameters as the function received them
        const ldc Wt(w.re, w.im), At(a.re, a.im);
        const auto ref = czt_ref(x, cs.m, Wt, At), refr = czt_ref(xrc, cs.m, Wt, At);
        // Squared error and squared norm sums, giving a relative L2 error for each form.
        long double e = 0, er = 0, n = 0, nr = 0;
        for (int k = 0; k < cs.m; ++k) {
            e += std::norm(ldc(y[k].re, y[k].im) - ref[k]), n += std::norm(ref[k]);
            er += std::norm(ldc(yr[k].re, yr[k].im) - refr[k]), nr += std::norm(refr[k]);
        }
        // g is the smallest power of two not below len + m - 1: for len 37 and m 100, 136 gives g
        // = 256.
        int g = 1;
        while (g < cs.len + cs.m - 1) g *= 2;
        // plus the drift of the chirp's product recurrence in double, which
        // grows with the number of points m
        const long double b = 8 * eps_of<T>() * (1 + std::log2((long double)g)) + eps_of<double>() * std::max(cs.len, cs.m);
        EXPECT_LE(std::sqrt(e / n), b) << cs.len << " " << cs.m;
        EXPECT_LE(std::sqrt(er / nr), b) << cs.len << " " << cs.m;
    }
}

TYPED_TEST(Czt, ExamplesAndStatuses) {
    using T = TypeParam;
    using A = CztApi<T>;
    using C = typename A::C;
    const C one{1, 0};
    // len = dstLen = 1: x[0] exactly.
    const C x0{T(0.3), T(-1.7)};
    C y0;
    // With len = m = 1 the only term is x[0] A^0 W^0, so the result is x[0] exactly, whatever w
    // and a are.
    ASSERT_EQ(A::cplx(&x0, 1, &y0, 1, C{T(0.5), T(0.5)}, C{T(2), T(1)}), 0);
    EXPECT_EQ(y0.re, x0.re);
    EXPECT_EQ(y0.im, x0.im);
    // W = e^(-2 pi i/n), A = 1: the forward DFT; W = 1: every bin is the sum.
    const int n = 12;
    const auto x = fft_test::random_signal<C>(n, 5);
    std::vector<C> y(n), s(3);
    // w = e^(-2 pi i/n) as cos and -sin, rounded to T.
    const C w{T(std::cos(2 * M_PI / n)), T(-std::sin(2 * M_PI / n))};
    ASSERT_EQ(A::cplx(x.data(), n, y.data(), n, w, one), 0);
    const auto roots = fft_test::roots(n, -1);
    for (int k = 0; k < n; ++k) {
        const ldc ref = fft_test::dft_bin(x.data(), 1, n, k, roots);
        // Absolute bound of 256 eps per bin against the long-double DFT of the same data.
        EXPECT_LE(std::abs(ldc(y[k].re, y[k].im) - ref), 256 * eps_of<T>()) << k;
    }
    // W = 1 and A = 1 make every factor 1, so each of the 3 bins is the sum of all 12 samples.
    ASSERT_EQ(A::cplx(x.data(), n, s.data(), 3, one, one), 0);
    ldc sum = 0;
    for (const auto& v : x) sum += ldc(v.re, v.im);
    for (const auto& v : s) EXPECT_LE(std::abs(ldc(v.re, v.im) - sum), 256 * eps_of<T>());
    // statuses, nothing allocated or written
    Guarded<C> d(4);
    EXPECT_EQ(A::cplx(nullptr, 4, d.data(), 4, one, one), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(A::cplx(x.data(), 4, nullptr, 4, one, one), DAXO_STS_NULL_PTR_ERR);
    // A zero length for either the input or the output is a size error.
    EXPECT_EQ(A::cplx(x.data(), 0, d.data(), 4, one, one), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(A::cplx(x.data(), 4, d.data(), 0, one, one), DAXO_STS_SIZE_ERR);
    // The two lengths together reach 2^30 and are refused as overflow.
    EXPECT_EQ(A::cplx(x.data(), 1 << 29, d.data(), 1 << 29, one, one), DAXO_STS_OVERFLOW_ERR);  // sum 2^30
    // Only 4 outputs, but len + m - 1 = 2^30 - 2 is still refused.
    EXPECT_EQ(A::cplx(x.data(), (1 << 30) - 5, d.data(), 4, one, one), DAXO_STS_OVERFLOW_ERR);
    // The limit is 2^27 for float and 2^26 for double.
    const int limit = std::is_same_v<T, float> ? (1 << 27) : (1 << 26);  // largest f
    EXPECT_EQ(A::cplx(x.data(), limit - 3, d.data(), 5, one, one), DAXO_STS_OVERFLOW_ERR);  // f = limit + 1
    // Real form with len = limit and m = 2: len + m - 1 = limit + 1. x holds only 12 elements, so
    // this status must come before any read.
    EXPECT_EQ(A::real(&x[0].re, limit, d.data(), 2, one, one), DAXO_STS_OVERFLOW_ERR);
    EXPECT_TRUE(d.untouched());
}

// ---- Hilbert ------------------------------------------------------------------------------

TEST(Hilbert, AnalyticSignalMatchesTheLongDoubleConstruction) {
    // Odd and even lengths, powers of two and others such as 100 and 243 = 3^5.
    for (int len : {1, 2, 3, 4, 5, 8, 15, 16, 64, 100, 243}) {
        DaxoHilbertSpec* spec = nullptr;
        // One spec per length, made for exactly that length and released at the end of the
        // iteration.
        ASSERT_EQ(DAXOS_HilbertInit_32f32fc(len, &spec), 0);
        std::vector<float> x(len);
        std::vector<Daxo32fc> xc(len);
        // A fixed mix of a sine and a cosine of i^2; xc holds the same values as complex with zero
        // imaginary parts, for the reference DFT.
        for (int i = 0; i < len; ++i) x[i] = float(std::sin(0.3 * i) + 0.1 * std::cos(1.7 * i * i)), xc[i] = {x[i], 0};
        Guarded<Daxo32fc> y(len);
        ASSERT_EQ(DAXOS_Hilbert_32f32fc(x.data(), y.data(), len, spec), 0);
        EXPECT_TRUE(y.guards_intact());
        // Reference: X = DFT(x); bins 1..p doubled, the rest above h cleared; inverse / len.
        const auto wf = fft_test::roots(len, -1), wi = fft_test::roots(len, +1);
        std::vector<ldc> X(len);
        for (int k = 0; k < len; ++k) X[k] = fft_test::dft_bin(xc.data(), 1, len, k, wf);
        // h = len / 2; for even len bin h stays single, so only bins 1..h-1 are doubled. For len
        // 8, bins 1..3 are doubled, 4 is kept and 5..7 are cleared; for len 5, bins 1 and 2 are
        // doubled and 3 and 4 are cleared.
        const int h = len / 2, p = len % 2 == 0 ? h - 1 : h;
        for (int k = 1; k <= p; ++k) X[k] *= 2;
        for (int k = h + 1; k < len; ++k) X[k] = 0;
        long double e = 0, r = 0;
        for (int j = 0; j < len; ++j) {
            ldc acc = 0;
            // j * k is taken in 64 bits before the modulo, then looked up in the inverse roots.
            for (int k = 0; k < len; ++k) acc += X[k] * wi[(int64_t(j) * k) % len];
            acc /= (long double)len;
            e += std::norm(ldc(y[j].re, y[j].im) - acc), r += std::norm(acc);
            // The real part of an analytic signal is the input itself, checked sample by sample
            // with an absolute bound.
            EXPECT_NEAR(y[j].re, x[j], 8 * eps_of<float>() * (1 + std::log2(float(len))) * 4) << len;
        }
        EXPECT_LE(std::sqrt(e / r), 4 * eps_of<float>() * (1 + std::log2((long double)len))) << len;
        EXPECT_EQ(DAXOS_HilbertRelease_32f32fc(spec), 0);
    }
}

TEST(Hilbert, ExamplesAndStatuses) {
    DaxoHilbertSpec* spec = nullptr;
    ASSERT_EQ(DAXOS_HilbertInit_32f32fc(4, &spec), 0);
    // cos(pi n / 2) has DFT [0, 2, 0, 2]; bin 1 doubled to 4 and bin 3 cleared give e^(i pi n / 2)
    // = 1, i, -1, -i.
    const float cosine[4] = {1, 0, -1, 0};
    Daxo32fc y[4];
    ASSERT_EQ(DAXOS_Hilbert_32f32fc(cosine, y, 4, spec), 0);
    const float ere[4] = {1, 0, -1, 0}, eim[4] = {0, 1, 0, -1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(y[k].re, ere[k], 1e-6f);
        EXPECT_NEAR(y[k].im, eim[k], 1e-6f);
    }
    Guarded<Daxo32fc> d(9);
    float src[9] = {};
    // The spec was made for length 4, so 9 is a mismatch; length 0 gives the size error instead,
    // so size is checked first.
    EXPECT_EQ(DAXOS_Hilbert_32f32fc(src, d.data(), 9, spec), DAXO_STS_SPEC_LEN_MISMATCH_ERR);
    EXPECT_EQ(DAXOS_Hilbert_32f32fc(src, d.data(), 0, spec), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_Hilbert_32f32fc(nullptr, d.data(), 4, spec), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_Hilbert_32f32fc(src, nullptr, 4, spec), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_Hilbert_32f32fc(src, d.data(), 4, nullptr), DAXO_STS_NULL_PTR_ERR);
    // A record of another kind: 21.
    DaxoFftSpec* fft = nullptr;
    // A DFT spec of length 4, handed over below as a Hilbert spec.
    ASSERT_EQ(DAXOS_DFTCToCInit_32fc(4, 1, 4, &fft), 0);
    // Refused by its kind, by the call and by the Hilbert release alike; the FFT release likewise
    // refuses the Hilbert spec.
    EXPECT_EQ(DAXOS_Hilbert_32f32fc(src, d.data(), 4, reinterpret_cast<DaxoHilbertSpec*>(fft)), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(DAXOS_HilbertRelease_32f32fc(reinterpret_cast<DaxoHilbertSpec*>(fft)), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(DAXOS_FFTCToCRelease_32fc(reinterpret_cast<DaxoFftSpec*>(spec)), DAXO_STS_SPEC_ID_ERR);
    // The DFT spec is still released by its own function.
    EXPECT_EQ(DAXOS_DFTCToCRelease_32fc(fft), 0);
    EXPECT_TRUE(d.untouched());
    // Init statuses; *pSpec untouched on failure.
    DaxoHilbertSpec* keep = spec;
    EXPECT_EQ(DAXOS_HilbertInit_32f32fc(8, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_HilbertInit_32f32fc(0, &keep), DAXO_STS_SIZE_ERR);
    // On failure Init leaves *pSpec as it was.
    EXPECT_EQ(keep, spec);
    EXPECT_EQ(DAXOS_HilbertRelease_32f32fc(spec), 0);
    // Releasing null succeeds with status 0.
    EXPECT_EQ(DAXOS_HilbertRelease_32f32fc(nullptr), 0);
}

// ---- Welch ----------------------------------------------------------------------------------

// P[k] = c_k sum_seg |X_seg[k]|^2 / (2 pi K U), segments wrapped modulo L.
template <class C> std::vector<long double> welch_ref(const std::vector<C>& x, const std::vector<double>& w, int segLen,
                                                     double overlap, int L, bool real) {
    // ovl = ceil(segLen * overlap), hop = segLen - ovl, K whole segments: for srcLen 20, segLen 10
    // and overlap 0.5, ovl = 5, hop = 5 and K = 3.
    const int ovl = int(std::ceil(segLen * overlap)), hop = segLen - ovl;
    const int K = (int(x.size()) - ovl) / hop;
    // One-sided L/2 + 1 bins for real input, all L for complex.
    const int B = real ? L / 2 + 1 : L;
    std::vector<long double> P(B, 0);
    long double U = 0;
    // U is the sum of w^2; for an all-ones window it equals segLen.
    for (int j = 0; j < segLen; ++j) U += (long double)w[j] * w[j];
    const auto roots = fft_test::roots(L, -1);
    for (int k = 0; k < K; ++k) {
        std::vector<Daxo64fc> seg(L, Daxo64fc{0, 0});
        std::vector<ldc> acc(L, 0);
        // When L < segLen, sample j is added into slot j mod L before the L-point DFT; for segLen
        // 40 and L 5 each slot sums 8 windowed samples.
        for (int j = 0; j < segLen; ++j) acc[j % L] += ldc(x[k * hop + j].re, x[k * hop + j].im) * (long double)w[j];
        std::vector<ldc> X(L);
        for (int b = 0; b < B; ++b) {
            ldc s = 0;
            for (int j = 0; j < L; ++j) s += acc[j] * roots[(int64_t(j) * b) % L];
            P[b] += std::norm(s);
        }
    }
    for (int b = 0; b < B; ++b) {
        // Four ones with segLen = L = 4 and overlap 0.5 give K = 1, U = 4 and |X[0]|^2 = 16, so
        // P[0] = 16 / (8 pi) = 2/pi.
        P[b] /= 2 * kPi * K * U;
        // Bins 1..(L-1)/2 are doubled; bin 0 and, for even L, bin L/2 stay single: L 16 doubles
        // bins 1..7.
        if (real && b >= 1 && b <= (L - 1) / 2) P[b] *= 2;
    }
    return P;
}

template <class T, class S, class C>
void check_welch(DaxoStatus (*fn)(const S*, const T*, T*, int, int, int, double), bool real) {
    struct Case { int srcLen, nfft, segLen; double overlap; bool window; };
    // nfft 0 and -1 mean segLen and 16 equals segLen; 5, 2 and 48 are shorter than segLen, so
    // those segments wrap. Overlap goes up to 0.95.
    const Case cases[] = {{20, 0, 10, 0.5, false}, {24, -1, 10, 0.5, true}, {100, 16, 16, 0.25, true},
                          {257, 5, 40, 0.95, true}, {64, 2, 5, 0.4, false}, {1000, 48, 100, 0.6, true}};
    for (const Case& c : cases) {
        const auto z = fft_test::random_signal<C>(c.srcLen, c.srcLen + c.segLen);
        std::vector<S> x(c.srcLen);
        std::vector<C> xc = z;
        for (int i = 0; i < c.srcLen; ++i) {
            // For the real forms x gets the real parts, and xc keeps the same data with zero
            // imaginary parts as the reference input.
            if constexpr (std::is_same_v<S, T>) x[i] = z[i].re, xc[i].im = 0;
            else x[i] = z[i];
        }
        std::vector<T> win(c.segLen);
        std::vector<double> wd(c.segLen, 1.0);
        // A raised cosine sampled at j + 0.5 in T; wd holds it for the reference only when the
        // case uses a window, otherwise ones, matching a null window pointer.
        for (int j = 0; j < c.segLen; ++j) win[j] = T(0.5 - 0.5 * std::cos(2 * M_PI * (j + 0.5) / c.segLen)), wd[j] = c.window ? win[j] : 1.0;
        // FFT length: nfft below 1 or equal to segLen means segLen, otherwise nfft.
        const int L = (c.nfft < 1 || c.nfft == c.segLen) ? c.segLen : c.nfft;
        const int B = real ? L / 2 + 1 : L;
        Guarded<T> out(B);
        const DaxoStatus st = fn(x.data(), c.window ? win.data() : nullptr, out.data(), c.srcLen, c.nfft, c.segLen, c.overlap);
        // The real forms may report MEM_ALLOC_ERR when the build lacks a real-to-complex plan; the
        // case is skipped then.
        if (st == DAXO_STS_MEM_ALLOC_ERR && real) GTEST_SKIP() << "no real-to-complex plan in this build";
        ASSERT_EQ(st, 0);
        EXPECT_TRUE(out.guards_intact());
        // The reference gets the window after rounding to T, so only the computation's error is
        // measured.
        const auto ref = welch_ref(xc, wd, c.segLen, c.overlap, L, real);
        // The peak of the reference scales the absolute bound of every bin, so small bins are held
        // to the spectrum's scale.
        long double peak = 0;
        for (auto v : ref) peak = std::max(peak, v);
        for (int b = 0; b < B; ++b)
            EXPECT_LE(std::fabs(out[b] - ref[b]), 8 * eps_of<T>() * (1 + std::log2((long double)L)) * peak * 4) << b;
    }
}

TEST(Pwelch, ComplexFormsMatchBruteForceDirectAndWrapped) {
    check_welch<float, Daxo32fc, Daxo32fc>(DAXOS_Pwelch_32fc, false);
    check_welch<double, Daxo64fc, Daxo64fc>(DAXOS_Pwelch_64fc, false);
}
TEST(Pwelch, RealFormsMatchBruteForceDirectAndWrapped) {
    check_welch<float, float, Daxo32fc>(DAXOS_Pwelch_32f, true);
    check_welch<double, double, Daxo64fc>(DAXOS_Pwelch_64f, true);
}

TEST(Pwelch, ExampleOfFourOnes) {
    const float ones[4] = {1, 1, 1, 1};
    float d[3];
    // Four ones, no window, nfft 0 so L = 4, overlap 0.5: one segment, P[0] = 2/pi, and bins 1 and
    // 2 are exactly zero.
    const DaxoStatus st = DAXOS_Pwelch_32f(ones, nullptr, d, 4, 0, 4, 0.5);
    if (st == DAXO_STS_MEM_ALLOC_ERR) GTEST_SKIP() << "no real-to-complex plan in this build";
    ASSERT_EQ(st, 0);
    EXPECT_NEAR(d[0], 0.6366198f, 1e-6f);
    EXPECT_EQ(d[1], 0.0f);
    EXPECT_EQ(d[2], 0.0f);
}

TEST(Pwelch, StatusesInOrderNothingWritten) {
    std::vector<Daxo32fc> x(64, Daxo32fc{1, 0});
    Guarded<float> d(64);
    const double nan = std::nan("");
    // Each case breaks one rule; the first has every value wrong and must report the null pointer,
    // so pointers are checked before sizes.
    struct Case { const Daxo32fc* src; float* dst; int srcLen, nfft, segLen; double overlap; DaxoStatus want; };
    const Case cases[] = {
        {nullptr, d.data(), 0, 0, 0, nan, DAXO_STS_NULL_PTR_ERR},
        {x.data(), nullptr, 64, 0, 8, 0.5, DAXO_STS_NULL_PTR_ERR},
        {x.data(), d.data(), 0, 0, 8, 0.5, DAXO_STS_SIZE_ERR},
        {x.data(), d.data(), 64, 0, 0, 0.5, DAXO_STS_SIZE_ERR},
        {x.data(), d.data(), 64, 0, 1, 0.5, DAXO_STS_SIZE_ERR},       // ovl = 1 = segLen
        {x.data(), d.data(), 64, 0, 8, 0.0, DAXO_STS_SIZE_ERR},
        {x.data(), d.data(), 64, 0, 8, -0.2, DAXO_STS_SIZE_ERR},
        {x.data(), d.data(), 64, 0, 8, 0.9500001, DAXO_STS_SIZE_ERR},
        {x.data(), d.data(), 64, 0, 8, nan, DAXO_STS_SIZE_ERR},
        {x.data(), d.data(), 64, 0, 8, 1e300, DAXO_STS_SIZE_ERR},
        {x.data(), d.data(), 64, 0, 8, -1e300, DAXO_STS_SIZE_ERR},
        {x.data(), d.data(), 7, 0, 8, 0.5, DAXO_STS_SIZE_ERR},         // srcLen < segLen
        {x.data(), d.data(), 64, 9, 8, 0.5, DAXO_STS_SIZE_ERR},        // nfft = segLen + 1
        {x.data(), d.data(), 1 << 30, 0, 8, 0.5, DAXO_STS_SIZE_ERR},
        {x.data(), d.data(), (1 << 30) - 1, 0, 1 << 28, 0.5, DAXO_STS_SIZE_ERR},
    };
    // The window pointer is always null, which is allowed.
    for (const Case& c : cases)
        EXPECT_EQ(DAXOS_Pwelch_32fc(c.src, nullptr, c.dst, c.srcLen, c.nfft, c.segLen, c.overlap), c.want)
            << c.srcLen << " " << c.nfft << " " << c.segLen << " " << c.overlap;
    // None of the refused calls may write to d.
    EXPECT_TRUE(d.untouched());
    // 0.95 accepted; nfft -1, 0 and segLen agree; 64-bit segment limit 2^27.
    Guarded<float> a(8), b(8), e(8);
    // nfft -1, 0 and 8 with segLen 8 all select L = 8 and must give identical bits.
    ASSERT_EQ(DAXOS_Pwelch_32fc(x.data(), nullptr, a.data(), 64, -1, 8, 0.5), 0);
    ASSERT_EQ(DAXOS_Pwelch_32fc(x.data(), nullptr, b.data(), 64, 0, 8, 0.5), 0);
    ASSERT_EQ(DAXOS_Pwelch_32fc(x.data(), nullptr, e.data(), 64, 8, 8, 0.5), 0);
    // Room for the 20 bins of L = segLen = 20.
    std::vector<float> g(20);
    EXPECT_EQ(DAXOS_Pwelch_32fc(x.data(), nullptr, g.data(), 64, 0, 20, 0.95), 0);  // ovl 19 of 20 (note: 8 x 0.95 rounds up to 8)
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(same(a[k], b[k]) && same(a[k], e[k]));
    std::vector<Daxo64fc> xd(8);
    double dd[8];
    // The length is far beyond xd's 8 elements, so the refusal must come before any read.
    EXPECT_EQ(DAXOS_Pwelch_64fc(xd.data(), nullptr, dd, (1 << 30) - 1, 0, 1 << 27, 0.5), DAXO_STS_SIZE_ERR);
    // real data in the complex form: bins k and L - k equal
    std::vector<Daxo32fc> r(40);
    // A real sine written as complex.
    for (int i = 0; i < 40; ++i) r[i] = {float(std::sin(i * 0.9)), 0};
    float p[10];
    ASSERT_EQ(DAXOS_Pwelch_32fc(r.data(), nullptr, p, 40, 0, 10, 0.5), 0);
    // For real input |X[k]| = |X[L - k]|, so with L = 10 bin k and bin 10 - k agree up to
    // rounding.
    for (int k = 1; k < 10; ++k) EXPECT_NEAR(p[k], p[10 - k], 1e-6f * p[0] + 1e-6f);
}

}  // namespace
