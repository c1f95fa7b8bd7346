// The Rader and Bluestein plans: which lengths each takes, the stage plan
// and tables it builds, its executors against the direct DFT (every bin),
// the two solvers against each other on the same primes, and golden hashes
// that pin the results across machines.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fft/dft_reference.h"
#include "fft/elementwise.h"
#include "fft/prime_stage.h"
#include "fft/solvers.h"
#include "fft/solver_problem.h"
#include "fft/stage.h"

namespace {

using namespace fft_test;
constexpr uint64_t E = sizeof(fft_complex);
constexpr long double kEps = sizeof(fft_real) == 4 ? FLT_EPSILON : DBL_EPSILON;
// Rader and Bluestein stages add two child transforms and two products per
// column to the stage chain; their error stays within this multiple of
// eps·(1 + log2 n), relative to ||x||₂.
constexpr long double kPrimeBound = 4.0L;

FftPlan problem(int64_t n, int64_t is = 1, int64_t os = 1, int64_t sign = -1)
{
    return fft_test::c2c_problem(n, is, os, sign);
}

const StagePlan* stages(const FftPlan& p)
{
    return static_cast<const StagePlan*>(p.aux);
}

long double bound(int64_t n)
{
    return kPrimeBound * kEps * (1.0L + std::log2(static_cast<long double>(n)));
}

// Runs a planned problem on x (strides of the problem) and returns the worst
// error over the bins relative to ||x||₂.
long double run_and_measure(FftPlan& p, const std::vector<fft_complex>& x, std::vector<fft_complex>& out,
                            bool in_place)
{
    const int64_t n = p.dims[0].n, is = p.dims[0].is, os = p.dims[0].os;
    std::vector<fft_complex> in = x;
    if (in_place) {
        p.execute(&p, in.data(), in.data());
        out = in;
    } else {
        out.assign(size_t((n - 1) * os + 1), fft_complex{7, 7});
        p.execute(&p, in.data(), out.data());
        EXPECT_EQ(0, std::memcmp(in.data(), x.data(), x.size() * E)) << "input changed";
        // Nothing between the output positions is touched.
        for (int64_t i = 0; i < (n - 1) * os + 1; ++i) {
            if (i % os == 0) continue;
            EXPECT_TRUE(out[size_t(i)].re == 7 && out[size_t(i)].im == 7) << i;
        }
    }
    const auto w = roots(n, p.sign == -1 ? -1 : 1);
    const long double nx = norm2(x.data(), is, n);
    long double worst = 0;
    // Every bin; under emulation (long double in software) a spread of them
    // beyond 128 points.
    const int64_t step = kEmulated && n > 128 ? n / 24 + 1 : 1;
    for (int64_t k = 0; k < n; k += (k < 4 || k > n - 4) ? 1 : step) {
        const ldc ref = dft_bin(x.data(), is, n, k, w);
        const ldc got(out[size_t(k * os)].re, out[size_t(k * os)].im);
        worst = std::max(worst, std::abs(got - ref) / nx);
    }
    return worst;
}

TEST(PrimeStage, ModPowAndGenerator)
{
    EXPECT_EQ(mod_pow(5, 0, 41), 1u);
    EXPECT_EQ(mod_pow(6, 40, 41), 1u);
    EXPECT_EQ(mod_pow(6, 20, 41), 40u);
    // Products above 64 bits are exact.
    const uint64_t big = 18446744073709551557ull;  // the largest prime below 2^64
    EXPECT_EQ(mod_pow(big - 1, 2, big), 1u);
    EXPECT_EQ(mod_pow(3, big - 1, big), 1u);  // Fermat
    EXPECT_EQ(rader_generator(41), 6u);
    EXPECT_EQ(mod_pow(6, 39, 41), 7u);  // g⁻¹
    EXPECT_EQ(rader_generator(43), 3u);
    EXPECT_EQ(mod_pow(3, 41, 43), 29u);
    EXPECT_EQ(rader_generator(257), 3u);
    EXPECT_EQ(rader_generator(65537), 3u);
    // The generator found is primitive: its powers run through 1 … p-1.
    for (uint64_t p : {41u, 43u, 61u, 73u, 97u, 193u, 1009u}) {
        const uint64_t g = rader_generator(p);
        std::vector<bool> seen(p, false);
        uint64_t e = 1;
        for (uint64_t i = 0; i + 1 < p; ++i) {
            EXPECT_FALSE(seen[e]) << p;
            seen[e] = true;
            e = e * g % p;
        }
    }
}

TEST(PrimeStage, BluesteinLengths)
{
    const uint64_t cases[][2] = {{41, 96},   {43, 96},   {47, 96},   {53, 120},   {59, 120},   {61, 128},
                                 {67, 144},  {71, 144},  {73, 160},  {79, 160},   {83, 192},   {89, 192},
                                 {97, 196},  {101, 256}, {127, 256}, {131, 264},  {137, 275},  {167, 336},
                                 {1681, 3375}, {1763, 3528}};
    for (const auto& c : cases) EXPECT_EQ(bluestein_length(c[0]), c[1]) << c[0];
    // Beyond the ladder: the smallest 11-smooth length not below 2r - 1, by
    // a plain scan.
    auto smooth = [](uint64_t v) {
        for (uint64_t f : {2u, 3u, 5u, 7u, 11u})
            while (v % f == 0) v /= f;
        return v == 1;
    };
    for (uint64_t r = 129; r < 5000; r += 7) {
        uint64_t m = 2 * r - 1;
        while (!smooth(m)) ++m;
        EXPECT_EQ(bluestein_length(r), m) << r;
    }
    // Long cofactors stay fast and 11-smooth.
    const uint64_t big = bluestein_length(1000000000000037ull);
    EXPECT_GE(big, 2 * 1000000000000037ull - 1);
    EXPECT_TRUE(smooth(big));
    EXPECT_EQ(bluestein_length(UINT64_MAX / 2 + 1), 0u);
}

// Lengths of the edge lists: which solver takes them, the radix order and
// the convolution length.
TEST(PrimeStage, WhoTakesWhichLength)
{
    struct Case {
        int64_t n;
        const char* executor;
        std::vector<uint64_t> radices;
        int64_t child;  // p - 1 or M
    } cases[] = {
        {41, "execute_1d_rader", {41}, 40},
        {82, "execute_1d_rader", {41, 2}, 40},
        {656, "execute_1d_rader", {41, 16}, 40},
        {83, "execute_1d_prime_bluestein", {83}, 192},
        {107, "execute_1d_prime_bluestein", {107}, 256},
        {166, "execute_1d_prime_bluestein", {83, 2}, 192},
        {1681, "execute_1d_prime_bluestein", {1681}, 3375},
        {1763, "execute_1d_prime_bluestein", {1763}, 3528},
        {5043, "execute_1d_prime_bluestein", {1681, 3}, 3375},
        {1009, "execute_1d_rader", {1009}, 1008},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        FftPlan p = problem(c.n);
        ASSERT_EQ(plan_solve(&p), 0);
        EXPECT_STREQ(p.executor_name, c.executor);
        const StagePlan* sp = stages(p);
        ASSERT_EQ(sp->count, c.radices.size());
        uint64_t prior = 1;
        for (uint64_t i = 0; i < sp->count; ++i) {
            EXPECT_EQ(sp->stages[i].radix, c.radices[i]);
            EXPECT_EQ(sp->stages[i].prior, prior);
            prior *= c.radices[i];
            EXPECT_EQ(sp->stages[i].remaining, uint64_t(c.n) / prior);
            if (i == 0) {
                EXPECT_EQ(sp->stages[i].kernel, nullptr);
            } else {
                EXPECT_NE(sp->stages[i].kernel, nullptr);
                EXPECT_NE(sp->stages[i].kernel, &stage_generic);
            }
        }
        ASSERT_EQ(p.child_count, 1);
        EXPECT_EQ(p.children[0].dims[0].n, c.child);
        EXPECT_EQ(p.children[0].sign, -1);
        EXPECT_EQ(p.aux_owned, 1);
        const uint64_t cnt = sp->count, r = c.radices[0], m = uint64_t(c.child);
        // The stage area (none for one stage) and the scratch row of the
        // child's length; the read-only tables in the aux block.
        EXPECT_EQ(p.work_size, (cnt > 1 ? uint64_t(c.n) * E : 0) + m * E);
        const uint64_t aux = std::string(c.executor) == "execute_1d_rader"
                                 ? 8 + 64 * cnt + (E + 16) * (r - 1) + E * (uint64_t(c.n) - r)
                                 : 8 + 64 * cnt + (m + uint64_t(c.n)) * E;
        EXPECT_EQ(p.aux_size, aux);
        release_plan_tree(&p);
    }
    // Not for these solvers: no factor above 37, batches, other kinds.
    FftPlan p = problem(37);
    EXPECT_EQ(solve_problem_c2c_1d_rader(&p), -1);
    EXPECT_EQ(solve_problem_c2c_1d_bluestein(&p), -1);
    p = problem(83);
    EXPECT_EQ(solve_problem_c2c_1d_rader(&p), -1);
    release_plan_tree(&p);
    for (int64_t n : {1681, 1763}) {
        p = problem(n);
        EXPECT_EQ(solve_problem_c2c_1d_rader(&p), -1) << n;
        release_plan_tree(&p);
    }
    p = problem(41, 2, 2);
    p.howmany_rank = 1;
    p.howmany_dims[0] = {2, 1, 1};
    EXPECT_EQ(solve_problem_c2c_1d_rader(&p), -1);
    EXPECT_EQ(solve_problem_c2c_1d_bluestein(&p), -1);
    p = problem(41);
    p.kind = FFT_KIND_C2C_ROTATE;
    EXPECT_EQ(solve_problem_c2c_1d_rader(&p), -1);
    EXPECT_EQ(solve_problem_c2c_1d_bluestein(&p), -1);
}

// Every executor against the direct DFT on every bin: both directions, unit
// and other strides, in place and out of place.
TEST(PrimeStage, ExecutorsMatchTheDirectDft)
{
    struct Case {
        int64_t n, is, os;
        const char* executor;
    } cases[] = {
        {41, 1, 1, "execute_1d_rader"},
        {82, 1, 1, "execute_1d_rader"},
        {41 * 6, 1, 1, "execute_1d_rader"},
        {41 * 12, 1, 1, "execute_1d_rader"},
        {41, 3, 1, "execute_1d_rader_discrete"},
        {82, 1, 2, "execute_1d_rader_discrete"},
        {41 * 6, 2, 3, "execute_1d_rader_discrete"},
        {83, 1, 1, "execute_1d_prime_bluestein"},
        {166, 1, 1, "execute_1d_prime_bluestein"},
        {43 * 47, 1, 1, "execute_1d_prime_bluestein"},
        {83 * 12, 1, 1, "execute_1d_prime_bluestein"},
        {83, 2, 1, "execute_1d_prime_bluestein_discrete"},
        {166, 3, 2, "execute_1d_prime_bluestein_discrete"},
        {83 * 6, 1, 3, "execute_1d_prime_bluestein_discrete"},
    };
    for (const Case& c : cases)
        for (int64_t sign : {-1, 1})
            for (bool in_place : {false, true}) {
                if (in_place && c.is != c.os) continue;
                SCOPED_TRACE("n " + std::to_string(c.n) + " is " + std::to_string(c.is) + " os " +
                             std::to_string(c.os) + " sign " + std::to_string(sign) + (in_place ? " in place" : ""));
                FftPlan p = problem(c.n, c.is, c.os, sign);
                ASSERT_EQ(plan_solve(&p), 0);
                EXPECT_STREQ(p.executor_name, c.executor);
                const auto x = random_signal<fft_complex>((c.n - 1) * c.is + 1, uint32_t(c.n * 7 + c.is));
                std::vector<fft_complex> out;
                EXPECT_LE(run_and_measure(p, x, out, in_place), bound(c.n));
                if (c.is > 1) {
                    const uint64_t stages = static_cast<const StagePlan*>(p.aux)->count;
                    const uint64_t row = uint64_t(p.children[0].dims[0].n);
                    EXPECT_EQ(p.work_size, (stages > 1 ? 2 * uint64_t(c.n) * E : 0) + row * E);
                }
                release_plan_tree(&p);
            }
}

// Rader and Bluestein on the same primes: Bluestein is reached by calling
// its solver directly.  Both match the DFT; they agree with each other
// within the sum of their bounds.
TEST(PrimeStage, RaderAndBluesteinAgree)
{
    for (int64_t n : {41, 97, 193, 257, 1009, 82, 41 * 9})
        for (int64_t sign : {-1, 1}) {
            SCOPED_TRACE("n " + std::to_string(n) + " sign " + std::to_string(sign));
            FftPlan a = problem(n, 1, 1, sign), b = problem(n, 1, 1, sign);
            ASSERT_EQ(solve_problem_c2c_1d_rader(&a), 0);
            ASSERT_EQ(solve_problem_c2c_1d_bluestein(&b), 0);
            const auto x = random_signal<fft_complex>(n, uint32_t(n));
            std::vector<fft_complex> ya, yb;
            EXPECT_LE(run_and_measure(a, x, ya, false), bound(n));
            EXPECT_LE(run_and_measure(b, x, yb, false), bound(n));
            const long double nx = norm2(x.data(), 1, n);
            for (int64_t k = 0; k < n; ++k) {
                const long double d = std::abs(ldc(ya[size_t(k)].re, ya[size_t(k)].im) -
                                               ldc(yb[size_t(k)].re, yb[size_t(k)].im));
                EXPECT_LE(d / nx, 2 * bound(n)) << k;
            }
            release_plan_tree(&a);
            release_plan_tree(&b);
        }
}

// A backward plan on the forward result gives n times the input.
TEST(PrimeStage, RoundTrip)
{
    for (int64_t n : {41 * 41 * 3, 65537, 2 * 43 * 47}) {
            FftPlan f = problem(n, 1, 1, -1), b = problem(n, 1, 1, 1);
            ASSERT_EQ(plan_solve(&f), 0);
            ASSERT_EQ(plan_solve(&b), 0);
            const auto x = random_signal<fft_complex>(n, 5);
            std::vector<fft_complex> y(static_cast<size_t>(n)), z(static_cast<size_t>(n));
            std::vector<fft_complex> in = x;
            f.execute(&f, in.data(), y.data());
            b.execute(&b, y.data(), z.data());
            long double worst = 0;
            for (int64_t i = 0; i < n; ++i)
                worst = std::max(worst, std::abs(ldc(z[size_t(i)].re, z[size_t(i)].im) / (long double)n -
                                                 ldc(x[size_t(i)].re, x[size_t(i)].im)));
            EXPECT_LE(worst / norm2(x.data(), 1, n) * std::sqrt((long double)n), 2 * bound(n)) << n;
            release_plan_tree(&f);
            release_plan_tree(&b);
        }
}

// The element-wise products against a scalar model of the stage kernels'
// twiddle product, on every length up to 9 (vector body and tail).
TEST(PrimeStage, RowProductsFollowTheTwiddleProduct)
{
    auto twiddle = [](fft_complex x, fft_complex w) {
#if DAXO_FFT_DOUBLE
        const fft_real re1 = x.re * w.re, im1 = x.re * w.im;
#else
        const fft_real re1 = std::fma(x.re, w.re, 0.0f), im1 = std::fma(x.re, w.im, 0.0f);
#endif
        return fft_complex{std::fma(-x.im, w.im, re1), std::fma(x.im, w.re, im1)};
    };
    for (uint64_t n = 0; n <= 9; ++n) {
        const auto a = random_signal<fft_complex>(int64_t(n) + 1, 11), b = random_signal<fft_complex>(int64_t(n) + 1, 12);
        std::vector<fft_complex> d(n + 1, fft_complex{5, 5});
        auto same = [&](auto model, const char* what) {
            for (uint64_t i = 0; i < n; ++i) {
                const fft_complex want = model(a[i], b[i]);
                EXPECT_EQ(0, std::memcmp(&d[i], &want, E)) << what << " n " << n << " i " << i;
            }
            EXPECT_TRUE(d[n].re == 5 && d[n].im == 5) << what << " wrote past the row";
        };
        row_mul(d.data(), a.data(), b.data(), n);
        same([&](fft_complex x, fft_complex w) { return twiddle(x, w); }, "mul");
        row_mul_conj(d.data(), a.data(), b.data(), n);
        same([&](fft_complex x, fft_complex w) { fft_complex y = twiddle(x, w); return fft_complex{y.re, -y.im}; }, "conj");
        row_mul_swap(d.data(), a.data(), b.data(), n);
        same([&](fft_complex x, fft_complex w) { fft_complex y = twiddle(x, w); return fft_complex{y.im, y.re}; }, "swap");
        row_swap_mul(d.data(), a.data(), b.data(), n);
        same([&](fft_complex x, fft_complex w) { return twiddle(fft_complex{x.im, x.re}, w); }, "swap first");
    }
}

}  // namespace

namespace {

uint64_t hash_of(const std::vector<fft_complex>& v, uint64_t h)
{
    return fnv1a(v.data(), v.size() * sizeof(fft_complex), h);
}

#if DAXO_FFT_DOUBLE
constexpr uint64_t kPrimeGolden = 0x1dfc0ed70fe5db65ull;
#else
constexpr uint64_t kPrimeGolden = 0x883268b9146bf036ull;
#endif

// Whole Rader and Bluestein plans, unit and other strides, both directions:
// the hash of their outputs was recorded on x86-64 and the AArch64 build
// must reproduce it bit for bit.
TEST(PrimeStage, GoldenOutputs)
{
    struct Case {
        int64_t n, is, os;
    } cases[] = {{41 * 6, 1, 1}, {82, 3, 2}, {1009, 1, 1}, {166, 1, 1}, {83 * 4, 2, 1}, {5043, 1, 1}};
    uint64_t h = 1469598103934665603ull;
    for (const Case& c : cases)
        for (int64_t sign : {-1, 1}) {
            FftPlan p = problem(c.n, c.is, c.os, sign);
            ASSERT_EQ(plan_solve(&p), 0);
            std::vector<fft_complex> in = random_signal<fft_complex>((c.n - 1) * c.is + 1, uint32_t(c.n));
            std::vector<fft_complex> out(size_t((c.n - 1) * c.os + 1));
            p.execute(&p, in.data(), out.data());
            h = hash_of(out, h);
            release_plan_tree(&p);
        }
    EXPECT_EQ(h, kPrimeGolden) << std::hex << h;
}

}  // namespace
