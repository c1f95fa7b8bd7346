// BGR to YCbCr 4:2:0 and RGB / BGR to YUV 4:2:0 against the scalar model:
// the split of each row pair between sets, odd sizes, statuses and checks.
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

// One tested conversion: how its source is laid out, which model quad function covers which quads,
// the status it gives for odd sizes, and a call that binds the library function to the harness
// images.
struct Case420 {
    const char* name;
    // expected and WorkedValues read only the first three bytes of each packed pixel.
    int src;  // bytes per packed pixel, 0 for planes
    bool bgr;
    // For example, w = 20 gives 10 quads, and with g = 8 quads 0 to 7 use first and quads 8 and 9
    // use second. w = 2 puts its single quad in second.
    int g;    // the first set takes quads below g * floor(quads / g)
    m::QuadFn first, second;
    DaxoStatus odd;
    // The call takes no step arguments. The flag is passed to any_step for every plane of both
    // images.
    bool contiguous;
    Call call;
};

// The YCbCr forms report an odd width or height as an error and the YUV forms as a warning.
// MatchesModelForEveryWidthAndStep still expects the even part written in either case.
const Case420 kCases[] = {
    {"BGRToYCbCr420_8u_C3P3R", 3, true, 8, m::ycc_q15_quad, m::ycc_q18_quad, DAXO_STS_ODD_SIZE_ERR, false,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_BGRToYCbCr420_8u_C3P3R(s.p(), s.step(), d.ptr, d.steps.data(), r); }},
    {"BGRToYCbCr420_8u_AC4P3R", 4, true, 8, m::ycc_q15_quad, m::ycc_q18_quad, DAXO_STS_ODD_SIZE_ERR, false,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_BGRToYCbCr420_8u_AC4P3R(s.p(), s.step(), d.ptr, d.steps.data(), r); }},
    {"RGBToYUV420_8u_P3R", 0, false, 8, m::yuv_p, m::yuv_p, DAXO_STS_ODD_SIZE_WARN, false,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_RGBToYUV420_8u_P3R(s.cptr, s.step(), d.ptr, d.steps.data(), r); }},
    {"RGBToYUV420_8u_P3", 0, false, 8, m::yuv_p, m::yuv_p, DAXO_STS_ODD_SIZE_WARN, true,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_RGBToYUV420_8u_P3(s.cptr, d.ptr, r); }},
    {"RGBToYUV420_8u_C3P3R", 3, false, 4, m::yuv_k, m::yuv_q<0>, DAXO_STS_ODD_SIZE_WARN, false,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_RGBToYUV420_8u_C3P3R(s.p(), s.step(), d.ptr, d.steps.data(), r); }},
    {"RGBToYUV420_8u_C3P3", 3, false, 4, m::yuv_k, m::yuv_q<2>, DAXO_STS_ODD_SIZE_WARN, true,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_RGBToYUV420_8u_C3P3(s.p(), d.ptr, r); }},
    {"BGRToYUV420_8u_AC4P3R", 4, true, 8, m::yuv_bq, m::yuv_p, DAXO_STS_ODD_SIZE_WARN, false,
     [](Img& s, Img& d, DaxoiSize r) { return DAXOI_BGRToYUV420_8u_AC4P3R(s.p(), s.step(), d.ptr, d.steps.data(), r); }},
};

// A planar source is three planes of w bytes per row; a packed one is a single plane of w * src
// bytes per row.
Img make_src(const Case420& c, int w, int h, std::mt19937& rng) {
    if (c.src == 0) {
        const int st = any_step(w, rng, c.contiguous);
        return Img({st, st, st}, {h, h, h}, rng);
    }
    return Img({any_step(std::int64_t(w) * c.src, rng, c.contiguous)}, {h}, rng);
}
Img make_dst(const Case420& c, int w, int h, std::mt19937& rng) {
    // Chroma planes are half the size in each direction but never smaller than one, so a ROI one
    // pixel wide or high still gets a chroma plane.
    const int cw = std::max(w / 2, 1), ch = std::max(h / 2, 1);
    // Because || stops at true, rng() % 2 is drawn only for cases that are not contiguous; for
    // those, each chroma plane's flag is random.
    return Img({any_step(w, rng, c.contiguous), any_step(cw, rng, c.contiguous || rng() % 2), any_step(cw, rng, c.contiguous || rng() % 2)},
               {h, ch, ch}, rng);
}

// src and dst arrive by value, so the model writes into a copy of the destination, and every byte
// it does not set keeps its prior value.
Img expected(const Case420& c, Img src, Img dst, DaxoiSize roi) {
    // Only whole 2x2 quads are computed, so an odd last row or column is left as it was.
    const int quads = roi.width / 2, first_end = quads / c.g * c.g;
    for (int i = 0; i < roi.height / 2; ++i)
        for (int k = 0; k < quads; ++k) {
            int p[4][3];
            for (int n = 0; n < 4; ++n) {
                // n walks the quad as top-left, top-right, bottom-left, bottom-right: n / 2 picks
                // the row and n % 2 the column.
                const int y = 2 * i + n / 2, x = 2 * k + n % 2;
                for (int j = 0; j < 3; ++j) {
                    const int v = c.src == 0 ? src.at(j, y, x) : src.at(0, y, std::int64_t(x) * c.src + j);
                    // For BGR sources the channel index is reversed, so p always holds R, G, B.
                    p[n][c.bgr ? 2 - j : j] = v;
                }
            }
            // Each quad yields four Y values and one U and one V; the chroma goes to the quad's
            // position in the half-size planes.
            const m::QuadOut o = (k < first_end ? c.first : c.second)(p);
            for (int n = 0; n < 4; ++n) dst.at(0, 2 * i + n / 2, 2 * k + n % 2) = std::uint8_t(o.y[n]);
            dst.at(1, i, k) = std::uint8_t(o.u), dst.at(2, i, k) = std::uint8_t(o.v);
        }
    return dst;
}

class Colour420 : public ::testing::TestWithParam<Case420> {};

TEST_P(Colour420, MatchesModelForEveryWidthAndStep) {
    const Case420& c = GetParam();
    std::mt19937 rng(99);
    for (int w : test_widths())
        for (int h : {2, 3, 4, 7}) {
            // Widths below 2 hold no quad and are skipped. Heights 3 and 7 leave an odd last row.
            if (w < 2) continue;
            const DaxoiSize roi{w, h};
            Img src = make_src(c, w, h, rng), dst = make_dst(c, w, h, rng);
            const Img want = expected(c, src, dst, roi);
            // An odd width or height must return the case's odd status, and the destination must
            // still match the model byte for byte.
            ASSERT_EQ(c.call(src, dst, roi), (w | h) % 2 ? c.odd : DAXO_STS_NO_ERR) << c.name << " " << w << "x" << h;
            ASSERT_TRUE(dst.same(want)) << c.name << " " << w << "x" << h << ": " << dst.diff(want);
        }
}

// Each case runs as its own test, named after its function.
INSTANTIATE_TEST_SUITE_P(All, Colour420, ::testing::ValuesIn(kCases), [](const auto& i) { return std::string(i.param.name); });

// One colour over the whole image: Y of pixel (0, 0) and the first chroma.
struct Worked {
    const char* fn;
    int w, h;
    int rgb[3];
    int y, u, v;
};

TEST(Colour420, WorkedValues) {
    // Width 16 against width 2 for one colour shows the two sets. For BGRToYCbCr420_8u_C3P3R, 16
    // gives eight quads, all in the first set with g = 8, while 2 gives one quad, in the second;
    // hence U of 135 against 134.
    const Worked cases[] = {
        {"BGRToYCbCr420_8u_C3P3R", 16, 2, {0, 0, 15}, 17, 135, 127},
        {"BGRToYCbCr420_8u_C3P3R", 2, 2, {0, 0, 15}, 17, 134, 127},
        {"BGRToYCbCr420_8u_AC4P3R", 16, 2, {0, 0, 5}, -1, 130, 128},
        {"BGRToYCbCr420_8u_AC4P3R", 2, 2, {0, 0, 5}, -1, 130, 127},
        {"BGRToYUV420_8u_AC4P3R", 16, 2, {255, 255, 255}, 254, 128, 128},
        {"BGRToYUV420_8u_AC4P3R", 2, 2, {255, 255, 255}, 255, 128, 128},
        {"BGRToYUV420_8u_AC4P3R", 16, 2, {128, 128, 128}, 127, -1, -1},
        {"RGBToYUV420_8u_C3P3R", 8, 2, {128, 128, 128}, 128, 128, 127},
        {"RGBToYUV420_8u_P3", 4, 2, {255, 0, 0}, 76, 90, 255},
        {"RGBToYUV420_8u_C3P3", 6, 2, {0, 255, 0}, 149, 54, 0},
        {"RGBToYUV420_8u_C3P3R", 8, 2, {0, 0, 255}, 29, 239, 102},
        {"RGBToYUV420_8u_C3P3", 2, 2, {255, 246, 161}, 239, -1, -1},
        {"RGBToYUV420_8u_C3P3R", 2, 2, {255, 246, 161}, 238, -1, -1},
    };
    std::mt19937 rng(1);
    for (const Worked& t : cases) {
        const Case420& c = image_test::find_named(kCases, t.fn);
        Img src = make_src(c, t.w, t.h, rng), dst = make_dst(c, t.w, t.h, rng);
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x)
                for (int k = 0; k < 3; ++k) {
                    // t.rgb is listed as R, G, B; kk puts each channel where a BGR source keeps
                    // it.
                    const int kk = c.bgr ? 2 - k : k;
                    if (c.src == 0) src.at(kk, y, x) = std::uint8_t(t.rgb[k]);
                    else src.at(0, y, std::int64_t(x) * c.src + kk) = std::uint8_t(t.rgb[k]);
                }
        ASSERT_EQ(c.call(src, dst, {t.w, t.h}), DAXO_STS_NO_ERR) << t.fn;
        const int want[3] = {t.y, t.u, t.v};
        for (int k = 0; k < 3; ++k) {
            // A negative value marks an output that is not checked.
            if (want[k] < 0) continue;
            EXPECT_EQ(dst.at(k, 0, 0), want[k]) << t.fn << " " << t.w << " plane " << k;
        }
    }
}

struct Check420 {
    const char* fn;
    int null_what;  // -1 none, 0 source, 1 destination plane array, 2 + k plane k, 9 step array
    DaxoiSize roi;
    int srcStep, yStep, cStep;
    DaxoStatus want;
};
// The check order differs between functions. A width of 1 with zero steps is a size error for
// BGRToYCbCr420_8u_C3P3R, but a zero chroma step is a step error first for RGBToYUV420_8u_P3R. A
// zero source step outranks a null step array, and height 1 outranks a short source step.
const Check420 kChecks[] = {
    {"BGRToYCbCr420_8u_C3P3R", -1, {1, 2}, 0, 0, 0, DAXO_STS_SIZE_ERR},
    {"BGRToYCbCr420_8u_C3P3R", -1, {2, 2}, 0, 2, 1, DAXO_STS_STEP_ERR},
    {"BGRToYCbCr420_8u_C3P3R", -1, {16, 2}, 47, 16, 8, DAXO_STS_STEP_SIZE_ERR},
    {"BGRToYCbCr420_8u_C3P3R", -1, {16, 2}, 48, 16, 8, DAXO_STS_NO_ERR},
    {"BGRToYCbCr420_8u_C3P3R", -1, {16, 2}, 48, 16, 7, DAXO_STS_STEP_SIZE_ERR},
    {"BGRToYCbCr420_8u_AC4P3R", -1, {16, 2}, 63, 16, 8, DAXO_STS_STEP_SIZE_ERR},
    {"BGRToYCbCr420_8u_AC4P3R", 9, {16, 2}, 64, 16, 8, DAXO_STS_NULL_PTR_ERR},
    {"RGBToYUV420_8u_P3R", -1, {1, 2}, 2, 2, 0, DAXO_STS_STEP_ERR},
    {"RGBToYUV420_8u_P3R", -1, {1, 2}, 1, 1, 1, DAXO_STS_SIZE_ERR},
    {"RGBToYUV420_8u_P3R", -1, {4, 1}, 3, 4, 2, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYUV420_8u_P3R", 9, {4, 2}, 0, 4, 2, DAXO_STS_STEP_ERR},
    {"RGBToYUV420_8u_P3R", 9, {4, 2}, 4, 4, 2, DAXO_STS_NULL_PTR_ERR},
    {"RGBToYUV420_8u_C3P3R", -1, {1, 2}, 1, 1, 1, DAXO_STS_SIZE_ERR},
    {"RGBToYUV420_8u_C3P3R", -1, {8, 2}, 24, 8, 3, DAXO_STS_STEP_SIZE_ERR},
    {"RGBToYUV420_8u_C3P3R", -1, {8, 2}, 24, 8, 4, DAXO_STS_NO_ERR},
    {"RGBToYUV420_8u_C3P3R", 3, {8, 2}, 0, 8, 4, DAXO_STS_NULL_PTR_ERR},
    {"BGRToYUV420_8u_AC4P3R", -1, {8, 2}, 31, 8, 4, DAXO_STS_STEP_SIZE_ERR},
    {"BGRToYUV420_8u_AC4P3R", -1, {8, 1}, 31, 8, 4, DAXO_STS_SIZE_ERR},
    {"RGBToYUV420_8u_C3P3", -1, {2, 1}, 0, 0, 0, DAXO_STS_SIZE_ERR},
    {"RGBToYUV420_8u_P3", 4, {2, 1}, 0, 0, 0, DAXO_STS_NULL_PTR_ERR},
};

// The contiguous packed source and the three planes in one block: a plane
// sharing a byte with the source gives 625 with nothing written; planes that
// only touch it give what separate images give.
TEST(Colour420, PlanesOverThePackedSource) {
    // Ten by four pixels: 120 source bytes, 40 Y bytes and 10 bytes for each chroma plane.
    constexpr int w = 10, h = 4, src_bytes = 3 * w * h, y_bytes = w * h, c_bytes = (w / 2) * (h / 2);
    struct Case { int at[3]; bool refused; };  // each plane's first byte, from the source's
    // Each refused case shares at least one byte with the source: Y at its start, U over its last
    // byte, V at byte 7, or Y ending on its first byte. The accepted cases place planes right
    // after the source, or Y and U just before it with V after.
    const Case cases[] = {{{0, src_bytes, src_bytes + y_bytes}, true},
                          {{src_bytes, src_bytes - 1, src_bytes + y_bytes}, true},
                          {{src_bytes, src_bytes + y_bytes, 7}, true},
                          {{-y_bytes + 1, src_bytes, src_bytes + c_bytes}, true},
                          {{src_bytes, src_bytes + y_bytes, src_bytes + y_bytes + c_bytes}, false},
                          {{-y_bytes, -y_bytes - c_bytes, src_bytes}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "planes at bytes " << c.at[0] << ", " << c.at[1] << ", " << c.at[2]);
        // mem holds three source sizes with the source in the middle, so every plane in the table,
        // spanning offsets from -50 up to 179, stays inside.
        std::vector<std::uint8_t> mem(std::size_t(3 * src_bytes));
        for (std::size_t i = 0; i < mem.size(); ++i) mem[i] = static_cast<std::uint8_t>(i * 53 + 7);
        std::uint8_t* src = mem.data() + src_bytes;
        std::uint8_t* const planes[3] = {src + c.at[0], src + c.at[1], src + c.at[2]};
        const int sizes[3] = {y_bytes, c_bytes, c_bytes};
        // separate images with the same bytes
        std::vector<std::uint8_t> ss(src, src + src_bytes), sy(planes[0], planes[0] + y_bytes), su(planes[1], planes[1] + c_bytes),
            sv(planes[2], planes[2] + c_bytes);
        std::uint8_t* const splanes[3] = {sy.data(), su.data(), sv.data()};
        // The reference result comes from separate copies of the same bytes. want is then mem with
        // each plane's reference output copied in at that plane's place.
        ASSERT_EQ(DAXOI_RGBToYUV420_8u_C3P3(ss.data(), splanes, DaxoiSize{w, h}), 0);
        std::vector<std::uint8_t> want = mem;
        for (int k = 0; k < 3; ++k) std::memcpy(&want[std::size_t(planes[k] - mem.data())], splanes[k], std::size_t(sizes[k]));
        const std::vector<std::uint8_t> before = mem;
        expect_refused_or(DAXOI_RGBToYUV420_8u_C3P3(src, planes, DaxoiSize{w, h}), c.refused, mem, before, want);
    }
}

TEST(Colour420, CheckOrderAndNothingWrittenOnFailure) {
    std::mt19937 rng(6);
    for (const Check420& t : kChecks) {
        const Case420& c = image_test::find_named(kCases, t.fn);
        // The images are made at least 2 by 2 so they can be allocated even when the ROI under
        // test is smaller.
        const int w = std::max(t.roi.width, 2), h = std::max(t.roi.height, 2);
        Img src = make_src(c, w, h, rng), dst = make_dst(c, w, h, rng);
        // Contiguous calls take no steps, so only the other cases get the row's steps. All source
        // planes share srcStep, and both chroma planes share cStep.
        if (!c.contiguous) {
            for (auto& st : src.steps) st = t.srcStep;
            dst.steps = {t.yStep, t.cStep, t.cStep};
        }
        if (t.null_what == 0) src.ptr[0] = nullptr, src.cptr[0] = nullptr;
        if (t.null_what >= 2 && t.null_what < 9) dst.ptr[t.null_what - 2] = nullptr;
        const Img before = dst;
        DaxoStatus st;
        // A null step array cannot go through c.call, so these rows call the function directly.
        // The table uses 9 only for RGBToYUV420_8u_P3R and BGRToYCbCr420_8u_AC4P3R.
        if (t.null_what == 9 && c.src == 0) st = DAXOI_RGBToYUV420_8u_P3R(src.cptr, t.srcStep, dst.ptr, nullptr, t.roi);
        else if (t.null_what == 9) st = DAXOI_BGRToYCbCr420_8u_AC4P3R(src.p(), t.srcStep, dst.ptr, nullptr, t.roi);
        else st = c.call(src, dst, t.roi);
        EXPECT_EQ(st, t.want) << t.fn << " " << t.roi.width << "x" << t.roi.height;
        if (t.want != DAXO_STS_NO_ERR) {
            // A refused call must leave every destination byte as it was.
            EXPECT_TRUE(dst.same(before)) << t.fn;
        }
    }
}

}  // namespace

namespace {

// The subsampled forms on uniform colour (every pixel of the pair or quad
// alike) against the textbook formulas: within one of the rounded, clamped
// value; two for the luma of the BGR 4:2:0 block form and forms 7 (Y, V) and
// 9 (V) of YUV 4:2:2, which truncate more.
TEST(ColourModel, SubsampledFormsNearTextbook) {
    struct PairForm {
        m::PairFn f;
        bool yuv;
        int ty, tv;
    };
    const PairForm pairs[] = {{m::ycc_q15_pair, false, 1, 1}, {m::ycc_q17_pair<16384>, false, 1, 1}, {m::ycc_q17_pair<65536>, false, 1, 1},
                              {m::yuv_f1, true, 1, 1}, {m::yuv_f2, true, 1, 1}, {m::yuv_f4, true, 1, 1}, {m::yuv_f5, true, 1, 1},
                              {m::yuv_f6, true, 1, 1}, {m::yuv_f7, true, 2, 2}};
    struct LoneForm {
        m::LoneFn f;
        bool yuv, has_v;
        int tv;
    };
    const LoneForm lones[] = {{m::ycc_lone<8192>, false, true, 1}, {m::ycc_lone<32768>, false, true, 1}, {m::yuv_f3, true, false, 1},
                              {m::yuv_f8, true, true, 1}, {m::yuv_f9, true, true, 2}};
    struct QuadForm {
        m::QuadFn f;
        bool yuv;
        int ty;
    };
    const QuadForm quads[] = {{m::ycc_q15_quad, false, 1}, {m::ycc_q18_quad, false, 1}, {m::yuv_p, true, 1},
                              {m::yuv_k, true, 1},         {m::yuv_q<0>, true, 1},      {m::yuv_q<2>, true, 1}, {m::yuv_bq, true, 2}};
    // The grid takes every third red, every fifth green and every seventh blue: 86 × 52 × 37 =
    // 165,464 colours.
    for (int r = 0; r < 256; r += 3)
        for (int g = 0; g < 256; g += 5)
            for (int b = 0; b < 256; b += 7) {
                const m::Out ycc = m::textbook_ycc(r, g, b), yuv = m::textbook_yuv(r, g, b);
                for (const auto& p : pairs) {
                    // A pair form gets the same pixel twice, so both Y values must agree, and U
                    // must be within one of the formula for every form.
                    const m::PairOut o = p.f(r, g, b, r, g, b);
                    const m::Out& t = p.yuv ? yuv : ycc;
                    ASSERT_LE(std::abs(o.y0 - t.y), p.ty) << r << " " << g << " " << b;
                    ASSERT_EQ(o.y0, o.y1);
                    ASSERT_LE(std::abs(o.u - t.u), 1) << r << " " << g << " " << b;
                    ASSERT_LE(std::abs(o.v - t.v), p.tv) << r << " " << g << " " << b;
                }
                for (const auto& l : lones) {
                    // Lone forms whose has_v is false return no V worth checking, so only Y and U
                    // are compared.
                    const m::Out o = l.f(r, g, b), &t = l.yuv ? yuv : ycc;
                    ASSERT_LE(std::abs(o.y - t.y), 1);
                    ASSERT_LE(std::abs(o.u - t.u), 1) << r << " " << g << " " << b;
                    if (l.has_v) {
                        ASSERT_LE(std::abs(o.v - t.v), l.tv) << r << " " << g << " " << b;
                    }
                }
                const int px[4][3] = {{r, g, b}, {r, g, b}, {r, g, b}, {r, g, b}};
                for (const auto& q : quads) {
                    // Quad forms get four equal pixels. Only the first Y is compared, with U and V
                    // within one.
                    const m::QuadOut o = q.f(px);
                    const m::Out& t = q.yuv ? yuv : ycc;
                    ASSERT_LE(std::abs(o.y[0] - t.y), q.ty) << r << " " << g << " " << b;
                    ASSERT_LE(std::abs(o.u - t.u), 1) << r << " " << g << " " << b;
                    ASSERT_LE(std::abs(o.v - t.v), 1) << r << " " << g << " " << b;
                }
            }
}

}  // namespace
