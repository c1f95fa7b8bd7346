// RGB to YCbCr and YUV 4:4:4: every byte against the scalar model with its
// column rule, all 2^24 colours per formula set, the check orders.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "daxo_image.h"
#include "image/colour_harness.h"
#include "image/colour_model.h"

using namespace colour_test;
namespace m = colour_model;

namespace {

using PixFn = m::Out (*)(int, int, int);
using Call = std::function<DaxoStatus(Img&, Img&, DaxoiSize)>;

struct Case444 {
    const char* name;
    int src;  // bytes per packed pixel, 0 for three planes
    int dst;  // 3 or 4 packed (4: fourth byte kept), -3 or -4 planes (-4: alpha plane)
    // With g = 16 and w = 37, columns 0 to 31 take first and 32 to 36 take second.
    int g;    // the first set takes columns below g * floor(w / g)
    PixFn first, second;
    Call call;
};

// These adapters map each layout pair onto the export's arguments. Planar destinations receive the
// plane array and a single step.
#define PACKED_PACKED(fn) [](Img& s, Img& d, DaxoiSize r) { return fn(s.p(), s.step(), d.p(), d.step(), r); }
#define PACKED_PLANAR(fn) [](Img& s, Img& d, DaxoiSize r) { return fn(s.p(), s.step(), d.ptr, d.step(), r); }
#define PLANAR_PLANAR(fn) [](Img& s, Img& d, DaxoiSize r) { return fn(s.cptr, s.step(), d.ptr, d.step(), r); }

const Case444 kCases[] = {
    {"RGBToYCbCr_8u_C3R", 3, 3, 16, m::q15, m::q16, PACKED_PACKED(DAXOI_RGBToYCbCr_8u_C3R)},
    {"RGBToYCbCr_8u_AC4R", 4, 4, 16, m::q15, m::q16, PACKED_PACKED(DAXOI_RGBToYCbCr_8u_AC4R)},
    {"RGBToYCbCr_8u_C3P3R", 3, -3, 16, m::q15, m::q16, PACKED_PLANAR(DAXOI_RGBToYCbCr_8u_C3P3R)},
    {"RGBToYCbCr_8u_AC4P3R", 4, -3, 16, m::q15, m::q16, PACKED_PLANAR(DAXOI_RGBToYCbCr_8u_AC4P3R)},
    {"RGBToYCbCr_8u_P3R", 0, -3, 8, m::pre8, m::q16, PLANAR_PLANAR(DAXOI_RGBToYCbCr_8u_P3R)},
    {"RGBToYUV_8u_C3R", 3, 3, 16, m::yuv_a, m::yuv_b, PACKED_PACKED(DAXOI_RGBToYUV_8u_C3R)},
    {"RGBToYUV_8u_AC4R", 4, 4, 8, m::yuv_c, m::yuv_c, PACKED_PACKED(DAXOI_RGBToYUV_8u_AC4R)},
    {"RGBToYUV_8u_C3P3R", 3, -3, 8, m::yuv_a, m::yuv_b, PACKED_PLANAR(DAXOI_RGBToYUV_8u_C3P3R)},
    {"RGBToYUV_8u_AC4P4R", 4, -4, 8, m::yuv_e, m::yuv_c, PACKED_PLANAR(DAXOI_RGBToYUV_8u_AC4P4R)},
    {"RGBToYUV_8u_P3R", 0, -3, 16, m::yuv_a, m::yuv_d, PLANAR_PLANAR(DAXOI_RGBToYUV_8u_P3R)},
};

// The three source planes share one step.
Img make_src(const Case444& c, int w, int h, std::mt19937& rng) {
    if (c.src == 0) {
        const int st = any_step(w, rng);
        return Img({st, st, st}, {h, h, h}, rng);
    }
    return Img({any_step(std::int64_t(w) * c.src, rng)}, {h}, rng);
}
Img make_dst(const Case444& c, int w, int h, std::mt19937& rng) {
    if (c.dst < 0) {
        const int st = any_step(w, rng);
        // Makes -c.dst destination planes, each w bytes wide, sharing one step.
        return Img(std::vector<int>(-c.dst, st), std::vector<int>(-c.dst, h), rng);
    }
    return Img({any_step(std::int64_t(w) * c.dst, rng)}, {h}, rng);
}

// The expected destination: the model at every pixel, by the column rule.
Img expected(const Case444& c, Img src, Img dst, DaxoiSize roi) {
    // A width of 9 with g = 8 gives first_end 8; a width below g gives 0, so every column takes
    // second.
    const int first_end = roi.width / c.g * c.g;
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x) {
            int rgb[3], a = 0;
            for (int k = 0; k < 3; ++k) rgb[k] = c.src == 0 ? src.at(k, y, x) : src.at(0, y, std::int64_t(x) * c.src + k);
            // Alpha is read only from a four-byte source and only reaches a fourth destination
            // plane.
            if (c.src == 4) a = src.at(0, y, std::int64_t(x) * 4 + 3);
            const m::Out o = (x < first_end ? c.first : c.second)(rgb[0], rgb[1], rgb[2]);
            const int out[4] = {o.y, o.u, o.v, a};
            // Packed output writes three bytes per pixel, so an AC4 destination's fourth byte
            // keeps its starting value.
            if (c.dst > 0)
                for (int k = 0; k < 3; ++k) dst.at(0, y, std::int64_t(x) * c.dst + k) = std::uint8_t(out[k]);
            else
                for (int k = 0; k < -c.dst; ++k) dst.at(k, y, x) = std::uint8_t(out[k]);
        }
    return dst;
}

class Colour444 : public ::testing::TestWithParam<Case444> {};

TEST_P(Colour444, MatchesModelForEveryWidthAndStep) {
    const Case444& c = GetParam();
    std::mt19937 rng(1234);
    for (int w : test_widths())
        for (int h : {1, 3}) {
            const DaxoiSize roi{w, h};
            Img src = make_src(c, w, h, rng), dst = make_dst(c, w, h, rng);
            const Img want = expected(c, src, dst, roi);
            ASSERT_EQ(c.call(src, dst, roi), DAXO_STS_NO_ERR) << w;
            ASSERT_TRUE(dst.same(want)) << c.name << " width " << w << ": " << dst.diff(want);
        }
}

TEST_P(Colour444, InPlaceEqualsOutOfPlace) {
    const Case444& c = GetParam();
    // Only exports whose source and destination layouts match, C3R and AC4R, can run in place.
    if (c.src != c.dst) return;  // in place needs one layout
    std::mt19937 rng(77);
    for (int w : {5, 16, 37, 64}) {
        const DaxoiSize roi{w, 2};
        Img img = make_src(c, w, 2, rng);
        Img out = img;
        // The out-of-place run must come first, while img still holds the source pixels.
        ASSERT_EQ(c.call(img, out, roi), DAXO_STS_NO_ERR);
        ASSERT_EQ(c.call(img, img, roi), DAXO_STS_NO_ERR);
        ASSERT_TRUE(img.same(out)) << img.diff(out);
    }
}

// Every colour through both sets of the export: a row of g (or 16) pixels
// takes the first set, a row shorter than g the second.
TEST_P(Colour444, AllColoursBothSets) {
    const Case444& c = GetParam();
    std::mt19937 rng(5);
    // Width 16 is at least g for g of 8 or 16, so it takes the first set. Width g - 1 has
    // first_end 0 and takes the second.
    for (int w : {16, c.g - 1}) {
        const PixFn f = w / c.g * c.g > 0 ? c.first : c.second;
        // Every colour once per set (through its first export); other exports
        // of the set and emulated runs take a fixed sample.
        bool first_use = true;
        // Only entries before this one in kCases count. Any of them whose width-16 set, or whose
        // second set, equals f has already run every colour through f.
        for (const Case444& o : kCases) {
            if (std::string(o.name) == c.name) break;
            if ((16 / o.g * o.g > 0 ? o.first : o.second) == f || o.second == f) first_use = false;
        }
        // Stride 1 tests all 2^24 colours. Later users of a set take every 61st index, and
        // emulated runs every 4099th.
        const int stride = kEmulated ? 4099 : first_use ? 1 : 61;
        const std::int64_t colours = (std::int64_t(1) << 24) / stride;
        // Rows are rounded up. Surplus cells in the last row repeat the last colour through the
        // min in colour().
        const int h = int((colours + w - 1) / w);
        const DaxoiSize roi{w, h};
        const int sbytes = c.src == 0 ? 1 : c.src, dbytes = c.dst < 0 ? 1 : c.dst;
        Img src = c.src == 0 ? Img({w, w, w}, {h, h, h}, rng) : Img({w * sbytes}, {h}, rng);
        Img dst = c.dst < 0 ? Img(std::vector<int>(-c.dst, w), std::vector<int>(-c.dst, h), rng) : Img({w * dbytes}, {h}, rng);
        // 2654435761 is odd, so multiplying modulo 2^24 permutes the indices. With stride 1, each
        // colour appears exactly once, in scattered order. The int64 product cannot overflow.
        auto colour = [&](std::int64_t i) { return std::uint32_t(std::min<std::int64_t>(i, colours - 1) * stride * 2654435761u % (1u << 24)); };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t v = colour(std::int64_t(y) * w + x);
                for (int k = 0; k < 3; ++k) {
                    // Bits 16 to 23 give R, 8 to 15 give G and 0 to 7 give B.
                    const std::uint8_t b = std::uint8_t(v >> (16 - 8 * k));
                    if (c.src == 0) src.at(k, y, x) = b;
                    else src.at(0, y, std::int64_t(x) * sbytes + k) = b;
                }
            }
        ASSERT_EQ(c.call(src, dst, roi), DAXO_STS_NO_ERR);
        int bad = 0;
        // Reporting stops after five mismatches.
        for (int y = 0; y < h && bad < 5; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t v = colour(std::int64_t(y) * w + x);
                const m::Out o = f(int(v >> 16), int(v >> 8 & 255), int(v & 255));
                const int want[3] = {o.y, o.u, o.v};
                for (int k = 0; k < 3; ++k) {
                    const int got = c.dst < 0 ? dst.at(k, y, x) : dst.at(0, y, std::int64_t(x) * dbytes + k);
                    if (got != want[k] && bad++ < 5) ADD_FAILURE() << c.name << " colour " << std::hex << v << " channel " << k << ": " << std::dec << got << " want " << want[k];
                }
            }
    }
}

#undef PACKED_PACKED
#undef PACKED_PLANAR
#undef PLANAR_PLANAR

INSTANTIATE_TEST_SUITE_P(All, Colour444, ::testing::ValuesIn(kCases), [](const auto& i) { return std::string(i.param.name); });

// ---- the model against the textbook formulas, and worked values ------------------------

TEST(Colour444Model, WithinOneOfTextbook) {
    // Sampled on a 5, 3, 7 grid, each model function must stay within 1 of the textbook values in
    // every channel.
    const PixFn ycc[] = {m::q15, m::q16, m::pre8};
    const PixFn yuv[] = {m::yuv_a, m::yuv_b, m::yuv_c, m::yuv_d, m::yuv_e};
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 3)
            for (int b = 0; b < 256; b += 7) {
                const m::Out t = m::textbook_ycc(r, g, b), s = m::textbook_yuv(r, g, b);
                for (PixFn f : ycc) {
                    const m::Out o = f(r, g, b);
                    ASSERT_LE(std::abs(o.y - t.y), 1);
                    ASSERT_LE(std::abs(o.u - t.u), 1);
                    ASSERT_LE(std::abs(o.v - t.v), 1);
                }
                for (PixFn f : yuv) {
                    const m::Out o = f(r, g, b);
                    ASSERT_LE(std::abs(o.y - s.y), 1) << r << " " << g << " " << b;
                    ASSERT_LE(std::abs(o.u - s.u), 1) << r << " " << g << " " << b;
                    ASSERT_LE(std::abs(o.v - s.v), 1) << r << " " << g << " " << b;
                }
            }
}

struct Worked {
    const char* fn;
    int w;
    int r, g, b;
    int x;  // column looked at
    // -1 in y, u or v skips that channel.
    int y, u, v;
};
// Values stated for the conversions, each through its export.
const Worked kWorked[] = {
    {"RGBToYCbCr_8u_C3R", 17, 0, 1, 51, 0, 21, 150, 124},
    {"RGBToYCbCr_8u_C3R", 17, 0, 1, 51, 16, 22, 150, 124},
    {"RGBToYCbCr_8u_C3R", 15, 0, 1, 51, 3, 22, 150, 124},
    {"RGBToYCbCr_8u_C3R", 16, 0, 9, 39, 0, -1, 142, -1},
    {"RGBToYCbCr_8u_C3R", 1, 0, 9, 39, 0, -1, 143, -1},
    {"RGBToYCbCr_8u_C3R", 16, 0, 1, 30, 5, -1, -1, 125},
    {"RGBToYCbCr_8u_C3R", 3, 0, 1, 30, 2, -1, -1, 126},
    {"RGBToYCbCr_8u_C3R", 16, 255, 0, 0, 3, 82, 90, 240},
    {"RGBToYCbCr_8u_C3R", 2, 0, 255, 0, 1, 145, 54, 34},
    {"RGBToYCbCr_8u_AC4R", 16, 0, 0, 255, 4, 41, 240, 110},
    {"RGBToYCbCr_8u_AC4P3R", 16, 128, 128, 128, 4, 126, 128, 128},
    {"RGBToYCbCr_8u_P3R", 9, 0, 5, 10, 7, 19, 131, 125},
    {"RGBToYCbCr_8u_P3R", 9, 0, 5, 10, 8, 20, 131, 125},
    {"RGBToYCbCr_8u_P3R", 17, 0, 5, 10, 16, 20, 131, 125},
    {"RGBToYCbCr_8u_P3R", 24, 0, 5, 10, 23, 19, 131, 125},
    {"RGBToYUV_8u_C3P3R", 9, 255, 255, 255, 7, 254, 127, 127},
    {"RGBToYUV_8u_C3P3R", 9, 255, 255, 255, 8, 255, 128, 128},
    {"RGBToYUV_8u_AC4P4R", 9, 0, 0, 0, 0, 0, 127, 127},
    {"RGBToYUV_8u_AC4P4R", 9, 0, 0, 0, 8, 0, 128, 128},
    {"RGBToYUV_8u_AC4P4R", 8, 0, 0, 255, 1, 29, 238, 102},
    {"RGBToYUV_8u_P3R", 16, 255, 255, 255, 1, 254, 127, 127},
    {"RGBToYUV_8u_P3R", 15, 255, 255, 255, 1, 254, 128, 128},
    {"RGBToYUV_8u_AC4R", 8, 255, 0, 0, 1, 76, 90, 255},
    {"RGBToYUV_8u_C3R", 3, 255, 255, 255, 1, 255, 128, 128},
};

TEST(Colour444, WorkedValues) {
    std::mt19937 rng(9);
    for (const Worked& t : kWorked) {
        const Case444& c = image_test::find_named(kCases, t.fn);
        const DaxoiSize roi{t.w, 1};
        Img src = make_src(c, t.w, 1, rng), dst = make_dst(c, t.w, 1, rng);
        for (int x = 0; x < t.w; ++x)
            for (int k = 0; k < 3; ++k) {
                // Every column gets the same colour, so the column looked at decides only the set.
                const int v = k == 0 ? t.r : k == 1 ? t.g : t.b;
                if (c.src == 0) src.at(k, 0, x) = std::uint8_t(v);
                else src.at(0, 0, std::int64_t(x) * c.src + k) = std::uint8_t(v);
            }
        ASSERT_EQ(c.call(src, dst, roi), DAXO_STS_NO_ERR);
        const int want[3] = {t.y, t.u, t.v};
        for (int k = 0; k < 3; ++k) {
            if (want[k] < 0) continue;
            // Packed destinations place channel k at x * c.dst + k.
            const int got = c.dst < 0 ? dst.at(k, 0, t.x) : dst.at(0, 0, std::int64_t(t.x) * c.dst + k);
            EXPECT_EQ(got, want[k]) << t.fn << " width " << t.w << " column " << t.x << " channel " << k;
        }
    }
}

// ---- argument checks ----------------------------------------------------------------

struct Check444 {
    const char* fn;
    int null_plane;  // -1 none; 0 source pointer, 1 destination pointer, 2 + k destination plane k
    DaxoiSize roi;
    int srcStep, dstStep;
    DaxoStatus want;
};
// The first three rows fix C3R's order. With height 0, step 5, one short of 2 * 3, gives
// STEP_SIZE_ERR and step 6 gives SIZE_ERR. Step 0 gives STEP_ERR, so the zero-step check comes
// before the row-length check.
const Check444 kChecks[] = {
    {"RGBToYCbCr_8u_C3R", -1, {2, 0}, 5, 6, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYCbCr_8u_C3R", -1, {2, 0}, 6, 6, DAXO_STS_SIZE_ERR},
    {"RGBToYCbCr_8u_C3R", -1, {2, 0}, 0, 6, DAXO_STS_STEP_ERR},
    {"RGBToYCbCr_8u_C3R", -1, {-3, 1}, 6, 6, DAXO_STS_SIZE_ERR},
    {"RGBToYCbCr_8u_C3R", 0, {2, 1}, 0, 6, DAXO_STS_NULL_PTR_ERR},
    {"RGBToYCbCr_8u_C3R", -1, {2, 1}, 6, 5, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYCbCr_8u_AC4P3R", -1, {4, 1}, 15, 4, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYCbCr_8u_AC4P3R", -1, {4, 1}, 16, 3, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYCbCr_8u_C3P3R", 4, {4, 1}, 12, 0, DAXO_STS_NULL_PTR_ERR},
    {"RGBToYCbCr_8u_P3R", -1, {4, 1}, 3, 4, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYCbCr_8u_P3R", -1, {4, 0}, 4, 0, DAXO_STS_STEP_ERR},
    // YUV: the size before the row lengths.
    {"RGBToYUV_8u_C3R", 1, {2, 1}, -1, 6, DAXO_STS_NULL_PTR_ERR},
    {"RGBToYUV_8u_C3R", -1, {0, 1}, 0, 6, DAXO_STS_STEP_ERR},
    {"RGBToYUV_8u_C3R", -1, {2, 0}, 5, 6, DAXO_STS_SIZE_ERR},
    {"RGBToYUV_8u_C3R", -1, {4, 1}, 11, 12, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYUV_8u_AC4R", -1, {4, 1}, 16, 15, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYUV_8u_C3P3R", -1, {4, 1}, 12, 4, DAXO_STS_NO_ERR},
    {"RGBToYUV_8u_AC4P4R", 5, {4, 1}, 16, 4, DAXO_STS_NULL_PTR_ERR},
    {"RGBToYUV_8u_P3R", -1, {4, 1}, 4, 3, DAXO_STS_STEP_SIZE_ERR},
};

TEST(Colour444, CheckOrderAndNothingWrittenOnFailure) {
    std::mt19937 rng(3);
    for (const Check444& t : kChecks) {
        const Case444& c = image_test::find_named(kCases, t.fn);
        // Sizes are clamped only for building the images; the export gets t.roi as given.
        const int w = std::max(t.roi.width, 1), h = std::max(t.roi.height, 1);
        Img src = make_src(c, w, h, rng), dst = make_dst(c, w, h, rng);
        // Every plane takes the table's step, matching the single step each export accepts.
        for (auto& st : src.steps) st = t.srcStep;
        for (auto& st : dst.steps) st = t.dstStep;
        if (t.null_plane == 0) src.ptr[0] = nullptr, src.cptr[0] = nullptr;
        if (t.null_plane == 1) dst.ptr[0] = nullptr;
        // Codes 2 and up null plane code - 2 of the destination.
        if (t.null_plane >= 2) dst.ptr[t.null_plane - 2] = nullptr;
        const Img before = dst;
        EXPECT_EQ(c.call(src, dst, t.roi), t.want) << t.fn << " " << t.roi.width << "x" << t.roi.height;
        if (t.want != DAXO_STS_NO_ERR) {
            // A refused call must leave the destination as it was.
            EXPECT_TRUE(dst.same(before)) << t.fn;
        }
    }
}

// A NULL plane array (not only a NULL plane) is refused.
TEST(Colour444, NullPlaneArray) {
    std::uint8_t px[64] = {};
    std::uint8_t* planes[3] = {px, px, px};
    // Both the whole destination plane array and the whole source plane array are nulled here,
    // rather than one entry.
    EXPECT_EQ(DAXOI_RGBToYCbCr_8u_C3P3R(px, 48, nullptr, 16, {16, 1}), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOI_RGBToYCbCr_8u_P3R(nullptr, 16, planes, 16, {16, 1}), DAXO_STS_NULL_PTR_ERR);
}

}  // namespace
