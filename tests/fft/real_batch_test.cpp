// Direct real kernels and batches of real transforms: each row reached by
// its shapes (executor asserted by name), batches equal to loops of single
// plans, in place equal to out of place, the in-place batch shapes that a
// row must refuse, and the direct kernels against the general solvers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fft/solvers.h"
#include "real_reference.h"

namespace {

using namespace real_test;

constexpr bool kDouble = sizeof(fft_real) == 8;

struct Problem {
    PlanFamily family;
    int r2r_kind;  // R2R only
    Layout s;
};

// Reals per element on each side.
int64_t in_unit(PlanFamily f) { return f == PlanFamily::C2R ? 2 : 1; }
int64_t out_unit(PlanFamily f) { return f == PlanFamily::R2C ? 2 : 1; }
int64_t in_len(const Problem& p) { return p.family == PlanFamily::C2R ? p.s.n / 2 + 1 : p.s.n; }
int64_t out_len(const Problem& p) { return p.family == PlanFamily::R2C ? p.s.n / 2 + 1 : p.s.n; }

int64_t reals_needed(const Problem& p)
{
    const Layout& s = p.s;
    const int64_t in = ((in_len(p) - 1) * s.is + (s.count - 1) * s.idist + 1) * in_unit(p.family);
    const int64_t out = ((out_len(p) - 1) * s.os + (s.count - 1) * s.odist + 1) * out_unit(p.family);
    return std::max(in, out) + 2;
}

FftPlan* plan_of(const Problem& p, void* in, void* out)
{
    return make_plan(p.family, p.s, in, out, p.r2r_kind);
}

std::string executor_of(const Problem& p, bool in_place)
{
    std::vector<fft_real> a(size_t(reals_needed(p))), b(a.size());
    FftPlan* plan = plan_of(p, a.data(), in_place ? a.data() : b.data());
    PlanGuard g(plan);
    return plan ? plan->executor_name : "";
}

// Runs the batch and compares every output element with a loop of single
// plans on the pristine input: bit for bit, or within rounding when the
// batch computes through other kernels (pairs of transforms).
void check_batch(const Problem& p, bool in_place, bool bitwise)
{
    const Layout& s = p.s;
    const std::string what = "n " + std::to_string(s.n) + " is " + std::to_string(s.is) + " os " +
                             std::to_string(s.os) + " count " + std::to_string(s.count) + " idist " +
                             std::to_string(s.idist) + " odist " + std::to_string(s.odist) +
                             (in_place ? " in place" : "");
    const std::vector<fft_real> x = random_reals(reals_needed(p), uint32_t(s.n * 7 + s.count));
    std::vector<fft_real> a = x, b(x.size(), 9);
    fft_real* out = in_place ? a.data() : b.data();
    FftPlan* plan = plan_of(p, a.data(), out);
    PlanGuard g(plan);
    ASSERT_NE(plan, nullptr) << what;
    plan->execute(plan, a.data(), out);

    Problem one = p;
    one.s.count = 1;
    one.s.idist = one.s.odist = 0;
    std::vector<fft_real> src = x, dst(x.size(), 9);
    FftPlan* single = plan_of(one, src.data(), dst.data());
    PlanGuard gs(single);
    ASSERT_NE(single, nullptr) << what;
    const int64_t iu = in_unit(p.family), ou = out_unit(p.family);
    long double scale = 0;
    for (int64_t t = 0; t < s.count; ++t) {
        single->execute(single, src.data() + t * s.idist * iu, dst.data() + t * s.odist * ou);
        long double sq = 0;
        for (int64_t k = 0; k < in_len(p); ++k)
            for (int64_t c = 0; c < iu; ++c) {
                const long double v = x[size_t((t * s.idist + k * s.is) * iu + c)];
                sq += v * v;
            }
        scale = std::max(scale, sqrtl(sq));
    }
    const long double tol = bound(s.n, scale) * sqrtl(s.n);
    for (int64_t t = 0; t < s.count; ++t)
        for (int64_t k = 0; k < out_len(p); ++k)
            for (int64_t c = 0; c < ou; ++c) {
                const size_t at = size_t((t * s.odist + k * s.os) * ou + c);
                if (bitwise)
                    ASSERT_EQ(out[at], dst[at]) << what << " transform " << t << " element " << k;
                else
                    ASSERT_LE(fabsl((long double)out[at] - dst[at]), tol)
                        << what << " transform " << t << " element " << k;
            }
}

// ---- Direct kernels.

TEST(RealDirect, EachRowTakesItsLengths)
{
    for (int64_t n : {2, 4, 8, 16, 32, 64, 128}) {
        const bool tabled = n <= 32 || kDouble;
        const bool r2c_tabled = n <= 16 || kDouble;
        const std::string ns = " n " + std::to_string(n);
        EXPECT_EQ(executor_of({PlanFamily::C2R, 0, {n, 1, 1}}, false) == "execute_c2r_direct", tabled) << ns;
        EXPECT_EQ(executor_of({PlanFamily::R2C, 0, {n, 1, 1}}, false) == "execute_r2c_direct", r2c_tabled) << ns;
        EXPECT_EQ(executor_of({PlanFamily::R2R, 0, {n, 1, 1}}, false) == "execute_r2hc_direct", tabled) << ns;
        EXPECT_EQ(executor_of({PlanFamily::R2R, 1, {n, 1, 1}}, false) == "execute_hc2r_direct", tabled) << ns;
        EXPECT_EQ(executor_of({PlanFamily::R2R, 2, {n, 1, 1}}, false) == "execute_dht_direct", tabled) << ns;
    }
    // Lengths outside the tables and the Hartley input stride go on.
    EXPECT_EQ(executor_of({PlanFamily::R2C, 0, {12, 1, 1}}, false), "execute_1d_r2c");
    EXPECT_EQ(executor_of({PlanFamily::R2R, 2, {16, 2, 1}}, false), "execute_dht_1d_discrete");
    EXPECT_EQ(executor_of({PlanFamily::R2R, 0, {16, 3, 2}}, false), "execute_r2hc_direct");
    EXPECT_EQ(executor_of({PlanFamily::R2R, 1, {16, 2, 3}}, false), "execute_hc2r_direct");
}

// A single transform runs as a batch of one.
TEST(RealDirect, SingleTransformIsABatchOfOne)
{
    std::vector<fft_real> x(64);
    std::vector<fft_real> X(64);
    FftPlan* p = make_plan(PlanFamily::R2C, {8, 1, 1}, x.data(), X.data());
    PlanGuard g(p);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->howmany_rank, 0);
    EXPECT_EQ(p->howmany_dims[0].n, 1);
}

// r2c writes exact zeros into Im X[0] and Im X[n/2] whatever the output held.
TEST(RealDirect, R2cZeroesTheRealBins)
{
    const Problem p = {PlanFamily::R2C, 0, {16, 1, 2, 3, 16, 20}};
    std::vector<fft_real> x = random_reals(reals_needed(p), 1), X(x.size(), fft_real(5));
    FftPlan* plan = plan_of(p, x.data(), X.data());
    PlanGuard g(plan);
    ASSERT_NE(plan, nullptr);
    EXPECT_STREQ(plan->executor_name, "execute_r2c_direct");
    plan->execute(plan, x.data(), X.data());
    for (int64_t t = 0; t < 3; ++t) {
        EXPECT_EQ(X[size_t(2 * 20 * t + 1)], 0);
        EXPECT_EQ(X[size_t(2 * (20 * t + 8 * 2) + 1)], 0);
    }
}

// Batches (odd counts included), strides and in place against loops of
// single plans: the direct kernels give the same bits.
TEST(RealDirect, BatchesEqualLoopsOfSinglePlans)
{
    const Problem cases[] = {
        {PlanFamily::R2C, 0, {8, 1, 1, 3, 8, 5}},
        {PlanFamily::R2C, 0, {16, 2, 1, 4, 40, 9}},
        {PlanFamily::R2C, 0, {4, 1, 1, 5, 6, 3}},   // the standard in-place layout
        {PlanFamily::C2R, 0, {8, 1, 1, 3, 5, 10}},  // odist = 2·idist, in place
        {PlanFamily::C2R, 0, {16, 1, 3, 3, 9, 50}},
        {PlanFamily::C2R, 0, {32, 1, 1, 3, 17, 34}},
        {PlanFamily::R2R, 0, {16, 1, 1, 3, 16, 16}},
        {PlanFamily::R2R, 0, {8, 2, 3, 3, 17, 25}},
        {PlanFamily::R2R, 1, {16, 1, 1, 3, 16, 16}},
        {PlanFamily::R2R, 1, {32, 3, 1, 2, 100, 40}},
        {PlanFamily::R2R, 2, {16, 1, 1, 3, 16, 16}},
        {PlanFamily::R2R, 2, {8, 1, 2, 5, 9, 17}},
    };
    for (const Problem& p : cases) {
        check_batch(p, false, true);
        const std::string name = executor_of(p, true);
        if (!name.empty()) check_batch(p, true, name.find("_direct") != std::string::npos);
    }
    if (kDouble) {
        check_batch({PlanFamily::R2C, 0, {128, 1, 1, 3, 130, 65}}, true, true);
        check_batch({PlanFamily::C2R, 0, {64, 1, 1, 3, 33, 66}}, true, true);
        check_batch({PlanFamily::R2R, 2, {128, 1, 1, 3, 128, 128}}, false, true);
        check_batch({PlanFamily::R2R, 1, {64, 1, 1, 2, 64, 64}}, true, true);
    }
}

// In-place batches whose transforms, run in order, would overwrite input
// that a later transform has still to read are refused by the direct rows
// (a later row computes them, correctly); the safe shapes are taken.
TEST(RealDirect, InPlaceBatchShapes)
{
    struct Case {
        Problem p;
        bool direct;
    };
    const Case cases[] = {
        // c2r: odist above 2·idist runs ahead of the input.
        {{PlanFamily::C2R, 0, {8, 1, 1, 3, 5, 12}}, false},
        {{PlanFamily::C2R, 0, {8, 1, 1, 3, 5, 10}}, true},
        {{PlanFamily::C2R, 0, {8, 1, 1, 3, 6, 8}}, true},
        // c2r: a wide output stride reaches the next transform's input.
        {{PlanFamily::C2R, 0, {4, 1, 10, 2, 8, 12}}, false},
        // r2c: idist below 2·odist.
        {{PlanFamily::R2C, 0, {8, 1, 1, 3, 8, 5}}, false},
        {{PlanFamily::R2C, 0, {8, 1, 1, 3, 10, 5}}, true},
        // half-complex: equal layouts, or the output behind the input.
        {{PlanFamily::R2R, 0, {8, 1, 1, 3, 8, 8}}, true},
        {{PlanFamily::R2R, 0, {8, 1, 1, 3, 8, 12}}, false},
        {{PlanFamily::R2R, 1, {8, 1, 1, 3, 12, 8}}, true},
        {{PlanFamily::R2R, 2, {8, 1, 1, 3, 8, 12}}, false},
    };
    for (const Case& c : cases) {
        const std::string name = executor_of(c.p, true);
        const bool direct = name.find("_direct") != std::string::npos;
        EXPECT_EQ(direct, c.direct) << "n " << c.p.s.n << " idist " << c.p.s.idist << " odist " << c.p.s.odist
                                    << ": " << name;
        if (!name.empty()) check_batch(c.p, true, direct);
    }
}

// Where a direct row and a general solver both apply they agree within
// rounding; the two Hartley paths included.
TEST(RealDirect, DirectAndGeneralSolversAgree)
{
    using Solver = int (*)(FftPlan*);
    struct Case {
        PlanFamily family;
        int r2r_kind;
        Solver general;
    };
    const Case cases[] = {
        {PlanFamily::R2C, 0, solve_problem_r2c_1d},   {PlanFamily::C2R, 0, solve_problem_c2r_1d},
        {PlanFamily::R2R, 0, solve_problem_r2hc_1d},  {PlanFamily::R2R, 1, solve_problem_hc2r_1d},
        {PlanFamily::R2R, 2, solve_problem_dht_1d},
    };
    for (int64_t n : {2, 4, 8, 16, 32, 64, 128}) {
        for (const Case& c : cases) {
            const Problem p = {c.family, c.r2r_kind, {n, 1, 1}};
            const std::vector<fft_real> x = random_reals(reals_needed(p), uint32_t(n));
            std::vector<fft_real> a(x.size()), b(x.size());
            std::vector<fft_real> in1 = x, in2 = x;
            FftPlan* direct = plan_of(p, in1.data(), a.data());
            PlanGuard gd(direct);
            ASSERT_NE(direct, nullptr);
            if (std::string(direct->executor_name).find("_direct") == std::string::npos) continue;
            direct->execute(direct, in1.data(), a.data());
            // The general solver on the same problem, called directly.
            FftPlan* general = static_cast<FftPlan*>(std::calloc(1, sizeof(FftPlan)));
            PlanGuard gg(general);
            ASSERT_TRUE(describe_problem(general, p.family, 1, std::vector<int>{int(n)}.data(), 1, in2.data(),
                                         nullptr, 1, 1, b.data(), nullptr, 1, 1, 0, &p.r2r_kind));
            ASSERT_EQ(c.general(general), 0) << n;
            general->execute(general, in2.data(), b.data());
            const long double tol = bound(n, norm2(x.data(), 1, in_len(p) * in_unit(p.family))) * sqrtl(n);
            for (int64_t k = 0; k < out_len(p) * out_unit(p.family); ++k)
                ASSERT_LE(fabsl((long double)a[size_t(k)] - b[size_t(k)]), tol)
                    << "family " << int(c.family) << " kind " << c.r2r_kind << " n " << n << " at " << k;
        }
    }
}

// The generated kernels reproduce recorded bits on every processor.
TEST(RealDirect, GoldenBits)
{
    struct Case {
        Problem p;
        uint64_t golden_f, golden_d;
    };
    const Case cases[] = {
        {{PlanFamily::R2C, 0, {16, 1, 1, 3, 16, 9}}, 0xaec1a86cb94a4336ull, 0xee76cfe1cb0911bcull},
        {{PlanFamily::C2R, 0, {32, 1, 1, 3, 17, 32}}, 0x5769d08987d03de8ull, 0xef4c0a14e239f4c1ull},
        {{PlanFamily::R2R, 0, {32, 1, 1, 3, 32, 32}}, 0x987c168a9fa27a69ull, 0x76141b2541fe4ebbull},
        {{PlanFamily::R2R, 1, {32, 1, 1, 3, 32, 32}}, 0xdaa5a6cc58ee5324ull, 0x90cf2ad113a49a1bull},
        {{PlanFamily::R2R, 2, {16, 1, 1, 3, 16, 16}}, 0x4c3dccdb61ec8f74ull, 0xebcf014d719a6299ull},
        {{PlanFamily::R2C, 0, {128, 1, 1, 2, 128, 65}}, 0, 0xa6b3e70f32817cb0ull},
        {{PlanFamily::C2R, 0, {128, 1, 1, 2, 65, 128}}, 0, 0xe598afbf864615d9ull},
    };
    for (const Case& c : cases) {
        if (!kDouble && c.p.s.n > 32) continue;  // no kernel of that size in this build
        std::vector<fft_real> x = random_reals(reals_needed(c.p), 41), y(x.size(), 0);
        FftPlan* plan = plan_of(c.p, x.data(), y.data());
        PlanGuard g(plan);
        ASSERT_NE(plan, nullptr);
        plan->execute(plan, x.data(), y.data());
        const uint64_t got = hash_bits(y.data(), y.size());
        EXPECT_EQ(got, kDouble ? c.golden_d : c.golden_f)
            << plan->executor_name << " n " << c.p.s.n << std::hex << " 0x" << got;
    }
}

// ---- Batches computed two at a time.

// Transforms interleaved element by element (batch distance 1) go to the
// pair solvers: odd counts through the single child, in place through the
// bufferized executors; results equal loops of single plans within rounding.
TEST(RealMany, PairsOddCountsAndInPlace)
{
    struct Case {
        Problem p;
        const char* out_of_place;
        const char* in_place;  // "" when the layout cannot run in place
    };
    const Case cases[] = {
        {{PlanFamily::R2C, 0, {12, 3, 3, 3, 1, 1}}, "execute_r2c_many", "execute_r2c_many_bufferized"},
        {{PlanFamily::R2C, 0, {12, 4, 2, 4, 1, 1}}, "execute_r2c_many", ""},  // outputs meet
        {{PlanFamily::R2C, 0, {9, 5, 5, 5, 1, 1}}, "execute_r2c_many", "execute_r2c_many_bufferized"},
        {{PlanFamily::R2C, 0, {16, 3, 3, 3, 1, 1}}, "execute_r2c_direct", "execute_r2c_many_bufferized"},
        {{PlanFamily::C2R, 0, {12, 3, 6, 3, 1, 2}}, "execute_c2r_many", "execute_c2r_many_bufferized"},
        {{PlanFamily::C2R, 0, {7, 5, 5, 5, 1, 1}}, "execute_c2r_many", "execute_c2r_many_bufferized"},
        {{PlanFamily::C2R, 0, {1, 1, 3, 3, 1, 1}}, "execute_c2r_many", "execute_c2r_many_bufferized"},
        {{PlanFamily::R2R, 0, {12, 3, 3, 3, 1, 1}}, "execute_r2hc_many", "execute_r2hc_many"},
        {{PlanFamily::R2R, 0, {11, 1, 1, 3, 11, 11}}, "execute_r2hc_many", "execute_r2hc_many"},
        {{PlanFamily::R2R, 0, {10, 1, 2, 3, 10, 20}}, "execute_r2hc_many", "execute_r2hc_many_bufferized"},
        {{PlanFamily::R2R, 0, {66, 2, 1, 2, 132, 70}}, "execute_r2hc_many", "execute_r2hc_many_bufferized"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(executor_of(c.p, false), c.out_of_place) << "n " << c.p.s.n;
        check_batch(c.p, false, false);
        EXPECT_EQ(executor_of(c.p, true), c.in_place) << "n " << c.p.s.n << " in place";
        if (*c.in_place) check_batch(c.p, true, false);
    }
}

// The real bins of each pair are exact: Im X[0] and Im X[n/2] are zeros.
TEST(RealMany, PairMiddleTermsAreReal)
{
    const Problem p = {PlanFamily::R2C, 0, {10, 2, 2, 2, 1, 1}};
    std::vector<fft_real> x = random_reals(reals_needed(p), 3), X(x.size(), 5);
    FftPlan* plan = plan_of(p, x.data(), X.data());
    PlanGuard g(plan);
    ASSERT_NE(plan, nullptr);
    EXPECT_STREQ(plan->executor_name, "execute_r2c_many");
    plan->execute(plan, x.data(), X.data());
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(X[size_t(2 * t + 1)], 0);
        EXPECT_EQ(X[size_t(2 * (t + 5 * 2) + 1)], 0);
    }
}

}  // namespace
