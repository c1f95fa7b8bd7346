// One-dimensional real-to-complex and complex-to-real transforms: results
// against a long-double DFT, the exact zeros of the half spectrum, round
// trips, every executor reached by its shape, strided and in-place forms
// against the unit-stride one, and the multithreaded passes against one
// thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fft/factor.h"
#include "fft/pool.h"
#include "real_reference.h"

namespace {

using namespace real_test;

// The complex length a real transform of length n needs: n/2 for even n,
// n for odd n.  Lengths whose child has a prime factor above 37 need the
// Rader or Bluestein solvers.
int64_t child_length(int64_t n) { return n % 2 == 0 ? n / 2 : n; }

struct R2cRun {
    FftPlan* plan;
    std::vector<fft_complex> X;
};

// r2c of x (unit strides, out of place); plan NULL when none is made.
R2cRun run_r2c(const std::vector<fft_real>& x, int64_t n)
{
    std::vector<fft_real> in = x;
    std::vector<fft_complex> X(size_t(n / 2 + 1), fft_complex{7, 7});
    FftPlan* p = make_plan(PlanFamily::R2C, {n, 1, 1}, in.data(), X.data());
    if (p) p->execute(p, in.data(), X.data());
    return {p, X};
}

std::vector<fft_real> run_c2r(const std::vector<fft_complex>& X, int64_t n, FftPlan** plan_out = nullptr)
{
    std::vector<fft_complex> in = X;
    std::vector<fft_real> x(size_t(n), 7);
    FftPlan* p = make_plan(PlanFamily::C2R, {n, 1, 1}, in.data(), x.data());
    if (p) p->execute(p, in.data(), x.data());
    if (plan_out) *plan_out = p;
    else destroy(p);
    return p ? x : std::vector<fft_real>{};
}

void check_r2c_against_dft(const std::vector<fft_real>& x, const std::vector<fft_complex>& X, int64_t n,
                           const std::vector<int64_t>& bins)
{
    const std::vector<ldc> w = roots(n, -1);
    const long double b = bound(n, norm2(x.data(), 1, n));
    for (int64_t k : bins) {
        const ldc ref = real_dft_bin(x.data(), 1, n, k, w);
        ASSERT_LE(std::abs(ldc(X[size_t(k)].re, X[size_t(k)].im) - ref), b) << "n " << n << " bin " << k;
    }
    // The imaginary parts of X[0] and X[n/2] are exact zeros: the post-pass
    // stores them for even n, and for odd n the generated kernels sum the
    // zero imaginary parts of bin 0 exactly.  The chirp products of a
    // Bluestein child (a prime factor above 37) leave a rounding error there.
    if (n % 2 == 0 || !has_factor_above_37(uint64_t(n))) {
        EXPECT_EQ(X[0].im, 0) << n;
    } else {
        EXPECT_LE(std::abs(X[0].im), b) << n;
    }
    if (n % 2 == 0) {
        EXPECT_EQ(X[size_t(n / 2)].im, 0) << n;
    }
}

void check_c2r_against_dft(const std::vector<fft_complex>& X, const std::vector<fft_real>& x, int64_t n,
                           const std::vector<int64_t>& samples)
{
    const std::vector<ldc> w = roots(n, +1);
    long double scale = 0;
    for (int64_t k = 0; k <= n / 2; ++k) scale += (long double)X[size_t(k)].re * X[size_t(k)].re +
                                                  (long double)X[size_t(k)].im * X[size_t(k)].im;
    const long double b = 2 * bound(n, sqrtl(scale * n));
    for (int64_t j : samples)
        ASSERT_LE(fabsl(x[size_t(j)] - hermitian_sample(X.data(), 1, n, j, w)), b) << "n " << n << " j " << j;
}

// Every length from 1 to 2048 (a spread under emulation): r2c and c2r
// against the direct sums, and c2r(r2c(x)) = n·x.
TEST(RealOneDim, EveryLengthMatchesTheDft)
{
    const int64_t last = kEmulated ? 600 : 2048;
    for (int64_t n = 1; n <= last; ++n) {
        if (kEmulated && n > 70 && n % 7 != 0 && n != 512 && n != 600) continue;
        const std::vector<fft_real> x = random_reals(n, uint32_t(n));
        R2cRun r = run_r2c(x, n);
        PlanGuard g(r.plan);
        if (!r.plan) {
            // Only lengths that wait for the Rader and Bluestein solvers.
            ASSERT_FALSE(smooth37(child_length(n))) << n;
            continue;
        }
        check_r2c_against_dft(x, r.X, n, sample_indices(n / 2 + 1, 64, 12));

        // c2r of a spectrum whose X[0] and X[n/2] carry imaginary parts it
        // must ignore.
        std::vector<fft_complex> S = r.X;
        S[0].im = 3;
        if (n % 2 == 0) S[size_t(n / 2)].im = -5;
        const std::vector<fft_real> y = run_c2r(S, n);
        ASSERT_EQ(y.size(), size_t(n)) << n;
        check_c2r_against_dft(r.X, y, n, sample_indices(n, 64, 12));
        const long double b = 2 * bound(n, norm2(x.data(), 1, n)) * sqrtl(n);
        for (int64_t j = 0; j < n; ++j)
            ASSERT_LE(fabsl((long double)y[size_t(j)] - (long double)n * x[size_t(j)]), b) << n << " " << j;
    }
}

// Long transforms: a sample of bins against the direct sum, and the round trip.
TEST(RealOneDim, LongLengths)
{
    for (int64_t n : {int64_t(1009), int64_t(1) << 16, int64_t(1) << 20}) {
        const std::vector<fft_real> x = random_reals(n, 11);
        R2cRun r = run_r2c(x, n);
        PlanGuard g(r.plan);
        if (!r.plan) {
            ASSERT_FALSE(smooth37(child_length(n))) << n;
            continue;
        }
        // Under emulation long double sums are slow: two samples per side
        // for the longest length.
        const bool few = kEmulated && n > 65536;
        check_r2c_against_dft(x, r.X, n, few ? std::vector<int64_t>{1, n / 2 - 5} : sample_indices(n / 2 + 1, 0, 8));
        const std::vector<fft_real> y = run_c2r(r.X, n);
        ASSERT_EQ(y.size(), size_t(n));
        check_c2r_against_dft(r.X, y, n, few ? std::vector<int64_t>{3, n - 7} : sample_indices(n, 0, 8));
        const long double b = 2 * bound(n, norm2(x.data(), 1, n)) * sqrtl(n);
        for (int64_t j = 0; j < n; j += 97)
            ASSERT_LE(fabsl((long double)y[size_t(j)] - (long double)n * x[size_t(j)]), b) << n << " " << j;
    }
}

// For n = 4m, X[n/4] is exactly the conjugate of bin n/4 of the half-length
// complex transform of z[m] = x[2m] + i·x[2m+1].
TEST(RealOneDim, QuarterBinIsTheConjugateOfTheHalfLengthBin)
{
    const int64_t n = 96;
    const std::vector<fft_real> x = random_reals(n, 5);
    R2cRun r = run_r2c(x, n);
    PlanGuard g(r.plan);
    ASSERT_NE(r.plan, nullptr);
    std::vector<fft_complex> z(size_t(n / 2)), Z(size_t(n / 2));
    std::memcpy(z.data(), x.data(), sizeof(fft_real) * size_t(n));
    const int half = int(n / 2);
    FftPlan* c = plan_many(PlanFamily::C2C, 1, &half, 1, z.data(), nullptr, 1, 1, Z.data(), nullptr, 1, 1, -1,
                           nullptr);
    PlanGuard gc(c);
    ASSERT_NE(c, nullptr);
    c->execute(c, z.data(), Z.data());
    EXPECT_EQ(r.X[size_t(n / 4)].re, Z[size_t(n / 4)].re);
    EXPECT_EQ(r.X[size_t(n / 4)].im, -Z[size_t(n / 4)].im);
}

// The executor of each shape, and strided and in-place forms against the
// unit-stride out-of-place result: bit for bit for r2c (the same child and
// the same pass arithmetic); within rounding for the strided c2r, whose
// merge pass evaluates its products in the other order.
TEST(RealOneDim, ExecutorsStridesAndInPlace)
{
    struct Case {
        int64_t n, is, os;
        bool in_place;
        const char* r2c;
        const char* c2r;
    };
    const Case cases[] = {
        {48, 1, 1, false, "execute_1d_r2c", "execute_1d_c2r"},
        {48, 1, 1, true, "execute_1d_r2c", "execute_1d_c2r"},
        {48, 3, 1, false, "execute_1d_r2c_discrete", "execute_1d_c2r_discrete"},
        {48, 1, 2, false, "execute_1d_r2c_discrete", "execute_1d_c2r_discrete"},
        {48, 2, 2, true, "execute_1d_r2c_discrete", "execute_1d_c2r_discrete"},
        {100, 5, 3, false, "execute_1d_r2c_discrete", "execute_1d_c2r_discrete"},
        {45, 1, 1, false, "execute_1d_r2c_odd", "execute_1d_c2r_odd"},
        {45, 1, 1, true, "execute_1d_r2c_odd", "execute_1d_c2r_odd"},
        {45, 3, 2, false, "execute_1d_r2c_odd", "execute_1d_c2r_odd"},
        {45, 2, 2, true, "execute_1d_r2c_odd", "execute_1d_c2r_odd"},
        {16380, 1, 1, false, "execute_1d_r2c", "execute_1d_c2r"},
    };
    for (const Case& c : cases) {
        const int64_t n = c.n, h = n / 2 + 1;
        SCOPED_TRACE("n " + std::to_string(n) + " is " + std::to_string(c.is) + " os " + std::to_string(c.os) +
                     (c.in_place ? " in place" : ""));
        const std::vector<fft_real> x = random_reals(n, uint32_t(n + c.is));
        R2cRun ref = run_r2c(x, n);
        PlanGuard gref(ref.plan);
        ASSERT_NE(ref.plan, nullptr);

        // r2c: the input strided in reals, the output strided in complex
        // elements; in place both live in one buffer of complex elements.
        const int64_t in_reals = (n - 1) * c.is + 1, out_cpx = (h - 1) * c.os + 1;
        std::vector<fft_complex> buf(size_t(std::max(out_cpx, (in_reals + 1) / 2)) + 1, fft_complex{9, 9});
        std::vector<fft_real> sep(size_t(in_reals), 9);
        fft_real* rin = c.in_place ? &buf[0].re : sep.data();
        for (int64_t j = 0; j < n; ++j) rin[j * c.is] = x[size_t(j)];
        std::vector<fft_complex> out2(size_t(out_cpx), fft_complex{9, 9});
        fft_complex* cout = c.in_place ? buf.data() : out2.data();
        FftPlan* p = make_plan(PlanFamily::R2C, {n, c.is, c.os}, rin, cout);
        PlanGuard gp(p);
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->executor_name, c.r2c);
        p->execute(p, rin, cout);
        for (int64_t k = 0; k < h; ++k) {
            ASSERT_EQ(cout[k * c.os].re, ref.X[size_t(k)].re) << k;
            ASSERT_EQ(cout[k * c.os].im, ref.X[size_t(k)].im) << k;
        }

        // c2r: the input strided in complex elements, the output in reals.
        std::vector<fft_real> yref = run_c2r(ref.X, n);
        const int64_t in_cpx = (h - 1) * c.is + 1, out_reals = (n - 1) * c.os + 1;
        std::vector<fft_complex> cbuf(size_t(std::max(in_cpx, (out_reals + 1) / 2)) + 1, fft_complex{9, 9});
        for (int64_t k = 0; k < h; ++k) cbuf[size_t(k * c.is)] = ref.X[size_t(k)];
        std::vector<fft_real> rout(size_t(out_reals), 9);
        fft_real* y = c.in_place ? &cbuf[0].re : rout.data();
        FftPlan* q = make_plan(PlanFamily::C2R, {n, c.is, c.os}, cbuf.data(), y);
        PlanGuard gq(q);
        ASSERT_NE(q, nullptr);
        EXPECT_STREQ(q->executor_name, c.c2r);
        q->execute(q, cbuf.data(), y);
        const bool same_order = c.is == 1 && c.os == 1;
        const long double b = bound(n, norm2(yref.data(), 1, n));
        for (int64_t j = 0; j < n; ++j) {
            if (same_order)
                ASSERT_EQ(y[j * c.os], yref[size_t(j)]) << j;
            else
                ASSERT_LE(fabsl((long double)y[j * c.os] - yref[size_t(j)]), b) << j;
        }
    }
}

// Long transforms with more than one thread run their pass on the pool: the
// results equal the one-thread results within rounding (the complex child
// and the c2r pass's scalar order depend on the thread count).
TEST(RealOneDim, MultithreadedPassesMatchOneThread)
{
    struct Restore {
        ~Restore() { pool_set_nthreads(1); }
    } restore;
    for (int64_t n : {int64_t(16384), int64_t(1) << 17}) {
        if (kEmulated && n > 16384) continue;
        const std::vector<fft_real> x = random_reals(n, 3);
        pool_set_nthreads(1);
        R2cRun one = run_r2c(x, n);
        PlanGuard g1(one.plan);
        ASSERT_NE(one.plan, nullptr);
        EXPECT_STREQ(one.plan->executor_name, "execute_1d_r2c");
        const std::vector<fft_real> y1 = run_c2r(one.X, n);
        for (int threads : {2, 8}) {
            SCOPED_TRACE("n " + std::to_string(n) + " threads " + std::to_string(threads));
            pool_set_nthreads(threads);
            R2cRun many = run_r2c(x, n);
            PlanGuard gm(many.plan);
            ASSERT_NE(many.plan, nullptr);
            EXPECT_STREQ(many.plan->executor_name, "execute_1d_r2c_multithread");
            // The complex child's plan depends on the thread count (the
            // four-step solver takes shorter lengths with more threads), so
            // the results agree within rounding, not bit for bit.
            const long double bx = bound(n, norm2(x.data(), 1, n));
            for (size_t k = 0; k < many.X.size(); ++k)
                ASSERT_LE(std::abs(ldc(many.X[k].re, many.X[k].im) - ldc(one.X[k].re, one.X[k].im)), 2 * bx) << k;
            FftPlan* cp = nullptr;
            const std::vector<fft_real> ym = run_c2r(one.X, n, &cp);
            PlanGuard gc(cp);
            ASSERT_NE(cp, nullptr);
            EXPECT_STREQ(cp->executor_name, "execute_1d_c2r_multithread");
            const long double b = bound(n, norm2(y1.data(), 1, n));
            for (int64_t j = 0; j < n; ++j)
                ASSERT_LE(fabsl((long double)ym[size_t(j)] - y1[size_t(j)]), b) << j;
        }
    }
    // One below the threshold stays on the calling thread.
    pool_set_nthreads(2);
    std::vector<fft_real> x(16380);
    std::vector<fft_complex> X(8191);
    FftPlan* p = make_plan(PlanFamily::R2C, {16380, 1, 1}, x.data(), X.data());
    PlanGuard g(p);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->executor_name, "execute_1d_r2c");
}

// Whole plans reproduce recorded bits (recorded natively, checked on every
// processor): each pass's evaluation order is fixed.
TEST(RealOneDim, GoldenBits)
{
    struct Case {
        PlanFamily family;
        int64_t n, is, os;
        uint64_t golden_f, golden_d;
    };
    const Case cases[] = {
        {PlanFamily::R2C, 2310, 1, 1, 0x5affd3de062f6fceull, 0xd81efea560bb703dull},
        {PlanFamily::R2C, 2310, 2, 3, 0x20ebeaa4a3df8397ull, 0x4860a972cb884dffull},
        {PlanFamily::R2C, 1155, 1, 1, 0x9e0bc83b5468e714ull, 0x1a1d892894020f5full},
        {PlanFamily::C2R, 2310, 1, 1, 0x376bd26837871f5cull, 0x5098bb4d1d79b8c5ull},
        {PlanFamily::C2R, 2310, 3, 2, 0x697d97e5da8eddd8ull, 0x63be61ab5e8fa1b7ull},
        {PlanFamily::C2R, 1155, 1, 1, 0xeb062269d968c5d3ull, 0x453847a09f1ec656ull},
    };
    for (const Case& c : cases) {
        const int64_t n = c.n, h = n / 2 + 1;
        const bool r2c = c.family == PlanFamily::R2C;
        const int64_t in_len = r2c ? (n - 1) * c.is + 1 : 2 * ((h - 1) * c.is + 1);
        const int64_t out_len = r2c ? 2 * ((h - 1) * c.os + 1) : (n - 1) * c.os + 1;
        std::vector<fft_real> in = random_reals(in_len, 77), out(size_t(out_len), 0);
        FftPlan* p = make_plan(c.family, {n, c.is, c.os}, in.data(), out.data());
        PlanGuard g(p);
        if (!p) continue;
        p->execute(p, in.data(), out.data());
        const uint64_t golden = sizeof(fft_real) == 4 ? c.golden_f : c.golden_d;
        const uint64_t got = hash_bits(out.data(), out.size());
        EXPECT_EQ(got, golden) << (r2c ? "r2c " : "c2r ") << n << " " << c.is << " " << c.os << std::hex
                               << " 0x" << got;
    }
}

}  // namespace
