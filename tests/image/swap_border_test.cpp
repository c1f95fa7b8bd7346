// Channel swaps and wrapped-border copies: scalar models of the index rule
// and of the modulo formula over random sizes, index sets, steps and guard
// bytes; the argument checks in their order.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "image_harness.h"

using image_test::Plane;

namespace {

// ---- channel swaps -----------------------------------------------------------

using ErasedSwap = DaxoStatus (*)(const void*, int, void*, int, DaxoiSize, const int32_t*, const void*);
// Adapts a typed swap to the shared ErasedSwap signature so one table can hold every element type;
// the trailing value pointer is ignored because these forms take no fill value.
template <class T, DaxoStatus (*F)(const T*, int, T*, int, DaxoiSize, const int32_t*)>
DaxoStatus swap(const void* s, int ss, void* d, int ds, DaxoiSize roi, const int32_t* o, const void*) {
    return F(static_cast<const T*>(s), ss, static_cast<T*>(d), ds, roi, o);
}
// Adapter for the forms that take a fill value: the value arrives as an untyped pointer and is
// rebuilt as a T before the call.
template <class T, DaxoStatus (*F)(const T*, int, T*, int, DaxoiSize, const int32_t*, T)>
DaxoStatus swap_val(const void* s, int ss, void* d, int ds, DaxoiSize roi, const int32_t* o, const void* v) {
    T val;
    // memcpy takes the first sizeof(T) bytes of the object v points to, with no alignment or
    // aliasing demand; the model below copies the same leading bytes of valBits, so the two agree
    // for every element size.
    std::memcpy(&val, v, sizeof(T));
    return F(static_cast<const T*>(s), ss, static_cast<T*>(d), ds, roi, o, val);
}
// In-place adapter: only the destination pointer and step are passed on, so the source arguments
// the test supplies never reach the function.
template <DaxoStatus (*F)(uint8_t*, int, DaxoiSize, const int32_t*)>
DaxoStatus swap_in(const void*, int, void* d, int ds, DaxoiSize roi, const int32_t* o, const void*) {
    return F(static_cast<uint8_t*>(d), ds, roi, o);
}
// One table row: elem is the element size in bytes, sc and dc the source and destination channel
// counts, n how many destination channels the order array fills, alpha marks AC4 rows and inplace
// the IR forms.
struct SwapCase {
    const char* name;
    ErasedSwap fn;
    int elem, sc, dc, n, maxIndex;  // maxIndex < 0: only negative indices refused
    bool alpha, inplace;
};
// Builds a non-value, out-of-place row; the name string is what find_named looks rows up by.
#define SW(t, T, L, S, D, N, M, A) {"DAXOI_SwapChannels_" #t "_" #L, swap<T, DAXOI_SwapChannels_##t##_##L>, int(sizeof(T)), S, D, N, M, A, false}
// Per type: C3R (3 to 3, indices 0..2), AC4R (4 to 4, three channels filled, alpha left alone),
// C4R (4 to 4, indices 0..3), C4C3R (4 to 3, indices 0..3) and C3C4R (3 to 4, four channels
// filled, value form, no upper index limit).
#define SW_TYPE(t, T) SW(t, T, C3R, 3, 3, 3, 2, false), SW(t, T, AC4R, 4, 4, 3, 2, true), SW(t, T, C4R, 4, 4, 4, 3, false), \
    SW(t, T, C4C3R, 4, 3, 3, 3, false), \
    {"DAXOI_SwapChannels_" #t "_C3C4R", swap_val<T, DAXOI_SwapChannels_##t##_C3C4R>, int(sizeof(T)), 3, 4, 4, -1, false, false}
// Five forms for each of five element types, plus the two 8u in-place forms.
const SwapCase kSwaps[] = {
    SW_TYPE(8u, uint8_t), SW_TYPE(16u, uint16_t), SW_TYPE(16s, int16_t), SW_TYPE(32s, int32_t), SW_TYPE(32f, float),
    {"DAXOI_SwapChannels_8u_C3IR", swap_in<DAXOI_SwapChannels_8u_C3IR>, 1, 3, 3, 3, 2, false, true},
    {"DAXOI_SwapChannels_8u_C4IR", swap_in<DAXOI_SwapChannels_8u_C4IR>, 1, 4, 4, 4, 3, false, true},
};
#undef SW_TYPE
#undef SW

TEST(SwapChannels, MatchesIndexRule) {
    std::mt19937 rng(131);
    const int widths[] = {1, 2, 3, 4, 5, 7, 8, 9, 12, 13, 15, 16, 17, 33, 40};
    for (const auto& c : kSwaps) {
        for (int w : widths) {
            for (int rep = 0; rep < 3; ++rep) {
                int32_t order[4];
                // For C3C4R the random indices run 0..5, so source channels, the fill value and
                // kept channels all occur; elsewhere they stay within the valid indices.
                const int range = c.maxIndex < 0 ? 6 : c.maxIndex + 1;  // C3C4R: 3 is val, 4 and 5 keep
                for (int i = 0; i < 4; ++i) order[i] = int32_t(rng() % range);
                // The first repetition of C3C4R uses 0,1,2,3, copying the three source channels
                // and putting the value in channel 3.
                if (rep == 0 && c.maxIndex < 0) order[0] = 0, order[1] = 1, order[2] = 2, order[3] = 3;
                const uint32_t valBits = rng();
                // Heights 1 to 3 exercise the per-row step as well as the per-pixel stride.
                const DaxoiSize roi{w, 1 + int(rng() % 3)};
                // Bytes per pixel in source and destination, used for the model's addressing.
                const int sb = c.sc * c.elem, db = c.dc * c.elem;
                Plane src(image_test::random_step(std::int64_t(w) * sb, c.elem, rng), roi.height, rng);
                // An in-place destination needs the source's step, because the same buffer is both
                // read and written.
                Plane dst(c.inplace ? src.step : image_test::random_step(std::int64_t(w) * db, c.elem, rng),
                          roi.height, rng);
                // The in-place call sees only dst, which now holds the source bytes; src stays an
                // untouched copy the model reads from.
                if (c.inplace) dst = src;
                // want starts as the whole destination, so row gaps, the AC4 alpha and kept
                // channels must come out unchanged.
                Plane want = dst;
                for (int r = 0; r < roi.height; ++r)
                    for (int x = 0; x < w; ++x)
                        for (int i = 0; i < c.dc; ++i) {
                            // Destination channel i of pixel x in row r; example for 16u C3R:
                            // pixel 2, channel 1 is byte 2*6 + 1*2 = 14 of the row.
                            uint8_t* to = want.row(r) + std::int64_t(x) * db + i * c.elem;
                            if (i >= c.n) continue;  // AC4: alpha kept
                            const int k = order[i];
                            // Index 3 writes the fill value, indices 4 and above leave the channel
                            // as it was, and any other index copies that source channel; example
                            // C3C4R order 0,4,3,1: channel 0 from source 0, channel 1 kept,
                            // channel 2 the value, channel 3 from source 1.
                            if (c.maxIndex < 0 && k == 3) std::memcpy(to, &valBits, c.elem);
                            else if (c.maxIndex < 0 && k >= 4) continue;
                            else std::memcpy(to, src.row(r) + std::int64_t(x) * sb + k * c.elem, c.elem);
                        }
                // The value pointer is passed to every form; only swap_val reads it.
                ASSERT_EQ(c.fn(src.origin(), src.step, dst.origin(), dst.step, roi, order, &valBits), 0) << c.name;
                ASSERT_EQ(image_test::first_difference(dst, want), image_test::kSame)
                    << c.name << " width " << w << " order " << order[0] << order[1] << order[2] << order[3];
            }
        }
    }
}

// Each row pins which check wins when several arguments are bad, and that a refused call leaves
// the destination alone.
TEST(SwapChannels, ChecksInOrderAndWriteNothing) {
    struct Case { const char* fn; bool nullOrder; DaxoiSize roi; int srcStep, dstStep; int32_t order[4]; DaxoStatus want; };
    // Read in pairs, the rows show zero source step reported ahead of a null order; for 16-bit
    // data a step that is not a multiple of 2 reported ahead of a short step, and both ahead of a
    // bad index; width 0 reported ahead of zero steps. C4C3R ignores the fourth index, and C3C4R
    // takes indices 4..7 as keep-all.
    const Case cases[] = {
        {"DAXOI_SwapChannels_8u_C3R", true, {4, 1}, 0, 12, {0, 1, 2, 0}, 600},
        {"DAXOI_SwapChannels_8u_C3R", true, {4, 1}, 12, 12, {0, 1, 2, 0}, 1},
        {"DAXOI_SwapChannels_16u_C3R", false, {4, 1}, 23, 24, {0, 1, 2, 0}, 602},
        {"DAXOI_SwapChannels_16u_C3R", false, {4, 1}, 23, 24, {0, 1, 3, 0}, 602},
        {"DAXOI_SwapChannels_16u_C3R", false, {4, 1}, 22, 24, {0, 1, 3, 0}, 603},
        {"DAXOI_SwapChannels_16u_C4C3R", false, {4, 1}, 32, 22, {0, 1, 2, 0}, 603},
        {"DAXOI_SwapChannels_8u_C3R", false, {4, 1}, 12, 12, {0, 1, 3, 0}, 628},
        {"DAXOI_SwapChannels_8u_AC4R", false, {4, 1}, 16, 16, {3, 1, 2, 0}, 628},
        {"DAXOI_SwapChannels_8u_C3IR", false, {4, 1}, 12, 12, {0, 3, 2, 0}, 628},
        {"DAXOI_SwapChannels_8u_C4R", false, {4, 1}, 16, 16, {0, 1, 2, 4}, 628},
        {"DAXOI_SwapChannels_8u_C4IR", false, {4, 1}, 16, 16, {4, 1, 2, 3}, 628},
        {"DAXOI_SwapChannels_8u_C4C3R", false, {4, 1}, 16, 12, {0, 4, 2, 0}, 628},
        {"DAXOI_SwapChannels_8u_C4C3R", false, {4, 1}, 16, 12, {3, 2, 1, 99}, 0},
        {"DAXOI_SwapChannels_32f_C3C4R", false, {4, 1}, 48, 64, {0, 1, 2, -1}, 628},
        {"DAXOI_SwapChannels_32f_C3C4R", false, {4, 1}, 48, 64, {4, 5, 6, 7}, 0},  // writes nothing
        {"DAXOI_SwapChannels_8u_C3R", false, {0, 1}, 0, 0, {0, 1, 2, 0}, 2},
    };
    std::mt19937 rng(13);
    for (const auto& k : cases) {
        // Looks the form up in kSwaps by its full name.
        const auto& c = image_test::find_named(kSwaps, k.fn);
        // Both planes have a 64-byte step and one row, wide enough for every step used here.
        Plane src(64, 1, rng), dst(64, 1, rng);
        const Plane before = dst;
        const uint32_t val = 7;
        // In-place forms get the source step as their only step, the one their case checks.
        EXPECT_EQ(c.fn(src.origin(), k.srcStep, dst.origin(), c.inplace ? k.srcStep : k.dstStep, k.roi,
                       k.nullOrder ? nullptr : k.order, &val),
                  k.want)
            << k.fn << " " << k.order[0] << k.order[1] << k.order[2] << k.order[3];
        // order[0] == 4 singles out the all-keep C3C4R row, which succeeds yet must write nothing.
        if (k.want != 0 || k.order[0] == 4) { EXPECT_EQ(image_test::first_difference(dst, before), image_test::kSame) << k.fn; }
    }
}

// ---- wrapped border ----------------------------------------------------------

TEST(CopyWrapBorder, MatchesModuloFormula) {
    std::mt19937 rng(132);
    for (int rep = 0; rep < 150; ++rep) {
        const int sw = 1 + int(rng() % 9), sh = 1 + int(rng() % 6);
        const int left = int(rng() % 12), top = int(rng() % 7);
        const int dw = sw + left + int(rng() % 12), dh = sh + top + int(rng() % 7);
        // Cycles through out-of-place 32s, in-place 32s, out-of-place 32f and in-place 32f.
        const bool inplace = rep % 2, asFloat = rep % 4 >= 2;
        // Steps are whole elements, with up to two spare elements after each row.
        const int dstStep = 4 * dw + 4 * int(rng() % 3);
        Plane dst(dstStep, dh, rng);
        Plane src(inplace ? dstStep : 4 * sw + 4 * int(rng() % 3), sh, rng);
        // The copy gives the model the original source values even after the in-place call has
        // overwritten the border.
        if (inplace)  // the source is the region of the destination at (left, top)
            for (int y = 0; y < sh; ++y) std::memcpy(src.row(y), dst.row(top + y) + 4 * left, 4 * size_t(sw));
        Plane want = dst;
        for (int y = 0; y < dh; ++y)
            for (int x = 0; x < dw; ++x)
                std::memcpy(want.row(y) + 4 * x, src.row(((y - top) % sh + sh) % sh) + 4 * (((x - left) % sw + sw) % sw), 4);
        DaxoStatus st;
        // The in-place forms get the address of the source region inside the destination, not the
        // destination's origin.
        uint8_t* at = dst.row(top) + 4 * left;
        // Floats are compared byte by byte, so the copy must keep the bit patterns exactly.
        if (asFloat)
            st = inplace ? DAXOI_CopyWrapBorder_32f_C1IR(reinterpret_cast<float*>(at), dstStep, {sw, sh}, {dw, dh}, top, left)
                         : DAXOI_CopyWrapBorder_32f_C1R(reinterpret_cast<const float*>(src.origin()), src.step, {sw, sh},
                                                        reinterpret_cast<float*>(dst.origin()), dstStep, {dw, dh}, top, left);
        else
            st = inplace ? DAXOI_CopyWrapBorder_32s_C1IR(reinterpret_cast<int32_t*>(at), dstStep, {sw, sh}, {dw, dh}, top, left)
                         : DAXOI_CopyWrapBorder_32s_C1R(reinterpret_cast<const int32_t*>(src.origin()), src.step, {sw, sh},
                                                        reinterpret_cast<int32_t*>(dst.origin()), dstStep, {dw, dh}, top, left);
        ASSERT_EQ(st, 0);
        ASSERT_EQ(image_test::first_difference(dst, want), image_test::kSame)
            << "src " << sw << "x" << sh << " dst " << dw << "x" << dh << " at " << left << "," << top << " in place " << inplace;
    }
}

// Source and destination in one arena of 32-bit elements: a 5x5 destination
// at element 40 with a step of 8 elements, a 3x3 source wherever the row puts
// it, top and left borders 1. The source where the in-place form keeps it,
// and placements sharing no element (rows interleaved in each other's gaps
// included), give what separate arrays give; every other placement 625 with
// the arena unchanged. The first row is the same address with one step.
TEST(CopyWrapBorder, SourceAndDestinationInOneArena) {
    // srcAt is the source's element offset in the arena and srcStep its step in elements; refused
    // marks the placements expected to fail.
    struct Case { const char* what; int srcAt, srcStep; bool refused; };
    // The destination covers elements 40-44, 48-52, 56-60, 64-68 and 72-76. The source at 49, step
    // 8, takes 49-51, 57-59, 65-67; at 45 it takes 45-47, 53-55, 61-63, all in gaps; at 44 it hits
    // element 44; at 49, step 12, it takes 49-51, 61-63, 73-75.
    const Case cases[] = {
        {"pDst == pSrc", 40, 8, true},
        {"the in-place position", 49, 8, false},
        {"the in-place position, another step", 49, 12, true},
        {"the source's last element is the destination's first", 22, 8, true},
        {"the source just before the destination", 21, 8, false},
        {"source rows in the destination's row gaps", 45, 8, false},
        {"source rows in the gaps but one column", 44, 8, true},
        {"the source just after the destination", 77, 8, false},
    };
    for (bool asFloat : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (asFloat ? " (32f)" : " (32s)"));
            std::vector<int32_t> arena(120);
            // Distinct values make any misplaced or duplicated copy visible.
            for (std::size_t i = 0; i < arena.size(); ++i) arena[i] = int32_t(i * 7 + 1);
            // Steps are given in bytes: 4 times the source step, and 32 for the destination's
            // eight elements.
            const auto call = [&](const int32_t* src, int32_t* dst) {
                return asFloat ? DAXOI_CopyWrapBorder_32f_C1R(reinterpret_cast<const float*>(src), 4 * c.srcStep, {3, 3},
                                                              reinterpret_cast<float*>(dst), 32, {5, 5}, 1, 1)
                               : DAXOI_CopyWrapBorder_32s_C1R(src, 4 * c.srcStep, {3, 3}, dst, 32, {5, 5}, 1, 1);
            };
            // Separate arrays holding the same elements.
            std::vector<int32_t> src(arena.begin() + c.srcAt, arena.begin() + c.srcAt + 2 * c.srcStep + 3);
            std::vector<int32_t> want = arena;
            // The same call on a separate copy of the source gives the result the arena call must
            // reproduce.
            ASSERT_EQ(call(src.data(), want.data() + 40), 0);
            // Taken after the separate call, so a refused call is checked against the arena as it
            // was.
            const std::vector<int32_t> before = arena;
            const DaxoStatus st = call(arena.data() + c.srcAt, arena.data() + 40);
            if (c.refused) {
                EXPECT_EQ(st, DAXO_STS_IN_PLACE_ERR);
                EXPECT_EQ(arena, before);
            } else {
                EXPECT_EQ(st, 0);
                EXPECT_EQ(arena, want);
            }
        }
}

TEST(CopyWrapBorder, ChecksInOrder) {
    int32_t s[64] = {}, d[256] = {};
    // A null source wins over the zero sizes and zero steps.
    EXPECT_EQ(DAXOI_CopyWrapBorder_32s_C1R(nullptr, 0, {0, 0}, d, 0, {0, 0}, 0, 0), 1);
    EXPECT_EQ(DAXOI_CopyWrapBorder_32s_C1R(s, 0, {0, 3}, d, 0, {4, 4}, 0, 0), 2);
    EXPECT_EQ(DAXOI_CopyWrapBorder_32s_C1R(s, 16, {4, 3}, d, 16, {4, 4}, 0, -1), 2);
    // Width plus left border must fit the destination width, and this is checked before the zero
    // steps.
    EXPECT_EQ(DAXOI_CopyWrapBorder_32s_C1R(s, 0, {4, 3}, d, 0, {9, 4}, 0, 6), 2);   // 4 + 6 > 9, bad steps too
    // Likewise top 2 plus source height 3 exceeds destination height 4.
    EXPECT_EQ(DAXOI_CopyWrapBorder_32s_C1R(s, 0, {4, 3}, d, 0, {4, 4}, 2, 0), 2);
    // With sizes valid, the zero source step is what is reported.
    EXPECT_EQ(DAXOI_CopyWrapBorder_32s_C1R(s, 0, {4, 3}, d, 16, {4, 4}, 0, 0), 600);
    // A 6-byte step is not a whole number of floats, reported ahead of the step being shorter than
    // a row.
    EXPECT_EQ(DAXOI_CopyWrapBorder_32f_C1R(reinterpret_cast<float*>(s), 6, {1, 3}, reinterpret_cast<float*>(d), 16,
                                           {4, 4}, 0, 0), 602);
    // A destination step of 12 bytes is shorter than four elements; the next line shows the same
    // for the source step.
    EXPECT_EQ(DAXOI_CopyWrapBorder_32s_C1R(s, 16, {4, 3}, d, 12, {4, 4}, 0, 0), 603);
    EXPECT_EQ(DAXOI_CopyWrapBorder_32s_C1R(s, 12, {4, 3}, d, 16, {4, 4}, 0, 0), 603);
    // The in-place step must hold the whole destination row: width 5 needs 20 bytes, so 16 is
    // refused and 20 accepted.
    EXPECT_EQ(DAXOI_CopyWrapBorder_32s_C1IR(d + 20, 16, {2, 2}, {5, 4}, 1, 1), 603);
    EXPECT_EQ(DAXOI_CopyWrapBorder_32s_C1IR(d + 20, 20, {2, 2}, {5, 4}, 1, 1), 0);
    // The size sums are formed in 64 bits: a huge left border is refused.
    EXPECT_EQ(DAXOI_CopyWrapBorder_32s_C1R(s, 16, {4, 3}, d, 16, {4, 4}, 0, 0x7FFFFFFF), 2);
    // The documented examples.
    const int32_t two[2] = {10, 11};
    int32_t row[10];
    // Wrapping {10, 11} with left 5: x 0 gives (0 - 5) mod 2 = 1, so 11, and odd columns give 10.
    ASSERT_EQ(DAXOI_CopyWrapBorder_32s_C1R(two, 8, {2, 1}, row, 40, {10, 1}, 0, 5), 0);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(row[x], x % 2 ? 10 : 11);
}

}  // namespace
