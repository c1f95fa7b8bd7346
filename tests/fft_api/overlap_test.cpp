// In-place batches whose transforms would share an element are refused. The
// search that decides it is exact and bounded by the transforms' own shape,
// not by the embedding or the batch count (a vast embedding once cost
// seconds of planning); every answer here is checked against arithmetic
// done by hand. Linked into each precision's white-box program.
#include <gtest/gtest.h>

#include <cstdint>

#include "fft/api_plan.h"
#include "zam_fft.h"

namespace {

struct OverlapCase {
    const char* what;
    int64_t outer_stride;  // transform shape {2, 1}: elements at k*dist + {0, outer_stride}
    int64_t count;
    int64_t dist;
    bool shared;
};

const OverlapCase kCases[] = {
    {"element 1 of one is element 0 of another, 2^30 apart", 1 << 30, 2000000000, 1, true},
    {"2^30 is no multiple of 3", 1 << 30, 2000000000, 3, false},
    {"distance 2^20: transform 1024 reaches back to 0", 1 << 30, 1025, 1 << 20, true},
    {"distance 2^20: 1024 transforms stay apart", 1 << 30, 1024, 1 << 20, false},
    {"distance 2^29: transforms 0 and 2 meet", 1 << 30, 3, 1 << 29, true},
    {"distance 2^29: two transforms stay apart", 1 << 30, 2, 1 << 29, false},
    {"distance 2^30 + 1: never", 1 << 30, 2000000000, (1 << 30) + 1, false},
    {"embedding near 2^62, distance 1", int64_t(1) << 62, INT32_MAX, 1, false},
    {"distance equal to the embedding", int64_t(1) << 40, 2, int64_t(1) << 40, true},
};

TEST(InPlaceOverlap, ExactAnswers)
{
    for (const OverlapCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const FftDim dims[2] = {{2, c.outer_stride, c.outer_stride}, {1, 1, 1}};
        EXPECT_EQ(batch_transforms_overlap(dims, 2, true, c.count, c.dist), c.shared);
        EXPECT_EQ(batch_transforms_overlap(dims, 2, false, c.count, c.dist), c.shared);
        // The same batch split into two batch dimensions that nest.
        if (c.count % 2 == 0) {
            const FftDim batch[2] = {{c.count / 2, 2 * c.dist, 2 * c.dist}, {2, c.dist, c.dist}};
            EXPECT_EQ(batch_elements_shared(dims, 2, batch, 2, true), c.shared);
        }
    }
}

// The reported case through the public constructors of both precisions: a
// prompt refusal.
TEST(InPlaceOverlap, PublicConstructorsRefusePromptly)
{
    static zam_fftf_complex f[4];
    static zam_fft_complex d[4];
    const int n[2] = {2, 1}, embed[2] = {1, 1 << 30};
    EXPECT_EQ(zam_fftf_plan_many_dft(2, n, 2000000000, f, embed, 1, 1, f, embed, 1, 1, -1, 0), nullptr);
    EXPECT_EQ(zam_fft_plan_many_dft(2, n, 2000000000, d, embed, 1, 1, d, embed, 1, 1, -1, 0), nullptr);
    const zam_fftf_dim64 fd[2] = {{2, 1 << 30, 1 << 30}, {1, 1, 1}}, fb[1] = {{2000000000, 1, 1}};
    const zam_fft_dim64 dd[2] = {{2, 1 << 30, 1 << 30}, {1, 1, 1}}, db[1] = {{2000000000, 1, 1}};
    EXPECT_EQ(zam_fftf_plan_guru64_dft(2, fd, 1, fb, f, f, -1, 0), nullptr);
    EXPECT_EQ(zam_fft_plan_guru64_dft(2, dd, 1, db, d, d, -1, 0), nullptr);
}

}  // namespace
