// YUV 4:2:0 and I420 frames to RGB and BGR: every byte against the scalar
// model (the even part of the region, 2 x 2 squares sharing their chroma),
// the documented values, the check orders and round trips.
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

using SquareRule = SetFn (*)(std::int64_t j, std::int64_t c);  // chroma column j of c
using Call = std::function<DaxoStatus(Img&, Img&, DaxoiSize)>;

// dst selects the destination layout used by make_dst and put, rule the model formula for each
// chroma column, and call the function under test.
struct Case {
    const char* name;
    D dst;
    SquareRule rule;
    bool steps;  // a step form (else contiguous)
    Call call;
};

// A rule that uses one formula for every chroma column.
template <SetFn f> SetFn every(std::int64_t, std::int64_t) { return f; }
// Chroma columns in complete pairs use one formula and a trailing unpaired column the other.
// Example: width 6 gives c 3, c / 2 * 2 = 2, so columns 0 and 1 follow one formula and column 2
// the other.
SetFn ac4_rule(std::int64_t j, std::int64_t c) { return j < c / 2 * 2 ? m::yuv_q13_round : m::yuv_q16_round; }

const Case kCases[] = {
    {"YUV420ToBGR_8u_P3C3R", D::bgr3, every<m::yuv_q13_half>, true,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_YUV420ToBGR_8u_P3C3R(s.cptr, s.steps.data(), d.p(), d.step(), r); }},
    {"YUV420ToRGB_8u_P3C3R", D::rgb3, every<m::yuv_q13_half_lo>, true,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_YUV420ToRGB_8u_P3C3R(s.cptr, s.steps.data(), d.p(), d.step(), r); }},
    {"YUV420ToRGB_8u_P3AC4R", D::zero4, ac4_rule, true,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_YUV420ToRGB_8u_P3AC4R(s.cptr, s.steps.data(), d.p(), d.step(), r); }},
    {"YUV420ToRGB_8u_P3R", D::planes, every<m::yuv_q16>, true,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_YUV420ToRGB_8u_P3R(s.cptr, s.steps.data(), d.ptr, d.step(), r); }},
    {"YUV420ToRGB_8u_P3C3", D::rgb3, every<m::yuv_q13_half_lo>, false,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_YUV420ToRGB_8u_P3C3(s.cptr, d.p(), r); }},
    {"YUV420ToRGB_8u_P3", D::planes, every<m::yuv_q16>, false, [](Img& s, Img& d, DaxoiSize r) { return DAXOI_YUV420ToRGB_8u_P3(s.cptr, d.ptr, r); }},
};
// Finds a row of kCases by its name field.
const Case& named(const std::string& n) { return image_test::find_named(kCases, n); }

// Source planes: Y rows of w, chroma rows of floor(w/2) (steps with a random
// gap in the step forms, exact in the contiguous ones).
Img make_src(const Case& c, int w, int h, std::mt19937& rng, bool tight = false) {
    // Contiguous forms take no steps, so their planes must be exactly as wide as the rows.
    tight = tight || !c.steps;
    // The max keeps a width or height of 1 from giving an empty chroma plane.
    const int cw = std::max(1, w / 2), ch = std::max(1, h / 2);
    return Img({any_step(w, rng, tight), any_step(cw, rng, tight), any_step(cw, rng, tight)}, {h, ch, ch}, rng);
}

// src and dst are taken by value, so the model works on copies and the caller's images stay as
// they were.
Img expected(const Case& c, Img src, Img dst, DaxoiSize roi) {
    const int cw = roi.width / 2;
    // Only the even part is written. Example 5 x 3: rows 0-1, columns 0-3; column 4 and row 2 keep
    // their old bytes.
    for (int y = 0; y < roi.height / 2 * 2; ++y)
        for (int x = 0; x < cw * 2; ++x) {
            // Each pixel uses the formula of its chroma column x / 2, and all four pixels of a
            // square share the chroma at (y / 2, x / 2).
            const SetFn f = c.rule(x / 2, cw);
            put(dst, c.dst, y, x, f(src.at(0, y, x), src.at(1, y / 2, x / 2), src.at(2, y / 2, x / 2)), 0);
        }
    return dst;
}

void run_and_compare(const Case& c, Img& src, Img& dst, DaxoiSize roi) {
    const Img want = expected(c, src, dst, roi);
    const Img src0 = src;
    const bool odd = roi.width % 2 || roi.height % 2;
    // An odd width or height must give the warning and still convert the even part.
    ASSERT_EQ(c.call(src, dst, roi), odd ? DAXO_STS_ODD_SIZE_WARN : DAXO_STS_NO_ERR) << c.name << " " << roi.width << "x" << roi.height;
    ASSERT_TRUE(dst.same(want)) << c.name << " " << roi.width << "x" << roi.height << ": " << dst.diff(want);
    // The source must be read-only.
    ASSERT_TRUE(src.same(src0)) << c.name;
}

class ToRgb420 : public ::testing::TestWithParam<Case> {};

TEST_P(ToRgb420, RandomImagesEveryWidth) {
    const Case& c = GetParam();
    std::mt19937 rng(420);
    for (int w : colour_test::test_widths()) {
        // Width 1 has no even part and is refused outright (see the width-1 case in Orders), so it
        // does not fit this comparison.
        if (w == 1) continue;
        // Heights 2 and 3 cover even and odd; the third height is 4 for wide images, 5 otherwise.
        for (int h : {2, 3, w > 100 ? 4 : 5}) {
            Img src = make_src(c, w, h, rng);
            Img dst = make_dst(c.dst, w, h, rng, !c.steps);
            run_and_compare(c, src, dst, {w, h});
        }
    }
}
INSTANTIATE_TEST_SUITE_P(All, ToRgb420, ::testing::ValuesIn(kCases), [](const auto& i) { return std::string(i.param.name); });

// Every (Y, U, V) through the sets reached only through 2 x 2 squares: each
// square holds four Y values and one chroma.
class ToRgb420Sweep : public ::testing::TestWithParam<const char*> {};
TEST_P(ToRgb420Sweep, AllInputs) {
    const Case& c = named(GetParam());
    const std::vector<std::uint32_t> colours = sweep_colours();
    std::mt19937 rng(10);
    // Four colours per 2 x 2 square make one image consume w * h colours, which is exactly the
    // step of base.
    const int w = 256, h = 512;  // 2^17 pixels per image
    for (std::size_t base = 0; base < colours.size(); base += std::size_t(w) * h) {
        Img src = make_src(c, w, h, rng, true);
        // Square (j, i) takes the colours base + 4 (i w/2 + j) + 0..3 as
        // its four Y values and the first one's chroma.
        for (int i = 0; i < h / 2; ++i)
            for (int j = 0; j < w / 2; ++j) {
                const std::size_t q = base + 4 * (std::size_t(i) * (w / 2) + j);
                // Colour k goes to row k / 2 and column k % 2 of the square; past the end of the
                // list the last colour repeats.
                for (int k = 0; k < 4; ++k) src.at(0, 2 * i + k / 2, 2 * j + k % 2) = std::uint8_t(colours[std::min(colours.size() - 1, q + k)]);
                const std::uint32_t v = colours[std::min(colours.size() - 1, q)];
                // Bits 8-15 of the square's first colour give U and bits 16-23 give V, the same
                // packing read for Y from the low byte.
                src.at(1, i, j) = std::uint8_t(v >> 8), src.at(2, i, j) = std::uint8_t(v >> 16);
            }
        Img dst = make_dst(c.dst, w, h, rng, true);
        run_and_compare(c, src, dst, {w, h});
        // Stops at the first failing image rather than reporting every later one.
        if (HasFatalFailure()) return;
    }
}
// Only these two forms run the full sweep.
INSTANTIATE_TEST_SUITE_P(Sets, ToRgb420Sweep, ::testing::Values("YUV420ToBGR_8u_P3C3R", "YUV420ToRGB_8u_P3R"),
                         [](const auto& i) { return std::string(i.param); });

// A uniform image: the R, G, B of every pixel in row-major order.
std::vector<Rgb> uniform(const Case& c, int w, int h, int Y, int U, int V, DaxoStatus want) {
    std::mt19937 rng(3);
    Img src = make_src(c, w, h, rng, true);
    // Zeroing every plane, gaps included, leaves no stray chroma.
    for (auto& p : src.pl) std::fill(p.mem.begin(), p.mem.end(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) src.at(0, y, x) = std::uint8_t(Y);
    // The max matches make_src, so width or height 1 still sets the single chroma sample.
    for (int y = 0; y < std::max(1, h / 2); ++y)
        for (int x = 0; x < std::max(1, w / 2); ++x) src.at(1, y, x) = std::uint8_t(U), src.at(2, y, x) = std::uint8_t(V);
    Img dst = make_dst(c.dst, w, h, rng, true);
    EXPECT_EQ(c.call(src, dst, {w, h}), want) << c.name;
    std::vector<Rgb> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (c.dst == D::planes) {
                out.push_back({dst.at(0, y, x), dst.at(1, y, x), dst.at(2, y, x)});
            } else {
                const int n = dst_bytes(c.dst);
                const std::uint8_t* p = &dst.at(0, y, std::int64_t(x) * n);
                // In BGR order R and B swap places; packed layouts are read as B, G, R for bgr3
                // and R, G, B otherwise.
                out.push_back({c.dst == D::bgr3 ? p[2] : p[0], p[1], c.dst == D::bgr3 ? p[0] : p[2]});
                // The fourth byte of AC4 output must be 0, but only inside the even part the
                // function writes.
                if (n == 4 && x < w / 2 * 2 && y < h / 2 * 2) {
                    EXPECT_EQ(p[3], 0);
                }
            }
        }
    return out;
}

TEST(ToRgb420Values, Documented) {
    // The same input gives G 175 through BGR C3R and 174 through RGB C3R, because their formulas
    // differ in rounding.
    auto o = uniform(named("YUV420ToBGR_8u_P3C3R"), 4, 2, 64, 0, 23, DAXO_STS_NO_ERR);
    EXPECT_EQ(o[0].g, 175);
    o = uniform(named("YUV420ToRGB_8u_P3C3R"), 4, 2, 64, 0, 23, DAXO_STS_NO_ERR);
    EXPECT_EQ(o[0].g, 174);
    for (int w : {6, 8}) {
        // At width 6 the last chroma column (pixels 4 and 5) uses the other formula of ac4_rule
        // and gives 186; at width 8 every column gives 187.
        o = uniform(named("YUV420ToRGB_8u_P3AC4R"), w, 2, 64, 0, 4, DAXO_STS_NO_ERR);
        for (int x = 0; x < w; ++x) EXPECT_EQ(o[x].g, w == 8 || x < 4 ? 187 : 186) << w << " " << x;
    }
    for (const Case& c : kCases) {
        o = uniform(c, 4, 2, 128, 128, 128, DAXO_STS_NO_ERR);
        // Index 5 is row 1, column 1, the last pixel of the first 2 x 2 square.
        EXPECT_EQ(o[5].r, 128) << c.name;
        o = uniform(c, 4, 2, 16, 128, 128, DAXO_STS_NO_ERR);
        EXPECT_EQ(o[5].g, 16) << c.name;
        // Width 3, height 3: only the 2 x 2 square is written.
        std::mt19937 rng(1);
        // A fixed seed, so a mismatch reproduces.
        Img src = make_src(c, 3, 3, rng, true), dst = make_dst(c.dst, 3, 3, rng, true);
        const Img want = expected(c, src, dst, {3, 3});
        EXPECT_EQ(c.call(src, dst, {3, 3}), DAXO_STS_ODD_SIZE_WARN) << c.name;
        EXPECT_TRUE(dst.same(want)) << c.name << ": " << dst.diff(want);
    }
}

TEST(ToRgb420Checks, Orders) {
    std::mt19937 rng(6);
    // Builds 10 x 2 images, overwrites the given source steps and the destination step, optionally
    // nulls the V plane (1) or the first destination plane (2), and returns the status.
    const auto status = [&](const char* fn, int w, int h, std::vector<int> ss, int ds, int null_what = 0) {
        const Case& c = named(fn);
        Img src = make_src(c, 10, 2, rng, true);
        Img dst = make_dst(c.dst, 10, 2, rng, true);
        const Img before = dst;
        for (std::size_t i = 0; i < ss.size(); ++i) src.steps[i] = ss[i];
        dst.steps[0] = ds;
        if (null_what == 1) src.cptr[2] = nullptr;
        if (null_what == 2) dst.ptr[0] = nullptr;
        const DaxoStatus st = c.call(src, dst, {w, h});
        // Any refusal must leave the destination bytes unchanged.
        if (st != DAXO_STS_NO_ERR && st != DAXO_STS_ODD_SIZE_WARN) {
            EXPECT_TRUE(dst.same(before)) << fn;
        }
        return st;
    };
    // Chroma rows need floor(10 / 2) = 5 bytes, so a U step of 9 is accepted.
    EXPECT_EQ(status("YUV420ToRGB_8u_P3R", 10, 2, {10, 9, 5}, 10), DAXO_STS_NO_ERR);  // chroma rows of floor(w/2)
    EXPECT_EQ(status("YUV420ToRGB_8u_P3R", 10, 2, {10, 4, 5}, 10), DAXO_STS_STEP_SIZE_ERR);
    EXPECT_EQ(status("YUV420ToRGB_8u_P3R", 0, 2, {10, 5, 5}, 10), DAXO_STS_SIZE_ERR);
    // With height 1 and a Y step of 9, the planar form reports the short step while the packed
    // form on the next line reports the size.
    EXPECT_EQ(status("YUV420ToRGB_8u_P3R", 10, 1, {9, 5, 5}, 10), DAXO_STS_STEP_SIZE_ERR);
    EXPECT_EQ(status("YUV420ToRGB_8u_P3C3R", 10, 1, {9, 5, 5}, 30), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(status("YUV420ToRGB_8u_P3C3R", 1, 2, {10, 5, 5}, 30), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(status("YUV420ToRGB_8u_P3C3R", 10, 2, {10, 5, 5}, 29), DAXO_STS_STEP_SIZE_ERR);
    EXPECT_EQ(status("YUV420ToRGB_8u_P3AC4R", 10, 2, {10, 5, 5}, 39), DAXO_STS_STEP_SIZE_ERR);
    // A zero chroma step gets its own status, not the short-step one.
    EXPECT_EQ(status("YUV420ToBGR_8u_P3C3R", 10, 2, {10, 0, 5}, 30), DAXO_STS_STEP_ERR);
    // The null V plane wins over its zero step.
    EXPECT_EQ(status("YUV420ToBGR_8u_P3C3R", 10, 2, {10, 5, 0}, 30, 1), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(status("YUV420ToRGB_8u_P3C3", 1, 2, {}, 0), DAXO_STS_SIZE_ERR);
    // The null destination wins over height 1.
    EXPECT_EQ(status("YUV420ToRGB_8u_P3", 2, 1, {}, 0, 2), DAXO_STS_NULL_PTR_ERR);
    // Width 0x30000000 needs 0x90000000 destination bytes per row, more than any int step, so even
    // the largest step is too short.
    EXPECT_EQ(status("YUV420ToRGB_8u_P3C3R", 0x30000000, 2, {0x7fffffff, 0x7fffffff, 0x7fffffff}, 0x7fffffff), DAXO_STS_STEP_SIZE_ERR);
    const int steps[3] = {10, 5, 5};
    std::uint8_t b[64] = {};
    const std::uint8_t* planes[3] = {b, b, b};
    // Null step array and null plane array are each refused.
    EXPECT_EQ(DAXOI_YUV420ToRGB_8u_P3C3R(planes, nullptr, b, 30, {10, 2}), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOI_YUV420ToRGB_8u_P3C3R(nullptr, steps, b, 30, {10, 2}), DAXO_STS_NULL_PTR_ERR);
}

// Width 5, height 4 through the contiguous packed form: Y with row stride
// 5, U and V with 2, destination 15; column 4 untouched.
TEST(ToRgb420Values, ContiguousOddWidth) {
    std::mt19937 rng(8);
    const Case& c = named("YUV420ToRGB_8u_P3C3");
    // Planes with strides 5, 2, 2 and heights 4, 2, 2, and one destination plane with stride 15
    // and 4 rows, matching the contiguous layout.
    Img src({5, 2, 2}, {4, 2, 2}, rng), dst({15}, {4}, rng);
    const Img want = expected(c, src, dst, {5, 4});
    EXPECT_EQ(c.call(src, dst, {5, 4}), DAXO_STS_ODD_SIZE_WARN);
    EXPECT_TRUE(dst.same(want)) << dst.diff(want);
}

// ---- I420 frames ------------------------------------------------------------------------------

struct Frame {
    // src holds the I420 frame with 32 spare bytes; dst is written from offset 32, leaving guard
    // bytes before and after the output.
    std::vector<std::uint8_t> src, dst;
};
Frame i420_frame(int w, int h, std::mt19937& rng) {
    Frame f;
    f.src.resize(std::size_t(w) * h * 3 / 2 + 32);
    f.dst.resize(std::size_t(w) * h * 3 + 64);
    for (auto& b : f.src) b = std::uint8_t(rng());
    for (auto& b : f.dst) b = std::uint8_t(rng());
    return f;
}
// The frame is Y (n bytes), then U (n / 4) and V (n / 4); pixel (r, x) uses chroma (r / 2) * (w /
// 2) + x / 2.
std::vector<std::uint8_t> i420_expected(const Frame& f, int w, int h, bool bgr) {
    std::vector<std::uint8_t> d = f.dst;
    const std::size_t n = std::size_t(w) * h;
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            const std::size_t c = std::size_t(r / 2) * (w / 2) + x / 2;
            const Rgb o = m::i420(f.src[std::size_t(r) * w + x], f.src[n + c], f.src[n + n / 4 + c]);
            std::uint8_t* p = &d[32 + 3 * (std::size_t(r) * w + x)];
            p[0] = std::uint8_t(bgr ? o.b : o.r), p[1] = std::uint8_t(o.g), p[2] = std::uint8_t(bgr ? o.r : o.b);
        }
    return d;
}

TEST(ToRgbI420, AgainstModel) {
    std::mt19937 rng(1420);
    // The 1920-wide case and the widest one are included; the widest is 334 when emulated and 2046
    // otherwise.
    std::vector<std::pair<int, int>> sizes = {{2, 2}, {18, 2}, {16, 4}, {34, 6}, {40, 2}, {1920, 2}, {colour_test::kEmulated ? 334 : 2046, 4}};
    // Every even width from 2 to 40, each with height 2 or 4.
    for (int w = 2; w <= 40; w += 2) sizes.push_back({w, 2 + 2 * int(rng() % 2)});
    for (const auto& [w, h] : sizes)
        for (const bool bgr : {false, true}) {
            Frame f = i420_frame(w, h, rng);
            const auto want = i420_expected(f, w, h, bgr);
            const auto fn = bgr ? DAXOI_YCbCrI420ToBGR24_8u : DAXOI_YCbCrI420ToRGB24_8u;
            ASSERT_EQ(fn(f.src.data(), f.dst.data() + 32, w, h), DAXO_STS_NO_ERR);
            // Comparing the whole buffer also checks the guard bytes on both sides.
            ASSERT_TRUE(f.dst == want) << w << "x" << h << " bgr " << bgr;
        }
}

TEST(ToRgbI420, AllInputs) {
    // Every (Y, U, V): a 256-wide frame whose 2 x 2 squares take four Y
    // values and one chroma.
    const std::vector<std::uint32_t> colours = sweep_colours();
    std::mt19937 rng(5);
    const int w = 256, h = 512;
    for (std::size_t base = 0; base < colours.size(); base += std::size_t(w) * h) {
        Frame f = i420_frame(w, h, rng);
        const std::size_t n = std::size_t(w) * h;
        for (int i = 0; i < h / 2; ++i)
            for (int j = 0; j < w / 2; ++j) {
                const std::size_t q = base + 4 * (std::size_t(i) * (w / 2) + j);
                for (int k = 0; k < 4; ++k) f.src[std::size_t(2 * i + k / 2) * w + 2 * j + k % 2] = std::uint8_t(colours[std::min(colours.size() - 1, q + k)]);
                const std::uint32_t v = colours[std::min(colours.size() - 1, q)];
                // U goes at n plus the square's index and V at n + n / 4 plus the same index.
                f.src[n + std::size_t(i) * (w / 2) + j] = std::uint8_t(v >> 8), f.src[n + n / 4 + std::size_t(i) * (w / 2) + j] = std::uint8_t(v >> 16);
            }
        const auto want = i420_expected(f, w, h, false);
        ASSERT_EQ(DAXOI_YCbCrI420ToRGB24_8u(f.src.data(), f.dst.data() + 32, w, h), DAXO_STS_NO_ERR);
        ASSERT_TRUE(f.dst == want);
    }
}

TEST(ToRgbI420, Values) {
    const struct {
        int Y, U, V, r, g, b;
    } t[] = {{16, 128, 128, 0, 0, 0}, {235, 128, 128, 255, 255, 255}, {80, 128, 128, 75, 75, 75}, {255, 255, 255, 255, 125, 255}, {0, 0, 0, 0, 135, 0}};
    for (const auto& v : t) {
        // A 2 x 2 I420 frame: four Y bytes, then one U, then one V.
        std::uint8_t src[6] = {std::uint8_t(v.Y), std::uint8_t(v.Y), std::uint8_t(v.Y), std::uint8_t(v.Y), std::uint8_t(v.U), std::uint8_t(v.V)};
        std::uint8_t rgb[12], bgr[12];
        ASSERT_EQ(DAXOI_YCbCrI420ToRGB24_8u(src, rgb, 2, 2), DAXO_STS_NO_ERR);
        ASSERT_EQ(DAXOI_YCbCrI420ToBGR24_8u(src, bgr, 2, 2), DAXO_STS_NO_ERR);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(rgb[3 * p], v.r);
            EXPECT_EQ(rgb[3 * p + 1], v.g);
            EXPECT_EQ(rgb[3 * p + 2], v.b);
            EXPECT_EQ(bgr[3 * p], v.b);
            EXPECT_EQ(bgr[3 * p + 2], v.r);
        }
    }
    std::uint8_t b[64] = {}, d[64];
    std::fill(d, d + 64, 7);
    // Unlike the planar forms, odd sizes here are an error, not a warning.
    EXPECT_EQ(DAXOI_YCbCrI420ToRGB24_8u(b, d, 3, 2), DAXO_STS_ODD_SIZE_ERR);
    EXPECT_EQ(DAXOI_YCbCrI420ToRGB24_8u(b, d, 2, 5), DAXO_STS_ODD_SIZE_ERR);
    EXPECT_EQ(DAXOI_YCbCrI420ToBGR24_8u(b, d, 0, 2), DAXO_STS_SIZE_ERR);
    // A negative width is reported as a size error before the odd height 5.
    EXPECT_EQ(DAXOI_YCbCrI420ToBGR24_8u(b, d, -3, 5), DAXO_STS_SIZE_ERR);
    // The null destination wins over height 0.
    EXPECT_EQ(DAXOI_YCbCrI420ToBGR24_8u(b, nullptr, 3, 0), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOI_YCbCrI420ToRGB24_8u(nullptr, d, 2, 2), DAXO_STS_NULL_PTR_ERR);
    // None of the refused calls may have written to d.
    for (std::uint8_t x : d) EXPECT_EQ(x, 7);
}

// ---- round trips ------------------------------------------------------------------------------

// Images uniform over each 2 x 2 square: BGR to I420 planes, the planes as
// one contiguous frame, and back to BGR24; YUV 4:2:0 likewise.
TEST(ToRgb420Values, RoundTrip) {
    std::mt19937 rng(13);
    // 36 x 6 keeps every dimension even, so no pixel is left unconverted.
    const int w = 36, h = 6;
    std::vector<std::uint8_t> bgr(3 * w * h), frame(w * h * 3 / 2), back(3 * w * h);
    // Each 2 x 2 square is uniform per channel, so the chroma subsampling loses nothing.
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2)
            for (int k = 0; k < 3; ++k) {
                const std::uint8_t v = std::uint8_t(rng());
                for (int q = 0; q < 4; ++q) bgr[3 * ((y + q / 2) * w + x + q % 2) + k] = v;
            }
    // Plane pointers into one buffer in I420 order, so the conversion's output is directly a
    // contiguous frame.
    std::uint8_t* planes[3] = {frame.data(), frame.data() + w * h, frame.data() + w * h + w * h / 4};
    const int steps[3] = {w, w / 2, w / 2};
    ASSERT_EQ(DAXOI_BGRToYCbCr420_8u_C3P3R(bgr.data(), 3 * w, planes, steps, {w, h}), DAXO_STS_NO_ERR);
    ASSERT_EQ(DAXOI_YCbCrI420ToBGR24_8u(frame.data(), back.data(), w, h), DAXO_STS_NO_ERR);
    expect_round_trip(bgr.data(), back.data(), w * h, 3, false);
    // RGB (the same bytes read as R, G, B) through YUV 4:2:0.
    ASSERT_EQ(DAXOI_RGBToYUV420_8u_C3P3R(bgr.data(), 3 * w, planes, steps, {w, h}), DAXO_STS_NO_ERR);
    // The YUV 4:2:0 reader takes const plane pointers.
    const std::uint8_t* cplanes[3] = {planes[0], planes[1], planes[2]};
    ASSERT_EQ(DAXOI_YUV420ToRGB_8u_P3C3R(cplanes, steps, back.data(), 3 * w, {w, h}), DAXO_STS_NO_ERR);
    expect_round_trip(bgr.data(), back.data(), w * h, 4, true);
}

}  // namespace
