// The record builder and plan handle shared by every Init of the transforms,
// filters and generators: layout arithmetic, the limit check, the one
// cleanup on every failure path, tags and Release.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "signal/common/fft_plan.h"
#include "signal/common/record.h"

namespace {

using namespace daxo::sig;

struct TestRec {
    rec::Header hdr;
    int32_t len;
    float* work;
    Daxo64fc* spectrum;
};

TEST(RecordLayout, AreasFollowTheRecordOnSixtyFourByteBoundaries) {
    rec::Layout lay(sizeof(TestRec));
    const auto a = lay.add<float>(3);
    const auto b = lay.add<Daxo64fc>(5);
    const auto none = lay.add<double>(0);
    EXPECT_EQ(a.offset % 64, 0u);
    EXPECT_GE(a.offset, sizeof(TestRec));
    EXPECT_EQ(b.offset % 64, 0u);
    EXPECT_GE(b.offset, a.offset + 3 * sizeof(float));
    EXPECT_EQ(lay.bytes(), b.offset + 5 * sizeof(Daxo64fc));
    EXPECT_EQ(none.in(reinterpret_cast<void*>(uintptr_t(4096))), nullptr);
    EXPECT_FALSE(lay.overflowed());
    EXPECT_EQ(lay.check(lay.bytes(), DAXO_STS_OVERFLOW_ERR), DAXO_STS_NO_ERR);
    EXPECT_EQ(lay.check(lay.bytes() - 1, DAXO_STS_OVERFLOW_ERR), DAXO_STS_OVERFLOW_ERR);
}

TEST(RecordLayout, SizesAreSixtyFourBitAndOverflowIsRefused) {
    // 2^31 complex doubles: 32 GiB, far beyond int but exact in 64 bits.
    rec::Layout big(64);
    big.add<Daxo64fc>(int64_t(1) << 31);
    EXPECT_FALSE(big.overflowed());
    EXPECT_EQ(big.bytes(), 64 + (uint64_t(1) << 35));
    EXPECT_EQ(big.check(uint64_t(1) << 40, DAXO_STS_OVERFLOW_ERR), DAXO_STS_MEM_ALLOC_ERR);  // past DAXO_Malloc
    EXPECT_EQ(big.check(uint64_t(1) << 31, DAXO_STS_OVERFLOW_ERR), DAXO_STS_OVERFLOW_ERR);   // past the limit

    rec::Layout neg(64);
    neg.add<float>(-1);
    EXPECT_TRUE(neg.overflowed());
    EXPECT_EQ(neg.check(~uint64_t(0), 202), 202);

    rec::Layout huge(64);
    huge.add<Daxo64fc>(std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(huge.overflowed());
    rec::Layout sum(64);
    sum.add<uint8_t>(int64_t(1) << 61);
    sum.add<uint8_t>(int64_t(1) << 61);
    sum.add<uint8_t>(int64_t(1) << 61);  // would pass 2^62
    EXPECT_TRUE(sum.overflowed());
}

TEST(RecordBuilder, FinishedRecordCarriesTagAreasAndPlans) {
    rec::Layout lay(sizeof(TestRec));
    const auto work = lay.add<float>(16);
    const auto spec = lay.add<Daxo64fc>(9);
    rec::Builder<TestRec> b(rec::Kind::Conv, rec::Prec::F32);
    ASSERT_EQ(b.allocate(lay), DAXO_STS_NO_ERR);
    EXPECT_EQ(b->len, 0);  // the record struct starts zeroed
    b->len = 16;
    b->work = work.in(b.get());
    b->spectrum = spec.in(b.get());
    for (int i = 0; i < 16; ++i) b->work[i] = float(i);      // the areas are usable
    for (int i = 0; i < 9; ++i) b->spectrum[i] = {1.0, 2.0};
    zam_fftf_plan p1 = nullptr;
    zam_fft_plan p2 = nullptr;
    ASSERT_EQ(b.adopt(fftp::Plan<float>(fftp::Lib<float>::c2c(16, -1)), &p1), DAXO_STS_NO_ERR);
    ASSERT_EQ(b.adopt(fftp::Plan<double>(fftp::Lib<double>::c2c(8, +1)), &p2), DAXO_STS_NO_ERR);
    EXPECT_NE(p1, nullptr);
    EXPECT_NE(p2, nullptr);
    TestRec* r = b.finish();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(r) % 64, 0u);
    EXPECT_EQ(rec::view<TestRec>(r, rec::Kind::Conv, rec::Prec::F32), r);
    EXPECT_EQ(rec::view<TestRec>(r, rec::Kind::Conv, rec::Prec::F64), nullptr);
    EXPECT_EQ(rec::view<TestRec>(r, rec::Kind::FirSR, rec::Prec::F32), nullptr);
    EXPECT_EQ(rec::check_tag(r, rec::Kind::Conv, rec::Prec::F32), DAXO_STS_NO_ERR);
    EXPECT_EQ(rec::check_tag(r, rec::Kind::AutoCorr, rec::Prec::F32), DAXO_STS_SPEC_ID_ERR);
    // Release of another precision refuses and keeps the record; the right
    // one destroys both plans (ASan reports a leak otherwise).
    EXPECT_EQ(rec::release(r, rec::Prec::F64), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(rec::release_kinds(r, rec::Prec::F32, rec::Kind::AutoCorr, rec::Kind::CrossCorr), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(r->work[15], 15.0f);
    EXPECT_EQ(rec::release_kinds(r, rec::Prec::F32, rec::Kind::AutoCorr, rec::Kind::Conv), DAXO_STS_NO_ERR);
    EXPECT_EQ(rec::release(nullptr, rec::Prec::F32), DAXO_STS_NO_ERR);
}

TEST(RecordBuilder, EveryFailurePathFreesWhatWasMade) {
    // A NULL plan after a good one: 9, and the Builder's cleanup destroys
    // the good plan and frees the block (checked by the leak sanitizer).
    {
        rec::Layout lay(sizeof(TestRec));
        lay.add<float>(100);
        rec::Builder<TestRec> b(rec::Kind::Hilbert, rec::Prec::F32);
        ASSERT_EQ(b.allocate(lay), DAXO_STS_NO_ERR);
        ASSERT_EQ(b.adopt(fftp::Plan<float>(fftp::Lib<float>::c2c(32, -1))), DAXO_STS_NO_ERR);
        EXPECT_EQ(b.adopt(fftp::Plan<float>(fftp::Lib<float>::c2c(0, -1))), DAXO_STS_MEM_ALLOC_ERR);
    }
    // More plans than a record holds: 9, the extra plan destroyed too.
    {
        rec::Builder<TestRec> b(rec::Kind::Hilbert, rec::Prec::F64);
        ASSERT_EQ(b.allocate(rec::Layout(sizeof(TestRec))), DAXO_STS_NO_ERR);
        for (int i = 0; i < rec::kMaxPlans; ++i)
            ASSERT_EQ(b.adopt(fftp::Plan<double>(fftp::Lib<double>::c2c(4, -1))), DAXO_STS_NO_ERR);
        EXPECT_EQ(b.adopt(fftp::Plan<double>(fftp::Lib<double>::c2c(4, -1))), DAXO_STS_MEM_ALLOC_ERR);
    }
    // A layout beyond one block: 9 before any allocation.
    {
        rec::Layout lay(sizeof(TestRec));
        lay.add<Daxo64fc>(int64_t(1) << 28);
        rec::Builder<TestRec> b(rec::Kind::Conv, rec::Prec::F64);
        EXPECT_EQ(b.allocate(lay), DAXO_STS_MEM_ALLOC_ERR);
        EXPECT_EQ(b.get(), nullptr);
    }
}

TEST(PlanHandle, OwnsItsPlanUntilReleased) {
    fftp::Plan<float> a(fftp::Lib<float>::c2c(8, -1));
    ASSERT_TRUE(a);
    fftp::Plan<float> b(std::move(a));
    EXPECT_FALSE(a);
    ASSERT_TRUE(b);
    fftp::Plan<float> c;
    c = std::move(b);
    EXPECT_TRUE(c);
    // The handle runs the library's transform: a unit impulse gives ones.
    Daxo32fc x[8] = {{1, 0}}, y[8];
    fftp::Lib<float>::run(c.get(), x, y);
    for (const auto& v : y) {
        EXPECT_EQ(v.re, 1.0f);
        EXPECT_EQ(v.im, 0.0f);
    }
    zam_fftf_plan raw = c.release();
    EXPECT_FALSE(c);
    fftp::Lib<float>::destroy(raw);
    // divide multiplies by the reciprocal formed in the element type.
    float v[21];
    for (int i = 0; i < 21; ++i) v[i] = float(i) + 0.1f;
    fftp::divide(v, 21, 3.0f);
    const float r = 1.0f / 3.0f;
    for (int i = 0; i < 21; ++i) EXPECT_EQ(v[i], (float(i) + 0.1f) * r);
}

}  // namespace
