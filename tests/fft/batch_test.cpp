// Batch solvers: each registry row is reached by the shapes it is meant
// for (its executor named in the plan), and its result matches a direct DFT
// in long double and a loop of single-transform plans; in place equals out
// of place.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fft/api_guru.h"
#include "fft/pool.h"
#include "fft/solvers.h"
#include "fft_test_batch.h"

namespace {

using namespace fft_test;
using batch_test::Shape;

// The executor that takes a shape; "" when no plan is made.
std::string executor_of(const Shape& s, bool in_place)
{
    // One-element arrays suffice because the plan is only built and destroyed, never run. In place
    // is expressed by passing the same pointer as both input and output.
    std::vector<fft_complex> a(1), b(1);
    FftPlan* p = batch_test::make_plan(s, a.data(), in_place ? a.data() : b.data(), -1);
    // A refused shape yields an empty name, which matches no executor in the tables.
    std::string name = p ? p->executor_name : "";
    batch_test::destroy(p);
    return name;
}

// Selects the single- or double-precision column of the expected tables, since several shapes
// route differently by precision. For example, count 2 at stride 64 becomes a pair in single
// precision but a transpose row in double.
constexpr bool kSingle = sizeof(fft_real) == 4;

TEST(BatchRows, EachShapeReachesItsRow)
{
    // Shapes read as n, is, os, count, idist, odist. For example, {256,256,256,5,1,1} is five
    // adjacent columns of length 256, and {12,1,1,3,12,12} is three back-to-back transforms of 12.
    struct Case {
        const char* what;
        Shape s;
        bool in_place;
        const char* single;  // executor in each build
        const char* dbl;
    } cases[] = {
        {"contiguous batch", {12, 1, 1, 3, 12, 12}, false, "execute_many", "execute_many"},
        {"row 7: columns of length 256", {256, 256, 256, 5, 1, 1}, false, "execute_bufferization",
         "execute_bufferization"},
        {"row 7 wants n >= 256", {255, 255, 255, 5, 1, 1}, false, "execute_many_parallel",
         "execute_many"},
        {"row 7 wants batch distances 1", {256, 256, 256, 2, 2, 2}, false, "execute_many",
         "execute_many"},
        {"row 8: transposed in, contiguous out", {16, 16, 1, 5, 1, 16}, false,
         "execute_indirect_before", "execute_indirect_before"},
        {"row 8 in place", {16, 16, 1, 5, 1, 16}, true, "execute_indirect_before",
         "execute_indirect_before"},
        {"row 9: interleaved, stride 64", {1026, 64, 64, 3, 1, 1}, false,
         "execute_many_transpose", "execute_many_transpose"},
        {"row 9: count 2 is a pair in single precision", {1026, 64, 64, 2, 1, 1}, false,
         "execute_1d_discrete", "execute_many_transpose"},
        {"row 9 wants a power-of-two stride", {580, 113, 113, 3, 1, 1}, false,
         "execute_many_parallel", "execute_many"},
        {"row 10 needs a plan made in place", {1024, 1, 8, 8, 1024, 1}, false, "execute_many",
         "execute_many"},
        {"row 10: in place", {1024, 1, 8, 8, 1024, 1}, true, "execute_many_post_transpose",
         "execute_many_post_transpose"},
        {"row 10 below its size (single)", {1023, 1, 8, 8, 1023, 1}, true, "execute_many",
         "execute_many_post_transpose"},
        {"row 10 at its size (double)", {256, 1, 8, 8, 256, 1}, true, "execute_many",
         "execute_many_post_transpose"},
        {"row 10 below its size (double)", {255, 1, 8, 8, 255, 1}, true, "execute_many",
         "execute_many"},
        {"row 11: interleaved pairs", {16, 3, 3, 3, 1, 1}, false, "execute_many_parallel",
         "execute_many"},
        {"row 11 in place, each output on its own input", {16, 3, 3, 3, 1, 1}, true,
         "execute_many_parallel", "execute_many"},
        // A pair's output would overwrite the next pair's input: the
        // buffered batch loop takes it.
        {"row 11 refuses in place with other output strides", {16, 3, 4, 3, 1, 1}, true,
         "execute_many", "execute_many"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(executor_of(c.s, c.in_place), kSingle ? c.single : c.dbl) << c.what;
}

// Every row's result against the reference and a loop of single plans, out
// of place and in place.
TEST(BatchRows, MatchReferenceAndSinglePlans)
{
    // Covers each row's routing shape plus variants with even and odd counts and unequal input and
    // output strides, so both the paired and leftover branches of the rows are checked
    // numerically.
    const Shape shapes[] = {
        {12, 1, 1, 3, 12, 12},       {60, 2, 4, 4, 1, 1},    {256, 256, 256, 5, 1, 1},
        {16, 16, 1, 5, 1, 16},       {1026, 64, 64, 3, 1, 1}, {1026, 64, 64, 4, 1, 1},
        {16, 3, 3, 3, 1, 1},         {16, 4, 4, 4, 1, 1},    {1024, 1, 8, 8, 1024, 1},
        {8, 1, 1, 4, 8, 16},         {30, 2, 1, 3, 64, 30},   {16, 3, 4, 3, 1, 1},
        {24, 13, 11, 11, 1, 1},
    };
    for (const Shape& s : shapes) {
        for (int sign : {-1, 1}) {
            // Names the shape and direction in any failure raised inside check_batch. Each shape
            // and sign is then checked both out of place and in place.
            SCOPED_TRACE(batch_test::describe(s) + (sign < 0 ? " forward" : " backward"));
            batch_test::check_batch(s, sign, false);
            batch_test::check_batch(s, sign, true);
        }
    }
}

// Row 7 with a last chunk shorter than the others: more than 255
// transforms through chunks of m, and the rest through the second child.
TEST(BatchRows, BufferizedRemainder)
{
    // 300 columns of length 512. The single build takes chunks of m = 128, so 300 = 2 × 128 + 44;
    // the double build takes m = 64, so 300 = 4 × 64 + 44. Either way the second child does the
    // last 44, and the first child records 44 as buf_rest.
    const Shape s = {512, 512, 512, 300, 1, 1};
    std::vector<fft_complex> a(1), b(1);
    FftPlan* p = batch_test::make_plan(s, a.data(), b.data(), -1);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->executor_name, "execute_bufferization");
    ASSERT_EQ(p->child_count, 2);
    const int64_t m = p->children[0].howmany_dims[0].n;
    EXPECT_EQ(m, kSingle ? 128 : 64);
    EXPECT_EQ(p->children[1].howmany_dims[0].n, 44);
    EXPECT_EQ(p->children[0].buf_rest, 44);
    batch_test::destroy(p);
    // After the structure checks, the same shape is also run and compared numerically.
    batch_test::check_batch(s, -1, false);
}

// Multi-dimensional batches peel one batch dimension per level.
TEST(BatchRows, NestedBatchDimensions)
{
    std::vector<fft_complex> in(2 * 3 * 40), out(in.size()), want(in.size());
    in = random_signal<fft_complex>(int64_t(in.size()), 7);
    const FftDim dims[1] = {{10, 1, 1}};
    // 24 transforms of length 10, packed densely. Batch sizes 2 × 3 × 4 with distances 120, 40 and
    // 10 place transform t at offset t * 10, which is what the reference loop below indexes.
    const FftDim batch[3] = {{2, 120, 120}, {3, 40, 40}, {4, 10, 10}};
    FftPlan p;
    ASSERT_TRUE(describe_guru(&p, GuruForm::DFT, false, 1, dims, 3, batch,
                              {in.data(), nullptr, out.data(), nullptr}, -1, nullptr));
    FftPlan* plan = plan_described(p);
    ASSERT_NE(plan, nullptr);
    EXPECT_STREQ(plan->executor_name, "execute_many");
    // The outer plan peels off the first batch dimension, so its child still carries the other
    // two.
    EXPECT_EQ(plan->children[0].howmany_rank, 2);
    plan->execute(plan, in.data(), out.data());
    // Each output bin is compared, within 1e-5 absolute, to a direct DFT using forward roots of 10
    // computed in ldc.
    const std::vector<ldc> w = roots(10, -1);
    for (int64_t t = 0; t < 24; ++t)
        for (int64_t k = 0; k < 10; ++k) {
            const ldc y = dft_bin(in.data() + t * 10, 1, 10, k, w);
            EXPECT_NEAR(double(out[size_t(t * 10 + k)].re), double(y.real()), 1e-5);
            EXPECT_NEAR(double(out[size_t(t * 10 + k)].im), double(y.imag()), 1e-5);
        }
    batch_test::destroy(plan);
}

}  // namespace

namespace {

// Plans made while the thread count is nt.
FftPlan* plan_with_threads(const Shape& s, void* in, void* out, int nt)
{
    // The thread count is process-wide state read at planning time. Resetting it to 1 straight
    // after keeps later plans in this process from inheriting nt.
    pool_set_nthreads(nt);
    FftPlan* p = batch_test::make_plan(s, in, out, -1);
    pool_set_nthreads(1);
    return p;
}

TEST(MultithreadRow, ChunksAndRefusals)
{
    // single_children and double_children give the expected child count for each build, with 0
    // meaning another executor must win. child_threads, when non-zero, is the thread count
    // expected on the first child; for example, the double-precision pair of 4096 under 8 threads
    // becomes 2 children of 4 threads each.
    struct Case {
        const char* what;
        Shape s;
        int nt;
        int single_children, double_children;  // 0: not this row
        int child_threads;
    } cases[] = {
        {"one thread", {1024, 1, 1, 100, 1024, 1024}, 1, 0, 0, 0},
        {"pair of 4096", {4096, 2, 2, 2, 1, 1}, 8, 0, 2, 4},
        {"3 of 1024", {1024, 3, 3, 3, 1, 1}, 8, 2, 3, 0},
        {"3 of 64: too little work", {64, 1, 1, 3, 64, 64}, 8, 0, 0, 0},
        {"100 of 1024, pairs", {1024, 100, 100, 100, 1, 1}, 8, 8, 7, 1},
        {"100 of 1024, distance n", {1024, 1, 1, 100, 1024, 1024}, 8, 8, 7, 1},
        {"1000 of 64", {64, 1, 1, 1000, 64, 64}, 8, 8, 8, 1},
    };
    std::vector<fft_complex> a(1), b(1);
    for (const Case& c : cases) {
        FftPlan* p = plan_with_threads(c.s, a.data(), b.data(), c.nt);
        ASSERT_NE(p, nullptr) << c.what;
        const int want = kSingle ? c.single_children : c.double_children;
        if (want == 0) {
            EXPECT_STRNE(p->executor_name, "execute_multithread") << c.what;
        } else {
            EXPECT_STREQ(p->executor_name, "execute_multithread") << c.what;
            EXPECT_EQ(p->child_count, want) << c.what;
            if (c.child_threads) {
                EXPECT_EQ(p->children[0].nthreads, c.child_threads) << c.what;
            }
        }
        batch_test::destroy(p);
    }
}

// 2, 8 and 64 threads compute exactly what one thread does.
TEST(MultithreadRow, ThreadCountsAgree)
{
    const Shape shapes[] = {
        {64, 1, 1, 200, 64, 64},  {1024, 1, 1, 24, 1024, 1024}, {60, 37, 37, 37, 1, 1},
        {16, 1, 2, 300, 16, 40},  {256, 256, 256, 40, 1, 1},
    };
    for (const Shape& s : shapes) {
        for (bool in_place : {false, true}) {
            // The arrays span the larger of the input and output extents, so in-place runs have
            // room for either side.
            const int64_t len = std::max(batch_test::extent(s.n, s.is, s.count, s.idist),
                                         batch_test::extent(s.n, s.os, s.count, s.odist));
            const std::vector<fft_complex> x = random_signal<fft_complex>(len, 3);
            std::vector<fft_complex> want;
            // One thread runs first and sets want, and every other count must match it byte for
            // byte. Splitting the batch across threads therefore may not change a single result
            // bit.
            for (int nt : {1, 2, 8, 64}) {
                std::vector<fft_complex> a = x, b(static_cast<size_t>(len));
                fft_complex* out = in_place ? a.data() : b.data();
                FftPlan* p = plan_with_threads(s, a.data(), out, nt);
                // Only in-place planning may be refused; break then skips the remaining thread
                // counts for this shape.
                if (!p) {
                    ASSERT_TRUE(in_place) << batch_test::describe(s);
                    break;
                }
                p->execute(p, a.data(), out);
                std::vector<fft_complex> got(out, out + len);
                if (nt == 1) {
                    want = got;
                } else {
                    EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(fft_complex)),
                              0)
                        << batch_test::describe(s) << " threads " << nt
                        << (in_place ? " in place" : "");
                }
                batch_test::destroy(p);
            }
        }
    }
    // Releases the pool workers started for the larger thread counts.
    pool_cleanup();
}

}  // namespace

namespace {

// Row 7's chunk count, from planning alone (no arrays).
TEST(BatchRows, BufferizedChunkCount)
{
    // m is the expected transform count per chunk of the first child. For example, count 7 on one
    // thread fits in one chunk of 7, while the same shape on two threads is refused.
    struct Case {
        const char* what;
        Shape s;
        int nt;
        int64_t m;  // 0: row 7 refuses
    } cases[] = {
        {"half-spectrum rows of 4096", {4096, 2049, 2049, 40, 1, 1}, 1, 20},
        {"half-spectrum rows need n >= 4096", {4094, 2048, 2048, 40, 1, 1}, 1, 0},
        {"count 7, one thread", {256, 256, 256, 7, 1, 1}, 1, 7},
        {"count 7, two threads", {256, 256, 256, 7, 1, 1}, 2, 0},
        {"count 200, one thread", {300, 300, 300, 200, 1, 1}, 1, 200},
    };
    for (const Case& c : cases) {
        pool_set_nthreads(c.nt);
        FftPlan p = {};
        // The arrays passed are null, so only the described problem is solved and nothing is
        // executed.
        const FftDim dims[1] = {{c.s.n, c.s.is, c.s.os}};
        const FftDim batch[1] = {{c.s.count, c.s.idist, c.s.odist}};
        ASSERT_TRUE(describe_guru(&p, GuruForm::DFT, true, 1, dims, 1, batch,
                                  {nullptr, nullptr, nullptr, nullptr}, -1, nullptr));
        p.nthreads = 1;  // the row reads the process-wide count, not the plan's
        // A result of zero means the bufferized row accepted the problem and filled p's children.
        const int got = solve_bufferized_problem(&p);
        EXPECT_EQ(got == 0, c.m != 0) << c.what;
        if (got == 0) {
            EXPECT_EQ(p.children[0].howmany_dims[0].n, c.m) << c.what;
        }
        // Frees the children the row allocated; p itself lives on the stack.
        release_plan_tree(&p);
        pool_set_nthreads(1);
    }
    pool_cleanup();
}

}  // namespace

namespace {

// The children each row makes for its edge shapes.
TEST(BatchRows, ChildrenOfTheRows)
{
    struct Case {
        const char* what;
        Shape s;
        const char* executor;
        int children;
        bool single_only;
    } cases[] = {
        {"row 9, odd count: a pair and a single", {1026, 64, 64, 3, 1, 1}, "execute_many_transpose",
         2, true},
        {"row 9, even count: one pair", {1026, 64, 64, 4, 1, 1}, "execute_many_transpose", 1, true},
        {"row 9 in double precision: one row child", {1026, 64, 64, 3, 1, 1},
         "execute_many_transpose", 1, false},
        {"row 11, count 3", {16, 3, 3, 3, 1, 1}, "execute_many_parallel", 2, true},
        {"row 11, count 4", {16, 4, 4, 4, 1, 1}, "execute_many_parallel", 1, true},
    };
    std::vector<fft_complex> a(1), b(1);
    for (const Case& c : cases) {
        // single_only cases run only in the single build and the others only in the double build,
        // because the row 9 split differs by precision.
        if (c.single_only != kSingle)
            continue;
        FftPlan* p = batch_test::make_plan(c.s, a.data(), b.data(), -1);
        ASSERT_NE(p, nullptr) << c.what;
        EXPECT_STREQ(p->executor_name, c.executor) << c.what;
        EXPECT_EQ(p->child_count, c.children) << c.what;
        batch_test::destroy(p);
    }
    // The loop row takes no rank-0 problem.
    FftPlan p = {};
    // Only the kind and one batch dimension of 4 are set, leaving rank zero; -1 signals the
    // refusal.
    p.kind = FFT_KIND_C2C;
    p.howmany_rank = 1;
    p.howmany_dims[0] = {4, 1, 1};
    EXPECT_EQ(solve_problem_dft_many(&p), -1);
}

}  // namespace
