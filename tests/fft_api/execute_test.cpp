// Execute gates, the identity executor, memory and version functions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fft/plan.h"
#include "zam_fft.h"

namespace {

// Records what reached the executors of a plan.
struct Spy {
    // calls counts executor entries; in and out hold the last interleaved arrays; split holds the
    // last four split arrays.
    int calls = 0;
    void* in = nullptr;
    void* out = nullptr;
    fft_real* split[4] = {};
};
// A global, because the executors are plain function pointers with no context to record into.
Spy spy;

void spy_execute(FftPlan*, void* in, void* out)
{
    ++spy.calls;
    spy.in = in;
    spy.out = out;
}

void spy_execute_split(FftPlan*, fft_real* ri, fft_real* ii, fft_real* ro, fft_real* io)
{
    ++spy.calls;
    spy.split[0] = ri;
    spy.split[1] = ii;
    spy.split[2] = ro;
    spy.split[3] = io;
}

// The public handle points at the internal FftPlan, so its executor fields can be replaced.
FftPlan* record(zam_fftf_plan p) { return reinterpret_cast<FftPlan*>(p); }

// A real plan (length 1 is always planned) whose executors are spies.
zam_fftf_plan spied_plan(zam_fftf_complex* in, zam_fftf_complex* out, bool split)
{
    // Length 1 is always planned. Its executors are then swapped for the spies.
    zam_fftf_plan p = zam_fftf_plan_dft_1d(1, in, out, -1, 0);
    if (p) {
        record(p)->execute = spy_execute;
        record(p)->execute_split = split ? spy_execute_split : nullptr;
    }
    // Reset after planning, so only calls made by the test are counted.
    spy = Spy{};
    return p;
}

// The r2c, c2r and r2r forms use the same interleaved executor as the complex form, and pass their
// arrays through unchanged.
TEST(Execute, NewArrayFormsPassTheArraysUnchanged)
{
    zam_fftf_complex a[2], b[2];
    float r[4];
    zam_fftf_plan p = spied_plan(nullptr, nullptr, false);
    ASSERT_NE(p, nullptr);
    for (bool same : {false, true}) {
        spy = Spy{};
        zam_fftf_execute_dft(p, a, same ? a : b);
        EXPECT_EQ(spy.calls, 1);
        EXPECT_EQ(spy.in, a);
        EXPECT_EQ(spy.out, same ? static_cast<void*>(a) : static_cast<void*>(b));
    }
    spy = Spy{};
    zam_fftf_execute_dft_r2c(p, r, a);
    EXPECT_EQ(spy.in, r);
    EXPECT_EQ(spy.out, a);
    zam_fftf_execute_dft_c2r(p, b, r);
    EXPECT_EQ(spy.in, b);
    EXPECT_EQ(spy.out, r);
    zam_fftf_execute_r2r(p, r, r + 2);
    EXPECT_EQ(spy.in, r);
    EXPECT_EQ(spy.out, r + 2);
    // Three calls since the reset: r2c, c2r and r2r.
    EXPECT_EQ(spy.calls, 3);
    zam_fftf_destroy_plan(p);
}

// A split executor is installed here, so a split form that got through would also have been
// counted.
TEST(Execute, NullArgumentsDoNothing)
{
    zam_fftf_complex a[1];
    float r[1];
    zam_fftf_plan p = spied_plan(a, a, true);
    ASSERT_NE(p, nullptr);
    zam_fftf_execute_dft(nullptr, a, a);
    zam_fftf_execute_dft(p, nullptr, a);
    zam_fftf_execute_dft(p, a, nullptr);
    zam_fftf_execute_dft_r2c(p, nullptr, a);
    zam_fftf_execute_dft_c2r(p, a, nullptr);
    zam_fftf_execute_r2r(p, r, nullptr);
    zam_fftf_execute_r2r(nullptr, r, r);
    zam_fftf_execute(nullptr);
    zam_fftf_execute_split_dft(p, r, r, r, nullptr);
    zam_fftf_execute_split_dft(p, nullptr, r, r, r);
    zam_fftf_execute_split_dft(nullptr, r, r, r, r);
    zam_fftf_execute_split_dft_r2c(p, r, nullptr, r);
    zam_fftf_execute_split_dft_r2c(p, nullptr, r, r);
    zam_fftf_execute_split_dft_c2r(p, r, r, nullptr);
    zam_fftf_execute_split_dft_c2r(p, r, nullptr, r);
    EXPECT_EQ(spy.calls, 0);
    zam_fftf_destroy_plan(p);
    // Destroying a NULL plan is allowed in both precisions.
    zam_fftf_destroy_plan(nullptr);
    zam_fft_destroy_plan(nullptr);
}

// The split forms put NULL where the transform has no imaginary array.
TEST(Execute, SplitFormsReachTheSplitExecutor)
{
    float ri[1], ii[1], ro[1], io[1];
    zam_fftf_plan p = spied_plan(nullptr, nullptr, true);
    ASSERT_NE(p, nullptr);
    zam_fftf_execute_split_dft(p, ri, ii, ro, io);
    EXPECT_EQ(spy.split[0], ri);
    EXPECT_EQ(spy.split[1], ii);
    EXPECT_EQ(spy.split[2], ro);
    EXPECT_EQ(spy.split[3], io);
    // R2C has no imaginary input, so the second slot is NULL.
    zam_fftf_execute_split_dft_r2c(p, ri, ro, io);
    EXPECT_EQ(spy.split[0], ri);
    EXPECT_EQ(spy.split[1], nullptr);
    EXPECT_EQ(spy.split[2], ro);
    EXPECT_EQ(spy.split[3], io);
    // C2R has no imaginary output, so the last slot is NULL.
    zam_fftf_execute_split_dft_c2r(p, ri, ii, ro);
    EXPECT_EQ(spy.split[0], ri);
    EXPECT_EQ(spy.split[1], ii);
    EXPECT_EQ(spy.split[2], ro);
    EXPECT_EQ(spy.split[3], nullptr);
    EXPECT_EQ(spy.calls, 3);
    zam_fftf_destroy_plan(p);
}

// An interleaved plan has no split executor: the split forms ignore it
// instead of jumping through an empty field.
TEST(Execute, SplitFormsOnAnInterleavedPlanDoNothing)
{
    float x[4] = {1, 2, 3, 4};
    zam_fftf_plan p = zam_fftf_plan_dft_1d(1, nullptr, nullptr, -1, 0);
    ASSERT_NE(p, nullptr);
    zam_fftf_execute_split_dft(p, x, x + 1, x + 2, x + 3);
    zam_fftf_execute_split_dft_r2c(p, x, x + 1, x + 2);
    zam_fftf_execute_split_dft_c2r(p, x, x + 1, x + 2);
    // x[2] is the real output; its original 3 shows nothing was written.
    EXPECT_EQ(x[2], 3);
    zam_fftf_destroy_plan(p);
}

// zam_fftf_execute runs the arrays recorded at plan time; a plan made
// without arrays has none, and the call does nothing.
TEST(Execute, RecordedArrays)
{
    zam_fftf_complex a[1], b[1];
    zam_fftf_plan p = spied_plan(a, b, false);
    ASSERT_NE(p, nullptr);
    zam_fftf_execute(p);
    EXPECT_EQ(spy.calls, 1);
    EXPECT_EQ(spy.in, a);
    EXPECT_EQ(spy.out, b);
    zam_fftf_destroy_plan(p);

    // Spy plan made without arrays: execute has nothing recorded to run on.
    p = spied_plan(nullptr, nullptr, false);
    zam_fftf_execute(p);
    EXPECT_EQ(spy.calls, 0);
    zam_fftf_destroy_plan(p);

    zam_fft_plan pd = zam_fft_plan_dft_1d(1, nullptr, nullptr, 1, 0);
    ASSERT_NE(pd, nullptr);
    zam_fft_execute(pd);  // would dereference NULL
    zam_fft_destroy_plan(pd);
}

// Length-1 transforms are copies; the batch distances decide where each
// element goes, in place as well as out of place.
template <class Complex, class Plan, class PlanMany, class Exec, class Destroy>
void check_identity_batches(PlanMany plan_many, Exec exec, Destroy destroy)
{
    // Each case gives howmany and the input and output distances, with unit stride; in_place uses
    // one array for both.
    struct Case {
        const char* what;
        int howmany, idist, odist;
        bool in_place;
    } const cases[] = {
        {"single", 1, 1, 1, false},
        {"contiguous", 5, 1, 1, false},
        {"strided", 4, 3, 2, false},
        {"in place, equal distances", 4, 2, 2, true},
        {"in place, gather", 4, 3, 1, true},
        {"in place, spread", 4, 1, 3, true},
    };
    for (const Case& c : cases) {
        std::vector<Complex> in(32), out(32);
        for (size_t i = 0; i < in.size(); ++i) {
            in[i] = {decltype(in[i].re)(i + 1), -decltype(in[i].re)(i + 1)};
            out[i] = {-7, -7};
        }
        // The expected values start from the destination's original contents and are filled from
        // the untouched input. In the spread case transform 1 writes index 3, which transform 3
        // reads, yet index 9 must still get the original in[3].
        std::vector<Complex> expect = c.in_place ? in : out;
        for (int t = 0; t < c.howmany; ++t)
            expect[size_t(t * c.odist)] = in[size_t(t * c.idist)];
        Complex* src = in.data();
        Complex* dst = c.in_place ? in.data() : out.data();
        const int one[1] = {1};
        // Made without arrays; src and dst are supplied at execute.
        Plan p = plan_many(1, one, c.howmany, nullptr, nullptr, 1, c.idist, nullptr, nullptr, 1,
                           c.odist, -1, 0u);
        ASSERT_NE(p, nullptr) << c.what;
        exec(p, src, dst);
        destroy(p);
        const std::vector<Complex>& got = c.in_place ? in : out;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].re, expect[i].re) << c.what << " at " << i;
            EXPECT_EQ(got[i].im, expect[i].im) << c.what << " at " << i;
        }
    }
}

TEST(Execute, IdentityBatches)
{
    check_identity_batches<zam_fftf_complex, zam_fftf_plan>(
        zam_fftf_plan_many_dft, zam_fftf_execute_dft, zam_fftf_destroy_plan);
    check_identity_batches<zam_fft_complex, zam_fft_plan>(zam_fft_plan_many_dft,
                                                          zam_fft_execute_dft,
                                                          zam_fft_destroy_plan);
}

TEST(Memory, MallocAlignedZeroedAndFreed)
{
    // Zero bytes must still give a non-NULL block. Every block must be 64-byte aligned and
    // zero-filled.
    for (uint64_t bytes : {uint64_t(0), uint64_t(3), uint64_t(4096)}) {
        auto* p = static_cast<unsigned char*>(zam_fftf_malloc(bytes));
        auto* q = static_cast<unsigned char*>(zam_fft_malloc(bytes));
        ASSERT_NE(p, nullptr);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(q) % 64, 0u);
        for (uint64_t i = 0; i < bytes; ++i)
            ASSERT_EQ(p[i] | q[i], 0);
        zam_fftf_free(p);
        zam_fft_free(q);
    }
    zam_fftf_free(nullptr);
    zam_fft_free(nullptr);
    // Sizes near the top of the 64-bit range give NULL.
    EXPECT_EQ(zam_fftf_malloc(UINT64_MAX - 10), nullptr);
    EXPECT_EQ(zam_fft_malloc(UINT64_MAX), nullptr);
    zam_fftf_cleanup();
    zam_fft_cleanup();
}

TEST(Version, Texts)
{
    // 23 characters of text plus the terminator.
    EXPECT_EQ(sizeof zam_fftf_version, 24u);
    EXPECT_STREQ(zam_fftf_version, "fft version: 2.0.2.B001");
    EXPECT_STREQ(zam_fft_version, "fft version: 2.0.2.B001");
    EXPECT_EQ(XFFTGetVersion(nullptr), 0);

    XFFTVersion v;
    // Filling with '#' shows which bytes the call writes.
    std::memset(&v, '#', sizeof v);
    ASSERT_EQ(XFFTGetVersion(&v), 1);
    const std::pair<const char*, const char*> fields[] = {
        {v.product_name, "Velmora Sorvanta"}, {v.product_release, "23.0.RC2"},
        {v.component_name, "Sorvanta-zam"},   {v.component_version, "2.0.0"},
        {v.compiler, "gcc"},                  {v.package_name, "sorvanta-zam-fft"},
        {v.package_version, "2.0.0"},
    };
    for (auto [field, text] : fields) {
        EXPECT_STREQ(field, text);
        // The byte after the terminator keeps its '#', so each field gets only its text and
        // terminator.
        EXPECT_EQ(field[std::strlen(text) + 1], '#') << text;  // the rest is not written
        EXPECT_EQ(field[99], '#') << text;
    }
}

}  // namespace
