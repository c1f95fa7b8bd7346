// RGB and BGR to YCbCr / YUV 4:2:2 against the scalar model with each
// export's split of pairs between sets, lone pixels, statuses and checks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "daxo_image.h"
#include "image/colour_harness.h"
#include "image/colour_model.h"

using namespace colour_test;
namespace m = colour_model;

namespace {

using Call = std::function<DaxoStatus(Img&, Img&, DaxoiSize)>;
// Selects which pairs take the first pair function in expected(). kFirst uses it for every pair.
// kSecond uses it only below a, the pair count rounded down to a multiple of 8. kMRule moves that
// end up to the largest multiple of 4, or failing that of 2, when it exceeds a. For example, 13
// pairs give a = 8, then 12. 7 pairs give a = 0, then 4. 3 pairs give 0, then 2. 1 pair gives 0
// throughout.
enum After { kFirst, kMRule, kSecond };

// Describes one export: source and destination layout, the model functions for its pair sets and
// lone pixel, its odd-width status, its step rules and how to call it.
struct Case422 {
    const char* name;
    int src;  // bytes per packed pixel, 0 for planes
    bool bgr;
    // A -1 in pos[0] marks a planar destination; both expected() and the worked test branch on
    // pos[0] < 0.
    int pos[4];  // packed: byte of Y(2k), Y(2k+1), U, V in the group; planes: {-1}
    // For a planar destination, whether an odd row's last pixel also writes a U and V sample. It
    // sets the chroma plane width to (w + 1) / 2 rather than w / 2.
    bool lone_chroma;
    After after;
    // Pair functions fed two neighbouring RGB pixels; which one applies to pair k depends on
    // after.
    m::PairFn first, second;
    // Applied to the unpaired last pixel of a row of odd width.
    m::LoneFn lone;
    // Even widths are always expected to return DAXO_STS_NO_ERR.
    DaxoStatus odd;   // status for an odd width
    bool contiguous;  // no steps; whole-image mode above 252 pixels
    int align16;      // 1: steps multiples of 16, 0: not, -1: any
    // Adapts the harness images to the export's own argument list.
    Call call;
};

// The C3P3R export appears twice. With align16 1 its steps are multiples of 16; with align16 0
// they never are. Each entry carries the pair functions that step alignment selects.
const Case422 kCases[] = {
    {"RGBToYCbCr422_8u_C3C2R", 3, false, {0, 2, 1, 3}, false, kFirst, m::ycc_q15_pair, m::ycc_q15_pair, m::ycc_lone<8192>, DAXO_STS_ODD_SIZE_WARN, false, -1,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_RGBToYCbCr422_8u_C3C2R(s.p(), s.step(), d.p(), d.step(), r); }},
    {"RGBToYCbCr422_8u_C3P3R", 3, false, {-1}, false, kMRule, m::ycc_q15_pair, m::ycc_q17_pair<16384>, m::ycc_lone<32768>, DAXO_STS_ODD_SIZE_WARN, false, -1,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_RGBToYCbCr422_8u_C3P3R(s.p(), s.step(), d.ptr, d.steps.data(), r); }},
    {"RGBToYCbCr422_8u_P3C2R", 0, false, {0, 2, 1, 3}, false, kMRule, m::ycc_q15_pair, m::ycc_q17_pair<65536>, m::ycc_lone<32768>, DAXO_STS_ODD_SIZE_WARN, false, -1,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_RGBToYCbCr422_8u_P3C2R(s.cptr, s.step(), d.p(), d.step(), r); }},
    {"RGBToYCrCb422_8u_C3C2R", 3, false, {0, 2, 3, 1}, false, kFirst, m::ycc_q15_pair, m::ycc_q15_pair, m::ycc_lone<8192>, DAXO_STS_NO_ERR, false, -1,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_RGBToYCrCb422_8u_C3C2R(s.p(), s.step(), d.p(), d.step(), r); }},
    {"RGBToYCrCb422_8u_P3C2R", 0, false, {0, 2, 3, 1}, false, kMRule, m::ycc_q15_pair, m::ycc_q17_pair<65536>, m::ycc_lone<32768>, DAXO_STS_NO_ERR, false, -1,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_RGBToYCrCb422_8u_P3C2R(s.cptr, s.step(), d.p(), d.step(), r); }},
    {"BGRToYCbCr422_8u_C3C2R", 3, true, {0, 2, 1, 3}, false, kFirst, m::ycc_q15_pair, m::ycc_q15_pair, m::ycc_lone<8192>, DAXO_STS_ODD_SIZE_WARN, false, -1,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_BGRToYCbCr422_8u_C3C2R(s.p(), s.step(), d.p(), d.step(), r); }},
    {"BGRToYCbCr422_8u_AC4C2R", 4, true, {0, 2, 1, 3}, false, kFirst, m::ycc_q15_pair, m::ycc_q15_pair, m::ycc_lone<32768>, DAXO_STS_ODD_SIZE_WARN, false, -1,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_BGRToYCbCr422_8u_AC4C2R(s.p(), s.step(), d.p(), d.step(), r); }},
    {"RGBToYUV422_8u_C3C2R", 3, false, {0, 2, 1, 3}, false, kSecond, m::yuv_f1, m::yuv_f2, m::yuv_f3, DAXO_STS_NO_ERR, false, -1,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_RGBToYUV422_8u_C3C2R(s.p(), s.step(), d.p(), d.step(), r); }},
    {"RGBToYUV422_8u_C3P3R_aligned", 3, false, {-1}, true, kSecond, m::yuv_f6, m::yuv_f4, m::yuv_f8, DAXO_STS_NO_ERR, false, 1,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_RGBToYUV422_8u_C3P3R(s.p(), s.step(), d.ptr, d.steps.data(), r); }},
    {"RGBToYUV422_8u_C3P3R", 3, false, {-1}, true, kSecond, m::yuv_f4, m::yuv_f5, m::yuv_f8, DAXO_STS_NO_ERR, false, 0,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_RGBToYUV422_8u_C3P3R(s.p(), s.step(), d.ptr, d.steps.data(), r); }},
    {"RGBToYUV422_8u_C3P3", 3, false, {-1}, true, kSecond, m::yuv_f4, m::yuv_f5, m::yuv_f8, DAXO_STS_NO_ERR, true, -1,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_RGBToYUV422_8u_C3P3(s.p(), d.ptr, r); }},
    {"RGBToYUV422_8u_P3R", 0, false, {-1}, true, kSecond, m::yuv_f7, m::yuv_f5, m::yuv_f9, DAXO_STS_NO_ERR, false, -1,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_RGBToYUV422_8u_P3R(s.cptr, s.step(), d.ptr, d.steps.data(), r); }},
    {"RGBToYUV422_8u_P3", 0, false, {-1}, true, kSecond, m::yuv_f7, m::yuv_f5, m::yuv_f9, DAXO_STS_NO_ERR, true, -1,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_RGBToYUV422_8u_P3(s.cptr, d.ptr, r); }},
};

// Picks a row step of at least bytes. With align16 == 1, bytes is rounded up to 16 and 0 or 16 is
// added; 30 bytes give 32 or 48. With align16 == 0, a multiple of 16 from any_step is bumped by
// one, so the unaligned set is exercised.
int pick_step(std::int64_t bytes, const Case422& c, std::mt19937& rng, bool tight) {
    // Tight rows leave no gap, which contiguous exports need because they take no step.
    if (tight && c.align16 != 1) return int(bytes);
    if (c.align16 == 1) return int((bytes + 15) / 16 * 16 + 16 * (rng() % 2));
    int s = any_step(bytes, rng);
    if (c.align16 == 0 && s % 16 == 0) ++s;
    return s;
}
Img make_src(const Case422& c, int w, int h, std::mt19937& rng) {
    if (c.src == 0) {
        // Planar sources take one step shared by all three planes.
        const int st = pick_step(w, c, rng, c.contiguous);
        return Img({st, st, st}, {h, h, h}, rng);
    }
    return Img({pick_step(std::int64_t(w) * c.src, c, rng, c.contiguous)}, {h}, rng);
}
Img make_dst(const Case422& c, int w, int h, std::mt19937& rng) {
    if (c.pos[0] < 0) {
        // Chroma planes hold one sample per pair, plus one for the lone pixel when lone_chroma is
        // set.
        const int cw = c.lone_chroma ? (w + 1) / 2 : w / 2;
        // max(cw, 1) keeps a width-1 image's chroma plane non-empty. Non-contiguous cases draw
        // tight chroma rows half the time, so exact-length chroma steps are covered. rng() is not
        // drawn when contiguous.
        return Img({pick_step(w, c, rng, c.contiguous), pick_step(std::max(cw, 1), c, rng, c.contiguous || rng() % 2),
                    pick_step(std::max(cw, 1), c, rng, c.contiguous || rng() % 2)},
                   {h, h, h}, rng);
    }
    // Packed 4:2:2 output is two bytes per pixel: one luma byte each plus one chroma byte,
    // alternating U and V.
    return Img({pick_step(2 * std::int64_t(w), c, rng, false)}, {h}, rng);
}

// Pixel x of a row (or of the whole image as one row when `whole`).
struct Rgb {
    int r, g, b;
};
// Packed sources read bytes x * src + k, so an AC4 pixel's fourth byte is never read. BGR order is
// swapped back to RGB here.
Rgb read(const Case422& c, Img& s, std::int64_t y, std::int64_t x) {
    int v[3];
    for (int k = 0; k < 3; ++k) v[k] = c.src == 0 ? s.at(k, int(y), x) : s.at(0, int(y), x * c.src + k);
    return c.bgr ? Rgb{v[2], v[1], v[0]} : Rgb{v[0], v[1], v[2]};
}

// Writes the model's bytes into dst and returns it, so destination bytes the export must leave
// alone keep their starting values.
Img expected(const Case422& c, Img src, Img dst, DaxoiSize roi) {
    const std::int64_t w0 = roi.width, h0 = roi.height;
    // Whole-image mode needs an even width and more than 252 pixels. 10x26 = 260 qualifies; 10x25
    // = 250 is still converted row by row.
    const bool whole = c.contiguous && w0 % 2 == 0 && w0 * h0 > 252;
    // In whole mode the image becomes one row of w0 * h0 pixels. That row is always even, so the
    // lone-pixel branch only runs in row mode.
    const std::int64_t w = whole ? w0 * h0 : w0, h = whole ? 1 : h0;
    // a is the pair count rounded down to 8; 130 pairs give 128.
    const std::int64_t pairs = w / 2, a = pairs / 8 * 8;
    std::int64_t first_end = c.after == kFirst ? pairs : a;
    // kMRule worked through: 6 pairs give a = 0 and 6 / 4 * 4 = 4 > 0, so pairs 0 to 3 take first
    // and pairs 4 and 5 take second.
    if (c.after == kMRule) {
        if (pairs / 4 * 4 > a) first_end = pairs / 4 * 4;
        else if (pairs / 2 * 2 > a) first_end = pairs / 2 * 2;
    }
    // Whole-image rows map back onto the row-major planes.
    auto at = [&](int plane, std::int64_t y, std::int64_t x) -> std::uint8_t& {
        // Chroma planes are w0 / 2 wide, so index x of the long row maps back to row x / rw. With
        // w0 = 10, luma x = 23 lands at row 2, column 3.
        if (!whole) return dst.at(plane, int(y), x);
        const std::int64_t rw = plane == 0 ? w0 : w0 / 2;
        return dst.at(plane, int(x / rw), x % rw);
    };
    // Reads source pixel x of the long row from row x / w0 of the real image.
    auto src_px = [&](std::int64_t y, std::int64_t x) { return whole ? read(c, src, x / w0, x % w0) : read(c, src, y, x); };
    for (std::int64_t y = 0; y < h; ++y) {
        for (std::int64_t k = 0; k < pairs; ++k) {
            const Rgb p = src_px(y, 2 * k), q = src_px(y, 2 * k + 1);
            // For k at or beyond first_end the second set applies.
            const m::PairOut o = (k < first_end ? c.first : c.second)(p.r, p.g, p.b, q.r, q.g, q.b);
            if (c.pos[0] >= 0) {
                const int val[4] = {o.y0, o.y1, o.u, o.v};
                // pos places Y0, Y1, U and V in the four-byte group. YCrCb's {0, 2, 3, 1} puts V
                // at byte 1 and U at byte 3.
                for (int i = 0; i < 4; ++i) at(0, y, 4 * k + c.pos[i]) = std::uint8_t(val[i]);
            } else {
                at(0, y, 2 * k) = std::uint8_t(o.y0), at(0, y, 2 * k + 1) = std::uint8_t(o.y1);
                at(1, y, k) = std::uint8_t(o.u), at(2, y, k) = std::uint8_t(o.v);
            }
        }
        // Only the Y0, U and V bytes whose position is below 2 fit the lone pixel's two bytes.
        // With {0, 2, 1, 3} that is Y and U; with {0, 2, 3, 1} it is Y and V.
        if (w % 2 != 0) {
            const Rgb p = src_px(y, w - 1);
            const m::Out o = c.lone(p.r, p.g, p.b);
            if (c.pos[0] >= 0) {
                const int val[4] = {o.y, o.y, o.u, o.v};
                for (int i : {0, 2, 3})
                    if (c.pos[i] < 2) at(0, y, 4 * pairs + c.pos[i]) = std::uint8_t(val[i]);
            } else {
                at(0, y, w - 1) = std::uint8_t(o.y);
                // The lone pixel's chroma goes to index pairs, the extra sample that lone_chroma
                // made room for.
                if (c.lone_chroma) at(1, y, pairs) = std::uint8_t(o.u), at(2, y, pairs) = std::uint8_t(o.v);
            }
        }
    }
    return dst;
}

class Colour422 : public ::testing::TestWithParam<Case422> {};

TEST_P(Colour422, MatchesModelForEveryWidthAndStep) {
    const Case422& c = GetParam();
    // A fixed seed keeps the random images and steps the same on every run.
    std::mt19937 rng(4321);
    std::vector<int> widths = test_widths();
    for (int w : widths)
        for (int h : {1, 2, 3, 26}) {
            // Tall images are limited to narrow widths. 26 rows still reach whole-image mode for
            // even widths from 10 up, 10x26 giving 260 pixels.
            if (h == 26 && w > 40) continue;
            if (w == 1 && c.bgr) continue;
            const DaxoiSize roi{w, h};
            Img src = make_src(c, w, h, rng), dst = make_dst(c, w, h, rng);
            // The expectation is built from the images as they stand before the export runs.
            const Img want = expected(c, src, dst, roi);
            const DaxoStatus st = c.call(src, dst, roi);
            // Odd widths must return the case's odd status; even widths must return
            // DAXO_STS_NO_ERR.
            ASSERT_EQ(st, w % 2 ? c.odd : DAXO_STS_NO_ERR) << c.name << " width " << w;
            ASSERT_TRUE(dst.same(want)) << c.name << " " << w << "x" << h << ": " << dst.diff(want);
        }
}

// Each instance is named after its export.
INSTANTIATE_TEST_SUITE_P(All, Colour422, ::testing::ValuesIn(kCases), [](const auto& i) { return std::string(i.param.name); });

// Worked values: one colour (or a two-pixel pattern) through an export.
struct Worked {
    const char* fn;
    int w, h;
    // Pixel 2k takes px[0] and pixel 2k+1 takes px[1], so the row alternates the two.
    int px[2][3];  // pixels 2k and 2k+1 (repeated along the row), as RGB
    // Entries of -1 are not compared.
    std::vector<int> want;  // bytes of destination row 0 (packed) or {Y0, U0, V0} (planes)
};

TEST(Colour422, WorkedValues) {
    // The two C3P3R rows differ by set. Width 2 has 1 pair with first_end 0, so the second
    // function gives U 134. Width 4 has 2 pairs, and 2 / 2 * 2 = 2 > 0 moves first_end to 2, so
    // the first function gives 135.
    const Worked cases[] = {
        {"RGBToYCbCr422_8u_C3C2R", 2, 1, {{255, 0, 0}, {0, 0, 255}}, {82, 165, 41, 175}},
        {"RGBToYCrCb422_8u_C3C2R", 2, 1, {{255, 0, 0}, {0, 0, 255}}, {82, 175, 41, 165}},
        {"BGRToYCbCr422_8u_C3C2R", 2, 1, {{0, 0, 255}, {0, 0, 255}}, {41, 240, 41, 110}},
        {"RGBToYCbCr422_8u_C3P3R", 2, 1, {{0, 0, 15}, {0, 0, 15}}, {-1, 134, 127}},
        {"RGBToYCbCr422_8u_C3P3R", 4, 1, {{0, 0, 15}, {0, 0, 15}}, {-1, 135, 127}},
        {"RGBToYCbCr422_8u_P3C2R", 2, 1, {{0, 0, 15}, {0, 0, 15}}, {-1, 135, -1, 127}},
        {"RGBToYCbCr422_8u_C3C2R", 1, 1, {{0, 0, 15}, {0, 0, 15}}, {-1, 134}},
        {"RGBToYCbCr422_8u_P3C2R", 1, 1, {{0, 0, 15}, {0, 0, 15}}, {-1, 135}},
        {"RGBToYCrCb422_8u_C3C2R", 1, 1, {{0, 0, 5}, {0, 0, 5}}, {-1, 127}},
        {"RGBToYCrCb422_8u_P3C2R", 1, 1, {{0, 0, 5}, {0, 0, 5}}, {-1, 128}},
        {"RGBToYCbCr422_8u_C3P3R", 6, 1, {{0, 0, 10}, {0, 0, 10}}, {17, -1, -1}},
        {"RGBToYUV422_8u_C3C2R", 16, 1, {{0, 0, 0}, {0, 0, 0}}, {0, 127, 0, 127}},
        {"RGBToYUV422_8u_C3C2R", 3, 1, {{255, 0, 0}, {255, 0, 0}}, {76, 90, 76, 255, 76, 90}},
        {"RGBToYUV422_8u_C3C2R", 16, 1, {{0, 0, 255}, {0, 0, 255}}, {29, 238}},
        {"RGBToYUV422_8u_C3C2R", 16, 1, {{0, 255, 0}, {0, 255, 0}}, {150, 54, 150, 0}},
        {"RGBToYUV422_8u_C3P3R", 16, 1, {{255, 255, 255}, {255, 255, 255}}, {254, 128, 128}},
        {"RGBToYUV422_8u_P3", 16, 1, {{128, 128, 128}, {128, 128, 128}}, {127, 128, 128}},
    };
    std::mt19937 rng(1);
    for (const Worked& t : cases) {
        // Looks up the table entry by export name, so each worked value uses that export's layout
        // and call.
        const Case422& c = image_test::find_named(kCases, t.fn);
        Img src = make_src(c, t.w, t.h, rng), dst = make_dst(c, t.w, t.h, rng);
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x)
                for (int k = 0; k < 3; ++k) {
                    // Writes BGR cases in reverse channel order, so px stays written as RGB.
                    const int kk = c.bgr ? 2 - k : k;
                    const std::uint8_t v = std::uint8_t(t.px[x % 2][k]);
                    if (c.src == 0) src.at(kk, y, x) = v;
                    else src.at(0, y, std::int64_t(x) * c.src + kk) = v;
                }
        // The status is not checked; only the listed bytes are.
        c.call(src, dst, {t.w, t.h});
        for (std::size_t i = 0; i < t.want.size(); ++i) {
            if (t.want[i] < 0) continue;
            // Packed destinations compare byte i of row 0; planar ones compare the first byte of
            // plane i.
            const int got = c.pos[0] >= 0 ? dst.at(0, 0, i) : dst.at(int(i), 0, 0);
            EXPECT_EQ(got, t.want[i]) << t.fn << " width " << t.w << " index " << i;
        }
    }
}

// The step alignment picks the sets of the planar YUV form; whole-image mode
// of the contiguous forms moves the split to the end of the image.
TEST(Colour422, StepAlignmentAndWholeImageMode) {
    // 51 * 26 bytes covers both a single row read with step 51 and the 10x26 contiguous image of
    // 780 bytes.
    std::vector<std::uint8_t> white(51 * 26, 255), y(16 * 26), u(16 * 26), v(16 * 26);
    std::uint8_t* planes[3] = {y.data(), u.data(), v.data()};
    const int steps[3] = {16, 16, 16};
    // Step 48 is a multiple of 16, so the aligned entry's first set covers all 8 pairs and gives
    // 255 for white.
    ASSERT_EQ(DAXOI_RGBToYUV422_8u_C3P3R(white.data(), 48, planes, steps, {16, 1}), DAXO_STS_NO_ERR);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(y[i], 255);
    // Step 51 is not aligned, so the unaligned entry's first set applies and gives 254.
    ASSERT_EQ(DAXOI_RGBToYUV422_8u_C3P3R(white.data(), 51, planes, steps, {16, 1}), DAXO_STS_NO_ERR);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(y[i], 254);
    // 250 pixels stay in row mode: 5 pairs per row with a = 0, so every pair takes the second set,
    // which gives 255.
    ASSERT_EQ(DAXOI_RGBToYUV422_8u_C3P3(white.data(), planes, {10, 25}), DAXO_STS_NO_ERR);
    for (int i = 0; i < 250; ++i) ASSERT_EQ(y[i], 255) << i;
    // 260 pixels switch to whole mode: 130 pairs with a = 128. The first 256 luma bytes come from
    // the first set (254) and the last 4 from the second (255).
    ASSERT_EQ(DAXOI_RGBToYUV422_8u_C3P3(white.data(), planes, {10, 26}), DAXO_STS_NO_ERR);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(y[i], 254) << i;
    for (int i = 256; i < 260; ++i) ASSERT_EQ(y[i], 255) << i;
}

// ---- checks -------------------------------------------------------------------------------------

struct Check422 {
    const char* fn;
    int null_what;  // -1 none, 0 source, 1 destination, 2 + k destination plane k, 9 the step array
    DaxoiSize roi;
    // chromaStep is applied to planes 1 and 2 of a planar destination.
    int srcStep, dstStep, chromaStep;
    DaxoStatus want;
};
// Rows with the same arguments but different exports fix each export's check order. In the first
// two rows, height 0 and source step 0 give SIZE_ERR for YCrCb but STEP_ERR for YCbCr. The 8x1
// C3P3R rows show chroma step 4 (8 / 2) is accepted, 3 is too short and 0 is a step error.
const Check422 kChecks[] = {
    {"RGBToYCrCb422_8u_C3C2R", -1, {2, 0}, 0, 4, 0, DAXO_STS_SIZE_ERR},
    {"RGBToYCbCr422_8u_C3C2R", -1, {2, 0}, 0, 4, 0, DAXO_STS_STEP_ERR},
    {"RGBToYCbCr422_8u_C3C2R", -1, {3, 1}, 9, 5, 0, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYCbCr422_8u_C3C2R", -1, {3, 0}, 8, 6, 0, DAXO_STS_STEP_SIZE_ERR},
    {"BGRToYCbCr422_8u_C3C2R", -1, {1, 1}, 3, 2, 0, DAXO_STS_SIZE_ERR},
    {"BGRToYCbCr422_8u_C3C2R", -1, {1, 1}, 0, 2, 0, DAXO_STS_STEP_ERR},
    {"BGRToYCbCr422_8u_C3C2R", -1, {1, 1}, 2, 2, 0, DAXO_STS_SIZE_ERR},
    {"BGRToYCbCr422_8u_AC4C2R", -1, {2, 1}, 7, 4, 0, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYCbCr422_8u_C3P3R", 9, {4, 1}, 12, 4, 2, DAXO_STS_NULL_PTR_ERR},
    {"RGBToYCbCr422_8u_C3P3R", 4, {4, 1}, 0, 4, 2, DAXO_STS_NULL_PTR_ERR},
    {"RGBToYCbCr422_8u_C3P3R", -1, {8, 1}, 24, 8, 4, DAXO_STS_NO_ERR},  // tight chroma rows are enough
    {"RGBToYCbCr422_8u_C3P3R", -1, {8, 1}, 24, 8, 3, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYCbCr422_8u_C3P3R", -1, {8, 1}, 24, 8, 0, DAXO_STS_STEP_ERR},
    {"RGBToYCbCr422_8u_P3C2R", -1, {4, 0}, 3, 8, 0, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYCrCb422_8u_P3C2R", -1, {4, 0}, 3, 8, 0, DAXO_STS_SIZE_ERR},
    {"RGBToYUV422_8u_C3C2R", -1, {3, 1}, 9, 5, 0, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYUV422_8u_C3C2R", -1, {3, 0}, 9, 5, 0, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYUV422_8u_C3C2R", 1, {3, 1}, 0, 0, 0, DAXO_STS_NULL_PTR_ERR},
    {"RGBToYUV422_8u_C3P3R", -1, {5, 1}, 15, 5, 3, DAXO_STS_NO_ERR},
    {"RGBToYUV422_8u_C3P3R", -1, {5, 1}, 15, 5, 2, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYUV422_8u_C3P3R", -1, {5, 0}, 15, 5, 2, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYUV422_8u_P3R", -1, {5, 0}, 15, 5, 3, DAXO_STS_SIZE_ERR},
    {"RGBToYUV422_8u_P3R", 3, {5, 1}, 15, 5, 3, DAXO_STS_NULL_PTR_ERR},
    {"RGBToYUV422_8u_P3", 0, {5, 0}, 0, 0, 0, DAXO_STS_NULL_PTR_ERR},
    {"RGBToYUV422_8u_C3P3", -1, {0, 5}, 0, 0, 0, DAXO_STS_SIZE_ERR},
};

// The planar source and the packed destination in one block, one step for
// every image: a destination sharing a byte with a plane gives 625 with
// nothing written; one that only touches the planes gives what separate
// images give.
TEST(Colour422, PlanesUnderTheDestination) {
    using Fn = DaxoStatus (*)(const std::uint8_t* const[3], int, std::uint8_t*, int, DaxoiSize);
    // With step 20 and height 3, a destination's last byte lies 2 * 20 + 19 = 59 bytes after its
    // first.
    constexpr int w = 10, h = 3, step = 2 * w, span = (h - 1) * step + 2 * w;  // span: a destination's bytes
    constexpr int plane = h * step;  // planes back to back: R at 0, G, B
    struct Case { int dst_at; bool refused; };  // from R's first byte
    // Reads touch only the first 10 bytes of each 20-byte plane row. B's last read byte is at 3 *
    // plane - w - 1 = 169. A destination starting there overlaps it, while one at 170 covers only
    // B's row padding. A start of -span + 1 ends on R's first byte, while -span ends just before
    // it.
    const Case cases[] = {{0, true}, {plane, true}, {2 * plane + 1, true}, {3 * plane - w - 1, true}, {-span + 1, true},
                          {3 * plane - w, false}, {-span, false}};
    for (Fn fn : {DAXOI_RGBToYCbCr422_8u_P3C2R, DAXOI_RGBToYCrCb422_8u_P3C2R})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (fn == DAXOI_RGBToYCbCr422_8u_P3C2R ? "YCbCr" : "YCrCb") << ", destination at byte " << c.dst_at);
            // One spare plane before R leaves room for the negative offsets; one after B leaves
            // room for destinations past it.
            std::vector<std::uint8_t> mem(std::size_t(5 * plane));
            // Fills the block with varying bytes so overlapping writes show up in the comparison.
            for (std::size_t i = 0; i < mem.size(); ++i) mem[i] = static_cast<std::uint8_t>(i * 53 + 7);
            std::uint8_t* r = mem.data() + plane;
            const std::uint8_t* planes[3] = {r, r + plane, r + 2 * plane};
            std::uint8_t* dst = r + c.dst_at;
            // separate images with the same bytes
            std::vector<std::uint8_t> sp(mem.begin() + plane, mem.begin() + 4 * plane), sd(dst, dst + span);
            const std::uint8_t* splanes[3] = {sp.data(), sp.data() + plane, sp.data() + 2 * plane};
            // The reference run on separate buffers must succeed.
            ASSERT_EQ(fn(splanes, step, sd.data(), step, DaxoiSize{w, h}), 0);
            std::vector<std::uint8_t> want = mem;
            // Only 2 * w bytes of each destination row change; bytes between rows keep the block's
            // contents.
            for (int y = 0; y < h; ++y)
                std::memcpy(&want[std::size_t(dst - mem.data()) + std::size_t(y) * step], &sd[std::size_t(y) * step], 2 * w);
            const std::vector<std::uint8_t> before = mem;
            // Passes the untouched block and the reference result; c.refused selects which outcome
            // the status and the block are checked against.
            expect_refused_or(fn(planes, step, dst, step, DaxoiSize{w, h}), c.refused, mem, before, want);
        }
}

TEST(Colour422, CheckOrderAndNothingWrittenOnFailure) {
    std::mt19937 rng(6);
    for (const Check422& t : kChecks) {
        const Case422& c = image_test::find_named(kCases, t.fn);
        // Zero or negative sizes are clamped to 1 only for building the images; the export still
        // receives t.roi.
        const int w = std::max(t.roi.width, 1), h = std::max(t.roi.height, 1);
        Img src = make_src(c, w, h, rng), dst = make_dst(c, w, h, rng);
        // Contiguous exports take no step, so table steps would not reach them.
        if (!c.contiguous) {
            for (auto& st : src.steps) st = t.srcStep;
            dst.steps[0] = t.dstStep;
            for (std::size_t i = 1; i < dst.steps.size(); ++i) dst.steps[i] = t.chromaStep;
        }
        // Both the mutable and the const view of plane 0 are nulled, covering exports that take
        // either.
        if (t.null_what == 0) src.ptr[0] = nullptr, src.cptr[0] = nullptr;
        if (t.null_what == 1) dst.ptr[0] = nullptr;
        // The upper bound keeps code 9, the null step array, out of plane nulling.
        if (t.null_what >= 2 && t.null_what < 9) dst.ptr[t.null_what - 2] = nullptr;
        const Img before = dst;
        DaxoStatus st;
        // The case's Call always passes d.steps.data(), so a null step array needs a direct call.
        if (t.null_what == 9) st = DAXOI_RGBToYCbCr422_8u_C3P3R(src.p(), t.srcStep, dst.ptr, nullptr, t.roi);
        else st = c.call(src, dst, t.roi);
        EXPECT_EQ(st, t.want) << t.fn << " " << t.roi.width << "x" << t.roi.height;
        // A refused call must leave every destination byte unchanged.
        if (t.want != DAXO_STS_NO_ERR) {
            EXPECT_TRUE(dst.same(before)) << t.fn;
        }
    }
}

}  // namespace
