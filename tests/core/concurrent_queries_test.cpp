// The process-wide queries called from several threads at once: every
// caller gets the same, fully written cache list, and the feature words can
// be narrowed while others read them. Run under ThreadSanitizer in the
// thread configuration, where any unsynchronised access fails the test.
#include "daxo_core.h"
#include "core/sysinfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

namespace si = daxo::core::sysinfo;

TEST(ConcurrentQueries, CacheListIsTheSameForEveryCaller)
{
    // A fresh state, so that the threads race for the first fill.
    si::QueryState st;
    const si::SystemView running{"", &::sysconf};
    constexpr int kThreads = 8;
    std::vector<DaxoCacheParam *> got(kThreads, nullptr);
    std::vector<DaxoStatus> rc(kThreads, -1);
    std::vector<DaxoCacheParam> first(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < kThreads; ++t)
        pool.emplace_back([&, t] {
            ready.fetch_add(1);
            while (ready.load() < kThreads) {}
            rc[t] = si::query_cache_params(st, running, &got[t]);
            if (rc[t] == DAXO_STS_NO_ERR) first[t] = got[t][0];
        });
    for (auto &th : pool) th.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(rc[t], rc[0]);
        if (rc[0] != DAXO_STS_NO_ERR) continue;
        EXPECT_EQ(got[t], got[0]);
        EXPECT_EQ(first[t].type, first[0].type);
        EXPECT_EQ(first[t].size, first[0].size);
    }
}

TEST(ConcurrentQueries, ExportedQueriesAndFeatureWords)
{
    uint64_t original = 0;
    ASSERT_EQ(DAXO_GetCpuFeatures(&original), DAXO_STS_NO_ERR);
    constexpr int kThreads = 6;
    std::atomic<bool> stop{false};
    std::vector<std::thread> pool;
    for (int t = 0; t < kThreads; ++t)
        pool.emplace_back([&] {
            while (!stop.load()) {
                DaxoCacheParam *list = nullptr;
                int32_t v = 0;
                uint64_t f = 0;
                if (DAXO_GetCacheParams(&list) == DAXO_STS_NO_ERR) { EXPECT_NE(list[0].type, 0); }
                DAXO_GetL2CacheSize(&v);
                DAXO_GetMaxCacheSizeB(&v);
                DAXO_GetCpuFeatures(&f);
                EXPECT_NE(f, 0u);
                (void)DAXO_GetEnabledCpuFeatures();
            }
        });
    // The supported bits always include the original selection's lowest.
    const uint64_t low = original & (~original + 1);
    for (int i = 0; i < 2000; ++i) EXPECT_EQ(DAXO_SetCpuFeatures((i & 1) ? original : low), DAXO_STS_NO_ERR);
    stop.store(true);
    for (auto &th : pool) th.join();
    uint64_t now = 0;
    DAXO_GetCpuFeatures(&now);
    EXPECT_EQ(now, original);
}

} // namespace
