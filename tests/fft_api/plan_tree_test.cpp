// Plan records, aligned blocks, plan trees and the planner.  Leaks and double
// frees are caught by the sanitizer build.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fft/plan.h"
#include "fft/solvers.h"

namespace {

// Masks the low six bits of the address, which are zero only on a 64-byte boundary; for example
// 0x1040 & 63 is 0, while 0x1048 & 63 is 8.
bool aligned64(const void* p) { return (reinterpret_cast<uintptr_t>(p) & 63) == 0; }

TEST(AlignedBlocks, AlignedZeroFilledAndReleased)
{
    // The sizes cover an empty request, one byte, one under and exactly one 64-byte line, an odd
    // size and 1 MiB, so both the empty case and multi-line blocks are checked.
    for (uint64_t bytes : {uint64_t(0), uint64_t(1), uint64_t(63), uint64_t(64), uint64_t(1000),
                           uint64_t(1) << 20}) {
        // Even a zero-byte request must give back a non-null, aligned pointer, and that pointer is
        // freed like any other.
        auto* p = static_cast<unsigned char*>(aligned_calloc(bytes));
        ASSERT_NE(p, nullptr) << bytes;
        EXPECT_TRUE(aligned64(p)) << bytes;
        for (uint64_t i = 0; i < bytes; ++i)
            ASSERT_EQ(p[i], 0) << bytes << " at " << i;
        // Writing every requested byte lets the sanitizer report a block shorter than asked; with
        // bytes 0 the memset writes nothing.
        std::memset(p, 0xFF, bytes);  // the whole request is usable
        aligned_free(p);
    }
    // Freeing null is expected to do nothing.
    aligned_free(nullptr);
}

// A request whose header would not fit in 64 bits is refused instead of
// wrapping to a small block.
TEST(AlignedBlocks, OverflowingRequestsGiveNull)
{
    // Each value is at most 71 below UINT64_MAX, so adding alignment room and a stored address
    // would pass the top of the range.
    for (uint64_t bytes : {UINT64_MAX, UINT64_MAX - 10, UINT64_MAX - 71})
        EXPECT_EQ(aligned_calloc(bytes), nullptr) << bytes;
}

// Only a stored address 1 to 72 bytes below the pointer is released; any
// other word is ignored (the sanitizer would report a bad free).
TEST(AlignedBlocks, ForeignPointersAreIgnored)
{
    // buf is 64-aligned and p sits 128 bytes in, so the 8 bytes just below p lie inside the array
    // and can hold any candidate word.
    alignas(64) unsigned char buf[256] = {};
    unsigned char* p = buf + 128;
    // Each candidate breaks the 1-to-72-bytes-below rule: equal to p, 8 above it, 73 below it (one
    // past the limit), or zero.
    const uintptr_t words[] = {reinterpret_cast<uintptr_t>(p),        // not below
                               reinterpret_cast<uintptr_t>(p) + 8,    // above
                               reinterpret_cast<uintptr_t>(p) - 73,   // too far below
                               0};
    for (uintptr_t w : words) {
        // Puts the candidate word in the 8 bytes just below p, where this test expects the stored
        // block address to be read.
        std::memcpy(p - 8, &w, 8);
        // If any candidate were taken as a block start, the free would hit a stack array and the
        // sanitizer would report it.
        aligned_free(p);
    }
}

TEST(PlanRecord, ElementSizes)
{
    // c is one complex element, made of two reals side by side.
    const uint64_t r = sizeof(fft_real), c = 2 * sizeof(fft_real);
    struct {
        FftKind kind;
        uint64_t in, out;
    } const cases[] = {{FFT_KIND_C2C, c, c},
                       {FFT_KIND_C2R, c, r},
                       {FFT_KIND_R2C, r, c},
                       {FFT_KIND_R2R, r, r},
                       {FFT_KIND_C2C_ROTATE, c, c}};
    // Each kind's sizes follow from which side is real; the rotate kind is complex on both sides.
    for (auto& k : cases) {
        uint64_t in = 0, out = 0;
        kind_element_sizes(k.kind, &in, &out);
        EXPECT_EQ(in, k.in) << k.kind;
        EXPECT_EQ(out, k.out) << k.kind;
    }
    // Pins the precision of this build: a complex element is 16 bytes with doubles and 8
    // otherwise.
    EXPECT_EQ(c, DAXO_FFT_DOUBLE ? 16u : 8u);
}

// Fills entries beyond rank and howmany_rank with markers such as 99, 9 and 77, so a copy that
// ignored the ranks would show up as a non-zero value in the child.
FftPlan rank2_problem()
{
    FftPlan p;
    // Zeroing first makes padding and unset fields zero, so the record has no indeterminate bytes.
    std::memset(&p, 0, sizeof p);
    p.kind = FFT_KIND_R2R;
    p.sign = -1;
    p.layout = FFT_LAYOUT_SPLIT;
    p.rank = 2;
    p.dims[0] = {4, 8, 8};
    p.dims[1] = {8, 1, 1};
    p.dims[2] = {99, 99, 99};  // beyond the rank: not copied
    p.r2r_kind[0] = 3;
    p.r2r_kind[1] = 5;
    p.r2r_kind[2] = 9;
    p.howmany_rank = 1;
    p.howmany_dims[0] = {3, 32, 40};
    p.howmany_dims[1] = {77, 77, 77};
    // The four buffer pointers serve only as distinct non-null addresses to compare; nothing reads
    // through them.
    p.in = &p;
    p.ii = &p.dims;
    p.out = &p.sign;
    p.io = &p.rank;
    p.nthreads = 6;
    p.work = &p.kind;  // result part: never copied
    p.work_size = 0;
    return p;
}

TEST(PlanRecord, NewChildCopiesTheProblemOnly)
{
    const FftPlan parent = rank2_problem();
    // The child comes from the heap and is released here with std::free.
    FftPlan* child = new_child_plan(&parent);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->kind, parent.kind);
    EXPECT_EQ(child->sign, parent.sign);
    EXPECT_EQ(child->layout, parent.layout);
    EXPECT_EQ(child->rank, 2);
    EXPECT_EQ(child->dims[1].n, 8);
    EXPECT_EQ(child->dims[0].is, 8);
    // The parent holds 99 here, but only the first rank entries are copied and the rest start at
    // zero.
    EXPECT_EQ(child->dims[2].n, 0);
    EXPECT_EQ(child->r2r_kind[1], 5);
    EXPECT_EQ(child->r2r_kind[2], 0);
    EXPECT_EQ(child->howmany_rank, 1);
    EXPECT_EQ(child->howmany_dims[0].os, 40);
    EXPECT_EQ(child->howmany_dims[1].n, 0);
    EXPECT_EQ(child->in, parent.in);
    EXPECT_EQ(child->ii, parent.ii);
    EXPECT_EQ(child->out, parent.out);
    EXPECT_EQ(child->io, parent.io);
    EXPECT_EQ(child->nthreads, 6);
    EXPECT_EQ(child->work, nullptr);
    std::free(child);

    // With no parent the child is all zeros, byte for byte.
    FftPlan* blank = new_child_plan(nullptr);
    ASSERT_NE(blank, nullptr);
    const FftPlan zero{};
    EXPECT_EQ(std::memcmp(blank, &zero, sizeof zero), 0);
    std::free(blank);
}

TEST(PlanRecord, CopyProblemKeepsTheResultPart)
{
    const FftPlan src = rank2_problem();
    FftPlan dst{};
    int lent = 0;
    dst.work = &lent;
    dst.aux = &lent;
    dst.child_count = 3;
    dst.dims[2] = {5, 6, 7};
    dst.executor_name = "x";
    // Only the problem entries within rank are overwritten; dims[2] keeps 5 because rank is 2, and
    // work, aux, child_count and executor_name stay untouched.
    copy_problem(&src, &dst);
    EXPECT_EQ(dst.work, &lent);
    EXPECT_EQ(dst.aux, &lent);
    EXPECT_EQ(dst.child_count, 3);
    EXPECT_EQ(dst.dims[2].n, 5);
    EXPECT_STREQ(dst.executor_name, "x");
    EXPECT_EQ(dst.dims[1].n, 8);
    // A null source or destination must return without touching anything.
    copy_problem(nullptr, &dst);
    copy_problem(&src, nullptr);
}

TEST(PlanRecord, CopyHelpersIgnoreNullAndEmpty)
{
    FftDim a[2] = {{1, 2, 3}, {4, 5, 6}}, b[2] = {};
    // A count of 0 or a null on either side copies nothing, so b[0] is still zero until the real
    // copy below.
    copy_dim_records(b, a, 0);
    copy_dim_records(nullptr, a, 2);
    copy_dim_records(b, nullptr, 2);
    EXPECT_EQ(b[0].n, 0);
    copy_dim_records(b, a, 2);
    EXPECT_EQ(b[1].os, 6);
    int32_t x[3] = {7, 8, 9}, y[3] = {};
    // A negative count or a null destination copies nothing; a count of 2 fills y[0] and y[1] and
    // leaves y[2] at 0.
    update_child_dims(y, x, -1);
    update_child_dims(nullptr, x, 3);
    EXPECT_EQ(y[0], 0);
    update_child_dims(y, x, 2);
    EXPECT_EQ(y[1], 8);
    EXPECT_EQ(y[2], 0);
    // A zero or negative child count gives null instead of an empty block.
    EXPECT_EQ(alloc_child_plans(0), nullptr);
    EXPECT_EQ(alloc_child_plans(-2), nullptr);
}

// A tree with owned and lent blocks at several levels: every owned block is
// freed once, lent ones stay, and a second release frees nothing.
TEST(PlanTree, ReleaseFreesOwnedBlocksOnce)
{
    FftPlan root{};
    // Root owns both blocks: work is marked owned by a non-zero work_size, and aux by aux_owned.
    root.work = aligned_calloc(100);
    root.work_size = 100;
    root.aux = aligned_calloc(64);
    root.aux_size = 64;
    root.aux_owned = 1;
    root.child_count = 2;
    root.children = alloc_child_plans(2);
    ASSERT_NE(root.children, nullptr);

    FftPlan& a = root.children[0];
    // Child a shares root's blocks, and its work_size 0 and aux_owned 0 mark them as lent. They
    // must therefore be freed once, through root.
    a.work = root.work;  // lent by the parent
    a.work_size = 0;
    a.aux = root.aux;  // lent: a size but no ownership
    a.aux_size = 64;
    a.aux_owned = 0;
    a.child_count = 1;
    // The grandchild copies root's problem and owns its own 8-byte aux one level deeper.
    a.children = new_child_plan(&root);
    a.children->aux = aligned_calloc(8);
    a.children->aux_size = 8;
    a.children->aux_owned = 1;

    FftPlan& b = root.children[1];
    b.work = aligned_calloc(16);
    b.work_size = 16;
    // children is left null, so the release must not walk five records that do not exist.
    b.child_count = 5;  // a count without a block: no children
    b.execute = execute_nop;
    b.executor_name = "execute_nop";

    // The release clears root's pointers, sizes and flags, which is why the second call below has
    // nothing left to free.
    release_plan_tree(&root);
    EXPECT_EQ(root.children, nullptr);
    EXPECT_EQ(root.child_count, 0);
    EXPECT_EQ(root.work, nullptr);
    EXPECT_EQ(root.work_size, 0u);
    EXPECT_EQ(root.aux, nullptr);
    EXPECT_EQ(root.aux_owned, 0);
    release_plan_tree(&root);
    release_plan_tree(nullptr);
}

TEST(PlanTree, LentPointersSurviveAndTheRestIsKept)
{
    // A stack address in work or aux would fault if freed, so this test passes only if lent
    // pointers are left alone.
    int stack_block = 0;
    FftPlan p{};
    p.work = &stack_block;  // work_size 0: lent
    p.aux = &stack_block;   // aux_owned 0: lent
    p.aux_size = 4;
    p.child_count = 2;      // children NULL: nothing visited
    p.execute = execute_nop;
    p.executor_name = "execute_nop";
    p.dims[0] = {8, 1, 1};
    // The release leaves lent pointers, aux_size, child_count, the executor and the problem fields
    // exactly as they were.
    release_plan_tree(&p);
    EXPECT_EQ(p.work, &stack_block);
    EXPECT_EQ(p.aux, &stack_block);
    EXPECT_EQ(p.aux_size, 4u);
    EXPECT_EQ(p.child_count, 2);
    EXPECT_EQ(p.execute, execute_nop);
    EXPECT_EQ(p.dims[0].n, 8);
}

// The double-precision build lacks the parallel-pair row; every later row
// moves up by one.
TEST(Registry, RowsInTrialOrder)
{
    // shift is 1 in the double build, where every row from index 11 on sits one place earlier.
    const int shift = DAXO_FFT_DOUBLE ? 1 : 0;
    EXPECT_EQ(kSolverCount, 37 - shift);
    EXPECT_EQ(solver_registry[0].solve, solve_problem_rearrange_inplace);
    EXPECT_EQ(solver_registry[3].solve, solve_problem_nop);
    EXPECT_EQ(solver_registry[10].solve, solve_problem_dft_many_post_transpose);
#if DAXO_FFT_DOUBLE
    EXPECT_EQ(solver_registry[11].solve, solve_problem_c2r_direct);
#else
    EXPECT_EQ(solver_registry[11].solve, solve_problem_dft_many_parallel);
#endif
    EXPECT_EQ(solver_registry[20 - shift].solve, solve_problem_dft_many);
    EXPECT_EQ(solver_registry[24 - shift].solve, solve_problem_dft_direct);
    EXPECT_EQ(solver_registry[25 - shift].solve, solve_problem_c2c_1d);
    EXPECT_EQ(solver_registry[36 - shift].solve, solve_problem_dft_many_transpose_rotate);
    // Every row must have a solver, and its name must start with "solve_".
    for (const SolverEntry& row : solver_registry) {
        ASSERT_NE(row.solve, nullptr);
        EXPECT_EQ(std::string(row.name).rfind("solve_", 0), 0u) << row.name;
    }
}

// Builds one complex transform of length n with unit strides. Each batch dimension holds count
// transforms spaced n apart, so the transforms do not overlap.
FftPlan complex_problem(int64_t n, int howmany_rank, int64_t count)
{
    FftPlan p{};
    p.kind = FFT_KIND_C2C;
    p.sign = -1;
    p.layout = FFT_LAYOUT_INTERLEAVED;
    p.rank = 1;
    p.dims[0] = {n, 1, 1};
    p.howmany_rank = howmany_rank;
    for (int i = 0; i < howmany_rank; ++i)
        p.howmany_dims[i] = {count, n, n};
    p.nthreads = 1;
    return p;
}

TEST(Planner, BatchOfOneIsASingleTransform)
{
    // A batch of one length-1 transform: the planner drops the batch, setting howmany_rank to 0,
    // and picks the no-op executor.
    FftPlan p = complex_problem(1, 1, 1);
    ASSERT_EQ(plan_solve(&p), 0);
    EXPECT_EQ(p.howmany_rank, 0);
    // Only howmany_rank is cleared; the dropped entry itself is not reset.
    EXPECT_EQ(p.howmany_dims[0].n, 1);  // the entry keeps its values
    EXPECT_EQ(p.execute, execute_nop);
    EXPECT_STREQ(p.executor_name, "execute_nop");
    // The release still runs so that any blocks the planner attached are freed.
    release_plan_tree(&p);
}

TEST(Planner, IdentitySolverTakesLengthOneOnly)
{
    struct Case {
        const char* what;
        FftPlan p;
        bool taken;
    } cases[] = {
        {"rank 1 length 1", complex_problem(1, 0, 0), true},
        {"batch of 4", complex_problem(1, 1, 4), true},
        {"two batch dimensions", complex_problem(1, 2, 4), false},
        {"length 2", complex_problem(2, 0, 0), false},
        {"rank 0", complex_problem(1, 0, 0), true},
        {"rank 2", complex_problem(1, 0, 0), false},
        {"real-to-real", complex_problem(1, 0, 0), false},
    };
    // Cases 4 to 6 start as copies of the first case and are changed here, because the helper
    // cannot set these fields.
    cases[4].p.rank = 0;
    cases[5].p.rank = 2;
    cases[6].p.kind = FFT_KIND_R2R;
    for (Case& c : cases)
        EXPECT_EQ(solve_problem_nop(&c.p) == 0, c.taken) << c.what;
}

// A problem no row takes leaves the record owning nothing.
TEST(Planner, RefusedByAllOwnsNothing)
{
    FftPlan p = complex_problem(8, 0, 0);
    // The planner must report -1 and leave the record with no children, no work and no owned aux.
    // A null record also gives -1.
    p.kind = static_cast<FftKind>(5);  // a kind that no row takes
    EXPECT_EQ(plan_solve(&p), -1);
    EXPECT_EQ(p.children, nullptr);
    EXPECT_EQ(p.work_size, 0u);
    EXPECT_EQ(p.aux_owned, 0);
    EXPECT_EQ(plan_solve(nullptr), -1);
}

TEST(Planner, PairCase)
{
    auto pair = [](int64_t n, int64_t is, int64_t os, int64_t count, int64_t idist,
                   int64_t odist) {
        // The single batch entry set by complex_problem is replaced by the given distances.
        FftPlan p = complex_problem(n, 1, count);
        p.dims[0].is = is;
        p.dims[0].os = os;
        p.howmany_dims[0] = {count, idist, odist};
        return p;
    };
    struct Case {
        const char* what;
        FftPlan p;
        bool pair;
    } cases[] = {
        {"two interleaved", pair(60, 2, 2, 2, 1, 1), true},
        {"wider strides", pair(60, 4, 3, 2, 1, 1), true},
        {"unit strides overlap", pair(60, 1, 2, 2, 1, 1), false},
        {"three transforms", pair(60, 3, 3, 3, 1, 1), false},
        {"distance 2", pair(60, 4, 4, 2, 2, 1), false},
        {"prime factor 41", pair(82, 2, 2, 2, 1, 1), false},
        {"prime factor 37", pair(74, 2, 2, 2, 1, 1), true},
    };
    // Only the single-precision build has the pair layout.
    for (Case& c : cases)
        EXPECT_EQ(is_pair_case(&c.p), c.pair && !DAXO_FFT_DOUBLE) << c.what;
    // In single precision the rotate kind qualifies with the same interleaved layout, while
    // real-to-complex never does.
    FftPlan rotate = pair(16, 2, 2, 2, 1, 1);
    rotate.kind = FFT_KIND_C2C_ROTATE;
    EXPECT_EQ(is_pair_case(&rotate), !DAXO_FFT_DOUBLE);
    rotate.kind = FFT_KIND_R2C;
    EXPECT_FALSE(is_pair_case(&rotate));
}

}  // namespace
