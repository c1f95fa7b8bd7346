// The row walks behind the 32f row converters, the exports' own truncating
// loops and the AC4 forms.
//
// A row is converted in vector blocks while a whole block remains (8 floats
// for the 8-bit destinations, 4 for the 16-bit ones) and element by element
// after that. A block converts to 32-bit integers with the rounding built
// into the conversion (NaN gives 0, out-of-range values the 32-bit limits),
// then narrows with saturation to 16 bits and, for the 8-bit types, again to
// 8 bits. That is the same function as round_saturate, element for element,
// so where a row is split into blocks has no effect on the result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "image/common/frame.h"
#include "image/convert/round.h"
#include "platform/simd.h"

namespace daxo::image {

namespace detail {

template <Round R, class I>
inline simd::Vec<I> convert_block(simd::Vec<float> v) {
    if constexpr (R == Round::Zero) return simd::cvt_rz<I>(v);
    else if constexpr (R == Round::NearEven) return simd::cvt_rn<I>(v);
    else return simd::cvt_ra<I>(v);
}

// One block: 8 floats to 8 bytes, or 4 floats to 4 16-bit elements, in the
// low 64 bits of the result. The conversions are signed; for the unsigned
// destinations the signed-to-unsigned saturating narrow maps negative values
// (and NaN's 0) to 0 and values beyond the 32-bit range (INT32_MAX) to the
// top, as an unsigned conversion followed by an unsigned narrow would.
template <class D, Round R>
inline simd::Vec<D> convert_block_32f(const float* s) {
    const auto a = convert_block<R, std::int32_t>(simd::load(s));
    if constexpr (std::is_same_v<D, std::uint8_t>) {
        const auto b = convert_block<R, std::int32_t>(simd::load(s + 4));
        return simd::narrow_sat(simd::narrow_sat_unsigned_hi(simd::narrow_sat_unsigned(a), b));
    } else if constexpr (std::is_same_v<D, std::int8_t>) {
        const auto b = convert_block<R, std::int32_t>(simd::load(s + 4));
        return simd::narrow_sat(simd::narrow_sat_hi(simd::narrow_sat(a), b));
    } else if constexpr (std::is_same_v<D, std::uint16_t>) {
        return simd::narrow_sat_unsigned(a);
    } else {
        return simd::narrow_sat(a);
    }
}

// Lanes of a block's 64 bits that hold alpha elements in AC4 images: bytes 3
// and 7 (two pixels of 8-bit elements) or element 3 (one 16-bit pixel).
template <class D>
inline simd::Vec<simd::mask_t<D>> alpha_lanes() {
    using M = simd::mask_t<D>;
    constexpr int lanes = 16 / static_cast<int>(sizeof(D));
    M m[lanes] = {};
    for (int i = 3; i < lanes / 2; i += 4) m[i] = static_cast<M>(~M{0});
    return simd::load(m);
}

}  // namespace detail

// Block length of the row converters for a destination type.
template <class D>
inline constexpr int block_of = sizeof(D) == 1 ? 8 : 4;

// Converts `rows` rows of `width` elements; `widthLessBlock` is the width
// less the block length and fixes the number of whole blocks. Steps are in
// elements of each side's type and are applied in 64-bit arithmetic.
template <class D, Round R>
inline void convert_rows_32f(const float* src, D* dst, std::int64_t widthLessBlock, std::int64_t width, int rows,
                             int srcStep, int dstStep) {
    constexpr int B = block_of<D>;
    std::int64_t blocks = widthLessBlock < 0 ? 0 : widthLessBlock / B + 1;
    if (blocks > width / B) blocks = width / B;  // never past the row, whatever the caller passed
    for (int r = 0; r < rows; ++r) {
        const float* s = src + std::ptrdiff_t{srcStep} * r;
        D* d = dst + std::ptrdiff_t{dstStep} * r;
        for (std::int64_t b = 0; b < blocks; ++b) simd::store_lo(d + B * b, detail::convert_block_32f<D, R>(s + B * b));
        for (std::int64_t i = blocks * B; i < width; ++i) d[i] = round_saturate<D, R>(s[i]);
    }
}

// AC4 rows of `width` pixels: channels 0..2 of each pixel are converted and
// the destination's alpha elements keep their values. A block (two pixels
// for 8-bit destinations, one for 16-bit ones) is converted whole and merged
// with the destination's own 8 bytes under the alpha lanes, so the alpha is
// read and stored back unchanged; the pixel left over when an 8-bit row has
// an odd width is converted element by element. Steps are in bytes.
template <class D, Round R>
inline void convert_rows_32f_ac4(const float* src, int srcStep, D* dst, int dstStep, DaxoiSize roi) {
    constexpr int B = block_of<D>;  // elements per block: B / 4 pixels
    const auto alpha = detail::alpha_lanes<D>();
    const std::int64_t blocks = std::int64_t{roi.width} * 4 / B;
    for (int r = 0; r < roi.height; ++r) {
        const float* s = row_at(src, srcStep, r);
        D* d = row_at(dst, dstStep, r);
        for (std::int64_t b = 0; b < blocks; ++b) {
            const auto converted = detail::convert_block_32f<D, R>(s + B * b);
            simd::store_lo(d + B * b, simd::bsl(alpha, simd::load_lo(d + B * b), converted));
        }
        for (std::int64_t i = blocks * B; i < std::int64_t{roi.width} * 4; ++i)
            if (i % 4 != 3) d[i] = round_saturate<D, R>(s[i]);
    }
}

}  // namespace daxo::image
