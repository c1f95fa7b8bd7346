// The single-kernel solver and its kernels, white-box: the table, what the
// solver accepts and the auxiliary block it builds, the layouts and in-place
// calls bit for bit, the direction mirror, each two-pass kernel against a
// scalar model of its sub-transforms, exact cases, the pools, and golden
// hashes of every kernel (recorded on x86-64, reproduced on AArch64).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "fft/dft_reference.h"
#include "fft/direct.h"
#include "fft/factor.h"
#include "fft/kernels/direct_kernels.h"
#include "fft/kernels/pool.h"
#include "fft/solvers.h"
#include "fft/twiddle.h"

namespace {

using cx = fft_complex;
// Byte size of one complex element. Element strides are multiplied by E when a kernel is called
// directly, and aux sizes are checked as 64 + n·E.
constexpr int64_t E = sizeof(cx);
// Selects the build's expectations. Pair kernels exist only when this is true, and konst and the
// first-product rule of twiddle_model branch on it too.
constexpr bool kSingle = sizeof(fft_real) == 4;

// Must follow the row order of direct_kernel_table: RowsInOrderWithEveryKernel checks row r
// against kLengths[r], so reordering either one breaks that test and the golden hash.
const int kLengths[kDirectKernelRows] = {2,  3,  4,  5,  6,   7,   8,   9,   10, 11, 12, 13, 16,
                                         17, 19, 32, 64, 128, 256, 30, 60, 120, 23, 29, 31, 37};

// The seven lengths whose kernels run two passes of sub-transforms with a twiddle table between
// them, as modelled by kTwoPass. Every other tabled length has an all-zero table area.
bool two_pass(int n)
{
    return n == 30 || n == 32 || n == 60 || n == 64 || n == 120 || n == 128 || n == 256;
}

// Compares raw bytes, so +0 and -0 count as different and NaNs with equal bits count as equal.
// This is the bit-for-bit test used throughout.
bool same(const cx& a, const cx& b)
{
    return std::memcmp(&a, &b, sizeof(cx)) == 0;
}

// Equal bits, or both zero (of either sign).
bool same_but_zero_sign(fft_real a, fft_real b)
{
    // a == 0 && b == 0 is true for any mix of +0 and -0; any other value must match in every bit.
    return std::memcmp(&a, &b, sizeof a) == 0 || (a == 0 && b == 0);
}

// Multiples of 1/1024 and signed zeros, used wherever two results are compared byte for byte.
std::vector<cx> test_values(size_t count, uint32_t seed)
{
    return fft_test::exact_values<cx>(count, seed);
}

// A plan record of one transform (or the float pair case) solved by the
// single-kernel solver alone.
struct DirectPlan {
    // Value-initialized, so every field not set below is zero; for example, howmany_rank stays 0
    // for a single transform.
    FftPlan p{};
    bool ok = false;
    // Builds a rank-1 interleaved C2C plan with element strides is and os. With pair set, a batch
    // of two at distance 1 puts the second transform's element j right after the first's.
    DirectPlan(int64_t n, int64_t sign, int64_t is, int64_t os, bool pair = false)
    {
        p.kind = FFT_KIND_C2C;
        p.sign = sign;
        p.layout = FFT_LAYOUT_INTERLEAVED;
        p.rank = 1;
        p.dims[0] = {n, is, os};
        if (pair) {
            p.howmany_rank = 1;
            p.howmany_dims[0] = {2, 1, 1};
        }
        p.nthreads = 1;
        // Only the direct solver is tried. Callers check ok before using kernel() or table(),
        // which read the aux block.
        ok = solve_problem_dft_direct(&p) == 0;
    }
    // The destructor releases the block, and copying is deleted, so each plan's aux is released
    // once.
    ~DirectPlan() { release_plan_tree(&p); }
    DirectPlan(const DirectPlan&) = delete;
    DirectPlan& operator=(const DirectPlan&) = delete;
    // The first eight bytes of aux hold the chosen kernel pointer; the tests check that bytes 8 to
    // 63 are zero.
    DirectKernelFn kernel() const { return *static_cast<const DirectKernelFn*>(p.aux); }
    // The twiddle area starts 64 bytes into aux, after the header.
    cx* table() const { return reinterpret_cast<cx*>(static_cast<unsigned char*>(p.aux) + 64); }
    // execute_dft_direct takes a non-const input, hence the cast. In-place runs pass the same
    // pointer for both arguments.
    void run(const cx* in, cx* out) { execute_dft_direct(&p, const_cast<cx*>(in), out); }
};

// Runs one transform (two in the pair case) of the data x (and y) with
// element strides is, os (either may be negative) and returns the outputs
// in natural order (x's then y's).
std::vector<cx> run_layout(int n, int64_t sign, int64_t is, int64_t os, bool pair, const std::vector<cx>& x,
                           const std::vector<cx>& y, bool in_place)
{
    DirectPlan plan(n, sign, is, os, pair);
    EXPECT_TRUE(plan.ok) << "n " << n << " is " << is << " os " << os;
    if (!plan.ok) return {};
    // Room for n steps at the larger stride plus two slots, so the pair's second lane (one element
    // past each output) fits. Example: n = 8, is = -3, os = -5 gives span = 8·5 + 2 = 42.
    const int64_t ai = std::abs(is), ao = std::abs(os), span = int64_t(n) * std::max(ai, ao) + 2;
    // Sentinel written to every slot. After the run, each non-output slot of outbuf must still
    // hold it.
    cx fill;
    fill.re = fft_real(777);
    fill.im = fft_real(-777);
    std::vector<cx> inbuf(size_t(span), fill), outbuf(size_t(span), fill);
    // With a negative stride, logical element 0 sits at the far end, so j·is walks backwards.
    // Example: n = 8, is = -3 puts in at data + 21, and element 7 lands at data + 0.
    cx* in = inbuf.data() + (is < 0 ? (n - 1) * ai : 0);
    // In place, outbuf is never used and the sentinel scan below is skipped.
    cx* out = in_place ? in : outbuf.data() + (os < 0 ? (n - 1) * ao : 0);
    if (in_place) {
        EXPECT_EQ(is, os);
    }
    for (int j = 0; j < n; ++j) {
        // The pair's second lane goes at j·is + 1, the layout the solver accepts with batch
        // distance 1.
        in[j * is] = x[size_t(j)];
        if (pair) in[j * is + 1] = y[size_t(j)];
    }
    plan.run(in, out);
    std::vector<cx> r;
    // Outputs come back lane by lane, all of x's results first, then y's; tests index the second
    // lane at n + k.
    for (int t = 0; t < (pair ? 2 : 1); ++t)
        for (int k = 0; k < n; ++k) r.push_back(out[k * os + t]);
    if (!in_place) {
        // Nothing written between or beyond the outputs.
        for (int64_t e = 0; e < span; ++e) {
            // rel is the element offset from out. With truncating division, rel % os == 0 still
            // detects multiples for a negative os; for example, os = -5 and rel = -10 give output
            // index 2.
            const int64_t rel = (outbuf.data() + e) - out;
            const bool output = rel % os == 0 && rel / os >= 0 && rel / os < n;
            // The second lane's slots are one element past each output, so rel - 1 must be a
            // multiple of os in range.
            const bool second = pair && (rel - 1) % os == 0 && (rel - 1) / os >= 0 && (rel - 1) / os < n;
            if (!output && !second) {
                EXPECT_TRUE(same(outbuf[size_t(e)], fill)) << "n " << n << " slot " << e;
            }
        }
    }
    return r;
}

// ---- table and solver ---------------------------------------------------------

TEST(DirectTable, RowsInOrderWithEveryKernel)
{
    // Every row needs all four single-transform kernels; the two pair kernels exist only in the
    // float build.
    for (int r = 0; r < kDirectKernelRows; ++r) {
        const DirectKernelEntry& e = direct_kernel_table[r];
        EXPECT_EQ(e.n, uint64_t(kLengths[r])) << r;
        EXPECT_NE(e.contig_fwd, nullptr);
        EXPECT_NE(e.contig_bwd, nullptr);
        EXPECT_NE(e.strided_fwd, nullptr);
        EXPECT_NE(e.strided_bwd, nullptr);
        if (kSingle) {
            EXPECT_NE(e.pair_fwd, nullptr);
            EXPECT_NE(e.pair_bwd, nullptr);
        } else {
            EXPECT_EQ(e.pair_fwd, nullptr);
            EXPECT_EQ(e.pair_bwd, nullptr);
        }
    }
}

TEST(DirectSolver, LengthsWithoutRowGoToMixedRadix)
{
    // Lengths with no table row. The solver declines them without allocating aux, and for every
    // length but 1 the full planner falls back to the execute_1d path.
    for (int64_t n : {1, 14, 15, 18, 20, 24, 40, 512}) {
        DirectPlan d(n, -1, 1, 1);
        EXPECT_FALSE(d.ok) << n;
        EXPECT_EQ(d.p.aux, nullptr) << n;
        // The declined record is copied and solved by the planner, then the copy is released on
        // its own; d's destructor still releases d.p.
        FftPlan p = d.p;
        p.aux = nullptr;
        if (n == 1) continue;
        ASSERT_EQ(plan_solve(&p), 0) << n;
        EXPECT_STREQ(p.executor_name, "execute_1d") << n;
        release_plan_tree(&p);
    }
}

TEST(DirectSolver, ChoosesKernelBySignStridesAndPair)
{
    for (int r = 0; r < kDirectKernelRows; ++r) {
        const DirectKernelEntry& e = direct_kernel_table[r];
        const int64_t n = kLengths[r];
        struct Case {
            int64_t sign, is, os;
            bool pair;
            DirectKernelFn want;
        } cases[] = {
            {-1, 1, 1, false, e.contig_fwd},   {1, 1, 1, false, e.contig_bwd},  {2, 1, 1, false, e.contig_bwd},
            {-1, 1, 3, false, e.strided_fwd},  {1, 3, 1, false, e.strided_bwd}, {-1, -3, -5, false, e.strided_fwd},
            {-1, 2, 2, true, e.pair_fwd},      {1, 2, 3, true, e.pair_bwd},
        };
        for (const Case& c : cases) {
            DirectPlan d(n, c.sign, c.is, c.os, c.pair);
            // The double build declines every pair shape here.
            if (c.pair && !kSingle) {
                EXPECT_FALSE(d.ok) << "a batch of two is the batch solvers' in the double build";
                continue;
            }
            ASSERT_TRUE(d.ok) << n;
            EXPECT_EQ(d.kernel(), c.want) << n << " sign " << c.sign << " is " << c.is << " os " << c.os;
            EXPECT_EQ(lookup_direct_kernel(&d.p), c.want);
            EXPECT_EQ(d.p.execute, &execute_dft_direct);
            EXPECT_STREQ(d.p.executor_name, "execute_dft_direct");
            // The 64-byte header plus n elements of twiddle space, reserved for every row,
            // single-pass ones included. For n = 30 that is 64 + 30·E bytes.
            EXPECT_EQ(d.p.aux_size, 64 + uint64_t(n) * E);
            EXPECT_EQ(d.p.aux_owned, 1);
            // A direct plan needs no work buffer and no child plans.
            EXPECT_EQ(d.p.work, nullptr);
            EXPECT_EQ(d.p.child_count, 0);
        }
    }
}

TEST(DirectSolver, DeclinedShapes)
{
    {
        // Control case: this shape is accepted, so each decline below comes from the field that
        // case changes.
        DirectPlan d(8, -1, 1, 1);
        ASSERT_TRUE(d.ok);
    }
    // Takes the plan by value, so each case starts from its own copy. A decline must return -1 and
    // leave aux and execute unset.
    auto declined = [](FftPlan p) {
        const bool no = solve_problem_dft_direct(&p) == -1 && p.aux == nullptr && p.execute == nullptr;
        release_plan_tree(&p);
        return no;
    };
    FftPlan base{};
    base.kind = FFT_KIND_C2C;
    base.sign = -1;
    base.layout = FFT_LAYOUT_INTERLEAVED;
    base.rank = 1;
    // Strides of 2 leave a gap for a second transform at distance 1, so only the field named by
    // each case differs from an acceptable pair.
    base.dims[0] = {8, 2, 2};
    base.nthreads = 1;
    FftPlan p = base;
    p.kind = FFT_KIND_C2C_ROTATE;
    EXPECT_TRUE(declined(p)) << "rotate kind";
    p.howmany_rank = 1;
    p.howmany_dims[0] = {2, 1, 1};
    EXPECT_TRUE(declined(p)) << "rotate kind, pair layout";
    p = base;
    p.howmany_rank = 1;
    // A pair is accepted only as a batch of exactly two at distance 1; distance 2 and a count of
    // three are both declined.
    p.howmany_dims[0] = {2, 2, 2};
    EXPECT_TRUE(declined(p)) << "batch distance 2";
    p.howmany_dims[0] = {3, 1, 1};
    EXPECT_TRUE(declined(p)) << "batch of three";
    p.howmany_dims[0] = {2, 1, 1};
    // With stride 1 and distance 1, the second transform's element j is the first's element j + 1,
    // so the two transforms overlap.
    p.dims[0] = {8, 1, 1};
    EXPECT_TRUE(declined(p)) << "two transforms on the same elements";
    // The input fits, but output stride 1 makes the second lane's outputs land on the first
    // lane's.
    p.dims[0] = {8, 2, 1};
    EXPECT_TRUE(declined(p)) << "overlapping outputs";
    p = base;
    p.howmany_rank = 2;
    // Two batch dimensions are declined even when both have size 1.
    p.howmany_dims[0] = {1, 1, 1};
    p.howmany_dims[1] = {1, 1, 1};
    EXPECT_TRUE(declined(p)) << "two batch dimensions";
    p = base;
    p.rank = 2;
    p.dims[1] = {8, 1, 1};
    EXPECT_TRUE(declined(p)) << "rank 2";
    p = base;
    p.kind = FFT_KIND_R2C;
    EXPECT_TRUE(declined(p)) << "real kind";
}

// The planner reaches the solver for single transforms and (float) pairs.
TEST(DirectSolver, PlannerRoutesTabledLengthsHere)
{
    for (int n : kLengths) {
        for (bool pair : {false, true}) {
            if (pair && !kSingle) continue;
            FftPlan p{};
            p.kind = FFT_KIND_C2C;
            p.sign = 1;
            p.layout = FFT_LAYOUT_INTERLEAVED;
            p.rank = 1;
            // Pairs use stride 2 with batch distance 1, the interleaved-pair layout the solver
            // accepts in the float build.
            p.dims[0] = {n, pair ? 2 : 1, pair ? 2 : 1};
            if (pair) {
                p.howmany_rank = 1;
                p.howmany_dims[0] = {2, 1, 1};
            }
            p.nthreads = 1;
            ASSERT_EQ(plan_solve(&p), 0) << n;
            EXPECT_STREQ(p.executor_name, "execute_dft_direct") << n << (pair ? " pair" : "");
            release_plan_tree(&p);
        }
    }
}

// ---- the auxiliary block ------------------------------------------------------

std::vector<cx> plain_table(int64_t n, uint64_t L, uint64_t M, int64_t sign)
{
    // L·(M-1) entries: for each first-pass output group k1, the twiddles for j = 1 … M-1. Example:
    // n = 30, L = 3, M = 10 gives 27 entries, within the n elements reserved in aux.
    std::vector<cx> t(size_t(L * (M - 1)));
    twiddles_stage_plain(t.data(), n, M, L, 1, sign);
    return t;
}

TEST(DirectAux, TwoPassTableLayouts)
{
    struct Case {
        int n;
        uint64_t L, M;
    } cases[] = {{30, 3, 10}, {60, 6, 10}, {120, 12, 10}, {32, 16, 2}, {64, 8, 8}, {128, 16, 8}, {256, 16, 16}};
    for (const Case& c : cases) {
        uint64_t f[kMaxFactors];
        ASSERT_EQ(factorize(uint64_t(c.n), f), 2u);
        ASSERT_EQ(f[0], c.L);
        ASSERT_EQ(f[1], c.M);
        for (int64_t sign : {int64_t(-1), int64_t(1)}) {
            const auto plain = plain_table(c.n, c.L, c.M, sign);
            const size_t count = plain.size();
            // W(k1, j) of the plain table.
            auto W = [&](uint64_t k1, uint64_t j) { return plain[size_t(k1 * (c.M - 1) + j - 1)]; };
            for (bool unit : {true, false}) {
                DirectPlan d(c.n, sign, 1, unit ? 1 : 3);
                ASSERT_TRUE(d.ok);
                const auto* bytes = static_cast<const unsigned char*>(d.p.aux);
                // After the kernel pointer, the rest of the 64-byte header is zero.
                for (int b = 8; b < 64; ++b) ASSERT_EQ(bytes[b], 0) << b;
                const cx* t = d.table();
                // Only the unit-stride kernels read the interleaved layout, and only when
                // twiddles_last_paired(M) holds; strided kernels read the plain one.
                const bool interleaved = unit && twiddles_last_paired(c.M);
                for (uint64_t k1 = 0; k1 < c.L; ++k1)
                    for (uint64_t j = 1; j < c.M; ++j) {
                        size_t at = size_t(k1 * (c.M - 1) + j - 1);
                        // Groups are taken two at a time, with their entries alternating. When L
                        // is odd, the last group is not interleaved: for n = 30, k1 = 2 keeps
                        // plain positions 18 to 26, which start where the pairs end.
                        if (interleaved && !(c.L % 2 == 1 && k1 == c.L - 1))
                            at = size_t(2 * (c.M - 1) * (k1 / 2) + 2 * (j - 1) + k1 % 2);
                        ASSERT_TRUE(same(t[at], W(k1, j))) << c.n << " k1 " << k1 << " j " << j;
                    }
                // Group 0 holds exact ones; nothing after the table.
                for (uint64_t j = 1; j < c.M; ++j) EXPECT_TRUE(W(0, j).re == 1 && W(0, j).im == 0);
                // The reserved area beyond the L·(M-1) entries is zero; for n = 30 that is
                // elements 27 to 29.
                for (size_t b = 64 + count * E; b < d.p.aux_size; ++b) ASSERT_EQ(bytes[b], 0) << b;
            }
        }
    }
    // The example of the layouts: for n = 64, W(3, 5) at 25 plain, 23 interleaved.
    DirectPlan u(64, -1, 1, 1), s(64, -1, 2, 3);
    // When twiddles_last_paired(8) is false, the unit-stride table is plain too and index 25 is
    // compared on both sides.
    EXPECT_TRUE(same(u.table()[twiddles_last_paired(8) ? 23 : 25], s.table()[25]));
    // Backward tables are the conjugates of the forward ones.
    const auto f = plain_table(30, 3, 10, -1), b = plain_table(30, 3, 10, 1);
    // Checked on the n = 30 tables: each backward entry has the forward real part and the negated
    // imaginary part.
    for (size_t i = 0; i < f.size(); ++i) EXPECT_TRUE(f[i].re == b[i].re && f[i].im == -b[i].im) << i;
}

TEST(DirectAux, SingleFactorLengthsHaveAnEmptyTable)
{
    for (int n : kLengths) {
        if (two_pass(n)) continue;
        DirectPlan d(n, -1, 2, 3);
        ASSERT_TRUE(d.ok);
        const auto* bytes = static_cast<const unsigned char*>(d.p.aux);
        // For single-factor lengths, everything after the kernel pointer is zero, including the
        // whole n-element twiddle area.
        for (size_t b = 8; b < d.p.aux_size; ++b) ASSERT_EQ(bytes[b], 0) << n << " byte " << b;
    }
}

// ---- layouts, in place, direction mirror ------------------------------------------

struct LayoutCase {
    int64_t is, os;
    bool pair;
};

std::vector<LayoutCase> layout_cases()
{
    // Non-unit, negative, and input-larger-than-output strides. Pair strides are at least 2, so
    // the second lane at +1 never touches the next element.
    std::vector<LayoutCase> c = {{1, 3, false}, {3, 5, false}, {-3, -5, false}, {4, 1, false}};
    if (kSingle) {
        c.push_back({2, 2, true});
        c.push_back({3, 3, true});
        c.push_back({2, 5, true});
    }
    return c;
}

TEST(DirectLayouts, EveryLayoutGivesTheContiguousResultBitForBit)
{
    uint32_t seed = 100;
    for (int n : kLengths)
        for (int64_t sign : {int64_t(-1), int64_t(1)}) {
            // The seed advances for each length, sign and signal, so x and y differ across all
            // cases.
            const auto x = test_values(size_t(n), seed++), y = test_values(size_t(n), seed++);
            // The contiguous out-of-place result is the reference; every other layout, and in
            // place, must reproduce its bytes.
            const auto X = run_layout(n, sign, 1, 1, false, x, {}, false);
            const auto Y = run_layout(n, sign, 1, 1, false, y, {}, false);
            ASSERT_EQ(X.size(), size_t(n));
            EXPECT_EQ(0, std::memcmp(run_layout(n, sign, 1, 1, false, x, {}, true).data(), X.data(), n * E))
                << "in place, n " << n;
            for (const LayoutCase& l : layout_cases()) {
                for (bool in_place : {false, true}) {
                    // In-place runs are tried only where input and output strides are equal, as
                    // run_layout requires.
                    if (in_place && l.is != l.os) continue;
                    const auto Z = run_layout(n, sign, l.is, l.os, l.pair, x, y, in_place);
                    ASSERT_EQ(Z.size(), size_t(n) * (l.pair ? 2 : 1));
                    for (int k = 0; k < n; ++k) {
                        ASSERT_TRUE(same(Z[size_t(k)], X[size_t(k)]))
                            << "n " << n << " sign " << sign << " is " << l.is << " os " << l.os << " k " << k;
                        if (l.pair) {
                            ASSERT_TRUE(same(Z[size_t(n + k)], Y[size_t(k)])) << "second transform, n " << n;
                        }
                    }
                }
            }
        }
}

TEST(DirectLayouts, PairTransformsDoNotMix)
{
    if (!kSingle) GTEST_SKIP() << "float build only";
    for (int n : kLengths) {
        const auto x = test_values(size_t(n), 7u * uint32_t(n));
        auto y = test_values(size_t(n), 9u * uint32_t(n));
        // NaN and infinity go only into y. Any leak from the second lane into x's outputs would
        // change bits that same() compares.
        y[size_t(n / 2)].re = std::numeric_limits<fft_real>::quiet_NaN();
        y[0].im = std::numeric_limits<fft_real>::infinity();
        const auto X = run_layout(n, -1, 1, 1, false, x, {}, false);
        const auto Z = run_layout(n, -1, 2, 2, true, x, y, false);
        for (int k = 0; k < n; ++k) ASSERT_TRUE(same(Z[size_t(k)], X[size_t(k)])) << "n " << n << " k " << k;
    }
}

// backward(x, conj W) = conj(forward(conj x, W)), ±0 aside, in every layout;
// length 12 sums two sines in the other order for outputs 1, 5, 7, 11.
// For the straight-line lengths but 12 the backward output k is also the
// forward output n-k on the same input.
TEST(DirectLayouts, BackwardMirrorsForward)
{
    // Takes the vector by value and returns the negated-imaginary copy, leaving the argument
    // unchanged.
    auto conj = [](std::vector<cx> v) {
        for (auto& c : v) c.im = -c.im;
        return v;
    };
    uint32_t seed = 900;
    for (int n : kLengths) {
        for (const LayoutCase& l : {LayoutCase{1, 1, false}, LayoutCase{2, 3, false}, LayoutCase{2, 2, true}}) {
            if (l.pair && !kSingle) continue;
            DirectPlan f(n, -1, l.is, l.os, l.pair), b(n, 1, l.is, l.os, l.pair);
            ASSERT_TRUE(f.ok && b.ok);
            const int lanes = l.pair ? 2 : 1;
            const size_t count = size_t(n) * size_t(lanes);
            const auto x = test_values(count, seed++);
            // Positions j·is (and j·is + 1 for the pair).
            auto place = [&](const std::vector<cx>& v, int64_t stride) {
                std::vector<cx> buf(size_t(n * stride + 1));
                for (int j = 0; j < n; ++j)
                    for (int t = 0; t < lanes; ++t) buf[size_t(j * stride + t)] = v[size_t(j * lanes + t)];
                return buf;
            };
            // The whole n-element area is copied; the kernels below get W, or its conjugate Wc,
            // instead of the tables their plans built.
            const size_t tw = size_t(n);  // the whole twiddle area of the block
            std::vector<cx> W(f.table(), f.table() + tw), Wc = conj(W);
            std::vector<cx> in_b = place(x, l.is), in_f = place(conj(x), l.is);
            std::vector<cx> out_b(size_t(n * l.os + 1)), out_f(out_b.size());
            // A kernel is called with output, input, byte strides (element stride·E), table and
            // aux block, in that order.
            b.kernel()(out_b.data(), in_b.data(), l.is * E, l.os * E, Wc.data(), b.p.aux);
            f.kernel()(out_f.data(), in_f.data(), l.is * E, l.os * E, W.data(), f.p.aux);
            for (int k = 0; k < n; ++k)
                for (int t = 0; t < lanes; ++t) {
                    const cx B = out_b[size_t(k * l.os + t)], F = out_f[size_t(k * l.os + t)];
                    // Length 12's outputs 1, 5, 7 and 11 are only checked near in the real part;
                    // the other outputs must mirror exactly.
                    const bool exempt = n == 12 && (k == 1 || k == 5 || k == 7 || k == 11);
                    if (exempt) {
                        EXPECT_NEAR(B.re, F.re, 1e-2);
                        continue;
                    }
                    // Conjugate symmetry: B.re equals F.re and B.im equals -F.im, ignoring the
                    // sign of zero.
                    ASSERT_TRUE(same_but_zero_sign(B.re, F.re) && same_but_zero_sign(B.im, -F.im))
                        << "n " << n << " k " << k << " is " << l.is;
                }
            // The same-input mirror is checked only for straight-line lengths other than 12,
            // following the comment above the test.
            if (two_pass(n) || n == 12) continue;
            // Same input, mirrored outputs.
            std::vector<cx> out_f2(out_b.size());
            f.kernel()(out_f2.data(), in_b.data(), l.is * E, l.os * E, W.data(), f.p.aux);
            for (int k = 0; k < n; ++k)
                for (int t = 0; t < lanes; ++t) {
                    // The modulo maps k = 0 to 0. For n = 8 and k = 3, the backward output is
                    // compared with forward output 5.
                    const cx B = out_b[size_t(k * l.os + t)], F = out_f2[size_t(((n - k) % n) * l.os + t)];
                    ASSERT_TRUE(same_but_zero_sign(B.re, F.re) && same_but_zero_sign(B.im, F.im))
                        << "n " << n << " k " << k;
                }
        }
    }
}

// ---- two-pass kernels against a scalar model ------------------------------------

struct M {
    // Scalar model operations. Each result component is formed separately, in the order a kernel
    // is expected to round.
    static cx add(cx a, cx b) { return {a.re + b.re, a.im + b.im}; }
    static cx sub(cx a, cx b) { return {a.re - b.re, a.im - b.im}; }
    static cx mul(fft_real c, cx b) { return {c * b.re, c * b.im}; }
    // One rounding per component: fma computes a + c·b and fms computes a - c·b, both by std::fma,
    // the latter with -c.
    static cx fma(cx a, fft_real c, cx b) { return {std::fma(c, b.re, a.re), std::fma(c, b.im, a.im)}; }
    static cx fms(cx a, fft_real c, cx b) { return {std::fma(-c, b.re, a.re), std::fma(-c, b.im, a.im)}; }
    // plus_i returns (a.re - b.im, a.im + b.re), and minus_i mirrors it.
    static cx plus_i(cx a, cx b) { return {a.re - b.im, a.im + b.re}; }   // a + i·b
    static cx minus_i(cx a, cx b) { return {a.re + b.im, a.im - b.re}; }  // a - i·b
};

fft_real konst(uint32_t float_bits, double value)
{
    // The float build takes each constant from its given bit pattern; the double build converts
    // the decimal value.
    if constexpr (kSingle)
        return std::bit_cast<float>(float_bits);
    else
        return fft_real(value);
}

// The constants of the two-pass kernels (sines as magnitudes).
const fft_real c30 = konst(0x3F5DB3D7, 0.8660254037844387), s60 = c30, half = konst(0x3F000000, 0.5);
const fft_real c36 = konst(0x3F4F1BBD, 0.8090169943749475), s36 = konst(0x3F167918, 0.5877852522924731);
const fft_real c72 = konst(0x3E9E377A, 0.3090169943749474), s72 = konst(0x3F737871, 0.9510565162951535);
const fft_real cc = konst(0x3F6C835E, 0.9238795325112867), ss = konst(0x3EC3EF15, 0.3826834323650898);
// hh and hp have identical float bits; in the double build hp is one digit lower in the last
// decimal place. sub8 uses hh, and sub16 passes hp to its inner length-8 step.
const fft_real hh = konst(0x3F3504F3, 0.7071067811865476), hp = konst(0x3F3504F3, 0.7071067811865475);

using Vec = std::vector<cx>;

// Lengths 3, 6, 12, 10: S = s·sine, X_k = A + i·B, X_(N-k) = A - i·B.
Vec sub3(const Vec& a, int s)
{
    // t and u are the sum and difference of the symmetric pair. A = a0 - t/2 and B = s·sin60·u, so
    // X1 = A + iB and X2 = A - iB for either sign s.
    const cx t = M::add(a[1], a[2]), u = M::sub(a[1], a[2]);
    const cx A = M::fma(a[0], -half, t), B = M::mul(s * s60, u);
    return {M::add(t, a[0]), M::plus_i(A, B), M::minus_i(A, B)};
}

Vec sub6(const Vec& a, int s)
{
    // e and d pair inputs 0 and 3; t1, u1 pair inputs 1 and 5, and t2, u2 pair inputs 2 and 4.
    // Outputs k and 6-k share A and B.
    const cx e = M::add(a[0], a[3]), d = M::sub(a[0], a[3]);
    const cx t1 = M::add(a[1], a[5]), u1 = M::sub(a[1], a[5]), t2 = M::add(a[2], a[4]), u2 = M::sub(a[2], a[4]);
    const cx p = M::add(t1, t2), q = M::sub(t1, t2), r = M::add(u1, u2), v = M::sub(u1, u2);
    Vec y(6);
    y[0] = M::add(e, p);
    y[3] = M::sub(d, q);
    cx A = M::fma(d, half, q), B = M::mul(s * s60, r);
    y[1] = M::plus_i(A, B);
    y[5] = M::minus_i(A, B);
    A = M::fms(e, half, p);
    B = M::mul(s * s60, v);
    y[2] = M::plus_i(A, B);
    y[4] = M::minus_i(A, B);
    return y;
}

Vec sub12(const Vec& a, int s)
{
    // Symmetric pairs j and 12-j give t[j] and u[j]; t[0] and u[0] stay unused. e and d come from
    // inputs 0 and 6.
    const cx e = M::add(a[0], a[6]), d = M::sub(a[0], a[6]);
    cx t[6], u[6];
    for (int j = 1; j <= 5; ++j) {
        t[j] = M::add(a[size_t(j)], a[size_t(12 - j)]);
        u[j] = M::sub(a[size_t(j)], a[size_t(12 - j)]);
    }
    const cx p = M::add(t[1], t[5]), q = M::sub(t[1], t[5]), r = M::add(u[1], u[5]), v = M::sub(u[1], u[5]);
    const cx P = M::add(t[2], t[4]), Q = M::sub(t[2], t[4]), R = M::add(u[2], u[4]), V = M::sub(u[2], u[4]);
    const fft_real S30 = s * half, S60 = s * s60;
    Vec y(12);
    const cx g = M::add(P, e), h = M::add(p, t[3]);
    y[0] = M::add(g, h);
    y[6] = M::sub(g, h);
    cx A = M::fma(M::fma(d, c30, q), half, Q), B = M::fma(M::mul(S30, r), S60, R);
    // u[3] enters B with the sign of the transform: subtracted forward, added backward.
    B = s < 0 ? M::sub(B, u[3]) : M::add(B, u[3]);
    y[1] = M::plus_i(A, B);
    y[11] = M::minus_i(A, B);
    A = M::fma(M::sub(e, t[3]), half, M::sub(p, P));
    B = M::mul(S60, M::add(v, V));
    y[2] = M::plus_i(A, B);
    y[10] = M::minus_i(A, B);
    A = M::sub(d, Q);
    B = M::sub(u[3], r);
    // For outputs 3 and 9 the rotation order depends on s, so these pairs swap plus_i and minus_i
    // between directions.
    y[3] = s < 0 ? M::plus_i(A, B) : M::minus_i(A, B);
    y[9] = s < 0 ? M::minus_i(A, B) : M::plus_i(A, B);
    A = M::fms(M::fms(M::add(e, t[3]), half, p), half, P);
    B = M::fms(M::mul(S60, v), S60, V);
    y[4] = M::plus_i(A, B);
    y[8] = M::minus_i(A, B);
    A = M::fma(M::fms(d, c30, q), half, Q);
    B = M::fms(M::mul(S30, r), S60, R);
    B = s < 0 ? M::sub(B, u[3]) : M::add(B, u[3]);
    y[5] = M::plus_i(A, B);
    y[7] = M::minus_i(A, B);
    return y;
}

Vec sub10(const Vec& a, int s)
{
    // e and d come from inputs 0 and 5, and t[j], u[j] from pairs j and 10-j. Index 0 of t, u, A
    // and B stays unused.
    const cx e = M::add(a[0], a[5]), d = M::sub(a[0], a[5]);
    cx t[5], u[5];
    for (int j = 1; j <= 4; ++j) {
        t[j] = M::add(a[size_t(j)], a[size_t(10 - j)]);
        u[j] = M::sub(a[size_t(j)], a[size_t(10 - j)]);
    }
    const cx p = M::add(t[1], t[4]), q = M::sub(t[1], t[4]), r = M::add(u[1], u[4]), v = M::sub(u[1], u[4]);
    const cx P = M::add(t[2], t[3]), Q = M::sub(t[2], t[3]), R = M::add(u[2], u[3]), V = M::sub(u[2], u[3]);
    const fft_real S36 = s * s36, S72 = s * s72;
    Vec y(10);
    y[0] = M::add(e, M::add(p, P));
    y[5] = M::sub(d, M::sub(q, Q));
    const cx A[5] = {{}, M::fma(M::fma(d, c36, q), c72, Q), M::fma(M::fms(e, c36, P), c72, p),
                     M::fms(M::fms(d, c72, q), c36, Q), M::fma(M::fms(e, c36, p), c72, P)};
    const cx B[5] = {{}, M::fma(M::mul(S36, r), S72, R), M::fma(M::mul(S36, V), S72, v),
                     M::fms(M::mul(S72, r), S36, R), M::fms(M::mul(S36, v), S72, V)};
    // Output m gets A[m] + i·B[m], and output 10-m gets A[m] - i·B[m].
    for (int m = 1; m <= 4; ++m) {
        y[size_t(m)] = M::plus_i(A[m], B[m]);
        y[size_t(10 - m)] = M::minus_i(A[m], B[m]);
    }
    return y;
}

// Lengths 2, 8, 16 with ρ = -i forward, +i backward: A + ρB and A - ρB.
cx rho_plus(cx A, cx B, int s) { return s < 0 ? M::minus_i(A, B) : M::plus_i(A, B); }
cx rho_minus(cx A, cx B, int s) { return s < 0 ? M::plus_i(A, B) : M::minus_i(A, B); }

Vec sub2(const Vec& a, int) { return {M::add(a[0], a[1]), M::sub(a[0], a[1])}; }

Vec sub8h(const Vec& a, int s, fft_real ht)
{
    cx e[4], d[4];
    for (int j = 0; j < 4; ++j) {
        e[j] = M::add(a[size_t(j)], a[size_t(j + 4)]);
        d[j] = M::sub(a[size_t(j)], a[size_t(j + 4)]);
    }
    const cx p = M::add(e[0], e[2]), q = M::add(e[1], e[3]), u = M::sub(e[0], e[2]), v = M::sub(e[1], e[3]);
    Vec X(8);
    X[0] = M::add(p, q);
    X[4] = M::sub(p, q);
    X[2] = rho_plus(u, v, s);
    X[6] = rho_minus(u, v, s);
    // ht is hh for a length-8 transform and hp when sub8h serves as sub16's even half.
    const cx g = M::mul(hh, M::sub(d[1], d[3])), t = M::mul(ht, M::add(d[1], d[3]));
    cx A = M::add(d[0], g), B = M::add(d[2], t);
    X[1] = rho_plus(A, B, s);
    X[7] = rho_minus(A, B, s);
    A = M::sub(d[0], g);
    B = M::sub(d[2], t);
    X[5] = rho_plus(A, B, s);
    X[3] = rho_minus(A, B, s);
    return X;
}

Vec sub8(const Vec& a, int s) { return sub8h(a, s, hh); }

Vec sub16(const Vec& a, int s)
{
    Vec e(8);
    cx d[8];
    for (int j = 0; j < 8; ++j) {
        e[size_t(j)] = M::add(a[size_t(j)], a[size_t(j + 8)]);
        d[j] = M::sub(a[size_t(j)], a[size_t(j + 8)]);
    }
    // The even outputs of 16 are the length-8 transform of the half sums e, placed by X[2m] =
    // Y[m].
    const Vec Y = sub8h(e, s, hp);
    Vec X(16);
    for (int m = 0; m < 8; ++m) X[size_t(2 * m)] = Y[size_t(m)];
    cx p[4], q[4];
    for (int j = 1; j <= 3; ++j) {
        p[j] = M::add(d[j], d[8 - j]);
        q[j] = M::sub(d[j], d[8 - j]);
    }
    const cx w = M::mul(hh, q[2]), z = M::mul(hp, p[2]);
    cx P = M::add(d[0], w), Q = M::add(d[4], z);
    cx U = M::fma(M::mul(cc, q[1]), ss, q[3]), V = M::fma(M::mul(cc, p[3]), ss, p[1]);
    X[1] = rho_plus(M::add(P, U), M::add(Q, V), s);
    X[15] = rho_minus(M::add(P, U), M::add(Q, V), s);
    X[9] = rho_plus(M::sub(P, U), M::sub(Q, V), s);
    X[7] = rho_minus(M::sub(P, U), M::sub(Q, V), s);
    P = M::sub(d[0], w);
    Q = M::sub(d[4], z);
    U = M::fma(M::mul(-ss, q[1]), cc, q[3]);
    V = M::fms(M::mul(cc, p[1]), ss, p[3]);
    X[5] = rho_plus(M::add(P, U), M::add(Q, V), s);
    X[11] = rho_minus(M::add(P, U), M::add(Q, V), s);
    X[13] = rho_plus(M::sub(P, U), M::sub(Q, V), s);
    X[3] = rho_minus(M::sub(P, U), M::sub(Q, V), s);
    return X;
}

// x·w: each component's first product alone, the second fused in; the float
// kernels form the first product as a fused step onto +0 (so an exact -0
// product becomes +0), the double kernels as a plain product.
cx twiddle_model(cx x, cx w, bool first_onto_plus_zero)
{
    // The plain products are replaced by fma onto +0 when the flag is set. Example: x.re = -0 and
    // w.re = 1 give -0 as a product but fma(-0, 1, +0) = +0.
    fft_real re1 = x.re * w.re, im1 = x.re * w.im;
    if (first_onto_plus_zero) {
        re1 = std::fma(x.re, w.re, fft_real(0));
        im1 = std::fma(x.re, w.im, fft_real(0));
    }
    // The second products are fused: re = re1 - x.im·w.im and im = im1 + x.im·w.re, each rounded
    // once.
    return {std::fma(-x.im, w.im, re1), std::fma(x.im, w.re, im1)};
}

using SubFn = Vec (*)(const Vec&, int);

// Pass 1 runs an L-point transform on each column j2 (inputs j1·M + j2) into buf[k1·M + j2]. Pass
// 2 twiddles row k1, runs an M-point transform, and writes output k1 + L·k2. Example: n = 30, k1 =
// 1, k2 = 4 gives X[13].
Vec two_pass_model(int n, int L, int Mlen, SubFn s1, SubFn s2, int s, const Vec& x, const Vec& plain_w,
                   bool first_onto_plus_zero)
{
    Vec buf(static_cast<size_t>(n)), X(static_cast<size_t>(n));
    for (int j2 = 0; j2 < Mlen; ++j2) {
        Vec a(static_cast<size_t>(L));
        for (int j1 = 0; j1 < L; ++j1) a[size_t(j1)] = x[size_t(j1 * Mlen + j2)];
        const Vec Y = s1(a, s);
        for (int k1 = 0; k1 < L; ++k1) buf[size_t(k1 * Mlen + j2)] = Y[size_t(k1)];
    }
    for (int k1 = 0; k1 < L; ++k1) {
        Vec a(static_cast<size_t>(Mlen));
        // Entry j = 0 takes no twiddle; the table holds factors only for j = 1 … M-1.
        a[0] = buf[size_t(k1 * Mlen)];
        for (int j = 1; j < Mlen; ++j)
            a[size_t(j)] = twiddle_model(buf[size_t(k1 * Mlen + j)], plain_w[size_t((Mlen - 1) * k1 + j - 1)],
                                         first_onto_plus_zero);
        const Vec Y = s2(a, s);
        for (int k2 = 0; k2 < Mlen; ++k2) X[size_t(k1 + L * k2)] = Y[size_t(k2)];
    }
    return X;
}

struct TwoPassCase {
    int n, L, M;
    SubFn s1, s2;
};

// Each two-pass length with its first and second sub-transform models, in factorize's order (L
// first).
const TwoPassCase kTwoPass[] = {{30, 3, 10, sub3, sub10},    {60, 6, 10, sub6, sub10},   {120, 12, 10, sub12, sub10},
                                {32, 16, 2, sub16, sub2},    {64, 8, 8, sub8, sub8},     {128, 16, 8, sub16, sub8},
                                {256, 16, 16, sub16, sub16}};

TEST(DirectTwoPass, KernelsEqualTheScalarModelOfTheirSubTransforms)
{
    uint32_t seed = 3000;
    for (const TwoPassCase& c : kTwoPass)
        for (int s : {-1, 1}) {
            const auto W = plain_table(c.n, uint64_t(c.L), uint64_t(c.M), s);
            for (int trial = 0; trial < 3; ++trial) {
                // Trial 0 uses random values, trials 1 and 2 exact ones; all must match the model
                // bit for bit.
                Vec x = trial == 0 ? fft_test::random_signal<cx>(c.n, seed++) : test_values(size_t(c.n), seed++);
                // kSingle selects the build's first-product rule: fused onto +0 in the float
                // build, plain in the double build.
                const Vec want = two_pass_model(c.n, c.L, c.M, c.s1, c.s2, s, x, W, kSingle);
                const Vec got = run_layout(c.n, s, 1, 1, false, x, {}, false);
                for (int k = 0; k < c.n; ++k)
                    ASSERT_TRUE(same(got[size_t(k)], want[size_t(k)]))
                        << "n " << c.n << " sign " << s << " k " << k << ": " << got[size_t(k)].re << ","
                        << got[size_t(k)].im << " model " << want[size_t(k)].re << "," << want[size_t(k)].im;
            }
        }
}

// Inputs of signed zeros only: in the float build some of them make the
// twiddle's first product an exact -0, which the kernels turn into +0 (a
// plain rounded product would keep -0 and change the sign of zero outputs).
TEST(DirectTwoPass, SignOfZeroTwiddleProducts)
{
    // Counts the cases where the two first-product rules disagree; the final check requires at
    // least one, so the test can tell them apart.
    int differing = 0;
    std::mt19937 gen(4242);
    for (const TwoPassCase& c : kTwoPass)
        for (int s : {-1, 1}) {
            const auto W = plain_table(c.n, uint64_t(c.L), uint64_t(c.M), s);
            for (int trial = 0; trial < 8; ++trial) {
                Vec x(size_t(c.n));
                for (auto& v : x) {
                    // Only +0 and -0 inputs, so every product is zero and only signs can differ.
                    v.re = (gen() & 1) ? fft_real(0) : -fft_real(0);
                    v.im = (gen() & 1) ? fft_real(0) : -fft_real(0);
                }
                const Vec want = two_pass_model(c.n, c.L, c.M, c.s1, c.s2, s, x, W, kSingle);
                const Vec other = two_pass_model(c.n, c.L, c.M, c.s1, c.s2, s, x, W, !kSingle);
                const Vec got = run_layout(c.n, s, 1, 1, false, x, {}, false);
                EXPECT_EQ(0, std::memcmp(got.data(), want.data(), size_t(c.n) * E)) << "n " << c.n;
                differing += std::memcmp(want.data(), other.data(), size_t(c.n) * E) != 0;
            }
        }
    EXPECT_GT(differing, 0) << "no case tells the two first-product rules apart";
}

// A kernel reads its table and nothing after it.
TEST(DirectTwoPass, ReadsOnlyItsTable)
{
    for (const TwoPassCase& c : kTwoPass)
        for (const LayoutCase& l : {LayoutCase{1, 1, false}, LayoutCase{2, 3, false}, LayoutCase{2, 2, true}}) {
            if (l.pair && !kSingle) continue;
            DirectPlan d(c.n, -1, l.is, l.os, l.pair);
            ASSERT_TRUE(d.ok);
            // Only the L·(M-1) real entries are copied. The copy is padded with NaN to n + 8
            // elements, so any read past the table would show as NaN in the outputs.
            const size_t count = size_t(c.L * (c.M - 1));
            std::vector<cx> table(d.table(), d.table() + count);
            cx nan;
            nan.re = nan.im = std::numeric_limits<fft_real>::quiet_NaN();
            table.resize(size_t(c.n) + 8, nan);
            const int lanes = l.pair ? 2 : 1;
            // n·is + 1 elements, so the pair's second lane at the last position fits.
            const auto x = test_values(size_t(c.n * l.is + 1), 77);
            std::vector<cx> a(size_t(c.n * l.os + 1)), b(a.size());
            // Runs on the padded copy with a null aux block; its output must equal the plan's own
            // run byte for byte.
            d.kernel()(a.data(), x.data(), l.is * E, l.os * E, table.data(), nullptr);
            d.run(x.data(), b.data());
            EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * E)) << c.n;
            for (int k = 0; k < c.n; ++k)
                for (int t = 0; t < lanes; ++t) ASSERT_FALSE(std::isnan(a[size_t(k * l.os + t)].re)) << c.n;
        }
}

// ---- exact cases --------------------------------------------------------------------

TEST(DirectExact, ImpulseAtZeroGivesAllOnes)
{
    for (int n : kLengths)
        for (int64_t sign : {int64_t(-1), int64_t(1)})
            for (const LayoutCase& l : {LayoutCase{1, 1, false}, LayoutCase{3, 2, false}, LayoutCase{2, 3, true}}) {
                if (l.pair && !kSingle) continue;
                // x is passed as both lanes, so in the pair layout every output of both transforms
                // must be exactly 1 + 0i.
                Vec x(size_t(n), cx{0, 0});
                x[0] = {1, 0};
                for (const cx& y : run_layout(n, sign, l.is, l.os, l.pair, x, x, false))
                    ASSERT_TRUE(y.re == 1 && y.im == 0) << "n " << n << " sign " << sign;
            }
}

TEST(DirectExact, EqualInputsOfThePowerOfTwoLengths)
{
    for (int n : {32, 64, 128, 256})
        for (int64_t sign : {int64_t(-1), int64_t(1)}) {
            // A constant input gives X0 = n times the value exactly (for n = 32: 24 - 48i) and
            // exactly zero elsewhere.
            const Vec x(size_t(n), cx{fft_real(0.75), fft_real(-1.5)});
            const Vec X = run_layout(n, sign, 1, 1, false, x, {}, false);
            EXPECT_TRUE(X[0].re == fft_real(0.75 * n) && X[0].im == fft_real(-1.5 * n)) << n;
            for (int k = 1; k < n; ++k) ASSERT_TRUE(X[size_t(k)].re == 0 && X[size_t(k)].im == 0) << n << " " << k;
        }
}

// The pool values, computed here from their rules: the nearest values to
// cos(2πm/n) and sin(2πm/n); in the double build the cosines and sines of
// the double angle (2π·m)/n for 8, 16 and the primes from 17, and three
// constants one unit from the nearest wherever they occur.
fft_real expected_pool(int n, int m, bool sine)
{
    // A long double angle, so the cast below gives the nearest fft_real value.
    const long double two_pi = 6.283185307179586476925286766559005768L;
    long double angle = two_pi * m / n;
    if (!kSingle) {
        // The double build takes these lengths from the double-precision angle (2π·m)/n, not the
        // long double one.
        if (n == 8 || n == 16 || n >= 17) angle = static_cast<long double>((2 * M_PI * m) / n);
        // q is whole only when 720·m is divisible by n. Example: n = 9, m = 2 gives q = 160, so
        // the double build returns the listed cos 80° constant. n = 12, m = 1 gives 60 and selects
        // cos 30°.
        const int q = 2 * m * 360 / n;  // twice the angle in degrees, when whole
        if (2 * m * 360 % n == 0) {
            if (sine && (q == 120 || q == 240)) return fft_real(0.8660254037844387);  // sin 60°, sin 120°
            if (!sine && q == 60) return fft_real(0.8660254037844387);                // cos 30°
            if (!sine && q == 144) return fft_real(0.3090169943749474);               // cos 72°
            if (!sine && q == 160) return fft_real(0.17364817766693033);              // cos 80°
        }
    }
    return static_cast<fft_real>(sine ? sinl(angle) : cosl(angle));
}

template <int F>
void check_pool()
{
    using Pf = direct_pools::Pool<F, false>;
    using Pb = direct_pools::Pool<F, true>;
    // The cosine must also match in the sign of zero via signbit; the sines are compared with ==.
    for (int m = 1; m <= direct_pools::PoolBits<F>::count; ++m) {
        const fft_real c = expected_pool(F, m, false), s = expected_pool(F, m, true);
        EXPECT_TRUE(same_but_zero_sign(Pf::cos(m), c) && std::signbit(Pf::cos(m)) == std::signbit(c))
            << "cos n " << F << " m " << m;
        EXPECT_EQ(Pf::sin(m), s) << "sin n " << F << " m " << m;
        // Forward pools store s as -sin, backward pools as +sin. The backward pool's c is the same
        // cosine.
        EXPECT_EQ(Pf::s(m), -s);
        EXPECT_EQ(Pb::s(m), s);
        EXPECT_EQ(Pb::c(m), c);
    }
}

TEST(DirectPools, ValuesFollowTheirRules)
{
    // Every tabled length except 2, 4 and the two-pass lengths.
    check_pool<3>();
    check_pool<5>();
    check_pool<6>();
    check_pool<7>();
    check_pool<8>();
    check_pool<9>();
    check_pool<10>();
    check_pool<11>();
    check_pool<12>();
    check_pool<13>();
    check_pool<16>();
    check_pool<17>();
    check_pool<19>();
    check_pool<23>();
    check_pool<29>();
    check_pool<31>();
    check_pool<37>();
}

// The double build's sin(2π/9): the nearest double in the single-transform
// pool, one unit below it in the radix-9 stage pool.
TEST(DirectPools, LengthNineSineDiffersFromTheStagePool)
{
#if !DAXO_FFT_DOUBLE
    // In the float build both pools hold the same value.
    EXPECT_EQ((direct_pools::Pool<9, true>::sin(1)), (stage_pools::Pool<9, true>::sin(1)));
#else
    {
        // In the double build the two values differ only in their lowest bit.
        EXPECT_EQ((std::bit_cast<uint64_t>(direct_pools::Pool<9, true>::sin(1))), 0x3fe491b7523c161dull);
        EXPECT_EQ((std::bit_cast<uint64_t>(stage_pools::Pool<9, true>::sin(1))), 0x3fe491b7523c161cull);
    }
#endif
    // The kernel uses it: an impulse at x1 gives (C_1, S_1) at output 1.
    Vec x(9, cx{0, 0});
    // With sign +1 and an impulse at position 1, X1 is the root itself, so its parts come straight
    // from the pool without rounding.
    x[1] = {1, 0};
    const Vec X = run_layout(9, 1, 1, 1, false, x, {}, false);
    EXPECT_EQ(X[1].im, (direct_pools::Pool<9, true>::sin(1)));
    EXPECT_EQ(X[1].re, (direct_pools::Pool<9, true>::cos(1)));
}

TEST(DirectExact, PrimeImpulseAtOneReturnsThePool)
{
    for (int n : {3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37})
        for (int64_t sign : {int64_t(-1), int64_t(1)})
            for (const LayoutCase& l : {LayoutCase{1, 1, false}, LayoutCase{2, 5, false}, LayoutCase{2, 2, true}}) {
                if (l.pair && !kSingle) continue;
                Vec x(size_t(n), cx{0, 0});
                x[1] = {1, 0};
                const Vec X = run_layout(n, sign, l.is, l.os, l.pair, x, x, false);
                // For each m up to (n-1)/2, X[m] must be (C_m, sign·S_m) and X[n-m] its conjugate,
                // in every lane.
                for (int m = 1; m <= (n - 1) / 2; ++m) {
                    const fft_real c = expected_pool(n, m, false), s = fft_real(sign) * expected_pool(n, m, true);
                    for (int t = 0; t < (l.pair ? 2 : 1); ++t) {
                        // run_layout returns lanes one after the other, so lane t's output m is at
                        // t·n + m.
                        const cx a = X[size_t(t * n + m)], b = X[size_t(t * n + n - m)];
                        ASSERT_TRUE(a.re == c && a.im == s && b.re == c && b.im == -s) << "n " << n << " m " << m;
                    }
                }
            }
}

// ---- golden results -------------------------------------------------------------------

uint64_t fnv1a(const Vec& v, uint64_t h)
{
    // Continues the chain from h over the raw bytes of v, so the final value depends on every case
    // and on their order.
    return fft_test::fnv1a(v.data(), v.size() * sizeof(cx), h);
}

#if DAXO_FFT_DOUBLE
// Each build checks its own recorded chain value.
constexpr uint64_t kDirectGolden = 0x7906e9e2bccfd4b3ull;
#else
constexpr uint64_t kDirectGolden = 0xff6be005e8b1f9bbull;
#endif

// Every kernel of the table on fixed data, with the tables its plans build.
TEST(DirectGolden, KernelOutputsAreIdenticalAcrossPlatforms)
{
    // Starts from the default basis of fft_test::fnv1a, as a fresh hash would.
    uint64_t h = 1469598103934665603ull;
    uint32_t seed = 6000;
    for (int n : kLengths)
        for (int64_t sign : {int64_t(-1), int64_t(1)})
            for (const LayoutCase& l : {LayoutCase{1, 1, false}, LayoutCase{2, 3, false}, LayoutCase{2, 2, true}}) {
                if (l.pair && !kSingle) continue;
                // The seed advances twice per case, even when y is unused. Reordering kLengths,
                // the signs, the layouts or the seeds changes the chain and the expected value.
                const Vec x = fft_test::random_signal<cx>(n, seed++), y = test_values(size_t(n), seed++);
                h = fnv1a(run_layout(n, sign, l.is, l.os, l.pair, x, y, false), h);
            }
    EXPECT_EQ(h, kDirectGolden) << std::hex << h;
}

}  // namespace
