// Grey-level dilation and erosion against a brute-force window model, the
// 3x3 double filters against a model of their neighbour rule, and
// reconstruction against an independent queue-based propagation.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "daxo_image.h"
#include "image/morph_test_model.h"

namespace {

using morph_test::ieee_pick;
using morph_test::one_pass;
using morph_test::queue_reconstruct;
using morph_test::same;

// ---- grey-level -------------------------------------------------------------

template <class T, class M>
void check_gray(bool dilate, unsigned seed) {
    std::mt19937 rng(seed);
    constexpr bool wide = std::is_floating_point_v<T>;
    const int shapes[][4] = {{3, 3, 1, 1}, {2, 2, 0, 0}, {4, 3, 3, 2}, {1, 5, 0, 4}, {5, 1, 2, 0}};
    for (const auto& sh : shapes) {
        const int mw = sh[0], mh = sh[1];
        const DaxoiPoint anchor{sh[2], sh[3]};
        const int W = 9, H = 6, step = int((W + 3) * sizeof(T));
        std::vector<M> mask(std::size_t(mw) * mh);
        for (auto& m : mask) m = wide ? M(int(rng() % 9) - 4) / M(2) : M(int(rng() % 700) - 350);
        std::vector<T> src(std::size_t(W + 3) * H);
        for (auto& v : src) v = wide ? (rng() % 17 == 0 ? T(NAN) : T(int(rng() % 64) - 32)) : T(rng());
        DaxoiMorphGrayState* st = nullptr;
        if constexpr (wide) ASSERT_EQ(DAXOI_MorphGrayInit_32f_C1R(&st, {W, H}, mask.data(), {mw, mh}, anchor), 0);
        else ASSERT_EQ(DAXOI_MorphGrayInit_8u_C1R(&st, {W, H}, mask.data(), {mw, mh}, anchor), 0);
        for (int round = 0; round < 2; ++round) {
            if (round == 1) mask[0] = wide ? M(100) : M(1000);  // the state reads the caller's values at every call
            std::vector<T> dst(src.size(), T(7));
            DaxoStatus s;
            if constexpr (wide)
                s = dilate ? DAXOI_GrayDilateBorder_32f_C1R(src.data(), step, dst.data(), step, {W, H}, 1, st)
                           : DAXOI_GrayErodeBorder_32f_C1R(src.data(), step, dst.data(), step, {W, H}, 1, st);
            else
                s = dilate ? DAXOI_GrayDilateBorder_8u_C1R(src.data(), step, dst.data(), step, {W, H}, 1, st)
                           : DAXOI_GrayErodeBorder_8u_C1R(src.data(), step, dst.data(), step, {W, H}, 1, st);
            ASSERT_EQ(s, 0);
            for (int i = 0; i < H; ++i)
                for (int j = 0; j < W + 3; ++j) {
                    if (j >= W) {
                        ASSERT_EQ(dst[i * (W + 3) + j], T(7));
                        continue;
                    }
                    T want = dilate ? (wide ? T(-FLT_MAX) : T(0)) : (wide ? T(FLT_MAX) : T(255));
                    for (int k = 0; k < mh; ++k)
                        for (int l = 0; l < mw; ++l) {
                            const int y = std::clamp(i + k - anchor.y, 0, H - 1), x = std::clamp(j + l - anchor.x, 0, W - 1);
                            const T p = src[y * (W + 3) + x];
                            T v;
                            if constexpr (wide) v = p + mask[k * mw + l];
                            else v = T(std::clamp<long long>((long long)p + mask[k * mw + l], 0, 255));
                            want = ieee_pick(want, v, dilate);
                        }
                    ASSERT_TRUE(same(dst[i * (W + 3) + j], want))
                        << "mask " << mw << "x" << mh << " i " << i << " j " << j << " round " << round;
                }
        }
        DAXOI_MorphGrayRelease_8u(st);
    }
}

TEST(MorphGray, MatchesTheWindowModel) {
    check_gray<std::uint8_t, std::int32_t>(true, 1);
    check_gray<std::uint8_t, std::int32_t>(false, 2);
    check_gray<float, float>(true, 3);
    check_gray<float, float>(false, 4);
}

TEST(MorphGray, Statuses) {
    const std::int32_t m8[9] = {};
    const float m32[9] = {};
    DaxoiMorphGrayState *s8 = nullptr, *s32 = nullptr;
    ASSERT_EQ(DAXOI_MorphGrayInit_8u_C1R(&s8, {4, 3}, m8, {3, 3}, {1, 1}), 0);
    ASSERT_EQ(DAXOI_MorphGrayInit_32f_C1R(&s32, {4, 3}, m32, {3, 3}, {1, 1}), 0);
    std::vector<float> a(64), b(64);
    auto* a8 = reinterpret_cast<std::uint8_t*>(a.data());
    auto* b8 = reinterpret_cast<std::uint8_t*>(b.data());
    EXPECT_EQ(DAXOI_GrayDilateBorder_8u_C1R(a8, 3, b8, 16, {4, 3}, 6, s8), 603);   // steps before the border type
    EXPECT_EQ(DAXOI_GrayDilateBorder_8u_C1R(a8, 16, b8, 16, {4, 3}, 0x11, s8), 610);
    EXPECT_EQ(DAXOI_GrayDilateBorder_8u_C1R(a8, 16, a8, 16, {4, 3}, 1, s8), 625);
    EXPECT_EQ(DAXOI_GrayDilateBorder_8u_C1R(a8, 16, b8, 16, {5, 3}, 1, s8), 2);    // another region
    EXPECT_EQ(DAXOI_GrayDilateBorder_8u_C1R(a8, 16, b8, 16, {4, 3}, 1, s32), 21);  // the other type's state
    EXPECT_EQ(DAXOI_GrayErodeBorder_32f_C1R(a.data(), 6, b.data(), 16, {4, 3}, 6, s32), 602);
    EXPECT_EQ(DAXOI_GrayErodeBorder_32f_C1R(a.data(), 12, b.data(), 16, {4, 3}, 6, s32), 610);  // 603 comes last
    EXPECT_EQ(DAXOI_GrayErodeBorder_32f_C1R(a.data(), 12, a.data(), 16, {4, 3}, 1, s32), 625);
    EXPECT_EQ(DAXOI_GrayErodeBorder_32f_C1R(a.data(), 12, b.data(), 16, {4, 3}, 1, s32), 603);
    EXPECT_EQ(DAXOI_GrayErodeBorder_32f_C1R(a.data(), 16, b.data(), 16, {4, 3}, 1, nullptr), 1);
    DAXOI_MorphGrayRelease_8u(s8);
    DAXOI_MorphGrayRelease_32f(s32);
}

// ---- 3x3 of doubles -----------------------------------------------------------

TEST(Morph3x3, NeighbourRuleAndStatuses) {
    std::mt19937 rng(5);
    const int W = 7, H = 4, s = W + 3;
    for (bool dilate : {true, false}) {
        std::vector<double> mem(std::size_t(s) * (H + 2));
        for (auto& v : mem) v = rng() % 13 == 0 ? NAN : double(int(rng() % 100) - 50);
        mem[3] = dilate ? -INFINITY : INFINITY;
        const double* src = mem.data() + s;  // a row above the region, never read
        for (int j = 0; j < s; ++j) mem[j] = dilate ? 1e300 : -1e300;
        std::vector<double> dst(std::size_t(s) * H, 5.0);
        auto fn = dilate ? DAXOI_Dilate3x3_64f_C1R : DAXOI_Erode3x3_64f_C1R;
        ASSERT_EQ(fn(src, s * 8, dst.data(), s * 8, {W, H}), 0);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                double want = dilate ? -DBL_MAX : DBL_MAX;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const long off = long(y + dy) * s + x + dx;
                        if (off < 0) continue;
                        want = ieee_pick(want, src[off], dilate);
                    }
                ASSERT_TRUE(same(dst[y * s + x], want)) << dilate << " " << y << " " << x;
            }
        for (int y = 0; y < H; ++y)
            for (int x = W; x < s; ++x) ASSERT_EQ(dst[y * s + x], 5.0);
    }
    std::vector<double> a(64), b(64);
    EXPECT_EQ(DAXOI_Dilate3x3_64f_C1R(a.data(), 12, a.data(), 12, {1, 1}), 625);
    EXPECT_EQ(DAXOI_Dilate3x3_64f_C1R(a.data(), 12, b.data(), 24, {1, 1}), 602);
    EXPECT_EQ(DAXOI_Dilate3x3_64f_C1R(a.data(), 16, b.data(), 24, {1, 1}), 603);  // W + 1 elements
    EXPECT_EQ(DAXOI_Dilate3x3_64f_C1R(a.data(), 24, b.data(), 24, {1, 1}), 0);
}

// Two outputs per vector step: every width around the step (1 .. 9), every
// height where the rows without a row above or a left neighbour differ,
// quiet and signalling NaNs, infinities and zeros of both signs.
TEST(Morph3x3, WidthsAroundTheVectorStep) {
    std::mt19937 rng(11);
    for (bool dilate : {true, false})
        for (int W = 1; W <= 9; ++W)
            for (int H = 1; H <= 4; ++H) {
                const int s = W + 2 + int(rng() % 3);
                std::vector<double> mem(std::size_t(s) * (H + 2));
                for (std::size_t i = 0; i < mem.size(); ++i) {
                    const unsigned r = rng() % 16;
                    if (r == 0) {
                        mem[i] = std::bit_cast<double>(0x7FF8000000000000ull | (rng() & 0xFFFFF));  // quiet
                    } else if (r == 1) {
                        mem[i] = std::bit_cast<double>(0xFFF0000000000001ull | (rng() & 0xFFFFF));  // signalling
                    } else if (r == 2) {
                        mem[i] = dilate ? -INFINITY : INFINITY;
                    } else {
                        mem[i] = double(int(rng() % 9) - 4);
                        if (mem[i] == 0 && rng() % 2) mem[i] = -0.0;
                    }
                }
                const double* src = mem.data() + s;
                std::vector<double> dst(std::size_t(s) * H, 5.0);
                auto fn = dilate ? DAXOI_Dilate3x3_64f_C1R : DAXOI_Erode3x3_64f_C1R;
                ASSERT_EQ(fn(src, s * 8, dst.data(), s * 8, {W, H}), 0);
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < s; ++x) {
                        if (x >= W) {
                            ASSERT_EQ(dst[y * s + x], 5.0);
                            continue;
                        }
                        double want = dilate ? -DBL_MAX : DBL_MAX;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) {
                                const long off = long(y + dy) * s + x + dx;
                                if (off < 0) continue;
                                want = ieee_pick(want, src[off], dilate);
                            }
                        ASSERT_TRUE(same(dst[y * s + x], want)) << dilate << " W" << W << " H" << H << " " << y << " " << x;
                    }
            }
}

// ---- reconstruction ----------------------------------------------------------------

// The dilation and erosion members for T and its data type code.
template <class T>
auto reconstruct_members() {
    using Fn = DaxoStatus (*)(const T*, int, T*, int, DaxoiSize, DaxoiMorphReconstructBuffer*, DaxoiNorm);
    struct Members {
        Fn dil, ero;
        int type;
    };
    if constexpr (std::is_same_v<T, std::uint8_t>) return Members{DAXOI_MorphReconstructDilate_8u_C1IR, DAXOI_MorphReconstructErode_8u_C1IR, 1};
    else if constexpr (std::is_same_v<T, std::uint16_t>) return Members{DAXOI_MorphReconstructDilate_16u_C1IR, DAXOI_MorphReconstructErode_16u_C1IR, 5};
    else if constexpr (std::is_same_v<T, float>) return Members{DAXOI_MorphReconstructDilate_32f_C1IR, DAXOI_MorphReconstructErode_32f_C1IR, 13};
    else return Members{DAXOI_MorphReconstructDilate_64f_C1IR, DAXOI_MorphReconstructErode_64f_C1IR, 19};
}

template <class T>
void check_reconstruct(unsigned seed) {
    std::mt19937 rng(seed);
    const auto [dil, ero, type] = reconstruct_members<T>();
    for (int n = 0; n < 6; ++n) {
        const int W = 1 + int(rng() % 12), H = 1 + int(rng() % 9);
        DaxoiMorphReconstructBuffer* buf = nullptr;
        ASSERT_EQ(DAXOI_MorphReconstructInit_8u({W, H}, type, 1, &buf), 0);
        std::vector<T> mask(std::size_t(W) * H), marker(mask.size());
        for (auto& v : mask) v = T(rng() % 4 == 0 ? 0 : rng() % 200);  // regions separated by zeros
        for (auto& v : marker) v = T(rng() % 9 == 0 ? rng() % 250 : 0);
        for (bool dilate : {true, false})
            for (int norm : {0, 1}) {
                std::vector<T> m = marker;
                if (!dilate)
                    for (auto& v : m) v = T(v == 0 ? 250 : v);
                // one pass brings the marker to the mask's side; the queue finishes it
                const std::vector<T> first = one_pass(m, mask, W, H, dilate, norm == 1);
                const std::vector<T> want = queue_reconstruct(first, mask, W, H, dilate, norm == 1);
                ASSERT_EQ((dilate ? dil : ero)(mask.data(), W * int(sizeof(T)), m.data(), W * int(sizeof(T)), {W, H}, buf, norm), 0);
                ASSERT_EQ(m, want) << "W " << W << " H " << H << " dilate " << dilate << " norm " << norm;
            }
        DAXOI_MorphReconstructRelease_8u(buf);
    }
}

TEST(MorphReconstruct, MatchesAQueueBasedPropagation) {
    check_reconstruct<std::uint8_t>(11);
    check_reconstruct<std::uint16_t>(12);
    check_reconstruct<float>(13);
    check_reconstruct<double>(14);
}

// Corridors one pixel wide make the value travel the whole path, turning at
// every row or ring: the case where propagation must go against each scan
// direction in turn. Seeds at either end or both (the higher one overtakes
// the lower), a flat or a varying mask along the corridor, and marker values
// above the mask in the walls (taken into account by the first pass only).
struct CorridorCase {
    bool spiral;
    int W, H;
    int seeds;  // 0 at the start, 1 at the far end, 2 both
    bool greyMask, aboveMask;
};
const CorridorCase kCorridors[] = {
    {false, 25, 18, 0, false, false}, {false, 24, 17, 1, true, false}, {false, 16, 16, 2, true, true},
    {false, 2, 9, 1, true, false},    {false, 30, 1, 1, false, false}, {false, 1, 13, 2, true, true},
    {true, 19, 23, 0, false, false},  {true, 22, 20, 1, true, false},  {true, 21, 21, 2, true, true},
    {true, 13, 4, 1, true, true},
};

template <class T>
void check_corridors() {
    const auto [dil, ero, type] = reconstruct_members<T>();
    for (const CorridorCase& c : kCorridors) {
        const int W = c.W, H = c.H;
        const std::vector<int> path = morph_test::corridor(c.spiral, W, H);
        std::vector<T> mask(std::size_t(W) * H, T(0)), marker(mask.size(), T(0));
        for (std::size_t k = 0; k < path.size(); ++k) mask[path[k]] = T(c.greyMask ? 60 + (k * 37) % 190 : 240);
        if (c.seeds != 1) marker[path.front()] = T(c.seeds == 2 ? 120 : 250);
        if (c.seeds != 0) marker[path.back()] = T(250);
        if (c.aboveMask)
            for (int p = 3; p < W * H; p += 11)
                if (mask[p] == 0) marker[p] = T(90);  // a wall pixel holding a value
        DaxoiMorphReconstructBuffer* buf = nullptr;
        ASSERT_EQ(DAXOI_MorphReconstructInit_8u({W, H}, type, 1, &buf), 0);
        for (bool dilate : {true, false})
            for (int norm : {0, 1}) {
                std::vector<T> g = mask, m = marker;
                if (!dilate)  // the same case turned upside down
                    for (std::size_t k = 0; k < g.size(); ++k) g[k] = T(255 - g[k]), m[k] = T(255 - m[k]);
                const std::vector<T> want =
                    queue_reconstruct(one_pass(m, g, W, H, dilate, norm == 1), g, W, H, dilate, norm == 1);
                ASSERT_EQ((dilate ? dil : ero)(g.data(), W * int(sizeof(T)), m.data(), W * int(sizeof(T)), {W, H}, buf, norm), 0);
                ASSERT_EQ(m, want) << (c.spiral ? "spiral " : "serpentine ") << W << "x" << H << " seeds " << c.seeds
                                   << " dilate " << dilate << " norm " << norm;
            }
        DAXOI_MorphReconstructRelease_8u(buf);
    }
}

TEST(MorphReconstruct, CorridorsMatchAQueueBasedPropagation) {
    check_corridors<std::uint8_t>();
    check_corridors<std::uint16_t>();
    check_corridors<float>();
    check_corridors<double>();
}

TEST(MorphReconstruct, CornersJoinOnlyWithTheSquare) {
    // two regions of 255 touching at a corner; the seed in the first
    const std::vector<std::uint8_t> mask = {255, 255, 0, 0, 255, 255, 0, 0, 0, 0, 255, 255, 0, 0, 255, 255};
    DaxoiMorphReconstructBuffer* buf = nullptr;
    ASSERT_EQ(DAXOI_MorphReconstructInit_8u({4, 4}, 1, 1, &buf), 0);
    for (int norm : {0, 1}) {
        std::vector<std::uint8_t> m(16, 0);
        m[0] = 200;
        ASSERT_EQ(DAXOI_MorphReconstructDilate_8u_C1IR(mask.data(), 4, m.data(), 4, {4, 4}, buf, norm), 0);
        EXPECT_EQ(m[15], norm == 0 ? 200 : 0);
        EXPECT_EQ(m[5], 200);
    }
    std::vector<std::uint8_t> m(16, 0);
    EXPECT_EQ(DAXOI_MorphReconstructDilate_8u_C1IR(mask.data(), 4, m.data(), 4, {4, 4}, buf, 2), 626);
    EXPECT_EQ(DAXOI_MorphReconstructDilate_8u_C1IR(mask.data(), 4, m.data(), 4, {4, 4}, buf, -1), 626);
    EXPECT_EQ(DAXOI_MorphReconstructDilate_8u_C1IR(mask.data(), 4, m.data(), 4, {4, 4}, nullptr, 2), 1);
    EXPECT_EQ(DAXOI_MorphReconstructDilate_8u_C1IR(mask.data(), 3, m.data(), 4, {4, 4}, buf, 0), 603);
    EXPECT_EQ(DAXOI_MorphReconstructDilate_8u_C1IR(mask.data(), 4, m.data(), 4, {4, 5}, buf, 0), 2);  // buffer too small
    std::vector<std::uint16_t> w(16);
    EXPECT_EQ(DAXOI_MorphReconstructErode_16u_C1IR(w.data(), 7, w.data() + 0, 8, {4, 2}, buf, 0), 602);
    EXPECT_EQ(DAXOI_MorphReconstructErode_16u_C1IR(w.data(), 8, w.data(), 8, {4, 2}, buf, 0), 2);  // 8u buffer, 16u image
    DAXOI_MorphReconstructRelease_8u(buf);
    // a NaN reaching the result ends the call with 7
    DaxoiMorphReconstructBuffer* fb = nullptr;
    ASSERT_EQ(DAXOI_MorphReconstructInit_32f({3, 2}, 13, 1, &fb), 0);
    std::vector<float> fm = {1, 2, NAN, 4, 5, 6}, mk(6, 0.0f);
    EXPECT_EQ(DAXOI_MorphReconstructDilate_32f_C1IR(fm.data(), 12, mk.data(), 12, {3, 2}, fb, 0), 7);
    DAXOI_MorphReconstructRelease_32f(fb);
}

// Float images holding a NaN, against the passes run one by one: the first
// pass whose marker holds a NaN ends the call with 7 and the marker as that
// pass left it; a call that returns 0 leaves no NaN. The images sit in rows
// padded with NaNs, which lie outside the region and count for nothing.
struct NanCase {
    int W, H;
    int nanAt;  // pixel index of the NaN, -1 for none
    bool inMask, negative;
};
const NanCase kNanCases[] = {
    {16, 4, 15, true, false},  {16, 4, 15, false, false}, {13, 5, 12, true, true},  {13, 5, 26, true, false},
    {7, 6, 41, false, true},   {9, 3, 13, true, false},   {1, 1, 0, true, false},   {1, 1, 0, false, false},
    {3, 2, 2, true, false},    {11, 4, -1, true, false},  {5, 7, -1, true, false},  {1, 9, 5, false, false},
};

template <class T>
void check_nan_cases() {
    const auto [dil, ero, type] = reconstruct_members<T>();
    const T nan = std::numeric_limits<T>::quiet_NaN();
    std::mt19937 rng(21);
    for (const NanCase& c : kNanCases) {
        const int W = c.W, H = c.H, S = W + 3;  // S: elements per padded row
        DaxoiMorphReconstructBuffer* buf = nullptr;
        ASSERT_EQ(DAXOI_MorphReconstructInit_8u({W, H}, type, 1, &buf), 0);
        std::vector<T> mask(std::size_t(W) * H), marker(mask.size(), T(0));
        for (auto& v : mask) v = T(1 + rng() % 200);
        for (int k = 0; k < W * H; k += 5) marker[k] = T(rng() % 250);
        marker[0] = T(230);  // above the mask: the first pass brings it down
        if (c.nanAt >= 0) (c.inMask ? mask : marker)[c.nanAt] = c.negative ? -nan : nan;
        for (bool dilate : {true, false})
            for (int norm : {0, 1}) {
                std::vector<T> g = mask, m = marker;
                if (!dilate)  // the same case turned upside down
                    for (std::size_t k = 0; k < g.size(); ++k) g[k] = T(255) - g[k], m[k] = T(255) - m[k];
                // the model: passes until the marker holds a NaN or stops changing
                int want = DAXO_STS_NO_ERR;
                std::vector<T> model = m;
                for (;;) {
                    std::vector<T> next = one_pass(model, g, W, H, dilate, norm == 1);
                    const bool changed = !std::equal(next.begin(), next.end(), model.begin(), same<T>);
                    model = std::move(next);
                    if (std::any_of(model.begin(), model.end(), [](T v) { return std::isnan(v); })) {
                        want = DAXO_STS_BAD_ARG_ERR;
                        break;
                    }
                    if (!changed) break;
                }
                std::vector<T> gp(std::size_t(S) * H, nan), mp(gp.size(), nan);
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) gp[y * S + x] = g[y * W + x], mp[y * S + x] = m[y * W + x];
                const int step = S * int(sizeof(T));
                const DaxoStatus st = (dilate ? dil : ero)(gp.data(), step, mp.data(), step, {W, H}, buf, norm);
                const std::string what = std::to_string(W) + "x" + std::to_string(H) + " NaN at " +
                                         std::to_string(c.nanAt) + (c.inMask ? " (mask)" : " (marker)") +
                                         " dilate " + std::to_string(dilate) + " norm " + std::to_string(norm);
                ASSERT_EQ(st, want) << what;
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        const T got = mp[y * S + x];
                        ASSERT_TRUE(same(got, model[y * W + x])) << what << " at " << y << "," << x << ": " << got;
                        if (st == DAXO_STS_NO_ERR) {
                            ASSERT_FALSE(std::isnan(got)) << what;
                        }
                    }
                for (int y = 0; y < H; ++y)  // the padding is not written
                    for (int x = W; x < S; ++x) ASSERT_TRUE(std::isnan(mp[y * S + x])) << what;
            }
        DAXOI_MorphReconstructRelease_8u(buf);
    }
}

TEST(MorphReconstruct, ANaNEndsTheCallAtTheFirstPassHoldingIt) {
    check_nan_cases<float>();
    check_nan_cases<double>();
}

// One NaN at the end of row 0 of a large mask of 1.0, the marker 1.0 in
// column 0 and 0 elsewhere (for erosion the same turned upside down). The
// call ends with 7 after the first pass, which has carried the seed column
// one pixel to the right and put the NaN in its place; without the NaN the
// seed fills the image. The call with the NaN may take no more than a
// generous multiple of the one without.
#if defined(DAXO_TEST_EMULATED) || defined(__SANITIZE_ADDRESS__)
constexpr int kLargeNanSide = 1024;
#else
constexpr int kLargeNanSide = 2048;
#endif

template <class T>
void check_large_nan(int n) {
    const auto [dil, ero, type] = reconstruct_members<T>();
    DaxoiMorphReconstructBuffer* buf = nullptr;
    ASSERT_EQ(DAXOI_MorphReconstructInit_8u({n, n}, type, 1, &buf), 0);
    const std::size_t N = std::size_t(n) * n;
    const int step = n * int(sizeof(T));
    using Clock = std::chrono::steady_clock;
    for (bool dilate : {true, false}) {
        const T top = dilate ? T(1) : T(0), seed = top, rest = T(1) - seed;
        std::vector<T> mask(N, top), marker(N, rest);
        for (int y = 0; y < n; ++y) marker[std::size_t(y) * n] = seed;
        const auto fn = dilate ? dil : ero;

        std::vector<T> m = marker;
        const auto t0 = Clock::now();
        ASSERT_EQ(fn(mask.data(), step, m.data(), step, {n, n}, buf, 0), 0);
        const double plain = std::chrono::duration<double>(Clock::now() - t0).count();
        ASSERT_EQ(std::count(m.begin(), m.end(), seed), std::ptrdiff_t(N)) << "dilate " << dilate;

        mask[std::size_t(n) - 1] = std::numeric_limits<T>::quiet_NaN();
        m = marker;
        const auto t1 = Clock::now();
        ASSERT_EQ(fn(mask.data(), step, m.data(), step, {n, n}, buf, 0), 7) << "dilate " << dilate;
        const double withNan = std::chrono::duration<double>(Clock::now() - t1).count();
        std::ptrdiff_t off = -1;  // the first pixel unlike the first pass
        for (std::size_t k = 0; k < N && off < 0; ++k) {
            const std::size_t x = k % std::size_t(n);
            if (k == std::size_t(n) - 1 ? !std::isnan(m[k]) : m[k] != (x < 2 ? seed : rest)) off = std::ptrdiff_t(k);
        }
        ASSERT_EQ(off, -1) << "dilate " << dilate << ": row " << off / n << ", column " << off % n;
        EXPECT_LT(withNan, 10 * plain + 0.1) << "dilate " << dilate << ": " << withNan << " s with the NaN, " << plain
                                             << " s without";
    }
    DAXOI_MorphReconstructRelease_8u(buf);
}

TEST(MorphReconstruct, ANaNInALargeImageEndsTheCallQuickly) {
    check_large_nan<float>(kLargeNanSide);
    check_large_nan<double>(kLargeNanSide);
}

// ---- the mask as the marker, and overlapping regions -----------------------------

// pSrc == pSrcDst with equal steps against the same values in two arrays:
// the same status and the same bytes, row padding included. Without a NaN
// the image is its own fixed point and stays as it was (status 0); with one
// the call ends with 7 after one pass (the scalar model of the pass). Widths
// around the vector lengths (16, 8, 4 and 2 elements), rows with and without
// padding; float values mix -0 and +0 and infinities.
struct SameImageCase {
    int W, H;
    bool nan;
};
const SameImageCase kSameImage[] = {
    {1, 1, false}, {1, 1, true},  {2, 1, false},  {1, 3, false}, {2, 2, false}, {3, 3, true},   {5, 4, false},
    {7, 3, false}, {2, 9, true},  {16, 2, false}, {17, 5, false}, {19, 6, true}, {33, 4, false}, {40, 9, true},
};

template <class T>
void check_same_image() {
    const auto [dil, ero, type] = reconstruct_members<T>();
    constexpr bool isFloat = std::is_floating_point_v<T>;
    std::mt19937 rng(31);
    for (const SameImageCase& c : kSameImage) {
        if (c.nan && !isFloat) continue;
        const int W = c.W, H = c.H;
        DaxoiMorphReconstructBuffer* buf = nullptr;
        ASSERT_EQ(DAXOI_MorphReconstructInit_8u({W, H}, type, 1, &buf), 0);
        for (int pad : {0, 3})
            for (bool dilate : {true, false})
                for (int norm : {0, 1}) {
                    const int S = W + pad, step = S * int(sizeof(T));
                    std::vector<T> img(std::size_t(S) * H, T(77));  // 77 in the padding
                    std::vector<T> dense(std::size_t(W) * H);
                    for (T& v : dense) {
                        if constexpr (isFloat) {
                            const T kValues[] = {T(-1), T(-0.0), T(0), T(0.5), T(1), T(2), -INFINITY, INFINITY};
                            v = kValues[rng() % 8];
                        } else {
                            v = T(rng() % 3 == 0 ? rng() : rng() % 4);  // ties and the full range
                        }
                    }
                    if (c.nan) dense[rng() % (W * H)] = std::numeric_limits<T>::quiet_NaN();
                    for (int y = 0; y < H; ++y)
                        for (int x = 0; x < W; ++x) img[std::size_t(y) * S + x] = dense[std::size_t(y) * W + x];
                    const auto fn = dilate ? dil : ero;
                    std::vector<T> mask = img, marker = img;
                    const DaxoStatus apart = fn(mask.data(), step, marker.data(), step, {W, H}, buf, norm);
                    const DaxoStatus shared = fn(img.data(), step, img.data(), step, {W, H}, buf, norm);
                    const std::string what = std::to_string(W) + "x" + std::to_string(H) + " pad " +
                                             std::to_string(pad) + " dilate " + std::to_string(dilate) + " norm " +
                                             std::to_string(norm);
                    ASSERT_EQ(apart, c.nan ? DAXO_STS_BAD_ARG_ERR : DAXO_STS_NO_ERR) << what;
                    ASSERT_EQ(shared, apart) << what;
                    ASSERT_EQ(std::memcmp(img.data(), marker.data(), img.size() * sizeof(T)), 0) << what;
                    const std::vector<T> want = c.nan ? one_pass(dense, dense, W, H, dilate, norm == 1) : dense;
                    for (int y = 0; y < H; ++y)
                        for (int x = 0; x < S; ++x) {
                            const T got = img[std::size_t(y) * S + x];
                            ASSERT_TRUE(same(got, x < W ? want[std::size_t(y) * W + x] : T(77)))
                                << what << " at " << y << "," << x << ": " << +got;
                        }
                }
        DAXOI_MorphReconstructRelease_8u(buf);
    }
}

TEST(MorphReconstruct, TheMaskAsTheMarkerGivesTheSeparateArrayResult) {
    check_same_image<std::uint8_t>();
    check_same_image<std::uint16_t>();
    check_same_image<float>();
    check_same_image<double>();
    // a 7x3 image as both images: no value may spread to a neighbour
    const std::vector<std::uint8_t> rows = {10,  200, 30,  40,  250, 60,  70,   //
                                            80,  90,  100, 5,   120, 130, 140,  //
                                            150, 160, 170, 180, 190, 15,  210};
    DaxoiMorphReconstructBuffer* buf = nullptr;
    ASSERT_EQ(DAXOI_MorphReconstructInit_8u({7, 3}, 1, 1, &buf), 0);
    for (auto fn : {DAXOI_MorphReconstructDilate_8u_C1IR, DAXOI_MorphReconstructErode_8u_C1IR}) {
        std::vector<std::uint8_t> img = rows;
        EXPECT_EQ(fn(img.data(), 7, img.data(), 7, {7, 3}, buf, DAXOI_NORM_SQUARE), 0);
        EXPECT_EQ(img, rows);
    }
    DAXOI_MorphReconstructRelease_8u(buf);
}

// Regions that share a byte without being the same image give 625 with
// nothing written: the marker one pixel or one row after the mask or before
// it, the same start with another step, the marker starting on the mask's
// last element or ending on its first, rows of one image between the
// other's sharing an element or a whole row, with equal or other steps. A
// marker starting just past the mask's last element, or ending just before
// its first, and rows interleaved with the other image's without a shared
// element are apart and give the result of two arrays. Offsets and steps in
// elements, the rows of the default step S = W + 1 padded.
struct OverlapCase {
    int markerAt;    // offset of the marker from the mask
    bool rows;       // markerAt counts rows of S elements
    int maskStep;    // 0: S
    int markerStep;  // 0: S
    bool refused;
};

template <class T>
void check_overlaps() {
    const auto [dil, ero, type] = reconstruct_members<T>();
    constexpr int W = 6, H = 4, S = W + 1, span = (H - 1) * S + W;  // span: the region's elements
    const OverlapCase kCases[] = {
        {1, false, 0, 0, true},           {-1, false, 0, 0, true},           // one pixel
        {1, true, 0, 0, true},            {-1, true, 0, 0, true},            // one row
        {0, false, 0, S + 1, true},       {0, false, S + 2, 0, true},        // the same start
        {span - 1, false, 0, 0, true},    {-(span - 1), false, 0, 0, true},  // one element shared
        {W - 1, false, 2 * W, 2 * W, true},                                  // rows interleaved, one element shared
        {2, true, 2 * S, 2 * S, true},    {S, false, 2 * W, 3 * W, true},    // a whole row shared; rows of other steps
        {W, false, 2 * W, 2 * W, false},  {S, false, 2 * S, 2 * S, false},   // rows interleaved, apart
        {-W, false, 2 * W, 2 * W, false}, {W, false, 2 * W, 4 * W, false},   // the same before; other steps
        {span, false, 0, 0, false},       {-span, false, 0, 0, false},       // apart
    };
    DaxoiMorphReconstructBuffer* buf = nullptr;
    ASSERT_EQ(DAXOI_MorphReconstructInit_8u({W, H}, type, 1, &buf), 0);
    std::mt19937 rng(41);
    constexpr int es = int(sizeof(T));
    for (const OverlapCase& c : kCases)
        for (bool dilate : {true, false}) {
            const int maskStep = c.maskStep ? c.maskStep : S, markerStep = c.markerStep ? c.markerStep : S;
            std::vector<T> mem(std::size_t(7 * span));  // room for every layout around the mask
            for (auto& v : mem) v = T(rng() % 200);
            const std::vector<T> before = mem;
            T* const mask = mem.data() + 3 * span;
            T* const marker = mask + (c.rows ? c.markerAt * S : c.markerAt);
            const auto fn = dilate ? dil : ero;
            const std::string what = "at " + std::to_string(marker - mask) + " steps " + std::to_string(maskStep) +
                                     " " + std::to_string(markerStep) + " dilate " + std::to_string(dilate);
            if (c.refused) {
                ASSERT_EQ(fn(mask, maskStep * es, marker, markerStep * es, {W, H}, buf, 0), DAXO_STS_IN_PLACE_ERR) << what;
                ASSERT_EQ(std::memcmp(mem.data(), before.data(), mem.size() * sizeof(T)), 0) << what;
                continue;
            }
            std::vector<T> g(std::size_t(W) * H), m(g.size());
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    g[std::size_t(y) * W + x] = mask[y * maskStep + x];
                    m[std::size_t(y) * W + x] = marker[y * markerStep + x];
                }
            ASSERT_EQ(fn(g.data(), W * es, m.data(), W * es, {W, H}, buf, 0), 0) << what;
            ASSERT_EQ(fn(mask, maskStep * es, marker, markerStep * es, {W, H}, buf, 0), 0) << what;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    ASSERT_TRUE(same(marker[y * markerStep + x], m[std::size_t(y) * W + x])) << what << " at " << y << "," << x;
        }
    DAXOI_MorphReconstructRelease_8u(buf);
}

TEST(MorphReconstruct, OtherOverlapsGive625WithNothingWritten) {
    check_overlaps<std::uint8_t>();
    check_overlaps<std::uint16_t>();
    check_overlaps<float>();
    check_overlaps<double>();
}

}  // namespace
