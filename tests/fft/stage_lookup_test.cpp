// Stage-kernel lookup reads the batch entry of a record only when the record
// has a batch dimension: a single transform whose record still holds an old
// {2, 1, 1} entry gets the kernels of its own layout, not the paired ones.
#include <gtest/gtest.h>

#include <cstring>

#include "fft/plan.h"
#include "fft/stage.h"

namespace {

TEST(StageLookup, StaleBatchEntryIsIgnored)
{
    FftPlan single;
    std::memset(&single, 0, sizeof single);
    single.kind = FFT_KIND_C2C;
    single.sign = -1;
    single.rank = 1;
    single.dims[0] = {64, 1, 1};
    single.howmany_rank = 0;
    FftPlan stale = single;
    stale.howmany_dims[0] = {2, 1, 1};
    for (uint64_t radix : {2u, 4u, 8u}) {
        EXPECT_EQ(lookup_first_stage_kernel(&stale, radix), lookup_first_stage_kernel(&single, radix)) << radix;
        EXPECT_EQ(lookup_middle_stage_kernel(&stale, radix), lookup_middle_stage_kernel(&single, radix)) << radix;
    }
}

}  // namespace
