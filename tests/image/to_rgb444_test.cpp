// YCbCr and YUV 4:4:4 to RGB and BGR: every byte against the scalar model
// with its column rule, all 2^24 inputs per formula set, the documented
// values, the check orders, textbook sanity and round trips.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "daxo_image.h"
#include "image/to_rgb_harness.h"

using namespace to_rgb_test;
namespace m = to_rgb_model;
using colour_test::any_step;

namespace {

using Rule = SetFn (*)(int x, int w);
using Call = std::function<DaxoStatus(Img&, Img&, DaxoiSize, std::uint8_t)>;

// An export under test: source layout, destination kind, a column rule giving each pixel's formula
// set, and a call adapter.
struct Case {
    const char* name;
    int src;  // bytes per packed pixel, 0 for three planes
    D dst;
    // Maps column x and width w to the set the model applies there.
    Rule rule;
    Call call;
};

// Columns below the largest multiple of g within w take set a, the rest set b. For g = 4 and w =
// 5, columns 0..3 take a and column 4 takes b. With g = 1 every column takes a.
template <int g, SetFn a, SetFn b> SetFn below(int x, int w) { return x < w / g * g ? a : b; }
// Packed YCbCr to RGB: the first 4 (8) pixels when w mod 16 has bit 2 (bit
// 3), then blocks of 16, by the 9-bit set; the rest by the 16-bit set.
SetFn c3r_rule(int x, int w) {
    // For w = 12, r = 12 has bit 2, so lead = 4 and there are no 16-blocks: columns 0..3 take the
    // 3-bit set. For w = 20 (r = 4) all 20 columns take it. For w = 3 none do.
    const int r = w % 16, lead = (r & 4) ? 4 : (r & 8) ? 8 : 0;
    return x < lead + (w - lead) / 16 * 16 ? m::ycc601_q3 : m::ycc601_q16;
}

// PP passes packed source and destination; LP passes the source plane array with a single step;
// LPA adds alpha; LL writes destination planes as well.
#define PP(fn) [](Img& s, Img& d, DaxoiSize r, std::uint8_t) { return fn(s.p(), s.step(), d.p(), d.step(), r); }
#define LP(fn) [](Img& s, Img& d, DaxoiSize r, std::uint8_t) { return fn(s.cptr, s.step(), d.p(), d.step(), r); }
#define LPA(fn) [](Img& s, Img& d, DaxoiSize r, std::uint8_t a) { return fn(s.cptr, s.step(), d.p(), d.step(), r, a); }
#define LL(fn) [](Img& s, Img& d, DaxoiSize r, std::uint8_t) { return fn(s.cptr, s.step(), d.ptr, d.step(), r); }

// The YUV C3C4R row spells out its lambda, which is the LPA shape with a packed source pointer.
const Case kCases[] = {
    {"YCbCrToRGB_8u_P3C3R", 0, D::rgb3, below<4, m::ycc601_q3, m::ycc601_q16>, LP(DAXOI_YCbCrToRGB_8u_P3C3R)},
    {"YCbCrToRGB_8u_C3R", 3, D::rgb3, c3r_rule, PP(DAXOI_YCbCrToRGB_8u_C3R)},
    {"YCbCrToRGB_8u_AC4R", 4, D::keep4, below<1, m::ycc601_q16_floor, m::ycc601_q16_floor>, PP(DAXOI_YCbCrToRGB_8u_AC4R)},
    {"YCbCrToRGB_8u_P3R", 0, D::planes, below<4, m::ycc601_q4_floor, m::ycc601_q16_alt>, LL(DAXOI_YCbCrToRGB_8u_P3R)},
    {"YCbCrToRGB_8u_P3C4R", 0, D::rgba, below<8, m::ycc601_q4, m::ycc601_q16>, LPA(DAXOI_YCbCrToRGB_8u_P3C4R)},
    {"YCbCrToBGR_8u_P3C3R", 0, D::bgr3, below<4, m::ycc601_q3, m::ycc601_q16>, LP(DAXOI_YCbCrToBGR_8u_P3C3R)},
    {"YCbCrToBGR_8u_P3C4R", 0, D::bgra, below<1, m::ycc601_q4, m::ycc601_q4>, LPA(DAXOI_YCbCrToBGR_8u_P3C4R)},
    {"YCbCrToBGR_709CSC_8u_P3C3R", 0, D::bgr3, below<16, m::ycc709_q4, m::ycc709_q16>, LP(DAXOI_YCbCrToBGR_709CSC_8u_P3C3R)},
    {"YCbCrToBGR_709CSC_8u_P3C4R", 0, D::bgra, below<16, m::ycc709_q4, m::ycc709_q16>, LPA(DAXOI_YCbCrToBGR_709CSC_8u_P3C4R)},
    {"YUVToRGB_8u_C3R", 3, D::rgb3, below<8, m::yuv_q13, m::yuv_q16_rb_round>, PP(DAXOI_YUVToRGB_8u_C3R)},
    {"YUVToRGB_8u_AC4R", 4, D::keep4, below<1, m::yuv_q16_rb_round, m::yuv_q16_rb_round>, PP(DAXOI_YUVToRGB_8u_AC4R)},
    {"YUVToRGB_8u_C3C4R", 3, D::rgba, below<8, m::yuv_q12, m::yuv_q16_round>,
     [](Img& s, Img& d, DaxoiSize r, std::uint8_t a) { return DAXOI_YUVToRGB_8u_C3C4R(s.p(), s.step(), d.p(), d.step(), r, a); }},
    {"YUVToRGB_8u_P3C3R", 0, D::rgb3, below<16, m::yuv_q13_half_lo, m::yuv_q16_lo>, LP(DAXOI_YUVToRGB_8u_P3C3R)},
    {"YUVToRGB_8u_P3R", 0, D::planes, below<1, m::yuv_q16_lo, m::yuv_q16_lo>, LL(DAXOI_YUVToRGB_8u_P3R)},
};

// All three planes share one step because the planar exports take a single source step.
Img make_src(const Case& c, std::int64_t w, int h, std::mt19937& rng, bool tight = false) {
    if (c.src == 0) {
        const int st = any_step(w, rng, tight);
        return Img({st, st, st}, {h, h, h}, rng);
    }
    return Img({any_step(w * c.src, rng, tight)}, {h}, rng);
}
// Channel k of pixel x: plane k for a planar source, or byte k of the pixel's group for a packed
// one.
std::int32_t sample(Img& s, const Case& c, int y, std::int64_t x, int k) { return c.src == 0 ? s.at(k, y, x) : s.at(0, y, x * c.src + k); }

const Case& named(const std::string& n) { return image_test::find_named(kCases, n); }

// The model starts from copies of the images, so bytes that put() leaves alone must also be left
// alone by the export.
Img expected(const Case& c, Img src, Img dst, DaxoiSize roi, std::uint8_t alpha) {
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x) {
            const SetFn f = c.rule(x, roi.width);
            put(dst, c.dst, y, x, f(sample(src, c, y, x, 0), sample(src, c, y, x, 1), sample(src, c, y, x, 2)), alpha);
        }
    return dst;
}

// Every width must convert without error, because these exports have no odd-size case.
void run_and_compare(const Case& c, Img& src, Img& dst, DaxoiSize roi, std::uint8_t alpha) {
    const Img want = expected(c, src, dst, roi, alpha);
    const Img src0 = src;
    ASSERT_EQ(c.call(src, dst, roi, alpha), DAXO_STS_NO_ERR) << c.name << " " << roi.width << "x" << roi.height;
    ASSERT_TRUE(dst.same(want)) << c.name << " w " << roi.width << ": " << dst.diff(want);
    ASSERT_TRUE(src.same(src0)) << c.name;
}

class ToRgb444 : public ::testing::TestWithParam<Case> {};

TEST_P(ToRgb444, RandomImagesEveryWidth) {
    const Case& c = GetParam();
    std::mt19937 rng(444);
    for (int w : colour_test::test_widths()) {
        // Widths above 100 use 2 rows and the rest 1 to 3, with a fixed seed.
        const int h = w > 100 ? 2 : 1 + int(rng() % 3);
        Img src = make_src(c, w, h, rng);
        Img dst = make_dst(c.dst, w, h, rng);
        run_and_compare(c, src, dst, {w, h}, std::uint8_t(rng()));
    }
}

// Every (Y, Cb, Cr) through each formula set: an export and a width whose
// pixels all take the set.
struct Sweep {
    const char* fn;
    int w;
};
// Each width puts every column in one set. 256 is a multiple of 16, so all columns take the first
// set. Widths 3, 7 and 15 fall below the group of 4, 8 or 16, so all columns take the second set.
const Sweep kSweeps[] = {
    {"YCbCrToRGB_8u_P3C3R", 256}, {"YCbCrToRGB_8u_P3C3R", 3},  {"YCbCrToRGB_8u_AC4R", 256},        {"YCbCrToRGB_8u_P3R", 256},
    {"YCbCrToRGB_8u_P3R", 3},     {"YCbCrToBGR_8u_P3C4R", 256}, {"YCbCrToBGR_709CSC_8u_P3C3R", 256}, {"YCbCrToBGR_709CSC_8u_P3C3R", 15},
    {"YUVToRGB_8u_C3R", 256},     {"YUVToRGB_8u_C3R", 7},       {"YUVToRGB_8u_C3C4R", 256},         {"YUVToRGB_8u_C3C4R", 7},
    {"YUVToRGB_8u_P3C3R", 256},   {"YUVToRGB_8u_P3C3R", 15},
};
class ToRgb444Sweep : public ::testing::TestWithParam<Sweep> {};

TEST_P(ToRgb444Sweep, AllInputs) {
    const Case& c = image_test::find_named(kCases, GetParam().fn);
    const int w = GetParam().w;
    const std::vector<std::uint32_t> colours = sweep_colours();
    std::mt19937 rng(7);
    for_sweep_chunks(colours.size(), w, [&](std::size_t base, int h) {
        Img src = make_src(c, w, h, rng, true);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t v = colours[std::min(colours.size() - 1, base + std::size_t(y) * w + x)];
                // Colour byte 0 is Y, byte 1 Cb and byte 2 Cr, written to planes or to the packed
                // pixel's bytes.
                for (int k = 0; k < 3; ++k) (c.src == 0 ? src.at(k, y, x) : src.at(0, y, std::int64_t(x) * c.src + k)) = std::uint8_t(v >> (8 * k));
            }
        Img dst = make_dst(c.dst, w, h, rng, true);
        run_and_compare(c, src, dst, {w, h}, 0x5A);
    });
}
INSTANTIATE_TEST_SUITE_P(Sets, ToRgb444Sweep, ::testing::ValuesIn(kSweeps),
                         [](const auto& i) { return std::string(i.param.fn) + "_w" + std::to_string(i.param.w); });

// An exact in-place call of the packed forms gives the out-of-place result.
TEST_P(ToRgb444, InPlacePacked) {
    const Case& c = GetParam();
    // Only forms whose packed source pixel is the same size as the output pixel can run in place.
    if (c.src == 0 || c.src != dst_bytes(c.dst)) GTEST_SKIP() << "not a packed same-size form";
    std::mt19937 rng(3);
    for (int w : {1, 5, 16, 21, 37, 64}) {
        Img img = make_src(c, w, 3, rng);
        Img copy = img;
        // The expected image is computed from a copy that serves as both input and output, as the
        // in-place call does.
        Img want = expected(c, copy, copy, {w, 3}, 0);
        ASSERT_EQ(c.call(img, img, {w, 3}, 0), DAXO_STS_NO_ERR);
        ASSERT_TRUE(img.same(want)) << c.name << " w " << w << ": " << img.diff(want);
    }
}

INSTANTIATE_TEST_SUITE_P(All, ToRgb444, ::testing::ValuesIn(kCases), [](const auto& i) { return std::string(i.param.name); });

// A uniform row through an export: the pixels' R, G, B (RGB order).
std::vector<Rgb> uniform_row(const std::string& fn, int w, int Y, int Cb, int Cr, std::uint8_t alpha = 0) {
    const Case& c = named(fn);
    std::mt19937 rng(1);
    Img src = make_src(c, w, 1, rng, true);
    for (int x = 0; x < w; ++x)
        for (int k = 0; k < 3; ++k) (c.src == 0 ? src.at(k, 0, x) : src.at(0, 0, std::int64_t(x) * c.src + k)) = std::uint8_t(k == 0 ? Y : k == 1 ? Cb : Cr);
    Img dst = make_dst(c.dst, w, 1, rng, true);
    EXPECT_EQ(c.call(src, dst, {w, 1}, alpha), DAXO_STS_NO_ERR);
    std::vector<Rgb> out;
    for (int x = 0; x < w; ++x) {
        if (c.dst == D::planes) {
            out.push_back({dst.at(0, 0, x), dst.at(1, 0, x), dst.at(2, 0, x)});
        } else {
            const int n = dst_bytes(c.dst);
            const std::uint8_t* p = &dst.at(0, 0, std::int64_t(x) * n);
            const bool bgr = c.dst == D::bgr3 || c.dst == D::bgra;
            out.push_back({bgr ? p[2] : p[0], p[1], bgr ? p[0] : p[2]});
            if (c.dst == D::rgba || c.dst == D::bgra) {
                EXPECT_EQ(p[3], alpha);
            }
        }
    }
    return out;
}

// The documented values: (export, width, input, the pixel, expected R, G, B).
struct Worked {
    const char* fn;
    int w, Y, Cb, Cr, x, r, g, b;
};
// Column pairs straddle each rule's boundary. 709 P3C3R at w = 17 switches at 16, and YUV P3C3R
// columns 15 and 16 give G 123 and 124. C3C4R column 8 takes yuv_q16_round and gives 122.
const Worked kWorked[] = {
    {"YCbCrToRGB_8u_P3C3R", 5, 80, 128, 128, 0, 75, 75, 75},
    {"YCbCrToRGB_8u_P3C3R", 5, 80, 128, 128, 4, 74, 74, 74},
    {"YCbCrToRGB_8u_P3C3R", 4, 80, 128, 128, 3, 75, 75, 75},
    {"YCbCrToRGB_8u_P3C3R", 3, 80, 128, 128, 2, 74, 74, 74},
    {"YCbCrToRGB_8u_C3R", 12, 80, 128, 128, 3, 75, 75, 75},
    {"YCbCrToRGB_8u_C3R", 12, 80, 128, 128, 4, 74, 74, 74},
    {"YCbCrToRGB_8u_C3R", 12, 80, 128, 128, 11, 74, 74, 74},
    {"YCbCrToRGB_8u_C3R", 20, 80, 128, 128, 19, 75, 75, 75},
    {"YCbCrToRGB_8u_C3R", 8, 80, 128, 128, 7, 75, 75, 75},
    {"YCbCrToRGB_8u_C3R", 3, 80, 128, 128, 0, 74, 74, 74},
    {"YCbCrToBGR_709CSC_8u_P3C3R", 17, 100, 100, 100, 15, 47, 119, 38},
    {"YCbCrToBGR_709CSC_8u_P3C3R", 17, 100, 100, 100, 16, 48, 119, 39},
    {"YCbCrToRGB_8u_AC4R", 9, 235, 128, 128, 8, 254, 254, 254},
    {"YCbCrToRGB_8u_P3R", 5, 235, 128, 128, 3, 254, 254, 254},
    {"YCbCrToRGB_8u_P3R", 5, 235, 128, 128, 4, 255, 255, 255},
    {"YCbCrToRGB_8u_P3C3R", 20, 81, 90, 240, 0, 254, 0, 0},
    {"YCbCrToRGB_8u_P3C3R", 20, 81, 90, 240, 19, 254, 0, 0},
    {"YCbCrToBGR_8u_P3C4R", 3, 81, 90, 240, 1, 254, 0, 0},
    {"YCbCrToBGR_709CSC_8u_P3C3R", 17, 81, 90, 240, 0, 255, 24, 0},
    {"YCbCrToBGR_709CSC_8u_P3C3R", 17, 81, 90, 240, 16, 255, 24, 0},
    {"YCbCrToRGB_8u_P3C4R", 9, 16, 128, 128, 8, 0, 0, 0},
    // YUV: position matters.
    {"YUVToRGB_8u_P3C3R", 17, 0, 0, 1, 15, 0, 123, 0},
    {"YUVToRGB_8u_P3C3R", 17, 0, 0, 1, 16, 0, 124, 0},
    {"YUVToRGB_8u_C3R", 9, 0, 0, 1, 7, 0, 123, 0},
    {"YUVToRGB_8u_C3R", 9, 0, 0, 1, 8, 0, 124, 0},
    {"YUVToRGB_8u_C3C4R", 9, 0, 0, 4, 7, 0, 123, 0},
    {"YUVToRGB_8u_C3C4R", 9, 0, 0, 4, 8, 0, 122, 0},
    {"YUVToRGB_8u_P3R", 3, 128, 128, 128, 2, 128, 128, 128},
};

TEST(ToRgb444Values, Documented) {
    for (const Worked& t : kWorked) {
        // Alpha 77 also checks the fourth byte of the 4-byte outputs.
        const auto row = uniform_row(t.fn, t.w, t.Y, t.Cb, t.Cr, 77);
        EXPECT_EQ(row[t.x].r, t.r) << t.fn << " w " << t.w << " x " << t.x;
        EXPECT_EQ(row[t.x].g, t.g) << t.fn << " w " << t.w << " x " << t.x;
        EXPECT_EQ(row[t.x].b, t.b) << t.fn << " w " << t.w << " x " << t.x;
    }
}

// The table of the YUV sets' worked values, through the model and through
// each export column that takes the set.
TEST(ToRgb444Values, YuvSetTable) {
    struct Through {
        const char* set;
        const char* fn;
        int w, x;
    };
    const Through through[] = {
        {"yuv_rgb_q16_lo", "YUVToRGB_8u_P3R", 3, 2},          {"yuv_rgb_q16_lo", "YUVToRGB_8u_P3C3R", 17, 16},
        {"yuv_rgb_q16_rb_round", "YUVToRGB_8u_AC4R", 18, 17}, {"yuv_rgb_q16_rb_round", "YUVToRGB_8u_C3R", 9, 8},
        {"yuv_rgb_q16_round", "YUVToRGB_8u_C3C4R", 7, 6},     {"yuv_rgb_q13_half_lo", "YUVToRGB_8u_P3C3R", 32, 31},
        {"yuv_rgb_q13", "YUVToRGB_8u_C3R", 24, 23},           {"yuv_rgb_q12", "YUVToRGB_8u_C3C4R", 17, 15},
    };
    for (const auto& t : m::kYuvWorked)
        for (int i = 0; i < 8; ++i) {
            const int* in = m::kYuvInputs[i];
            // The model must reproduce each set's eight tabled outputs.
            const Rgb o = t.f(in[0], in[1], in[2]), want = t.out[i];
            EXPECT_TRUE(o.r == want.r && o.g == want.g && o.b == want.b) << t.set << " input " << i;
            for (const Through& th : through) {
                if (std::string(th.set) != t.set) continue;
                // The export column must match the same tabled output.
                const Rgb e = uniform_row(th.fn, th.w, in[0], in[1], in[2])[th.x];
                EXPECT_TRUE(e.r == want.r && e.g == want.g && e.b == want.b) << th.fn << " input " << i;
            }
        }
}

TEST(ToRgb444Values, Alpha) {
    // The widths fall on both sides of the 8 and 16 column groups, so both sets write the fourth
    // byte.
    for (const char* fn : {"YCbCrToRGB_8u_P3C4R", "YCbCrToBGR_8u_P3C4R", "YCbCrToBGR_709CSC_8u_P3C4R", "YUVToRGB_8u_C3C4R"})
        for (int w : {1, 7, 8, 9, 17}) uniform_row(fn, w, 100, 90, 200, 200);  // checks the fourth bytes
}

// Within one (two for the floored G terms) of the textbook inverses.
TEST(ToRgb444Values, TextbookSanity) {
    struct S {
        SetFn f, ref;
        int tol_g;
        bool yuv;
    };
    const S sets[] = {
        {m::ycc601_q3, m::textbook_ycc601, 1, false},        {m::ycc601_q4, m::textbook_ycc601, 1, false},
        {m::ycc601_q4_floor, m::textbook_ycc601, 1, false},  {m::ycc601_q16, m::textbook_ycc601, 1, false},
        {m::ycc601_q16_alt, m::textbook_ycc601, 1, false},   {m::ycc601_q16_floor, m::textbook_ycc601, 1, false},
        {m::ycc601_q16_offs, m::textbook_ycc601, 1, false},  {m::i420, m::textbook_ycc601, 1, false},
        {m::ycc709_q4, m::textbook_ycc709, 1, false},        {m::ycc709_q16, m::textbook_ycc709, 1, false},
        {m::yuv_q16_lo, m::textbook_yuv, 1, true},           {m::yuv_q16, m::textbook_yuv, 1, true},
        {m::yuv_q16_rb_round, m::textbook_yuv, 1, true},     {m::yuv_q16_round, m::textbook_yuv, 1, true},
        {m::yuv_q13_lo, m::textbook_yuv, 1, true},           {m::yuv_q13_half_lo, m::textbook_yuv, 2, true},
        {m::yuv_q13_half, m::textbook_yuv, 1, true},         {m::yuv_q13, m::textbook_yuv, 2, true},
        {m::yuv_q13_round, m::textbook_yuv, 1, true},        {m::yuv_q12, m::textbook_yuv, 1, true},
    };
    // Samples every third Y and every fifth chroma value. YCbCr sets are only compared inside the
    // nominal 16..235 and 16..240 ranges; YUV sets are compared over all inputs.
    for (const S& s : sets)
        for (int Y = 0; Y < 256; Y += 3)
            for (int Cb = 0; Cb < 256; Cb += 5)
                for (int Cr = 0; Cr < 256; Cr += 5) {
                    if (!s.yuv && (Y < 16 || Y > 235 || Cb < 16 || Cb > 240 || Cr < 16 || Cr > 240)) continue;
                    const Rgb a = s.f(Y, Cb, Cr), b = s.ref(Y, Cb, Cr);
                    ASSERT_LE(std::abs(a.r - b.r), 1) << Y << " " << Cb << " " << Cr;
                    ASSERT_LE(std::abs(a.g - b.g), s.tol_g) << Y << " " << Cb << " " << Cr;
                    ASSERT_LE(std::abs(a.b - b.b), 1) << Y << " " << Cb << " " << Cr;
                }
}

// Round trips through the forward 4:4:4 conversions of the same model.
TEST(ToRgb444Values, RoundTrip) {
    std::mt19937 rng(9);
    const int w = 37, h = 3;
    Img rgb({3 * w}, {h}, rng), ycc({3 * w}, {h}, rng), back({3 * w}, {h}, rng);
    // Random RGB through the forward and inverse conversions, with tolerance 2 for YCbCr.
    ASSERT_EQ(DAXOI_RGBToYCbCr_8u_C3R(rgb.p(), 3 * w, ycc.p(), 3 * w, {w, h}), DAXO_STS_NO_ERR);
    ASSERT_EQ(DAXOI_YCbCrToRGB_8u_C3R(ycc.p(), 3 * w, back.p(), 3 * w, {w, h}), DAXO_STS_NO_ERR);
    expect_round_trip(rgb.p(), back.p(), w * h, 2, false);
    // YUV: where the textbook U and V lie in 1..254.
    ASSERT_EQ(DAXOI_RGBToYUV_8u_C3R(rgb.p(), 3 * w, ycc.p(), 3 * w, {w, h}), DAXO_STS_NO_ERR);
    ASSERT_EQ(DAXOI_YUVToRGB_8u_C3R(ycc.p(), 3 * w, back.p(), 3 * w, {w, h}), DAXO_STS_NO_ERR);
    expect_round_trip(rgb.p(), back.p(), w * h, 4, true);
}

// ---- argument checks ------------------------------------------------------------------------

struct Chk {
    // The export to call.
    const char* fn;
    // Null the source image (or plane 0), plane 1 of a planar source, or the destination.
    bool null_src, null_plane, null_dst;
    // Width, height and the source and destination steps passed to the call.
    int w, h, ss, ds;
    DaxoStatus want;
};
// The rows fix the order of checks. P3C3R reports a short step before height 0, but C3R reports
// height 0 before zero steps. A null plane wins over a zero source step, but not over a zero
// destination step. At width 0, the packed YUV forms give a size error and the planar ones a step
// error.
const Chk kChecks[] = {
    {"YCbCrToRGB_8u_P3C3R", false, false, false, 4, 0, 3, 12, DAXO_STS_STEP_SIZE_ERR},
    {"YCbCrToRGB_8u_P3C3R", false, false, false, 4, 0, 4, 12, DAXO_STS_SIZE_ERR},
    {"YCbCrToRGB_8u_P3C3R", false, false, false, 4, 1, 0, 12, DAXO_STS_STEP_ERR},
    {"YCbCrToRGB_8u_P3C3R", false, true, false, 4, 1, 0, 12, DAXO_STS_NULL_PTR_ERR},
    {"YCbCrToRGB_8u_C3R", false, false, false, 4, 0, 0, 0, DAXO_STS_SIZE_ERR},
    {"YCbCrToRGB_8u_C3R", false, false, false, 4, 1, 0, 12, DAXO_STS_STEP_ERR},
    {"YCbCrToRGB_8u_C3R", false, false, false, 4, 1, 11, 12, DAXO_STS_STEP_SIZE_ERR},
    {"YCbCrToRGB_8u_C3R", false, false, false, 4, 1, 12, 11, DAXO_STS_STEP_SIZE_ERR},
    {"YCbCrToRGB_8u_C3R", true, false, false, 4, 0, 0, 0, DAXO_STS_NULL_PTR_ERR},
    {"YCbCrToRGB_8u_AC4R", false, false, false, 4, 1, 15, 16, DAXO_STS_STEP_SIZE_ERR},
    {"YCbCrToRGB_8u_P3R", false, false, false, 4, 0, 4, 3, DAXO_STS_STEP_SIZE_ERR},
    {"YCbCrToRGB_8u_P3C4R", false, false, false, 4, 1, 4, 15, DAXO_STS_STEP_SIZE_ERR},
    {"YCbCrToRGB_8u_P3C4R", false, false, false, 4, 1, 4, 16, DAXO_STS_NO_ERR},
    {"YCbCrToBGR_8u_P3C4R", false, false, false, 4, 1, 4, 15, DAXO_STS_STEP_SIZE_ERR},
    {"YCbCrToBGR_8u_P3C3R", false, true, false, 4, 1, 4, 0, DAXO_STS_STEP_ERR},
    {"YCbCrToBGR_8u_P3C3R", false, true, false, 4, 1, 4, 12, DAXO_STS_NULL_PTR_ERR},
    {"YCbCrToBGR_8u_P3C3R", false, true, false, 4, 0, 4, 12, DAXO_STS_SIZE_ERR},
    {"YCbCrToBGR_709CSC_8u_P3C3R", false, true, false, 4, 0, 0, 0, DAXO_STS_SIZE_ERR},
    {"YCbCrToBGR_709CSC_8u_P3C3R", false, false, true, 4, 0, 0, 0, DAXO_STS_NULL_PTR_ERR},
    {"YCbCrToBGR_709CSC_8u_P3C4R", false, true, false, 4, 1, 0, 16, DAXO_STS_STEP_ERR},
    {"YUVToRGB_8u_C3R", false, false, false, 0, 1, 0, 0, DAXO_STS_SIZE_ERR},
    {"YUVToRGB_8u_AC4R", false, false, false, 0, 1, 0, 0, DAXO_STS_SIZE_ERR},
    {"YUVToRGB_8u_C3C4R", false, false, false, 0, 1, 0, 0, DAXO_STS_SIZE_ERR},
    {"YUVToRGB_8u_P3C3R", false, false, false, 0, 1, 0, 0, DAXO_STS_STEP_ERR},
    {"YUVToRGB_8u_P3R", false, false, false, 0, 1, 0, 0, DAXO_STS_STEP_ERR},
    {"YUVToRGB_8u_P3C3R", false, false, false, 5, 1, 5, 15, DAXO_STS_NO_ERR},
    {"YUVToRGB_8u_P3C3R", false, false, false, 5, 1, 4, 15, DAXO_STS_STEP_SIZE_ERR},
    {"YUVToRGB_8u_P3C3R", false, false, false, 5, 0, 4, 15, DAXO_STS_SIZE_ERR},
    {"YUVToRGB_8u_C3R", false, false, false, 5, 1, 14, 15, DAXO_STS_STEP_SIZE_ERR},
    {"YUVToRGB_8u_C3C4R", false, false, false, 5, 1, 15, 20, DAXO_STS_NO_ERR},
    {"YUVToRGB_8u_C3C4R", false, false, false, 5, 1, 15, 19, DAXO_STS_STEP_SIZE_ERR},
    {"YUVToRGB_8u_P3R", false, false, true, 5, 1, 5, 5, DAXO_STS_NULL_PTR_ERR},
    // Steps whose row products pass 2^31 are compared in 64 bits.
    {"YUVToRGB_8u_C3R", false, false, false, 0x40000000, 1, 0x7fffffff, 0x7fffffff, DAXO_STS_STEP_SIZE_ERR},
    {"YUVToRGB_8u_AC4R", false, false, false, 0x20000000, 1, 0x7fffffff, 0x7fffffff, DAXO_STS_STEP_SIZE_ERR},
};

TEST(ToRgb444Checks, OrderAndNothingWritten) {
    std::mt19937 rng(5);
    for (const Chk& t : kChecks) {
        const Case& c = named(t.fn);
        // Allocation is clamped to 1..64 pixels, while the call receives the unclamped width;
        // oversized cases must fail before touching memory.
        const int w = std::clamp(t.w, 1, 64);
        Img src = make_src(c, w, 1, rng, true);
        Img dst = make_dst(c.dst, w, 1, rng, true);
        const Img before = dst;
        // A NULL source: the packed image, or plane 0 of a planar one.
        if (t.null_src) src.cptr[0] = nullptr, src.ptr[0] = nullptr;
        if (t.null_plane) src.cptr[1] = nullptr;
        // For plane outputs, plane 2 is nulled; otherwise the packed destination is.
        if (t.null_dst) dst.ptr[c.dst == D::planes ? 2 : 0] = nullptr;
        // Steps are passed as given; the image is large enough for the calls that convert.
        const Case call = c;
        src.steps[0] = t.ss, dst.steps[0] = t.ds;
        const DaxoStatus st = call.call(src, dst, {t.w, t.h}, 9);
        EXPECT_EQ(st, t.want) << t.fn << " w " << t.w << " h " << t.h << " steps " << t.ss << " " << t.ds;
        if (t.want != DAXO_STS_NO_ERR) {
            // The stored steps are put back before the comparison, so dst is compared by its real
            // layout rather than the step given to the call.
            src.steps[0] = src.pl[0].step, dst.steps[0] = dst.pl[0].step;
            EXPECT_TRUE(dst.same(before)) << t.fn;
        }
    }
}

}  // namespace
