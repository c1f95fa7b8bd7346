// Row converters from 32f to 8u, 8s, 16u and 16s, one per destination type
// and rounding rule. They are internal to the library (hidden symbols) and
// keep a fixed argument list because the scaled float conversions call them
// too when their scale amounts to a factor of one.
//
// Arguments: source, destination, the row width less the block length (8 for
// the 8-bit destinations, 4 for the 16-bit ones; negative when the row is
// shorter than one block), the row width in elements, the number of rows
// (nothing happens when it is 0 or less), the source step in floats and the
// destination step in destination elements (bytes for 8-bit destinations,
// 16-bit units for 16-bit ones). Each element is rounded by the converter's
// rule and saturated to the destination range; NaN gives 0.
#pragma once

#include <cstdint>

extern "C" {

void convert_32f8u_rows_trunc(const float* src, std::uint8_t* dst, std::int64_t widthLess8,
                              std::int64_t width, int rows, int srcStep, int dstStep);
void convert_32f8u_rows_near_even(const float* src, std::uint8_t* dst, std::int64_t widthLess8,
                                  std::int64_t width, int rows, int srcStep, int dstStep);
void convert_32f8u_rows_near_away(const float* src, std::uint8_t* dst, std::int64_t widthLess8,
                                  std::int64_t width, int rows, int srcStep, int dstStep);
void convert_32f8s_rows_trunc(const float* src, std::int8_t* dst, int widthLess8, int width, int rows,
                              int srcStep, int dstStep);
void convert_32f8s_rows_near_even(const float* src, std::int8_t* dst, int widthLess8, int width, int rows,
                                  int srcStep, int dstStep);
void convert_32f8s_rows_near_away(const float* src, std::int8_t* dst, int widthLess8, int width, int rows,
                                  int srcStep, int dstStep);
void convert_32f16u_rows_near_even(const float* src, std::uint16_t* dst, int widthLess4, int width, int rows,
                                   int srcStep, int dstStep);
void convert_32f16u_rows_near_away(const float* src, std::uint16_t* dst, int widthLess4, int width, int rows,
                                   int srcStep, int dstStep);
void convert_32f16s_rows_near_even(const float* src, std::int16_t* dst, int widthLess4, int width, int rows,
                                   int srcStep, int dstStep);
void convert_32f16s_rows_near_away(const float* src, std::int16_t* dst, int widthLess4, int width, int rows,
                                   int srcStep, int dstStep);

}  // extern "C"
