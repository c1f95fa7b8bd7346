// Guru and guru64 constructors: their checks in order, the record they
// fill, and plans equal to the plan_many plan of the same problem.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "fft/api_guru.h"
#include "zam_fft.h"

namespace {

using F = GuruForm;

// One table row: the form, whether the 64-bit constructor path is taken, transform and batch
// records, in-place flag, the expected verdict of describe_guru, the r2r kinds and the sign. Each
// empty vector reaches describe_guru as a null pointer.
struct GuruCase {
    const char* what;
    F form;
    // Passed as describe_guru's wide argument; rows named guru64 set it.
    bool wide;
    int rank;
    std::vector<FftDim> dims;  // empty: NULL
    int batch_rank;
    std::vector<FftDim> batch;  // empty: NULL
    bool in_place;
    // Expected return value of describe_guru for this row.
    bool accepted;
    // Only R2R rows fill this; other rows send a null kind pointer.
    std::vector<int> kind = {};  // empty: NULL
    int sign = -1;
};

// data() of an empty vector is unspecified and may be non-null, so emptiness is mapped to nullptr
// explicitly.
const FftDim* ptr(const std::vector<FftDim>& v) { return v.empty() ? nullptr : v.data(); }

// Plans one table row through describe_guru and returns its verdict. The input pointer is always
// a; the output is a again in place, else b. Only the split DFT and split C2R forms get a non-null
// imaginary input pointer, and the imaginary output pointer is always null.
bool describe(const GuruCase& c, FftPlan* p)
{
    // Static, so the pointers stored in a plan stay valid across calls. The rows use these arrays
    // for their addresses, telling in-place (output == a) from out-of-place (output == b).
    static fft_complex a[1], b[1];
    // Fields in the order input, imaginary input, output, imaginary output, matching p.in, p.ii,
    // p.out and p.io checked in RecordPerForm.
    GuruArrays arr{a, nullptr, c.in_place ? a : b, nullptr};
    if (c.form == F::SPLIT_DFT || c.form == F::SPLIT_C2R)
        arr.ii = a + 0;
    return describe_guru(p, c.form, c.wide, c.rank, ptr(c.dims), c.batch_rank, ptr(c.batch), arr,
                         c.sign, c.kind.empty() ? nullptr : c.kind.data());
}

// Length 8 with unit input and output strides.
const FftDim d8 = {8, 1, 1};

// One row per check and per boundary, in the order the constructors apply
// them, for each form where the forms differ.
const GuruCase kCases[] = {
    // 1. Dimension records.
    {"dft rank 1 dims NULL", F::DFT, false, 1, {}, 0, {}, false, false},
    {"dft rank 0 dims NULL: a rearrangement", F::DFT, false, 0, {}, 1, {{4, 1, 1}}, false, true},
    {"r2c rank 0 dims NULL", F::R2C, false, 0, {}, 0, {}, false, false},
    {"c2r rank 0 dims NULL", F::C2R, false, 0, {}, 0, {}, false, false},
    {"split rank 0 dims NULL", F::SPLIT_DFT, false, 0, {}, 0, {}, false, false},
    {"split r2c rank 0 dims NULL", F::SPLIT_R2C, false, 0, {}, 0, {}, false, false},
    {"r2r rank 0 dims NULL", F::R2R, false, 0, {}, 0, {}, false, true},
    {"guru64 rank 0", F::DFT, true, 0, {d8}, 0, {}, false, false},
    {"guru64 r2r rank 0", F::R2R, true, 0, {d8}, 0, {}, false, false, {0}},
    // 2. Batch records and kinds.
    {"batch rank 1 records NULL", F::DFT, false, 1, {d8}, 1, {}, false, false},
    {"r2r kind NULL", F::R2R, false, 1, {d8}, 0, {}, false, false},
    {"guru64 r2r kind NULL", F::R2R, true, 1, {d8}, 0, {}, false, false},
    // 3-6. Ranks and fields.
    {"rank 4", F::DFT, false, 4, {d8, d8, d8, d8}, 0, {}, false, false},
    {"rank -1", F::DFT, false, -1, {d8}, 0, {}, false, false},
    {"length 0", F::DFT, false, 1, {{0, 1, 1}}, 0, {}, false, false},
    {"input stride 0", F::R2C, false, 1, {{8, 0, 1}}, 0, {}, false, false},
    {"output stride -1", F::C2R, true, 1, {{8, 1, -1}}, 0, {}, false, false},
    {"batch rank 4", F::DFT, false, 1, {d8}, 4, {{2, 8, 8}, {2, 16, 16}, {2, 32, 32}, {2, 64, 64}},
     false, false},
    {"batch rank -1", F::DFT, false, 1, {d8}, -1, {{2, 8, 8}}, false, false},
    {"batch count 0", F::DFT, false, 1, {d8}, 1, {{0, 8, 8}}, false, false},
    {"batch distance 0", F::SPLIT_DFT, false, 1, {d8}, 1, {{2, 0, 8}}, false, false},
    {"r2r kind 11", F::R2R, false, 1, {d8}, 0, {}, false, false, {11}},
    {"r2r kind -1", F::R2R, true, 1, {d8}, 0, {}, false, false, {-1}},
    {"r2r kind 10", F::R2R, false, 1, {d8}, 0, {}, false, true, {10}},
    // 7. Length-1 dimension dropped; r2r in-place strides.
    {"dft {1,1,1}: rank 0, batch unchecked", F::DFT, false, 1, {{1, 1, 1}}, 2,
     {{3, 7, 7}, {4, 2, 2}}, false, true},
    {"split {1,1,1} stays rank 1: batch rules", F::SPLIT_DFT, false, 1, {{1, 1, 1}}, 2,
     {{3, 7, 7}, {4, 2, 2}}, false, false},
    {"r2r in place is != os", F::R2R, false, 1, {{8, 1, 2}}, 0, {}, true, false, {0}},
    {"r2r in place is == os", F::R2R, false, 1, {{8, 1, 1}}, 0, {}, true, true, {0}},
    {"r2r out of place is != os", F::R2R, false, 1, {{8, 1, 2}}, 0, {}, false, true, {0}},
    {"r2r in place is != os with a batch", F::R2R, false, 1, {{8, 1, 2}}, 1, {{2, 8, 16}}, true,
     true, {0}},
    {"r2r length 1 kind 0 dropped", F::R2R, false, 1, {{1, 1, 2}}, 0, {}, true, true, {0}},
    {"r2r length 1 kind 5 kept: in-place rule", F::R2R, false, 1, {{1, 1, 2}}, 0, {}, true, false,
     {5}},
    // 8. Layout rules, rank 2.
    {"rank 2 nested", F::DFT, false, 2, {{4, 8, 8}, {8, 1, 1}}, 0, {}, false, true},
    {"rank 2 inner span reaches outer stride", F::DFT, false, 2, {{4, 7, 7}, {8, 1, 1}}, 0, {},
     false, false},
    {"rank 2 transposed untested", F::DFT, false, 2, {{8, 1, 1}, {4, 8, 8}}, 0, {}, false, true},
    {"rank 2 r2c: no layout rule", F::R2C, false, 2, {{4, 7, 7}, {8, 1, 1}}, 0, {}, false, true},
    {"rank 2 guru64: no layout rule", F::DFT, true, 2, {{4, 7, 7}, {8, 1, 1}}, 0, {}, false, true},
    // Rank 3.
    {"rank 3 nested", F::DFT, false, 3, {{2, 64, 64}, {4, 16, 16}, {8, 2, 2}}, 0, {}, false, true},
    {"rank 3 first rule", F::DFT, false, 3, {{2, 64, 64}, {4, 14, 14}, {8, 2, 2}}, 0, {}, false,
     false},
    {"rank 3 third rule", F::DFT, false, 3, {{2, 63, 63}, {4, 16, 16}, {8, 2, 2}}, 0, {}, false,
     false},
    {"rank 3 reversed", F::DFT, false, 3, {{8, 2, 2}, {4, 16, 16}, {2, 64, 64}}, 0, {}, false,
     false},
    // Batch rules.
    {"batch nested", F::DFT, false, 1, {{2, 1, 1}}, 2, {{3, 10, 10}, {4, 2, 2}}, false, true},
    {"batch inner reaches outer", F::DFT, false, 1, {{2, 1, 1}}, 2, {{3, 7, 7}, {4, 2, 2}}, false,
     false},
    {"batch rules not in r2c", F::R2C, false, 1, {{2, 1, 1}}, 2, {{3, 7, 7}, {4, 2, 2}}, false,
     true},
    {"batch rank 3 nested", F::DFT, false, 1, {{2, 1, 1}}, 3, {{2, 24, 24}, {3, 8, 8}, {4, 2, 2}},
     false, true},
    {"batch rank 3 inner too wide", F::DFT, false, 1, {{2, 1, 1}}, 3,
     {{2, 24, 24}, {3, 8, 8}, {5, 2, 2}}, false, false},
    // Products beyond 32 bits are exact, not wrapped.
    {"batch product near 32 bits", F::DFT, false, 1, {{2, 1, 1}}, 2,
     {{2, 2147483647, 2147483647}, {65536, 32767, 32767}}, false, true},
    {"rank 3 product wrapping to a pass", F::DFT, false, 3,
     {{2, 1 << 30, 1 << 30}, {65536, 65536, 65536}, {2, 1, 1}}, 0, {}, false, false},
    // In-place batches whose transforms share elements: every form.
    {"in place batch shares elements", F::DFT, false, 1, {d8}, 1, {{2, 4, 4}}, true, false},
    {"in place batch one after another", F::DFT, false, 1, {d8}, 1, {{2, 8, 8}}, true, true},
    {"in place interleaved batch", F::DFT, true, 1, {{8, 2, 2}}, 1, {{2, 1, 1}}, true, true},
    {"r2c in place shares elements", F::R2C, false, 1, {d8}, 1, {{2, 4, 4}}, true, false},
    {"r2r in place shares elements", F::R2R, true, 1, {d8}, 1, {{2, 4, 4}}, true, false, {0}},
    {"two batch dimensions meet", F::DFT, true, 1, {{4, 1, 1}}, 2, {{2, 2, 2}, {2, 4, 4}}, true,
     false},
    {"two batch dimensions apart", F::DFT, true, 1, {{4, 1, 1}}, 2, {{2, 8, 8}, {2, 4, 4}}, true,
     true},
    // Elements beyond what 64-bit byte offsets address.
    {"guru64 beyond 64-bit offsets", F::DFT, true, 1, {{2, int64_t(1) << 60, 1}}, 0, {}, false,
     false},
};

// Each row gets a fresh plan, and a failing row is named by its description.
TEST(GuruChecks, EachCheckRefusesAndItsBoundaryPasses)
{
    for (const GuruCase& c : kCases) {
        FftPlan p;
        EXPECT_EQ(describe(c, &p), c.accepted) << c.what;
    }
}

// Plans all seven forms with one rank-1 dimension and a rank-2 batch, then checks the record field
// by field.
TEST(GuruChecks, RecordPerForm)
{
    fft_real ri[1], ii[1], ro[1], io[1];
    const FftDim dims[1] = {{8, 1, 2}};
    const FftDim batch[2] = {{3, 40, 40}, {2, 16, 20}};
    struct Want {
        F form;
        FftKind kind;
        // Only DFT stores the caller's sign. The other forms store a fixed value per the table:
        // r2c and split DFT -1, both c2r forms +1, r2r 0, even though every call passes 2.
        int64_t sign;
        FftLayout layout;
        void *in, *ii, *out, *io;
    } wants[] = {
        {F::DFT, FFT_KIND_C2C, 1, FFT_LAYOUT_INTERLEAVED, ri, nullptr, ro, nullptr},
        {F::R2C, FFT_KIND_R2C, -1, FFT_LAYOUT_INTERLEAVED, ri, nullptr, ro, nullptr},
        {F::C2R, FFT_KIND_C2R, 1, FFT_LAYOUT_INTERLEAVED, ri, nullptr, ro, nullptr},
        {F::R2R, FFT_KIND_R2R, 0, FFT_LAYOUT_INTERLEAVED, ri, nullptr, ro, nullptr},
        {F::SPLIT_DFT, FFT_KIND_C2C, -1, FFT_LAYOUT_SPLIT, ri, ii, ro, io},
        {F::SPLIT_R2C, FFT_KIND_R2C, -1, FFT_LAYOUT_SPLIT, ri, nullptr, ro, io},
        {F::SPLIT_C2R, FFT_KIND_C2R, 1, FFT_LAYOUT_SPLIT, ri, ii, ro, nullptr},
    };
    const int kind[1] = {4};
    for (const Want& w : wants) {
        // Interleaved forms receive non-null ii and io here, yet their expected record holds null,
        // so the record drops the unused pointers.
        GuruArrays arr{ri, ii, ro, io};
        // Split r2c has no imaginary input and split c2r no imaginary output, so those pointers
        // are passed null.
        if (w.form == F::SPLIT_R2C) arr.ii = nullptr;
        if (w.form == F::SPLIT_C2R) arr.io = nullptr;
        FftPlan p;
        // Sign 2 means backward and is stored as +1.
        ASSERT_TRUE(describe_guru(&p, w.form, false, 1, dims, 2, batch, arr, 2, kind));
        EXPECT_EQ(p.kind, w.kind);
        EXPECT_EQ(p.sign, w.sign);
        EXPECT_EQ(p.layout, w.layout);
        EXPECT_EQ(p.in, w.in);
        EXPECT_EQ(p.ii, w.ii);
        EXPECT_EQ(p.out, w.out);
        EXPECT_EQ(p.io, w.io);
        EXPECT_EQ(p.rank, 1);
        EXPECT_EQ(p.dims[0].n, 8);
        EXPECT_EQ(p.dims[0].os, 2);
        EXPECT_EQ(p.howmany_rank, 2);
        EXPECT_EQ(p.howmany_dims[1].os, 20);
        EXPECT_EQ(p.r2r_kind[0], w.form == F::R2R ? 4 : 0);
        // The thread count is taken from get_nthreads when the record is made.
        EXPECT_EQ(p.nthreads, get_nthreads());
    }
    // Forward stays forward; a dropped length-1 dimension leaves rank 0.
    FftPlan p;
    const FftDim unit[1] = {{1, 1, 1}};
    ASSERT_TRUE(describe_guru(&p, F::DFT, false, 1, unit, 0, nullptr, {ri, nullptr, ro, nullptr},
                              -1, nullptr));
    EXPECT_EQ(p.sign, -1);
    EXPECT_EQ(p.rank, 0);
    EXPECT_EQ(p.dims[0].n, 0);
    const int k5[1] = {5};
    // Reuses p, so the rank of 1 checked next must be written by this call. With kind 5 the
    // length-1 dimension is kept, unlike the kind-0 case in the table.
    ASSERT_TRUE(describe_guru(&p, F::R2R, false, 1, unit, 0, nullptr, {ri, nullptr, ro, nullptr},
                              0, k5));
    EXPECT_EQ(p.rank, 1);
    EXPECT_EQ(p.r2r_kind[0], 5);
}

// The public functions widen 32-bit and 64-bit records alike; both builds
// accept and refuse the same arguments, and never touch the arrays.
TEST(GuruChecks, PublicFormsOfBothBuilds)
{
    zam_fftf_complex fa[64], fb[64];
    zam_fft_complex da[64], db[64];
    std::memset(fa, 0x5a, sizeof fa);
    std::memset(da, 0x5a, sizeof da);
    const zam_fftf_dim f32[1] = {{12, 1, 1}};
    const zam_fft_dim d32[1] = {{12, 1, 1}};
    const zam_fftf_dim64 f64[1] = {{12, 1, 1}};
    const zam_fft_dim64 d64[1] = {{12, 1, 1}};
    // Three transforms of 12 at distance 12 reach element 35, inside the 64 allocated.
    const zam_fftf_dim fb2[1] = {{3, 12, 12}};
    const zam_fft_dim db2[1] = {{3, 12, 12}};
    // Both the zero flag word and one with every bit set must still yield a plan in each build.
    for (unsigned flags : {0u, 0xffffffffu}) {
        zam_fftf_plan pf = zam_fftf_plan_guru_dft(1, f32, 1, fb2, fa, fb, -1, flags);
        zam_fft_plan pd = zam_fft_plan_guru_dft(1, d32, 1, db2, da, db, -1, flags);
        EXPECT_NE(pf, nullptr);
        EXPECT_NE(pd, nullptr);
        zam_fftf_destroy_plan(pf);
        zam_fft_destroy_plan(pd);
    }
    zam_fftf_plan pf = zam_fftf_plan_guru64_dft(1, f64, 0, nullptr, fa, fb, 1, 0);
    zam_fft_plan pd = zam_fft_plan_guru64_dft(1, d64, 0, nullptr, da, db, 1, 0);
    EXPECT_NE(pf, nullptr);
    EXPECT_NE(pd, nullptr);
    zam_fftf_destroy_plan(pf);
    zam_fft_destroy_plan(pd);
    // Rank 0 through guru64 is refused, as the table row "guru64 rank 0" also expects.
    EXPECT_EQ(zam_fftf_plan_guru64_dft(0, f64, 0, nullptr, fa, fb, 1, 0), nullptr);
    EXPECT_EQ(zam_fft_plan_guru64_dft(0, d64, 0, nullptr, da, db, 1, 0), nullptr);
    // A real-to-complex plan of rank 0 with null dims is refused.
    EXPECT_EQ(zam_fftf_plan_guru_dft_r2c(0, nullptr, 0, nullptr, &fa[0].re, fb, 0), nullptr);
    EXPECT_EQ(zam_fft_plan_guru_dft_r2c(0, nullptr, 0, nullptr, &da[0].re, db, 0), nullptr);
    // Kind 11 is one past the largest kind the table accepts (10).
    const zam_fftf_r2r_kind bad = zam_fftf_r2r_kind(11);
    EXPECT_EQ(zam_fftf_plan_guru_r2r(1, f32, 0, nullptr, &fa[0].re, &fb[0].re, &bad, 0), nullptr);
    EXPECT_EQ(zam_fft_plan_guru_r2r(1, d32, 0, nullptr, &da[0].re, &db[0].re, &bad, 0), nullptr);
    // The split forms plan without touching the arrays.
    zam_fftf_plan ps = zam_fftf_plan_guru_split_dft(1, f32, 0, nullptr, &fa[0].re, &fa[0].im, &fb[0].re,
                                                    &fb[0].im, 0);
    EXPECT_NE(ps, nullptr);
    zam_fftf_destroy_plan(ps);
    // Only the real parts of fa are inspected after the split plan was made and destroyed.
    for (const zam_fftf_complex& c : fa) {
        uint32_t bits;
        // Copied as raw bits so the check is an exact bit comparison rather than a floating-point
        // one.
        std::memcpy(&bits, &c.re, 4);
        ASSERT_EQ(bits, 0x5a5a5a5au);
    }
}

// A guru plan computes exactly what the plan_many plan of its problem does.
template <class Complex, class Dim, class Dim64, class PlanMany, class Guru, class Guru64,
          class Exec, class Destroy>
void same_as_plan_many(PlanMany plan_many, Guru guru, Guru64 guru64, Exec exec, Destroy destroy)
{
    // One rank-1 batched problem in plan_many terms: length, count, element strides, transform
    // distances and placement. The rows cover contiguous, interleaved (distance 1), in-place and
    // length-1 cases.
    struct Problem {
        int n, count, istride, idist, ostride, odist;
        bool in_place;
    } problems[] = {
        {12, 1, 1, 1, 1, 1, false},     {60, 3, 1, 60, 1, 60, false}, {64, 4, 2, 1, 3, 1, false},
        {30, 5, 1, 30, 1, 30, true},    {16, 3, 3, 1, 3, 1, true},    {1, 6, 1, 1, 1, 2, false},
    };
    for (const Problem& pr : problems) {
        // Over-approximates the largest element offset plus one, with 8 spare elements. Example: n
        // 60, count 3, idist 60, istride 1 gives 180 + 60 + 8 = 248, while the last element is at
        // offset 2*60 + 59 = 179.
        const size_t in_len = size_t(pr.count * pr.idist + pr.n * pr.istride) + 8;
        const size_t out_len = size_t(pr.count * pr.odist + pr.n * pr.ostride) + 8;
        const size_t len = in_len > out_len ? in_len : out_len;
        std::vector<Complex> src(len);
        // Deterministic, non-trivial data; decltype selects float or double to match the Complex
        // type.
        for (size_t i = 0; i < len; ++i)
            src[i] = {decltype(Complex{}.re)(std::sin(0.37 * double(i))),
                      decltype(Complex{}.re)(std::cos(1.1 * double(i)))};
        // Three identical copies, so each of the three plans starts from the same bytes.
        std::vector<Complex> a_in = src, a_out(len), b_in = src, b_out(len), c_in = src,
                             c_out(len);
        // In place, each output pointer aliases its own input copy.
        Complex* ao = pr.in_place ? a_in.data() : a_out.data();
        Complex* bo = pr.in_place ? b_in.data() : b_out.data();
        Complex* co = pr.in_place ? c_in.data() : c_out.data();
        const int nn[1] = {pr.n};
        // Rank 1 with null embed arrays, forward sign, flags 0; the guru calls below describe the
        // same problem.
        auto pm = plan_many(1, nn, pr.count, a_in.data(), nullptr, pr.istride, pr.idist, ao,
                            nullptr, pr.ostride, pr.odist, -1, 0u);
        // The transform record takes the element strides and the batch record the distances,
        // mirroring the plan_many arguments.
        const Dim d[1] = {{pr.n, pr.istride, pr.ostride}};
        const Dim b[1] = {{pr.count, pr.idist, pr.odist}};
        auto pg = guru(1, d, 1, b, b_in.data(), bo, -1, 0u);
        const Dim64 d64[1] = {{pr.n, pr.istride, pr.ostride}};
        const Dim64 b64[1] = {{pr.count, pr.idist, pr.odist}};
        auto pg64 = guru64(1, d64, 1, b64, c_in.data(), co, -1, 0u);
        ASSERT_NE(pm, nullptr) << pr.n;
        ASSERT_NE(pg, nullptr) << pr.n;
        ASSERT_NE(pg64, nullptr) << pr.n;
        exec(pm, a_in.data(), ao);
        exec(pg, b_in.data(), bo);
        exec(pg64, c_in.data(), co);
        // Whole buffers are compared bytewise. Results must be bit-identical, and slots outside
        // the output must match too: zero-filled out of place, the shared source in place.
        EXPECT_EQ(std::memcmp(ao, bo, len * sizeof(Complex)), 0) << "guru, n " << pr.n;
        EXPECT_EQ(std::memcmp(ao, co, len * sizeof(Complex)), 0) << "guru64, n " << pr.n;
        destroy(pm);
        destroy(pg);
        destroy(pg64);
    }
}

TEST(GuruPlans, SameAsPlanMany)
{
    // The three data types are named explicitly; the function-pointer types are deduced from the
    // arguments.
    same_as_plan_many<zam_fftf_complex, zam_fftf_dim, zam_fftf_dim64>(
        zam_fftf_plan_many_dft, zam_fftf_plan_guru_dft, zam_fftf_plan_guru64_dft,
        zam_fftf_execute_dft, zam_fftf_destroy_plan);
    same_as_plan_many<zam_fft_complex, zam_fft_dim, zam_fft_dim64>(
        zam_fft_plan_many_dft, zam_fft_plan_guru_dft, zam_fft_plan_guru64_dft,
        zam_fft_execute_dft, zam_fft_destroy_plan);
}

// One element without a batch: the identity, for complex and real-to-real.
TEST(GuruPlans, RankZeroElementIsCopied)
{
    // A single length-1 real-to-real dimension with no batch must leave the input value in the
    // output.
    float rin[1] = {3.5f}, rout[1] = {0};
    const zam_fftf_r2r_kind k[1] = {ZAM_FFT_R2HC};
    const zam_fftf_dim unit[1] = {{1, 1, 1}};
    zam_fftf_plan p = zam_fftf_plan_guru_r2r(1, unit, 0, nullptr, rin, rout, k, 0);
    ASSERT_NE(p, nullptr);
    zam_fftf_execute_r2r(p, rin, rout);
    EXPECT_EQ(rout[0], 3.5f);
    zam_fftf_destroy_plan(p);
    zam_fft_complex cin[1] = {{1.25, -2}}, cout[1] = {{0, 0}};
    // Rank 0 with null dims and no batch is accepted by the guru form, and execution copies the
    // one element unchanged.
    zam_fft_plan q = zam_fft_plan_guru_dft(0, nullptr, 0, nullptr, cin, cout, 1, 0);
    ASSERT_NE(q, nullptr);
    zam_fft_execute_dft(q, cin, cout);
    EXPECT_EQ(cout[0].re, 1.25);
    EXPECT_EQ(cout[0].im, -2);
    zam_fft_destroy_plan(q);
}

}  // namespace
