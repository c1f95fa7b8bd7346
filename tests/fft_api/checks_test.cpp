// Argument checks and problem description of the plan constructors.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fft/api_plan.h"
#include "zam_fft.h"

namespace {

// One row of arguments for describe_problem plus the verdict the row expects. Each vector stands
// for a pointer argument and goes through ptr, so an empty vector becomes NULL. Distances are
// ignored when howmany is 1, and the embeds are ignored at rank 1, so a row can carry odd values
// there and still be accepted. kind defaults to empty, so only the R2R rows spell it out.
struct Args {
    const char* what;
    PlanFamily family;
    int rank;
    std::vector<int> n;  // empty: n is NULL
    int howmany;
    std::vector<int> inembed, onembed;  // empty: NULL
    int istride, idist, ostride, odist;
    int sign;
    bool in_place;
    bool accepted;
    std::vector<int> kind = {};  // R2R only; empty: NULL
};

// Turns an empty vector into a NULL pointer and any other vector into its data. This is how a
// table row asks for a NULL n, inembed, onembed or kind array.
const int* ptr(const std::vector<int>& v) { return v.empty() ? nullptr : v.data(); }

// Runs describe_problem with the row's arguments and returns its verdict. Only the addresses of
// the two one-element statics are passed. An in-place row gives the same address for input and
// output; otherwise the addresses differ, and that decides which layout rules apply.
bool describe(const Args& a, FftPlan* p)
{
    // Static, so the addresses are the same on every call and stay valid after describe returns.
    static fft_complex arr_a[1], arr_b[1];
    void* in = arr_a;
    void* out = a.in_place ? arr_a : arr_b;
    return describe_problem(p, a.family, a.rank, ptr(a.n), a.howmany, in, ptr(a.inembed),
                            a.istride, a.idist, out, ptr(a.onembed), a.ostride, a.odist, a.sign,
                            ptr(a.kind));
}

// Short names so the table rows fit on a line.
constexpr PlanFamily C2C = PlanFamily::C2C, R2C = PlanFamily::R2C, C2R = PlanFamily::C2R,
                     R2R = PlanFamily::R2R;

// One row per check (and per boundary of a check), in the order the
// constructors apply them.
const Args kCases[] = {
    {"n NULL", C2C, 1, {}, 1, {}, {}, 1, 1, 1, 1, -1, false, false},
    {"sign 0", C2C, 1, {8}, 1, {}, {}, 1, 1, 1, 1, 0, false, false},
    {"sign 2", C2C, 1, {8}, 1, {}, {}, 1, 1, 1, 1, 2, false, false},
    {"sign -1", C2C, 1, {8}, 1, {}, {}, 1, 1, 1, 1, -1, false, true},
    {"sign +1", C2C, 1, {8}, 1, {}, {}, 1, 1, 1, 1, 1, false, true},
    {"real kinds ignore the sign", R2C, 1, {8}, 1, {}, {}, 1, 1, 1, 1, 7, false, true},
    {"rank 0", C2C, 0, {8}, 1, {}, {}, 1, 1, 1, 1, -1, false, false},
    {"rank 4", C2C, 4, {2, 2, 2, 2}, 1, {}, {}, 1, 1, 1, 1, -1, false, false},
    {"rank 3", C2C, 3, {2, 3, 4}, 1, {}, {}, 1, 1, 1, 1, -1, false, true},
    {"length 0", C2C, 1, {0}, 1, {}, {}, 1, 1, 1, 1, -1, false, false},
    {"negative inner length", C2C, 2, {4, -8}, 1, {}, {}, 1, 1, 1, 1, -1, false, false},
    {"inembed[0] is never read", C2C, 2, {4, 8}, 1, {1, 8}, {}, 1, 1, 1, 1, -1, false, true},
    {"inembed last short", C2C, 2, {4, 8}, 1, {4, 7}, {}, 1, 1, 1, 1, -1, false, false},
    {"onembed last short", C2C, 2, {4, 8}, 1, {}, {4, 7}, 1, 1, 1, 1, -1, false, false},
    {"inembed middle short", C2C, 3, {2, 4, 8}, 1, {2, 3, 8}, {}, 1, 1, 1, 1, -1, false, false},
    {"strides beyond 64 bits", C2C, 3, {2, 2, 2}, 1, {1, 1 << 30, 1 << 30}, {}, 1 << 30, 1, 1, 1,
     -1, false, false},
    {"embeds ignored at rank 1", C2C, 1, {8}, 1, {1}, {1}, 1, 1, 1, 1, -1, false, true},
    {"howmany 0", C2C, 1, {8}, 0, {}, {}, 1, 1, 1, 1, -1, false, false},
    {"istride 0", C2C, 1, {8}, 1, {}, {}, 0, 1, 1, 1, -1, false, false},
    {"ostride -1", C2C, 1, {8}, 1, {}, {}, 1, 1, -1, 1, -1, false, false},
    {"howmany 1 ignores distances", C2C, 1, {8}, 1, {}, {}, 1, 0, 1, -3, -1, false, true},
    {"howmany 2, idist 0", C2C, 1, {8}, 2, {}, {}, 1, 0, 1, 8, -1, false, false},
    {"howmany 2, odist -1", C2C, 1, {8}, 2, {}, {}, 1, 8, 1, -1, -1, false, false},
    // In-place batches.
    {"interleaved pair", C2C, 1, {8}, 2, {}, {}, 2, 1, 2, 1, -1, true, true},
    {"stride 2, distance 3", C2C, 1, {8}, 2, {}, {}, 2, 3, 2, 3, -1, true, false},
    {"stride 2, one after another", C2C, 1, {8}, 2, {}, {}, 2, 15, 2, 15, -1, true, true},
    {"stride 2, distance 14", C2C, 1, {8}, 2, {}, {}, 2, 14, 2, 14, -1, true, false},
    {"unit stride, shared elements", C2C, 1, {8}, 2, {}, {}, 1, 1, 1, 1, -1, true, false},
    {"unit stride, distance 7", C2C, 1, {8}, 2, {}, {}, 1, 7, 1, 7, -1, true, false},
    {"unit stride, distance 8", C2C, 1, {8}, 2, {}, {}, 1, 8, 1, 8, -1, true, true},
    {"overlap out of place is the caller's", C2C, 1, {8}, 2, {}, {}, 1, 1, 1, 1, -1, false, true},
    {"transposed input, contiguous output", C2C, 1, {8}, 4, {}, {}, 4, 1, 1, 8, -1, true, true},
    {"4x8 distance 7", C2C, 2, {4, 8}, 2, {}, {}, 1, 7, 1, 7, -1, true, false},
    {"4x8 distance 8 shares rows", C2C, 2, {4, 8}, 2, {}, {}, 1, 8, 1, 8, -1, true, false},
    {"4x8 distance 32", C2C, 2, {4, 8}, 2, {}, {}, 1, 32, 1, 32, -1, true, true},
    {"4x8 rows padded to 16, distance 8", C2C, 2, {4, 8}, 2, {4, 16}, {4, 16}, 1, 8, 1, 8, -1,
     true, true},
    {"2x3x4 distance 12", C2C, 3, {2, 3, 4}, 2, {}, {}, 1, 12, 1, 12, -1, true, false},
    {"2x3x4 distance 24", C2C, 3, {2, 3, 4}, 2, {}, {}, 1, 24, 1, 24, -1, true, true},
    {"2x3x4 interleaved batch of 3", C2C, 3, {2, 3, 4}, 3, {}, {}, 3, 1, 3, 1, -1, true, true},
    {"batch of n=1 transforms in place", C2C, 1, {1}, 4, {}, {}, 1, 1, 1, 1, -1, true, true},
    // Real-to-complex and complex-to-real stored sizes.
    {"r2c onembed n/2", R2C, 2, {4, 8}, 1, {}, {4, 4}, 1, 1, 1, 1, 0, false, false},
    {"r2c onembed n/2+1", R2C, 2, {4, 8}, 1, {}, {4, 5}, 1, 1, 1, 1, 0, false, true},
    {"r2c inembed short", R2C, 2, {4, 8}, 1, {4, 7}, {}, 1, 1, 1, 1, 0, false, false},
    {"c2r inembed n/2", C2R, 2, {4, 9}, 1, {4, 4}, {}, 1, 1, 1, 1, 0, false, false},
    {"c2r inembed n/2+1", C2R, 2, {4, 9}, 1, {4, 5}, {}, 1, 1, 1, 1, 0, false, true},
    {"c2r onembed short", C2R, 2, {4, 9}, 1, {}, {4, 8}, 1, 1, 1, 1, 0, false, false},
    {"r2c rank 3 middle short", R2C, 3, {2, 4, 8}, 1, {}, {2, 3, 5}, 1, 1, 1, 1, 0, false, false},
    {"real batch in place sharing elements", R2C, 1, {8}, 2, {}, {}, 1, 1, 1, 1, 0, true, false},
    {"real batch in place one after another", R2C, 1, {8}, 2, {}, {}, 1, 10, 1, 5, 0, true, true},
    {"r2r batch in place sharing elements", R2R, 1, {8}, 2, {}, {}, 1, 4, 1, 4, 0, true, false,
     {0}},
    // Real-to-real kinds.
    {"r2r kind NULL", R2R, 1, {8}, 1, {}, {}, 1, 1, 1, 1, 0, false, false},
    {"r2r kind 10", R2R, 1, {8}, 1, {}, {}, 1, 1, 1, 1, 0, false, true, {10}},
    {"r2r kind 11", R2R, 1, {8}, 1, {}, {}, 1, 1, 1, 1, 0, false, false, {11}},
    {"r2r kind -1 inner", R2R, 2, {4, 8}, 1, {}, {}, 1, 1, 1, 1, 0, false, false, {0, -1}},
};

// Each row runs on a fresh FftPlan, and its label goes into the failure message. Worked boundaries
// from the table: with unit stride and length 8, one transform touches elements 0..7. A distance
// of 7 starts the second transform on element 7, so the row is refused, while a distance of 8 is
// accepted. A 4x8 batch at distance 8 overlaps, because the first transform spans 0..31. With rows
// padded to 16, transform 0 owns 0..7, 16..23 and so on, and distance 8 fills the gaps. For R2C
// with n=8 the output row needs 8/2+1=5 elements, so onembed 4 is refused.
TEST(PlanChecks, EachCheckRefusesAndItsBoundaryPasses)
{
    for (const Args& a : kCases) {
        FftPlan p;
        EXPECT_EQ(describe(a, &p), a.accepted) << a.what;
    }
}

// Checks what an accepted C2C batch stores. The length, strides and sign +1 are kept. The batch
// becomes a one-dimensional howmany entry that holds the count and both distances. Execute and
// children stay NULL: describing a problem picks no executor.
TEST(PlanChecks, RecordOfAnAcceptedBatch)
{
    FftPlan p;
    const Args a = {"", C2C, 1, {8}, 3, {}, {}, 2, 20, 3, 30, 1, false, true};
    ASSERT_TRUE(describe(a, &p));
    EXPECT_EQ(p.kind, FFT_KIND_C2C);
    EXPECT_EQ(p.sign, 1);
    EXPECT_EQ(p.layout, FFT_LAYOUT_INTERLEAVED);
    EXPECT_EQ(p.rank, 1);
    EXPECT_EQ(p.dims[0].n, 8);
    EXPECT_EQ(p.dims[0].is, 2);
    EXPECT_EQ(p.dims[0].os, 3);
    EXPECT_EQ(p.howmany_rank, 1);
    EXPECT_EQ(p.howmany_dims[0].n, 3);
    EXPECT_EQ(p.howmany_dims[0].is, 20);
    EXPECT_EQ(p.howmany_dims[0].os, 30);
    // The thread count is copied from get_nthreads when the problem is described.
    EXPECT_EQ(p.nthreads, get_nthreads());
    EXPECT_EQ(p.execute, nullptr);
    EXPECT_EQ(p.children, nullptr);

    // Reuses p from the first batch. With howmany 1 the batch entry is cleared to rank 0 and
    // length 0, so the distances 5 leave no trace and nothing remains of the earlier batch of 3.
    const Args one = {"", C2C, 1, {8}, 1, {}, {}, 1, 5, 1, 5, -1, false, true};
    ASSERT_TRUE(describe(one, &p));
    EXPECT_EQ(p.howmany_rank, 0);
    EXPECT_EQ(p.howmany_dims[0].n, 0);
}

// The sign passed in counts only for C2C. R2R stores 0 although -1 was passed. R2C always stores
// -1, and C2R always stores +1, whatever the caller gave.
TEST(PlanChecks, RealToRealKindsAndSignsPerFamily)
{
    FftPlan p;
    // The kinds are stored per dimension in the order given, outermost first.
    const Args r2r = {"", R2R, 3, {2, 3, 4}, 1, {}, {}, 1, 1, 1, 1, -1, false, true, {5, 0, 10}};
    ASSERT_TRUE(describe(r2r, &p));
    EXPECT_EQ(p.kind, FFT_KIND_R2R);
    EXPECT_EQ(p.sign, 0);
    EXPECT_EQ(p.r2r_kind[0], 5);
    EXPECT_EQ(p.r2r_kind[1], 0);
    EXPECT_EQ(p.r2r_kind[2], 10);
    const Args r2c = {"", R2C, 1, {8}, 1, {}, {}, 1, 1, 1, 1, 1, false, true};
    ASSERT_TRUE(describe(r2c, &p));
    EXPECT_EQ(p.kind, FFT_KIND_R2C);
    EXPECT_EQ(p.sign, -1);
    const Args c2r = {"", C2R, 1, {8}, 1, {}, {}, 1, 1, 1, 1, -1, false, true};
    ASSERT_TRUE(describe(c2r, &p));
    EXPECT_EQ(p.kind, FFT_KIND_C2R);
    EXPECT_EQ(p.sign, 1);
}

// The strides of each dimension are the innermost stride times the stored
// lengths of every dimension inside it.
TEST(PlanChecks, DimensionRule)
{
    // Expected dims give the length, input stride and output stride of each dimension, outermost
    // first.
    struct Case {
        const char* what;
        PlanFamily family;
        std::vector<int> n, inembed, onembed;
        int istride, ostride;
        bool in_place;
        std::vector<FftDim> dims;
    };
    // Example for the strided row. With istride 2 and inembed {9,5,6}, the strides are 2, then
    // 2*6=12, then 12*5=60; inembed[0]=9 is never used. With ostride 3 and onembed {1,3,7} they
    // are 3, 21 and 63. For R2C 4x6 in place, input rows are padded to 2*(6/2+1)=8 reals, and
    // output rows hold 4 complex values.
    const Case cases[] = {
        {"c2c 2x3x4", C2C, {2, 3, 4}, {}, {}, 1, 1, false, {{2, 12, 12}, {3, 4, 4}, {4, 1, 1}}},
        {"c2c strided with embeds", C2C, {2, 3, 4}, {9, 5, 6}, {1, 3, 7}, 2, 3, false,
         {{2, 60, 63}, {3, 12, 21}, {4, 2, 3}}},
        {"r2c 4x6 in place", R2C, {4, 6}, {}, {}, 1, 1, true, {{4, 8, 4}, {6, 1, 1}}},
        {"r2c 4x6 out of place", R2C, {4, 6}, {}, {}, 1, 1, false, {{4, 6, 4}, {6, 1, 1}}},
        {"c2r 4x7 in place", C2R, {4, 7}, {}, {}, 1, 1, true, {{4, 4, 8}, {7, 1, 1}}},
        {"c2r 4x7 out of place", C2R, {4, 7}, {}, {}, 1, 1, false, {{4, 4, 7}, {7, 1, 1}}},
        {"r2r 3x5 embeds", R2R, {3, 5}, {3, 6}, {3, 8}, 1, 2, false, {{3, 6, 16}, {5, 1, 2}}},
    };
    for (const Case& c : cases) {
        const int rank = int(c.n.size());
        // A zero kind for each dimension passes the R2R kind check. The other families are handed
        // the same array.
        const std::vector<int> kinds(rank, 0);
        // howmany 1 makes both distances irrelevant, so only the dimension strides are under test.
        const Args a = {c.what, c.family, rank, c.n, 1, c.inembed, c.onembed, c.istride, 1,
                        c.ostride, 1, -1, c.in_place, true, kinds};
        FftPlan p;
        ASSERT_TRUE(describe(a, &p)) << c.what;
        EXPECT_EQ(p.rank, rank) << c.what;
        for (int k = 0; k < rank; ++k) {
            EXPECT_EQ(p.dims[k].n, c.dims[k].n) << c.what << " dim " << k;
            EXPECT_EQ(p.dims[k].is, c.dims[k].is) << c.what << " dim " << k;
            EXPECT_EQ(p.dims[k].os, c.dims[k].os) << c.what << " dim " << k;
        }
        // Dimensions past the rank must be left at length 0; three slots are checked.
        for (int k = rank; k < 3; ++k)
            EXPECT_EQ(p.dims[k].n, 0) << c.what;
    }
}

// Two NULL arrays count as in place: a 2-D real-to-complex plan made without
// arrays gets the padded input row, and a batch goes through the overlap test.
TEST(PlanChecks, NullArraysCountAsInPlace)
{
    FftPlan p;
    const int n2[2] = {4, 6};
    // A 2-D R2C plan with both arrays NULL is treated as in place, so the input row is padded:
    // 2*(6/2+1)=8 rather than 6.
    ASSERT_TRUE(describe_problem(&p, R2C, 2, n2, 1, nullptr, nullptr, 1, 1, nullptr, nullptr, 1,
                                 1, 0, nullptr));
    EXPECT_EQ(p.dims[0].is, 8);
    const int n1[1] = {8};
    // Same arguments as the refused in-place row "stride 2, distance 3", so NULL arrays go through
    // the same in-place check.
    EXPECT_FALSE(describe_problem(&p, C2C, 1, n1, 2, nullptr, nullptr, 2, 3, nullptr, nullptr, 2,
                                  3, -1, nullptr));
    EXPECT_TRUE(describe_problem(&p, C2C, 1, n1, 2, nullptr, nullptr, 1, 8, nullptr, nullptr, 1,
                                 8, -1, nullptr));
}

// Shared elements between the transforms of a batch, against a brute-force
// marking of every element each transform touches.
TEST(PlanChecks, OverlapTestAgreesWithMarking)
{
    // Each shape uses the same input and output stride in every dimension, so one stride drives
    // the marking.
    struct Shape {
        std::vector<FftDim> dims;
    };
    const Shape shapes[] = {
        {{{5, 3, 3}}},
        {{{3, 8, 8}, {4, 1, 1}}},
        {{{3, 10, 10}, {4, 2, 2}}},
        {{{2, 30, 30}, {3, 7, 7}, {2, 3, 3}}},
        {{{2, 12, 12}, {3, 4, 4}, {4, 1, 1}}},
    };
    for (const Shape& s : shapes) {
        const int rank = int(s.dims.size());
        // Offset of the last element of one transform, the sum of (n-1)*stride. For
        // {3,10,10},{4,2,2} this is 2*10+3*2=26.
        int64_t span = 0;
        for (const FftDim& d : s.dims)
            span += (d.n - 1) * d.is;
        for (int64_t count = 2; count <= 4; ++count) {
            // Distances from 1 to span+2 cover every overlapping placement and the first distances
            // past the end of a transform.
            for (int64_t dist = 1; dist <= span + 2; ++dist) {
                // Sized so the last element of the last transform fits; -1 marks an element no
                // transform has touched yet.
                std::vector<int> owner(size_t(span + dist * (count - 1) + 1), -1);
                bool shared = false;
                for (int64_t t = 0; t < count; ++t) {
                    int64_t idx[3] = {0, 0, 0};
                    // Odometer walk over every index tuple of transform t.
                    for (;;) {
                        int64_t off = t * dist;
                        for (int k = 0; k < rank; ++k)
                            off += idx[k] * s.dims[k].is;
                        // An element already claimed by another transform means the batch shares
                        // storage.
                        if (owner[size_t(off)] != -1 && owner[size_t(off)] != t)
                            shared = true;
                        owner[size_t(off)] = int(t);
                        // Steps the innermost index and carries outward. If the carry passes the
                        // outermost dimension, k becomes -1 and the walk ends.
                        int k = rank - 1;
                        while (k >= 0 && ++idx[k] == s.dims[k].n)
                            idx[k--] = 0;
                        if (k < 0)
                            break;
                    }
                }
                // Passes true for in place, matching the shared input and output strides used in
                // the marking.
                EXPECT_EQ(batch_transforms_overlap(s.dims.data(), rank, true, count, dist), shared)
                    << "rank " << rank << " count " << count << " dist " << dist;
            }
        }
    }
}

// The public constructors never read or write the arrays, whether they
// refuse the arguments or return a plan; both builds decide alike.
TEST(PlanChecks, ConstructorsNeverTouchTheArraysAndBothBuildsAgree)
{
    constexpr size_t kBytes = 4096;
    // The input and output buffers get different fill bytes, so an unwanted write to either one
    // shows up as a difference from the saved copies.
    std::vector<unsigned char> in_f(kBytes, 0xA5), out_f(kBytes, 0x5A);
    std::vector<unsigned char> in_d(kBytes, 0xA5), out_d(kBytes, 0x5A);
    const std::vector<unsigned char> in_ref = in_f, out_ref = out_f;
    for (const Args& a : kCases) {
        // Only C2C rows are used, and only those whose length array can be read for rank entries,
        // because a.n.data() is passed directly.
        if (a.family != C2C || a.n.empty() || a.n.size() < size_t(a.rank))
            continue;
        auto* fi = reinterpret_cast<zam_fftf_complex*>(in_f.data());
        auto* fo = a.in_place ? fi : reinterpret_cast<zam_fftf_complex*>(out_f.data());
        auto* di = reinterpret_cast<zam_fft_complex*>(in_d.data());
        auto* dd = a.in_place ? di : reinterpret_cast<zam_fft_complex*>(out_d.data());
        zam_fftf_plan pf = zam_fftf_plan_many_dft(a.rank, a.n.data(), a.howmany, fi,
                                                  ptr(a.inembed), a.istride, a.idist, fo,
                                                  ptr(a.onembed), a.ostride, a.odist, a.sign, 0);
        zam_fft_plan pd = zam_fft_plan_many_dft(a.rank, a.n.data(), a.howmany, di, ptr(a.inembed),
                                                a.istride, a.idist, dd, ptr(a.onembed),
                                                a.ostride, a.odist, a.sign, 0);
        // Only the single-precision build computes a pair of interleaved
        // transforms together; elsewhere both builds decide alike.
        const bool pair = a.rank == 1 && a.howmany == 2 && a.idist == 1 && a.odist == 1;
        if (!pair) {
            EXPECT_EQ(pf == nullptr, pd == nullptr) << a.what;
        }
        // Only refusals are held to the table. An accepted description is not required to produce
        // a plan here.
        if (!a.accepted) {
            EXPECT_EQ(pf, nullptr) << a.what;
        }
        // Destroy runs on every result, including NULL plans from refused rows.
        zam_fftf_destroy_plan(pf);
        zam_fft_destroy_plan(pd);
        // All four buffers are compared with their saved copies after every row, whether a plan
        // was made or not.
        EXPECT_EQ(in_f, in_ref) << a.what;
        EXPECT_EQ(out_f, out_ref) << a.what;
        EXPECT_EQ(in_d, in_ref) << a.what;
        EXPECT_EQ(out_d, out_ref) << a.what;
    }
    // Length-1 batches are always planned (by the identity solver).
    const int one[1] = {1};
    auto* fi = reinterpret_cast<zam_fftf_complex*>(in_f.data());
    // Length 1 in place, with input distance 2 and output distance 3 on one buffer. It still gets
    // a plan and leaves the bytes alone.
    zam_fftf_plan p = zam_fftf_plan_many_dft(1, one, 5, fi, nullptr, 1, 2, fi, nullptr, 1, 3, -1, 0);
    EXPECT_NE(p, nullptr);
    zam_fftf_destroy_plan(p);
    EXPECT_EQ(in_f, in_ref);
}

// The convenience forms pass their arguments on: a length of 0, a bad sign,
// a bad rank or a NULL length array give NULL in every form.
TEST(PlanChecks, ConvenienceFormsRefuse)
{
    zam_fftf_complex c[8];
    float r[8];
    // n0 starts with a 0 length. n0+1 points at {4,4}, so those calls fail because of rank or
    // kind, not length.
    const int n0[3] = {0, 4, 4};
    EXPECT_EQ(zam_fftf_plan_dft_1d(0, c, c, -1, 0), nullptr);
    EXPECT_EQ(zam_fftf_plan_dft_1d(8, c, c, 0, 0), nullptr);
    EXPECT_EQ(zam_fftf_plan_dft_1d(8, c, c, 2, 0), nullptr);
    EXPECT_EQ(zam_fftf_plan_dft_2d(4, 0, c, c, -1, 0), nullptr);
    EXPECT_EQ(zam_fftf_plan_dft_3d(2, 2, -2, c, c, 1, 0), nullptr);
    // Rank 4 is past the largest accepted rank of 3.
    EXPECT_EQ(zam_fftf_plan_dft(4, n0, c, c, -1, 0), nullptr);
    EXPECT_EQ(zam_fftf_plan_dft(1, nullptr, c, c, -1, 0), nullptr);
    EXPECT_EQ(zam_fftf_plan_dft(2, n0, c, c, -1, 0), nullptr);
    EXPECT_EQ(zam_fftf_plan_dft_r2c_1d(0, r, c, 0), nullptr);
    EXPECT_EQ(zam_fftf_plan_dft_r2c(1, nullptr, r, c, 0), nullptr);
    EXPECT_EQ(zam_fftf_plan_dft_c2r_2d(0, 4, c, r, 0), nullptr);
    EXPECT_EQ(zam_fftf_plan_dft_c2r(0, n0 + 1, c, r, 0), nullptr);
    // Kind 10 is the largest the table accepts, so 11 is refused.
    EXPECT_EQ(zam_fftf_plan_r2r_1d(8, r, r, zam_fftf_r2r_kind(11), 0), nullptr);
    // The bad kind sits in the inner dimension, so every dimension's kind is checked, not only the
    // first.
    EXPECT_EQ(zam_fftf_plan_r2r_2d(4, 4, r, r, ZAM_FFT_DHT, zam_fftf_r2r_kind(-1), 0), nullptr);
    EXPECT_EQ(zam_fftf_plan_r2r(1, n0 + 1, r, r, nullptr, 0), nullptr);

    double rd[8];
    zam_fft_complex cd[8];
    EXPECT_EQ(zam_fft_plan_dft_1d(0, cd, cd, -1, 0), nullptr);
    EXPECT_EQ(zam_fft_plan_dft_1d(8, cd, cd, 2, 0), nullptr);
    // The double-precision form also rejects a bad kind in its last dimension.
    EXPECT_EQ(zam_fft_plan_r2r_3d(2, 2, 2, rd, rd, ZAM_FFT_R2HC, ZAM_FFT_R2HC,
                                  zam_fft_r2r_kind(12), 0),
              nullptr);

    // A length-1 plan made without arrays is a plan.
    zam_fftf_plan p = zam_fftf_plan_dft_1d(1, nullptr, nullptr, 1, 0);
    EXPECT_NE(p, nullptr);
    zam_fftf_destroy_plan(p);
    zam_fft_plan pd = zam_fft_plan_dft_1d(1, nullptr, nullptr, -1, 0);
    EXPECT_NE(pd, nullptr);
    zam_fft_destroy_plan(pd);
}

}  // namespace
