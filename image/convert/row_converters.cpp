// The ten named row converters: thin instantiations of the shared row walk.
#include "image/convert/row_converters.h"

#include "image/convert/rows_32f.h"

using daxo::image::convert_rows_32f;
using daxo::image::Round;

extern "C" {

// Each converter forwards all seven arguments to convert_rows_32f with its destination type and
// rounding rule. The 8u ones take the widths as std::int64_t and the others take int, but every
// walk receives them as 64-bit values.
void convert_32f8u_rows_trunc(const float* src, std::uint8_t* dst, std::int64_t widthLess8, std::int64_t width,
                              int rows, int srcStep, int dstStep) {
    // Truncation then saturation: 3.7 gives 3 and 300.2 gives 255. -3.7 is clamped to the lower
    // bound 0 before truncating, so it gives 0.
    convert_rows_32f<std::uint8_t, Round::Zero>(src, dst, widthLess8, width, rows, srcStep, dstStep);
}

void convert_32f8u_rows_near_even(const float* src, std::uint8_t* dst, std::int64_t widthLess8, std::int64_t width,
                                  int rows, int srcStep, int dstStep) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. round_saturate adds 1 only
    // when the fraction exceeds 0.5, or equals 0.5 with an odd truncated part.
    convert_rows_32f<std::uint8_t, Round::NearEven>(src, dst, widthLess8, width, rows, srcStep, dstStep);
}

void convert_32f8u_rows_near_away(const float* src, std::uint8_t* dst, std::int64_t widthLess8, std::int64_t width,
                                  int rows, int srcStep, int dstStep) {
    // Halves go away from zero, so 2.5 gives 3.
    convert_rows_32f<std::uint8_t, Round::NearAway>(src, dst, widthLess8, width, rows, srcStep, dstStep);
}

// The range is -128 to 127, so -200.4 gives -128 under every rule.
void convert_32f8s_rows_trunc(const float* src, std::int8_t* dst, int widthLess8, int width,
                              int rows, int srcStep, int dstStep) {
    convert_rows_32f<std::int8_t, Round::Zero>(src, dst, widthLess8, width, rows, srcStep, dstStep);
}

void convert_32f8s_rows_near_even(const float* src, std::int8_t* dst, int widthLess8, int width,
                                  int rows, int srcStep, int dstStep) {
    convert_rows_32f<std::int8_t, Round::NearEven>(src, dst, widthLess8, width, rows, srcStep, dstStep);
}

void convert_32f8s_rows_near_away(const float* src, std::int8_t* dst, int widthLess8, int width,
                                  int rows, int srcStep, int dstStep) {
    // Here -2.5 gives -3, where the even rule gives -2.
    convert_rows_32f<std::int8_t, Round::NearAway>(src, dst, widthLess8, width, rows, srcStep, dstStep);
}

// The 16-bit converters use blocks of 4 and have no truncating form. Width 10 with widthLess4 = 6
// gives 6 / 4 + 1 = 2 blocks and 2 single elements.
void convert_32f16u_rows_near_even(const float* src, std::uint16_t* dst, int widthLess4, int width,
                                   int rows, int srcStep, int dstStep) {
    convert_rows_32f<std::uint16_t, Round::NearEven>(src, dst, widthLess4, width, rows, srcStep, dstStep);
}

void convert_32f16u_rows_near_away(const float* src, std::uint16_t* dst, int widthLess4, int width,
                                   int rows, int srcStep, int dstStep) {
    convert_rows_32f<std::uint16_t, Round::NearAway>(src, dst, widthLess4, width, rows, srcStep, dstStep);
}

// The range is -32768 to 32767, and the destination step counts 16-bit elements.
void convert_32f16s_rows_near_even(const float* src, std::int16_t* dst, int widthLess4, int width,
                                   int rows, int srcStep, int dstStep) {
    convert_rows_32f<std::int16_t, Round::NearEven>(src, dst, widthLess4, width, rows, srcStep, dstStep);
}

void convert_32f16s_rows_near_away(const float* src, std::int16_t* dst, int widthLess4, int width,
                                   int rows, int srcStep, int dstStep) {
    convert_rows_32f<std::int16_t, Round::NearAway>(src, dst, widthLess4, width, rows, srcStep, dstStep);
}

}  // extern "C"
