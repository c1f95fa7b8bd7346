// Mirrors out of place and in place: a scalar model of the mapping
// dst(y, x) = src(...) for every axis over random sizes around the block
// widths, steps with gaps, guard bytes and kept alpha; the argument checks in
// their order; unaligned in-place pointers; the group identities.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "image_harness.h"

using image_test::Plane;

namespace {

using ErasedMirror = DaxoStatus (*)(const void*, int, void*, int, DaxoiSize, int);
using ErasedMirrorI = DaxoStatus (*)(void*, int, DaxoiSize, int);
// out and inplace give every typed function one void-pointer signature so a single table can hold
// all element types. The int axis is passed on as DaxoiAxis.
template <class T, DaxoStatus (*F)(const T*, int, T*, int, DaxoiSize, DaxoiAxis)>
DaxoStatus out(const void* s, int ss, void* d, int ds, DaxoiSize roi, int axis) {
    return F(static_cast<const T*>(s), ss, static_cast<T*>(d), ds, roi, axis);
}
template <class T, DaxoStatus (*F)(T*, int, DaxoiSize, DaxoiAxis)>
DaxoStatus inplace(void* p, int step, DaxoiSize roi, int axis) {
    return F(static_cast<T*>(p), step, roi, axis);
}
// elem is the element size in bytes and ch the channels per pixel. moved is how many leading
// channels the function writes: 3 for AC4, leaving alpha as it was.
struct MirrorCase {
    const char* name;
    ErasedMirror fn;
    ErasedMirrorI fni;
    int elem, ch, moved;
};
// For example, MIRROR(8u, uint8_t, C3, 3, 3) gives the name "DAXOI_Mirror_8u_C3R" and wraps
// DAXOI_Mirror_8u_C3R and DAXOI_Mirror_8u_C3IR.
#define MIRROR(t, T, L, C, M) {"DAXOI_Mirror_" #t "_" #L "R", out<T, DAXOI_Mirror_##t##_##L##R>, \
                               inplace<T, DAXOI_Mirror_##t##_##L##IR>, int(sizeof(T)), C, M}
#define MIRROR_TYPE(t, T) MIRROR(t, T, C1, 1, 1), MIRROR(t, T, C3, 3, 3), MIRROR(t, T, C4, 4, 4), MIRROR(t, T, AC4, 4, 3)
// Five element types times four layouts gives 20 entries.
const MirrorCase kMirrors[] = {MIRROR_TYPE(8u, uint8_t), MIRROR_TYPE(16u, uint16_t), MIRROR_TYPE(16s, int16_t),
                               MIRROR_TYPE(32s, int32_t), MIRROR_TYPE(32f, float)};
#undef MIRROR_TYPE
#undef MIRROR

const int kWidths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 35};
const int kHeights[] = {1, 2, 3, 5, 8, 9};

// Source pixel (row, column) that destination pixel (y, x) takes.
void source_of(int axis, int w, int h, int y, int x, int& r, int& c) {
    switch (axis) {
        case 0: r = h - 1 - y; c = x; break;
        case 1: r = y; c = w - 1 - x; break;
        case 2: r = h - 1 - y; c = w - 1 - x; break;
        case 3: r = x; c = y; break;
        default: r = w - 1 - x; c = h - 1 - y; break;
    }
}

TEST(MirrorOutOfPlace, MatchesModel) {
    std::mt19937 rng(110);
    for (const auto& m : kMirrors) {
        // Axes 3 and 4 are only run on one-channel functions, matching the refusals expected for
        // C3 and AC4 transposes below.
        for (int axis = 0; axis <= (m.ch == 1 ? 4 : 2); ++axis) {
            for (int w : kWidths) {
                const int h = kHeights[rng() % std::size(kHeights)];
                const DaxoiSize roi{w, h};
                const bool t = axis >= 3;
                const int pb = m.elem * m.ch;
                const bool tight = rng() % 2;
                // A tight step is exactly the row bytes. Otherwise random_step adds a gap of 0 to
                // 4 elements.
                auto step = [&](int pixels) {
                    return tight ? pixels * pb : image_test::random_step(std::int64_t(pixels) * pb, m.elem, rng);
                };
                // For transposes the source is h pixels wide and w rows tall.
                Plane src(step(t ? h : w), t ? w : h, rng), dst(step(w), h, rng);
                // want starts as a byte copy of dst, so guards, gaps and unmoved alpha keep their
                // random bytes. Only the moved channels are overwritten by the model.
                Plane want = dst;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        int r, c;
                        source_of(axis, w, h, y, x, r, c);
                        std::memcpy(want.row(y) + std::int64_t(x) * pb, src.row(r) + std::int64_t(c) * pb,
                                    size_t(m.moved) * m.elem);
                    }
                ASSERT_EQ(m.fn(src.origin(), src.step, dst.origin(), dst.step, roi, axis), 0) << m.name;
                ASSERT_EQ(image_test::first_difference(dst, want), image_test::kSame)
                    << m.name << " axis " << axis << " " << w << "x" << h << " steps " << src.step << "/" << dst.step;
            }
        }
    }
}

TEST(MirrorOutOfPlace, TransposesOverWholeTilesAndRemainders) {
    std::mt19937 rng(113);
    const DaxoiSize sizes[] = {{8, 8}, {16, 24}, {17, 9}, {33, 40}, {9, 17}, {64, 8}};
    for (const char* name : {"DAXOI_Mirror_8u_C1R", "DAXOI_Mirror_16u_C1R", "DAXOI_Mirror_32f_C1R"}) {
        const auto& m = image_test::find_named(kMirrors, name);
        for (const auto roi : sizes)
            for (int axis = 3; axis <= 4; ++axis) {
                const int w = roi.width, h = roi.height;
                // The source has w rows of h elements, the destination h rows of w elements, each
                // with a gap of 0 to 2 elements.
                Plane src(h * m.elem + m.elem * int(rng() % 3), w, rng), dst(w * m.elem + m.elem * int(rng() % 3), h, rng);
                Plane want = dst;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        int r, c;
                        source_of(axis, w, h, y, x, r, c);
                        std::memcpy(want.row(y) + x * m.elem, src.row(r) + c * m.elem, m.elem);
                    }
                ASSERT_EQ(m.fn(src.origin(), src.step, dst.origin(), dst.step, roi, axis), 0);
                ASSERT_EQ(image_test::first_difference(dst, want), image_test::kSame)
                    << name << " axis " << axis << " " << w << "x" << h;
            }
    }
}

TEST(MirrorInPlace, MatchesModelAtAnyAlignment) {
    std::mt19937 rng(120);
    for (const auto& m : kMirrors) {
        for (int axis = 0; axis <= 2; ++axis) {
            for (int w : kWidths) {
                const int h = kHeights[rng() % std::size(kHeights)];
                const int pb = m.elem * m.ch;
                // For 8u every shift is still element-aligned, so only the wider types see
                // misaligned addresses.
                const int shift = int(rng() % 4);  // an address not aligned to the element
                const int step = image_test::random_step(std::int64_t(w) * pb, m.elem, rng);
                // One extra row keeps the last row's region, pushed up to 3 bytes forward, inside
                // the plane.
                Plane img(step, h + 1, rng);
                // The model reads from this snapshot because the in-place call overwrites the
                // pixels it would otherwise read.
                const Plane before = img;
                Plane want = img;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        int r, c;
                        source_of(axis, w, h, y, x, r, c);
                        std::memcpy(want.row(y) + shift + std::int64_t(x) * pb,
                                    before.row(r) + shift + std::int64_t(c) * pb, size_t(m.moved) * m.elem);
                    }
                ASSERT_EQ(m.fni(img.origin() + shift, step, {w, h}, axis), 0) << m.name;
                ASSERT_EQ(image_test::first_difference(img, want), image_test::kSame)
                    << m.name << "IR axis " << axis << " " << w << "x" << h << " shift " << shift;
            }
        }
    }
}

TEST(MirrorInPlace, GroupIdentities) {
    std::mt19937 rng(7);
    for (const auto& m : kMirrors) {
        const DaxoiSize roi{19, 7};
        // The step is 19 pixels plus a 3-element gap.
        const int step = 19 * m.elem * m.ch + 3 * m.elem;
        Plane img(step, 7, rng);
        const Plane orig = img;
        // Flipping both axes twice must restore every byte, including gaps and guards.
        ASSERT_EQ(m.fni(img.origin(), step, roi, 2), 0);
        ASSERT_EQ(m.fni(img.origin(), step, roi, 2), 0);
        EXPECT_EQ(image_test::first_difference(img, orig), image_test::kSame) << m.name << " axis 2 twice";
        // twice and once both start from the same image, so flipping rows then columns must match
        // a single flip of both.
        Plane twice = img, once = img;
        ASSERT_EQ(m.fni(twice.origin(), step, roi, 0), 0);
        ASSERT_EQ(m.fni(twice.origin(), step, roi, 1), 0);
        ASSERT_EQ(m.fni(once.origin(), step, roi, 2), 0);
        EXPECT_EQ(image_test::first_difference(twice, once), image_test::kSame) << m.name << " axis 0 then 1";
    }
}

TEST(Mirror, ChecksInOrderAndWriteNothing) {
    // inplace selects fni. nullPtr passes null as the source (or as the image, for in-place
    // calls). For in-place calls, srcStep is the image step and dstStep is unused.
    struct Case { const char* fn; bool inplace, nullPtr; DaxoiSize roi; int srcStep, dstStep, axis; DaxoStatus want; };
    const Case cases[] = {
        {"DAXOI_Mirror_8u_C1R", false, true, {0, 1}, 16, 16, 0, 1},
        {"DAXOI_Mirror_8u_C1R", false, false, {0, 1}, 0, 16, 0, 2},
        {"DAXOI_Mirror_16u_C1R", false, false, {5, 1}, 7, 10, 0, 602},
        {"DAXOI_Mirror_32f_C1R", false, false, {1, 1}, 6, 8, 0, 602},
        {"DAXOI_Mirror_8u_C3R", false, false, {4, 1}, 11, 12, 0, 603},
        {"DAXOI_Mirror_8u_C3R", false, false, {4, 1}, 12, 12, 0, 0},
        {"DAXOI_Mirror_8u_C3R", false, false, {4, 1}, 13, 12, 1, 0},  // odd step, 8u
        {"DAXOI_Mirror_8u_C3R", false, false, {4, 1}, 12, 12, 3, 627},
        {"DAXOI_Mirror_8u_AC4R", false, false, {4, 1}, 16, 16, 4, 627},
        {"DAXOI_Mirror_8u_C1R", false, false, {4, 1}, 4, 4, 5, 627},
        {"DAXOI_Mirror_8u_C1R", false, false, {4, 1}, 4, 4, -1, 627},
        {"DAXOI_Mirror_8u_C1R", false, false, {4, 1}, 4, 0, 9, 600},
        // Transposes: the source row is h elements; the destination row w.
        {"DAXOI_Mirror_8u_C1R", false, false, {3, 5}, 5, 3, 3, 0},
        {"DAXOI_Mirror_8u_C1R", false, false, {3, 5}, 4, 3, 4, 603},
        {"DAXOI_Mirror_8u_C1R", false, false, {5, 3}, 3, 5, 3, 0},    // tight source step, w > h
        {"DAXOI_Mirror_32s_C1R", false, false, {5, 3}, 12, 16, 4, 603},
        {"DAXOI_Mirror_8u_C1IR", true, true, {0, 1}, 16, 0, 0, 1},
        {"DAXOI_Mirror_8u_C1IR", true, false, {0, 1}, 0, 0, 0, 2},
        {"DAXOI_Mirror_8u_C1IR", true, false, {4, 1}, 0, 0, 9, 600},
        {"DAXOI_Mirror_8u_C1IR", true, false, {4, 1}, 3, 0, 0, 603},
        {"DAXOI_Mirror_16u_C1IR", true, false, {4, 1}, 7, 0, 0, 602},
        {"DAXOI_Mirror_16u_C1IR", true, false, {4, 1}, 6, 0, 0, 603},
        {"DAXOI_Mirror_32f_C1IR", true, false, {4, 1}, 18, 0, 0, 602},
        {"DAXOI_Mirror_8u_C3IR", true, false, {2, 1}, 5, 0, 0, 603},
        {"DAXOI_Mirror_8u_C3IR", true, false, {2, 1}, 6, 0, 1, 0},
        {"DAXOI_Mirror_8u_C3IR", true, false, {2, 1}, 5, 0, 3, 603},
        {"DAXOI_Mirror_8u_C1IR", true, false, {4, 2}, 4, 0, 3, 627},
        {"DAXOI_Mirror_8u_C1IR", true, false, {4, 2}, 4, 0, 4, 627},
    };
    std::mt19937 rng(11);
    for (const auto& k : cases) {
        // Stripping "IR" or "R" and appending "R" maps both forms to a table name. For example,
        // "DAXOI_Mirror_8u_C1IR" becomes "DAXOI_Mirror_8u_C1R".
        const auto& m = image_test::find_named(kMirrors, std::string(k.fn).substr(0, std::strlen(k.fn) - (k.inplace ? 2 : 1)) + "R");
        // Rows of 128 bytes and 8 rows hold every region in the table.
        Plane src(128, 8, rng), dst(128, 8, rng);
        const Plane before = dst;
        const DaxoStatus st = k.inplace ? m.fni(k.nullPtr ? nullptr : dst.origin(), k.srcStep, k.roi, k.axis)
                                        : m.fn(k.nullPtr ? nullptr : src.origin(), k.srcStep, dst.origin(), k.dstStep,
                                               k.roi, k.axis);
        EXPECT_EQ(st, k.want) << k.fn << " case axis " << k.axis << " steps " << k.srcStep << "/" << k.dstStep;
        // A refused call must leave dst untouched. For in-place calls dst is the image itself.
        if (k.want != 0) { EXPECT_EQ(image_test::first_difference(dst, before), image_test::kSame) << k.fn; }
    }
}

TEST(Mirror, FloatBitsMoveUnchanged) {
    // Comparing the words as integers catches any change that a float comparison could miss.
    const uint32_t bits[4] = {0x7FA00001u, 0xFFC12345u, 0x80000000u, 0x7F800000u};
    float src[4], dst[4];
    std::memcpy(src, bits, sizeof src);
    // Axis 1 on a single 4-element row reverses it, so dst[i] must hold src[3 − i].
    ASSERT_EQ(DAXOI_Mirror_32f_C1R(src, 16, dst, 16, {4, 1}, 1), 0);
    for (int i = 0; i < 4; ++i) {
        uint32_t b;
        std::memcpy(&b, &dst[i], 4);
        EXPECT_EQ(b, bits[3 - i]);
    }
}

}  // namespace
