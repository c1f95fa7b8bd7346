// RGB to co-sited, filtered CbYCr 4:2:2 (plain and through the BT.709
// curve) against a scalar model of the filter sets and their carries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "daxo_image.h"
#include "image/colour_harness.h"
#include "image/colour_model.h"

using namespace colour_test;
namespace m = colour_model;

namespace {

int gamma_entry(int i) {
    const double v = i < 5 ? 4.5 * i : 255.0 * (1.099 * std::pow(i / 255.0, 0.45) - 0.099);
    return int(std::nearbyint(v));  // ties to even in the default mode
}

// Rounds p / 256 to the nearest integer, halves going up, in two shifts. For example, p = 384
// gives ((384 >> 7) + 1) >> 1 = (3 + 1) >> 1 = 2, and p = 383 gives (2 + 1) >> 1 = 1.
int t(int p) { return ((p >> 7) + 1) >> 1; }
struct P {
    int r, g, b;
};
// Unrounded Q16 chroma sums for one pixel. The tail pairs of a plain row and the lone last pixel
// of an odd row use them.
int cb16(P p) { return -9699 * p.r - 19071 * p.g + 28770 * p.b; }
int cr16(P p) { return 28770 * p.r - 24117 * p.g - 4653 * p.b; }

// One row of w pixels -> the bytes the conversion writes (2 per pixel).
std::vector<int> model_row(const std::vector<P>& px, bool gamma) {
    // Without gamma, only pairs in whole groups of eight take the filtered set, and the rest take
    // the tail formulas. For example, w = 18 gives pairs = 9 and blocks = 8, so pair 8 is a tail
    // pair. The gamma branch is tested first, so blocks only matters for plain rows.
    const int w = int(px.size()), pairs = w / 2, blocks = gamma ? pairs : pairs / 8 * 8;
    std::vector<int> out;
    // Rounded (ocb, ocr) and unrounded (hcb, hcr) odd-pixel chroma terms for the filtered sets.
    // Index -1, left of pair 0, contributes 0, so the first pair's chroma lacks a left neighbour's
    // share.
    auto ocb = [&](int x) { return x < 0 ? 0 : t(3596 * px[x].b) - t(1212 * px[x].r) - t(2384 * px[x].g); };
    auto ocr = [&](int x) { return x < 0 ? 0 : t(3596 * px[x].r) - t(582 * px[x].b) - t(3015 * px[x].g); };
    auto hcb = [&](int x) { return x < 0 ? 0 : 3596 * px[x].b - 2385 * px[x].g - 1213 * px[x].r; };
    auto hcr = [&](int x) { return x < 0 ? 0 : 3596 * px[x].r - 3015 * px[x].g - 582 * px[x].b; };
    // Each pair takes its chroma from the even pixel, weighted about twice as much as each odd
    // neighbour, plus the odd pixels on both sides. Each Y comes from its own pixel alone.
    for (int k = 0; k < pairs; ++k) {
        const P e = px[2 * k], o = px[2 * k + 1];
        int cb, cr, y0, y1;
        if (gamma) {
            auto y = [](P p) { return (8422 * p.r + 16515 * p.g + 3212 * p.b + 540672) >> 15; };
            y0 = y(e), y1 = y(o);
            // Products stay unrounded until a single shift by 15, and the result is then saturated
            // to a byte.
            cb = m::sat8((7193 * e.b - 4769 * e.g - 2426 * e.r + hcb(2 * k + 1) + hcb(2 * k - 1) + 4210687) >> 15);
            cr = m::sat8((7193 * e.r - 6030 * e.g - 1164 * e.b + hcr(2 * k + 1) + hcr(2 * k - 1) + 4210687) >> 15);
        } else if (k < blocks) {
            auto y = [](P p) { return (1056 + t(4211 * p.r) + t(8258 * p.g) + t(1606 * p.b)) >> 6; };
            y0 = y(e), y1 = y(o);
            // The plain filtered set rounds each product with t before adding, then shifts by 7
            // and saturates to 0..255.
            cb = m::sat8((16448 + t(7193 * e.b) - t(2425 * e.r) - t(4768 * e.g) + ocb(2 * k + 1) + ocb(2 * k - 1)) >> 7);
            cr = m::sat8((16448 + t(7193 * e.r) - t(1163 * e.b) - t(6029 * e.g) + ocr(2 * k + 1) + ocr(2 * k - 1)) >> 7);
        } else {
            // Tail pair: the chroma comes from Q16 sums and is masked to a byte rather than
            // saturated. The carry from the left is 0 for pair 0, the filtered set's last odd term
            // times 512 for the first tail pair, and the previous pixel's cb16 or cr16 divided by
            // four after that.
            y0 = m::q16_y(e.r, e.g, e.b), y1 = m::q16_y(o.r, o.g, o.b);
            const int qcb = k == 0 ? 0 : k == blocks ? 512 * ocb(2 * k - 1) : cb16(px[2 * k - 1]) >> 2;
            const int qcr = k == 0 ? 0 : k == blocks ? 512 * ocr(2 * k - 1) : cr16(px[2 * k - 1]) >> 2;
            cb = ((qcb + (cb16(e) >> 1) + (cb16(o) >> 2) - 8355841) >> 16) & 255;
            cr = ((qcr + (cr16(e) >> 1) + (cr16(o) >> 2) - 8355841) >> 16) & 255;
        }
        // Each pair writes four bytes: Cb, Y0, Cr, Y1.
        out.insert(out.end(), {cb, y0, cr, y1});
    }
    // An odd width ends with two bytes for the last pixel, Cb and Y, and no Cr.
    if (w % 2) {
        const P p = px[w - 1];
        out.insert(out.end(), {((cb16(p) + 32768) >> 16) + 128, m::q16_y(p.r, p.g, p.b)});
    }
    return out;
}

using Fn = DaxoStatus (*)(const std::uint8_t*, int, std::uint8_t*, int, DaxoiSize);

void check_against_model(Fn fn, bool gamma) {
    std::mt19937 rng(gamma ? 31 : 13);
    for (int w : test_widths())
        for (int h : {1, 2}) {
            // Each row gets 0 to 3 spare bytes beyond its packed width. want starts as a copy of
            // dst, so the padding and every byte past the written ones must come back unchanged.
            Plane src(3 * w + int(rng() % 4), h, rng), dst(2 * w + int(rng() % 4), h, rng);
            Plane want = dst;
            for (int y = 0; y < h; ++y) {
                std::vector<P> px(w);
                for (int x = 0; x < w; ++x) {
                    const std::uint8_t* s = src.row(y) + 3 * x;
                    // The gamma function maps each source byte through its table before the
                    // arithmetic, so the model is fed the mapped values.
                    px[x] = gamma ? P{gamma_entry(s[0]), gamma_entry(s[1]), gamma_entry(s[2])} : P{s[0], s[1], s[2]};
                }
                const std::vector<int> bytes = model_row(px, gamma);
                for (std::size_t i = 0; i < bytes.size(); ++i) want.row(y)[i] = std::uint8_t(bytes[i]);
            }
            const DaxoStatus st = fn(src.origin(), src.step, dst.origin(), dst.step, {w, h});
            // The gamma form warns unless the width is a multiple of 4; the plain form warns only
            // for odd widths. WorkedValues pins this with rows of 6 and 8 pixels.
            const DaxoStatus warn = gamma ? (w % 4 ? DAXO_STS_ODD_SIZE_WARN : DAXO_STS_NO_ERR) : (w % 2 ? DAXO_STS_ODD_SIZE_WARN : DAXO_STS_NO_ERR);
            ASSERT_EQ(st, warn) << w;
            const auto d = image_test::first_difference(dst, want);
            ASSERT_EQ(d, image_test::kSame) << (gamma ? "gamma" : "plain") << " width " << w << " byte " << d << " got "
                                            << int(dst.mem[d + Plane::kGuard]) << " want " << int(want.mem[d + Plane::kGuard]);
        }
}

TEST(CbYCr422, PlainMatchesModel) { check_against_model(DAXOI_RGBToCbYCr422_8u_C3C2R, false); }
TEST(CbYCr422, GammaMatchesModel) { check_against_model(DAXOI_RGBToCbYCr422Gamma_8u_C3C2R, true); }

// Converts a single row with steps of exactly 3n and 2n. dst has two spare bytes and is filled
// with 0xEE, so any byte the call leaves alone reads 0xEE.
std::vector<int> run(Fn fn, const std::vector<P>& px, DaxoStatus* st = nullptr) {
    std::vector<std::uint8_t> src;
    for (const P& p : px) src.insert(src.end(), {std::uint8_t(p.r), std::uint8_t(p.g), std::uint8_t(p.b)});
    std::vector<std::uint8_t> dst(2 * px.size() + 2, 0xEE);
    const DaxoStatus s = fn(src.data(), int(src.size()), dst.data(), int(2 * px.size()), {int(px.size()), 1});
    if (st) *st = s;
    return std::vector<int>(dst.begin(), dst.end());
}

TEST(CbYCr422, WorkedValues) {
    const std::vector<P> red2(2, {255, 0, 0}), red4(4, {255, 0, 0});
    for (Fn fn : {DAXOI_RGBToCbYCr422_8u_C3C2R, DAXOI_RGBToCbYCr422Gamma_8u_C3C2R}) {
        // Pair 0 of a two-pixel row has no left neighbour, while pair 1 of a four-pixel row has
        // both, hence the different chroma. Both functions give the same bytes here.
        auto r2 = run(fn, red2), r4 = run(fn, red4);
        EXPECT_EQ(std::vector<int>(r2.begin(), r2.begin() + 4), (std::vector<int>{100, 82, 212, 82}));
        EXPECT_EQ(std::vector<int>(r4.begin() + 4, r4.begin() + 8), (std::vector<int>{90, 82, 240, 82}));
    }
    // Eighteen pixels give nine pairs: 0 to 7 in the filtered set and pair 8 in the tail. So Y of
    // pair 8 reads 45 against 46, and pair 0's chroma differs for lack of a left neighbour.
    auto a = run(DAXOI_RGBToCbYCr422_8u_C3C2R, std::vector<P>(18, {0, 35, 121}));
    EXPECT_EQ(a[1], 46); EXPECT_EQ(a[4 * 7 + 1], 46); EXPECT_EQ(a[4 * 8 + 1], 45);
    EXPECT_EQ(a[0], 160); EXPECT_EQ(a[2], 112);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(a[4 * k], 171) << k;
        EXPECT_EQ(a[4 * k + 2], 107) << k;
    }
    // For this colour Cr stays at 104 across the change at pair 8, while Cb drops from 115 to 114.
    auto b = run(DAXOI_RGBToCbYCr422_8u_C3C2R, std::vector<P>(18, {0, 63, 11}));
    EXPECT_EQ(b[0], 118); EXPECT_EQ(b[2], 110);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(b[4 * k], 115) << k;
    EXPECT_EQ(b[4 * 8], 114);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(b[4 * k + 2], 104) << k;
    DaxoStatus st;
    // Three pixels give one pair, then Cb and Y of the last pixel, and byte 6 still holds the
    // fill.
    auto c = run(DAXOI_RGBToCbYCr422_8u_C3C2R, std::vector<P>(3, {200, 100, 50}), &st);
    EXPECT_EQ(std::vector<int>(c.begin(), c.begin() + 6), (std::vector<int>{100, 123, 164, 123, 91, 123}));
    EXPECT_EQ(c[6], 0xEE);
    EXPECT_EQ(st, DAXO_STS_ODD_SIZE_WARN);
    auto g = run(DAXOI_RGBToCbYCr422Gamma_8u_C3C2R, std::vector<P>(3, {200, 100, 50}), &st);
    EXPECT_EQ(std::vector<int>(g.begin(), g.begin() + 6), (std::vector<int>{104, 165, 153, 165, 96, 165}));
    EXPECT_EQ(st, DAXO_STS_ODD_SIZE_WARN);
    run(DAXOI_RGBToCbYCr422Gamma_8u_C3C2R, std::vector<P>(6, {1, 2, 3}), &st);
    EXPECT_EQ(st, DAXO_STS_ODD_SIZE_WARN);
    run(DAXOI_RGBToCbYCr422Gamma_8u_C3C2R, std::vector<P>(8, {1, 2, 3}), &st);
    EXPECT_EQ(st, DAXO_STS_NO_ERR);
    run(DAXOI_RGBToCbYCr422_8u_C3C2R, std::vector<P>(6, {1, 2, 3}), &st);
    EXPECT_EQ(st, DAXO_STS_NO_ERR);
    // Uniform grey gives neutral chroma of 128 in both forms. Y differs because the gamma form
    // maps the byte first.
    auto grey = run(DAXOI_RGBToCbYCr422_8u_C3C2R, std::vector<P>(20, {128, 128, 128}));
    auto ggrey = run(DAXOI_RGBToCbYCr422Gamma_8u_C3C2R, std::vector<P>(20, {128, 128, 128}));
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(grey[4 * k], 128);
        EXPECT_EQ(grey[4 * k + 1], 126);
        EXPECT_EQ(grey[4 * k + 2], 128);
        EXPECT_EQ(ggrey[4 * k], 128);
        EXPECT_EQ(ggrey[4 * k + 1], 171);
        EXPECT_EQ(ggrey[4 * k + 2], 128);
    }
    auto one = run(DAXOI_RGBToCbYCr422_8u_C3C2R, std::vector<P>(1, {9, 9, 9}), &st);
    EXPECT_EQ(st, DAXO_STS_ODD_SIZE_WARN);
    EXPECT_EQ(one[2], 0xEE);
}

TEST(CbYCr422, GammaTableTellingEntries) {
    const std::pair<int, int> entries[] = {{0, 0}, {1, 4}, {2, 9}, {3, 14}, {4, 18}, {5, 23}, {64, 125}, {128, 180}, {255, 255}};
    for (auto [i, v] : entries) EXPECT_EQ(gamma_entry(i), v) << i;
    // The table in the library maps a grey byte to the Y of the mapped grey.
    for (int i = 0; i < 256; ++i) {
        // A grey pair, so for each of the 256 inputs the Y byte [1] is checked against the model's
        // Y of the mapped grey.
        const std::vector<P> px(2, {i, i, i});
        const int want = (8422 * gamma_entry(i) + 16515 * gamma_entry(i) + 3212 * gamma_entry(i) + 540672) >> 15;
        ASSERT_EQ(run(DAXOI_RGBToCbYCr422Gamma_8u_C3C2R, px)[1], want) << i;
    }
}

TEST(CbYCr422, CheckOrder) {
    std::uint8_t buf[64] = {};
    for (Fn fn : {DAXOI_RGBToCbYCr422_8u_C3C2R, DAXOI_RGBToCbYCr422Gamma_8u_C3C2R}) {
        // A null source is reported even with a zero size, so pointers are checked before the
        // size. A zero height is reported before the zero steps, and zero steps before steps that
        // are too short.
        EXPECT_EQ(fn(nullptr, 0, buf, 0, {0, 0}), DAXO_STS_NULL_PTR_ERR);
        EXPECT_EQ(fn(buf, 0, buf, 8, {4, 0}), DAXO_STS_SIZE_ERR);
        EXPECT_EQ(fn(buf, 0, buf, 8, {4, 1}), DAXO_STS_STEP_ERR);
        // A source step below 3 * width, or a destination step below 2 * width, is refused: 11 <
        // 12 and 7 < 8 here.
        EXPECT_EQ(fn(buf, 11, buf, 8, {4, 1}), DAXO_STS_STEP_SIZE_ERR);
        EXPECT_EQ(fn(buf, 12, buf, 7, {4, 1}), DAXO_STS_STEP_SIZE_ERR);
        std::uint8_t dst[8];
        std::memset(dst, 0x33, 8);
        // A refused call writes nothing to the destination.
        EXPECT_EQ(fn(buf, 12, dst, 7, {4, 1}), DAXO_STS_STEP_SIZE_ERR);
        for (auto v : dst) EXPECT_EQ(v, 0x33);
    }
}

}  // namespace
