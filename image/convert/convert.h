// Depth conversion frame: element rules, layouts and the row walk shared by
// the plain integer conversions and the float-to-integer conversions.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

#include "image/common/frame.h"
#include "image/convert/int_blocks.h"

namespace daxo::image {

// C1 also serves the C1Rs forms: their "negative becomes 0" rule is the
// saturation of a signed source into an unsigned destination.
enum class ConvLayout { C1, C3, C4, AC4 };

template <ConvLayout L>
inline constexpr int conv_channels = L == ConvLayout::C1 ? 1 : L == ConvLayout::C3 ? 3 : 4;

// Integer-to-integer conversion with saturation, or integer-to-float
// conversion (exact up to 2^24, otherwise in the current rounding mode).
// Sources are at most 32 bits wide, so each bound that the destination
// imposes is representable in the source type and the clamp happens there;
// bounds the source cannot exceed are not tested at all.
template <class D, class S>
inline D saturate_to(S x) {
    if constexpr (std::is_floating_point_v<D>) {
        return static_cast<D>(x);
    } else {
        using SL = std::numeric_limits<S>;
        using DL = std::numeric_limits<D>;
        if constexpr (std::int64_t{DL::min()} > std::int64_t{SL::min()}) {
            constexpr S lo = static_cast<S>(DL::min());
            x = x < lo ? lo : x;
        }
        if constexpr (std::uint64_t{DL::max()} < std::uint64_t{SL::max()}) {
            constexpr S hi = static_cast<S>(DL::max());
            x = x > hi ? hi : x;
        }
        return static_cast<D>(x);
    }
}

// Converts one row: width x channels elements, or for AC4 channels 0..2 of
// every pixel (the destination's channel 3 keeps its value). Whole vector
// blocks first, then the remaining elements one at a time by the same rule.
template <ConvLayout L, class S, class D>
inline void convert_int_row(const S* s, D* d, std::int64_t width) {
    constexpr bool ac4 = L == ConvLayout::AC4;
    constexpr int n = detail::int_block<S, D>;
    const std::int64_t count = width * conv_channels<L>;
    const std::int64_t blocks = count / n;
    const auto alpha = detail::pixel_alpha_lanes<D>();
    for (std::int64_t b = 0; b < blocks; ++b) detail::convert_int_block<S, D, ac4>(s + n * b, d + n * b, alpha);
    for (std::int64_t i = blocks * n; i < count; ++i)
        if (!ac4 || i % 4 != 3) d[i] = saturate_to<D>(s[i]);
}

template <ConvLayout L, class S, class D>
inline DaxoStatus check_convert(const S* pSrc, int srcStep, const D* pDst, int dstStep, DaxoiSize roi) {
    constexpr int c = conv_channels<L>;
    return check_src_dst({pSrc, srcStep, static_cast<int>(sizeof(S)), c},
                         {pDst, dstStep, static_cast<int>(sizeof(D)), c}, roi);
}

// Plain integer depth conversion: widen, saturate, or convert to float.
template <ConvLayout L, class S, class D>
inline DaxoStatus convert_int_image(const S* pSrc, int srcStep, D* pDst, int dstStep, DaxoiSize roi) {
    const DaxoStatus st = check_convert<L>(pSrc, srcStep, pDst, dstStep, roi);
    if (st != DAXO_STS_NO_ERR) return st;
    for_each_row(pSrc, srcStep, pDst, dstStep, roi,
                 [&](const S* s, D* d) { convert_int_row<L>(s, d, roi.width); });
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image
