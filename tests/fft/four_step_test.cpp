// The four-step plan of long powers of two and its rotate-transpose child:
// which lengths and thread counts it takes, the split, the children and the
// twiddle matrix it builds, the lending of the matrix to the chunks of the
// multithread solver, and its results against the mixed-radix plan of the
// same length and against single transforms followed by the twiddle
// products and the transposition.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "fft/dft_reference.h"
#include "fft/four_step.h"
#include "fft/mixed_radix.h"
#include "fft/pool.h"
#include "fft/solvers.h"
#include "fft/solver_problem.h"
#include "fft/transpose.h"
#include "fft/twiddle.h"

namespace {

using namespace fft_test;
constexpr bool kSingle = sizeof(fft_real) == 4;
constexpr uint64_t E = sizeof(fft_complex);
constexpr long double kEps = kSingle ? FLT_EPSILON : DBL_EPSILON;
// Executions on the worker pool are left out under emulation, where pooled
// runs have been seen to stall in the emulator; the plans are still built.
const std::vector<int64_t> kThreadCounts = kEmulated ? std::vector<int64_t>{1} : std::vector<int64_t>{1, 8};

FftPlan problem(int64_t n, int64_t nthreads, int64_t sign = -1)
{
    FftPlan p = c2c_problem(n, 1, 1, sign);
    p.nthreads = nthreads;
    return p;
}

fft_complex root(int64_t e, int64_t n)
{
    double v[2];
    twiddle_one(e, n, v);
    return fft_complex{static_cast<fft_real>(v[0]), static_cast<fft_real>(v[1])};
}

class FourStep : public ::testing::Test {
protected:
    void SetUp() override { pool_set_nthreads(8); }
};

TEST_F(FourStep, LengthsAndThreadCountsTaken)
{
    struct Case {
        int64_t n, threads;
        bool taken;
    };
    const std::vector<Case> cases = kSingle
        ? std::vector<Case>{{32768, 1, true}, {16384, 1, false}, {8192, 8, true}, {4096, 8, false}, {1 << 20, 1, true}}
        : std::vector<Case>{{16384, 1, true}, {8192, 1, false}, {2048, 2, true}, {1024, 2, false}, {1 << 20, 1, true}};
    for (const Case& c : cases) {
        FftPlan p = problem(c.n, c.threads);
        EXPECT_EQ(solve_problem_c2c_1d_large(&p), c.taken ? 0 : -1) << c.n << " threads " << c.threads;
        release_plan_tree(&p);
    }
    // Strides, batches, other lengths and kinds.
    FftPlan p = c2c_problem(1 << 16, 2, 1);
    EXPECT_EQ(solve_problem_c2c_1d_large(&p), -1);
    p = c2c_problem(1 << 16, 1, 2);
    EXPECT_EQ(solve_problem_c2c_1d_large(&p), -1);
    p = problem(3 << 14, 1);
    EXPECT_EQ(solve_problem_c2c_1d_large(&p), -1);
    p = problem(1 << 16, 1);
    p.howmany_rank = 1;
    p.howmany_dims[0] = {2, 1 << 16, 1 << 16};
    EXPECT_EQ(solve_problem_c2c_1d_large(&p), -1);
    p = problem(1 << 16, 1);
    p.kind = FFT_KIND_C2C_ROTATE;
    EXPECT_EQ(solve_problem_c2c_1d_large(&p), -1);
}

// Plan tree: the split, the children and the matrix in the build's layout.
TEST_F(FourStep, PlanTreeAndTwiddleMatrix)
{
    for (int64_t sign : {-1, 1}) {
        const int64_t n = 1 << 15, R = 128, C = 256;
        FftPlan p = problem(n, 1, sign);
        ASSERT_EQ(plan_solve(&p), 0);
        EXPECT_STREQ(p.executor_name, "execute_c2c_1d_large");
        ASSERT_EQ(p.child_count, 2);
        EXPECT_EQ(p.work_size, uint64_t(n) * E);
        EXPECT_EQ(p.aux_size, uint64_t(n) * E);
        EXPECT_EQ(p.aux_owned, 1);
        const FftPlan& rot = p.children[0];
        const FftPlan& rows = p.children[1];
        EXPECT_EQ(rot.kind, FFT_KIND_C2C_ROTATE);
        EXPECT_EQ(rot.dims[0].n, R);
        EXPECT_EQ(rot.dims[0].is, C);
        EXPECT_EQ(rot.dims[0].os, C);
        EXPECT_EQ(rot.howmany_dims[0].n, C);
        EXPECT_EQ(rot.aux, p.aux);
        EXPECT_EQ(rot.aux_owned, 0);
        EXPECT_STREQ(rot.executor_name, "execute_many_transpose_rotate");
        EXPECT_EQ(rows.kind, FFT_KIND_C2C);
        EXPECT_EQ(rows.dims[0].n, C);
        EXPECT_EQ(rows.dims[0].os, R);
        EXPECT_EQ(rows.howmany_dims[0].n, R);
        EXPECT_EQ(rows.howmany_dims[0].is, C);
        EXPECT_EQ(rows.in, p.work);
        EXPECT_EQ(rows.sign, sign);
        const auto* T = static_cast<const fft_complex*>(p.aux);
        for (int64_t j = 0; j < C; j += 37)
            for (int64_t k = 0; k < R; k += 5) {
                const int64_t at = kSingle ? (j & ~int64_t(1)) * R + 2 * k + (j & 1) : j * R + k;
                const fft_complex want = root(sign * j * k, n);
                EXPECT_EQ(0, std::memcmp(&T[at], &want, E)) << j << " " << k;
            }
        release_plan_tree(&p);
        EXPECT_EQ(p.aux, nullptr);
        EXPECT_EQ(p.children, nullptr);
    }
}

// With several threads the column batch is cut into chunks; every chunk
// borrows the slice of the matrix that starts at its first row, and no
// chunk starts inside a pair of rows.
TEST_F(FourStep, ChunksBorrowSlicesOfTheMatrix)
{
    for (int64_t threads : {2, 3, 8}) {
        const int64_t n = kSingle ? 1 << 13 : 1 << 11;
        FftPlan p = problem(n, threads);
        ASSERT_EQ(plan_solve(&p), 0);
        const FftPlan& rot = p.children[0];
        ASSERT_STREQ(rot.executor_name, "execute_multithread") << threads;
        const int64_t R = rot.dims[0].n;
        int64_t first = 0;
        for (int i = 0; i < rot.child_count; ++i) {
            const FftPlan& chunk = rot.children[i];
            EXPECT_STREQ(chunk.executor_name, "execute_many_transpose_rotate");
            EXPECT_EQ(chunk.aux_size, 0u);
            EXPECT_EQ(static_cast<const fft_complex*>(chunk.aux), static_cast<const fft_complex*>(p.aux) + first * R);
            if (kSingle) {
                EXPECT_EQ(first % 2, 0) << "chunk " << i;
            }
            first += chunk.howmany_rank ? chunk.howmany_dims[0].n : 1;
        }
        EXPECT_EQ(first, rot.howmany_dims[0].n);
        release_plan_tree(&p);
    }
}

// Four-step and mixed radix on the same power of two; both directions, in
// place and out of place, 1 and 8 threads.
TEST_F(FourStep, AgreesWithMixedRadix)
{
    const int64_t lengths[] = {kSingle ? 1 << 15 : 1 << 14, 1 << 16, kEmulated ? 1 << 17 : 1 << 19};
    for (int64_t n : lengths)
        for (int64_t sign : {-1, 1})
            for (int64_t threads : kThreadCounts) {
                SCOPED_TRACE("n " + std::to_string(n) + " sign " + std::to_string(sign) + " threads " +
                             std::to_string(threads));
                FftPlan four = problem(n, threads, sign), mixed = problem(n, 1, sign);
                ASSERT_EQ(solve_problem_c2c_1d_large(&four), 0);
                ASSERT_EQ(solve_problem_c2c_1d(&mixed), 0);
                const auto x = random_signal<fft_complex>(n, uint32_t(n + sign));
                std::vector<fft_complex> in = x, a(static_cast<size_t>(n)), b(static_cast<size_t>(n));
                four.execute(&four, in.data(), a.data());
                EXPECT_EQ(0, std::memcmp(in.data(), x.data(), x.size() * E));
                mixed.execute(&mixed, in.data(), b.data());
                const long double nx = norm2(x.data(), 1, n);
                const long double bound = 2 * kEps * (1 + std::log2((long double)n));
                long double worst = 0;
                for (int64_t k = 0; k < n; ++k)
                    worst = std::max(worst, std::abs(ldc(a[size_t(k)].re, a[size_t(k)].im) -
                                                     ldc(b[size_t(k)].re, b[size_t(k)].im)) / nx);
                EXPECT_LE(worst, 2 * bound);
                four.execute(&four, in.data(), in.data());
                EXPECT_EQ(0, std::memcmp(in.data(), a.data(), a.size() * E)) << "in place";
                release_plan_tree(&four);
                release_plan_tree(&mixed);
            }
}

// The rotate executor with B = 17 (a block of 16, then one transform alone)
// and B = 40 (two blocks of 16 and one of 8), and a batch of one, against
// single contiguous transforms of the columns, the twiddle products of the
// transposes (vector path for pairs, scalar path for a lone transform) and
// the transposition: bit for bit.
TEST_F(FourStep, RotateExecutorIsTransformsTwiddlesAndTransposition)
{
    const int64_t L = 64, is = 53, os = 47;
    for (int64_t B : {17, 40, 1})
        for (int64_t sign : {-1, 1}) {
            SCOPED_TRACE("B " + std::to_string(B) + " sign " + std::to_string(sign));
            const auto T = random_signal<fft_complex>(L * B, uint32_t(B));
            FftPlan rot{};
            rot.kind = FFT_KIND_C2C_ROTATE;
            rot.sign = sign;
            rot.layout = FFT_LAYOUT_INTERLEAVED;
            rot.rank = 1;
            rot.dims[0] = {L, is, os};
            rot.howmany_rank = 1;
            rot.howmany_dims[0] = {B, 1, 1};
            rot.nthreads = 1;
            rot.aux = const_cast<fft_complex*>(T.data());
            rot.aux_size = 0;
            if (B == 1) rot.howmany_rank = 0;  // folded batch dimension
            ASSERT_EQ(plan_solve(&rot), 0);
            EXPECT_STREQ(rot.executor_name, "execute_many_transpose_rotate");
            EXPECT_EQ(rot.child_count, kSingle && B % 2 ? 2 : 1);

            const auto x = random_signal<fft_complex>((L - 1) * is + B, uint32_t(3 * B));
            std::vector<fft_complex> in = x, out(size_t((L - 1) * os + B), fft_complex{9, 9});
            rot.execute(&rot, in.data(), out.data());

            FftPlan single = c2c_problem(L, 1, 1, sign);
            ASSERT_EQ(plan_solve(&single), 0);
            std::vector<fft_complex> col(static_cast<size_t>(L)), y(static_cast<size_t>(L));
            for (int64_t t = 0; t < B; ++t) {
                for (int64_t k = 0; k < L; ++k) col[size_t(k)] = x[size_t(t + k * is)];
                single.execute(&single, col.data(), y.data());
                const bool paired = kSingle ? t < B - B % 2 : true;
                for (int64_t k = 0; k < L; ++k) {
                    const int64_t at = kSingle && paired ? (t & ~int64_t(1)) * L + 2 * k + (t & 1) : t * L + k;
                    const fft_complex w = T[size_t(at)];
                    const fft_complex want = paired ? twiddle_vector_path(y[size_t(k)], w)
                                                    : twiddle_scalar_path(y[size_t(k)], w);
                    ASSERT_EQ(0, std::memcmp(&out[size_t(t + k * os)], &want, E)) << "t " << t << " k " << k;
                }
            }
            for (int64_t i = 0; i < (L - 1) * os + B; ++i) {
                if (i % os < B) continue;
                ASSERT_TRUE(out[size_t(i)].re == 9 && out[size_t(i)].im == 9) << i;
            }
            release_plan_tree(&rot);
            release_plan_tree(&single);
        }
}

// Rotate problems go to the multithread solver and the last row only.
TEST_F(FourStep, RotateProblemsReachOnlyTheirRows)
{
    FftPlan rot{};
    rot.kind = FFT_KIND_C2C_ROTATE;
    rot.sign = -1;
    rot.rank = 1;
    rot.dims[0] = {64, 1, 1};
    rot.howmany_rank = 1;
    rot.howmany_dims[0] = {4, 64, 64};  // distances other than 1
    rot.nthreads = 1;
    std::vector<fft_complex> T(256);
    rot.aux = T.data();
    EXPECT_NE(plan_solve(&rot), 0);
    rot.howmany_dims[0] = {4, 1, 1};
    rot.dims[0] = {64, 4, 4};
    ASSERT_EQ(plan_solve(&rot), 0);
    EXPECT_STREQ(rot.executor_name, "execute_many_transpose_rotate");
    release_plan_tree(&rot);
}

}  // namespace

namespace {

uint64_t hash_of(const std::vector<fft_complex>& v, uint64_t h)
{
    return fnv1a(v.data(), v.size() * sizeof(fft_complex), h);
}

// One-thread plans: the same bits on every machine.  Plans on the pool: the
// same bits whatever the scheduling (checked natively; see kThreadCounts).
#if DAXO_FFT_DOUBLE
constexpr uint64_t kOneThreadGolden = 0x82899454609ba8e7ull;
constexpr uint64_t kPooledGolden = 0xc346fb38167fb315ull;
#else
constexpr uint64_t kOneThreadGolden = 0x6b2993798e9d4f28ull;
constexpr uint64_t kPooledGolden = 0xe0e07181455ddfa7ull;
#endif

// Whole four-step plans (one thread, and two and eight threads on the
// shortest length they take), both directions: the hashes of their outputs
// were recorded on x86-64 and the AArch64 build must reproduce them.
TEST_F(FourStep, GoldenOutputs)
{
    struct Case {
        int64_t n, threads;
    } cases[] = {{kSingle ? 1 << 15 : 1 << 14, 1}, {kSingle ? 1 << 13 : 1 << 11, 2}, {kSingle ? 1 << 13 : 1 << 11, 8}};
    uint64_t one = 1469598103934665603ull, pooled = one;
    for (const Case& c : cases)
        for (int64_t sign : {-1, 1}) {
            if (kEmulated && c.threads > 1) continue;
            FftPlan p = problem(c.n, c.threads, sign);
            ASSERT_EQ(plan_solve(&p), 0);
            ASSERT_STREQ(p.executor_name, "execute_c2c_1d_large");
            std::vector<fft_complex> in = random_signal<fft_complex>(c.n, uint32_t(c.n + c.threads));
            std::vector<fft_complex> out(static_cast<size_t>(c.n));
            p.execute(&p, in.data(), out.data());
            uint64_t& h = c.threads == 1 ? one : pooled;
            h = hash_of(out, h);
            release_plan_tree(&p);
        }
    EXPECT_EQ(one, kOneThreadGolden) << std::hex << one;
    if (!kEmulated) {
        EXPECT_EQ(pooled, kPooledGolden) << std::hex << pooled;
    }
}

}  // namespace
