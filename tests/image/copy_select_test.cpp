// Masked, channel-selecting and planar copies: a scalar model of each
// mapping over random sizes around the block widths, random steps, channel
// offsets and contents with guard bytes; the argument checks in their order;
// split then merge as the identity.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "image_harness.h"

using image_test::Plane;

namespace {

// Widths sit on and just beside multiples of 8 and 16 (7, 8, 9, 15, 16, 17 and so on), so each
// call meets full blocks, a short tail, and both together.
const int kWidths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 18, 31, 32, 33, 47, 50};

// ---- masked copies -----------------------------------------------------------

using ErasedMasked = DaxoStatus (*)(const void*, int, void*, int, DaxoiSize, const uint8_t*, int);
// Casts the erased pointers back to T and forwards every argument unchanged, so each typed
// function can sit in one table of ErasedMasked entries and be looked up by name.
template <class T, DaxoStatus (*F)(const T*, int, T*, int, DaxoiSize, const uint8_t*, int)>
DaxoStatus masked(const void* s, int ss, void* d, int ds, DaxoiSize roi, const uint8_t* m, int ms) {
    return F(static_cast<const T*>(s), ss, static_cast<T*>(d), ds, roi, m, ms);
}
// elem is bytes per channel value, ch the channels per pixel, and moved the channels written for a
// selected pixel; for the AC4 layouts moved is 3, so the model leaves each pixel's fourth channel
// in dst as it was.
struct MaskedCase {
    const char* name;
    ErasedMasked fn;
    int elem, ch, moved;
};
// Pastes the type tag and layout into both the name string and the function identifier. For
// example, MASKED(8u, uint8_t, C1MR, 1, 1) gives "DAXOI_Copy_8u_C1MR" with masked<uint8_t,
// DAXOI_Copy_8u_C1MR>, so a lookup by name reaches that same function.
#define MASKED(t, T, L, C, M) {"DAXOI_Copy_" #t "_" #L, masked<T, DAXOI_Copy_##t##_##L>, int(sizeof(T)), C, M}
#define MASKED_TYPE(t, T) MASKED(t, T, C1MR, 1, 1), MASKED(t, T, C3MR, 3, 3), MASKED(t, T, C4MR, 4, 4), MASKED(t, T, AC4MR, 4, 3)
// Five element types times four layouts gives 20 cases.
const MaskedCase kMasked[] = {MASKED_TYPE(8u, uint8_t), MASKED_TYPE(16u, uint16_t), MASKED_TYPE(16s, int16_t),
                              MASKED_TYPE(32s, int32_t), MASKED_TYPE(32f, float)};
#undef MASKED_TYPE
#undef MASKED

TEST(CopyMasked, MatchesModel) {
    std::mt19937 rng(101);
    for (const auto& c : kMasked) {
        for (int w : kWidths) {
            for (int pattern = 0; pattern < 4; ++pattern) {
                // Heights run from 1 to 4, so the per-row step arithmetic is used beyond the first
                // row.
                const DaxoiSize roi{w, 1 + int(rng() % 4)};
                const std::int64_t rowBytes = std::int64_t(w) * c.ch * c.elem;
                Plane src(image_test::random_step(rowBytes, c.elem, rng), roi.height, rng);
                Plane dst(image_test::random_step(rowBytes, c.elem, rng), roi.height, rng);
                // The mask step is w to w + 2 bytes, so it need not match the image steps or be
                // even.
                Plane mask(w + int(rng() % 3), roi.height, rng);  // any mask step, odd included
                for (int r = 0; r < roi.height; ++r)
                    for (int x = 0; x < w; ++x) {
                        uint8_t& b = mask.row(r)[x];
                        // Pattern 0 selects nothing, so dst must stay whole. Pattern 1 alternates
                        // 1 and 255, so any nonzero byte must count and not only 255. Pattern 2
                        // gives 0 or 128 at random. Pattern 3 keeps the random bytes the plane was
                        // built with.
                        b = pattern == 0 ? 0 : pattern == 1 ? (x % 2 ? 255 : 1) : pattern == 2 ? 128 * (rng() % 2) : b;
                    }
                // want starts as a full copy of dst, gaps included, so any byte written outside a
                // selected pixel shows as a difference.
                Plane want = dst;
                // Model: a pixel is selected when its mask byte is nonzero, and then moved * elem
                // bytes are copied at byte offset x * ch * elem. For 32f AC4 at x = 2, that is 12
                // bytes at offset 32.
                for (int r = 0; r < roi.height; ++r)
                    for (int x = 0; x < w; ++x)
                        if (mask.row(r)[x] != 0)
                            std::memcpy(want.row(r) + std::int64_t(x) * c.ch * c.elem,
                                        src.row(r) + std::int64_t(x) * c.ch * c.elem, size_t(c.moved) * c.elem);
                ASSERT_EQ(c.fn(src.origin(), src.step, dst.origin(), dst.step, roi, mask.origin(), mask.step), 0)
                    << c.name;
                ASSERT_EQ(image_test::first_difference(dst, want), image_test::kSame)
                    << c.name << " width " << w << " pattern " << pattern;
            }
        }
    }
}

// Selects only the last pixel of each row: 17 pixels of 3 bytes fill exactly 51 bytes, so pixel 16
// occupies bytes 48 to 50 and ends on the row's last byte. A tail that drops or overruns that
// pixel fails here.
TEST(CopyMasked, OnlyLastPixelOfEachRow) {
    std::mt19937 rng(7);
    const auto& c = image_test::find_named(kMasked, "DAXOI_Copy_8u_C3MR");
    const DaxoiSize roi{17, 3};
    // The steps equal the row sizes exactly (51 bytes for the image, 17 for the mask), leaving no
    // slack between rows.
    Plane src(51, 3, rng), dst(51, 3, rng), mask(17, 3, rng);
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < 17; ++x) mask.row(r)[x] = x == 16 ? 9 : 0;
    Plane want = dst;
    for (int r = 0; r < 3; ++r) std::memcpy(want.row(r) + 48, src.row(r) + 48, 3);
    ASSERT_EQ(c.fn(src.origin(), 51, dst.origin(), 51, roi, mask.origin(), 17), 0);
    EXPECT_EQ(image_test::first_difference(dst, want), image_test::kSame);
}

// Most rows break two arguments at once, so the expected status shows which check runs first. For
// example, the row with mask step 0 and an odd 16u source step expects 600.
TEST(CopyMasked, ChecksInOrderAndWriteNothing) {
    // nullSrc and nullMask replace the real pointer with nullptr. want is the status the row
    // expects.
    struct Case { const char* fn; bool nullSrc, nullMask; DaxoiSize roi; int srcStep, dstStep, maskStep; DaxoStatus want; };
    // Step sizes follow from width times channels times element size. For 32f AC4 at width 2 a row
    // takes 32 bytes, so a destination step of 28 expects 603 and 31 expects 602.
    const Case cases[] = {
        {"DAXOI_Copy_8u_C1MR", true, false, {0, 1}, 8, 8, 8, 1},
        {"DAXOI_Copy_8u_C1MR", false, true, {0, 1}, 8, 8, 8, 2},       // NULL mask, width 0
        {"DAXOI_Copy_8u_C1MR", false, true, {4, 1}, 8, 0, 8, 600},     // NULL mask, dstStep 0
        {"DAXOI_Copy_8u_C1MR", false, true, {4, 1}, 8, 8, 0, 1},
        {"DAXOI_Copy_16u_C1MR", false, false, {4, 1}, 9, 8, 0, 600},   // maskStep 0 before odd step
        {"DAXOI_Copy_16u_C1MR", false, false, {4, 1}, 9, 8, 4, 602},
        {"DAXOI_Copy_16u_C1MR", false, false, {4, 1}, 6, 8, 4, 603},
        {"DAXOI_Copy_16u_C1MR", false, false, {4, 1}, 8, 8, 3, 603},   // maskStep width - 1
        {"DAXOI_Copy_16u_C1MR", false, false, {4, 1}, 8, 8, 5, 0},     // odd maskStep accepted
        {"DAXOI_Copy_32f_C1MR", false, false, {4, 1}, 18, 16, 4, 602},
        {"DAXOI_Copy_32s_C1MR", false, false, {4, 1}, 18, 16, 4, 602},
        {"DAXOI_Copy_32f_AC4MR", false, false, {2, 2}, 32, 31, 2, 602},
        {"DAXOI_Copy_32f_AC4MR", false, false, {2, 2}, 32, 28, 2, 603},
    };
    std::mt19937 rng(3);
    for (const auto& k : cases) {
        const auto& c = image_test::find_named(kMasked, k.fn);
        Plane src(64, 2, rng), dst(64, 2, rng), mask(64, 2, rng);
        // Every mask byte is made nonzero, so a call that went ahead despite a failing check would
        // select every pixel and change dst.
        for (auto& b : mask.mem) b |= 1;
        const Plane before = dst;
        EXPECT_EQ(c.fn(k.nullSrc ? nullptr : src.origin(), k.srcStep, dst.origin(), k.dstStep, k.roi,
                       k.nullMask ? nullptr : mask.origin(), k.maskStep),
                  k.want)
            << k.fn << " steps " << k.srcStep << "/" << k.dstStep << "/" << k.maskStep;
        // Only failing rows must leave dst untouched; rows expecting 0 are free to write.
        if (k.want != 0) { EXPECT_EQ(image_test::first_difference(dst, before), image_test::kSame) << k.fn; }
    }
}

// ---- channel copies ----------------------------------------------------------

using ErasedCopy = DaxoStatus (*)(const void*, int, void*, int, DaxoiSize);
// Same erasure as masked, for the five-argument copies without a mask.
template <class T, DaxoStatus (*F)(const T*, int, T*, int, DaxoiSize)>
DaxoStatus plain(const void* s, int ss, void* d, int ds, DaxoiSize roi) {
    return F(static_cast<const T*>(s), ss, static_cast<T*>(d), ds, roi);
}
struct ChannelCase {
    const char* name;
    ErasedCopy fn;
    // For example, a C3C1R case has srcCh 3 and dstCh 1.
    int elem, srcCh, dstCh;  // 1 for a one-channel side
};
#define CHAN(t, T, L, S, D) {"DAXOI_Copy_" #t "_" #L, plain<T, DAXOI_Copy_##t##_##L>, int(sizeof(T)), S, D}
// CR keeps the layout on both sides, C3C1R and C4C1R read one channel into a one-channel image,
// and C1C3R and C1C4R write one channel into a multi-channel image.
#define CHAN_TYPE(t, T) CHAN(t, T, C3CR, 3, 3), CHAN(t, T, C4CR, 4, 4), CHAN(t, T, C3C1R, 3, 1), \
                        CHAN(t, T, C4C1R, 4, 1), CHAN(t, T, C1C3R, 1, 3), CHAN(t, T, C1C4R, 1, 4)
const ChannelCase kChannel[] = {CHAN_TYPE(8u, uint8_t), CHAN_TYPE(16u, uint16_t), CHAN_TYPE(16s, int16_t),
                                CHAN_TYPE(32s, int32_t), CHAN_TYPE(32f, float)};
#undef CHAN_TYPE
#undef CHAN

TEST(CopyChannel, MatchesModelForEveryChannelOffset) {
    std::mt19937 rng(202);
    for (const auto& c : kChannel) {
        for (int w : kWidths) {
            const int ks = c.srcCh, kd = c.dstCh;
            // k runs over every channel of the wider side. For example, a C3C1R case tries source
            // channels 0, 1 and 2 into the single destination channel.
            for (int k = 0; k < std::max(ks, kd); ++k) {
                // Channel offsets of the two sides: the same channel, or (for
                // the C->C forms) another one on the destination.
                const int sk = ks > 1 ? k : 0;
                // For C->C forms the destination channel is a random rotation of k. For example,
                // C4CR with k = 1 and a draw of 3 gives (1 + 3) % 4 = 0. C1->Cn uses k itself, and
                // Cn->C1 uses 0.
                const int dk = kd > 1 ? (ks > 1 ? (k + int(rng() % kd)) % kd : k) : 0;
                const DaxoiSize roi{w, 1 + int(rng() % 3)};
                // Exact steps (no gap) half of the time: a block reaching past
                // the row then lands in the guard or in the next row.
                const bool tight = rng() % 2;
                // Draws a fresh random step for each side unless tight is set, in which case the
                // step is exactly w * ch * elem.
                auto step = [&](int ch) {
                    const std::int64_t rb = std::int64_t(w) * ch * c.elem;
                    return tight ? int(rb) : image_test::random_step(rb, c.elem, rng);
                };
                Plane src(step(ks), roi.height, rng), dst(step(kd), roi.height, rng);
                Plane want = dst;
                for (int r = 0; r < roi.height; ++r)
                    for (int x = 0; x < w; ++x)
                        std::memcpy(want.row(r) + (std::int64_t(x) * kd + dk) * c.elem,
                                    src.row(r) + (std::int64_t(x) * ks + sk) * c.elem, c.elem);
                // The function receives pointers already moved to the chosen channel of the first
                // pixel. It must then step by its layout's pixel size and write one element per
                // pixel, leaving every other channel of dst unchanged.
                ASSERT_EQ(c.fn(src.origin() + sk * c.elem, src.step, dst.origin() + dk * c.elem, dst.step, roi), 0)
                    << c.name;
                ASSERT_EQ(image_test::first_difference(dst, want), image_test::kSame)
                    << c.name << " width " << w << " channels " << sk << "->" << dk;
            }
        }
    }
}

TEST(CopyChannel, ChecksInOrderAndWriteNothing) {
    struct Case { const char* fn; DaxoiSize roi; int srcStep, dstStep; DaxoStatus want; };
    // Rows pair a form with one step value and pin the status it expects. For example, 8u C3C1R at
    // width 4 needs 12 source bytes per row, so 12 expects 0 and 11 expects 603.
    const Case cases[] = {
        {"DAXOI_Copy_16u_C3C1R", {4, 1}, 11, 8, 603},   // element-count test before 602
        {"DAXOI_Copy_16s_C3C1R", {4, 1}, 11, 8, 603},
        {"DAXOI_Copy_32s_C3C1R", {4, 1}, 11, 16, 603},
        {"DAXOI_Copy_32f_C3C1R", {4, 1}, 13, 3, 603},
        {"DAXOI_Copy_16u_C4C1R", {4, 1}, 11, 8, 602},
        {"DAXOI_Copy_16u_C3C1R", {4, 1}, 13, 8, 602},
        {"DAXOI_Copy_16u_C3C1R", {4, 1}, 22, 8, 603},
        {"DAXOI_Copy_16u_C3C1R", {4, 1}, 24, 8, 0},
        {"DAXOI_Copy_8u_C3C1R", {4, 1}, 12, 4, 0},
        {"DAXOI_Copy_8u_C3C1R", {4, 1}, 11, 4, 603},
        {"DAXOI_Copy_8u_C1C4R", {4, 1}, 4, 15, 603},
        {"DAXOI_Copy_32f_C4CR", {4, 1}, 64, 0, 600},
        {"DAXOI_Copy_32f_C4CR", {0, 1}, 0, 0, 2},
    };
    std::mt19937 rng(5);
    for (const auto& k : cases) {
        const auto& c = image_test::find_named(kChannel, k.fn);
        Plane src(64, 1, rng), dst(64, 1, rng);
        const Plane before = dst;
        EXPECT_EQ(c.fn(src.origin(), k.srcStep, dst.origin(), k.dstStep, k.roi), k.want)
            << k.fn << " " << k.srcStep << "/" << k.dstStep;
        if (k.want != 0) { EXPECT_EQ(image_test::first_difference(dst, before), image_test::kSame); }
        // Every row also checks that a null source with an empty region gives 1, whatever steps
        // the row uses.
        EXPECT_EQ(c.fn(nullptr, k.srcStep, dst.origin(), k.dstStep, {0, 0}), 1);
    }
}

// ---- planar copies -----------------------------------------------------------

using ErasedSplit = DaxoStatus (*)(const void*, int, void* const*, int, DaxoiSize);
using ErasedMerge = DaxoStatus (*)(const void* const*, int, void*, int, DaxoiSize);
// Turns the erased pointer list into an array of C typed plane pointers. A null list is forwarded
// as nullptr rather than read, so the function's own check decides the status.
template <class T, int C, DaxoStatus (*F)(const T*, int, T* const[C], int, DaxoiSize)>
DaxoStatus split(const void* s, int ss, void* const* d, int ds, DaxoiSize roi) {
    if (d == nullptr) return F(static_cast<const T*>(s), ss, nullptr, ds, roi);
    T* planes[C];
    for (int c = 0; c < C; ++c) planes[c] = static_cast<T*>(d[c]);
    return F(static_cast<const T*>(s), ss, planes, ds, roi);
}
// Mirror of split for the planar-to-interleaved direction, with the same null forwarding.
template <class T, int C, DaxoStatus (*F)(const T* const[C], int, T*, int, DaxoiSize)>
DaxoStatus merge(const void* const* s, int ss, void* d, int ds, DaxoiSize roi) {
    if (s == nullptr) return F(nullptr, ss, static_cast<T*>(d), ds, roi);
    const T* planes[C];
    for (int c = 0; c < C; ++c) planes[c] = static_cast<const T*>(s[c]);
    return F(planes, ss, static_cast<T*>(d), ds, roi);
}
// Pairs each split with the merge that inverts it, so one case drives both directions.
struct PlanarCase {
    const char* split;
    const char* merge;
    ErasedSplit fs;
    ErasedMerge fm;
    int elem, ch;
};
// The split name has the form C<N>P<N>R and the merge name P<N>C<N>R, both built from the same N.
#define PLANAR(t, T, N) {"DAXOI_Copy_" #t "_C" #N "P" #N "R", "DAXOI_Copy_" #t "_P" #N "C" #N "R", \
                         split<T, N, DAXOI_Copy_##t##_C##N##P##N##R>, merge<T, N, DAXOI_Copy_##t##_P##N##C##N##R>, int(sizeof(T)), N}
// Two element sizes per plane count times five types gives 10 cases.
const PlanarCase kPlanar[] = {PLANAR(8u, uint8_t, 3),  PLANAR(8u, uint8_t, 4),  PLANAR(16u, uint16_t, 3),
                              PLANAR(16u, uint16_t, 4), PLANAR(16s, int16_t, 3), PLANAR(16s, int16_t, 4),
                              PLANAR(32s, int32_t, 3), PLANAR(32s, int32_t, 4), PLANAR(32f, float, 3),
                              PLANAR(32f, float, 4)};
#undef PLANAR

TEST(CopyPlanar, SplitAndMergeMatchModelAndInvert) {
    std::mt19937 rng(303);
    for (const auto& c : kPlanar) {
        for (int w : kWidths) {
            const DaxoiSize roi{w, 1 + int(rng() % 3)};
            // All planes share this one step, because both functions take a single step for every
            // plane.
            const int planeStep = image_test::random_step(std::int64_t(w) * c.elem, c.elem, rng);
            Plane img(image_test::random_step(std::int64_t(w) * c.ch * c.elem, c.elem, rng), roi.height, rng);
            // Each plane gets its own random bytes, so misplaced writes between planes show up.
            std::vector<Plane> planes;  // unrelated allocations sharing one step
            for (int p = 0; p < c.ch; ++p) planes.emplace_back(planeStep, roi.height, rng);
            std::vector<Plane> want = planes;
            // Model: plane p receives channel p of every pixel. For 3 channels, x = 2 and p = 1,
            // it reads element 7 of the image row.
            for (int p = 0; p < c.ch; ++p)
                for (int r = 0; r < roi.height; ++r)
                    for (int x = 0; x < w; ++x)
                        std::memcpy(want[p].row(r) + std::int64_t(x) * c.elem,
                                    img.row(r) + (std::int64_t(x) * c.ch + p) * c.elem, c.elem);
            // Sized for the widest case; split reads only the first C entries.
            void* dp[4];
            for (int p = 0; p < c.ch; ++p) dp[p] = planes[p].origin();
            ASSERT_EQ(c.fs(img.origin(), img.step, dp, planeStep, roi), 0) << c.split;
            for (int p = 0; p < c.ch; ++p)
                ASSERT_EQ(image_test::first_difference(planes[p], want[p]), image_test::kSame)
                    << c.split << " width " << w << " plane " << p;
            // Interleave back into a fresh image: the region comes back, the gaps keep their bytes.
            Plane back(img.step, roi.height, rng);
            // The expected result takes the region from the original image and the gap bytes from
            // back's own contents.
            Plane wantBack = back;
            for (int r = 0; r < roi.height; ++r)
                std::memcpy(wantBack.row(r), img.row(r), size_t(w) * c.ch * c.elem);
            const void* sp[4] = {dp[0], dp[1], dp[2], dp[3]};
            // Merges the planes just produced by split, so passing means merge undoes split over
            // the region.
            ASSERT_EQ(c.fm(sp, planeStep, back.origin(), back.step, roi), 0) << c.merge;
            ASSERT_EQ(image_test::first_difference(back, wantBack), image_test::kSame) << c.merge << " width " << w;
        }
    }
}

TEST(CopyPlanar, ChecksInOrder) {
    std::mt19937 rng(9);
    Plane img(64, 2, rng), p0(64, 2, rng), p1(64, 2, rng), p2(64, 2, rng), p3(64, 2, rng);
    void* planes[4] = {p0.origin(), p1.origin(), p2.origin(), p3.origin()};
    void* noFourth[4] = {p0.origin(), p1.origin(), p2.origin(), nullptr};
    void* noSecond[4] = {p0.origin(), nullptr, p2.origin(), p3.origin()};
    const void* cNoSecond[4] = {p0.origin(), nullptr, p2.origin(), p3.origin()};
    // Returns a null function pointer when no case has the name.
    auto fs = [](const char* name) { for (const auto& c : kPlanar) if (name == std::string(c.split)) return c.fs; return ErasedSplit{}; };
    auto fm = [](const char* name) { for (const auto& c : kPlanar) if (name == std::string(c.merge)) return c.fm; return ErasedMerge{}; };
    // Same empty region and missing plane, but 16u expects 2 and 32s expects 1, so the expected
    // status differs by type.
    EXPECT_EQ(fs("DAXOI_Copy_16u_C4P4R")(img.origin(), 64, noFourth, 64, {0, 1}), 2);
    EXPECT_EQ(fs("DAXOI_Copy_32s_C4P4R")(img.origin(), 64, noFourth, 64, {0, 1}), 1);
    EXPECT_EQ(fs("DAXOI_Copy_32f_C4P4R")(img.origin(), 0, noFourth, 64, {4, 1}), 1);
    // A zero source step together with a null second plane expects 600.
    EXPECT_EQ(fs("DAXOI_Copy_32s_C3P3R")(img.origin(), 0, noSecond, 64, {4, 1}), 600);
    EXPECT_EQ(fs("DAXOI_Copy_16u_C4P4R")(img.origin(), 64, noFourth, 64, {4, 1}), 1);
    // A null plane list is forwarded as nullptr by the adapter and expects 1.
    EXPECT_EQ(fs("DAXOI_Copy_16u_C4P4R")(img.origin(), 64, nullptr, 64, {4, 1}), 1);
    EXPECT_EQ(fm("DAXOI_Copy_8u_P3C3R")(cNoSecond, 64, img.origin(), 64, {4, 1}), 1);
    EXPECT_EQ(fm("DAXOI_Copy_8u_P3C3R")(nullptr, 64, img.origin(), 64, {4, 1}), 1);
    // 8u with 3 planes at width 10 needs 30 image bytes and 10 plane bytes per row, so the exact
    // steps pass and one byte less on either side expects 603.
    EXPECT_EQ(fs("DAXOI_Copy_8u_C3P3R")(img.origin(), 30, planes, 10, {10, 1}), 0);
    EXPECT_EQ(fs("DAXOI_Copy_8u_C3P3R")(img.origin(), 29, planes, 10, {10, 1}), 603);
    EXPECT_EQ(fs("DAXOI_Copy_8u_C3P3R")(img.origin(), 30, planes, 9, {10, 1}), 603);
    const void* cp[4] = {p0.origin(), p1.origin(), p2.origin(), p3.origin()};
    // 16u with 4 planes at width 3 needs 6 plane bytes and 24 image bytes per row. A plane step of
    // 7 is odd and expects 602; an image step of 22 is short and expects 603.
    EXPECT_EQ(fm("DAXOI_Copy_16u_P4C4R")(cp, 6, img.origin(), 24, {3, 1}), 0);
    EXPECT_EQ(fm("DAXOI_Copy_16u_P4C4R")(cp, 7, img.origin(), 24, {3, 1}), 602);
    EXPECT_EQ(fm("DAXOI_Copy_16u_P4C4R")(cp, 6, img.origin(), 22, {3, 1}), 603);
}

}  // namespace
