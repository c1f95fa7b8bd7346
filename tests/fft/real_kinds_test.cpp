// The cosine and sine kinds REDFT01 .. RODFT11: every length 1 to 64 and a
// few large ones (odd, 2 mod 4, a power of two) against the definitions in
// long double, strided and in-place calls, the round trips, and length 1.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fft/factor.h"
#include "fft/solvers.h"
#include "real_reference.h"

namespace {

using namespace real_test;

const long double kPi = 3.141592653589793238462643383279502884L;

// cos or sin of π·num/den with num reduced exactly first.
long double trig(bool sine, int64_t num, int64_t den)
{
    num %= 2 * den;
    const long double a = kPi * (long double)num / (long double)den;
    return sine ? sinl(a) : cosl(a);
}

// Y[k] of the kind's definition.
long double reference(int kind, const std::vector<fft_real>& x, int64_t k)
{
    const int64_t n = int64_t(x.size());
    long double acc = 0;
    switch (kind) {
    case 4:
        acc = x[0];
        for (int64_t j = 1; j < n; ++j) acc += 2 * x[size_t(j)] * trig(false, j * (2 * k + 1), 2 * n);
        break;
    case 5:
        for (int64_t j = 0; j < n; ++j) acc += 2 * x[size_t(j)] * trig(false, (2 * j + 1) * k, 2 * n);
        break;
    case 6:
        for (int64_t j = 0; j < n; ++j) acc += 2 * x[size_t(j)] * trig(false, (2 * j + 1) * (2 * k + 1), 4 * n);
        break;
    case 7:
        for (int64_t j = 0; j < n; ++j) acc += 2 * x[size_t(j)] * trig(true, (j + 1) * (k + 1), n + 1);
        break;
    case 8:
        acc = (k % 2 ? -1.0L : 1.0L) * x[size_t(n - 1)];
        for (int64_t j = 0; j + 1 < n; ++j) acc += 2 * x[size_t(j)] * trig(true, (j + 1) * (2 * k + 1), 2 * n);
        break;
    case 9:
        for (int64_t j = 0; j < n; ++j) acc += 2 * x[size_t(j)] * trig(true, (2 * j + 1) * (k + 1), 2 * n);
        break;
    default:
        for (int64_t j = 0; j < n; ++j) acc += 2 * x[size_t(j)] * trig(true, (2 * j + 1) * (2 * k + 1), 4 * n);
        break;
    }
    return acc;
}

FftPlan* kind_plan(int kind, int64_t n, int64_t is, int64_t os, void* in, void* out)
{
    return make_plan(PlanFamily::R2R, {n, is, os}, in, out, kind);
}

// y = transform of x (unit strides, out of place); empty when no plan.
std::vector<fft_real> transform(int kind, const std::vector<fft_real>& x)
{
    const int64_t n = int64_t(x.size());
    std::vector<fft_real> in = x, y(size_t(n), 7);
    PlanGuard p(kind_plan(kind, n, 1, 1, in.data(), y.data()));
    if (!p.p) return {};
    EXPECT_STREQ(p.p->executor_name, "r2r_plan_solver_func[k]") << kind << " " << n;
    p.p->execute(p.p, in.data(), y.data());
    EXPECT_EQ(in, x) << "input changed";
    return y;
}

void check_kind(int kind, int64_t n, const std::vector<int64_t>& bins)
{
    const std::vector<fft_real> x = random_reals(n, uint32_t(kind * 1000 + n));
    const std::vector<fft_real> y = transform(kind, x);
    // Lengths whose complex child has a prime factor above 37 wait for the
    // Rader and Bluestein solvers; every other length has a plan.
    if (y.empty() && n > 1 && has_factor_above_37(uint64_t(kind == 7 ? n + 1 : n)))
        return;
    ASSERT_EQ(int64_t(y.size()), n) << "no plan: kind " << kind << " n " << n;
    const long double b = 2 * bound(8 * n, 2 * sqrtl((long double)n) * norm2(x.data(), 1, n));
    for (int64_t k : bins)
        ASSERT_LE(fabsl(y[size_t(k)] - reference(kind, x, k)), b) << "kind " << kind << " n " << n << " k " << k;
}

TEST(R2rKinds, EveryLengthUpTo64)
{
    for (int kind = 4; kind <= 10; ++kind)
        for (int64_t n = 1; n <= 64; ++n) {
            std::vector<int64_t> all;
            for (int64_t k = 0; k < n; ++k) all.push_back(k);
            check_kind(kind, n, all);
        }
}

TEST(R2rKinds, LargeLengths)
{
    for (int kind = 4; kind <= 10; ++kind)
        for (int64_t n : {1001, 1026, 1024, 4095})
            check_kind(kind, n, sample_indices(n, 0, 6));
}

// Strided and in place: the same values as unit strides, bit for bit.
TEST(R2rKinds, StridedAndInPlace)
{
    for (int kind = 4; kind <= 10; ++kind)
        for (int64_t n : {5, 12, 30}) {
            const std::vector<fft_real> x = random_reals(n, 77);
            const std::vector<fft_real> want = transform(kind, x);
            ASSERT_EQ(int64_t(want.size()), n);
            std::vector<fft_real> a(size_t(3 * n), 0), b(size_t(2 * n), 0);
            for (int64_t j = 0; j < n; ++j) a[size_t(3 * j)] = x[size_t(j)];
            PlanGuard p(kind_plan(kind, n, 3, 2, a.data(), b.data()));
            ASSERT_NE(p.p, nullptr);
            p.p->execute(p.p, a.data(), b.data());
            for (int64_t k = 0; k < n; ++k) ASSERT_EQ(b[size_t(2 * k)], want[size_t(k)]) << kind << " " << n;
            std::vector<fft_real> c = x;
            PlanGuard q(kind_plan(kind, n, 1, 1, c.data(), c.data()));
            ASSERT_NE(q.p, nullptr);
            q.p->execute(q.p, c.data(), c.data());
            ASSERT_EQ(c, want) << kind << " " << n;
        }
}

// REDFT10∘REDFT01, RODFT10∘RODFT01 and REDFT11, RODFT11 twice give 2n·x;
// RODFT00 twice gives 2(n+1)·x.
TEST(R2rKinds, RoundTrips)
{
    const int pairs[][2] = {{4, 5}, {5, 4}, {8, 9}, {9, 8}, {6, 6}, {10, 10}, {7, 7}};
    for (const auto& pr : pairs)
        for (int64_t n : {1, 2, 3, 8, 12, 17, 98}) {
            const std::vector<fft_real> x = random_reals(n, 5);
            const std::vector<fft_real> y = transform(pr[1], transform(pr[0], x));
            ASSERT_EQ(int64_t(y.size()), n);
            const long double s = pr[0] == 7 ? 2.0L * (n + 1) : 2.0L * n;
            const long double b = 8 * bound(8 * n, s * sqrtl((long double)n));
            for (int64_t j = 0; j < n; ++j)
                ASSERT_LE(fabsl(y[size_t(j)] - s * x[size_t(j)]), b) << pr[0] << "," << pr[1] << " n " << n;
        }
}

// Length 1: 1, 2 or √2 times the input; REDFT00 has no plan.
TEST(R2rKinds, LengthOne)
{
    const fft_real s2 = fft_real(1.41421356237309504880L);
    const fft_real factor[11] = {1, 1, 1, 0, 1, 2, s2, 2, 1, 2, s2};
    for (int kind = 0; kind <= 10; ++kind) {
        fft_real in = fft_real(0.3), out = 7;
        PlanGuard p(kind_plan(kind, 1, 1, 1, &in, &out));
        if (kind == 3) {
            EXPECT_EQ(p.p, nullptr);
            continue;
        }
        ASSERT_NE(p.p, nullptr) << kind;
        p.p->execute(p.p, &in, &out);
        EXPECT_EQ(out, fft_real(0.3) * factor[kind]) << kind;
    }
    // The solver itself takes kinds 0-2 and 4-10 at length 1 only.
    FftPlan r{};
    r.kind = FFT_KIND_R2R;
    r.rank = 1;
    r.dims[0] = {1, 1, 1};
    r.r2r_kind[0] = 3;
    EXPECT_EQ(solve_problem_r2r_1d(&r), -1);
    r.r2r_kind[0] = 1;
    EXPECT_EQ(solve_problem_r2r_1d(&r), 0);
    r.r2r_kind[0] = 1;
    r.dims[0].n = 8;
    release_plan_tree(&r);
    EXPECT_EQ(solve_problem_r2r_1d(&r), -1);
}

}  // namespace

namespace {

// Type II of even length runs the half-length complex path (with its tables);
// odd lengths the extension.  Both are checked against the definitions above.
TEST(R2rKinds, TypeTwoPathByLength)
{
    for (int kind : {5, 9})
        for (int64_t n : {16, 15, 2, 1026}) {
            std::vector<fft_real> a(static_cast<size_t>(n)), b(static_cast<size_t>(n));
            PlanGuard p(kind_plan(kind, n, 1, 1, a.data(), b.data()));
            ASSERT_NE(p.p, nullptr);
            EXPECT_EQ(p.p->aux != nullptr, n % 2 == 0) << kind << " " << n;
            EXPECT_EQ(p.p->children->kind, n % 2 == 0 ? FFT_KIND_C2C : FFT_KIND_R2C);
        }
}

}  // namespace
