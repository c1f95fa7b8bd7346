/*
 * Drives DAXO_ParallelFor with a recording body that logs each index it receives and returns
 * scripted codes, then checks the order of calls, the status returned and how null arguments are
 * handled. The last test checks that the thread-count setter validates its argument while the
 * getters keep reporting fixed values.
 */
#include "daxo_core.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Recorder {
    std::vector<int> indices;
    std::vector<int> results;  // what the body returns, by index
};

// Body handed to DAXO_ParallelFor: it logs the index, then returns results[index], or 0 (success)
// for an index past the scripted results.
int record(int index, void *context)
{
    auto *r = static_cast<Recorder *>(context);
    r->indices.push_back(index);
    return index < static_cast<int>(r->results.size()) ? r->results[index] : 0;
}

TEST(ParallelFor, RunsEveryIndexInOrderAndKeepsFirstFailure)
{
    struct Case {
        int count;
        std::vector<int> results;
        int rc;
    };
    // In row {5, {0,7,0,9,0}, 7}, index 1 fails with 7 and index 3 with 9, yet all five indices
    // still run and 7 is returned. Zero or negative counts run nothing and return 0.
    const Case cases[] = {
        {5, {0, 7, 0, 9, 0}, 7},
        {3, {0, 0, 0}, 0},
        {4, {-3, 5, 0, 0}, -3},  // any non-zero value counts as a failure
        {1, {11}, 11},
        {0, {4}, 0},
        {-2, {4}, 0},
    };
    for (const Case &c : cases) {
        Recorder r{{}, c.results};
        EXPECT_EQ(DAXO_ParallelFor(c.count, &r, record), c.rc) << c.count;
        std::vector<int> want;
        for (int i = 0; i < c.count; ++i) want.push_back(i);
        EXPECT_EQ(r.indices, want) << c.count;
    }
}

TEST(ParallelFor, NullArguments)
{
    Recorder r;
    for (int count : {0, 3}) {
        EXPECT_EQ(DAXO_ParallelFor(count, nullptr, record), DAXO_STS_NULL_PTR_ERR);
        EXPECT_EQ(DAXO_ParallelFor(count, &r, nullptr), DAXO_STS_NULL_PTR_ERR);
    }
    EXPECT_TRUE(r.indices.empty());
}

TEST(ThreadStubs, CountsAndIndices)
{
    EXPECT_EQ(DAXO_SetNumberThreads(0), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXO_SetNumberThreads(-4), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXO_SetNumberThreads(1), DAXO_STS_NO_ERR);
    EXPECT_EQ(DAXO_SetNumberThreads(64), DAXO_STS_NO_ERR);

    struct Getter {
        DaxoStatus (*fn)(int32_t *);
        int32_t value;
    };
    for (const Getter &g : {Getter{DAXO_GetNumberThreads, 1}, Getter{DAXO_GetThreadType, 1},
                            Getter{DAXO_GetThreadIdx, 0}}) {
        // v starts at -99, so a getter that reports success without writing its output fails the
        // value check.
        EXPECT_EQ(g.fn(nullptr), DAXO_STS_NULL_PTR_ERR);
        int32_t v = -99;
        EXPECT_EQ(g.fn(&v), DAXO_STS_NO_ERR);
        EXPECT_EQ(v, g.value);  // unchanged by SetNumberThreads(64) above
    }
}

} // namespace
