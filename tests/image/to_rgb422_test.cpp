// YCbCr and YUV 4:2:2 to RGB, BGR and grey: every byte against the scalar
// model with the column rule of each export and the lone last pixel of an
// odd width, the documented values, the check orders and round trips.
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

// Source layouts: packed byte orders (positions of Y0, Cb, Y1, Cr in a
// pair's four bytes) or planes whose chroma rows hold floor(w/2) samples
// (the lone pixel takes the last pair's) or ceil(w/2) (it has its own).
enum class S { ycbcr, ycrcb, cbycr, planar_floor, planar_ceil };
// Byte offsets, inside one pair's four-byte group, of the first Y, Cb, second Y and Cr.
struct Pos {
    int y0, cb, y1, cr;
};
// YCrCb puts Cr at 1 and Cb at 3, and CbYCr starts with Cb. Every other layout, including the
// planar ones, gets the 0, 1, 2, 3 order, which only packed sources ever read.
Pos pos(S s) { return s == S::ycrcb ? Pos{0, 3, 2, 1} : s == S::cbycr ? Pos{1, 0, 3, 2} : Pos{0, 1, 2, 3}; }
// Planar sources hold Y, Cb and Cr in three separate planes and do not use the packed byte order
// at all.
bool planar(S s) { return s == S::planar_floor || s == S::planar_ceil; }
// The chroma row length of a planar source. For w = 7, planar_ceil gives 4 samples and
// planar_floor gives 3.
std::int64_t chroma_w(S s, std::int64_t w) { return s == S::planar_ceil ? (w + 1) / 2 : w / 2; }

using PairRule = SetFn (*)(std::int64_t k, std::int64_t w);
using LoneRule = SetFn (*)(std::int64_t w);
using Call = std::function<DaxoStatus(Img&, Img&, DaxoiSize, std::uint8_t)>;

// One export under test: its source layout and destination kind, the model sets for full pairs and
// for the lone pixel, and the status it must return for an odd width. It also records whether
// width 1 is converted, and holds an adapter that gives every export the same call shape.
struct Case {
    const char* name;
    S src;
    D dst;
    PairRule pair;
    LoneRule lone;
    DaxoStatus odd;  // status of an odd width
    // When false, RandomImagesEveryWidth skips width 1 for this export.
    bool width1_ok;
    // The alpha argument reaches the export only through the C2A adapter; the other adapters drop
    // it.
    Call call;
};

// Pair k takes set a while k lies below the largest multiple of g within the pair count w/2, and
// set b otherwise. For g = 8 and w = 18 there are 9 pairs, so pairs 0..7 (pixels 0..15) take a and
// pair 8 takes b.
template <int g, SetFn a, SetFn b> SetFn pairs_below(std::int64_t k, std::int64_t w) { return k < w / 2 / g * g ? a : b; }
// The lone-pixel set here does not depend on the width.
template <SetFn f> SetFn lone_is(std::int64_t) { return f; }
// The packed YUV form uses a different set for a one-pixel row than for the lone pixel after full
// pairs.
SetFn yuv_packed_lone(std::int64_t w) { return w == 1 ? m::yuv_q16 : m::yuv_q16_round; }

// C2 passes a packed source and a packed destination with their single steps; C2A adds the alpha
// byte; C2P writes to three destination planes through d.ptr.
#define C2(fn) [](Img& s, Img& d, DaxoiSize r, std::uint8_t) { return fn(s.p(), s.step(), d.p(), d.step(), r); }
#define C2A(fn) [](Img& s, Img& d, DaxoiSize r, std::uint8_t a) { return fn(s.p(), s.step(), d.p(), d.step(), r, a); }
#define C2P(fn) [](Img& s, Img& d, DaxoiSize r, std::uint8_t) { return fn(s.p(), s.step(), d.ptr, d.step(), r); }
// P3 passes the source plane array with its per-plane step array; P3P also writes to destination
// planes.
#define P3(fn) [](Img& s, Img& d, DaxoiSize r, std::uint8_t) { return fn(s.cptr, s.steps.data(), d.p(), d.step(), r); }
#define P3P(fn) [](Img& s, Img& d, DaxoiSize r, std::uint8_t) { return fn(s.cptr, s.steps.data(), d.ptr, d.step(), r); }

// Packed YCbCr: pairs in whole groups of 8 take the 3-bit set and the remaining pairs take the
// 16-bit set.
constexpr auto kYccPairs = pairs_below<8, m::ycc601_q3, m::ycc601_q16>;
// The plane-output form groups pairs by 2. For w = 2 the single pair falls outside any group, so
// it takes the offset set.
constexpr auto kYccPlanes = pairs_below<2, m::ycc601_q4_floor, m::ycc601_q16_offs>;
// Planar-source YCbCr: groups of 8 pairs, then the offset 16-bit set for the remaining pairs.
constexpr auto kYccPlanar = pairs_below<8, m::ycc601_q3, m::ycc601_q16_offs>;
// Statuses from the odd column: exports marked kWarn must report the odd-size warning for odd
// widths, and the others must report no error.
constexpr DaxoStatus kWarn = DAXO_STS_ODD_SIZE_WARN, kOk = DAXO_STS_NO_ERR;

// The table drives the parameterised tests. The export name is also the lookup key for named(), so
// names must stay unique.
const Case kCases[] = {
    {"YCbCr422ToBGR_8u_C2C3R", S::ycbcr, D::bgr3, kYccPairs, lone_is<m::ycc601_q16>, kWarn, false, C2(DAXOI_YCbCr422ToBGR_8u_C2C3R)},
    {"YCbCr422ToBGR_8u_C2C4R", S::ycbcr, D::bgra, kYccPairs, lone_is<m::ycc601_q16>, kWarn, false, C2A(DAXOI_YCbCr422ToBGR_8u_C2C4R)},
    {"YCbCr422ToBGR_8u_P3C3R", S::planar_floor, D::bgr3, kYccPlanar, lone_is<m::ycc601_q16_offs>, kOk, false, P3(DAXOI_YCbCr422ToBGR_8u_P3C3R)},
    {"YCbCr422ToRGB_8u_C2C3R", S::ycbcr, D::rgb3, kYccPairs, lone_is<m::ycc601_q16>, kOk, true, C2(DAXOI_YCbCr422ToRGB_8u_C2C3R)},
    {"YCbCr422ToRGB_8u_C2C4R", S::ycbcr, D::rgba, kYccPairs, lone_is<m::ycc601_q16>, kOk, true, C2A(DAXOI_YCbCr422ToRGB_8u_C2C4R)},
    {"YCbCr422ToRGB_8u_C2P3R", S::ycbcr, D::planes, kYccPlanes, lone_is<m::ycc601_q16_offs>, kOk, true, C2P(DAXOI_YCbCr422ToRGB_8u_C2P3R)},
    {"YCbCr422ToRGB_8u_P3C3R", S::planar_floor, D::rgb3, kYccPlanar, lone_is<m::ycc601_q16_offs>, kOk, false, P3(DAXOI_YCbCr422ToRGB_8u_P3C3R)},
    {"YCrCb422ToBGR_8u_C2C3R", S::ycrcb, D::bgr3, kYccPairs, lone_is<m::ycc601_q16>, kWarn, true, C2(DAXOI_YCrCb422ToBGR_8u_C2C3R)},
    {"YCrCb422ToBGR_8u_C2C4R", S::ycrcb, D::bgra, kYccPairs, lone_is<m::ycc601_q16>, kWarn, true, C2A(DAXOI_YCrCb422ToBGR_8u_C2C4R)},
    {"YCrCb422ToRGB_8u_C2C3R", S::ycrcb, D::rgb3, kYccPairs, lone_is<m::ycc601_q16>, kWarn, true, C2(DAXOI_YCrCb422ToRGB_8u_C2C3R)},
    {"YCrCb422ToRGB_8u_C2C4R", S::ycrcb, D::rgba, kYccPairs, lone_is<m::ycc601_q16>, kWarn, true, C2A(DAXOI_YCrCb422ToRGB_8u_C2C4R)},
    {"YCrCb422ToRGB_8u_C2P3R", S::ycrcb, D::planes, kYccPlanes, lone_is<m::ycc601_q16_offs>, kWarn, true, C2P(DAXOI_YCrCb422ToRGB_8u_C2P3R)},
    {"CbYCr422ToRGB_8u_C2C3R", S::cbycr, D::rgb3, kYccPairs, lone_is<m::ycc601_q16>, kWarn, true, C2(DAXOI_CbYCr422ToRGB_8u_C2C3R)},
    {"YUV422ToRGB_8u_C2C3R", S::ycbcr, D::rgb3, pairs_below<8, m::yuv_q13_half_lo, m::yuv_q16_round>, yuv_packed_lone, kOk, true,
     C2(DAXOI_YUV422ToRGB_8u_C2C3R)},
    {"YUV422ToRGB_8u_P3C3R", S::planar_ceil, D::rgb3, pairs_below<8, m::yuv_q13_half_lo, m::yuv_q16>, lone_is<m::yuv_q16>, kOk, true,
     P3(DAXOI_YUV422ToRGB_8u_P3C3R)},
    {"YUV422ToRGB_8u_P3AC4R", S::planar_ceil, D::zero4, pairs_below<2, m::yuv_q13_round, m::yuv_q16>, lone_is<m::yuv_q16>, kOk, true,
     P3(DAXOI_YUV422ToRGB_8u_P3AC4R)},
    {"YUV422ToRGB_8u_P3R", S::planar_ceil, D::planes, pairs_below<8, m::yuv_q13_half_lo, m::yuv_q16>, lone_is<m::yuv_q13_lo>, kOk, true,
     P3P(DAXOI_YUV422ToRGB_8u_P3R)},
};

// Looks up a Case by its export name.
const Case& named(const std::string& n) { return image_test::find_named(kCases, n); }

// Planar chroma rows get at least one byte, so a width-1 planar_floor image, whose chroma width is
// 0, still has storage. A packed row needs 2w bytes, two per pixel. The tight flag is passed
// through to any_step.
Img make_src(const Case& c, std::int64_t w, int h, std::mt19937& rng, bool tight = false) {
    if (planar(c.src)) {
        const std::int64_t cw = std::max<std::int64_t>(1, chroma_w(c.src, w));
        return Img({any_step(w, rng, tight), any_step(cw, rng, tight), any_step(cw, rng, tight)}, {h, h, h}, rng);
    }
    return Img({any_step(2 * w, rng, tight)}, {h}, rng);
}

// Y, Cb, Cr of pixel x of row y by the layout and the lone-pixel rule.
struct Ycc {
    int y, cb, cr;
};
// Returns the Y, Cb and Cr the model assigns to pixel x. Lone is true only for x = w-1 when w is
// odd, because only then does x/2 equal w/2.
Ycc read(const Case& c, Img& s, int y, std::int64_t x, std::int64_t w) {
    const std::int64_t k = x / 2;
    const bool lone = k == w / 2;
    if (planar(c.src)) {
        // planar_floor has no chroma sample for the lone pixel and reuses the last pair's. For w =
        // 5 and x = 4, k = 2, and it reads index 1 of the 2-sample chroma row.
        const std::int64_t j = lone && c.src == S::planar_floor ? k - 1 : k;
        return {s.at(0, y, x), s.at(1, y, j), s.at(2, y, j)};
    }
    const Pos p = pos(c.src);
    // g points at the start of pair k's group; for a lone pixel, only the group's first two bytes
    // are inside the row.
    const std::uint8_t* g = &s.at(0, y, 4 * k);
    if (!lone) return {g[x % 2 ? p.y1 : p.y0], g[p.cb], g[p.cr]};
    // The lone pixel: its own chroma byte (position 0 or 1) and the other
    // component from the previous pair, or 128 in a one-pixel row.
    const bool own_cb = p.cb < 2;
    // The chroma byte at offset 0 or 1 belongs to the lone pixel: Cb for YCbCr and CbYCr, Cr for
    // YCrCb.
    const int own = g[own_cb ? p.cb : p.cr];
    // The missing chroma is read at its position minus 4, inside the previous pair's group. For
    // YCbCr that is byte 4k-1, the previous Cr. With no previous pair (width 1) the value is 128.
    const int other = k > 0 ? g[(own_cb ? p.cr : p.cb) - 4] : 128;
    return {g[p.y0], own_cb ? own : other, own_cb ? other : own};
}

// src and dst are taken by value, so the model works on copies. It starts from dst's current
// bytes, so anything put() does not write must stay as it was in the real output.
Img expected(const Case& c, Img src, Img dst, DaxoiSize roi, std::uint8_t alpha) {
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x) {
            const std::int64_t k = x / 2;
            // A pixel whose pair index equals width/2 is the lone pixel and uses the lone rule;
            // all others use the pair rule with their pair index.
            const SetFn f = k == roi.width / 2 ? c.lone(roi.width) : c.pair(k, roi.width);
            const Ycc v = read(c, src, y, x, roi.width);
            put(dst, c.dst, y, x, f(v.y, v.cb, v.cr), alpha);
        }
    return dst;
}

void run_and_compare(const Case& c, Img& src, Img& dst, DaxoiSize roi, std::uint8_t alpha) {
    // The expected image is built before the call because the call overwrites dst.
    const Img want = expected(c, src, dst, roi, alpha);
    const Img src0 = src;
    const DaxoStatus st = c.call(src, dst, roi, alpha);
    // An odd width must give the export's odd status; an even width must give no error.
    ASSERT_EQ(st, roi.width % 2 ? c.odd : DAXO_STS_NO_ERR) << c.name << " " << roi.width << "x" << roi.height;
    ASSERT_TRUE(dst.same(want)) << c.name << " w " << roi.width << ": " << dst.diff(want);
    // The export must leave its source bytes unchanged.
    ASSERT_TRUE(src.same(src0)) << c.name;
}

class ToRgb422 : public ::testing::TestWithParam<Case> {};

// A fixed seed makes every run draw the same images. Widths above 100 use 2 rows to bound run
// time; smaller ones use 1 to 3 rows.
TEST_P(ToRgb422, RandomImagesEveryWidth) {
    const Case& c = GetParam();
    std::mt19937 rng(422);
    for (int w : colour_test::test_widths()) {
        // Exports with width1_ok false reject width 1, and the Orders test checks that separately.
        if (w == 1 && !c.width1_ok) continue;
        const int h = w > 100 ? 2 : 1 + int(rng() % 3);
        Img src = make_src(c, w, h, rng);
        Img dst = make_dst(c.dst, w, h, rng);
        run_and_compare(c, src, dst, {w, h}, std::uint8_t(rng()));
    }
}

// Each instance is named after its export.
INSTANTIATE_TEST_SUITE_P(All, ToRgb422, ::testing::ValuesIn(kCases), [](const auto& i) { return std::string(i.param.name); });

// Every (Y, Cb, Cr) through the sets reached only through pairs: each pair
// holds two Y values and one chroma.
struct Sweep {
    // The export to sweep.
    const char* fn;
    // A width chosen so that every pixel of the sweep takes the same formula set.
    int w;
};
// C2P3R at w = 2 has one pair and none in a group of 2, so it takes the offset set. P3AC4R at 256
// is all groups of 2. P3C3R at 6 has 3 pairs, fewer than 8, so they take yuv_q16. P3R at 1 is only
// the lone pixel.
const Sweep kSweeps[] = {
    {"YCbCr422ToRGB_8u_C2P3R", 2},  // the last pair when floor(w/2) is odd
    {"YUV422ToRGB_8u_P3AC4R", 256},
    {"YUV422ToRGB_8u_P3C3R", 6},
    {"YUV422ToRGB_8u_P3R", 1},      // the lone pixel
};
class ToRgb422Sweep : public ::testing::TestWithParam<Sweep> {};
// The colours are cut into chunks of h rows of w pixels; base is the colour index of the chunk's
// first pixel.
TEST_P(ToRgb422Sweep, AllInputs) {
    const Case& c = named(GetParam().fn);
    const int w = GetParam().w;
    const std::vector<std::uint32_t> colours = sweep_colours();
    std::mt19937 rng(8);
    // Pixel i of the sweep gets Y = colour & 255 and its pair's chroma from
    // the colour of the pair's first pixel: over all colours, each chroma
    // pair meets every Y (the colours run Y fastest).
    for_sweep_chunks(colours.size(), w, [&](std::size_t base, int h) {
        Img src = make_src(c, w, h, rng, true);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Pixels past the end of the colour list repeat the last colour, so the final
                // chunk is still filled.
                const std::size_t i = std::min(colours.size() - 1, base + std::size_t(y) * w + x);
                // An odd pixel takes its chroma from its left neighbour's colour (i-1), so both
                // pixels of a pair share one Cb and Cr.
                const std::uint32_t v = colours[i], pv = colours[x % 2 ? i - 1 : i];
                if (planar(c.src)) {
                    src.at(0, y, x) = std::uint8_t(v);
                    // Chroma byte 1 of the colour goes to Cb and byte 2 to Cr. Both pixels of a
                    // pair write the same chroma sample.
                    src.at(1, y, x / 2) = std::uint8_t(pv >> 8), src.at(2, y, x / 2) = std::uint8_t(pv >> 16);
                } else {
                    const Pos p = pos(c.src);
                    std::uint8_t* g = &src.at(0, y, 4 * (x / 2));
                    g[x % 2 ? p.y1 : p.y0] = std::uint8_t(v);
                    // Only the first pixel of a pair writes chroma, which keeps the pair's chroma
                    // tied to that pixel's colour.
                    if (x % 2 == 0) g[p.cb] = std::uint8_t(pv >> 8);
                    // Cr is left unwritten for a lone pixel.
                    if (x % 2 == 0 && x + 1 < w) g[p.cr] = std::uint8_t(pv >> 16);
                }
            }
        // A tight destination layout is used for every sweep chunk.
        Img dst = make_dst(c.dst, w, h, rng, true);
        // The alpha value only matters for exports that take it.
        run_and_compare(c, src, dst, {w, h}, 0x5A);
    });
}
// Instances are named after the export and the width, because one export may be swept at several
// widths.
INSTANTIATE_TEST_SUITE_P(Sets, ToRgb422Sweep, ::testing::ValuesIn(kSweeps),
                         [](const auto& i) { return std::string(i.param.fn) + "_w" + std::to_string(i.param.w); });

// ---- documented values ----------------------------------------------------------------------

// A row of w pixels, uniform (Y, Cb, Cr) except where `patch` changes it;
// returns the R, G, B of every pixel and the status.
struct Out {
    // The status the export returned.
    DaxoStatus st;
    // One entry per pixel, row by row, always in R, G, B order.
    std::vector<Rgb> px;
};
// Fills every pixel with the same Y, Cb and Cr, then applies patch. It calls the export with alpha
// 200 and returns the status and the decoded pixels. Alpha bytes are checked along the way.
Out run_row(const Case& c, int w, int h, int Y, int Cb, int Cr, const std::function<void(Img&)>& patch = {}) {
    std::mt19937 rng(2);
    Img src = make_src(c, w, h, rng, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (planar(c.src)) {
                src.at(0, y, x) = std::uint8_t(Y);
                // Chroma is written only where the plane has a sample. For planar_floor at w = 5,
                // index 2 does not exist, so the lone pixel relies on the model reading index 1.
                if (x / 2 < chroma_w(c.src, w)) src.at(1, y, x / 2) = std::uint8_t(Cb), src.at(2, y, x / 2) = std::uint8_t(Cr);
            } else {
                const Pos p = pos(c.src);
                std::uint8_t* g = &src.at(0, y, 4 * (x / 2));
                g[x % 2 ? p.y1 : p.y0] = std::uint8_t(Y);
                if (x % 2 == 0) g[p.cb] = std::uint8_t(Cb);
                // A pair writes Cr only when it has a second pixel, because otherwise a YCbCr Cr
                // byte at offset 3 would lie past the row.
                if (x % 2 == 0 && x + 1 < w) g[p.cr] = std::uint8_t(Cr);
                // A lone pixel whose own chroma byte is Cr (YCrCb, Cr at offset 1) gets the
                // requested Cr there. Its Cb then comes from the previous pair's byte 3.
                if (x % 2 == 0 && x + 1 == w && p.cr < 2) g[p.cr] = std::uint8_t(Cr);
            }
        }
    // patch runs after the uniform fill, so it can override single bytes.
    if (patch) patch(src);
    Img dst = make_dst(c.dst, w, h, rng, true);
    Out o{c.call(src, dst, {w, h}, 200), {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (c.dst == D::planes) {
                o.px.push_back({dst.at(0, y, x), dst.at(1, y, x), dst.at(2, y, x)});
            } else {
                const int n = dst_bytes(c.dst);
                const std::uint8_t* p = &dst.at(0, y, std::int64_t(x) * n);
                const bool bgr = c.dst == D::bgr3 || c.dst == D::bgra;
                // BGR destinations are swapped back, so the returned pixels are always in R, G, B
                // order.
                o.px.push_back({bgr ? p[2] : p[0], p[1], bgr ? p[0] : p[2]});
                if (n == 4) {
                    // zero4 destinations must have 0 in the fourth byte, while rgba and bgra carry
                    // the passed alpha of 200.
                    EXPECT_EQ(p[3], c.dst == D::zero4 ? 0 : 200) << c.name;
                }
            }
        }
    return o;
}
// Compares one pixel's three channels and labels any failure with its column.
void expect_px(const Out& o, int x, Rgb want, const std::string& what) {
    EXPECT_EQ(o.px[x].r, want.r) << what << " x " << x;
    EXPECT_EQ(o.px[x].g, want.g) << what << " x " << x;
    EXPECT_EQ(o.px[x].b, want.b) << what << " x " << x;
}

// At w = 18, pixels 0..15 fall in the 8-pair group and give 75, and pair 8 gives 74. At w = 17 the
// lone pixel 16 gives 74, and only the BGR form warns. C2P3R at w = 6 has groups of 2 pairs, so
// pixels 0..3 give 149 and pair 2 gives 148.
TEST(ToRgb422Values, Grey80) {
    auto o = run_row(named("YCbCr422ToRGB_8u_C2C3R"), 18, 1, 80, 128, 128);
    for (int x = 0; x < 18; ++x) expect_px(o, x, x < 16 ? Rgb{75, 75, 75} : Rgb{74, 74, 74}, "C2C3R w18");
    o = run_row(named("YCbCr422ToRGB_8u_C2C3R"), 17, 1, 80, 128, 128);
    EXPECT_EQ(o.st, DAXO_STS_NO_ERR);
    expect_px(o, 15, {75, 75, 75}, "C2C3R w17"), expect_px(o, 16, {74, 74, 74}, "C2C3R w17");
    o = run_row(named("YCbCr422ToBGR_8u_C2C3R"), 17, 1, 80, 128, 128);
    EXPECT_EQ(o.st, DAXO_STS_ODD_SIZE_WARN);
    expect_px(o, 15, {75, 75, 75}, "BGR w17"), expect_px(o, 16, {74, 74, 74}, "BGR w17");
    o = run_row(named("YCbCr422ToRGB_8u_C2P3R"), 6, 1, 144, 128, 128);
    for (int x = 0; x < 6; ++x) expect_px(o, x, x < 4 ? Rgb{149, 149, 149} : Rgb{148, 148, 148}, "C2P3R w6");
    o = run_row(named("YCbCr422ToRGB_8u_P3C3R"), 18, 1, 235, 128, 128);
    for (int x = 0; x < 18; ++x) expect_px(o, x, x < 16 ? Rgb{255, 255, 255} : Rgb{254, 254, 254}, "P3C3R white");
}

// The lone pixel takes the previous pair's other chroma, or 128 alone.
TEST(ToRgb422Values, LonePixel) {
    // Width 1: neutral chroma in every row, for every packed form that converts it.
    for (const char* fn : {"YCbCr422ToRGB_8u_C2C3R", "YCbCr422ToRGB_8u_C2C4R", "YCrCb422ToRGB_8u_C2C3R", "CbYCr422ToRGB_8u_C2C3R"}) {
        // Three rows of width 1. Each row's missing chroma is 128, so grey Y 80 gives the lone
        // 16-bit value 74 in every row.
        const auto o = run_row(named(fn), 1, 3, 80, 128, 128);
        for (int y = 0; y < 3; ++y) expect_px(o, y, {74, 74, 74}, fn);
    }
    // Width 5, lone Y 80, Cb 200 after a pair with Cr 128: Cr from the pair.
    const auto patch = [](Img& s) { s.at(0, 0, 9) = 200; };
    for (const char* fn : {"YCbCr422ToRGB_8u_C2C3R", "YCbCr422ToRGB_8u_C2C4R"}) {
        const auto o = run_row(named(fn), 5, 1, 80, 128, 128, patch);
        expect_px(o, 4, {74, 46, 220}, fn);
    }
    // YCrCb: own byte as Cr, byte 3 of the previous pair as Cb, for width 3 too.
    for (int w : {3, 5}) {
        const auto o = run_row(named("YCrCb422ToRGB_8u_C2C3R"), w, 1, 80, 200, 100);
        EXPECT_EQ(o.st, DAXO_STS_ODD_SIZE_WARN);
        const Rgb want = m::ycc601_q16(80, 200, 100);
        expect_px(o, w - 1, want, "YCrCb lone");
    }
    // Planar YCbCr: the last column takes the last pair's chroma.
    const auto o = run_row(named("YCbCr422ToRGB_8u_P3C3R"), 5, 1, 80, 90, 240);
    EXPECT_EQ(o.st, DAXO_STS_NO_ERR);
    expect_px(o, 4, m::ycc601_q16_offs(80, 90, 240), "P3C3R lone");
}

TEST(ToRgb422Values, Yuv) {
    // Pixels 0..15 take yuv_q13_half_lo and pair 8 takes yuv_q16_round, so the same input differs
    // by one in R and G.
    auto o = run_row(named("YUV422ToRGB_8u_C2C3R"), 18, 1, 64, 0, 75);
    for (int x = 0; x < 18; ++x) expect_px(o, x, x < 16 ? Rgb{3, 144, 0} : Rgb{4, 145, 0}, "C2C3R w18");
    // Width 1: the byte after Y is U; V is neutral.
    o = run_row(named("YUV422ToRGB_8u_C2C3R"), 1, 2, 100, 200, 0);
    expect_px(o, 0, {100, 71, 246}, "C2C3R w1"), expect_px(o, 1, {100, 71, 246}, "C2C3R w1 row 1");
    // Width 3: U from byte 5, V from byte 3.
    o = run_row(named("YUV422ToRGB_8u_C2C3R"), 3, 1, 100, 60, 170, [](Img& s) { s.at(0, 0, 5) = 20; });
    expect_px(o, 2, m::yuv_q16_round(100, 20, 170), "C2C3R w3");
    // P3R at w = 17: pixels 0..15 take yuv_q13_half_lo and the lone pixel takes yuv_q13_lo, all
    // giving 163. At w = 18, pair 8 takes yuv_q16 and gives 164, the value P3C3R's lone pixel also
    // gives.
    o = run_row(named("YUV422ToRGB_8u_P3R"), 17, 1, 64, 1, 42);
    for (int x = 0; x < 17; ++x) EXPECT_EQ(o.px[x].g, 163) << x;
    o = run_row(named("YUV422ToRGB_8u_P3R"), 18, 1, 64, 1, 42);
    for (int x = 0; x < 18; ++x) EXPECT_EQ(o.px[x].g, x < 16 ? 163 : 164) << x;
    o = run_row(named("YUV422ToRGB_8u_P3C3R"), 17, 1, 64, 1, 42);
    EXPECT_EQ(o.px[16].g, 164);
    for (int w : {6, 7, 8}) {
        // With groups of 2 pairs, w = 8 has all 4 pairs grouped and gives 187. At w = 6 and 7,
        // pair 2 and the lone pixel take yuv_q16 and give 186.
        o = run_row(named("YUV422ToRGB_8u_P3AC4R"), w, 1, 64, 0, 4);
        for (int x = 0; x < w; ++x) EXPECT_EQ(o.px[x].g, w == 8 || x < 4 ? 187 : 186) << w << " " << x;
    }
    // Every export that converts width 1 runs a grey width-5 row, which also checks its alpha
    // bytes. Only names starting with YUV are held to 128 at pixel 2.
    for (const auto& c : kCases) {
        if (!c.width1_ok) continue;
        o = run_row(c, 5, 1, 128, 128, 128);
        const bool yuv = std::string(c.name).rfind("YUV", 0) == 0;
        if (yuv) expect_px(o, 2, {128, 128, 128}, c.name);
    }
}

// Grey output is the Y byte at offset 2x of each packed row, for odd widths too, and the call must
// return no error.
TEST(ToRgb422Values, Grey) {
    std::mt19937 rng(4);
    for (int w : {1, 3, 16, 17, 35}) {
        // want starts as a copy of dst, so bytes past w in each destination row must stay
        // unchanged.
        Img src({any_step(2 * w, rng)}, {3}, rng), dst({any_step(w, rng)}, {3}, rng);
        Img want = dst;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x) want.at(0, y, x) = src.at(0, y, 2 * x);
        ASSERT_EQ(DAXOI_YCbCr422ToGray_8u_C2C1R(src.p(), src.step(), dst.p(), dst.step(), {w, 3}), DAXO_STS_NO_ERR);
        ASSERT_TRUE(dst.same(want)) << w << ": " << dst.diff(want);
    }
}

// ---- the contiguous forms ---------------------------------------------------------------------

// Whole-image mode for an even width and 256 pixels or more: the pixels
// in memory order, by 16-pixel blocks, then the second set.
TEST(ToRgb422Contiguous, AgainstModel) {
    // These forms take no steps, so the images are built with exact row widths: w for Y, ceil(w/2)
    // for chroma, and 3w or w for the output.
    std::mt19937 rng(11);
    for (const bool packed : {true, false})
        for (const auto& [w, h] : {std::pair{18, 16}, {18, 14}, {20, 13}, {5, 7}, {1, 3}, {2, 1}, {64, 4}, {33, 9}, {30, 30}}) {
            const int cw = (w + 1) / 2;
            Img src({w, cw, cw}, {h, h, h}, rng);
            Img dst = packed ? Img({3 * w}, {h}, rng) : Img({w, w, w}, {h, h, h}, rng);
            Img want = dst;
            // An even width with at least 256 pixels is converted as one run in memory order: the
            // first n/16*16 pixels take yuv_q13_half_lo. For 20x13 = 260 that is 256 pixels,
            // leaving 4 for yuv_q16.
            const bool whole = w % 2 == 0 && w * h >= 256;
            const std::int64_t n = std::int64_t(w) * h;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    SetFn f;
                    // Otherwise each row follows the per-row rule: groups of 8 pairs, and a lone
                    // pixel that depends on the output form.
                    if (whole) f = std::int64_t(y) * w + x < n / 16 * 16 ? m::yuv_q13_half_lo : m::yuv_q16;
                    else if (x / 2 == w / 2) f = packed ? m::yuv_q16 : m::yuv_q13_lo;
                    else f = x / 2 < w / 2 / 8 * 8 ? m::yuv_q13_half_lo : m::yuv_q16;
                    put(want, packed ? D::rgb3 : D::planes, y, x, f(src.at(0, y, x), src.at(1, y, x / 2), src.at(2, y, x / 2)), 0);
                }
            // The packed form writes through a single destination pointer, and the planar form
            // through the three plane pointers.
            const DaxoStatus st = packed ? DAXOI_YUV422ToRGB_8u_P3C3(src.cptr, dst.p(), {w, h}) : DAXOI_YUV422ToRGB_8u_P3(src.cptr, dst.ptr, {w, h});
            ASSERT_EQ(st, DAXO_STS_NO_ERR);
            ASSERT_TRUE(dst.same(want)) << (packed ? "P3C3 " : "P3 ") << w << "x" << h << ": " << dst.diff(want);
        }
}

// ---- argument checks ----------------------------------------------------------------------------

TEST(ToRgb422Checks, Orders) {
    std::mt19937 rng(6);
    // Builds an 8x1 image, then overrides the source steps and the first destination step.
    // null_what 1 nulls source plane 0 and null_what 2 nulls destination plane 0. Any failing call
    // must leave dst untouched.
    const auto status = [&](const char* fn, int w, int h, std::vector<int> ss, int ds, int null_what = 0) {
        const Case& c = named(fn);
        Img src = make_src(c, 8, 1, rng, true);
        Img dst = make_dst(c.dst, 8, 1, rng, true);
        const Img before = dst;
        for (std::size_t i = 0; i < ss.size(); ++i) src.steps[i] = ss[i];
        dst.steps[0] = ds;
        if (null_what == 1) src.ptr[0] = nullptr, src.cptr[0] = nullptr;
        if (null_what == 2) dst.ptr[0] = nullptr;
        const DaxoStatus st = c.call(src, dst, {w, h}, 1);
        if (st != DAXO_STS_NO_ERR) {
            EXPECT_TRUE(dst.same(before)) << fn;
        }
        return st;
    };
    // The BGR C2C3R form rejects width 1 with a size error.
    EXPECT_EQ(status("YCbCr422ToBGR_8u_C2C3R", 1, 1, {2}, 3), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(status("YCbCr422ToBGR_8u_C2C4R", 1, 1, {2}, 4), DAXO_STS_SIZE_ERR);
    // A zero step is reported before the width-1 size error.
    EXPECT_EQ(status("YCbCr422ToBGR_8u_C2C3R", 1, 1, {0}, 3), DAXO_STS_STEP_ERR);
    // For P3C3R the width-1 size error comes before the zero steps.
    EXPECT_EQ(status("YCbCr422ToRGB_8u_P3C3R", 1, 1, {0, 0, 0}, 0), DAXO_STS_SIZE_ERR);
    // Chroma step 4 = floor(8/2) is accepted; one byte less, or a Y step below 8, is rejected.
    EXPECT_EQ(status("YCbCr422ToRGB_8u_P3C3R", 8, 1, {8, 4, 4}, 24), DAXO_STS_NO_ERR);  // chroma rows of floor(w/2)
    EXPECT_EQ(status("YCbCr422ToRGB_8u_P3C3R", 8, 1, {8, 3, 4}, 24), DAXO_STS_STEP_SIZE_ERR);
    EXPECT_EQ(status("YCbCr422ToRGB_8u_P3C3R", 8, 1, {7, 4, 4}, 24), DAXO_STS_STEP_SIZE_ERR);
    // Height 0 is reported before the short Y step.
    EXPECT_EQ(status("YCbCr422ToRGB_8u_P3C3R", 8, 0, {7, 4, 4}, 24), DAXO_STS_SIZE_ERR);
    // A packed source row needs 2*8 = 16 bytes, and a 4-byte destination needs 32.
    EXPECT_EQ(status("YCbCr422ToRGB_8u_C2C3R", 8, 1, {15}, 24), DAXO_STS_STEP_SIZE_ERR);
    EXPECT_EQ(status("YCbCr422ToRGB_8u_C2C3R", 8, 0, {0}, 0), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(status("YCbCr422ToRGB_8u_C2C4R", 8, 1, {16}, 31), DAXO_STS_STEP_SIZE_ERR);
    // A null source wins over both the zero step and height 0.
    EXPECT_EQ(status("YCrCb422ToRGB_8u_C2P3R", 8, 0, {0}, 8, 1), DAXO_STS_NULL_PTR_ERR);
    // Here a zero destination step is reported before the null destination, which in turn is
    // reported before height 0.
    EXPECT_EQ(status("YCrCb422ToRGB_8u_C2P3R", 8, 0, {16}, 0, 2), DAXO_STS_STEP_ERR);
    EXPECT_EQ(status("YCrCb422ToRGB_8u_C2P3R", 8, 0, {16}, 8, 2), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(status("YCrCb422ToRGB_8u_C2P3R", 8, 0, {16}, 8), DAXO_STS_SIZE_ERR);
    // Unlike the YCrCb plane form, this one reports the null destination before its zero steps.
    EXPECT_EQ(status("YCbCr422ToRGB_8u_C2P3R", 8, 0, {0}, 0, 2), DAXO_STS_NULL_PTR_ERR);
    // YUV: the planar step forms test the steps first, the packed form the size.
    EXPECT_EQ(status("YUV422ToRGB_8u_C2C3R", 10, 0, {5}, 30), DAXO_STS_SIZE_ERR);
    // The planar YUV forms reject step 5 for width 10 even with height 0.
    EXPECT_EQ(status("YUV422ToRGB_8u_P3C3R", 10, 0, {5, 5, 5}, 30), DAXO_STS_STEP_SIZE_ERR);
    EXPECT_EQ(status("YUV422ToRGB_8u_P3AC4R", 10, 0, {5, 5, 5}, 40), DAXO_STS_STEP_SIZE_ERR);
    EXPECT_EQ(status("YUV422ToRGB_8u_P3R", 10, 0, {5, 5, 5}, 10), DAXO_STS_STEP_SIZE_ERR);
    // Width 0 with valid steps gives a size error.
    EXPECT_EQ(status("YUV422ToRGB_8u_P3C3R", 0, 1, {5, 5, 5}, 30), DAXO_STS_SIZE_ERR);
    // At w = 7 the chroma rows need ceil(7/2) = 4 bytes, so 3 is too short, and a 4-byte output
    // needs 28.
    EXPECT_EQ(status("YUV422ToRGB_8u_P3C3R", 7, 1, {7, 4, 4}, 21), DAXO_STS_NO_ERR);  // chroma rows of ceil(w/2)
    EXPECT_EQ(status("YUV422ToRGB_8u_P3C3R", 7, 1, {7, 3, 4}, 21), DAXO_STS_STEP_SIZE_ERR);
    EXPECT_EQ(status("YUV422ToRGB_8u_P3AC4R", 7, 1, {7, 4, 4}, 27), DAXO_STS_STEP_SIZE_ERR);
    // A zero chroma step is a step error rather than a step-size error.
    EXPECT_EQ(status("YUV422ToRGB_8u_P3C3R", 7, 1, {7, 4, 0}, 21), DAXO_STS_STEP_ERR);
    // Width 0x40000000 needs 0x80000000 source bytes per row, more than the largest step, so it is
    // rejected before anything is read.
    EXPECT_EQ(status("YUV422ToRGB_8u_C2C3R", 0x40000000, 1, {0x7fffffff}, 0x7fffffff), DAXO_STS_STEP_SIZE_ERR);
    // Three bytes per pixel at 0x30000000 pixels is 0x90000000, past a step of 0x7fffffff.
    EXPECT_EQ(status("YUV422ToRGB_8u_P3C3R", 0x30000000, 1, {0x7fffffff, 0x7fffffff, 0x7fffffff}, 0x7fffffff), DAXO_STS_STEP_SIZE_ERR);
    // The contiguous forms.
    std::uint8_t b[64] = {};
    // The third source plane is null.
    const std::uint8_t* planes[3] = {b, b, nullptr};
    std::uint8_t* dplanes[3] = {b, b, b};
    // A null plane is reported before width 0.
    EXPECT_EQ(DAXOI_YUV422ToRGB_8u_P3C3(planes, b, {0, 1}), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOI_YUV422ToRGB_8u_P3(planes, dplanes, {2, 1}), DAXO_STS_NULL_PTR_ERR);
    planes[2] = b;
    // With all planes set, width 0 or height 0 gives a size error.
    EXPECT_EQ(DAXOI_YUV422ToRGB_8u_P3C3(planes, b, {0, 1}), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOI_YUV422ToRGB_8u_P3(planes, dplanes, {2, 0}), DAXO_STS_SIZE_ERR);
    // A grey destination row of 3 pixels needs 3 bytes, and the source needs 6.
    EXPECT_EQ(DAXOI_YCbCr422ToGray_8u_C2C1R(b, 6, b, 2, {3, 1}), DAXO_STS_STEP_SIZE_ERR);
    EXPECT_EQ(DAXOI_YCbCr422ToGray_8u_C2C1R(b, 5, b, 3, {3, 1}), DAXO_STS_STEP_SIZE_ERR);
    // A null source is reported before the zero step and width.
    EXPECT_EQ(DAXOI_YCbCr422ToGray_8u_C2C1R(nullptr, 0, b, 3, {0, 1}), DAXO_STS_NULL_PTR_ERR);
}

// ---- round trips ------------------------------------------------------------------------------

// RGB images uniform over each pair, through the forward 4:2:2 forms and back.
TEST(ToRgb422Values, RoundTrip) {
    // Each odd pixel copies its left neighbour, so every pair is uniform and the 4:2:2 chroma
    // loses nothing but rounding. The width is even, so there is no lone pixel.
    std::mt19937 rng(12);
    const int w = 38, h = 3;
    Img rgb({3 * w}, {h}, rng), mid({2 * w}, {h}, rng), back({3 * w}, {h}, rng);
    for (int y = 0; y < h; ++y)
        for (int x = 1; x < w; x += 2)
            for (int k = 0; k < 3; ++k) rgb.at(0, y, 3 * x + k) = rgb.at(0, y, 3 * (x - 1) + k);
    ASSERT_EQ(DAXOI_RGBToYCbCr422_8u_C3C2R(rgb.p(), 3 * w, mid.p(), 2 * w, {w, h}), DAXO_STS_NO_ERR);
    ASSERT_EQ(DAXOI_YCbCr422ToRGB_8u_C2C3R(mid.p(), 2 * w, back.p(), 3 * w, {w, h}), DAXO_STS_NO_ERR);
    // YCbCr is checked with tolerance 3; YUV is checked with 4 and the last flag set.
    expect_round_trip(rgb.p(), back.p(), w * h, 3, false);
    ASSERT_EQ(DAXOI_RGBToYUV422_8u_C3C2R(rgb.p(), 3 * w, mid.p(), 2 * w, {w, h}), DAXO_STS_NO_ERR);
    ASSERT_EQ(DAXOI_YUV422ToRGB_8u_C2C3R(mid.p(), 2 * w, back.p(), 3 * w, {w, h}), DAXO_STS_NO_ERR);
    expect_round_trip(rgb.p(), back.p(), w * h, 4, true);
}

}  // namespace
