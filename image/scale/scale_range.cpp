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

namespace simd = daxo::simd;
namespace blocks = scaled::blocks;
using blocks::Eight;

// Each map: the element rule (operator()) and eight elements at a time in
// registers (block), the same values.
template <class S, class D>
struct RangeMap;

// 8u onto 16u, 16s and 32s: x * 257 (16 bits) or x * 16843009 (32 bits), plus
// 2^15 or 2^31 for the signed ones, all modulo the destination width.
inline simd::Vec<std::uint16_t> widen8(const std::uint8_t* s) { return simd::widen_lo(simd::load_lo(s)); }

// Each widening map spreads 0..255 evenly over the whole destination range. Multiplying by 257
// puts the byte in both halves of the 16-bit result, so 0 gives 0, 128 gives 32896 and 255 gives
// 65535.
template <>
struct RangeMap<std::uint8_t, std::uint16_t> {
    std::uint16_t operator()(std::uint8_t x) const { return static_cast<std::uint16_t>(x * 257u); }
    // The bytes are widened to 16-bit lanes before the multiply. The largest product, 255 * 257 =
    // 65535, still fits, so the lane result equals the scalar one.
    Eight<std::uint16_t> block(const std::uint8_t* s) const { return {{simd::mul(widen8(s), simd::dup<std::uint16_t>(257))}}; }
};
// For the signed 16-bit destination, the same product is shifted down by 32768. So 0 gives -32768,
// 128 gives 128 and 255 gives 32767.
template <>
struct RangeMap<std::uint8_t, std::int16_t> {
    std::int16_t operator()(std::uint8_t x) const { return static_cast<std::int16_t>(x * 257 - 32768); }
    Eight<std::int16_t> block(const std::uint8_t* s) const {
        // Adding 0x8000 in unsigned lanes gives the same bits as subtracting 32768, because both
        // are taken modulo 2^16. Reading the lanes as signed then matches the scalar rule.
        const auto v = simd::add(simd::mul(widen8(s), simd::dup<std::uint16_t>(257)), simd::dup<std::uint16_t>(0x8000));
        return {{simd::reinterpret<std::int16_t>(v)}};
    }
};
// Multiplying by 16843009 repeats the byte in all four bytes of 32 bits, and subtracting 2^31
// centres the result. So 0 gives -2147483648 and 255 gives 4294967295 - 2^31 = 2147483647.
template <>
struct RangeMap<std::uint8_t, std::int32_t> {
    std::int32_t operator()(std::uint8_t x) const {
        // The product is formed in 64 bits because 255 * 16843009 does not fit in a signed 32-bit
        // value.
        return static_cast<std::int32_t>(std::int64_t{x} * 16843009 - 2147483648LL);
    }
    Eight<std::int32_t> block(const std::uint8_t* s) const {
        const auto w = widen8(s);
        const simd::Vec<std::uint32_t> m = simd::dup<std::uint32_t>(16843009u), o = simd::dup<std::uint32_t>(0x80000000u);
        // The multiply and the add of 0x80000000 run in unsigned 32-bit lanes, where wrapping is
        // defined. Reading the bits as signed gives the scalar result.
        return {{simd::reinterpret<std::int32_t>(simd::add(simd::mul(simd::widen_lo(w), m), o)),
                 simd::reinterpret<std::int32_t>(simd::add(simd::mul(simd::widen_hi(w), m), o))}};
    }
};

// 16u, 16s and 32s onto 0..255 by shifts only (hint other than 2).
template <class S>
struct NarrowShifts;
// The shift map computes t = x - (x >> 8), which is about x * 255/256, and then rounds t / 256.
// Examples: 65535 gives (65280 + 128) >> 8 = 255, 32896 gives 128, and 128 gives (128 + 128) >> 8
// = 1.
template <>
struct NarrowShifts<std::uint16_t> {
    std::uint8_t operator()(std::uint16_t x) const {
        const std::uint32_t t = x - (x >> 8u);
        return static_cast<std::uint8_t>((t + 128u) >> 8u);
    }
    Eight<std::uint8_t> block(const std::uint16_t* s) const {
        const simd::Vec<std::uint16_t> x = simd::load(s);
        // x >> 8 never exceeds x, so the subtraction cannot wrap. The rounding shift adds 128
        // before shifting, which matches the scalar rule.
        return {{simd::narrow(simd::rshr<8>(simd::sub(x, simd::shr<8>(x))))}};  // (t + 128) >> 8 < 256
    }
};
// With arithmetic shifts, 32767 gives (32640 >> 8) + 128 = 255. -32768 gives (-32640 >> 8) + 128 =
// -128 + 128 = 0. 0 and -1 both give 128.
template <>
struct NarrowShifts<std::int16_t> {
    std::uint8_t operator()(std::int16_t x) const {
        const std::int32_t v = x;
        return static_cast<std::uint8_t>(((v - (v >> 8)) >> 8) + 128);
    }
    Eight<std::uint8_t> block(const std::int16_t* s) const {
        const simd::Vec<std::int16_t> v = simd::load(s);  // v - (v >> 8) stays within 16 bits
        const auto r = simd::add(simd::shr<8>(simd::sub(v, simd::shr<8>(v))), simd::dup<std::int16_t>(128));
        // The results are already within 0..255, so the saturating narrow only changes the lane
        // width and never clamps a value.
        return {{simd::narrow_sat_unsigned(r)}};  // 0 .. 255
    }
};
// The 32-bit form uses the same scheme with a final shift of 24. 2147483647 gives (2139095040 >>
// 24) + 128 = 255, and -2147483648 gives -128 + 128 = 0.
template <>
struct NarrowShifts<std::int32_t> {
    std::uint8_t operator()(std::int32_t x) const {
        const std::int64_t v = x;
        return static_cast<std::uint8_t>(((v - (v >> 8)) >> 24) + 128);
    }
    Eight<std::uint8_t> block(const std::int32_t* s) const {
        auto f = [](simd::Vec<std::int32_t> v) {  // v - (v >> 8) stays within 32 bits
            return simd::add(simd::shr<24>(simd::sub(v, simd::shr<8>(v))), simd::dup<std::int32_t>(128));
        };
        const simd::Vec<std::int32_t> r[2] = {f(simd::load(s)), f(simd::load(s + 4))};
        // All eight values lie within 0..255, so the saturating pack to 8 bits keeps them
        // unchanged.
        return blocks::pack_i32<std::uint8_t>(r);  // 0 .. 255
    }
};

// Hint 2: the nearest integer to the value's share of the range, in single
// precision for 16-bit sources and in double precision for 32-bit ones.
template <class S>
struct NarrowNearest;
// The nearest-value map computes the product x * (1/257) in single precision and rounds half away
// from zero. This can differ from the shift map by one: 128 gives round(0.498) = 0 here, but 1
// through the shifts.
template <>
struct NarrowNearest<std::uint16_t> {
    std::uint8_t operator()(std::uint16_t x) const {
        return static_cast<std::uint8_t>(std::round(static_cast<float>(x) * (1.0f / 257.0f)));
    }
    // This is static so the signed 16-bit map can reuse it after re-biasing. Values below 2^16
    // read as int32 convert to float exactly, and the multiply uses the same constant as the
    // scalar rule, so the products match.
    static Eight<std::uint8_t> of(simd::Vec<std::uint16_t> x) {
        const simd::Vec<float> k = simd::dup(1.0f / 257.0f);
        auto f = [&](simd::Vec<std::uint32_t> w) { return simd::mul(simd::cvt_fp(simd::reinterpret<std::int32_t>(w)), k); };
        // HalfAway matches std::round in the scalar rule. The products stay within 0..255, so the
        // pack never saturates.
        return blocks::pack_rounded_f32<std::uint8_t, RoundRule::HalfAway>(f(simd::widen_lo(x)), f(simd::widen_hi(x)));
    }
    Eight<std::uint8_t> block(const std::uint16_t* s) const { return of(simd::load(s)); }
};
template <>
struct NarrowNearest<std::int16_t> {
    std::uint8_t operator()(std::int16_t x) const {
        // Adding 32768 maps -32768..32767 onto 0..65535, so the signed source reuses the unsigned
        // rule.
        return NarrowNearest<std::uint16_t>{}(static_cast<std::uint16_t>(x + 32768));
    }
    Eight<std::uint8_t> block(const std::int16_t* s) const {
        const auto x = simd::reinterpret<std::uint16_t>(simd::load(s));
        // Flipping the sign bit gives the same bits as adding 32768 modulo 2^16.
        return NarrowNearest<std::uint16_t>::of(simd::xor_(x, simd::dup<std::uint16_t>(0x8000)));  // x + 32768
    }
};
template <>
struct NarrowNearest<std::int32_t> {
    std::uint8_t operator()(std::int32_t x) const {
        // x + 2^31 is exact in double and lies in 0..2^32-1. The top value gives 255 * (1 -
        // 2^-32), which rounds to 255.
        const double u = static_cast<double>(x) + 2147483648.0;
        return static_cast<std::uint8_t>(std::round(u * 5.9371814131736755e-8));  // 255 * 2^-32, exact product
    }
    Eight<std::uint8_t> block(const std::int32_t* s) const {
        simd::Vec<double> v[4];
        blocks::load_f64(s, v);
        // load_f64 holds every 32-bit integer exactly. The same add and multiply in double lanes
        // therefore produce the scalar rule's values before rounding.
        for (auto& x : v) x = simd::mul(simd::add(x, simd::dup(2147483648.0)), simd::dup(5.9371814131736755e-8));
        return blocks::pack_rounded_f64<std::uint8_t, RoundRule::HalfAway>(v);
    }
};

// Returns the first failing check: the pointer, size, step-sign, step-alignment and row-length
// checks. The caller's interval status is placed between alignment and row length, so a bad range
// is reported only once the earlier checks pass.
template <ConvLayout L, class S, class D>
inline DaxoStatus check_range(const S* pSrc, int srcStep, const D* pDst, int dstStep, DaxoiSize roi,
                              DaxoStatus interval) {
    constexpr int ch = conv_channels<L>;
    // The element size and channel count let the alignment and row-length checks work in bytes for
    // each side.
    const ImageShape src{pSrc, srcStep, static_cast<int>(sizeof(S)), ch};
    const ImageShape dst{pDst, dstStep, static_cast<int>(sizeof(D)), ch};
    return first_failure(check_pointers(pSrc, pDst), check_sizes(roi), check_steps_positive(srcStep, dstStep),
                         check_step_alignment(src, dst), interval, check_row_lengths(roi.width, src, dst));
}

// Map supplies the element rule through operator(). For AC4 it must also supply block(), which
// returns eight results in registers.
template <ConvLayout L, class S, class D, class Map>
inline DaxoStatus scale_range(const S* pSrc, int srcStep, D* pDst, int dstStep, DaxoiSize roi, const Map& map) {
    // No interval applies here, so the interval slot is filled with success.
    const DaxoStatus st = check_range<L>(pSrc, srcStep, pDst, dstStep, roi, DAXO_STS_NO_ERR);
    if (st != DAXO_STS_NO_ERR) return st;
    // Whole pixels: the element rule, which the compiler vectorises. AC4:
    // blocks merged with the destination's alpha.
    if constexpr (L == ConvLayout::AC4)
        scaled::map_rows_ac4(pSrc, srcStep, pDst, dstStep, roi, map, [&map](const S* s) { return map.block(s); });
    else
        scaled::map_rows<conv_channels<L>>(pSrc, srcStep, pDst, dstStep, roi, map);
    return DAXO_STS_NO_ERR;
}

// The narrowing maps: hint 2 takes the nearest value, any other the shifts.
template <ConvLayout L, class S>
inline DaxoStatus scale_narrow(const S* pSrc, int srcStep, std::uint8_t* pDst, int dstStep, DaxoiSize roi,
                               DaxoHint hint) {
    // Only a hint equal to 2 selects the nearest-value map. Every other value, including 0 and 1,
    // takes the shift map.
    if (hint == 2) return scale_range<L>(pSrc, srcStep, pDst, dstStep, roi, NarrowNearest<S>{});
    return scale_range<L>(pSrc, srcStep, pDst, dstStep, roi, NarrowShifts<S>{});
}

// 8u -> 32f: vMin + x * c, c = (vMax - vMin) / 255, every step rounded to
// single precision; 32f -> 8u: (x - vMin) * k, k = 255 / (vMax - vMin),
// rounded to nearest-even and saturated (NaN 0).
template <ConvLayout L, class S, class D>
inline DaxoStatus scale_range_interval(const S* pSrc, int srcStep, D* pDst, int dstStep, DaxoiSize roi, float vMin,
                                       float vMax) {
    // vMin < vMax is false when the bounds are equal or when either bound is NaN. Refusing those
    // cases keeps range positive, so neither division below is by zero.
    const DaxoStatus st = check_range<L>(pSrc, srcStep, pDst, dstStep, roi,
                                         vMin < vMax ? DAXO_STS_NO_ERR : DAXO_STS_SCALE_RANGE_ERR);
    if (st != DAXO_STS_NO_ERR) return st;
    const float range = vMax - vMin;
    if constexpr (std::is_same_v<S, std::uint8_t>) {
        // c is rounded to float once and reused for every element.
        const float c = range / 255.0f;
        scaled::map_rows<conv_channels<L>>(pSrc, srcStep, pDst, dstStep, roi, [c, vMin](std::uint8_t x) {
            // The product is rounded to float before vMin is added, so there are two roundings
            // rather than one fused step, in every column.
            const float p = static_cast<float>(x) * c;
            return p + vMin;
        });
    } else {
        // k is rounded to float once, so every element is scaled by the same value.
        const float k = 255.0f / range;
        scaled::map_rows<conv_channels<L>>(pSrc, srcStep, pDst, dstStep, roi, [k, vMin](float x) {
            // Values below vMin give a negative t and saturate to 0, and values above vMax
            // saturate to 255. Ties go to even, so t = 0.5 gives 0 and t = 1.5 gives 2.
            const float t = (x - vMin) * k;
            return round_saturate<std::uint8_t, Round::NearEven>(t);
        });
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::scale_range_detail

using namespace daxo::image::scale_range_detail;

extern "C" {

// Each entry point fixes the layout and the types and forwards its arguments unchanged. All
// validation happens in the shared helpers.
DaxoStatus DAXOI_Scale_8u16u_C1R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, uint16_t>{}); }
DaxoStatus DAXOI_Scale_8u16u_C3R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, uint16_t>{}); }
DaxoStatus DAXOI_Scale_8u16u_C4R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, uint16_t>{}); }
// The AC4 form processes four elements per pixel but writes only the first three of each pixel in
// the destination.
DaxoStatus DAXOI_Scale_8u16u_AC4R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, uint16_t>{}); }
DaxoStatus DAXOI_Scale_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int16_t>{}); }
DaxoStatus DAXOI_Scale_8u16s_C3R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int16_t>{}); }
DaxoStatus DAXOI_Scale_8u16s_C4R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int16_t>{}); }
DaxoStatus DAXOI_Scale_8u16s_AC4R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int16_t>{}); }
DaxoStatus DAXOI_Scale_8u32s_C1R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int32_t>{}); }
DaxoStatus DAXOI_Scale_8u32s_C3R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int32_t>{}); }
DaxoStatus DAXOI_Scale_8u32s_C4R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int32_t>{}); }
DaxoStatus DAXOI_Scale_8u32s_AC4R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) { return scale_range<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, RangeMap<uint8_t, int32_t>{}); }
// The 8u -> 32f and 32f -> 8u interval maps have C1, C3 and C4 forms only. The status for a bad
// vMin or vMax comes from the interval check above.
DaxoStatus DAXOI_Scale_8u32f_C1R(const uint8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax) { return scale_range_interval<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax); }
DaxoStatus DAXOI_Scale_8u32f_C3R(const uint8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax) { return scale_range_interval<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax); }
DaxoStatus DAXOI_Scale_8u32f_C4R(const uint8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax) { return scale_range_interval<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax); }
// The narrowing entries pass the hint through. It only chooses between the two 8-bit maps and is
// never checked or rejected.
DaxoStatus DAXOI_Scale_16u8u_C1R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_narrow<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, hint); }
DaxoStatus DAXOI_Scale_16u8u_C3R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_narrow<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, hint); }
DaxoStatus DAXOI_Scale_16u8u_C4R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_narrow<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, hint); }
DaxoStatus DAXOI_Scale_16u8u_AC4R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_narrow<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, hint); }
DaxoStatus DAXOI_Scale_16s8u_C1R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_narrow<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, hint); }
DaxoStatus DAXOI_Scale_16s8u_C3R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_narrow<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, hint); }
DaxoStatus DAXOI_Scale_16s8u_C4R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_narrow<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, hint); }
DaxoStatus DAXOI_Scale_16s8u_AC4R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_narrow<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, hint); }
DaxoStatus DAXOI_Scale_32s8u_C1R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_narrow<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, hint); }
DaxoStatus DAXOI_Scale_32s8u_C3R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_narrow<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, hint); }
DaxoStatus DAXOI_Scale_32s8u_C4R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_narrow<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, hint); }
DaxoStatus DAXOI_Scale_32s8u_AC4R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint) { return scale_narrow<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, hint); }
DaxoStatus DAXOI_Scale_32f8u_C1R(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax) { return scale_range_interval<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax); }
DaxoStatus DAXOI_Scale_32f8u_C3R(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax) { return scale_range_interval<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax); }
DaxoStatus DAXOI_Scale_32f8u_C4R(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax) { return scale_range_interval<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax); }

}  // extern "C"
