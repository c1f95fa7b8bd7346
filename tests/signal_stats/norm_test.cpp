// Norms and norms of differences against models of their stated orders; the
// 16-bit forms against exact integer arithmetic.
#include "stats_model.h"

namespace {

using namespace sm;

// Returns NaN when either operand is NaN, so one NaN anywhere carries through the infinity-norm
// models; a bare comparison would let a later number replace it.
template <class T> T nmax(T a, T b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<T>::quiet_NaN();
    return a > b ? a : b;
}
// The squared magnitude with im·im rounded first and re·re fused into the add; the complex models
// and the library must use this order to agree bit for bit.
template <class T> T q_of(T re, T im) { return std::fma(re, re, im * im); }

// ---- real floating point --------------------------------------------------------
template <class T> struct RealModel {
    // The values and their count; inf, l1 and l2 reproduce one fixed summation order so a single
    // rounding difference shows up.
    std::vector<T> v;
    idx n;
    // Starts from 0, which is no larger than any absolute value, and once nmax yields NaN every
    // later step keeps it.
    T inf() const { T m = 0; for (idx i = 0; i < n; ++i) m = nmax(m, std::fabs(v[i])); return m; }
    T l1() const {
        // Float uses four partial sums combined as (p0+p1)+(p2+p3), double uses two; for float n =
        // 7 elements 0 to 3 each go to their own partial and 4, 5, 6 are added one at a time after
        // combining.
        const int B = sizeof(T) == 4 ? 4 : 2;
        auto f = [&](T& p, idx i) { p = p + std::fabs(v[i]); };
        return blocked<T>(n, B, B, f, B == 4 ? comb4<T> : comb2<T>, f);
    }
    T l2() const {
        const int B = sizeof(T) == 4 ? 4 : 2;
        // Each square is fused into its partial, and the root is taken only once, after the
        // combine and the tail.
        auto f = [&](T& p, idx i) { p = std::fma(v[i], v[i], p); };
        return std::sqrt(blocked<T>(n, B, B, f, B == 4 ? comb4<T> : comb2<T>, f));
    }
};

// Signatures of a one-vector norm (source, length, result) and of a difference norm (a, b, length,
// result); the checks treat status 0 as success.
template <class T> using NF = DaxoStatus (*)(const T*, int, T*);
template <class T> using DF = DaxoStatus (*)(const T*, const T*, int, T*);

template <class T> void check_real(NF<T> ninf, NF<T> nl1, NF<T> nl2, DF<T> dinf, DF<T> dl1, DF<T> dl2) {
    for (idx n : lengths()) {
        // Separate seeds for a and b, and for each length, so the two inputs never coincide.
        const auto as = datasets<T>(n, 2000 + n), bs = datasets<T>(n, 2100 + n);
        for (std::size_t s = 0; s < as.size(); ++s) {
            const auto& a = as[s];
            // With 13 data sets (one plain, ten specials, subnormal, large) and 3 coprime to 13,
            // every b set is used exactly once, and a special in a meets different data in b.
            const auto& b = bs[(s * 3) % bs.size()];
            // The difference model stores a[i] − b[i] rounded to T, so a library result matches
            // only if it forms the difference in T before taking its norm.
            RealModel<T> x{a, n}, d{std::vector<T>(n), n};
            for (idx i = 0; i < n; ++i) d.v[i] = a[i] - b[i];
            T r;
            // ASSERT stops on a failing status; EXPECT_SAME then compares bits, with any NaN
            // matching any NaN.
            ASSERT_EQ(ninf(a.data(), int(n), &r), 0); EXPECT_SAME(r, x.inf()) << "inf n=" << n << " s" << s;
            ASSERT_EQ(nl1(a.data(), int(n), &r), 0); EXPECT_SAME(r, x.l1()) << "l1 n=" << n << " s" << s;
            ASSERT_EQ(nl2(a.data(), int(n), &r), 0); EXPECT_SAME(r, x.l2()) << "l2 n=" << n << " s" << s;
            ASSERT_EQ(dinf(a.data(), b.data(), int(n), &r), 0); EXPECT_SAME(r, d.inf()) << "dinf n=" << n << " s" << s;
            ASSERT_EQ(dl1(a.data(), b.data(), int(n), &r), 0); EXPECT_SAME(r, d.l1()) << "dl1 n=" << n;
            ASSERT_EQ(dl2(a.data(), b.data(), int(n), &r), 0); EXPECT_SAME(r, d.l2()) << "dl2 n=" << n;
        }
    }
}

TEST(Norm, RealFloatingPoint) {
    check_real<float>(DAXOS_Norm_Inf_32f, DAXOS_Norm_L1_32f, DAXOS_Norm_L2_32f, DAXOS_NormDiff_Inf_32f, DAXOS_NormDiff_L1_32f, DAXOS_NormDiff_L2_32f);
    check_real<double>(DAXOS_Norm_Inf_64f, DAXOS_Norm_L1_64f, DAXOS_Norm_L2_64f, DAXOS_NormDiff_Inf_64f, DAXOS_NormDiff_L1_64f, DAXOS_NormDiff_L2_64f);
}

// ---- complex ------------------------------------------------------------------------
template <class T> struct ComplexModel {
    std::vector<T> re, im;
    idx n;
    T q(idx i) const { return q_of(re[i], im[i]); }
    // The largest squared magnitude is found in T and only its root is taken, in double; for 3+4i,
    // q = 25 and the result is 5.
    double inf() const { T m = 0; for (idx i = 0; i < n; ++i) m = nmax(m, q(i)); return std::sqrt(double(m)); }
    double l1() const {
        const int B = sizeof(T) == 4 ? 4 : 2;
        // In the block part a float root is taken in T and then widened, while the tail widens q
        // first and takes a double root; for float n = 6 elements 0 to 3 alternate between two
        // double partials and elements 4 and 5 follow.
        return blocked<double>(n, B, 2, [&](double& p, idx i) { p = p + double(std::sqrt(q(i))); }, comb2<double>,
                               [&](double& s, idx i) { s = s + std::sqrt(double(q(i))); });
    }
    double l2() const {
        const int B = sizeof(T) == 4 ? 4 : 2;
        // Block squares are fused re first, then im, into B partials in T, while tail elements use
        // q_of and are added in double; for float n = 5, elements 0 to 3 fill four partials and
        // element 4 is the tail.
        const idx L = n - n % B;
        std::vector<T> p(B, T(0));
        for (idx i = 0; i < L; ++i) {
            p[i % B] = std::fma(re[i], re[i], p[i % B]);
            p[i % B] = std::fma(im[i], im[i], p[i % B]);
        }
        double s = double(B == 4 ? comb4<T>(p) : comb2<T>(p));
        for (idx i = L; i < n; ++i) s = s + double(q(i));
        return std::sqrt(s);
    }
};

template <class C, class T> void check_complex() {
    for (idx n : lengths()) {
        const auto ar = datasets<T>(n, 2200 + n), ai = datasets<T>(n, 2300 + n);
        const auto br = datasets<T>(n, 2400 + n), bi = datasets<T>(n, 2500 + n);
        // Only every other data set index is used, and the real and imaginary parts come from
        // different offsets, so a planted special lands in the real part of one number and the
        // imaginary part of another.
        for (std::size_t s = 0; s < ar.size(); s += 2) {
            std::vector<C> a(n), b(n);
            // d copies x's zeroed length-n vectors before both are filled.
            ComplexModel<T> x{std::vector<T>(n), std::vector<T>(n), n}, d = x;
            for (idx i = 0; i < n; ++i) {
                a[i] = {ar[s][i], ai[(s + 1) % ai.size()][i]};
                b[i] = {br[(s + 2) % br.size()][i], bi[(s + 5) % bi.size()][i]};
                x.re[i] = a[i].re; x.im[i] = a[i].im;
                d.re[i] = a[i].re - b[i].re; d.im[i] = a[i].im - b[i].im;
            }
            if constexpr (std::is_same_v<T, float>) {
                float f;
                // The model root is computed in double and rounded to float, the only float result
                // among the complex forms.
                ASSERT_EQ(DAXOS_Norm_Inf_32fc32f(a.data(), int(n), &f), 0); EXPECT_SAME(f, float(x.inf())) << n;
                ASSERT_EQ(DAXOS_NormDiff_Inf_32fc32f(a.data(), b.data(), int(n), &f), 0); EXPECT_SAME(f, float(d.inf())) << n;
                double r;
                ASSERT_EQ(DAXOS_Norm_L1_32fc64f(a.data(), int(n), &r), 0); EXPECT_SAME(r, x.l1()) << n;
                ASSERT_EQ(DAXOS_NormDiff_L1_32fc64f(a.data(), b.data(), int(n), &r), 0); EXPECT_SAME(r, d.l1()) << n;
                ASSERT_EQ(DAXOS_Norm_L2_32fc64f(a.data(), int(n), &r), 0); EXPECT_SAME(r, x.l2()) << n;
                ASSERT_EQ(DAXOS_NormDiff_L2_32fc64f(a.data(), b.data(), int(n), &r), 0); EXPECT_SAME(r, d.l2()) << n;
            } else {
                double r;
                ASSERT_EQ(DAXOS_Norm_Inf_64fc64f(a.data(), int(n), &r), 0); EXPECT_SAME(r, x.inf()) << n;
                ASSERT_EQ(DAXOS_NormDiff_Inf_64fc64f(a.data(), b.data(), int(n), &r), 0); EXPECT_SAME(r, d.inf()) << n;
                ASSERT_EQ(DAXOS_Norm_L1_64fc64f(a.data(), int(n), &r), 0); EXPECT_SAME(r, x.l1()) << n;
                ASSERT_EQ(DAXOS_NormDiff_L1_64fc64f(a.data(), b.data(), int(n), &r), 0); EXPECT_SAME(r, d.l1()) << n;
                ASSERT_EQ(DAXOS_Norm_L2_64fc64f(a.data(), int(n), &r), 0); EXPECT_SAME(r, x.l2()) << n;
                ASSERT_EQ(DAXOS_NormDiff_L2_64fc64f(a.data(), b.data(), int(n), &r), 0); EXPECT_SAME(r, d.l2()) << n;
            }
        }
    }
}

TEST(Norm, Complex) {
    check_complex<Daxo32fc, float>();
    check_complex<Daxo64fc, double>();
}

// ---- 16-bit -----------------------------------------------------------------------
TEST(Norm, SixteenBitFormsAreExact) {
    for (idx n : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 33, 70, 1000, 4099}) {
        const auto a = randv<int16_t>(n, 2600 + n), b = randv<int16_t>(n, 2700 + n);
        for (bool diff : {false, true}) {
            // Exact 128-bit totals: each |v| ≤ 65535, so even v² summed over 4099 elements stays
            // far within range.
            i128 mx = 0, l1 = 0, l2 = 0;
            for (idx i = 0; i < n; ++i) {
                // The difference is formed in 128 bits, so 32767 − (−32768) = 65535 without
                // wrapping.
                const i128 v = diff ? i128(a[i]) - b[i] : i128(a[i]);
                const i128 m = v < 0 ? -v : v;
                mx = m > mx ? m : mx;
                l1 += m;
                l2 += v * v;
            }
            const double l2root = std::sqrt(double(l2));
            float f;
            ASSERT_EQ(diff ? DAXOS_NormDiff_Inf_16s32f(a.data(), b.data(), int(n), &f) : DAXOS_Norm_Inf_16s32f(a.data(), int(n), &f), 0);
            EXPECT_EQ(f, float(mx));
            ASSERT_EQ(diff ? DAXOS_NormDiff_L1_16s32f(a.data(), b.data(), int(n), &f) : DAXOS_Norm_L1_16s32f(a.data(), int(n), &f), 0);
            // The exact sum goes through int64 and is rounded to float just once.
            EXPECT_EQ(f, float(int64_t(l1)));
            ASSERT_EQ(diff ? DAXOS_NormDiff_L2_16s32f(a.data(), b.data(), int(n), &f) : DAXOS_Norm_L2_16s32f(a.data(), int(n), &f), 0);
            // The L2 model rounds twice: a double root of the exact sum, then float.
            EXPECT_EQ(f, float(l2root));
            for (double scale : scales()) {
                // k is log2 of the scale truncated toward zero: scale 3 gives k = 1, 0.75 gives k
                // = 0, 0.5 gives k = −1; scaled results are the exact value times 2^−k, truncated
                // toward zero and saturated.
                const int k = shift_of(scale);
                int32_t r; int64_t q;
                ASSERT_EQ(diff ? DAXOS_NormDiff_Inf_16s32s_S(a.data(), b.data(), int(n), &r, scale) : DAXOS_Norm_Inf_16s32s_S(a.data(), int(n), &r, scale), 0);
                EXPECT_EQ(r, scaled_exact<int32_t>(mx, k, 1, true)) << n << " " << scale;
                ASSERT_EQ(diff ? DAXOS_NormDiff_L1_16s32s_S(a.data(), b.data(), int(n), &r, scale) : DAXOS_Norm_L1_16s32s_S(a.data(), int(n), &r, scale), 0);
                EXPECT_EQ(r, scaled_exact<int32_t>(l1, k, 1, true)) << n << " " << scale;
                ASSERT_EQ(diff ? DAXOS_NormDiff_L1_16s64s_S(a.data(), b.data(), int(n), &q, scale) : DAXOS_Norm_L1_16s64s_S(a.data(), int(n), &q, scale), 0);
                EXPECT_EQ(q, scaled_exact<int64_t>(l1, k, 1, true)) << n << " " << scale;
                ASSERT_EQ(diff ? DAXOS_NormDiff_L2Sqr_16s64s_S(a.data(), b.data(), int(n), &q, scale) : DAXOS_Norm_L2Sqr_16s64s_S(a.data(), int(n), &q, scale), 0);
                EXPECT_EQ(q, scaled_exact<int64_t>(l2, k, 1, true)) << n << " " << scale;
                // the root is a double: its model is the double formula
                ASSERT_EQ(diff ? DAXOS_NormDiff_L2_16s32s_S(a.data(), b.data(), int(n), &r, scale) : DAXOS_Norm_L2_16s32s_S(a.data(), int(n), &r, scale), 0);
                // For k below −960 the factor 2^−k can overflow to infinity, and 0·inf would be
                // NaN, so zero and nonzero sums are mapped straight to 0 and infinity; scale
                // 1e-300 gives k = −996.
                const double y = k < -960 ? (l2 ? INFINITY : 0.0) : l2root * std::ldexp(1.0, -k);
                // The root is never negative, so only the upper bound saturates; otherwise y is
                // truncated.
                EXPECT_EQ(r, y >= 2147483647.0 ? INT32_MAX : int32_t(std::trunc(y))) << n << " " << scale;
            }
        }
    }
}

TEST(Norm, StatedCases) {
    const int16_t a[] = {-32768, 5}, p[] = {32767}, m[] = {-32768};
    float f;
    // 32768 is the magnitude of −32768, which fits in float but not in int16.
    ASSERT_EQ(DAXOS_Norm_Inf_16s32f(a, 2, &f), 0); EXPECT_EQ(f, 32768);
    ASSERT_EQ(DAXOS_NormDiff_Inf_16s32f(p, m, 1, &f), 0); EXPECT_EQ(f, 65535);
    const int16_t t[] = {3, 4};
    ASSERT_EQ(DAXOS_Norm_L2_16s32f(t, 2, &f), 0); EXPECT_EQ(f, 5);
    const Daxo32fc c{3, 4}, z{0, 0};
    double d;
    ASSERT_EQ(DAXOS_Norm_L2_32fc64f(&c, 1, &d), 0); EXPECT_EQ(d, 5);
    ASSERT_EQ(DAXOS_NormDiff_Inf_32fc32f(&z, &c, 1, &f), 0); EXPECT_EQ(f, 5);
    const int16_t s7 = -7, o[] = {1, 2}, ones[] = {1, 1};
    int32_t r;
    // |−7| = 7 with k = 1 gives 3.5, truncated to 3; {1, 2} below gives 3/2 truncated to 1.
    ASSERT_EQ(DAXOS_Norm_Inf_16s32s_S(&s7, 1, &r, 2), 0); EXPECT_EQ(r, 3);
    ASSERT_EQ(DAXOS_Norm_L1_16s32s_S(o, 2, &r, 2), 0); EXPECT_EQ(r, 1);
    // √2 ≈ 1.414 truncates to 1; scale 0.5 (k = −1) doubles it to 2.83, truncating to 2.
    ASSERT_EQ(DAXOS_Norm_L2_16s32s_S(ones, 2, &r, 1), 0); EXPECT_EQ(r, 1);
    ASSERT_EQ(DAXOS_Norm_L2_16s32s_S(ones, 2, &r, 0.5), 0); EXPECT_EQ(r, 2);
    int64_t q;
    ASSERT_EQ(DAXOS_Norm_L2Sqr_16s64s_S(t, 2, &q, 1), 0); EXPECT_EQ(q, 25);
    // 25 with scale 4 (k = 2) is 6.25, truncated to 6.
    ASSERT_EQ(DAXOS_Norm_L2Sqr_16s64s_S(t, 2, &q, 4), 0); EXPECT_EQ(q, 6);
    // a NaN anywhere gives NaN in the infinity norms (one rule for every position)
    for (int pos : {1, 5}) {
        // In six elements, position 1 lies inside the model's first block of four and position 5
        // after it.
        std::vector<Daxo32fc> x(6, Daxo32fc{1, 1});
        x[pos].re = NAN;
        ASSERT_EQ(DAXOS_Norm_Inf_32fc32f(x.data(), 6, &f), 0); EXPECT_TRUE(std::isnan(f)) << pos;
    }
    const float u[] = {1, 2}, v[] = {2, 4};
    // |1−2| + |2−4| = 3.
    ASSERT_EQ(DAXOS_NormDiff_L1_32f(u, v, 2, &f), 0); EXPECT_EQ(f, 3);
    // the 32-bit L1 of 65535 elements of -32768 is exact (int64 sum)
    std::vector<int16_t> big(70000, -32768);
    // 65535·32768 = 2147450880 = 2^15·(2^16−1), so the float result is exact; only 65535 of the
    // 70000 elements are read here.
    ASSERT_EQ(DAXOS_Norm_L1_16s32f(big.data(), 65535, &f), 0); EXPECT_EQ(f, float(65535.0 * 32768));
    // 70000·32768 = 2293760000 exceeds INT32_MAX and saturates; scale 2 halves it to 1146880000,
    // which fits.
    ASSERT_EQ(DAXOS_Norm_L1_16s32s_S(big.data(), 70000, &r, 1), 0); EXPECT_EQ(r, INT32_MAX);
    ASSERT_EQ(DAXOS_Norm_L1_16s32s_S(big.data(), 70000, &r, 2), 0); EXPECT_EQ(r, 70000 * 16384);
}

TEST(Norm, Errors) {
    float x = 1, r = 5;
    EXPECT_EQ(DAXOS_Norm_L2_32f(&x, 0, &r), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_Norm_L2_32f(nullptr, 1, &r), DAXO_STS_NULL_PTR_ERR);
    // A null pointer is reported even when the length is 0.
    EXPECT_EQ(DAXOS_NormDiff_L2_32f(nullptr, &x, 0, &r), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_NormDiff_L2_32f(&x, nullptr, 1, &r), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_NormDiff_Inf_32f(&x, &x, 1, nullptr), DAXO_STS_NULL_PTR_ERR);
    // No failing call writes its result.
    EXPECT_EQ(r, 5);
    const int16_t s = 1;
    int32_t q = 4;
    EXPECT_EQ(DAXOS_Norm_L1_16s32s_S(&s, 1, &q, 0), DAXO_STS_SCALE_RANGE_ERR);
    // With length 0 and scale 0 the size error is the one reported.
    EXPECT_EQ(DAXOS_NormDiff_L1_16s32s_S(&s, &s, 0, &q, 0), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(q, 4);
}

}  // namespace
