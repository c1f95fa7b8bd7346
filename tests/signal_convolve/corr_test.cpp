// Auto- and cross-correlation: the direct methods against a scalar model of
// their lane schemes (bit for bit, all four types, lag counts around the
// group and block sizes), the FFT methods against long-double brute force,
// lag windows, normalisations, the method choice, tags and failures.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "daxo_signal.h"
#include "signal_memory/guarded.h"

namespace {

// cplx is true only for the two complex types. part_t is their component type (float or double),
// and for real types it is E itself.
template <class E> constexpr bool cplx = std::is_same_v<E, Daxo32fc> || std::is_same_v<E, Daxo64fc>;
template <class E> using part_t = std::conditional_t<std::is_same_v<E, Daxo32fc>, float, std::conditional_t<std::is_same_v<E, Daxo64fc>, double, E>>;
// The model's vector width: 4 lanes for float parts and 2 for double parts.
template <class E> constexpr int lanes = sizeof(part_t<E>) == 4 ? 4 : 2;

// Elements as (re, im) pairs of the part type; real elements have im = 0.
template <class E> struct Z { part_t<E> re, im; };
// get and put convert between E and the (re, im) pair. A real element gets im = 0 and loses it on
// the way back.
template <class E> Z<E> get(const E& e) {
    if constexpr (cplx<E>) return {e.re, e.im};
    else return {e, 0};
}
template <class E> E put(Z<E> z) {
    if constexpr (cplx<E>) return E{z.re, z.im};
    else return z.re;
}

// One vector step: acc += conj(u) v (real: one fused step; complex: four).
template <class E> void vstep(Z<E>& a, Z<E> u, Z<E> v) {
    // Computes conj(u)·v as two fused steps per part, in this order. For example u = (1,2) and v =
    // (3,4) add (11, -2), from 1*3 + 2*4 and 4*1 - 3*2.
    if constexpr (cplx<E>) {
        a.re = std::fma(u.im, v.im, std::fma(u.re, v.re, a.re));
        a.im = std::fma(-v.re, u.im, std::fma(v.im, u.re, a.im));
    } else {
        a.re = std::fma(u.re, v.re, a.re);
    }
}
// A remaining element: real fused step; complex term formed, then added.
template <class E> void tstep(Z<E>& a, Z<E> u, Z<E> v) {
    // A complex product is rounded as a whole term before it is added, so tail elements round
    // differently from vstep. The real case is identical to vstep.
    if constexpr (cplx<E>) {
        a.re += std::fma(u.re, v.re, u.im * v.im);
        a.im += std::fma(u.re, v.im, -(v.re * u.im));
    } else {
        a.re = std::fma(u.re, v.re, a.re);
    }
}
template <class E> Z<E> add(Z<E> a, Z<E> b) { return {a.re + b.re, a.im + b.im}; }
// Pairwise tree: (l0 + l1) + (l2 + l3) for 4 lanes, l0 + l1 for 2.
template <class E> Z<E> lanes_reduce(const Z<E>* l) {
    return lanes<E> == 4 ? add(add(l[0], l[1]), add(l[2], l[3])) : add(l[0], l[1]);
}

// The per-lag scheme with A accumulators.
template <class E> E model_lag(const E* u, const E* v, long c, int A) {
    const int L = lanes<E>;
    const long B = long(A) * L;
    std::vector<Z<E>> acc(A * L, Z<E>{0, 0});
    long i = 0;
    for (; i + B <= c; i += B)
        for (int p = 0; p < A; ++p)
            for (int l = 0; l < L; ++l) vstep(acc[p * L + l], get(u[i + p * L + l]), get(v[i + p * L + l]));
    if (L == 4)
        for (; i + L <= c; i += L)
            for (int l = 0; l < L; ++l) vstep(acc[l], get(u[i + l]), get(v[i + l]));
    std::vector<Z<E>> red(L);
    for (int l = 0; l < L; ++l)
        red[l] = A == 4 ? add(add(acc[l], acc[L + l]), add(acc[2 * L + l], acc[3 * L + l])) : add(acc[l], acc[L + l]);
    Z<E> y = lanes_reduce<E>(red.data());
    for (; i < c; ++i) tstep(y, get(u[i]), get(v[i]));
    return put(y);
}

// The lag group width: 16 for float, 8 for Daxo32fc, and 4 for double and Daxo64fc.
template <class E> constexpr int group = std::is_same_v<E, float> ? 16 : std::is_same_v<E, Daxo32fc> ? 8 : 4;

// Direct auto-correlation: lag groups, then single lags.
template <class E> std::vector<E> model_auto(const std::vector<E>& x, long lags) {
    const int G = group<E>, L = lanes<E>;
    const long n = long(x.size());
    std::vector<E> out(lags);
    long k = 0;
    for (; k + G <= lags; k += G) {
        // The group's shared length is the length of its last lag, n-k-G+1, which is at least 1
        // because k+G <= lags <= n.
        const long common = n - k - G + 1;
        for (int g = 0; g < G; ++g) {
            std::vector<Z<E>> acc(L, Z<E>{0, 0});
            long i = 0;
            for (; i + L <= common; i += L)
                for (int l = 0; l < L; ++l) vstep(acc[l], get(x[i + l]), get(x[i + l + k + g]));
            Z<E> s = lanes_reduce<E>(acc.data());
            for (; i < common; ++i) vstep(s, get(x[i]), get(x[i + k + g]));
            Z<E> t{0, 0};
            // Each lag's extra products beyond the shared length go into a separate sum t.
            for (long m = common; m <= n - k - 1 - g; ++m) tstep(t, get(x[m]), get(x[m + k + g]));
            // For g = G-1 the range is empty, and skipping the add keeps s's bits, because -0 plus
            // +0 would give +0.
            if (g < G - 1) s = add(s, t);
            out[k + g] = put(s);
        }
    }
    // Lags left over after the last full group are computed one by one over n-k products, with 4
    // accumulators for real types and 2 for complex.
    for (; k < lags; ++k) out[k] = model_lag(x.data(), x.data() + k, n - k, cplx<E> ? 2 : 4);
    return out;
}

template <class E> std::vector<E> noise(std::size_t n, unsigned seed) {
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> d(-1, 1);
    std::vector<E> v(n);
    // For complex types, re and im are drawn one after the other from the same stream.
    for (auto& e : v) e = put(Z<E>{part_t<E>(d(g)), cplx<E> ? part_t<E>(d(g)) : part_t<E>(0)});
    return v;
}

// Bitwise comparison only; the correlation inputs here are always finite.
template <class E> bool same(const E& a, const E& b) { return same_bits(a, b); }

template <class E> struct Api;
// The wrappers keep the C argument order: for cross correlation that is lengths, destination
// length, lowest lag, method; for Norm it is destination, length, lowest lag, normalisation,
// record.
#define CORR_API(E, S)                                                                                                         \
    template <> struct Api<E> {                                                                                                \
        static DaxoStatus ainit(int a, int b, int alg, DaxoCorrSpec** p) { return DAXOS_AutoCorrInit_##S(a, b, alg, p); }      \
        static DaxoStatus anorm(const E* s, int n, E* d, int dl, int nt, DaxoCorrSpec* sp) { return DAXOS_AutoCorrNorm_##S(s, n, d, dl, nt, sp); } \
        static DaxoStatus xinit(int a, int b, int dl, int lo, int alg, DaxoCorrSpec** p) { return DAXOS_CrossCorrInit_##S(a, b, dl, lo, alg, p); } \
        static DaxoStatus xnorm(const E* a, int la, const E* b, int lb, E* d, int dl, int lo, int nt, DaxoCorrSpec* sp) { return DAXOS_CrossCorrNorm_##S(a, la, b, lb, d, dl, lo, nt, sp); } \
        static DaxoStatus release(DaxoCorrSpec* s) { return DAXOS_CorrRelease_##S(s); }                                       \
    };
CORR_API(float, 32f)
CORR_API(double, 64f)
CORR_API(Daxo32fc, 32fc)
CORR_API(Daxo64fc, 64fc)
#undef CORR_API

template <class E> class CorrTyped : public ::testing::Test {};
using Types = ::testing::Types<float, double, Daxo32fc, Daxo64fc>;
TYPED_TEST_SUITE(CorrTyped, Types);

TYPED_TEST(CorrTyped, DirectAutoEqualsModel) {
    using E = TypeParam;
    unsigned seed = 1;
    for (int n : {1, 5, 17, 40, 71}) {
        // Destination lengths sit around the lane, group and block sizes and exceed n by 3, so
        // zero filling is also covered.
        for (int dl : {1, 3, 4, 7, 8, 9, 15, 16, 17, 33, n + 3}) {
            const auto x = noise<E>(n, seed++);
            DaxoCorrSpec* spec = nullptr;
            ASSERT_EQ(Api<E>::ainit(n, dl, DAXO_ALG_DIRECT, &spec), 0);
            Guarded<E> d(dl);
            ASSERT_EQ(Api<E>::anorm(x.data(), n, d.data(), dl, 0, spec), 0);
            ASSERT_TRUE(d.guards_intact());
            // Only min(n, dl) lags have products. Positions beyond them must be E{}.
            const long lags = std::min(n, dl);
            const auto want = model_auto(x, lags);
            for (int k = 0; k < dl; ++k)
                ASSERT_TRUE(same(d[k], k < lags ? want[k] : E{})) << "n " << n << " dl " << dl << " k " << k;
            Api<E>::release(spec);
        }
    }
}

// r[m] = sum conj(a[i]) b[i + m] for lags lowLag .. lowLag + dl - 1.
template <class E> std::vector<E> model_cross(const std::vector<E>& a, const std::vector<E>& b, long dl, long lo) {
    const long l1 = long(a.size()), l2 = long(b.size());
    std::vector<E> out(dl, E{});
    for (long j = 0; j < dl; ++j) {
        const long m = lo + j;
        // Lags below 1-l1 or above l2-1 do not overlap and stay E{}.
        if (m < 1 - l1 || m > l2 - 1) continue;
        // For lag m, i runs over max(0,-m) .. min(l1, l2-m)-1. For example l1 = 3, l2 = 10, m = -2
        // leaves only i = 2, which is the product conj(a[2]) b[0].
        const long i0 = std::max(0L, -m), i1 = std::min(l1, l2 - m);
        out[j] = model_lag(a.data() + i0, b.data() + i0 + m, i1 - i0, 4);
    }
    return out;
}

TYPED_TEST(CorrTyped, DirectCrossEqualsModel) {
    using E = TypeParam;
    unsigned seed = 100;
    struct W { int l1, l2, dl, lo; };
    // The windows lie inside the lag range, cross both ends, lie wholly above it (lags 12..17 with
    // l2 = 12), or lie wholly below it (lags -20..-15 under 1-5).
    for (W w : {W{3, 10, 8, -5}, W{4, 10, 30, -10}, W{40, 25, 64, -39}, W{17, 33, 49, -16}, W{20, 50, 7, 3},
                W{9, 9, 17, -8}, W{5, 12, 6, 12}, W{5, 12, 6, -20}, W{64, 64, 20, 0}, W{1, 1, 1, 0}}) {
        const auto a = noise<E>(w.l1, seed++), b = noise<E>(w.l2, seed++);
        DaxoCorrSpec* spec = nullptr;
        ASSERT_EQ(Api<E>::xinit(w.l1, w.l2, w.dl, w.lo, DAXO_ALG_DIRECT, &spec), 0);
        Guarded<E> d(w.dl);
        ASSERT_EQ(Api<E>::xnorm(a.data(), w.l1, b.data(), w.l2, d.data(), w.dl, w.lo, 0, spec), 0);
        ASSERT_TRUE(d.guards_intact());
        const auto want = model_cross(a, b, w.dl, w.lo);
        for (int j = 0; j < w.dl; ++j) ASSERT_TRUE(same(d[j], want[j])) << w.l1 << " " << w.l2 << " " << w.dl << " " << w.lo << " j " << j;
        Api<E>::release(spec);
    }
}

template <class E> std::complex<long double> cl(const E& e) { const auto z = get(e); return {z.re, z.im}; }

// |d - r| within 4 (log2 fftLen + 1) eps |a| |b|.
template <class E>
void check_bound(const std::vector<E>& a, const std::vector<E>& b, const E* d, long dl, long lo, long fl, int normType = 0) {
    long double na = 0, nb = 0;
    for (auto& e : a) na += std::norm(cl(e));
    for (auto& e : b) nb += std::norm(cl(e));
    const long double eps = std::numeric_limits<part_t<E>>::epsilon();
    const long double bound = 4 * (std::log2((long double)fl) + 1) * eps * std::sqrt(na * nb);
    const long l1 = long(a.size()), l2 = long(b.size());
    for (long j = 0; j < dl; ++j) {
        const long m = lo + j;
        std::complex<long double> s = 0;
        long cnt = 0;
        for (long i = std::max(0L, -m); i < std::min(l1, l2 - m); ++i, ++cnt) s += std::conj(cl(a[i])) * cl(b[i + m]);
        long double div = 1;
        if (normType == 1) div = std::min(l1, l2);
        if (normType == 2 && cnt > 0) div = cnt;
        ASSERT_LE(std::abs(cl(d[j]) - s / div), bound / div) << "lag " << m;
    }
}

TYPED_TEST(CorrTyped, FftMethodsWithinBound) {
    using E = TypeParam;
    // Auto: srcLen 300, 40 lags; normalisations 0, 1, 2.
    const auto x = noise<E>(300, 3);
    DaxoCorrSpec* spec = nullptr;
    ASSERT_EQ(Api<E>::ainit(300, 40, DAXO_ALG_FFT, &spec), 0);
    for (int nt : {0, 1, 2}) {
        Guarded<E> d(40);
        ASSERT_EQ(Api<E>::anorm(x.data(), 300, d.data(), 40, nt, spec), 0);
        ASSERT_TRUE(d.guards_intact());
        check_bound(x, x, d.data(), 40, 0, 512, nt);
    }
    // The same record, another length of the same FFT length: the call's lags.
    Guarded<E> d2(20);
    // The record made for srcLen 300 is reused with srcLen 250 and 20 lags. The check uses the
    // same FFT length of 512.
    ASSERT_EQ(Api<E>::anorm(x.data(), 250, d2.data(), 20, 0, spec), 0);
    ASSERT_TRUE(d2.guards_intact());
    check_bound(std::vector<E>(x.begin(), x.begin() + 250), std::vector<E>(x.begin(), x.begin() + 250), d2.data(), 20, 0, 512);
    Api<E>::release(spec);

    // Cross: full window, a window below 1 - len1, and many segments.
    struct W { int l1, l2, dl, lo; };
    unsigned seed = 9;
    // The windows cover the full 99 lags of 30 and 70, one starting below 1-50 so its first 31
    // outputs must be zero, and two long ones that span many segments.
    for (W w : {W{30, 70, 99, -29}, W{3, 10, 8, -5}, W{50, 20, 40, -80}, W{200, 1000, 1000, -100}, W{100, 10000, 10000, 0}}) {
        const auto a = noise<E>(w.l1, seed++), b = noise<E>(w.l2, seed++);
        ASSERT_EQ(Api<E>::xinit(w.l1, w.l2, w.dl, w.lo, DAXO_ALG_FFT, &spec), 0);
        for (int nt : {0, 1, 2}) {
            Guarded<E> d(w.dl);
            ASSERT_EQ(Api<E>::xnorm(a.data(), w.l1, b.data(), w.l2, d.data(), w.dl, w.lo, nt, spec), 0);
            ASSERT_TRUE(d.guards_intact());
            // first is the lowest lag with any overlap; every output before it must be exactly
            // zero.
            const long first = std::max(w.lo, 1 - w.l1);
            for (long j = 0; j < first - w.lo; ++j) ASSERT_TRUE(same(d[j], E{}));
            // C is the number of lags computed, capped at max(l1, 128), and fl is the next power
            // of two at or above l1+C-1. For {200,1000,1000,-100}, C = min(1000, 200) = 200, so
            // 399 rounds up to 512. For {30,70,99,-29}, C = 99, giving 128.
            const long C = std::min<long>(std::min<long>(w.l2, long(w.lo) + w.dl) - first, std::max(w.l1, 128));
            long fl = 1;
            while (fl < w.l1 + C - 1) fl *= 2;
            check_bound(a, b, d.data(), w.dl, w.lo, fl, nt);
            if (w.l1 == 100 || w.l1 == 200) break;  // long cases: one normalisation
        }
        Api<E>::release(spec);
    }
}

TYPED_TEST(CorrTyped, ChoiceWindowsAndFailures) {
    using E = TypeParam;
    DaxoCorrSpec* spec = nullptr;
    const auto x = noise<E>(1100, 5);
    // Auto choice seen through the FFT length test (a direct record takes any length).
    struct C { int n, dl, alg; bool fft; };
    // Each record is tested with srcLen 1100 and 10 lags. A direct record accepts them, and an FFT
    // record sized for these n and dl refuses them without writing.
    for (C c : {C{64, 32, 0, false}, C{65, 32, 0, true}, C{40, 33, 0, true}, C{1000, 10, 7, false}, C{5, 5, 2, true}}) {
        ASSERT_EQ(Api<E>::ainit(c.n, c.dl, c.alg, &spec), 0);
        Guarded<E> d(10);
        EXPECT_EQ(Api<E>::anorm(x.data(), 1100, d.data(), 10, 0, spec), c.fft ? DAXO_STS_SPEC_LEN_MISMATCH_ERR : 0) << c.n << " " << c.dl;
        if (c.fft) { EXPECT_TRUE(d.untouched()); }
        Api<E>::release(spec);
    }
    // Cross-correlation records vary len1 and the lag count with len2 fixed at 1000, and the
    // 1000-by-1000 call is used to tell the methods apart.
    for (C c : {C{64, 64, 0, false}, C{65, 64, 0, true}, C{10, 65, 0, true}}) {  // cross: len1, lags
        ASSERT_EQ(Api<E>::xinit(c.n, 1000, c.dl, 0, c.alg, &spec), 0);
        Guarded<E> d(10);
        EXPECT_EQ(Api<E>::xnorm(x.data(), 1000, x.data(), 1000, d.data(), 10, 0, 0, spec), c.fft ? DAXO_STS_SPEC_LEN_MISMATCH_ERR : 0);
        Api<E>::release(spec);
    }
    // srcLen 4, dstLen 10: zeros from lag 4; unbiased divides lag 3 by 1.
    ASSERT_EQ(Api<E>::ainit(4, 10, DAXO_ALG_DIRECT, &spec), 0);
    std::vector<E> d(10), raw(10);
    // Normalisation -1 is taken as the unscaled reference. Normalisation 2 divides lag k by 4-k,
    // so lag 1 is divided by 3 and lag 3 by 1, which leaves its bits equal to raw.
    ASSERT_EQ(Api<E>::anorm(x.data(), 4, raw.data(), 10, -1, spec), 0);
    ASSERT_EQ(Api<E>::anorm(x.data(), 4, d.data(), 10, 2, spec), 0);
    for (int k = 4; k < 10; ++k) EXPECT_TRUE(same(d[k], E{}));
    EXPECT_TRUE(same(d[3], raw[3]));
    EXPECT_EQ(get(d[1]).re, get(raw[1]).re / part_t<E>(3));
    ASSERT_EQ(Api<E>::anorm(x.data(), 4, d.data(), 10, 1, spec), 0);
    // Normalisation 1 is expected as a multiply by the rounded reciprocal 1/4, not a division.
    EXPECT_EQ(get(d[2]).re, get(raw[2]).re * (part_t<E>(1) / part_t<E>(4)));
    Api<E>::release(spec);

    // No valid lag: zeros, whatever the method.
    for (int alg : {0, 1, 2}) {
        ASSERT_EQ(Api<E>::xinit(5, 12, 6, 12, alg, &spec), 0);
        Guarded<E> g(6);
        ASSERT_EQ(Api<E>::xnorm(x.data(), 5, x.data(), 12, g.data(), 6, 12, 1, spec), 0);
        for (int j = 0; j < 6; ++j) EXPECT_TRUE(same(g[j], E{}));
        Api<E>::release(spec);
    }

    // Failures write nothing.
    EXPECT_EQ(Api<E>::ainit(4, 4, 0, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(Api<E>::ainit(0, 4, 0, &spec), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(Api<E>::xinit(4, 4, 0, 0, 0, &spec), DAXO_STS_SIZE_ERR);
    // K·sizeof(E) is 2^30 whenever sizeof(E) is 4, 8 or 16.
    const int K = sizeof(E) == 4 ? (1 << 28) : sizeof(E) == 8 ? (1 << 27) : (1 << 26);
    EXPECT_EQ(Api<E>::ainit(K - 8, 10, DAXO_ALG_FFT, &spec), DAXO_STS_OVERFLOW_ERR);
    EXPECT_EQ(Api<E>::xinit(K / 2 - 127, 1000, 200, 0, DAXO_ALG_FFT, &spec), DAXO_STS_OVERFLOW_ERR);
    ASSERT_EQ(Api<E>::ainit(8, 8, DAXO_ALG_DIRECT, &spec), 0);
    Guarded<E> g(8);
    EXPECT_EQ(Api<E>::anorm(nullptr, 8, g.data(), 8, 0, spec), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(Api<E>::anorm(x.data(), 8, nullptr, 8, 0, spec), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(Api<E>::anorm(x.data(), 8, g.data(), 8, 0, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(Api<E>::anorm(x.data(), 0, g.data(), 8, 0, spec), DAXO_STS_SIZE_ERR);
    // spec is an auto-correlation record, and the cross-correlation call must refuse it.
    EXPECT_EQ(Api<E>::xnorm(x.data(), 8, x.data(), 8, g.data(), 8, 0, 0, spec), DAXO_STS_SPEC_ID_ERR);  // an auto record
    DaxoConvSpec* conv = nullptr;
    ASSERT_EQ(DAXOS_ConvInit_32f(4, 4, DAXO_ALG_DIRECT, &conv), 0);
    // A convolution record cast to a correlation record is refused both here and by release, so it
    // is freed through ConvRelease.
    EXPECT_EQ(Api<E>::anorm(x.data(), 8, g.data(), 8, 0, reinterpret_cast<DaxoCorrSpec*>(conv)), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(Api<E>::release(reinterpret_cast<DaxoCorrSpec*>(conv)), DAXO_STS_SPEC_ID_ERR);
    DAXOS_ConvRelease_32f(conv);
    EXPECT_TRUE(g.untouched());
    // Any CorrRelease frees any correlation record.
    DaxoCorrSpec* other = nullptr;
    ASSERT_EQ(DAXOS_CrossCorrInit_64fc(4, 4, 4, 0, DAXO_ALG_FFT, &other), 0);
    EXPECT_EQ(Api<E>::anorm(x.data(), 8, g.data(), 8, 0, other), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(Api<E>::release(other), 0);
    EXPECT_EQ(Api<E>::release(spec), 0);
    EXPECT_EQ(Api<E>::release(nullptr), 0);
}

// Real data: swapping the sources mirrors the lags.
TEST(CrossCorr, SwapMirrors) {
    const auto a = noise<double>(3, 1), b = noise<double>(10, 2);
    DaxoCorrSpec *s1 = nullptr, *s2 = nullptr;
    ASSERT_EQ(DAXOS_CrossCorrInit_64f(3, 10, 12, -2, DAXO_ALG_DIRECT, &s1), 0);
    ASSERT_EQ(DAXOS_CrossCorrInit_64f(10, 3, 12, -9, DAXO_ALG_DIRECT, &s2), 0);
    double r12[12], r21[12];
    ASSERT_EQ(DAXOS_CrossCorrNorm_64f(a.data(), 3, b.data(), 10, r12, 12, -2, 0, s1), 0);
    ASSERT_EQ(DAXOS_CrossCorrNorm_64f(b.data(), 10, a.data(), 3, r21, 12, -9, 0, s2), 0);
    // For real data, r_ab(m) = r_ba(-m). r12[j] is lag j-2 and r21[11-j] is lag 2-j, and the
    // tolerance allows for a different summation order.
    for (int j = 0; j < 12; ++j) EXPECT_NEAR(r12[j], r21[11 - j], 1e-15) << j;
    // At lag -2 only a[2] and b[0] overlap, so the result is one exact product.
    EXPECT_EQ(r12[0], a[2] * b[0]);  // lag -2
    DAXOS_CorrRelease_64f(s1);
    DAXOS_CorrRelease_64f(s2);
}

}  // namespace
