// The Laplacian filters against a model that builds each border pixel from
// the rules (sides in memory, replicate, mirror about the region's edge,
// constant) and applies the printed masks: exact integers for 8u16s, the
// fixed order of fused steps for 32f.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "daxo_image.h"

namespace {

// The 3x3 weights sum to zero (four corners of 2 plus a centre of −8), so any constant image
// filters to exactly 0. The constant-image check further down relies on this.
const int kMask3[3][3] = {{2, 0, 2}, {0, -8, 0}, {2, 0, 2}};
// The positive weights total 56 (four corner 2s and twelve 4s) and the negative weights total −56
// (four −8s and the −24). So the 5x5 weights also sum to zero, and 255 × 56 = 14280 bounds any 8u
// sum.
const int kMask5[5][5] = {{2, 4, 4, 4, 2}, {4, 0, -8, 0, 4}, {4, -8, -24, -8, 4}, {4, 0, -8, 0, 4}, {2, 4, 4, 4, 2}};

// Source pixel the border rule gives for (y, x), in region coordinates.
struct Rule {
    // W and H are the region size and r is the mask radius (1 or 2). In bt, the low four bits pick
    // the rule and bits 0x10, 0x20, 0x40 and 0x80 mark the top, bottom, left and right sides whose
    // pixels may be read from memory.
    int W, H, r, bt;
    // returns false for a constant-border pixel
    bool map(int y, int x, int* sy, int* sx) const {
        const int kind = bt & 0xF;
        const bool top = bt & 0x10, bottom = bt & 0x20, left = bt & 0x40, right = bt & 0x80;
        // Rows r0..r1 and columns c0..c1 are what may be read directly: the region itself, widened
        // by r on each side flagged as in memory.
        const int r0 = top ? -r : 0, r1 = bottom ? H - 1 + r : H - 1, c0 = left ? -r : 0, c1 = right ? W - 1 + r : W - 1;
        // Inside that range a pixel always comes from memory. Outside it, mirroring (kind 3)
        // reflects about the region's own edge row or column, not about the readable range. For
        // example, with H = 5 and no bottom flag, y = 5 maps to 3 and y = 6 maps to 2.
        const bool rowIn = y >= r0 && y <= r1, colIn = x >= c0 && x <= c1;
        // Constant border: only pixels outside the readable range take the caller's value, so
        // sides flagged as in memory are still read.
        if (kind == 6 && !(rowIn && colIn)) return false;
        // Replicate clamps to the readable range. For example, y = −2 with no top flag reads row
        // 0, while with the top flag it reads row −2 from memory.
        if (kind == 1) {
            *sy = std::clamp(y, r0, r1);
            *sx = std::clamp(x, c0, c1);
        } else {
            *sy = rowIn ? y : y < r0 ? -y : 2 * (H - 1) - y;
            *sx = colIn ? x : x < c0 ? -x : 2 * (W - 1) - x;
        }
        return true;
    }
};

// S is the source element and D the destination element: uint8 to int16, or float to float.
template <class S, class D>
void check(unsigned seed) {
    std::mt19937 rng(seed);
    constexpr bool wide = std::is_floating_point_v<S>;
    // The flag combinations tried are: none, each single side, top+bottom, left+right, top+left,
    // bottom+right, all four, top+right and bottom+left.
    const int sides[] = {0, 0x10, 0x20, 0x40, 0x80, 0x30, 0xC0, 0x50, 0xA0, 0xF0, 0x90, 0x60};
    // 37 x 11: vector steps of 16 (8u16s) and 4 (32f) with a column tail, and
    // groups of four rows with three rows left
    const int sizes[][2] = {{9, 7}, {3, 3}, {5, 2}, {1, 4}, {13, 1}, {37, 11}};
    // maskSize 0 selects the 3x3 mask (r = 1) and maskSize 1 selects the 5x5 mask (r = 2).
    for (int maskSize : {0, 1})
        for (const auto& sz : sizes)
            for (int kind : {1, 3, 6})
                for (int s : sides) {
                    const int W = sz[0], H = sz[1], r = maskSize == 0 ? 1 : 2, bt = kind | s;
                    // A margin of 3 around the region keeps reads up to r = 2 beyond any flagged
                    // side inside the parent vector.
                    const int pad = 3, PW = W + 2 * pad;
                    std::vector<S> parent(std::size_t(PW) * (H + 2 * pad));
                    // Float inputs are eighths in [−12.5, 12.375]. 8u inputs are the low byte of
                    // the generator output.
                    for (auto& v : parent) v = wide ? S(int(rng() % 200) - 100) / S(8) : S(rng());
                    const S* src = parent.data() + pad * PW + pad;
                    // This is the constant-border value, used by the model whenever Rule::map
                    // returns false.
                    const S value = S(wide ? 2.5 : 77);
                    // Each destination row is W + 2 wide and prefilled with 99. The two columns
                    // past the region must still hold 99 afterwards, which catches writes beyond
                    // the region.
                    std::vector<D> dst(std::size_t(W + 2) * H, D(99));
                    std::uint8_t* buf = nullptr;
                    if constexpr (wide) ASSERT_EQ(DAXOI_FilterLaplacianInit_32f_C1R({W, H}, maskSize, &buf), 0);
                    else ASSERT_EQ(DAXOI_FilterLaplacianInit_8u16s_C1R({W, H}, maskSize, &buf), 0);
                    DaxoStatus st;
                    // Steps are in bytes, so the element size is applied here.
                    const int ss = PW * int(sizeof(S)), ds = (W + 2) * int(sizeof(D));
                    if constexpr (wide) st = DAXOI_FilterLaplacianBorder_32f_C1R(src, ss, dst.data(), ds, {W, H}, maskSize, bt, value, buf);
                    else st = DAXOI_FilterLaplacianBorder_8u16s_C1R(src, ss, dst.data(), ds, {W, H}, maskSize, bt, value, buf);
                    DAXOI_FilterLaplacianRelease(buf);
                    const std::string what = "mask " + std::to_string(maskSize) + " W " + std::to_string(W) + " H " +
                                             std::to_string(H) + " bt " + std::to_string(bt);
                    // Mirroring row −r reads row r, which lies inside the region only when H > r
                    // (the same holds for columns). The model expects the refusal when the top
                    // side is not in memory and H ≤ r, or the left side is not in memory and W ≤
                    // r. For example, H = 2 with the 5x5 mask.
                    const bool mirrorTooSmall = kind == 3 && ((!(s & 0x10) && H <= r) || (!(s & 0x40) && W <= r));
                    if (mirrorTooSmall) {
                        ASSERT_EQ(st, DAXO_STS_STEP_SIZE_ERR) << what;
                        continue;
                    }
                    ASSERT_EQ(st, 0) << what;
                    const Rule rule{W, H, r, bt};
                    // px returns the pixel the border rule selects, or the constant value for a
                    // pixel outside a constant border.
                    auto px = [&](int y, int x) -> S {
                        int sy, sx;
                        return rule.map(y, x, &sy, &sx) ? src[sy * PW + sx] : value;
                    };
                    for (int y = 0; y < H; ++y)
                        for (int x = 0; x < W + 2; ++x) {
                            const D got = dst[y * (W + 2) + x];
                            if (x >= W) {
                                ASSERT_EQ(got, D(99)) << what;
                                continue;
                            }
                            D want;
                            if constexpr (wide) {
                                // The 3x3 edge weights are 0, so only the four corners matter.
                                // They are summed in pairs, doubled, and fused with −8 times the
                                // centre in one fma, giving a fixed order of operations.
                                if (r == 1) {
                                    const float corners = (px(y - 1, x - 1) + px(y - 1, x + 1)) + (px(y + 1, x - 1) + px(y + 1, x + 1));
                                    want = std::fma(-8.0f, px(y, x), 2.0f * corners);
                                } else {
                                    // Each mask row k reduces to t[k] with the fma forms below.
                                    // The three forms match rows with weights 2,4,4,4,2, then
                                    // 4,0,−8,0,4, then 4,−8,−24,−8,4. The five row sums are then
                                    // added in a fixed order.
                                    float t[5];
                                    for (int k = 0; k < 5; ++k) {
                                        float c[5];
                                        for (int j = 0; j < 5; ++j) c[j] = px(y + k - 2, x + j - 2);
                                        const float ends = c[0] + c[4];
                                        if (k == 0 || k == 4) t[k] = std::fma(4.0f, (c[3] + c[1]) + c[2], 2.0f * ends);
                                        else if (k == 2) t[k] = std::fma(-24.0f, c[2], std::fma(-8.0f, c[3] + c[1], 4.0f * ends));
                                        else t[k] = std::fma(-8.0f, c[2], 4.0f * ends);
                                    }
                                    want = ((t[4] + t[0]) + t[2]) + (t[3] + t[1]);
                                }
                            } else {
                                // The integer model is an exact weighted sum. For 8u input its
                                // magnitude never exceeds 14280, so D(sum) fits int16.
                                int sum = 0;
                                for (int k = -r; k <= r; ++k)
                                    for (int j = -r; j <= r; ++j)
                                        sum += (r == 1 ? kMask3[k + 1][j + 1] : kMask5[k + 2][j + 2]) * px(y + k, x + j);
                                want = D(sum);
                            }
                            ASSERT_EQ(got, want) << what << " y " << y << " x " << x;
                        }
                }
}

// The largest sums of the 5x5 mask, 255 under every positive weight and 0
// under the others (and the reverse), at a pixel inside a vector step of the
// second group of rows: +-14280 fit the 16-bit lanes exactly.
TEST(Laplacian, ExtremeSumsOf8u16s) {
    // The 5x5 window around (6, 21) lies wholly inside the 40 x 12 region, so no border rule
    // touches it.
    const int W = 40, H = 12, y0 = 6, x0 = 21;
    for (int sign : {1, -1}) {
        std::vector<std::uint8_t> src(std::size_t(W) * H, 0);
        int want = 0;
        // Setting 255 only under weights of the chosen sign makes want equal to 255 times the
        // total of those weights: 14280 for sign 1 and −14280 for sign −1.
        for (int k = -2; k <= 2; ++k)
            for (int j = -2; j <= 2; ++j)
                if (sign * kMask5[k + 2][j + 2] > 0) {
                    src[std::size_t(y0 + k) * W + x0 + j] = 255;
                    want += 255 * kMask5[k + 2][j + 2];
                }
        std::vector<std::int16_t> dst(src.size());
        std::uint8_t* buf = nullptr;
        ASSERT_EQ(DAXOI_FilterLaplacianInit_8u16s_C1R({W, H}, 1, &buf), 0);
        // Border type 1 is replicate with no sides in memory. The destination step is 2W bytes for
        // int16.
        ASSERT_EQ(DAXOI_FilterLaplacianBorder_8u16s_C1R(src.data(), W, dst.data(), 2 * W, {W, H}, 1, 1, 0, buf), 0);
        DAXOI_FilterLaplacianRelease(buf);
        EXPECT_EQ(want, sign * 14280);
        EXPECT_EQ(dst[std::size_t(y0) * W + x0], want);
    }
}

TEST(Laplacian, MatchesTheModel_8u16s) { check<std::uint8_t, std::int16_t>(1); }
TEST(Laplacian, MatchesTheModel_32f) { check<float, float>(2); }

TEST(Laplacian, ImpulseGivesTheMaskAndStatuses) {
    // A single 1 at (4, 4) of a zero image has a constant-0 border, so the output at (y, x) is the
    // weight at (6 − y, 6 − x). Because kMask5 is symmetric under that flip, the 5x5 block around
    // the impulse reproduces the mask.
    std::vector<std::uint8_t> src(9 * 9, 0);
    src[4 * 9 + 4] = 1;
    std::vector<std::int16_t> dst(81);
    std::uint8_t* buf = nullptr;
    ASSERT_EQ(DAXOI_FilterLaplacianInit_8u16s_C1R({9, 9}, 1, &buf), 0);
    ASSERT_EQ(DAXOI_FilterLaplacianBorder_8u16s_C1R(src.data(), 9, dst.data(), 18, {9, 9}, 1, 6, 0, buf), 0);
    for (int k = 0; k < 5; ++k)
        for (int j = 0; j < 5; ++j) EXPECT_EQ(dst[(2 + k) * 9 + 2 + j], kMask5[k][j]);
    // Each call below changes one argument of the working call: an odd destination step for int16,
    // a source step of 8 with W = 9, mask sizes 2 and −1, sides with no rule, and mirroring with H
    // = 2 under the 5x5 mask. The rest use no buffer, a region taller than Init's, and a 32f call
    // on the 8u16s buffer.
    EXPECT_EQ(DAXOI_FilterLaplacianBorder_8u16s_C1R(src.data(), 9, dst.data(), 17, {9, 9}, 1, 6, 0, buf), 602);
    EXPECT_EQ(DAXOI_FilterLaplacianBorder_8u16s_C1R(src.data(), 8, dst.data(), 18, {9, 9}, 1, 6, 0, buf), 603);
    EXPECT_EQ(DAXOI_FilterLaplacianBorder_8u16s_C1R(src.data(), 9, dst.data(), 18, {9, 9}, 2, 6, 0, buf), 7);
    EXPECT_EQ(DAXOI_FilterLaplacianBorder_8u16s_C1R(src.data(), 9, dst.data(), 18, {9, 9}, -1, 6, 0, buf), 7);
    EXPECT_EQ(DAXOI_FilterLaplacianBorder_8u16s_C1R(src.data(), 9, dst.data(), 18, {9, 9}, 1, 0xF0, 0, buf), 7);
    EXPECT_EQ(DAXOI_FilterLaplacianBorder_8u16s_C1R(src.data(), 9, dst.data(), 18, {9, 2}, 1, 3, 0, buf), 603);
    EXPECT_EQ(DAXOI_FilterLaplacianBorder_8u16s_C1R(src.data(), 9, dst.data(), 18, {9, 9}, 1, 6, 0, nullptr), 1);
    EXPECT_EQ(DAXOI_FilterLaplacianBorder_8u16s_C1R(src.data(), 9, dst.data(), 18, {9, 10}, 1, 6, 0, buf), 2);  // larger than the buffer
    EXPECT_EQ(DAXOI_FilterLaplacianBorder_32f_C1R(reinterpret_cast<float*>(src.data()), 8, reinterpret_cast<float*>(dst.data()), 8,
                                                  {2, 2}, 0, 1, 0.0f, buf), 2);  // an 8u16s buffer
    DAXOI_FilterLaplacianRelease(buf);
    EXPECT_EQ(DAXOI_FilterLaplacianRelease(nullptr), 0);
    // a 5x5 buffer serves the 3x3 mask; Init: 1, 2, 9
    ASSERT_EQ(DAXOI_FilterLaplacianInit_32f_C1R({4, 4}, 7, &buf), 0);
    std::vector<float> f(16, 3.0f), g(16);
    // With a constant 3.0 image and a replicate border, every window holds only 3s. The 3x3
    // weights sum to zero, so each output is exactly 0.
    EXPECT_EQ(DAXOI_FilterLaplacianBorder_32f_C1R(f.data(), 16, g.data(), 16, {4, 4}, 0, 1, 0.0f, buf), 0);
    for (float v : g) EXPECT_EQ(v, 0.0f);
    DAXOI_FilterLaplacianRelease(buf);
    EXPECT_EQ(DAXOI_FilterLaplacianInit_32f_C1R({4, 4}, 0, nullptr), 1);
    // This sentinel lets the test prove that failing Init calls leave the output pointer as it
    // was.
    std::uint8_t* untouched = reinterpret_cast<std::uint8_t*>(std::uintptr_t(0x1234));
    EXPECT_EQ(DAXOI_FilterLaplacianInit_32f_C1R({0, 4}, 0, &untouched), 2);
    // 2^20 × 2^12 is 2^32 pixels.
    EXPECT_EQ(DAXOI_FilterLaplacianInit_32f_C1R({1 << 20, 1 << 12}, 0, &untouched), 9);
    EXPECT_EQ(DAXOI_FilterLaplacianInit_8u16s_C1R({INT_MAX, INT_MAX}, 1, &untouched), 9);
    EXPECT_EQ(untouched, reinterpret_cast<std::uint8_t*>(std::uintptr_t(0x1234)));
}

}  // namespace
