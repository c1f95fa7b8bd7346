// One-dimensional half-complex, half-complex-to-real, Hartley and type-I
// cosine transforms: results against their definitions in long double,
// round trips, every executor reached by its shape, and strided and
// in-place forms against the unit-stride one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fft/solvers.h"
#include "real_reference.h"

namespace {

using namespace real_test;

enum Kind { R2HC = 0, HC2R = 1, DHT = 2, REDFT00 = 3 };

struct R2rRun {
    std::vector<fft_real> y;  // dense result; empty when no plan was made
    std::string executor;
};

// One transform of x (dense) with the given strides, in place (is == os)
// or out of place.
R2rRun run_r2r(Kind kind, const std::vector<fft_real>& x, int64_t is, int64_t os, bool in_place)
{
    const int64_t n = int64_t(x.size());
    const int64_t len = (n - 1) * std::max(is, os) + 1;
    std::vector<fft_real> a(size_t(len), 9), b(size_t(len), 9);
    for (int64_t j = 0; j < n; ++j) a[size_t(j * is)] = x[size_t(j)];
    fft_real* out = in_place ? a.data() : b.data();
    FftPlan* p = make_plan(PlanFamily::R2R, {n, is, os}, a.data(), out, int(kind));
    PlanGuard g(p);
    if (!p) return {};
    p->execute(p, a.data(), out);
    R2rRun r{std::vector<fft_real>(size_t(n)), p->executor_name};
    for (int64_t k = 0; k < n; ++k) r.y[size_t(k)] = out[k * os];
    return r;
}

// The definitions in long double, one output at a time.
struct Reference {
    Kind kind;
    const std::vector<fft_real>& x;
    int64_t n;
    std::vector<ldc> w;            // roots of the DFT (sign by kind)
    std::vector<fft_complex> X;    // hc2r: the spectrum the input stands for
    std::vector<long double> cosines;  // redft00: cos(π·t/M), t < 2M

    Reference(Kind k, const std::vector<fft_real>& v) : kind(k), x(v), n(int64_t(v.size()))
    {
        if (kind == REDFT00) {
            const int64_t M = n - 1;
            const long double pi = 3.141592653589793238462643383279502884L;
            for (int64_t t = 0; t < 2 * M; ++t) cosines.push_back(cosl(pi * (long double)t / M));
            return;
        }
        w = roots(n, kind == HC2R ? +1 : -1);
        if (kind == HC2R) {
            // X[k] = (h[k], h[n-k]) for 0 < k < n/2; X[0], X[n/2] real.
            X.resize(size_t(n / 2 + 1));
            X[0] = {x[0], 0};
            for (int64_t k = 1; k <= (n - 1) / 2; ++k) X[size_t(k)] = {x[size_t(k)], x[size_t(n - k)]};
            if (n % 2 == 0) X[size_t(n / 2)] = {x[size_t(n / 2)], 0};
        }
    }

    long double at(int64_t k) const
    {
        if (kind == REDFT00) {
            const int64_t M = n - 1;
            long double acc = x[0] + ((k % 2) ? -1.0L : 1.0L) * x[size_t(M)];
            for (int64_t j = 1; j < M; ++j) acc += 2 * x[size_t(j)] * cosines[size_t((j * k) % (2 * M))];
            return acc;
        }
        if (kind == HC2R) return hermitian_sample(X.data(), 1, n, k, w);
        const bool upper = 2 * k > n;
        const ldc v = real_dft_bin(x.data(), 1, n, upper ? n - k : k, w);
        if (kind == R2HC) return upper ? v.imag() : v.real();
        return upper ? v.real() + v.imag() : v.real() - v.imag();  // Hartley
    }
};

void expect_close(const std::vector<fft_real>& got, const std::vector<long double>& want, long double tol,
                  const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_LE(fabsl(got[i] - want[i]), tol) << what << " at " << i;
}

const char* kind_name(Kind k)
{
    static const char* names[] = {"r2hc", "hc2r", "dht", "redft00"};
    return names[k];
}

// Every length from 2 to 512 (a spread under emulation) and a few long
// ones, for the four kinds, against the definitions; then the round trips
// r2hc → hc2r (n·x), dht twice (n·x) and redft00 twice (2(n-1)·x).
TEST(RealToReal, EveryLengthMatchesItsDefinition)
{
    std::vector<int64_t> lengths;
    for (int64_t n = 2; n <= 512; ++n)
        if (!kEmulated || n <= 40 || n % 11 == 0 || n == 512) lengths.push_back(n);
    for (int64_t n : {1000, 1155, 4096, 65536}) lengths.push_back(n);
    for (int64_t n : lengths) {
        const std::vector<fft_real> x = random_reals(n, uint32_t(n * 3));
        const long double scale = norm2(x.data(), 1, n);
        for (Kind kind : {R2HC, HC2R, DHT, REDFT00}) {
            const std::string what = std::string(kind_name(kind)) + " n " + std::to_string(n);
            const int64_t child = kind == REDFT00 ? n - 1 : (n % 2 == 0 ? n / 2 : n);
            R2rRun r = run_r2r(kind, x, 1, 1, false);
            if (r.y.empty()) {
                ASSERT_FALSE(smooth37(child)) << what;  // waits for Rader or Bluestein
                continue;
            }
            // hc2r and redft00 outputs grow like n·|x|, the others like √n·|x|.
            const long double tol = bound(n, scale) * (kind == R2HC || kind == DHT ? 1 : 2 * sqrtl(n));
            const Reference ref(kind, x);
            for (int64_t k : sample_indices(n, 128, 16))
                ASSERT_LE(fabsl(r.y[size_t(k)] - ref.at(k)), tol) << what << " at " << k;

            if (kind == HC2R) continue;  // its round trip is r2hc's
            const Kind back = kind == R2HC ? HC2R : kind;
            R2rRun t = run_r2r(back, r.y, 1, 1, false);
            ASSERT_FALSE(t.y.empty()) << what;
            const long double factor = kind == REDFT00 ? 2.0L * (n - 1) : (long double)n;
            std::vector<long double> want(static_cast<size_t>(n));
            for (int64_t j = 0; j < n; ++j) want[size_t(j)] = factor * x[size_t(j)];
            expect_close(t.y, want, 4 * tol * sqrtl(n), what + " round trip");
        }
    }
}

// The type-I cosine transform of length 2 is the sum and the difference.
TEST(RealToReal, CosineOfLengthTwo)
{
    R2rRun r = run_r2r(REDFT00, {fft_real(0.75), fft_real(-2.5)}, 1, 1, false);
    ASSERT_EQ(r.y.size(), 2u);
    EXPECT_EQ(r.y[0], fft_real(-1.75));
    EXPECT_EQ(r.y[1], fft_real(3.25));
    EXPECT_EQ(r.executor, "execute_redft00_1d");
}

// Length 1 is refused by all four solvers.
TEST(RealToReal, LengthOneIsRefused)
{
    for (int kind = 0; kind < 4; ++kind) {
        FftPlan p = {};
        p.kind = FFT_KIND_R2R;
        p.rank = 1;
        p.dims[0] = {1, 1, 1};
        p.r2r_kind[0] = kind;
        int (*solvers[])(FftPlan*) = {solve_problem_r2hc_1d, solve_problem_hc2r_1d, solve_problem_dht_1d,
                                      solve_problem_redft00_1d};
        EXPECT_EQ(solvers[kind](&p), -1) << kind;
        release_plan_tree(&p);
    }
}

// Each executor reached by its shape; strided and in-place forms equal the
// unit-stride out-of-place result bit for bit (the same child and pass).
TEST(RealToReal, ExecutorsStridesAndInPlace)
{
    struct Case {
        Kind kind;
        int64_t n, is, os;
        bool in_place;
        const char* executor;
    };
    const Case cases[] = {
        {R2HC, 48, 1, 1, false, "execute_r2hc_1d"},
        {R2HC, 48, 1, 1, true, "execute_r2hc_1d"},
        {R2HC, 48, 2, 3, false, "execute_r2hc_1d_discrete"},
        {R2HC, 48, 2, 2, true, "execute_r2hc_1d_discrete"},
        {R2HC, 45, 1, 1, false, "execute_1d_r2hc_odd"},
        {R2HC, 45, 3, 3, true, "execute_1d_r2hc_odd"},
        {HC2R, 48, 1, 1, false, "execute_hc2r_1d"},
        {HC2R, 48, 1, 1, true, "execute_hc2r_1d"},
        {HC2R, 48, 3, 2, false, "execute_hc2r_1d"},
        {HC2R, 48, 2, 2, true, "execute_hc2r_1d"},
        {HC2R, 45, 1, 1, false, "execute_hc2r_1d_odd"},
        {HC2R, 45, 2, 3, false, "execute_hc2r_1d_odd"},
        {HC2R, 45, 2, 2, true, "execute_hc2r_1d_odd"},
        {DHT, 48, 1, 1, false, "execute_dht_1d"},
        {DHT, 48, 1, 1, true, "execute_dht_1d"},
        {DHT, 48, 2, 1, false, "execute_dht_1d_discrete"},
        {DHT, 48, 3, 3, true, "execute_dht_1d_discrete"},
        {DHT, 45, 1, 1, false, "execute_dht_1d_odd"},
        {DHT, 45, 2, 2, true, "execute_dht_1d_odd"},
        {REDFT00, 49, 1, 1, false, "execute_redft00_1d"},
        {REDFT00, 49, 1, 1, true, "execute_redft00_1d"},
        {REDFT00, 49, 1, 3, false, "execute_redft00_1d_discrete"},
        {REDFT00, 49, 2, 2, true, "execute_redft00_1d_discrete"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(kind_name(c.kind)) + " n " + std::to_string(c.n) + " is " +
                                 std::to_string(c.is) + " os " + std::to_string(c.os) +
                                 (c.in_place ? " in place" : "");
        const std::vector<fft_real> x = random_reals(c.n, uint32_t(c.n));
        R2rRun ref = run_r2r(c.kind, x, 1, 1, false);
        R2rRun r = run_r2r(c.kind, x, c.is, c.os, c.in_place);
        ASSERT_FALSE(r.y.empty()) << what;
        EXPECT_EQ(r.executor, c.executor) << what;
        ASSERT_EQ(std::memcmp(r.y.data(), ref.y.data(), sizeof(fft_real) * r.y.size()), 0) << what;
    }
}

// Whole plans reproduce recorded bits on every processor.
TEST(RealToReal, GoldenBits)
{
    struct Case {
        Kind kind;
        int64_t n;
        uint64_t golden_f, golden_d;
    };
    const Case cases[] = {
        {R2HC, 2310, 0x2803ac949d1dcd4eull, 0x62e9b934d8e47f09ull},
        {R2HC, 1155, 0x30141b36712b4680ull, 0x6fe42ec254b6b9bfull},
        {HC2R, 2310, 0x59fef3eec7d7ed45ull, 0x2e05c14e453661abull},
        {HC2R, 1155, 0x555c251205417eebull, 0x967fc990441b3c0eull},
        {DHT, 2310, 0x2544d0f961780c7aull, 0x88067d4dc149aa3dull},
        {DHT, 1155, 0xc818088bfed8f28full, 0x391991879fbcebf6ull},
        {REDFT00, 1156, 0x9768d5f7aad3f0fdull, 0xb8e975fcf88e341eull},
    };
    for (const Case& c : cases) {
        const std::vector<fft_real> x = random_reals(c.n, 77);
        R2rRun r = run_r2r(c.kind, x, 1, 1, false);
        if (r.y.empty()) continue;
        const uint64_t golden = sizeof(fft_real) == 4 ? c.golden_f : c.golden_d;
        const uint64_t got = hash_bits(r.y.data(), r.y.size());
        EXPECT_EQ(got, golden) << kind_name(c.kind) << " " << c.n << std::hex << " 0x" << got;
    }
}

}  // namespace
