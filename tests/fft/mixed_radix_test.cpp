// The mixed-radix plan: what solve_problem_c2c_1d builds (stage plan, twiddle
// area, buffers, executor), which problems it refuses, and its executors
// against the direct DFT for stage counts 1 to 5, in place and strided.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "fft/dft_reference.h"
#include "fft/factor.h"
#include "fft/mixed_radix.h"
#include "fft/solvers.h"
#include "fft/solver_problem.h"
#include "fft/stage.h"

namespace {

// Bytes per complex element; the tests state buffer sizes and twiddle offsets as multiples of it.
constexpr uint64_t E = sizeof(fft_complex);

// Defaults give a unit-stride forward problem; sign -1 is forward, and the backward tests below
// pass 1 or other values.
FftPlan problem(int64_t n, int64_t is = 1, int64_t os = 1, int64_t sign = -1)
{
    return fft_test::c2c_problem(n, is, os, sign);
}

// The solver stores its StagePlan at the start of the plan's aux area, so the tests read the stage
// list straight from aux.
const StagePlan* stages(const FftPlan& p)
{
    return static_cast<const StagePlan*>(p.aux);
}

TEST(MixedRadixPlan, UnitStrideLayoutOf1000)
{
    FftPlan p = problem(1000);
    ASSERT_EQ(solve_problem_c2c_1d(&p), 0);
    const StagePlan* sp = stages(p);
    // 1000 = 10·10·10 gives three radix-10 stages; for each stage radix · remaining · prior =
    // 1000, e.g. stage 0: 10·100·1.
    ASSERT_EQ(sp->count, 3u);
    // The owned aux block holds the stage header and all twiddles in one allocation, which is why
    // the twiddle pointers below are offsets from its base.
    EXPECT_EQ(p.aux_size, 1000 * E + 64 * 3 + 72);
    EXPECT_EQ(p.aux_owned, 1);
    const uint64_t remaining[] = {100, 10, 1}, prior[] = {1, 10, 100};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sp->stages[i].radix, 10u);
        EXPECT_EQ(sp->stages[i].remaining, remaining[i]);
        EXPECT_EQ(sp->stages[i].prior, prior[i]);
        EXPECT_EQ(sp->stages[i].istride, 1);
        EXPECT_EQ(sp->stages[i].ostride, 1);
        EXPECT_EQ(sp->stages[i].sign, -1);
        EXPECT_NE(sp->stages[i].kernel, nullptr);
    }
    const auto* base = static_cast<const unsigned char*>(p.aux);
    // Stage 0 has prior 1, so it needs no twiddles; stage 1's block is 90 elements long, matching
    // (radix − 1) · prior = 9 · 10, which places stage 2's block 90·E further on.
    EXPECT_EQ(sp->stages[0].twiddles, nullptr);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(sp->stages[1].twiddles), base + 256);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(sp->stages[2].twiddles), base + 256 + 90 * E);
    // With unit strides one n-element work buffer is enough.
    EXPECT_EQ(p.work_size, 1000 * E);
    EXPECT_STREQ(p.executor_name, "execute_1d");
    EXPECT_EQ(p.execute, &execute_1d);
    // Release must clear both pointers, so a second release or a later check sees no dangling
    // area.
    release_plan_tree(&p);
    EXPECT_EQ(p.aux, nullptr);
    EXPECT_EQ(p.work, nullptr);
}

// A strided layout keeps the input stride on the first stage and the output stride on the last,
// while inner stages run contiguous; this costs a second n-element work buffer (2·1000·E) and
// selects the discrete executor.
TEST(MixedRadixPlan, StridesOnlyOnTheOuterStages)
{
    FftPlan p = problem(1000, 2, 3);
    ASSERT_EQ(solve_problem_c2c_1d(&p), 0);
    const StagePlan* sp = stages(p);
    ASSERT_EQ(sp->count, 3u);
    EXPECT_EQ(sp->stages[0].istride, 2);
    EXPECT_EQ(sp->stages[0].ostride, 1);
    EXPECT_EQ(sp->stages[1].istride, 1);
    EXPECT_EQ(sp->stages[1].ostride, 1);
    EXPECT_EQ(sp->stages[2].istride, 1);
    EXPECT_EQ(sp->stages[2].ostride, 3);
    EXPECT_EQ(p.work_size, 2 * 1000 * E);
    EXPECT_STREQ(p.executor_name, "execute_1d_discrete");
    release_plan_tree(&p);
}

// A prime length of 7 yields one stage, which must therefore read with stride 3 and write with
// stride 5 itself, and has no twiddles.
TEST(MixedRadixPlan, SingleStageCarriesBothStrides)
{
    FftPlan p = problem(7, 3, 5);
    ASSERT_EQ(solve_problem_c2c_1d(&p), 0);
    ASSERT_EQ(stages(p)->count, 1u);
    EXPECT_EQ(stages(p)->stages[0].istride, 3);
    EXPECT_EQ(stages(p)->stages[0].ostride, 5);
    EXPECT_EQ(stages(p)->stages[0].twiddles, nullptr);
    release_plan_tree(&p);
}

#if !DAXO_FFT_DOUBLE
// A batch of two transforms with distance 1 and strides 2 interleaves them element by element; the
// single-precision build plans this pair as one transform with stride 2 on every stage.
TEST(MixedRadixPlan, PairCase)
{
    FftPlan p = problem(100, 2, 2);
    p.howmany_rank = 1;
    p.howmany_dims[0] = {2, 1, 1};
    ASSERT_EQ(solve_problem_c2c_1d(&p), 0);
    const StagePlan* sp = stages(p);
    for (uint64_t i = 0; i < sp->count; ++i) {
        EXPECT_EQ(sp->stages[i].istride, 2);
        EXPECT_EQ(sp->stages[i].ostride, 2);
    }
    EXPECT_EQ(p.work_size, 4 * 8 * 100u);
    EXPECT_STREQ(p.executor_name, "execute_1d_discrete");
    release_plan_tree(&p);
}
#endif

// Every radix the planner can produce (the table rows and the greedy list)
// has a kernel in every table array of the build; the one exception is the
// radix 1 of the length-1 row, a plain copy.
TEST(MixedRadixPlan, EveryPlannerRadixHasKernels)
{
    // Radices are gathered from both the greedy preference list and every factor-table row, so a
    // radix used by either source is checked.
    std::set<uint64_t> radices(radix_preference, radix_preference + kRadixPreferenceCount);
    for (const FactorRow& row : factor_table)
        for (int64_t i = 0; i < row.count; ++i) radices.insert(uint64_t(row.factor[i]));
    // The length-1 row contributes radix 1, a plain copy with no kernel, so it is dropped before
    // counting.
    radices.erase(1);
    EXPECT_EQ(radices.size(), 19u);  // 2 … 13, 16, 17, 19, 23, 29, 31 and 37
    for (uint64_t r : radices)
        for (int a = 0; a < kStageKernelArrays; ++a)
            EXPECT_NE(stage_kernel_tables[a][r - 1], nullptr) << "radix " << r << " array " << a;
}

// No stage of the plan of a 37-smooth length runs on the generic stage: every
// length 2 … 4096 and the long lengths of the transform tests, in every
// layout.  (Length 1 is one radix-1 stage, a copy, which has no kernel.)
TEST(MixedRadixPlan, NoSmoothLengthFallsBackToTheGenericStage)
{
    // All 37-smooth lengths up to 4096, then long lengths built from the largest supported primes
    // and high powers, so every radix appears as inner and outer stage.
    std::vector<int64_t> lengths;
    for (int64_t n = 2; n <= 4096; ++n)
        if (fft_test::smooth37(n)) lengths.push_back(n);
    for (int64_t n : {1 << 16, 1 << 20, 59049, 32 * 27 * 25 * 7, 31 * 31 * 31, 37 * 37 * 37, 31 * 29 * 23, 23 * 64,
                      29 * 128, 37 * 64 * 3})
        lengths.push_back(n);
    struct Layout {
        int64_t is, os;
        bool pair;
    };
    std::vector<Layout> layouts = {{1, 1, false}, {2, 3, false}};
#if !DAXO_FFT_DOUBLE
    layouts.push_back({2, 2, true});
#endif
    for (int64_t n : lengths)
        for (const Layout& l : layouts) {
            FftPlan p = problem(n, l.is, l.os);
            if (l.pair) {
                p.howmany_rank = 1;
                p.howmany_dims[0] = {2, 1, 1};
            }
            ASSERT_EQ(solve_problem_c2c_1d(&p), 0) << n;
            const StagePlan* sp = stages(p);
            for (uint64_t i = 0; i < sp->count; ++i) {
                const StageKernelFn k = sp->stages[i].kernel;
                // The generic stage is the fallback when no generated kernel exists; finding it
                // here means a smooth radix lacks a kernel in that layout.
                EXPECT_NE(k, &stage_generic) << "n " << n << " stage " << i << " radix " << sp->stages[i].radix;
#if !DAXO_FFT_DOUBLE
                EXPECT_NE(k, &stage_generic_pair) << "n " << n << " stage " << i << " radix " << sp->stages[i].radix;
#endif
            }
            release_plan_tree(&p);
        }
}

// Each case must return -1, and each refused plan is still passed to release_plan_tree.
TEST(MixedRadixPlan, RefusedProblems)
{
    struct Case {
        const char* what;
        FftPlan p;
    };
    std::vector<Case> cases;
    FftPlan p = problem(64);
    p.kind = FFT_KIND_R2C;
    cases.push_back({"real kind", p});
    p = problem(64);
    p.kind = FFT_KIND_C2C_ROTATE;
    cases.push_back({"rotate kind", p});
    p = problem(64);
    p.rank = 2;
    p.dims[1] = {4, 1, 1};
    cases.push_back({"rank 2", p});
    p = problem(0);
    cases.push_back({"length 0", p});
    p = problem(82);
    cases.push_back({"factor above 37", p});
    p = problem(64, 2, 2);
    p.howmany_rank = 1;
    p.howmany_dims[0] = {3, 1, 1};
    cases.push_back({"batch of 3", p});
    p = problem(82, 2, 2);
    p.howmany_rank = 1;
    p.howmany_dims[0] = {2, 1, 1};
    cases.push_back({"pair with factor above 37", p});
    // Unlike the stride-2 pair, strides 1 with distance 1 make the two transforms' elements
    // overlap, so the pair case does not apply.
    p = problem(64, 1, 1);
    p.howmany_rank = 1;
    p.howmany_dims[0] = {2, 1, 1};
    cases.push_back({"overlapping pair", p});
    p = problem(64);
    p.howmany_rank = 2;
    p.howmany_dims[0] = {2, 1, 1};
    p.howmany_dims[1] = {2, 1, 1};
    cases.push_back({"two batch dimensions", p});
    for (Case& c : cases) {
        EXPECT_EQ(solve_problem_c2c_1d(&c.p), -1) << c.what;
        release_plan_tree(&c.p);
    }
#if DAXO_FFT_DOUBLE
    // The double build has no pair path, so even the valid interleaved pair is refused there.
    p = problem(64, 2, 2);
    p.howmany_rank = 1;
    p.howmany_dims[0] = {2, 1, 1};
    EXPECT_EQ(solve_problem_c2c_1d(&p), -1) << "no pair case in the double build";
    release_plan_tree(&p);
#endif
}

// Stage counts 1 … 5, unit strides and strided, out of place and in place.
TEST(MixedRadixExecute, StageCountsAgainstDirectDft)
{
    const long double eps = std::numeric_limits<fft_real>::epsilon();
    for (int64_t n : {1, 2, 5, 11, 30, 37, 1000, 2 * 3 * 5 * 7 * 11, 12288, 3375, 2 * 2 * 2 * 2 * 3 * 5 * 7 * 11 / 2}) {
        uint64_t f[kMaxFactors];
        // The error bound 8·eps·(c + 1) grows with the number of factors c that factorize returns,
        // matching one rounding step per stage.
        const uint64_t c = factorize(uint64_t(n), f);
        for (int64_t sign : {int64_t(-1), int64_t(1)}) {
            for (auto [is, os] : {std::pair<int64_t, int64_t>{1, 1}, {2, 3}, {3, 3}}) {
                FftPlan p = problem(n, is, os, sign);
                ASSERT_EQ(solve_problem_c2c_1d(&p), 0) << n;
                // The input has n·is elements and the output n·os, so strided element k sits at
                // k·is and k·os respectively.
                const auto x = fft_test::random_signal<fft_complex>(n * is, uint32_t(n));
                std::vector<fft_complex> in = x, out(size_t(n * os));
                p.execute(&p, in.data(), out.data());
                const auto w = fft_test::roots(n, int(sign));
                const long double nx = fft_test::norm2(x.data(), is, n);
                // Long lengths are sampled: for n = 1000 the step is 1000/16 + 1 = 63, checking
                // bins 0, 63, …, 945, sixteen in all.
                for (int64_t k = 0; k < n; k += (n > 500 ? n / 16 + 1 : 1)) {
                    const fft_test::ldc ref = fft_test::dft_bin(x.data(), is, n, k, w);
                    const fft_test::ldc got(out[size_t(k * os)].re, out[size_t(k * os)].im);
                    ASSERT_LE(std::abs(got - ref) / nx, 4 * eps * (c + 1) * 2) << "n " << n << " k " << k;
                }
                // In place is tested only when both strides match, since input and output must
                // share one layout; the result must equal the out-of-place bits exactly.
                if (is == os) {
                    // In place: the same bits as out of place.
                    std::vector<fft_complex> buf = x;
                    p.execute(&p, buf.data(), buf.data());
                    for (int64_t k = 0; k < n; ++k)
                        ASSERT_EQ(0, std::memcmp(&buf[size_t(k * os)], &out[size_t(k * os)], E)) << n;
                }
                release_plan_tree(&p);
            }
        }
    }
}

// Any sign other than -1 is the backward transform, consistently for the
// generated kernels, the generic stages and the twiddles.
TEST(MixedRadixExecute, EverySignOtherThanMinusOneIsBackward)
{
    for (int64_t n : {14, 1000, 37 * 2 * 3}) {
        const auto x = fft_test::random_signal<fft_complex>(n, 3);
        std::vector<fft_complex> want(static_cast<size_t>(n)), got(static_cast<size_t>(n));
        // The reference is planned with sign 1; signs 0, 2 and -7 must then reproduce its output
        // bit for bit.
        FftPlan ref = problem(n, 1, 1, 1);
        ASSERT_EQ(solve_problem_c2c_1d(&ref), 0);
        std::vector<fft_complex> in = x;
        ref.execute(&ref, in.data(), want.data());
        release_plan_tree(&ref);
        for (int64_t sign : {int64_t(0), int64_t(2), int64_t(-7)}) {
            FftPlan p = problem(n, 1, 1, sign);
            ASSERT_EQ(solve_problem_c2c_1d(&p), 0);
            in = x;
            p.execute(&p, in.data(), got.data());
            EXPECT_EQ(0, std::memcmp(got.data(), want.data(), size_t(n) * E)) << "n " << n << " sign " << sign;
            release_plan_tree(&p);
        }
    }
}

// plan_solve tries solvers in order, so a length with a single tabled kernel (6, 64) gets the
// direct executor before the mixed-radix solver is tried.
TEST(MixedRadixExecute, PlannerChoosesMixedRadixAndReleasesTheTree)
{
    // Tabled lengths go to the single-kernel solver first.
    for (int64_t n : {6, 64}) {
        FftPlan p = problem(n);
        ASSERT_EQ(plan_solve(&p), 0) << n;
        EXPECT_STREQ(p.executor_name, "execute_dft_direct");
        release_plan_tree(&p);
    }
    // Lengths without a single tabled kernel fall through to the mixed-radix solver and its
    // execute_1d executor.
    for (int64_t n : {14, 1000, 4096}) {
        FftPlan p = problem(n);
        ASSERT_EQ(plan_solve(&p), 0) << n;
        EXPECT_STREQ(p.executor_name, "execute_1d");
        release_plan_tree(&p);
    }
}

}  // namespace
