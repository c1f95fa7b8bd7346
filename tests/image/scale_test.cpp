// Full-range scaling (Scale) and linear scaling (ScaleC) against models
// written from the arithmetic of each map: exact integer formulas, explicit
// single-precision steps, std::fma and a modf tie-to-even rounding.
#include <cfloat>
#include <climits>
#include <utility>

#include "daxo_core.h"
#include "scale_harness.h"

using namespace image_test;

namespace {

// A signed 128-bit integer through a compiler extension, with __extension__ keeping pedantic
// builds from warning; the 32s8u nearest-value model forms its product and rounding bias in it.
__extension__ typedef __int128 i128;

// Quotient rounded toward minus infinity, where C++ division truncates toward zero: q is lowered
// by one when the division is inexact and the operands differ in sign. Example: floordiv(-1, 256)
// truncates to 0 with remainder -1, so it returns -1, while floordiv(255, 256) stays 0.
std::int64_t floordiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Every value of T in ascending order. The counter is 64-bit, so it can step past T's maximum and
// end the loop instead of wrapping. This gives 256 values for uint8 and 65536 for the 16-bit
// types.
template <class T>
std::vector<T> every_value() {
    std::vector<T> v;
    for (std::int64_t x = std::numeric_limits<T>::min(); x <= std::numeric_limits<T>::max(); ++x)
        v.push_back(static_cast<T>(x));
    return v;
}

// Inputs for 32s sources, where every value cannot be tried: the type limits and values around
// zero, 256 and 2^24, five values at each of the first 32 output steps of the nearest-value map,
// and 3000 random values over the full range, since each 32-bit rng() result is cast to int32.
std::vector<std::int32_t> values_32s(std::mt19937& rng) {
    std::vector<std::int32_t> v = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX, INT32_MAX - 1, 1 << 24, -(1 << 24),
                                   255, 256, -256, -257};
    for (int k = 0; k < 32; ++k) {
        // around the steps of the 255/2^32 map
        const std::int64_t m = floordiv((std::int64_t(2 * k + 1) << 32), 510) - 2147483648LL;
        for (int d = -2; d <= 2; ++d) v.push_back(static_cast<std::int32_t>(m + d));
    }
    for (int i = 0; i < 3000; ++i) v.push_back(static_cast<std::int32_t>(rng()));
    return v;
}

// Runs a Scale export over the values in every layout; AC4 must keep alpha.
template <class S, class D, class Fn, class Model>
void layouts(const char* name, const std::vector<S>& vals, Fn&& fn, Model&& model, bool ac4, std::mt19937& rng) {
    // One layout per entry: ch is the channel count per pixel in both images and moved the
    // channels the export writes, so AC4R has four channels of which three are converted and the
    // fourth must keep its value.
    struct L { int ch, moved; const char* tag; };
    const L ls[] = {{1, 1, "C1R"}, {3, 3, "C3R"}, {4, 4, "C4R"}, {4, 3, "AC4R"}};
    int run = 0;
    for (const L& l : ls) {
        // AC4R is tried only when the export has that form; the float Scale exports pass ac4 false
        // with a dispatcher that has no AC4R branch.
        if (l.moved == 3 && l.ch == 4 && !ac4) continue;
        // Small widths and widths around 8 and 16, so rows of several lengths are tried in each
        // layout.
        for (int width : {1, 2, 3, 7, 8, 9, 17}) {
            const std::string what = std::string(name) + "_" + l.tag + " width " + std::to_string(width);
            // check_map compares the export with the model over these values at this width; a
            // false result leaves the whole export, so one mismatch is not reported again for
            // every later layout and width.
            if (!check_map<S, D>(
                    vals, width, l.ch, l.moved,
                    [&](const S* s, int ss, D* d, int ds, DaxoiSize roi) { return fn(l.tag, s, ss, d, ds, roi); }, model,
                    what, rng))
                return;
            ++run;
        }
    }
}

// A generic lambda that picks the C1R, C3R or C4R export by pasting F to the layout suffix; any
// tag other than C1R and C3R calls C4R. Extra arguments are pasted right after roi with no comma,
// so callers pass an empty first extra argument, as in (F, , hint), to make the list begin with a
// comma.
#define DAXO_TEST_LAYOUTS(F, ...)                                                                 \
    [&](const std::string& tag, auto s, int ss, auto d, int ds, DaxoiSize roi) {                  \
        return tag == "C1R" ? F##_C1R(s, ss, d, ds, roi __VA_ARGS__)                              \
             : tag == "C3R" ? F##_C3R(s, ss, d, ds, roi __VA_ARGS__)                              \
                            : F##_C4R(s, ss, d, ds, roi __VA_ARGS__);                             \
    }
// The same dispatcher with an AC4R branch: C4R is matched by name and every other tag reaches the
// AC4R export.
#define DAXO_TEST_LAYOUTS_AC4(F, ...)                                                             \
    [&](const std::string& tag, auto s, int ss, auto d, int ds, DaxoiSize roi) {                  \
        return tag == "C1R" ? F##_C1R(s, ss, d, ds, roi __VA_ARGS__)                              \
             : tag == "C3R" ? F##_C3R(s, ss, d, ds, roi __VA_ARGS__)                              \
             : tag == "C4R" ? F##_C4R(s, ss, d, ds, roi __VA_ARGS__)                              \
                            : F##_AC4R(s, ss, d, ds, roi __VA_ARGS__);                            \
    }

// 8u sources are tried over all 256 values with exact models: x * 65535 / 255 is x * 257, so 255
// maps to 65535; 8u16s then subtracts 32768, and 8u32s computes x * 4294967295 / 255 - 2^31 in 64
// bits, taking 0 to INT32_MIN and 255 to INT32_MAX.
TEST(ScaleRange, Widening) {
    std::mt19937 rng(1);
    const auto v8 = every_value<std::uint8_t>();
    layouts<std::uint8_t, std::uint16_t>("8u16u", v8, DAXO_TEST_LAYOUTS_AC4(DAXOI_Scale_8u16u),
                                         [](std::uint8_t x) { return std::uint16_t(x * 65535 / 255); }, true, rng);
    layouts<std::uint8_t, std::int16_t>("8u16s", v8, DAXO_TEST_LAYOUTS_AC4(DAXOI_Scale_8u16s),
                                        [](std::uint8_t x) { return std::int16_t(x * 65535 / 255 - 32768); }, true, rng);
    layouts<std::uint8_t, std::int32_t>(
        "8u32s", v8, DAXO_TEST_LAYOUTS_AC4(DAXOI_Scale_8u32s),
        [](std::uint8_t x) { return std::int32_t(std::int64_t(x) * 4294967295LL / 255 - 2147483648LL); }, true, rng);
}

TEST(ScaleRange, Narrowing) {
    std::mt19937 rng(2);
    const auto v16u = every_value<std::uint16_t>();
    const auto v16s = every_value<std::int16_t>();
    const auto v32s = values_32s(rng);
    // Only hint 2 selects the nearest-value model; hints 0, 1 and -5 must all give the integer
    // result.
    for (int hint : {0, 1, 2, -5}) {
        const bool fp = hint == 2;
        // hint 2: the integer nearest to the value's share of 0..255
        layouts<std::uint16_t, std::uint8_t>(
            "16u8u", v16u, DAXO_TEST_LAYOUTS_AC4(DAXOI_Scale_16u8u, , hint),
            [fp](std::uint16_t x) {
                // The integer path subtracts x / 256, then rounds by adding 128 before dividing by
                // 256. Example: x = 128 gives t = 128 and (128 + 128) / 256 = 1, while the hint-2
                // form gives 256 / 257 = 0; x = 65535 gives t = 65280 and 255 on both paths.
                const std::int64_t t = x - x / 256;
                return std::uint8_t(fp ? (x + 128) / 257 : (t + 128) / 256);
            },
            true, rng);
        layouts<std::int16_t, std::uint8_t>(
            "16s8u", v16s, DAXO_TEST_LAYOUTS_AC4(DAXOI_Scale_16s8u, , hint),
            [fp](std::int16_t x) {
                // The nearest-value form first moves x onto 0..65535 by adding 32768, then rounds
                // as the 16u form does.
                if (fp) return std::uint8_t((x + 32768 + 128) / 257);
                // floordiv is used because x can be negative, where plain division would round the
                // quotient toward zero; the signed result is then raised by 128. Example: x =
                // -32768 gives -32640, whose floor over 256 is -128, so 0; x = 32767 gives 32640,
                // then 127, then 255.
                return std::uint8_t(floordiv(x - floordiv(x, 256), 256) + 128);
            },
            true, rng);
        layouts<std::int32_t, std::uint8_t>(
            "32s8u", v32s, DAXO_TEST_LAYOUTS_AC4(DAXOI_Scale_32s8u, , hint),
            [fp](std::int32_t x) {
                // Nearest integer to (x + 2^31) * 255 / 2^32: multiplying by 510 and adding 2^32
                // before the shift by 33 is the same as adding one half before the floor.
                if (fp) return std::uint8_t(((i128(x) + 2147483648LL) * 510 + (i128(1) << 32)) >> 33);
                // The same integer steps as 16s with a divisor of 2^24: INT32_MIN becomes -2^31 +
                // 2^23, whose floor over 2^24 is -128, so the result is 0.
                return std::uint8_t(floordiv(x - floordiv(x, 256), 1LL << 24) + 128);
            },
            true, rng);
    }
    // The two 16u paths differ for exactly 128 inputs; spot values.
    int differ = 0;
    // The two 16u formulas are compared over all 65536 inputs, pinning how many inputs hint 2
    // changes.
    for (int x = 0; x < 65536; ++x) differ += ((x - x / 256 + 128) / 256) != (x + 128) / 257;
    EXPECT_EQ(differ, 128);
    // One C4R pixel: a source step of 8 bytes for four 16-bit channels and a destination step of
    // 4. With hint 0, 127 gives 0 and 128 gives 1, one of the inputs where hint 2 would give 0;
    // 32767 gives (32640 + 128) / 256 = 128, and 65535 gives 255.
    std::uint16_t s[4] = {127, 128, 32767, 65535};
    std::uint8_t d[4];
    ASSERT_EQ(DAXOI_Scale_16u8u_C4R(s, 8, d, 4, DaxoiSize{1, 1}, 0), DAXO_STS_NO_ERR);
    EXPECT_EQ(d[0], 0);
    EXPECT_EQ(d[1], 1);
    EXPECT_EQ(d[2], 128);
    EXPECT_EQ(d[3], 255);
}

// Images whose rows follow each other without a gap in both the source and
// the destination run as one row; a gap in either one keeps the rows apart.
// Every pairing of gapless and gapped images, in the one-, three- and
// four-channel layouts, at widths below, at and above a vector block.
TEST(ScaleRange, GaplessAndGappedImages) {
    std::mt19937 rng(5);
    std::vector<std::uint16_t> vals(700);
    for (auto& v : vals) v = static_cast<std::uint16_t>(rng());
    const auto model = [](std::uint16_t x) { return std::uint8_t((x - x / 256 + 128) / 256); };
    const auto fn = DAXO_TEST_LAYOUTS_AC4(DAXOI_Scale_16u8u, , 0);
    for (const char* tag : {"C1R", "C3R", "C4R"})
        for (int width : {1, 5, 16, 33})
            for (auto [sg, dg] : {std::pair{0, 0}, std::pair{0, 3}, std::pair{3, 0}, std::pair{1, 1}}) {
                // The channel count is read from the tag's digit, as the 3 of "C3R".
                const int ch = tag[1] - '0';
                const std::string what = std::string("16u8u_") + tag + " width " + std::to_string(width) +
                                         " gaps " + std::to_string(sg) + "/" + std::to_string(dg);
                // sg and dg give the source and destination a gap or none, so the four pairs are
                // gapless in both, a gap in only one image, and a gap in both.
                const bool same = check_map<std::uint16_t, std::uint8_t>(
                    vals, width, ch, ch,
                    [&](const std::uint16_t* s, int ss, std::uint8_t* d, int ds, DaxoiSize roi) {
                        return fn(tag, s, ss, d, ds, roi);
                    },
                    model, what, rng, sg, dg);
                // ASSERT ends the test at the first layout, width and gap pair that differs.
                ASSERT_TRUE(same);
            }
}

// A double rounded to float in the current rounding direction, so each single-precision step of
// the float models is written as its own rounding.
float round_float(double v) { return static_cast<float>(v); }

TEST(ScaleRange, FloatInterval) {
    std::mt19937 rng(3);
    const auto v8 = every_value<std::uint8_t>();
    // Intervals of several sizes. For the last one vMax - vMin is 2 * FLT_MAX, beyond float range,
    // so the rounded span is infinite, which makes c infinite and k zero.
    const float pairs[][2] = {{0.0f, 1.0f}, {-1.0f, 1.0f}, {-3.3f, 1e7f}, {0.1f, 0.3f}, {-FLT_MAX, FLT_MAX}};
    for (const auto& p : pairs) {
        const float vMin = p[0], vMax = p[1];
        // c, the step per source unit: the span rounded to float, then divided by 255 and rounded
        // again. For 0..1 it is float(1 / 255).
        const float c = round_float(double(round_float(double(vMax) - vMin)) / 255.0);
        // product rounded, then the sum rounded, in every column
        layouts<std::uint8_t, float>("8u32f", v8, DAXO_TEST_LAYOUTS(DAXOI_Scale_8u32f, , vMin, vMax),
                                     [=](std::uint8_t x) { return round_float(double(round_float(double(x) * c)) + vMin); },
                                     false, rng);
        // The interval ends, both zeros, both infinities, NaN and the subnormal 1e-40 join the
        // random values.
        std::vector<float> vf = {vMin, vMax, 0.0f, -0.0f, float(HUGE_VAL), -float(HUGE_VAL), std::nanf(""), 1e-40f};
        std::uniform_real_distribution<float> u(-0.2f, 1.2f);
        // Random sources from 20 percent of the span below vMin to 20 percent above vMax, so both
        // clamps are reached.
        for (int i = 0; i < 2000; ++i) vf.push_back(round_float(vMin + double(u(rng)) * (double(vMax) - vMin)));
        // k, the destination units per source unit, rounded the same two ways as c.
        const float k = round_float(255.0 / double(round_float(double(vMax) - vMin)));
        // Sources placed back from t = (x - vMin) * k so that the scaled value falls at or near a
        // half, just below one half, or just below 255.5, where the rounding rule decides the
        // result.
        for (float t : {0.49999997f, 0.5f, 1.5f, 2.5f, 254.5f, 253.5f, 255.49998f})
            vf.push_back(round_float(double(t) / k + vMin));
        layouts<float, std::uint8_t>(
            "32f8u", vf, DAXO_TEST_LAYOUTS(DAXOI_Scale_32f8u, , vMin, vMax),
            [=](float x) -> std::uint8_t {
                // x - vMin is rounded to float, then its product with k is rounded to float again.
                const float t = round_float(double(round_float(double(x) - vMin)) * k);
                if (t > 255.0f) return 255;
                if (!(t >= 0.0f)) return 0;  // negative or NaN
                double i;
                const double f = std::modf(double(t), &i);
                // Ties to even through modf: the integer part stays unless the fraction is above
                // one half, or exactly one half with an odd integer part. Example: t = 2.5 gives i
                // = 2 and stays 2, t = 1.5 gives i = 1 and becomes 2, and t = 0.49999997 keeps 0
                // where adding 0.5 in float would round to 1.
                if (f > 0.5 || (f == 0.5 && std::fmod(i, 2.0) != 0.0)) i += 1;
                return std::uint8_t(i > 255 ? 255 : i);
            },
            false, rng);
    }
    // 0.49999997 gives 0 in a tail column too
    float src[3] = {0.49999997f, 0.49999997f, 0.49999997f};
    std::uint8_t dst[3] = {9, 9, 9};
    // One C3R pixel over the interval 0..255, so k is 1 and each channel's scaled value is
    // 0.49999997; the destination starts at 9, so an unwritten channel would also break the zero
    // sum.
    ASSERT_EQ(DAXOI_Scale_32f8u_C3R(src, 12, dst, 3, DaxoiSize{1, 1}, 0.0f, 255.0f), DAXO_STS_NO_ERR);
    EXPECT_EQ(dst[0] + dst[1] + dst[2], 0);
}

// Each call passes every check before the one it fails, so the statuses give the order: null
// pointer, size, step, step alignment, step size, with the 32f8u interval checked before the step
// size.
TEST(ScaleRange, StatusOrder) {
    std::vector<std::uint8_t> b8(64, 7);
    std::vector<std::uint16_t> b16(64, 7);
    std::vector<float> bf(64, 7);
    const DaxoiSize r{4, 2};
    // A null source is reported ahead of the zero width.
    EXPECT_EQ(DAXOI_Scale_8u16u_C1R(nullptr, 0, b16.data(), 8, DaxoiSize{0, 1}), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOI_Scale_8u16u_C1R(b8.data(), 0, b16.data(), 8, DaxoiSize{0, 1}), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOI_Scale_8u16u_C1R(b8.data(), 0, b16.data(), 8, r), DAXO_STS_STEP_ERR);
    // The destination step 7 is both odd for 16-bit pixels and shorter than 8 bytes, and the
    // alignment error is the one reported.
    EXPECT_EQ(DAXOI_Scale_8u16u_C1R(b8.data(), 3, b16.data(), 7, r), DAXO_STS_STEP_ALIGN_ERR);
    // A source step of 3 is shorter than the 4 bytes of a row.
    EXPECT_EQ(DAXOI_Scale_8u16u_C1R(b8.data(), 3, b16.data(), 8, r), DAXO_STS_STEP_SIZE_ERR);
    // A destination step of 6 is even but shorter than the 8 bytes of four 16-bit pixels.
    EXPECT_EQ(DAXOI_Scale_8u16u_C1R(b8.data(), 5, b16.data(), 6, r), DAXO_STS_STEP_SIZE_ERR);
    EXPECT_EQ(DAXOI_Scale_16u8u_C1R(b16.data(), 9, b8.data(), 4, r, 0), DAXO_STS_STEP_ALIGN_ERR);
    // 18 is not a multiple of the 4-byte float size.
    EXPECT_EQ(DAXOI_Scale_32f8u_C1R(bf.data(), 18, b8.data(), 4, r, 0.0f, 1.0f), DAXO_STS_STEP_ALIGN_ERR);
    // An empty interval is reported ahead of the 3-byte destination step, which is too short for
    // four pixels.
    EXPECT_EQ(DAXOI_Scale_32f8u_C1R(bf.data(), 16, b8.data(), 3, r, 1.0f, 1.0f), DAXO_STS_SCALE_RANGE_ERR);
    EXPECT_EQ(DAXOI_Scale_32f8u_C1R(bf.data(), 16, b8.data(), 3, r, std::nanf(""), 1.0f), DAXO_STS_SCALE_RANGE_ERR);
    EXPECT_EQ(DAXOI_Scale_8u32f_C1R(b8.data(), 4, bf.data(), 16, r, 0.0f, std::nanf("")), DAXO_STS_SCALE_RANGE_ERR);
    // With a valid interval, the short destination step is reported.
    EXPECT_EQ(DAXOI_Scale_32f8u_C1R(bf.data(), 16, b8.data(), 3, r, 0.0f, 1.0f), DAXO_STS_STEP_SIZE_ERR);
    // No refused call wrote to either buffer.
    for (auto v : b16) ASSERT_EQ(v, 7);
    for (auto v : b8) ASSERT_EQ(v, 7);
    std::vector<std::int32_t> b32(64, 7);
    // AC4R pixels hold four channels, so 4 pixels need 16 source bytes and 64 destination bytes;
    // the source step of 15 is one short.
    EXPECT_EQ(DAXOI_Scale_8u32s_AC4R(b8.data(), 15, b32.data(), 64, r), DAXO_STS_STEP_SIZE_ERR);
}

// ---- ScaleC ------------------------------------------------------------------

template <class D>
D linear_model(double e) {
    // The model of ScaleC results: a float or double destination takes e converted, and an integer
    // one saturates to its limits, maps NaN to 0 and rounds halves to the even integer.
    if constexpr (std::is_floating_point_v<D>) {
        return static_cast<D>(e);
    } else {
        const double hi = double(std::numeric_limits<D>::max()), lo = double(std::numeric_limits<D>::min());
        if (e >= hi) return std::numeric_limits<D>::max();
        if (e <= lo) return std::numeric_limits<D>::min();
        // NaN fails both comparisons above and reaches this test, which holds only for NaN.
        if (e != e) return 0;
        double i;
        // The fraction's magnitude picks whether to step, and the step goes away from zero.
        // Example: e = -2.5 gives i = -2 and f = 0.5 with an even i, so -2; e = -1.5 gives i = -1,
        // which is odd, so -2.
        const double f = std::fabs(std::modf(e, &i));
        if (f > 0.5 || (f == 0.5 && std::fmod(i, 2.0) != 0.0)) i += e > 0 ? 1 : -1;
        return static_cast<D>(i);
    }
}

template <class T>
std::vector<T> linear_values(std::mt19937& rng) {
    // Sources for the ScaleC sweeps: fixed values, then 200 random ones. Floating types get zeros
    // of both signs, halves for ties, values far outside the integer ranges, infinities, NaN, a
    // subnormal and values around the int32 limits.
    std::vector<T> v;
    if constexpr (std::is_floating_point_v<T>) {
        v = {T(0), T(-0.0), T(1), T(-1), T(24), T(0.5), T(2.5), T(-2.5), T(1e39), T(-1e39), T(HUGE_VAL), T(-HUGE_VAL),
             T(std::nan("")), T(1e-40), T(2147483647.5), T(-2147483648.5), T(16777217)};
        std::uniform_real_distribution<double> u(-70000, 70000);
        for (int i = 0; i < 200; ++i) v.push_back(T(u(rng)));
    } else {
        v = {std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), T(0), T(1), T(24), T(6)};
        // Integer types take the truncated bits of each 32-bit rng() result.
        for (int i = 0; i < 200; ++i) v.push_back(static_cast<T>(rng()));
    }
    return v;
}

// The ScaleC export signature; the two doubles are the multiplier and the addend, in the order the
// model passes them to std::fma.
template <class S, class D>
using LinFn = DaxoStatus (*)(const S*, int, D*, int, DaxoiSize, DaxoHint, double, double);

template <class S, class D>
void linear_pair(LinFn<S, D> fn, const char* name, std::mt19937& rng) {
    const auto vals = linear_values<S>(rng);
    // Coefficient pairs: identity, a fractional step, a negative slope, half offsets that make
    // ties, a large and an infinite multiplier, a NaN addend, and a small negative slope with a
    // large negative offset.
    const double coef[][2] = {{1, 0}, {0.1, 0.1}, {-3.7, 12.25}, {1, 0.5}, {1, -0.5}, {1e10, 0}, {HUGE_VAL, 0},
                              {1, std::nan("")}, {-0.001, -1e5}};
    int run = 0;
    // Hints 0 and 2 are both held to the same model, so the hint must not change ScaleC results.
    for (const auto& c : coef)
        for (int hint : {0, 2}) {
            // Widths cycle through 1 to 17 across the runs, so each coefficient pair and hint
            // meets a different row length.
            const int width = 1 + (run++ % 17);
            const std::string what = std::string(name) + " m " + std::to_string(c[0]) + " a " + std::to_string(c[1]);
            // The model forms v * m + a with one rounding through std::fma, then rounds or
            // saturates as the destination needs; a false result ends this pair.
            if (!check_map<S, D>(
                    vals, width, 1, 1,
                    [&](const S* s, int ss, D* d, int ds, DaxoiSize roi) { return fn(s, ss, d, ds, roi, hint, c[0], c[1]); },
                    [&](S v) { return linear_model<D>(std::fma(double(v), c[0], c[1])); }, what, rng))
                return;
        }
}

// Seven linear_pair calls, one per destination type, for source code S; pasting S in front of 8u
// gives names such as DAXOI_ScaleC_8u8u_C1R for the same-type case, which the defines below turn
// into the export names.
#define DAXO_TEST_ROW(S, TS)                                                                  \
    linear_pair<TS, std::uint8_t>(DAXOI_ScaleC_##S##8u_C1R, #S "8u", rng);                   \
    linear_pair<TS, std::int8_t>(DAXOI_ScaleC_##S##8s_C1R, #S "8s", rng);                    \
    linear_pair<TS, std::uint16_t>(DAXOI_ScaleC_##S##16u_C1R, #S "16u", rng);                \
    linear_pair<TS, std::int16_t>(DAXOI_ScaleC_##S##16s_C1R, #S "16s", rng);                 \
    linear_pair<TS, std::int32_t>(DAXOI_ScaleC_##S##32s_C1R, #S "32s", rng);                 \
    linear_pair<TS, float>(DAXOI_ScaleC_##S##32f_C1R, #S "32f", rng);                        \
    linear_pair<TS, double>(DAXOI_ScaleC_##S##64f_C1R, #S "64f", rng)

// The same-type forms carry the type code once.
#define DAXOI_ScaleC_8u8u_C1R DAXOI_ScaleC_8u_C1R
#define DAXOI_ScaleC_8s8s_C1R DAXOI_ScaleC_8s_C1R
#define DAXOI_ScaleC_16u16u_C1R DAXOI_ScaleC_16u_C1R
#define DAXOI_ScaleC_16s16s_C1R DAXOI_ScaleC_16s_C1R
#define DAXOI_ScaleC_32s32s_C1R DAXOI_ScaleC_32s_C1R
#define DAXOI_ScaleC_32f32f_C1R DAXOI_ScaleC_32f_C1R
#define DAXOI_ScaleC_64f64f_C1R DAXOI_ScaleC_64f_C1R

// All 49 pairs draw from one generator in this order, so the random values each pair gets depend
// on the rows before it.
TEST(ScaleLinear, EveryPairEqualsFusedModel) {
    std::mt19937 rng(4);
    DAXO_TEST_ROW(8u, std::uint8_t);
    DAXO_TEST_ROW(8s, std::int8_t);
    DAXO_TEST_ROW(16u, std::uint16_t);
    DAXO_TEST_ROW(16s, std::int16_t);
    DAXO_TEST_ROW(32s, std::int32_t);
    DAXO_TEST_ROW(32f, float);
    DAXO_TEST_ROW(64f, double);
}

TEST(ScaleLinear, HandExamples) {
    std::uint8_t s8[5] = {24, 0, 1, 2, 3}, d8[5];
    // Hint 0 with multiplier 0.1 and addend 0.1; the tie at 2.5 goes to the even 2.
    ASSERT_EQ(DAXOI_ScaleC_8u_C1R(s8, 5, d8, 5, DaxoiSize{1, 1}, 0, 0.1, 0.1), DAXO_STS_NO_ERR);
    EXPECT_EQ(d8[0], 2);  // 24 * 0.1 + 0.1 = 2.5 exactly when fused
    // s8 + 1 gives 0, 1, 2 and 3, and each plus 0.5 is a tie; even rounding gives 0, 2, 2 and 4,
    // packed into one decimal number to check the four results together.
    ASSERT_EQ(DAXOI_ScaleC_8u_C1R(s8 + 1, 4, d8, 4, DaxoiSize{4, 1}, 2, 1.0, 0.5), DAXO_STS_NO_ERR);
    EXPECT_EQ(d8[0] + 10 * d8[1] + 100 * d8[2] + 1000 * d8[3], 0 + 20 + 200 + 4000);
    std::int16_t s16[3] = {0, -1, -2}, d16[3];
    // With addend -0.5 the sources give -0.5, -1.5 and -2.5, which round to the even 0, -2 and -2.
    ASSERT_EQ(DAXOI_ScaleC_16s_C1R(s16, 6, d16, 6, DaxoiSize{3, 1}, 0, 1.0, -0.5), DAXO_STS_NO_ERR);
    EXPECT_EQ(d16[0], 0);
    EXPECT_EQ(d16[1], -2);
    EXPECT_EQ(d16[2], -2);
    std::int32_t i32 = 16777217;
    float f32;
    // 16777217 is exact in double but lies halfway between the floats 16777216 and 16777218, and
    // the conversion picks the even 16777216.
    ASSERT_EQ(DAXOI_ScaleC_32s32f_C1R(&i32, 4, &f32, 4, DaxoiSize{1, 1}, 0, 1.0, 0.0), DAXO_STS_NO_ERR);
    EXPECT_EQ(f32, 16777216.0f);
    // Just below a half: e + 0.5 would round up to 1 in double; every column gives 0.
    double below[9];
    std::uint8_t z[9];
    for (double& b : below) b = 0.49999999999999994;
    for (int w = 1; w <= 9; ++w) {
        // A row of nine doubles (72 bytes) tried at widths 1 to 9, so the value sits in every
        // column position; Convert_64f8u with mode 1 and scale 1.0 is held to the same result.
        ASSERT_EQ(DAXOI_ScaleC_64f8u_C1R(below, 72, z, 9, DaxoiSize{w, 1}, 0, 1.0, 0.0), DAXO_STS_NO_ERR);
        for (int i = 0; i < w; ++i) EXPECT_EQ(z[i], 0) << "width " << w << " column " << i;
        ASSERT_EQ(DAXOI_Convert_64f8u_C1R_S(below, 72, z, 9, DaxoiSize{w, 1}, 1, 1.0), DAXO_STS_NO_ERR);
        for (int i = 0; i < w; ++i) EXPECT_EQ(z[i], 0) << "width " << w << " column " << i;
    }
    double big = 2147483647.5;
    // 2147483647.5 is above INT32_MAX, so it saturates as in the model instead of rounding to
    // 2^31.
    ASSERT_EQ(DAXOI_ScaleC_64f32s_C1R(&big, 8, &i32, 4, DaxoiSize{1, 1}, 0, 1.0, 0.0), DAXO_STS_NO_ERR);
    EXPECT_EQ(i32, 2147483647);
}

TEST(ScaleLinear, StatusOrderAndInPlace) {
    std::vector<std::uint8_t> s(64, 3);
    std::vector<std::uint16_t> d(64, 7);
    // Fixed buffers, width w over two rows, multiplier 1 and addend 0; only the pointers, steps
    // and hint vary.
    auto call = [&](bool nullDst, int w, int ss, int ds, int hint) {
        return DAXOI_ScaleC_8u16u_C1R(s.data(), ss, nullDst ? nullptr : d.data(), ds, DaxoiSize{w, 2}, hint, 1, 0);
    };
    // Each call passes the check that failed before it: null pointer, size, step, step alignment,
    // step size, then the hint.
    EXPECT_EQ(call(true, 0, 4, 8, 0), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(call(false, 0, 0, 8, 0), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(call(false, 4, 0, 8, 1), DAXO_STS_STEP_ERR);
    EXPECT_EQ(call(false, 4, 4, 7, 1), DAXO_STS_STEP_ALIGN_ERR);  // odd and too small
    EXPECT_EQ(call(false, 4, 3, 8, 1), DAXO_STS_STEP_SIZE_ERR);
    EXPECT_EQ(call(false, 4, 4, 6, 1), DAXO_STS_STEP_SIZE_ERR);
    // With every step valid, hints 1, 3 and -1 are refused.
    for (int hint : {1, 3, -1}) EXPECT_EQ(call(false, 4, 4, 8, hint), DAXO_STS_BAD_ARG_ERR);
    // No refused call wrote to the destination.
    for (auto v : d) ASSERT_EQ(v, 7);
    EXPECT_EQ(call(false, 4, 5, 8, 2), DAXO_STS_NO_ERR);  // an 8u step need not be even
    // The in-place 16u form refuses an odd step.
    EXPECT_EQ(DAXOI_ScaleC_16u_C1IR(d.data(), 9, DaxoiSize{4, 2}, 0, 1, 0), DAXO_STS_STEP_ALIGN_ERR);

    std::mt19937 rng(8);
    // For each type the data is scaled out of place with hint 0 and in place with hint 2 by the
    // same multiplier -2.75 and addend 3.5; the bytes must match, except where both results are
    // NaN.
    auto inplace = [&](auto zero, auto fnOut, auto fnIn) {
        using T = decltype(zero);
        std::vector<T> a = linear_values<T>(rng);
        // linear_values gives more than 57 values, so the buffer keeps the first 19 * 3, one per
        // pixel with no row gap.
        a.resize(19 * 3);
        std::vector<T> out(a.size());
        ASSERT_EQ(fnOut(a.data(), 19 * int(sizeof(T)), out.data(), 19 * int(sizeof(T)), DaxoiSize{19, 3}, 0, -2.75, 3.5),
                  DAXO_STS_NO_ERR);
        ASSERT_EQ(fnIn(a.data(), 19 * int(sizeof(T)), DaxoiSize{19, 3}, 2, -2.75, 3.5), DAXO_STS_NO_ERR);
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!(is_nan_value(a[i]) && is_nan_value(out[i]))) {
                // memcmp compares bits, so 0.0 and -0.0 count as different.
                ASSERT_EQ(std::memcmp(&a[i], &out[i], sizeof(T)), 0) << i;
            }
    };
    inplace(std::uint8_t{}, DAXOI_ScaleC_8u_C1R, DAXOI_ScaleC_8u_C1IR);
    inplace(std::int8_t{}, DAXOI_ScaleC_8s_C1R, DAXOI_ScaleC_8s_C1IR);
    inplace(std::uint16_t{}, DAXOI_ScaleC_16u_C1R, DAXOI_ScaleC_16u_C1IR);
    inplace(std::int16_t{}, DAXOI_ScaleC_16s_C1R, DAXOI_ScaleC_16s_C1IR);
    inplace(std::int32_t{}, DAXOI_ScaleC_32s_C1R, DAXOI_ScaleC_32s_C1IR);
    inplace(float{}, DAXOI_ScaleC_32f_C1R, DAXOI_ScaleC_32f_C1IR);
    inplace(double{}, DAXOI_ScaleC_64f_C1R, DAXOI_ScaleC_64f_C1IR);
}

}  // namespace
