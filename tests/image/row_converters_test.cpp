// The internal 32f row converters: their argument lists (other conversions
// call them) and their row walk: source step in floats, destination step in
// destination elements, nothing done for a row count of 0 or less.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "image/convert/row_converters.h"

namespace {

using Rows8u = void (*)(const float*, std::uint8_t*, std::int64_t, std::int64_t, int, int, int);
using Rows8s = void (*)(const float*, std::int8_t*, int, int, int, int, int);
using Rows16u = void (*)(const float*, std::uint16_t*, int, int, int, int, int);
using Rows16s = void (*)(const float*, std::int16_t*, int, int, int, int, int);
// Each assert stops the build if a converter's parameter list changes. The 8u converters take the
// two counts after the pointers as std::int64_t, and the others take int.
static_assert(std::is_same_v<decltype(&convert_32f8u_rows_trunc), Rows8u>);
static_assert(std::is_same_v<decltype(&convert_32f8u_rows_near_even), Rows8u>);
static_assert(std::is_same_v<decltype(&convert_32f8u_rows_near_away), Rows8u>);
static_assert(std::is_same_v<decltype(&convert_32f8s_rows_trunc), Rows8s>);
static_assert(std::is_same_v<decltype(&convert_32f8s_rows_near_even), Rows8s>);
static_assert(std::is_same_v<decltype(&convert_32f8s_rows_near_away), Rows8s>);
static_assert(std::is_same_v<decltype(&convert_32f16u_rows_near_even), Rows16u>);
static_assert(std::is_same_v<decltype(&convert_32f16u_rows_near_away), Rows16u>);
static_assert(std::is_same_v<decltype(&convert_32f16s_rows_near_even), Rows16s>);
static_assert(std::is_same_v<decltype(&convert_32f16s_rows_near_away), Rows16s>);

// Source rows of `width` values -3.5, -2.5, ... (steps of 1) plus row index
// times 100, with a gap of junk between rows.
std::vector<float> source(int width, int rows, int step) {
    // Values are all half-integers, so the modes differ: -3.5 gives -3 truncated and -4 rounded
    // either way, and -2.5 gives -2, -2 and -3. Row 2 starts at 196.5, past 127 for signed 8-bit
    // outputs. The 12345 fill marks the gap floats.
    std::vector<float> s(std::size_t(step) * rows, 12345.0f);
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < width; ++i) s[std::size_t(r) * step + i] = -3.5f + float(i) + 100.0f * float(r);
    return s;
}

// The third argument is width minus block (8 for 8-bit and 4 for 16-bit outputs), which is
// negative for the narrowest widths. The widths fall on either side of the block sizes.
template <class D, class Fn, class Model>
void check_rows(Fn fn, int block, Model model) {
    for (int width : {1, 3, 7, 8, 9, 12, 17}) {
        // The gaps differ, 3 floats against 2 elements per row, so a step taken in the wrong unit
        // lands on other data.
        const int rows = 3, sstep = width + 3, dstep = width + 2;
        const std::vector<float> src = source(width, rows, sstep);
        std::vector<D> dst(std::size_t(dstep) * rows + 8, D(77));
        fn(src.data(), dst.data(), width - block, width, rows, sstep, dstep);
        for (int r = 0; r < rows; ++r)
            for (int i = 0; i < dstep; ++i) {
                const D got = dst[std::size_t(r) * dstep + i];
                // Gap elements after each row must keep 77, as must the 8 spare elements past the
                // last row, which are checked below.
                const D want = i < width ? D(model(src[std::size_t(r) * sstep + i])) : D(77);
                EXPECT_EQ(got, want) << "width " << width << " row " << r << " element " << i;
            }
        for (std::size_t i = std::size_t(dstep) * rows; i < dst.size(); ++i) EXPECT_EQ(dst[i], D(77));
        // No rows, or a negative count: nothing is written.
        std::vector<D> untouched(dst.size(), D(5));
        fn(src.data(), untouched.data(), width - block, width, 0, sstep, dstep);
        fn(src.data(), untouched.data(), width - block, width, -2, sstep, dstep);
        for (D v : untouched) EXPECT_EQ(v, D(5));
    }
}

// Clamping before conversion makes the models saturate rather than wrap.
double clampd(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

TEST(ImageRowConverters, WalkRowsWithElementSteps) {
    // The models are std::trunc, std::nearbyint (halves to even under the default rounding mode)
    // and std::round (halves away from zero), each clamped to the output type's range.
    check_rows<std::uint8_t>(convert_32f8u_rows_trunc, 8, [](float x) { return clampd(std::trunc(x), 0, 255); });
    check_rows<std::uint8_t>(convert_32f8u_rows_near_even, 8,
                             [](float x) { return clampd(std::nearbyint(x), 0, 255); });
    check_rows<std::uint8_t>(convert_32f8u_rows_near_away, 8, [](float x) { return clampd(std::round(x), 0, 255); });
    check_rows<std::int8_t>(convert_32f8s_rows_trunc, 8, [](float x) { return clampd(std::trunc(x), -128, 127); });
    check_rows<std::int8_t>(convert_32f8s_rows_near_even, 8,
                            [](float x) { return clampd(std::nearbyint(x), -128, 127); });
    check_rows<std::int8_t>(convert_32f8s_rows_near_away, 8,
                            [](float x) { return clampd(std::round(x), -128, 127); });
    check_rows<std::uint16_t>(convert_32f16u_rows_near_even, 4,
                              [](float x) { return clampd(std::nearbyint(x), 0, 65535); });
    check_rows<std::uint16_t>(convert_32f16u_rows_near_away, 4,
                              [](float x) { return clampd(std::round(x), 0, 65535); });
    check_rows<std::int16_t>(convert_32f16s_rows_near_even, 4,
                             [](float x) { return clampd(std::nearbyint(x), -32768, 32767); });
    check_rows<std::int16_t>(convert_32f16s_rows_near_away, 4,
                             [](float x) { return clampd(std::round(x), -32768, 32767); });
}

}  // namespace
