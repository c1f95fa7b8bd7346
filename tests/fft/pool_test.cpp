// The worker pool: every item runs exactly once, through both waiting
// paths, nested and concurrent spawns, preparing and stopping the pool from
// several threads, and workers that cannot be made.
#include <gtest/gtest.h>

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <thread>
#include <vector>

#include "fft/plan.h"
#include "fft/pool.h"
#include "platform/fpcr.h"

namespace {

struct Marks {
    std::vector<std::atomic<int>> hits;
    std::atomic<int> tasks{0};
    std::atomic<int> off_caller{0};
    pthread_t caller;
    explicit Marks(uint64_t total) : hits(total), caller(pthread_self()) {}
};

void mark_items(PoolTask* task)
{
    auto* m = static_cast<Marks*>(task->data);
    m->tasks.fetch_add(1);
    if (!pthread_equal(pthread_self(), m->caller))
        m->off_caller.fetch_add(1);
    const uint64_t total = m->hits.size();
    for (uint64_t i = task->index * task->chunk; i < (task->index + 1) * task->chunk && i < total;
         ++i)
        m->hits[i].fetch_add(1);
}

void expect_each_once(const Marks& m, const char* what)
{
    for (size_t i = 0; i < m.hits.size(); ++i)
        ASSERT_EQ(m.hits[i].load(), 1) << what << ": item " << i;
}

// Restores the thread count and stops the pool after each test.
class Pool : public ::testing::Test {
protected:
    void TearDown() override
    {
        pool_set_nthreads(1);
        pool_cleanup();
        pool_detail::allocate_worker = std::malloc;
        pool_detail::start_thread = pthread_create;
    }
};

TEST_F(Pool, EveryItemOnce)
{
    struct Case {
        uint64_t total, nthreads, granularity;
        int tasks;
    } cases[] = {
        {100, 8, 1, 8}, {100, 8, 2, 8}, {1000, 8, 16, 8}, {5, 600, 1, 5}, {3, 8, 16, 1},
        {1, 1, 1, 1},   {97, 3, 4, 3},  {512, 512, 1, 512},
    };
    pool_set_nthreads(8);
    for (const Case& c : cases) {
        Marks m(c.total);
        pool_spawn(c.total, c.nthreads, c.granularity, mark_items, &m);
        expect_each_once(m, "spawn");
        EXPECT_EQ(m.tasks.load(), c.tasks) << c.total << " " << c.nthreads;
    }
    Marks none(0);
    pool_spawn(0, 8, 1, mark_items, &none);
    EXPECT_EQ(none.tasks.load(), 0);
}

TEST_F(Pool, ThreadCountIsClamped)
{
    pool_cleanup();
    pool_set_nthreads(0);  // also prepares the pool
    EXPECT_TRUE(pool_ready());
    EXPECT_EQ(get_nthreads(), 1);
    pool_set_nthreads(-5);
    EXPECT_EQ(get_nthreads(), 1);
    pool_set_nthreads(513);
    EXPECT_EQ(get_nthreads(), 512);
    pool_set_nthreads(48);
    EXPECT_EQ(get_nthreads(), 48);
    EXPECT_EQ(pool_init(), 1);
    EXPECT_EQ(pool_init(), 1);
    EXPECT_EQ(pool_cleanup(), 0);
    EXPECT_EQ(get_nthreads(), 48);  // cleanup keeps the count
}

// A batch that fits one chunk runs on the caller and touches no worker.
TEST_F(Pool, OneChunkStaysOnTheCaller)
{
    pool_cleanup();
    Marks m(3);
    pool_spawn(3, 8, 16, mark_items, &m);
    EXPECT_EQ(m.off_caller.load(), 0);
    EXPECT_EQ(pool_detail::idle_workers(), 0u);
}

// Thread counts of 48 or less spin before blocking, larger ones block at
// once; a count crossing 48 between spawns strands nobody.
TEST_F(Pool, BothWaitingPaths)
{
    for (int nt : {8, 64, 8, 49, 48, 100}) {
        pool_set_nthreads(nt);
        Marks m(300);
        pool_spawn(300, 6, 1, mark_items, &m);
        expect_each_once(m, "spawn");
        EXPECT_GT(m.off_caller.load(), 0);
    }
    // Workers are reused through the free list.
    EXPECT_LE(pool_detail::idle_workers(), 5u);
}

struct Nested {
    std::atomic<int> inner_items{0};
};

void inner_task(PoolTask* task)
{
    auto* n = static_cast<Nested*>(task->data);
    for (uint64_t i = task->index * task->chunk; i < (task->index + 1) * task->chunk && i < 10; ++i)
        n->inner_items.fetch_add(1);
}

void outer_task(PoolTask* task)
{
    pool_spawn(10, 3, 1, inner_task, task->data);
}

TEST_F(Pool, NestedAndConcurrentSpawns)
{
    pool_set_nthreads(4);
    Nested n;
    pool_spawn(4, 4, 1, outer_task, &n);
    EXPECT_EQ(n.inner_items.load(), 40);

    std::vector<std::thread> callers;
    std::atomic<int> bad{0};
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([&bad] {
            for (int r = 0; r < 20; ++r) {
                Marks m(64);
                pool_spawn(64, 4, 1, mark_items, &m);
                for (auto& h : m.hits)
                    if (h.load() != 1)
                        bad.fetch_add(1);
            }
        });
    for (auto& c : callers)
        c.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST_F(Pool, PrepareAndStopFromSeveralThreads)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([t] {
            for (int r = 0; r < 50; ++r) {
                if ((t + r) % 3 == 0)
                    pool_cleanup();
                else if ((t + r) % 3 == 1)
                    EXPECT_EQ(pool_init(), 1);
                else
                    pool_set_nthreads(4 + r % 3);
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(pool_cleanup(), 0);
    EXPECT_FALSE(pool_ready());
    EXPECT_EQ(pool_cleanup(), 0);  // already stopped
    // A spawn on a stopped pool prepares it and makes fresh workers.
    Marks m(40);
    pool_spawn(40, 4, 1, mark_items, &m);
    expect_each_once(m, "after cleanup");
    EXPECT_TRUE(pool_ready());
    EXPECT_EQ(pool_detail::idle_workers(), 3u);
}

int refuse_thread(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
{
    return EAGAIN;
}

void* refuse_memory(size_t)
{
    return nullptr;
}

TEST_F(Pool, WorkersThatCannotBeMade)
{
    pool_cleanup();
    pool_set_nthreads(8);
    pool_detail::start_thread = refuse_thread;
    Marks m(100);
    pool_spawn(100, 8, 1, mark_items, &m);
    expect_each_once(m, "no threads");
    EXPECT_EQ(m.off_caller.load(), 0);
    pool_detail::start_thread = pthread_create;
    pool_detail::allocate_worker = refuse_memory;
    Marks k(100);
    pool_spawn(100, 8, 1, mark_items, &k);
    expect_each_once(k, "no memory");
    EXPECT_EQ(pool_detail::idle_workers(), 0u);
}

double cpu_seconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// After their tasks the workers block: an idle pool uses no processor.
TEST_F(Pool, IdlePoolUsesNoProcessor)
{
    pool_set_nthreads(8);
    Marks m(800);
    pool_spawn(800, 8, 1, mark_items, &m);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // past the spin
    const double before = cpu_seconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LT(cpu_seconds() - before, 0.1);
}

struct FpSeen {
    std::atomic<int> flushed{0}, kept{0};
};

void denormal_task(PoolTask* task)
{
    auto* seen = static_cast<FpSeen*>(task->data);
    volatile float tiny = 1e-38f;
    const float product = tiny * 0.5f;  // a subnormal result unless flushed
    (product == 0.0f ? seen->flushed : seen->kept).fetch_add(1);
}

// Tasks run under the spawner's flush-to-zero setting, wherever they run.
TEST_F(Pool, TasksFollowTheSpawnersFloatingPointMode)
{
    pool_set_nthreads(4);
    for (bool flush : {true, false}) {
        FpSeen seen;
        {
            daxo::simd::ScopedFlushToZero ftz(flush);
            pool_spawn(4, 4, 1, denormal_task, &seen);
        }
        EXPECT_EQ(flush ? seen.flushed.load() : seen.kept.load(), 4);
    }
}

}  // namespace
