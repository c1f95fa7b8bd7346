// Full-range scaling between depths: 8u widens onto the whole range of 16u,
// 16s and 32s by exact integer maps and onto [vMin, vMax] of 32f; 16u, 16s
// and 32s narrow onto 0..255 by an integer approximation or (hint 2) the
// nearest value; 32f narrows [vMin, vMax] onto 0..255.
//
// Every element gets the same rule in every column: the 8u -> 32f map rounds
// the product and then the sum in single precision, and the 32f -> 8u map
// rounds t = (x - vMin) * k to nearest-even directly (so 0.49999997 gives 0).
// Checks: 1, 2, 600, 602, then 20 unless vMin < vMax holds (a NaN bound is
// refused), then 603. The AC4 forms never write the destination alpha.
#include <cmath>
#include <cstdint>

#include "image/convert/convert.h"
#include "image/convert/round.h"
#include "image/scale/scale_rules.h"

using namespace daxo::image;

namespace daxo::image::scale_range_detail {

template <class S, class D>
struct RangeMap;

template <>
struct RangeMap<std::uint8_t, std::uint16_t> {
    std::uint16_t operator()(std::uint8_t x) const { return static_cast<std::uint16_t>(x * 257u); }
};
template <>
struct RangeMap<std::uint8_t, std::int16_t> {
    std::int16_t operator()(std::uint8_t x) const { return static_cast<std::int16_t>(x * 257 - 32768); }
};
template <>
struct RangeMap<std::uint8_t, std::int32_t> {
    std::int32_t operator()(std::uint8_t x) const {
        return static_cast<std::int32_t>(std::int64_t{x} * 16843009 - 2147483648LL);
    }
};

// 16u, 16s and 32s onto 0..255. Integer path: shifts only. Floating-point
// path (hint 2): the nearest integer to the value's share of the range.
template <>
struct RangeMap<std::uint16_t, std::uint8_t> {
    DaxoHint hint;
    std::uint8_t operator()(std::uint16_t x) const {
        if (hint == 2) return static_cast<std::uint8_t>(std::round(static_cast<float>(x) * (1.0f / 257.0f)));
        const std::uint32_t t = x - (x >> 8u);
        return static_cast<std::uint8_t>((t + 128u) >> 8u);
    }
};
template <>
struct RangeMap<std::int16_t, std::uint8_t> {
    DaxoHint hint;
    std::uint8_t operator()(std::int16_t x) const {
        if (hint == 2) return RangeMap<std::uint16_t, std::uint8_t>{2}(static_cast<std::uint16_t>(x + 32768));
        const std::int32_t v = x;
        return static_cast<std::uint8_t>(((v - (v >> 8)) >> 8) + 128);
    }
};
template <>
struct RangeMap<std::int32_t, std::uint8_t> {
    DaxoHint hint;
    std::uint8_t operator()(std::int32_t x) const {
        if (hint == 2) {
            const double u = static_cast<double>(x) + 2147483648.0;
            return static_cast<std::uint8_t>(std::round(u * 5.9371814131736755e-8));  // 255 * 2^-32, exact product
        }
        const std::int64_t v = x;
        return static_cast<std::uint8_t>(((v - (v >> 8)) >> 24) + 128);
    }
};

template <ConvLayout L, class S, class D>
inline DaxoStatus check_range(const S* pSrc, int srcStep, const D* pDst, int dstStep, DaxoiSize roi,
                              DaxoStatus interval) {
    constexpr int ch = conv_channels<L>;
    const ImageShape src{pSrc, srcStep, static_cast<int>(sizeof(S)), ch};
    const ImageShape dst{pDst, dstStep, static_cast<int>(sizeof(D)), ch};
    return first_failure(check_pointers(pSrc, pDst), check_sizes(roi), check_steps_positive(srcStep, dstStep),
                         check_step_alignment(src, dst), interval, check_row_lengths(roi.width, src, dst));
}

template <ConvLayout L, class S, class D, class Map>
inline DaxoStatus scale_range(const S* pSrc, int srcStep, D* pDst, int dstStep, DaxoiSize roi, const Map& map) {
    const DaxoStatus st = check_range<L>(pSrc, srcStep, pDst, dstStep, roi, DAXO_STS_NO_ERR);
    if (st != DAXO_STS_NO_ERR) return st;
    scaled::map_rows<conv_channels<L>, L == ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roi, map);
    return DAXO_STS_NO_ERR;
}

// 8u -> 32f: vMin + x * c, c = (vMax - vMin) / 255, every step rounded to
// single precision; 32f -> 8u: (x - vMin) * k, k = 255 / (vMax - vMin),
// rounded to nearest-even and saturated (NaN 0).
template <ConvLayout L, class S, class D>
inline DaxoStatus scale_range_interval(const S* pSrc, int srcStep, D* pDst, int dstStep, DaxoiSize roi, float vMin,
                                       float vMax) {
    const DaxoStatus st = check_range<L>(pSrc, srcStep, pDst, dstStep, roi,
                                         vMin < vMax ? DAXO_STS_NO_ERR : DAXO_STS_SCALE_RANGE_ERR);
    if (st != DAXO_STS_NO_ERR) return st;
    const float range = vMax - vMin;
    if constexpr (std::is_same_v<S, std::uint8_t>) {
        const float c = range / 255.0f;
        scaled::map_rows<conv_channels<L>, false>(pSrc, srcStep, pDst, dstStep, roi, [c, vMin](std::uint8_t x) {
            const float p = static_cast<float>(x) * c;
            return p + vMin;
        });
    } else {
        const float k = 255.0f / range;
        scaled::map_rows<conv_channels<L>, false>(pSrc, srcStep, pDst, dstStep, roi, [k, vMin](float x) {
            const float t = (x - vMin) * k;
            return round_saturate<std::uint8_t, Round::NearEven>(t);
        });
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::scale_range_detail

using namespace daxo::image::scale_range_detail;

extern "C" {

DaxoStatus DAXOI_Scale_8u16u_C1R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, uint16_t>{}); }
DaxoStatus DAXOI_Scale_8u16u_C3R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, uint16_t>{}); }
DaxoStatus DAXOI_Scale_8u16u_C4R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, uint16_t>{}); }
DaxoStatus DAXOI_Scale_8u16u_AC4R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, uint16_t>{}); }
DaxoStatus DAXOI_Scale_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int16_t>{}); }
DaxoStatus DAXOI_Scale_8u16s_C3R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int16_t>{}); }
DaxoStatus DAXOI_Scale_8u16s_C4R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int16_t>{}); }
DaxoStatus DAXOI_Scale_8u16s_AC4R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int16_t>{}); }
DaxoStatus DAXOI_Scale_8u32s_C1R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int32_t>{}); }
DaxoStatus DAXOI_Scale_8u32s_C3R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int32_t>{}); }
DaxoStatus DAXOI_Scale_8u32s_C4R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int32_t>{}); }
DaxoStatus DAXOI_Scale_8u32s_AC4R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int32_t>{}); }
DaxoStatus DAXOI_Scale_8u32f_C1R(const uint8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax) { return scale_range_interval<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax); }
DaxoStatus DAXOI_Scale_8u32f_C3R(const uint8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax) { return scale_range_interval<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax); }
DaxoStatus DAXOI_Scale_8u32f_C4R(const uint8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax) { return scale_range_interval<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax); }
DaxoStatus DAXOI_Scale_16u8u_C1R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_range<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint16_t, uint8_t>{hint}); }
DaxoStatus DAXOI_Scale_16u8u_C3R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_range<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint16_t, uint8_t>{hint}); }
DaxoStatus DAXOI_Scale_16u8u_C4R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_range<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint16_t, uint8_t>{hint}); }
DaxoStatus DAXOI_Scale_16u8u_AC4R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_range<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint16_t, uint8_t>{hint}); }
DaxoStatus DAXOI_Scale_16s8u_C1R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_range<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<int16_t, uint8_t>{hint}); }
DaxoStatus DAXOI_Scale_16s8u_C3R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_range<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<int16_t, uint8_t>{hint}); }
DaxoStatus DAXOI_Scale_16s8u_C4R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_range<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<int16_t, uint8_t>{hint}); }
DaxoStatus DAXOI_Scale_16s8u_AC4R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_range<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<int16_t, uint8_t>{hint}); }
DaxoStatus DAXOI_Scale_32s8u_C1R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_range<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<int32_t, uint8_t>{hint}); }
DaxoStatus DAXOI_Scale_32s8u_C3R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_range<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<int32_t, uint8_t>{hint}); }
DaxoStatus DAXOI_Scale_32s8u_C4R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_range<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<int32_t, uint8_t>{hint}); }
DaxoStatus DAXOI_Scale_32s8u_AC4R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_range<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<int32_t, uint8_t>{hint}); }
DaxoStatus DAXOI_Scale_32f8u_C1R(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax) { return scale_range_interval<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax); }
DaxoStatus DAXOI_Scale_32f8u_C3R(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax) { return scale_range_interval<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax); }
DaxoStatus DAXOI_Scale_32f8u_C4R(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax) { return scale_range_interval<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax); }

}  // extern "C"
