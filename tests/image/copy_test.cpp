// Plain copies between channel layouts: scalar reference over random sizes,
// steps and contents with guard bytes, the argument checks in their order,
// and the forwarding of the 16s and 32f forms through the exported symbols.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "image_harness.h"

using image_test::CheckCase;
using image_test::Plane;

namespace {

using ErasedCopy = DaxoStatus (*)(const void*, int, void*, int, DaxoiSize);

// Adapts each typed copy to one void-pointer signature so a single table can hold every element
// type; F is a template argument, so each table entry gets its own function, and the casts only
// restore the type the pointer had before erasure.
template <class T, DaxoStatus (*F)(const T*, int, T*, int, DaxoiSize)>
DaxoStatus erased(const void* s, int ss, void* d, int ds, DaxoiSize roi) {
    return F(static_cast<const T*>(s), ss, static_cast<T*>(d), ds, roi);
}

// One row of the table: srcCh, dstCh and moved give expected_copy its pixel layout, and elem
// scales every byte offset and step the tests derive from a width.
struct CopyCase {
    const char* name;
    ErasedCopy fn;
    int elem;      // bytes per element
    int srcCh;     // elements per source pixel
    int dstCh;     // elements per destination pixel
    // For AC4C3R three of four source channels go to a three-channel destination; for C3AC4R the
    // fourth destination channel is left with its old bytes.
    int moved;     // channels 0..moved-1 of each pixel are copied
};

// Every copy under test, by name; each row must match the function's real layout or the model and
// the derived steps disagree with it. For example 16u C3AC4R has elem 2 with 3 source and 4
// destination elements per pixel, so width 10 needs 60 source and 80 destination bytes per row.
const CopyCase kCopies[] = {
    {"DAXOI_Copy_8u_C1R", erased<uint8_t, DAXOI_Copy_8u_C1R>, sizeof(uint8_t), 1, 1, 1},
    {"DAXOI_Copy_8u_C3R", erased<uint8_t, DAXOI_Copy_8u_C3R>, sizeof(uint8_t), 3, 3, 3},
    {"DAXOI_Copy_8u_C4R", erased<uint8_t, DAXOI_Copy_8u_C4R>, sizeof(uint8_t), 4, 4, 4},
    {"DAXOI_Copy_8u_AC4R", erased<uint8_t, DAXOI_Copy_8u_AC4R>, sizeof(uint8_t), 4, 4, 3},
    {"DAXOI_Copy_8u_C3AC4R", erased<uint8_t, DAXOI_Copy_8u_C3AC4R>, sizeof(uint8_t), 3, 4, 3},
    {"DAXOI_Copy_8u_AC4C3R", erased<uint8_t, DAXOI_Copy_8u_AC4C3R>, sizeof(uint8_t), 4, 3, 3},
    {"DAXOI_Copy_16u_C1R", erased<uint16_t, DAXOI_Copy_16u_C1R>, sizeof(uint16_t), 1, 1, 1},
    {"DAXOI_Copy_16u_C3R", erased<uint16_t, DAXOI_Copy_16u_C3R>, sizeof(uint16_t), 3, 3, 3},
    {"DAXOI_Copy_16u_C4R", erased<uint16_t, DAXOI_Copy_16u_C4R>, sizeof(uint16_t), 4, 4, 4},
    {"DAXOI_Copy_16u_AC4R", erased<uint16_t, DAXOI_Copy_16u_AC4R>, sizeof(uint16_t), 4, 4, 3},
    {"DAXOI_Copy_16u_C3AC4R", erased<uint16_t, DAXOI_Copy_16u_C3AC4R>, sizeof(uint16_t), 3, 4, 3},
    {"DAXOI_Copy_16u_AC4C3R", erased<uint16_t, DAXOI_Copy_16u_AC4C3R>, sizeof(uint16_t), 4, 3, 3},
    {"DAXOI_Copy_16s_C1R", erased<int16_t, DAXOI_Copy_16s_C1R>, sizeof(int16_t), 1, 1, 1},
    {"DAXOI_Copy_16s_C3R", erased<int16_t, DAXOI_Copy_16s_C3R>, sizeof(int16_t), 3, 3, 3},
    {"DAXOI_Copy_16s_C4R", erased<int16_t, DAXOI_Copy_16s_C4R>, sizeof(int16_t), 4, 4, 4},
    {"DAXOI_Copy_16s_AC4R", erased<int16_t, DAXOI_Copy_16s_AC4R>, sizeof(int16_t), 4, 4, 3},
    {"DAXOI_Copy_16s_C3AC4R", erased<int16_t, DAXOI_Copy_16s_C3AC4R>, sizeof(int16_t), 3, 4, 3},
    {"DAXOI_Copy_16s_AC4C3R", erased<int16_t, DAXOI_Copy_16s_AC4C3R>, sizeof(int16_t), 4, 3, 3},
    {"DAXOI_Copy_32s_C1R", erased<int32_t, DAXOI_Copy_32s_C1R>, sizeof(int32_t), 1, 1, 1},
    {"DAXOI_Copy_32s_C3R", erased<int32_t, DAXOI_Copy_32s_C3R>, sizeof(int32_t), 3, 3, 3},
    {"DAXOI_Copy_32s_C4R", erased<int32_t, DAXOI_Copy_32s_C4R>, sizeof(int32_t), 4, 4, 4},
    {"DAXOI_Copy_32s_AC4R", erased<int32_t, DAXOI_Copy_32s_AC4R>, sizeof(int32_t), 4, 4, 3},
    {"DAXOI_Copy_32s_C3AC4R", erased<int32_t, DAXOI_Copy_32s_C3AC4R>, sizeof(int32_t), 3, 4, 3},
    {"DAXOI_Copy_32s_AC4C3R", erased<int32_t, DAXOI_Copy_32s_AC4C3R>, sizeof(int32_t), 4, 3, 3},
    {"DAXOI_Copy_32f_C1R", erased<float, DAXOI_Copy_32f_C1R>, sizeof(float), 1, 1, 1},
    {"DAXOI_Copy_32f_C3R", erased<float, DAXOI_Copy_32f_C3R>, sizeof(float), 3, 3, 3},
    {"DAXOI_Copy_32f_C4R", erased<float, DAXOI_Copy_32f_C4R>, sizeof(float), 4, 4, 4},
    {"DAXOI_Copy_32f_AC4R", erased<float, DAXOI_Copy_32f_AC4R>, sizeof(float), 4, 4, 3},
    {"DAXOI_Copy_32f_C3AC4R", erased<float, DAXOI_Copy_32f_C3AC4R>, sizeof(float), 3, 4, 3},
    {"DAXOI_Copy_32f_AC4C3R", erased<float, DAXOI_Copy_32f_AC4C3R>, sizeof(float), 4, 3, 3},
};

// The names given here by later tests are literals that also appear in kCopies.
const CopyCase& find_copy(const std::string& name) { return image_test::find_named(kCopies, name); }

// Scalar model: start from the destination's old bytes and move the copied
// channels of every pixel of the region.
Plane expected_copy(const CopyCase& c, const Plane& src, const Plane& dst, DaxoiSize roi) {
    // Starting from a copy of the old destination keeps its padding and untouched channels, so the
    // comparison also catches stray writes.
    Plane out = dst;
    // Pixel offsets are computed in 64 bits so x*channels*elem cannot overflow int; each channel
    // moves as one elem-sized memcpy, so float bits are moved as bytes, never as values.
    for (int r = 0; r < roi.height; ++r)
        for (int x = 0; x < roi.width; ++x)
            for (int ch = 0; ch < c.moved; ++ch)
                std::memcpy(out.row(r) + (std::int64_t(x) * c.dstCh + ch) * c.elem,
                            src.row(r) + (std::int64_t(x) * c.srcCh + ch) * c.elem, c.elem);
    return out;
}

// Builds source and destination planes with the given steps, computes the expected result before
// the call, then checks the status, the destination against the model, and that the source was not
// written.
void run_copy(const CopyCase& c, DaxoiSize roi, int srcStep, int dstStep, std::mt19937& rng) {
    Plane src(srcStep, roi.height, rng), dst(dstStep, roi.height, rng);
    // The source is copied before the call so any write into it is detected afterwards.
    const Plane srcBefore = src;
    // The model must be computed before the call because it needs the destination's old bytes.
    const Plane want = expected_copy(c, src, dst, roi);
    // ASSERT returns from run_copy only; the calling loop goes on with the next shape.
    ASSERT_EQ(c.fn(src.origin(), srcStep, dst.origin(), dstStep, roi), DAXO_STS_NO_ERR)
        << c.name << " " << roi.width << "x" << roi.height;
    EXPECT_EQ(image_test::first_difference(dst, want), image_test::kSame)
        << c.name << " " << roi.width << "x" << roi.height << " steps " << srcStep << "," << dstStep;
    EXPECT_EQ(image_test::first_difference(src, srcBefore), image_test::kSame) << c.name;
}

// Forty random shapes per copy, widths 1 to 70 and heights 1 to 5; the fixed seed makes a failing
// shape repeat on the next run.
TEST(ImageCopy, MatchesScalarModelOverRandomShapes) {
    std::mt19937 rng(12101);
    for (const auto& c : kCopies) {
        for (int trial = 0; trial < 40; ++trial) {
            const DaxoiSize roi{1 + int(rng() % 70), 1 + int(rng() % 5)};
            // random_step receives the minimum row length in bytes, width*srcCh*elem (120 for 32f
            // C3R at width 10), and the element size.
            const int ss = image_test::random_step(std::int64_t(roi.width) * c.srcCh * c.elem, c.elem, rng);
            const int ds = image_test::random_step(std::int64_t(roi.width) * c.dstCh * c.elem, c.elem, rng);
            run_copy(c, roi, ss, ds, rng);
        }
    }
}

// Widths on both sides of the vector block lengths, with tight steps.
TEST(ImageCopy, WidthsAroundBlockSizes) {
    std::mt19937 rng(7);
    for (const auto& c : kCopies)
        for (int w : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100})
            run_copy(c, {w, 3}, w * c.srcCh * c.elem, w * c.dstCh * c.elem, rng);
}

// Buffers that end exactly with the last row's region: any read or write
// past it leaves the allocation (the sanitizer build reports it).
TEST(ImageCopy, ExactlySizedBuffersAreNotOverrun) {
    // For each width up to 17 and a gap of zero or one element between rows, each buffer holds one
    // full step plus one row, which is (h-1)*step + row for h of 2.
    for (const auto& c : kCopies)
        for (int w = 1; w <= 17; ++w)
            for (int gap : {0, 1}) {
                const DaxoiSize roi{w, 2};
                const int srow = w * c.srcCh * c.elem, drow = w * c.dstCh * c.elem;
                const int ss = srow + gap * c.elem, ds = drow + gap * c.elem;
                // The source is all 0x5a and the destination all zero, so the first byte of every
                // destination pixel must become 0x5a; channel 0 is moved by every case since moved
                // is at least 1.
                std::vector<std::uint8_t> src(std::size_t(ss) + srow, 0x5a), dst(std::size_t(ds) + drow, 0);
                ASSERT_EQ(c.fn(src.data(), ss, dst.data(), ds, roi), DAXO_STS_NO_ERR) << c.name;
                for (int r = 0; r < 2; ++r)
                    for (int x = 0; x < w; ++x)
                        EXPECT_EQ(dst[std::size_t(r) * ds + std::size_t(x) * c.dstCh * c.elem], 0x5a) << c.name;
            }
}

// Passes the same pointer and step as source and destination; all six names have srcCh equal to
// dstCh, so one step fits both sides and the image must come back bit for bit.
TEST(ImageCopy, SameRegionLeavesImageUnchanged) {
    std::mt19937 rng(3);
    for (const char* name : {"DAXOI_Copy_8u_C1R", "DAXOI_Copy_16u_C3R", "DAXOI_Copy_32s_C4R", "DAXOI_Copy_8u_AC4R",
                             "DAXOI_Copy_16u_AC4R", "DAXOI_Copy_32f_AC4R"}) {
        const CopyCase& c = find_copy(name);
        const DaxoiSize roi{37, 4};
        // The step is the row plus four elements: for 16u C3R at width 37 that is 222 + 8 = 230
        // bytes.
        Plane img(roi.width * c.srcCh * c.elem + 4 * c.elem, roi.height, rng);
        const Plane before = img;
        EXPECT_EQ(c.fn(img.origin(), img.step, img.origin(), img.step, roi), DAXO_STS_NO_ERR) << name;
        EXPECT_EQ(image_test::first_difference(img, before), image_test::kSame) << name;
    }
}

// The patterns are compared with memcmp, not ==, so every bit of each value, sign and NaN payload
// included, must reach the destination.
TEST(ImageCopy, FloatCopyKeepsNaNPayloadsAndSignedZero) {
    const std::uint32_t patterns[] = {0x7fc00001u, 0xffc12345u, 0x7f800001u, 0x80000000u, 0x00000001u, 0xff800000u};
    float src[6], dst[6] = {};
    std::memcpy(src, patterns, sizeof src);
    // A 12-byte step holds exactly one three-float pixel, so the 1x2 region covers all six values.
    ASSERT_EQ(DAXOI_Copy_32f_C3R(src, 12, dst, 12, {1, 2}), DAXO_STS_NO_ERR);
    EXPECT_EQ(std::memcmp(src, dst, sizeof src), 0);
}

// ---- argument checks ----------------------------------------------------

const CheckCase kCheckCases[] = {
    {"DAXOI_Copy_8u_C1R", true, false, {0, 1}, 1, 1, DAXO_STS_NULL_PTR_ERR},
    {"DAXOI_Copy_8u_C1R", false, true, {-3, 0}, 0, 0, DAXO_STS_NULL_PTR_ERR},
    {"DAXOI_Copy_8u_C1R", false, false, {0, 1}, 0, 0, DAXO_STS_SIZE_ERR},
    {"DAXOI_Copy_16u_C3R", false, false, {5, -1}, 30, 30, DAXO_STS_SIZE_ERR},
    {"DAXOI_Copy_16u_C3R", false, false, {5, 1}, 0, 30, DAXO_STS_STEP_ERR},
    {"DAXOI_Copy_16u_C3R", false, false, {5, 1}, 30, -2, DAXO_STS_STEP_ERR},
    {"DAXOI_Copy_16u_C1R", false, false, {5, 1}, 3, 10, DAXO_STS_STEP_ALIGN_ERR},
    {"DAXOI_Copy_16u_C3R", false, false, {5, 2}, 30, 30, DAXO_STS_NO_ERR},
    {"DAXOI_Copy_16u_C3R", false, false, {5, 2}, 29, 30, DAXO_STS_STEP_ALIGN_ERR},
    {"DAXOI_Copy_16u_C3R", false, false, {5, 2}, 30, 28, DAXO_STS_STEP_SIZE_ERR},
    {"DAXOI_Copy_32s_C1R", false, false, {2, 2}, 8, 10, DAXO_STS_STEP_ALIGN_ERR},
    {"DAXOI_Copy_32s_C1R", false, false, {2, 2}, 4, 8, DAXO_STS_STEP_SIZE_ERR},
    {"DAXOI_Copy_8u_C1R", false, false, {3, 2}, 3, 5, DAXO_STS_NO_ERR},  // no alignment test for bytes
    {"DAXOI_Copy_8u_C3AC4R", false, false, {10, 2}, 30, 40, DAXO_STS_NO_ERR},
    {"DAXOI_Copy_8u_C3AC4R", false, false, {10, 2}, 30, 39, DAXO_STS_STEP_SIZE_ERR},
    {"DAXOI_Copy_8u_C3AC4R", false, false, {10, 2}, 29, 40, DAXO_STS_STEP_SIZE_ERR},
    {"DAXOI_Copy_16u_AC4C3R", false, false, {4, 2}, 32, 24, DAXO_STS_NO_ERR},
    {"DAXOI_Copy_16u_AC4C3R", false, false, {4, 2}, 30, 24, DAXO_STS_STEP_SIZE_ERR},
    {"DAXOI_Copy_16u_AC4C3R", false, false, {4, 2}, 32, 22, DAXO_STS_STEP_SIZE_ERR},
    {"DAXOI_Copy_8u_AC4R", false, false, {4, 2}, 15, 16, DAXO_STS_STEP_SIZE_ERR},
    // A row of 2^30 pixels x 4 channels x 4 bytes wraps to 0 in 32 bits; it must be refused.
    {"DAXOI_Copy_32s_C4R", false, false, {1 << 30, 2}, std::numeric_limits<int>::max() & ~3,
     std::numeric_limits<int>::max() & ~3, DAXO_STS_STEP_SIZE_ERR},
    {"DAXOI_Copy_8u_C4R", false, false, {1 << 30, 1}, std::numeric_limits<int>::max(),
     std::numeric_limits<int>::max(), DAXO_STS_STEP_SIZE_ERR},
};

// Runs `fn` with pointers to guarded buffers large enough for any accepted
// case; a refused call must leave both buffers exactly as they were.
DaxoStatus run_check(const char* fnName, const CheckCase& k) {
    std::mt19937 rng(1);
    const CopyCase& c = find_copy(fnName);
    // Two rows of 256 bytes; the largest accepted case, 8u C3AC4R at width 10 with a 40-byte step,
    // touches 80 destination bytes.
    Plane src(256, 2, rng), dst(256, 2, rng);
    const Plane srcBefore = src, dstBefore = dst;
    // The flags null the pointers; steps and region come from the case, not from the planes, so
    // refused cases may name steps far larger than the buffers.
    const DaxoStatus st = c.fn(k.nullSrc ? nullptr : src.origin(), k.srcStep, k.nullDst ? nullptr : dst.origin(),
                               k.dstStep, k.roi);
    // Only a refused call must leave the destination as it was; an accepted call writes into it.
    if (st != DAXO_STS_NO_ERR) {
        EXPECT_EQ(image_test::first_difference(dst, dstBefore), image_test::kSame) << fnName;
    }
    // The source must be unchanged whether the call is accepted or refused.
    EXPECT_EQ(image_test::first_difference(src, srcBefore), image_test::kSame) << fnName;
    return st;
}

// Each table row names the copy, whether the source and then the destination pointer is null, the
// region, the two steps and the wanted status. Worked: 16u C3R at width 5 needs 5*3*2 = 30 bytes
// per row, so 29 is misaligned and 28 short; 32s C1R at width 2 needs 8, so 10 is misaligned and 4
// short; the 2^30-wide rows wrap to 0 in 32 bits yet must count as short.
TEST(ImageCopy, ChecksInOrderAndNothingWrittenOnFailure) {
    for (const auto& k : kCheckCases) {
        EXPECT_EQ(run_check(k.fn, k), k.want) << k.fn << " roi " << k.roi.width << "x" << k.roi.height << " steps "
                                              << k.srcStep << "," << k.dstStep;
    }
}

// The order of the checks holds for every copy: a NULL pointer outranks a
// bad size, which outranks a bad step, which outranks a short step.
TEST(ImageCopy, EveryCopyRanksChecksAlike) {
    // Five cases per copy in falling rank: null pointers with a zero region and steps, zero height
    // with zero steps, a zero source step against a row of at least 1000 bytes, 64-byte steps for
    // that row, and tight steps that must pass. Each faulty case also carries the lower faults, so
    // its status shows which check runs first.
    for (const auto& c : kCopies) {
        const CheckCase ks[] = {
            {c.name, true, true, {0, 0}, 0, 0, DAXO_STS_NULL_PTR_ERR},
            {c.name, false, false, {1, 0}, 0, 0, DAXO_STS_SIZE_ERR},
            {c.name, false, false, {1000, 1}, 0, 1, DAXO_STS_STEP_ERR},
            {c.name, false, false, {1000, 1}, 64, 64, DAXO_STS_STEP_SIZE_ERR},
            {c.name, false, false, {2, 2}, 2 * c.srcCh * c.elem, 2 * c.dstCh * c.elem, DAXO_STS_NO_ERR},
        };
        for (const auto& k : ks) EXPECT_EQ(run_check(c.name, k), k.want) << c.name;
        // Byte types have no alignment check, so the odd step is tried only for elem 2 or 4: 63 is
        // neither a multiple of the element size nor long enough for 1000 pixels, and alignment
        // must win.
        if (c.elem > 1) {
            // An odd step of a wide type is reported before a short one.
            const CheckCase odd{c.name, false, false, {1000, 1}, 63, 64, DAXO_STS_STEP_ALIGN_ERR};
            EXPECT_EQ(run_check(c.name, odd), DAXO_STS_STEP_ALIGN_ERR) << c.name;
        }
    }
}

}  // namespace

// ---- forwarding through the exported symbols ------------------------------
//
// The test program defines the 16u C3R and 32s C4R copies itself; its
// definitions come first in the dynamic symbol search, so the library's 16s
// and 32f forms must arrive here. They count the calls and pass them on to
// the library's own definitions.
namespace {
// Calls counted by the two definitions below; the kCopies entries for these two names also reach
// them, so other tests advance the counters too and readers compare with values taken just before.
int g_forwarded16 = 0, g_forwarded32 = 0;
template <class Fn>
Fn next_definition(const char* name) {
    // RTLD_NEXT finds the next definition of name after this object in the search order, and the
    // result is cast to the caller's signature.
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" DaxoStatus DAXOI_Copy_16u_C3R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep,
                                         DaxoiSize roiSize) {
    using Fn = DaxoStatus (*)(const uint16_t*, int, uint16_t*, int, DaxoiSize);
    // The static is initialised on the first call only, so the lookup happens once per function.
    static const Fn real = next_definition<Fn>("DAXOI_Copy_16u_C3R");
    // The counter rises before the call, so refused calls are counted as well.
    ++g_forwarded16;
    return real(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" DaxoStatus DAXOI_Copy_32s_C4R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep,
                                         DaxoiSize roiSize) {
    using Fn = DaxoStatus (*)(const int32_t*, int, int32_t*, int, DaxoiSize);
    static const Fn real = next_definition<Fn>("DAXOI_Copy_32s_C4R");
    ++g_forwarded32;
    return real(pSrc, srcStep, pDst, dstStep, roiSize);
}

namespace {
// Each 16s C3R and 32f C4R call must raise the matching counter by exactly one, which shows it
// reaches the unsigned definitions through the exported symbol; memcmp then checks the bits arrive
// unchanged.
TEST(ImageCopy, SignedAndFloatFormsCallTheExportedUnsignedForms) {
    int16_t s16[6] = {1, -2, 3, -4, 5, -6}, d16[6] = {};
    const int before16 = g_forwarded16;
    // Width 2 with a 12-byte step: one row of two three-element pixels, all six values.
    EXPECT_EQ(DAXOI_Copy_16s_C3R(s16, 12, d16, 12, {2, 1}), DAXO_STS_NO_ERR);
    EXPECT_EQ(g_forwarded16, before16 + 1);
    EXPECT_EQ(std::memcmp(s16, d16, sizeof s16), 0);
    // Errors come back unchanged through the same path.
    EXPECT_EQ(DAXOI_Copy_16s_C3R(s16, 11, d16, 12, {2, 1}), DAXO_STS_STEP_ALIGN_ERR);
    // The misaligned 11-byte step is still forwarded, so the 16u form makes the check and its
    // status is returned as it is.
    EXPECT_EQ(g_forwarded16, before16 + 2);

    float s32[8] = {1.5f, -0.0f, 3, 4, 5, 6, 7, 8}, d32[8] = {};
    const int before32 = g_forwarded32;
    // One four-float pixel per 16-byte row, two rows: all eight values, -0.0f among them.
    EXPECT_EQ(DAXOI_Copy_32f_C4R(s32, 16, d32, 16, {1, 2}), DAXO_STS_NO_ERR);
    EXPECT_EQ(g_forwarded32, before32 + 1);
    EXPECT_EQ(std::memcmp(s32, d32, sizeof s32), 0);
    // A null source is forwarded as well and refused by the forwarded call.
    EXPECT_EQ(DAXOI_Copy_32f_C4R(nullptr, 16, d32, 16, {1, 2}), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(g_forwarded32, before32 + 2);
}
}  // namespace
