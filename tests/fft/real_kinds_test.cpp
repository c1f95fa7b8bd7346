// The cosine and sine kinds REDFT01 .. RODFT11: every length 1 to 64 and a
// few large ones (odd, 2 mod 4, a power of two) against the definitions in
// long double, strided and in-place calls, the round trips, and length 1.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fft/twiddle.h"
#include "fft/solvers.h"
#include "real_reference.h"

namespace {

using namespace real_test;

// π to long-double precision; trig is its only user, and every reference sum below goes through
// it.
const long double kPi = 3.141592653589793238462643383279502884L;

// cos or sin of π·num/den with num reduced exactly first.
long double trig(bool sine, int64_t num, int64_t den)
{
    // Reduces the angle to one full period before scaling, so the long-double argument stays under
    // 2π even when j·(2k+1) is large. For example, trig(false, 9, 4) becomes num 1 and returns
    // cos(π/4). All callers pass non-negative products.
    num %= 2 * den;
    const long double a = kPi * (long double)num / (long double)den;
    return sine ? sinl(a) : cosl(a);
}

// Y[k] of the kind's definition.
long double reference(int kind, const std::vector<fft_real>& x, int64_t k)
{
    const int64_t n = int64_t(x.size());
    long double acc = 0;
    // Each case is one kind's unnormalized sum, with weight 2 on the interior terms. Kinds 4, 5
    // and 6 are REDFT01, REDFT10 and REDFT11; 7, 8 and 9 are RODFT00, RODFT01 and RODFT10. The
    // default case covers kind 10 (RODFT11).
    switch (kind) {
    case 4:
        // REDFT01 carries x[0] once, unweighted. For n = 2 and k = 0 the sum is x0 +
        // 2·x1·cos(π/4).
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
        // RODFT01 carries its last input once, with sign (−1)^k, so k = 1 subtracts x[n−1].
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
    // Builds a single one-dimensional real-to-real plan with the kind passed as its r2r kind.
    return make_plan(PlanFamily::R2R, {n, is, os}, in, out, kind);
}

// y = transform of x (unit strides, out of place); empty when no plan.
std::vector<fft_real> transform(int kind, const std::vector<fft_real>& x)
{
    const int64_t n = int64_t(x.size());
    // The input is copied so the caller's x can be compared afterwards. y is prefilled with 7 so
    // that any output left unwritten shows as a mismatch.
    std::vector<fft_real> in = x, y(size_t(n), 7);
    PlanGuard p(kind_plan(kind, n, 1, 1, in.data(), y.data()));
    // With no plan the result is empty; every caller asserts its size equals n, which turns the
    // missing plan into a failure.
    if (!p.p) return {};
    // Every kind from 4 to 10, on whichever internal path, reports this one executor name.
    EXPECT_STREQ(p.p->executor_name, "r2r_plan_solver_func[k]") << kind << " " << n;
    p.p->execute(p.p, in.data(), y.data());
    EXPECT_EQ(in, x) << "input changed";
    return y;
}

void check_kind(int kind, int64_t n, const std::vector<int64_t>& bins)
{
    // The seed depends on kind and length, so each case gets its own input.
    const std::vector<fft_real> x = random_reals(n, uint32_t(kind * 1000 + n));
    const std::vector<fft_real> y = transform(kind, x);
    ASSERT_EQ(int64_t(y.size()), n) << "no plan: kind " << kind << " n " << n;
    // The rounding bound is taken at length 8n, the largest child length the extension path uses
    // (see PathByLength, where n = 1026 gets 8208). The scale 2√n·|x| follows because each output
    // sums n terms with weights up to 2.
    const long double b = 2 * bound(8 * n, 2 * sqrtl((long double)n) * norm2(x.data(), 1, n));
    for (int64_t k : bins)
        ASSERT_LE(fabsl(y[size_t(k)] - reference(kind, x, k)), b) << "kind " << kind << " n " << n << " k " << k;
}

TEST(R2rKinds, EveryLengthUpTo64)
{
    // Checks every output bin for every length from 1 to 64, including the degenerate short
    // lengths.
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
            // Input sits at stride 3 and output at stride 2, with zeros between, and must match
            // the unit-stride result exactly.
            std::vector<fft_real> a(size_t(3 * n), 0), b(size_t(2 * n), 0);
            for (int64_t j = 0; j < n; ++j) a[size_t(3 * j)] = x[size_t(j)];
            PlanGuard p(kind_plan(kind, n, 3, 2, a.data(), b.data()));
            ASSERT_NE(p.p, nullptr);
            p.p->execute(p.p, a.data(), b.data());
            for (int64_t k = 0; k < n; ++k) ASSERT_EQ(b[size_t(2 * k)], want[size_t(k)]) << kind << " " << n;
            std::vector<fft_real> c = x;
            // The same buffer serves as input and output for the in-place form.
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
    // Each pair is (first kind, second kind). A kind listed twice is its own inverse up to scale.
    const int pairs[][2] = {{4, 5}, {5, 4}, {8, 9}, {9, 8}, {6, 6}, {10, 10}, {7, 7}};
    for (const auto& pr : pairs)
        for (int64_t n : {1, 2, 3, 8, 12, 17, 98}) {
            const std::vector<fft_real> x = random_reals(n, 5);
            const std::vector<fft_real> y = transform(pr[1], transform(pr[0], x));
            ASSERT_EQ(int64_t(y.size()), n);
            // RODFT00 scales by 2(n+1), so n = 8 gives 18; every other pair scales by 2n, so n = 8
            // gives 16.
            const long double s = pr[0] == 7 ? 2.0L * (n + 1) : 2.0L * n;
            // The bound grows with the scale, since the second transform multiplies the first
            // one's rounding.
            const long double b = 8 * bound(8 * n, s * sqrtl((long double)n));
            for (int64_t j = 0; j < n; ++j)
                ASSERT_LE(fabsl(y[size_t(j)] - s * x[size_t(j)]), b) << pr[0] << "," << pr[1] << " n " << n;
        }
}

// Length 1: 1, 2 or √2 times the input; REDFT00 has no plan.
TEST(R2rKinds, LengthOne)
{
    const fft_real s2 = fft_real(1.41421356237309504880L);
    // Indexed by kind. For kind 6 at n = 1 the sum is 2·x0·cos(π/4) = √2·x0, and for kind 5 it is
    // 2·x0·cos 0 = 2·x0. Entry 3 is never read, because REDFT00 is refused first.
    const fft_real factor[11] = {1, 1, 1, 0, 1, 2, s2, 2, 1, 2, s2};
    for (int kind = 0; kind <= 10; ++kind) {
        // out starts at 7 so an unwritten output cannot pass the exact comparison.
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
    // After kind 3 is refused, a length-1 kind-1 problem is accepted.
    EXPECT_EQ(solve_problem_r2r_1d(&r), 0);
    r.r2r_kind[0] = 1;
    r.dims[0].n = 8;
    // Frees whatever the accepted solve attached to r before the same struct is reused for a
    // length-8 problem, which this solver refuses.
    release_plan_tree(&r);
    EXPECT_EQ(solve_problem_r2r_1d(&r), -1);
}

}  // namespace

namespace {

// Which path each length takes: the short paths (a complex child of length
// n/2, n/4 or n+1 and a twiddle block) where they apply, the symmetric
// extension (a real-to-complex child of length 4n or 8n, no tables) for the
// rest.
TEST(R2rKinds, PathByLength)
{
    struct Case {
        int kind;
        int64_t n;
        FftKind child;
        int64_t child_n;
    };
    // n/2 complex children need even n: kind 4 at 16 gets 8, and at 15 falls to R2C of 4n = 60.
    // Kind 6 needs n divisible by 4: 16 gets 4, while 2 gets 8n = 16. Kind 7 uses n+1: 15 gets 16.
    const Case cases[] = {
        {4, 16, FFT_KIND_C2C, 8},  {4, 2, FFT_KIND_C2C, 1},    {4, 15, FFT_KIND_R2C, 60},
        {8, 1026, FFT_KIND_C2C, 513}, {8, 7, FFT_KIND_R2C, 28},
        {5, 16, FFT_KIND_C2C, 8},  {5, 15, FFT_KIND_R2C, 60},  {9, 2, FFT_KIND_C2C, 1},
        {9, 1026, FFT_KIND_C2C, 513},
        {6, 16, FFT_KIND_C2C, 4},  {6, 4, FFT_KIND_C2C, 1},    {6, 2, FFT_KIND_R2C, 16},
        {6, 3, FFT_KIND_R2C, 24},  {10, 1026, FFT_KIND_R2C, 8208}, {10, 1024, FFT_KIND_C2C, 256},
        {7, 2, FFT_KIND_C2C, 3},   {7, 15, FFT_KIND_C2C, 16},  {7, 1000, FFT_KIND_C2C, 1001},
    };
    for (const Case& c : cases) {
        std::vector<fft_real> a(size_t(c.n)), b(size_t(c.n));
        PlanGuard p(kind_plan(c.kind, c.n, 1, 1, a.data(), b.data()));
        ASSERT_NE(p.p, nullptr) << c.kind << " " << c.n;
        EXPECT_STREQ(p.p->executor_name, "r2r_plan_solver_func[k]");
        ASSERT_EQ(p.p->child_count, 1);
        EXPECT_EQ(p.p->children->kind, c.child) << c.kind << " " << c.n;
        EXPECT_EQ(p.p->children->dims[0].n, c.child_n) << c.kind << " " << c.n;
        // A twiddle block is attached exactly when the child is complex; the extension path
        // carries none.
        EXPECT_EQ(p.p->aux != nullptr, c.child == FFT_KIND_C2C) << c.kind << " " << c.n;
        if (c.child == FFT_KIND_C2C) {
            // The complex child runs with sign −1 for kinds 5, 7 and 9, and +1 for kinds 4, 6, 8
            // and 10.
            EXPECT_EQ(p.p->children->sign, (c.kind == 5 || c.kind == 7 || c.kind == 9) ? -1 : 1);
        }
    }
}

// On the lengths both cover, the short paths and the extension path give the
// same transform to rounding (the short paths' operation order differs).
TEST(R2rKinds, ShortPathsAgreeWithExtension)
{
    for (int kind = 4; kind <= 10; ++kind)
        for (int64_t n : {4, 8, 12, 16, 20, 36, 64, 100, 256, 1000}) {
            const std::vector<fft_real> x = random_reals(n, uint32_t(31 * kind + n));
            std::vector<fft_real> in = x, y(static_cast<size_t>(n)), z(static_cast<size_t>(n));
            PlanGuard shortp(kind_plan(kind, n, 1, 1, in.data(), y.data()));
            ASSERT_NE(shortp.p, nullptr);
            // Every listed length must take a short path, otherwise the two results would come
            // from the same code.
            ASSERT_NE(shortp.p->aux, nullptr) << "short path expected: kind " << kind << " n " << n;
            FftPlan* ext = static_cast<FftPlan*>(std::calloc(1, sizeof(FftPlan)));
            ASSERT_NE(ext, nullptr);
            // ext is zeroed and receives only the problem description, so the extension planner
            // builds its own child.
            copy_problem(shortp.p, ext);
            // When the extension planner fails, ext is destroyed here and the guard holds null,
            // which the next assertion reports.
            PlanGuard extp(plan_r2r_kind_extension(ext) == 0 ? ext : (destroy(ext), nullptr));
            ASSERT_NE(extp.p, nullptr);
            ASSERT_EQ(extp.p->children->kind, FFT_KIND_R2C);
            shortp.p->execute(shortp.p, in.data(), y.data());
            // The same input buffer feeds the second run. This relies on the short path leaving
            // its input unchanged, as transform checks.
            extp.p->execute(extp.p, in.data(), z.data());
            const long double b = 2 * bound(8 * n, 2 * sqrtl((long double)n) * norm2(x.data(), 1, n));
            for (int64_t k = 0; k < n; ++k)
                ASSERT_LE(fabsl((long double)y[size_t(k)] - z[size_t(k)]), b) << kind << " " << n << " " << k;
        }
}

// The exact bits of each path, the same on every processor: a change of
// operation order shows here first.
TEST(R2rKinds, GoldenBits)
{
    struct Case {
        int kind;
        int64_t n;
        uint64_t golden_f, golden_d;
    };
    const Case cases[] = {
        {4, 1024, 0x26faa9948e25a800ull, 0xbffbda7fdb9fae29ull},
        {4, 1001, 0x9031f8dd3ae059faull, 0x3951cd2ecd7c4cd1ull},
        {5, 1024, 0x86715ff7a4e00911ull, 0x5dfbeee72f940f55ull},
        {5, 1001, 0xe244b1a6124b5154ull, 0x7f432ccc32b9518bull},
        {6, 1024, 0x72af53f2b4c1bd9dull, 0x952861175789bda6ull},
        {6, 4, 0xc2ff7ca9b7bb6960ull, 0xb13e366049481ff9ull},
        {6, 1026, 0xebdcaad5acb9ecd3ull, 0xbda230b67866d997ull},
        {7, 1000, 0x2800cd66f3fb6b9dull, 0x64e3081a7943f979ull},
        {7, 2, 0x48a284328bc876bull, 0xb7b52590bd395bb4ull},
        {8, 1026, 0x8f7ed2eaab023003ull, 0x405a1fb78a2f9314ull},
        {8, 1001, 0x4c3add8fd59f13a3ull, 0x2606efde184498b2ull},
        {9, 1026, 0x7c08ba49c1e94f59ull, 0x37e634ab03690b51ull},
        {9, 15, 0x524b184a9500d41eull, 0x55342f3883e7ce2bull},
        {10, 1024, 0xadc7aea1478f4e02ull, 0x43ccc4b70e0a9f4aull},
        {10, 8, 0x721d68faa6611229ull, 0xc6caf96a309e7e5aull},
        {10, 1026, 0xfd03565f87db18eull, 0x859e3f1a9bee9371ull},
    };
    for (const Case& c : cases) {
        const std::vector<fft_real> y = transform(c.kind, random_reals(c.n, 77));
        ASSERT_EQ(int64_t(y.size()), c.n);
        // The recorded value is picked by the width of fft_real.
        const uint64_t golden = sizeof(fft_real) == 4 ? c.golden_f : c.golden_d;
        const uint64_t got = hash_bits(y.data(), y.size());
        EXPECT_EQ(got, golden) << c.kind << " " << c.n << std::hex << " 0x" << got;
    }
}

// The nearest double to 1/√h, checked against the long-double value: no
// neighbour of the result is closer.
TEST(R2rKinds, InverseSquareRootIsNearest)
{
    // r is the nearest double to 1/√h when neither adjacent double, one above and one below, lies
    // closer to the long-double value.
    auto check = [](uint64_t h) {
        const double r = inv_sqrt_nearest(h);
        const long double t = 1.0L / sqrtl((long double)h);
        const long double d = fabsl((long double)r - t);
        ASSERT_LE(d, fabsl((long double)std::nextafter(r, 2.0) - t)) << h;
        ASSERT_LE(d, fabsl((long double)std::nextafter(r, 0.0) - t)) << h;
    };
    for (uint64_t h = 1; h <= 100000; ++h) check(h);
    for (uint64_t h = 1; h < (uint64_t(1) << 62); h *= 4) {
        // For powers of four the answer is exact. For h = 16, log2 is 4 and −4/2 = −2, giving
        // 0.25.
        ASSERT_EQ(inv_sqrt_nearest(h), std::ldexp(1.0, -int(std::log2((double)h)) / 2)) << h;
        // The neighbours of each exact case and a non-square multiple check rounding near the
        // exact points.
        check(h - 1);
        check(h + 1);
        check(3 * h);
    }
}

}  // namespace
