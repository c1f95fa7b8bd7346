// The in-place median with its temporary failing: status 9, srcDst and the
// output delay line unchanged (the sanitizer build checks for leaks).
// White-box: drives the library's internal allocation gate.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "daxo_signal.h"
#include "signal/common/work_buffers.h"

namespace {

template <class T, class F> void check_temporary_failure(DaxoDataType type, F inplace) {
    uint8_t* buf = nullptr;
    ASSERT_EQ(DAXOS_FilterMedianInit(5, type, &buf), 0);
    std::vector<T> io(20), dd(4, T(7));
    for (int i = 0; i < 20; ++i) io[i] = T((i * 7) % 11);
    const auto before = io;
    daxo::sig::work_alloc_fail_at(1);
    const DaxoStatus st = inplace(io.data(), 20, 5, nullptr, dd.data(), buf);
    daxo::sig::work_alloc_fail_at(0);
    EXPECT_EQ(st, 9);
    EXPECT_EQ(std::memcmp(io.data(), before.data(), 20 * sizeof(T)), 0);
    EXPECT_EQ(dd[0], T(7));
    // The gate disarmed, the same call succeeds.
    EXPECT_EQ(inplace(io.data(), 20, 5, nullptr, dd.data(), buf), 0);
    DAXOS_FilterMedianRelease(buf);
}

TEST(MedianAlloc, InPlaceTemporaryFailure) {
    check_temporary_failure<uint8_t>(DAXO_DT_8U, DAXOS_FilterMedian_8u_I);
    check_temporary_failure<int16_t>(DAXO_DT_16S, DAXOS_FilterMedian_16s_I);
    check_temporary_failure<int32_t>(DAXO_DT_32S, DAXOS_FilterMedian_32s_I);
    check_temporary_failure<float>(DAXO_DT_32F, DAXOS_FilterMedian_32f_I);
    check_temporary_failure<double>(DAXO_DT_64F, DAXOS_FilterMedian_64f_I);
}

}  // namespace
