// Read-only tables shared by the records of one plan: the chunks of the
// multithread batch solver hold one copy of their twiddles and Rader or
// Bluestein sequences whatever the thread count, and compute exactly what
// the one-thread plan computes; the shared blocks are counted so that each
// is freed once, by whichever record goes last.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "dft_reference.h"
#include "fft/api_guru.h"
#include "fft/batch.h"
#include "fft/pool.h"
#include "fft/solvers.h"

namespace {

using namespace fft_test;

struct Memory {
    uint64_t tables = 0;  // aux blocks the tree owns or shares, each counted once
    uint64_t work = 0;    // owned work buffers
};

void add_memory(const FftPlan* p, std::set<const void*>* seen, Memory* m)
{
    if (p->work && p->work_size)
        m->work += p->work_size;
    if (p->aux && p->aux_size && p->aux_owned && seen->insert(p->aux).second)
        m->tables += p->aux_size;
    for (int32_t i = 0; i < p->child_count; ++i)
        add_memory(&p->children[i], seen, m);
}

Memory memory_of(const FftPlan* p)
{
    std::set<const void*> seen;
    Memory m;
    add_memory(p, &seen, &m);
    return m;
}

// A contiguous forward batch of `count` transforms of length n planned for
// nt threads (the record's thread count, not the library's).
FftPlan* batch_plan(int64_t n, int64_t count, int64_t nt, void* in, void* out)
{
    const FftDim dims[1] = {{n, 1, 1}};
    const FftDim batch[1] = {{count, n, n}};
    FftPlan p;
    if (!describe_guru(&p, GuruForm::DFT, true, 1, dims, 1, batch, {in, nullptr, out, nullptr}, -1,
                       nullptr))
        return nullptr;
    p.nthreads = nt;
    return plan_described(p);
}

void destroy(FftPlan* p)
{
    release_plan_tree(p);
    std::free(p);
}

// Runs the plans on the arrays they were made with and compares their
// outputs bit for bit; frees both.
void run_both_and_compare(FftPlan* one, FftPlan* eight, const std::vector<fft_complex>& x,
                          std::vector<fft_complex>& want, std::vector<fft_complex>& got)
{
    auto* in = const_cast<fft_complex*>(x.data());
    one->execute(one, in, want.data());
    eight->execute(eight, in, got.data());
    EXPECT_EQ(std::memcmp(got.data(), want.data(), x.size() * sizeof(fft_complex)), 0);
    destroy(one);
    destroy(eight);
}

// Rader (with a four-step child in single precision), Bluestein, and a
// mixed-radix length; counts that leave a shorter last chunk.
struct BatchCase {
    int64_t n, count;
};
constexpr BatchCase kBatches[] = {{65537, 8}, {10007, 11}, {1009, 20}, {4096, 9}};

TEST(PlanTables, ThreadCountAddsWorkBuffersOnly)
{
    for (const BatchCase& c : kBatches) {
        SCOPED_TRACE("n " + std::to_string(c.n) + " count " + std::to_string(c.count));
        const size_t len = size_t(c.n * c.count);
        const std::vector<fft_complex> x = random_signal<fft_complex>(int64_t(len), uint32_t(c.n));
        std::vector<fft_complex> want(len), got(len);
        FftPlan* one = batch_plan(c.n, c.count, 1, const_cast<fft_complex*>(x.data()), want.data());
        FftPlan* eight = batch_plan(c.n, c.count, 8, const_cast<fft_complex*>(x.data()), got.data());
        ASSERT_NE(one, nullptr);
        ASSERT_NE(eight, nullptr);
        EXPECT_STREQ(eight->executor_name, "execute_multithread");
        const Memory m1 = memory_of(one), m8 = memory_of(eight);
        // One copy of every table, as with one thread (fewer bytes when
        // equal subplans of the one-thread tree share too); each chunk adds
        // at most the work buffers of the whole one-thread plan.
        EXPECT_LE(m8.tables, m1.tables);
        EXPECT_LE(m8.work, uint64_t(eight->child_count) * m1.work);
        run_both_and_compare(one, eight, x, want, got);
    }
    pool_cleanup();
}

// Plans made at once on several threads each use their own session: the
// same results as one plan made alone.
TEST(PlanTables, PlansMadeAtOnceOnSeveralThreads)
{
    const int64_t n = 10007, count = 6;
    const size_t len = size_t(n * count);
    const std::vector<fft_complex> x = random_signal<fft_complex>(int64_t(len), 7);
    std::vector<fft_complex> want(len);
    FftPlan* alone = batch_plan(n, count, 1, const_cast<fft_complex*>(x.data()), want.data());
    ASSERT_NE(alone, nullptr);
    alone->execute(alone, const_cast<fft_complex*>(x.data()), want.data());
    destroy(alone);

    std::vector<std::vector<fft_complex>> outs(4, std::vector<fft_complex>(len));
    std::vector<FftPlan*> plans(4, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            plans[t] = batch_plan(n, count, 3, const_cast<fft_complex*>(x.data()), outs[t].data());
        });
    for (std::thread& t : threads)
        t.join();
    for (int t = 0; t < 4; ++t) {
        ASSERT_NE(plans[t], nullptr);
        plans[t]->execute(plans[t], const_cast<fft_complex*>(x.data()), outs[t].data());
        EXPECT_EQ(std::memcmp(outs[t].data(), want.data(), len * sizeof(fft_complex)), 0) << t;
        destroy(plans[t]);
    }
    pool_cleanup();
}

bool tree_runs(const FftPlan* p, const char* executor)
{
    if (p->executor_name && std::strcmp(p->executor_name, executor) == 0)
        return true;
    for (int32_t i = 0; i < p->child_count; ++i)
        if (tree_runs(&p->children[i], executor))
            return true;
    return false;
}

// Chunks that would hold much more work than one transform's whole plan:
// the transforms run in turn, the threads inside each (the Bluestein
// convolution of length 2^15 goes through a four-step child, whose column
// and row batches are cut into chunks).  The floor is lowered so that a
// short transform meets the rule.
TEST(PlanTables, LargeChunkWorkRunsTransformsInTurn)
{
    const int64_t n = 16363, count = 8;
    const size_t len = size_t(n * count);
    const std::vector<fft_complex> x = random_signal<fft_complex>(int64_t(len), 11);
    std::vector<fft_complex> want(len), got(len);
    const uint64_t floor = chunk_work_floor;
    chunk_work_floor = 0;
    FftPlan* one = batch_plan(n, count, 1, const_cast<fft_complex*>(x.data()), want.data());
    FftPlan* eight = batch_plan(n, count, 8, const_cast<fft_complex*>(x.data()), got.data());
    chunk_work_floor = floor;
    ASSERT_NE(one, nullptr);
    ASSERT_NE(eight, nullptr);
    EXPECT_STRNE(eight->executor_name, "execute_multithread");
    EXPECT_TRUE(tree_runs(eight, "execute_c2c_1d_large"));
    EXPECT_TRUE(tree_runs(eight, "execute_multithread"));
    const Memory m1 = memory_of(one), m8 = memory_of(eight);
    EXPECT_LE(m8.tables + m8.work, 2 * (m1.tables + m1.work));
    run_both_and_compare(one, eight, x, want, got);
    pool_cleanup();
}

// The rule itself: extra chunks may add at most one chunk's tables and
// work; one chunk, or work below the floor, always passes.
TEST(PlanTables, ChunkMemoryRule)
{
    constexpr uint64_t M = 1000000, F = kChunkWorkFloor;
    struct Case {
        uint64_t tasks, work, tables, floor;
        bool keep;
    };
    const Case cases[] = {
        {1, 40 * F, 0, F, true},              // a single chunk
        {64, F - 1, 0, F, true},              // below the floor
        {8, 34 * M, 42 * M, F, false},        // eight long Bluestein chunks
        {2, 34 * M, 0, F, true},              // one extra chunk: its work
        {3, 20 * M, 20 * M, 0, true},         // two extra: exactly work + tables
        {3, 20 * M, 20 * M - 1, 0, false},    // one byte over
        {UINT64_MAX, UINT64_MAX, UINT64_MAX, 0, false},  // no wrap-around
    };
    for (const Case& c : cases)
        EXPECT_EQ(multithread_spares_memory(c.tasks, c.work, c.tables, c.floor), c.keep)
            << c.tasks << " " << c.work << " " << c.tables;
}

TableKey key_of(int64_t n, int64_t sign)
{
    return {{TABLE_STAGE_PLAN, n, sign, 1, 1, 0}};
}

// The session's rules on records made by hand: without a session a table
// is owned; in one, a published key is found (already filled), an
// unpublished or different key is not; a nested session defers to the
// outer one; blocks outlive the session and each record's release.
TEST(PlanTables, SessionRules)
{
    bool filled = true;
    FftPlan alone{};
    ASSERT_NE(attach_table(&alone, key_of(8, -1), 64, &filled), nullptr);
    EXPECT_FALSE(filled);
    EXPECT_EQ(alone.aux_owned, kAuxOwned);
    publish_table(&alone, key_of(8, -1));  // no session: nothing happens
    release_plan_tree(&alone);
    EXPECT_EQ(alone.aux, nullptr);

    FftPlan a{}, b{}, c{}, d{}, e{};
    {
        TableSession session;
        void* ta = attach_table(&a, key_of(8, -1), 64, &filled);
        ASSERT_NE(ta, nullptr);
        EXPECT_FALSE(filled);
        EXPECT_EQ(a.aux_owned, kAuxShared);
        // Not yet published: a second record gets a block of its own.
        void* tb = attach_table(&b, key_of(8, -1), 64, &filled);
        EXPECT_FALSE(filled);
        EXPECT_NE(tb, ta);
        release_plan_tree(&b);
        std::memset(ta, 0x5a, 64);
        publish_table(&a, key_of(8, -1));
        // The publishing record goes first: the session keeps the block.
        release_plan_tree(&a);
        {
            TableSession inner;  // the outer session serves
            EXPECT_EQ(attach_table(&c, key_of(8, -1), 64, &filled), ta);
            EXPECT_TRUE(filled);
            EXPECT_EQ(static_cast<unsigned char*>(c.aux)[63], 0x5a);
        }
        EXPECT_EQ(attach_table(&d, key_of(8, -1), 64, &filled), ta);
        EXPECT_TRUE(filled);
        EXPECT_NE(attach_table(&e, key_of(8, 1), 64, &filled), ta);
        EXPECT_FALSE(filled);
    }
    // The session is closed: c and d still hold the block, each releases
    // its reference and the last frees it (the sanitizers check both).
    EXPECT_EQ(static_cast<unsigned char*>(d.aux)[0], 0x5a);
    release_plan_tree(&c);
    EXPECT_EQ(static_cast<unsigned char*>(d.aux)[0], 0x5a);
    release_plan_tree(&d);
    release_plan_tree(&e);
    FftPlan f{};
    attach_table(&f, key_of(8, -1), 64, &filled);
    EXPECT_FALSE(filled);
    EXPECT_EQ(f.aux_owned, kAuxOwned);
    release_plan_tree(&f);
}

}  // namespace
