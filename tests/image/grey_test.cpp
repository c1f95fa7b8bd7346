// Colour to grey and grey to colour against a scalar model of the luma
// formulas, with the block/remainder split, rounding modes and checks.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "daxo_image.h"
#include "image/colour_harness.h"

using namespace colour_test;

namespace {

// ---- model -----------------------------------------------------------------------------
int grey8_block(int r, int g, int b) { return std::min(255, (64 + ((r * 9798) >> 8) + ((g * 19235) >> 8) + ((b * 3736) >> 8)) >> 7); }
// The tail form sums the full products and rounds once: +16384 then >>15 divides by 32768 rounding
// halves up. For (0, 3, 217): 57705 + 810712 + 16384 = 884801, and 884801 >> 15 = 27. The block
// form above first shifts each product right by 8, adds 64 and shifts by 7: 0 + 225 + 3166 + 64 =
// 3455, and 3455 >> 7 = 26, so the two paths can differ by one.
int grey8_tail(int r, int g, int b) { return (r * 9798 + g * 19235 + b * 3736 + 16384) >> 15; }
// g*0.587 is rounded first, then r*0.299 is added with one rounding, then b*0.114 with another.
float fused(float r, float g, float b) { return std::fma(b, 0.114f, std::fma(r, 0.299f, g * 0.587f)); }
// Each product and the partial sum go through volatile floats, so every step is rounded to float
// on its own and cannot be contracted into an fma; the order (r + g) + b is kept.
float unfused(float r, float g, float b) {
    volatile float pr = 0.299f * r, pg = 0.587f * g, pb = 0.114f * b;
    volatile float s = pr + pg;
    return s + pb;
}
// Ties to even whatever the rounding mode.
double nearest_even(double v) {
    // floor is exact in every rounding mode, so only the halfway case needs a choice: 2.5 gives 2,
    // 3.5 gives 4, and -2.5 (floor -3, fmod -1) gives -2.
    const double f = std::floor(v), d = v - f;
    if (d > 0.5) return f + 1;
    if (d < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}
double clampd(double v, double lo, double hi) { return std::min(hi, std::max(lo, v)); }

// Model<T> gives each element type its block width and per-pixel luma; in_block chooses the
// formula used inside whole blocks over the one used for the remaining pixels.
template <class T> struct Model;
template <> struct Model<std::uint8_t> {
    static constexpr int block = 16;
    static std::uint8_t luma(int r, int g, int b, bool in_block) { return std::uint8_t(in_block ? grey8_block(r, g, b) : grey8_tail(r, g, b)); }
};
template <> struct Model<std::uint16_t> {
    static constexpr int block = 8;
    // The fused sum is rounded to even in blocks and by nearbyint in the current mode after them,
    // then clamped to 0..65535 in double before the narrowing cast.
    static std::uint16_t luma(float r, float g, float b, bool in_block) {
        const float y = fused(r, g, b);
        return std::uint16_t(clampd(in_block ? nearest_even(y) : std::nearbyint(y), 0, 65535));
    }
};
template <> struct Model<std::int16_t> {
    static constexpr int block = 4;
    // Each channel is shifted by 32768 into 0..65535 and the result shifted back; blocks use the
    // fused sum with ties to even, the tail the unfused sum in the current mode, then the value is
    // clamped to the int16 range.
    static std::int16_t luma(float r, float g, float b, bool in_block) {
        const float o = 32768.0f;
        const float y = in_block ? fused(r + o, g + o, b + o) : unfused(r + o, g + o, b + o);
        return std::int16_t(clampd((in_block ? nearest_even(y) : std::nearbyint(y)) - 32768, -32768, 32767));
    }
};
template <> struct Model<float> {
    static constexpr int block = 4;
    // The same formula applies everywhere, so the in_block flag is ignored.
    static float luma(float r, float g, float b, bool) { return fused(r, g, b); }
};

// Floats are drawn from -100 to 70000, past the 16-bit ranges; the integer types keep the low bits
// of rng().
template <class T> T random_sample(std::mt19937& rng) {
    if constexpr (std::is_same_v<T, float>) return std::uniform_real_distribution<float>(-100.0f, 70000.0f)(rng);
    else return T(rng());
}

template <class T> using Fn = DaxoStatus (*)(const T*, int, T*, int, DaxoiSize);

// Runs fn over every width from test_widths and heights 1 and 2, with K source elements per pixel
// and zero to two elements of padding per row on each side, then compares the whole destination
// plane, padding included, with the model.
template <class T>
void check_to_grey(Fn<T> fn, int K, const char* name) {
    std::mt19937 rng(11);
    constexpr int e = int(sizeof(T));
    for (int w : test_widths())
        for (int h : {1, 2}) {
            const DaxoiSize roi{w, h};
            Plane src(int(std::int64_t(w) * K * e) + e * int(rng() % 3), h, rng), dst(w * e + e * int(rng() % 3), h, rng);
            for (int y = 0; y < h; ++y)
                for (int i = 0; i < w * K; ++i) src.set<T>(y, i, random_sample<T>(rng));
            // The expected plane starts as the old destination, so bytes outside the region must
            // survive the call.
            Plane want = dst;
            // Pixels before first_end lie in whole blocks: width 19 with 16-pixel blocks gives 16,
            // so pixels 0 to 15 use the block formula and 16 to 18 the tail.
            const int first_end = w / Model<T>::block * Model<T>::block;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    want.set<T>(y, x, Model<T>::luma(src.get<T>(y, std::int64_t(x) * K), src.get<T>(y, std::int64_t(x) * K + 1),
                                                     src.get<T>(y, std::int64_t(x) * K + 2), x < first_end));
            ASSERT_EQ(fn(reinterpret_cast<const T*>(src.origin()), src.step, reinterpret_cast<T*>(dst.origin()), dst.step, roi), DAXO_STS_NO_ERR);
            const auto d = image_test::first_difference(dst, want);
            ASSERT_EQ(d, image_test::kSame) << name << " width " << w << " byte " << d;
        }
}

TEST(Grey, RGBToGrayMatchesModel) {
    check_to_grey<std::uint8_t>(DAXOI_RGBToGray_8u_C3C1R, 3, "8u C3");
    check_to_grey<std::uint8_t>(DAXOI_RGBToGray_8u_AC4C1R, 4, "8u AC4");
    check_to_grey<std::uint16_t>(DAXOI_RGBToGray_16u_C3C1R, 3, "16u C3");
    check_to_grey<std::uint16_t>(DAXOI_RGBToGray_16u_AC4C1R, 4, "16u AC4");
    check_to_grey<std::int16_t>(DAXOI_RGBToGray_16s_C3C1R, 3, "16s C3");
    check_to_grey<std::int16_t>(DAXOI_RGBToGray_16s_AC4C1R, 4, "16s AC4");
    check_to_grey<float>(DAXOI_RGBToGray_32f_C3C1R, 3, "32f C3");
    check_to_grey<float>(DAXOI_RGBToGray_32f_AC4C1R, 4, "32f AC4");
}

// The pixels after the blocks round in the caller's mode; the blocks do not.
// Rounding upward, white must still give the type's maximum.
TEST(Grey, TailsRoundInTheCurrentModeAndSaturate) {
    // The previous mode is saved and restored at the end; the model's tails use nearbyint, so
    // check_to_grey follows each mode set here.
    const int old = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        check_to_grey<std::uint16_t>(DAXOI_RGBToGray_16u_C3C1R, 3, "16u C3");
        check_to_grey<std::int16_t>(DAXOI_RGBToGray_16s_AC4C1R, 4, "16s AC4");
        // The saturation checks below run only under FE_UPWARD.
        if (mode != FE_UPWARD) continue;
        // Three white pixels at width 3, under the block of 8, so every pixel takes the tail path
        // while rounding upward.
        const std::uint16_t white[9] = {65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535};
        std::uint16_t out[3];
        ASSERT_EQ(DAXOI_RGBToGray_16u_C3C1R(white, 18, out, 6, {3, 1}), DAXO_STS_NO_ERR);
        for (auto v : out) EXPECT_EQ(v, 65535) << mode;
        const std::int16_t hi[3] = {32767, 32767, 32767}, lo[3] = {-32768, -32768, -32768};
        std::int16_t o;
        // Width 1 is below the block of 4, so each extreme goes through the tail path and must
        // come back as itself.
        ASSERT_EQ(DAXOI_RGBToGray_16s_C3C1R(hi, 6, &o, 2, {1, 1}), DAXO_STS_NO_ERR);
        EXPECT_EQ(o, 32767) << mode;
        ASSERT_EQ(DAXOI_RGBToGray_16s_C3C1R(lo, 6, &o, 2, {1, 1}), DAXO_STS_NO_ERR);
        EXPECT_EQ(o, -32768) << mode;
    }
    std::fesetround(old);
}

TEST(Grey, WorkedValues) {
    // 8u: (0, 3, 217) gives 26 in a block and 27 after; white 255 in both.
    std::uint8_t src[16 * 3], out[16];
    for (int i = 0; i < 16; ++i) src[3 * i] = 0, src[3 * i + 1] = 3, src[3 * i + 2] = 217;
    ASSERT_EQ(DAXOI_RGBToGray_8u_C3C1R(src, 48, out, 16, {16, 1}), DAXO_STS_NO_ERR);
    // Width 16 fills one block exactly, so every pixel, out[15] included, uses the block formula.
    EXPECT_EQ(out[15], 26);
    ASSERT_EQ(DAXOI_RGBToGray_8u_C3C1R(src, 48, out, 16, {15, 1}), DAXO_STS_NO_ERR);
    // Width 15 holds no whole block, so out[0] uses the tail formula.
    EXPECT_EQ(out[0], 27);
    std::memset(src, 255, sizeof src);
    // White through both paths: the block gives (64 + 9759 + 19159 + 3721) >> 7 = 255 and the tail
    // (255*32769 + 16384) >> 15 = 255.
    for (int w : {15, 16}) {
        ASSERT_EQ(DAXOI_RGBToGray_8u_C3C1R(src, 48, out, 16, {w, 1}), DAXO_STS_NO_ERR);
        EXPECT_EQ(out[0], 255);
    }
    // 16s: (-3925, 9305, -16140) gives 2449 in a block and 2448 after it.
    std::int16_t s16[15], o16[5];
    for (int i = 0; i < 5; ++i) s16[3 * i] = -3925, s16[3 * i + 1] = 9305, s16[3 * i + 2] = -16140;
    // Width 5 with blocks of 4: o16[0] lies in the block and o16[4] is the one tail pixel.
    ASSERT_EQ(DAXOI_RGBToGray_16s_C3C1R(s16, 30, o16, 10, {5, 1}), DAXO_STS_NO_ERR);
    EXPECT_EQ(o16[0], 2449);
    EXPECT_EQ(o16[4], 2448);
    // 32f: grey stays exactly grey.
    const float f[6] = {1, 1, 1, 2, 2, 2};
    float fo[2];
    ASSERT_EQ(DAXOI_RGBToGray_32f_C3C1R(f, 24, fo, 8, {2, 1}), DAXO_STS_NO_ERR);
    EXPECT_EQ(fo[0], 1.0f);
    EXPECT_EQ(fo[1], 2.0f);
    // Alpha: the low bits of the int.
    std::uint8_t g8[3] = {1, 2, 3}, rgba[12];
    // Alpha 300 keeps its low eight bits, 300 - 256 = 44; the 16u call's -1 keeps sixteen set
    // bits, 65535.
    ASSERT_EQ(DAXOI_GrayToRGB_8u_C1C4R(g8, 3, rgba, 12, {3, 1}, 300), DAXO_STS_NO_ERR);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rgba[4 * i + 3], 44);
    std::uint16_t g16[2] = {5, 6}, rgba16[8];
    ASSERT_EQ(DAXOI_GrayToRGB_16u_C1C4R(g16, 4, rgba16, 16, {2, 1}, -1), DAXO_STS_NO_ERR);
    EXPECT_EQ(rgba16[3], 65535);
    EXPECT_EQ(rgba16[7], 65535);
}

// Grey to RGB to grey gives every value back (float within one ulp).
TEST(Grey, RoundTrip) {
    // Width 256 runs only whole blocks of 16 and width 15 only the tail, so both 8u paths must
    // return every grey level from equal R, G and B.
    std::vector<std::uint8_t> g8(256), rgb8(256 * 4), back8(256);
    for (int i = 0; i < 256; ++i) g8[i] = std::uint8_t(i);
    for (int w : {256, 15}) {
        ASSERT_EQ(DAXOI_GrayToRGB_8u_C1C3R(g8.data(), 256, rgb8.data(), 768, {w, 1}), DAXO_STS_NO_ERR);
        ASSERT_EQ(DAXOI_RGBToGray_8u_C3C1R(rgb8.data(), 768, back8.data(), 256, {w, 1}), DAXO_STS_NO_ERR);
        for (int i = 0; i < w; ++i) ASSERT_EQ(back8[i], g8[i]) << i;
        // The four-channel forms are checked the same way; alpha 7 is not read on the way back.
        ASSERT_EQ(DAXOI_GrayToRGB_8u_C1C4R(g8.data(), 256, rgb8.data(), 1024, {w, 1}, 7), DAXO_STS_NO_ERR);
        ASSERT_EQ(DAXOI_RGBToGray_8u_AC4C1R(rgb8.data(), 1024, back8.data(), 256, {w, 1}), DAXO_STS_NO_ERR);
        for (int i = 0; i < w; ++i) ASSERT_EQ(back8[i], g8[i]) << i;
    }
    // All 65536 levels: width n is whole blocks of 8, and n - 3 = 65533 leaves 5 tail pixels.
    const int n = 65536;
    std::vector<std::uint16_t> g16(n), rgb16(4 * n), back16(n);
    std::vector<std::int16_t> s16(n), srgb(3 * n), sback(n);
    // s16 holds every int16 value, from -32768 upwards.
    for (int i = 0; i < n; ++i) g16[i] = std::uint16_t(i), s16[i] = std::int16_t(i - 32768);
    for (int w : {n, n - 3}) {
        ASSERT_EQ(DAXOI_GrayToRGB_16u_C1C3R(g16.data(), 2 * n, rgb16.data(), 6 * n, {w, 1}), DAXO_STS_NO_ERR);
        ASSERT_EQ(DAXOI_RGBToGray_16u_C3C1R(rgb16.data(), 6 * n, back16.data(), 2 * n, {w, 1}), DAXO_STS_NO_ERR);
        for (int i = 0; i < w; ++i) ASSERT_EQ(back16[i], g16[i]) << i;
        ASSERT_EQ(DAXOI_GrayToRGB_16u_C1C4R(g16.data(), 2 * n, rgb16.data(), 8 * n, {w, 1}, 1), DAXO_STS_NO_ERR);
        ASSERT_EQ(DAXOI_RGBToGray_16u_AC4C1R(rgb16.data(), 8 * n, back16.data(), 2 * n, {w, 1}), DAXO_STS_NO_ERR);
        for (int i = 0; i < w; ++i) ASSERT_EQ(back16[i], g16[i]) << i;
        // 16s through the 16u expansion (the same bits in three channels).
        for (int i = 0; i < w; ++i) srgb[3 * i] = srgb[3 * i + 1] = srgb[3 * i + 2] = s16[i];
        ASSERT_EQ(DAXOI_RGBToGray_16s_C3C1R(srgb.data(), 6 * n, sback.data(), 2 * n, {w, 1}), DAXO_STS_NO_ERR);
        for (int i = 0; i < w; ++i) ASSERT_EQ(sback[i], s16[i]) << i;
    }
    std::mt19937 rng(2);
    // 4099 pixels: 1024 blocks of 4 and a three-pixel tail.
    std::vector<float> gf(4099), rgbf(4 * 4099), backf(4099);
    for (auto& v : gf) v = std::uniform_real_distribution<float>(-1e6f, 1e6f)(rng);
    // A negative-zero alpha must keep its sign, checked on the first pixel's fourth element.
    const float alpha = -0.0f;
    ASSERT_EQ(DAXOI_GrayToRGB_32f_C1C4R(gf.data(), 4 * 4099, rgbf.data(), 16 * 4099, {4099, 1}, alpha), DAXO_STS_NO_ERR);
    EXPECT_TRUE(std::signbit(rgbf[3]));
    ASSERT_EQ(DAXOI_RGBToGray_32f_AC4C1R(rgbf.data(), 16 * 4099, backf.data(), 4 * 4099, {4099, 1}), DAXO_STS_NO_ERR);
    // The tolerance is the gap from |gf[i]| to the next float above it, one ulp at that magnitude.
    for (int i = 0; i < 4099; ++i) ASSERT_LE(std::fabs(backf[i] - gf[i]), std::nextafter(std::fabs(gf[i]), INFINITY) - std::fabs(gf[i])) << i;
    ASSERT_EQ(DAXOI_GrayToRGB_32f_C1C3R(gf.data(), 4 * 4099, rgbf.data(), 12 * 4099, {4099, 1}), DAXO_STS_NO_ERR);
    ASSERT_EQ(DAXOI_RGBToGray_32f_C3C1R(rgbf.data(), 12 * 4099, backf.data(), 4 * 4099, {4099, 1}), DAXO_STS_NO_ERR);
    for (int i = 0; i < 4099; ++i) ASSERT_LE(std::fabs(backf[i] - gf[i]), std::nextafter(std::fabs(gf[i]), INFINITY) - std::fabs(gf[i])) << i;
}

// Grey to RGB writes exactly the region, with guards around it.
TEST(Grey, GrayToRGBWritesTheRegionOnly) {
    std::mt19937 rng(8);
    for (int w : test_widths()) {
        // Source step w + 3 and destination step 4w + 5 give both planes padding the call must not
        // touch.
        Plane src(w + 3, 2, rng), dst(4 * w + 5, 2, rng);
        Plane want = dst;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < w; ++x) {
                for (int k = 0; k < 3; ++k) want.row(y)[4 * x + k] = src.row(y)[x];
                // Alpha 9 goes to the fourth byte of each pixel.
                want.row(y)[4 * x + 3] = 9;
            }
        ASSERT_EQ(DAXOI_GrayToRGB_8u_C1C4R(src.origin(), src.step, dst.origin(), dst.step, {w, 2}, 9), DAXO_STS_NO_ERR);
        ASSERT_EQ(image_test::first_difference(dst, want), image_test::kSame) << w;
    }
}

// Grey to RGB with both images in one block, one step for both: source and
// destination sharing a byte give 625 with nothing written; regions that
// only touch, or whose rows lie in each other's gaps, give the separate
// images' result.
template <class T, int K, class Fn> void grey_to_rgb_regions(Fn fn, T alpha) {
    // Both images share one buffer and one step of srow + drow, so source rows can fit in the gaps
    // between destination rows; for 8u C3 that is srow 5, drow 15, step 20.
    constexpr int w = 5, h = 3, e = int(sizeof(T));
    constexpr int srow = w * e, drow = K * w * e, step = srow + drow;
    struct Case { int src_at; bool refused; };  // the source's first byte, from the destination's
    // For 8u C3 (e 1, step 20, h 3): 0, 14, -4 and 54 overlap the destination by at least one
    // byte; 15 puts each source row just after a destination row, -5 ends the first source row
    // where the destination begins, and 55 starts after the destination's last row.
    const Case cases[] = {{0, true}, {drow - e, true}, {-srow + e, true}, {(h - 1) * step + drow - e, true},
                          {drow, false}, {-srow, false}, {(h - 1) * step + drow, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << e << "-byte C1C" << K << "R, source at byte " << c.src_at);
        // The destination starts one step into a buffer of 2h + 2 steps, leaving room for sources
        // placed before it and after its last row.
        std::vector<std::uint8_t> mem(std::size_t(step) * (2 * h + 2));
        // The byte pattern changes from byte to byte, so a wrong value or a write to a wrong place
        // shows in the comparison.
        for (std::size_t i = 0; i < mem.size(); ++i) mem[i] = static_cast<unsigned char>(i * 29 + 3);
        unsigned char* dst = mem.data() + step;
        const unsigned char* src = dst + c.src_at;
        // want is the separate images' result, built from the source bytes before the call: the
        // grey element copied into the first three elements of each destination pixel, and alpha
        // into the fourth when K is 4.
        std::vector<std::uint8_t> want = mem;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t at = std::size_t(dst - mem.data()) + std::size_t(y) * step + std::size_t(K * x * e);
                for (int k = 0; k < 3; ++k) std::memcpy(&want[at + std::size_t(k * e)], src + y * step + x * e, std::size_t(e));
                if (K == 4) std::memcpy(&want[at + std::size_t(3 * e)], &alpha, std::size_t(e));
            }
        // before keeps the untouched memory that the refused cases are compared against.
        const std::vector<std::uint8_t> before = mem;
        expect_refused_or(fn(reinterpret_cast<const T*>(src), step, reinterpret_cast<T*>(dst), step, DaxoiSize{w, h}), c.refused, mem,
                          before, want);
    }
}

TEST(Grey, GrayToRGBSharingMemory) {
    grey_to_rgb_regions<std::uint8_t, 3>(DAXOI_GrayToRGB_8u_C1C3R, 0);
    grey_to_rgb_regions<std::uint16_t, 3>(DAXOI_GrayToRGB_16u_C1C3R, 0);
    grey_to_rgb_regions<float, 3>(DAXOI_GrayToRGB_32f_C1C3R, 0.0f);
    // The C4 forms take an alpha, so each lambda binds one and matches the five-argument call the
    // template makes.
    const auto c4_8u = [](const std::uint8_t* s, int ss, std::uint8_t* d, int ds, DaxoiSize r) { return DAXOI_GrayToRGB_8u_C1C4R(s, ss, d, ds, r, 200); };
    const auto c4_16u = [](const std::uint16_t* s, int ss, std::uint16_t* d, int ds, DaxoiSize r) { return DAXOI_GrayToRGB_16u_C1C4R(s, ss, d, ds, r, 40000); };
    const auto c4_32f = [](const float* s, int ss, float* d, int ds, DaxoiSize r) { return DAXOI_GrayToRGB_32f_C1C4R(s, ss, d, ds, r, -2.5f); };
    grey_to_rgb_regions<std::uint8_t, 4>(c4_8u, 200);
    grey_to_rgb_regions<std::uint16_t, 4>(c4_16u, 40000);
    grey_to_rgb_regions<float, 4>(c4_32f, -2.5f);
}

// A labelled call and the status it must return; std::function lets calls to differently typed
// functions share one table.
struct GreyCheck {
    const char* what;
    std::function<DaxoStatus()> call;
    DaxoStatus want;
};

TEST(Grey, CheckOrder) {
    // Static so the capture-less lambdas can use them; the one accepted call reads buf32[0..1] and
    // writes buf32[8..15], inside the 64 floats.
    static std::uint16_t buf16[64];
    static float buf32[64];
    static std::uint8_t buf8[64];
    // Each case pairs two faults, or a fault with a boundary, so its status shows which check
    // comes first: 32f C3 at width 3 needs 36-byte rows, so source step 6 is both misaligned and
    // short and must report alignment, while step 8 is aligned and reports the short row.
    const GreyCheck cases[] = {
        {"null before size", [] { return DAXOI_RGBToGray_8u_C3C1R(nullptr, 0, buf8, 0, {0, 0}); }, DAXO_STS_NULL_PTR_ERR},
        {"size before steps", [] { return DAXOI_RGBToGray_8u_C3C1R(buf8, -1, buf8, 0, {0, 1}); }, DAXO_STS_SIZE_ERR},
        {"steps before alignment", [] { return DAXOI_RGBToGray_16u_C3C1R(buf16, 0, buf16, 7, {1, 1}); }, DAXO_STS_STEP_ERR},
        {"16u step 7", [] { return DAXOI_RGBToGray_16u_C3C1R(buf16, 12, buf16, 7, {1, 1}); }, DAXO_STS_STEP_ALIGN_ERR},
        {"32f step 6", [] { return DAXOI_RGBToGray_32f_C3C1R(buf32, 6, buf32, 8, {1, 1}); }, DAXO_STS_STEP_ALIGN_ERR},
        {"alignment before row length", [] { return DAXOI_RGBToGray_32f_C3C1R(buf32, 6, buf32, 4, {3, 1}); }, DAXO_STS_STEP_ALIGN_ERR},
        {"32f step 8 width 3", [] { return DAXOI_RGBToGray_32f_C3C1R(buf32, 8, buf32, 12, {3, 1}); }, DAXO_STS_STEP_SIZE_ERR},
        {"16s AC4 source row", [] { return DAXOI_RGBToGray_16s_AC4C1R(reinterpret_cast<std::int16_t*>(buf16), 22, reinterpret_cast<std::int16_t*>(buf16), 6, {3, 1}); }, DAXO_STS_STEP_SIZE_ERR},
        {"8u AC4 destination row", [] { return DAXOI_RGBToGray_8u_AC4C1R(buf8, 12, buf8, 2, {3, 1}); }, DAXO_STS_STEP_SIZE_ERR},
        {"gray C4 destination", [] { return DAXOI_GrayToRGB_8u_C1C4R(buf8, 3, buf8, 11, {3, 1}, 0); }, DAXO_STS_STEP_SIZE_ERR},
        {"gray 16u C3 destination", [] { return DAXOI_GrayToRGB_16u_C1C3R(buf16, 4, buf16, 11, {2, 1}); }, DAXO_STS_STEP_ALIGN_ERR},
        {"gray 32f C4 accepts", [] { return DAXOI_GrayToRGB_32f_C1C4R(buf32, 8, buf32 + 8, 32, {2, 1}, 1.0f); }, DAXO_STS_NO_ERR},
        {"gray 32f C3 source", [] { return DAXOI_GrayToRGB_32f_C1C3R(buf32, 4, buf32, 24, {2, 1}); }, DAXO_STS_STEP_SIZE_ERR},
    };
    for (const auto& c : cases) EXPECT_EQ(c.call(), c.want) << c.what;
}

// Sixteen grey pixels need 48 bytes per RGB row, one more than the 47 given, so both calls must
// fail on the short step without touching dst.
TEST(Grey, NothingWrittenOnFailure) {
    std::uint8_t src[48] = {}, dst[64];
    std::memset(dst, 0xA5, sizeof dst);
    EXPECT_EQ(DAXOI_GrayToRGB_8u_C1C3R(src, 16, dst, 47, {16, 1}), DAXO_STS_STEP_SIZE_ERR);
    EXPECT_EQ(DAXOI_RGBToGray_8u_C3C1R(src, 47, dst, 16, {16, 1}), DAXO_STS_STEP_SIZE_ERR);
    for (auto b : dst) EXPECT_EQ(b, 0xA5);
}

}  // namespace
