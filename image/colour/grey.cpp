// RGB to grey (8u fixed point; 16u, 16s and 32f in single precision) and
// grey to RGB.
//
// Luma weights 0.299, 0.587, 0.114. The blocks of the 8-bit form shift each
// product on its own, the remaining pixels round the whole sum once; the
// floating-point forms compute fma(B, 0.114, fma(R, 0.299, G * 0.587)),
// except the pixels after the blocks of the 16s form, which multiply and add
// with separate roundings. The 16-bit blocks round to nearest-even; the
// pixels after them round in the caller's rounding mode. Every 16-bit result
// is saturated to its type's range.
#include <algorithm>
#include <cmath>

#include "image/colour/layouts.h"
#include "image/colour/sets.h"

namespace daxo::image::colour::grey {

inline constexpr float kR = 0.299f, kG = 0.587f, kB = 0.114f;

// R, G, B of K-sample pixels (the fourth sample of AC4 is skipped).
template <int K, class T> inline simd::Vec3<T> load_rgb(const T* p) {
    if constexpr (K == 3) {
        return simd::load3(p);
    } else {
        const auto v = simd::load4(p);
        return {{v.v[0], v.v[1], v.v[2]}};
    }
}

template <class V> inline V fused_luma(V r, V g, V b) {
    if constexpr (std::is_same_v<V, float>) {
        return std::fma(b, kB, std::fma(r, kR, g * kG));
    } else {
        return simd::fmla(simd::fmla(simd::mul(g, simd::dup(kG)), r, simd::dup(kR)), b, simd::dup(kB));
    }
}

// ---- the luma of each sample type ----------------------------------------------------

// 8u: blocks of 16 with every product shifted by 8, then one rounding by 2^15.
inline constexpr TermShift kBlock8{9798, 19235, 3736, 8, 64, 7, 0};
inline constexpr SumShift kTail8{9798, 19235, 3736, 16384, 15, 0};

struct Luma8u {
    using T = std::uint8_t;
    static constexpr int block = 16, vec = 16;
    template <int K> static void vector(const T* s, T* d) {
        using V = std::conditional_t<fits16<kBlock8>(), L8, L4>;
        const auto v = load_rgb<K>(s);
        const Parts<V> r = widen_parts<V>(v.v[0]), g = widen_parts<V>(v.v[1]), b = widen_parts<V>(v.v[2]);
        Parts<V> y;
        for (int q = 0; q < kParts<V>; ++q) y.q[q] = eval<kBlock8>(r.q[q], g.q[q], b.q[q]);
        simd::store(d, narrow_parts(y));
    }
    static T in_block(std::int32_t r, std::int32_t g, std::int32_t b) { return sat8(eval<kBlock8>(r, g, b)); }
    static T after(std::int32_t r, std::int32_t g, std::int32_t b) { return sat8(eval<kTail8>(r, g, b)); }
};

// Float lanes of 4 samples of a 16-bit vector half (q = 0 low, 1 high).
template <int q, class T> inline simd::Vec<float> to_float(simd::Vec<T> v) {
    const auto w = q == 0 ? simd::widen_lo(v) : simd::widen_hi(v);
    return simd::cvt_fp(simd::reinterpret<std::int32_t>(w));
}

// 16u: blocks of 8, fused luma rounded to nearest-even with saturation.
struct Luma16u {
    using T = std::uint16_t;
    static constexpr int block = 8, vec = 8;
    static simd::Vec<std::uint16_t> narrow(simd::Vec<float> lo, simd::Vec<float> hi) {
        return simd::narrow_sat_hi(simd::narrow_sat(simd::cvt_rn<std::uint32_t>(lo)), simd::cvt_rn<std::uint32_t>(hi));
    }
    template <int K> static void vector(const T* s, T* d) {
        const auto v = load_rgb<K>(s);
        const auto lo = fused_luma(to_float<0>(v.v[0]), to_float<0>(v.v[1]), to_float<0>(v.v[2]));
        const auto hi = fused_luma(to_float<1>(v.v[0]), to_float<1>(v.v[1]), to_float<1>(v.v[2]));
        simd::store(d, narrow(lo, hi));
    }
    static T in_block(float r, float g, float b) {
        const auto y = simd::dup(fused_luma(r, g, b));
        return simd::get_lane<0>(narrow(y, y));
    }
    static T after(float r, float g, float b) {
        return static_cast<T>(std::clamp(std::nearbyint(fused_luma(r, g, b)), 0.0f, 65535.0f));
    }
};

// 16s: blocks of 4 on samples offset by 32768, fused, nearest-even; after
// them the same offsets with separate roundings.
struct Luma16s {
    using T = std::int16_t;
    static constexpr int block = 4, vec = 8;
    static simd::Vec<float> offset(simd::Vec<float> x) { return simd::add(x, simd::dup(32768.0f)); }
    static simd::Vec<std::int16_t> narrow(simd::Vec<float> lo, simd::Vec<float> hi) {
        const auto bias = simd::dup(std::int32_t{32768});
        return simd::narrow_sat_hi(simd::narrow_sat(simd::sub(simd::cvt_rn<std::int32_t>(lo), bias)),
                                   simd::sub(simd::cvt_rn<std::int32_t>(hi), bias));
    }
    template <int K> static void vector(const T* s, T* d) {
        const auto v = load_rgb<K>(s);
        const auto lo = fused_luma(offset(to_float<0>(v.v[0])), offset(to_float<0>(v.v[1])), offset(to_float<0>(v.v[2])));
        const auto hi = fused_luma(offset(to_float<1>(v.v[0])), offset(to_float<1>(v.v[1])), offset(to_float<1>(v.v[2])));
        simd::store(d, narrow(lo, hi));
    }
    static T in_block(float r, float g, float b) {
        const auto y = simd::dup(fused_luma(r + 32768.0f, g + 32768.0f, b + 32768.0f));
        return simd::get_lane<0>(narrow(y, y));
    }
    static T after(float r, float g, float b) {
        const float rs = r + 32768.0f, gs = g + 32768.0f, bs = b + 32768.0f;
        const float y = (kR * rs + kG * gs) + kB * bs;  // four roundings, no fused step
        return static_cast<T>(std::clamp(std::nearbyint(y) - 32768.0f, -32768.0f, 32767.0f));
    }
};

// 32f: blocks of 4, fused, stored unchanged.
struct Luma32f {
    using T = float;
    static constexpr int block = 4, vec = 4;
    template <int K> static void vector(const T* s, T* d) {
        const auto v = load_rgb<K>(s);
        simd::store(d, fused_luma(v.v[0], v.v[1], v.v[2]));
    }
    static T in_block(float r, float g, float b) { return fused_luma(r, g, b); }
    static T after(float r, float g, float b) { return fused_luma(r, g, b); }
};

template <class L, int K>
inline DaxoStatus to_grey(const typename L::T* pSrc, int srcStep, typename L::T* pDst, int dstStep, DaxoiSize roi) {
    using T = typename L::T;
    constexpr int e = int(sizeof(T));
    CallShape shape{roi};
    shape.pointers({pSrc, pDst}).steps({srcStep, dstStep}).rows(srcStep, K * e, roi.width, e).rows(dstStep, e, roi.width, e);
    if (const DaxoStatus st = run_checks<Check::pointers, Check::size, Check::steps, Check::align, Check::rows>(shape);
        st != DAXO_STS_NO_ERR)
        return st;
    const ColumnPlan plan = plan_multiple(roi.width, L::block, L::vec);
    for_rows(roi.height, [&](std::int64_t y) {
        const T* s = row_at(pSrc, srcStep, y);
        T* d = row_at(pDst, dstStep, y);
        std::int64_t x = 0;
        for (; x < plan.vec_end; x += L::vec) L::template vector<K>(s + K * x, d + x);
        for (; x < plan.first_end; ++x) d[x] = L::in_block(s[K * x], s[K * x + 1], s[K * x + 2]);
        for (; x < plan.count; ++x) d[x] = L::after(s[K * x], s[K * x + 1], s[K * x + 2]);
    });
    return DAXO_STS_NO_ERR;
}

// Grey to RGB: g copied into channels 0..2, `alpha` into channel 3 when K = 4.
// A destination row outgrows its source row, so regions that share a byte
// give 625.
template <int K, class T>
inline DaxoStatus from_grey(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roi, T alpha = T{}) {
    constexpr int e = int(sizeof(T));
    CallShape shape{roi};
    shape.pointers({pSrc, pDst}).steps({srcStep, dstStep}).rows(srcStep, e, roi.width, e).rows(dstStep, K * e, roi.width, e);
    if (const DaxoStatus st = run_checks<Check::pointers, Check::size, Check::steps, Check::align, Check::rows>(shape);
        st != DAXO_STS_NO_ERR)
        return st;
    const std::int64_t w = roi.width, h = roi.height;
    if (const DaxoStatus st = check_regions_apart(Region{pDst, dstStep, K * e * w, h}, Region{pSrc, srcStep, e * w, h}))
        return st;
    constexpr int n = simd::Vec<T>::lanes;
    const auto a = simd::dup(alpha);
    for_rows(roi.height, [&](std::int64_t y) {
        const T* s = row_at(pSrc, srcStep, y);
        T* d = row_at(pDst, dstStep, y);
        std::int64_t x = 0;
        for (; x + n <= roi.width; x += n) {
            const auto g = simd::load(s + x);
            if constexpr (K == 3) simd::store3(d + 3 * x, simd::Vec3<T>{{g, g, g}});
            else simd::store4(d + 4 * x, simd::Vec4<T>{{g, g, g, a}});
        }
        for (; x < roi.width; ++x) {
            for (int k = 0; k < 3; ++k) d[K * x + k] = s[x];
            if constexpr (K == 4) d[4 * x + 3] = alpha;
        }
    });
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::colour::grey

using namespace daxo::image::colour::grey;

extern "C" {

DaxoStatus DAXOI_RGBToGray_8u_C3C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return to_grey<Luma8u, 3>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToGray_8u_AC4C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return to_grey<Luma8u, 4>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToGray_16u_C3C1R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) { return to_grey<Luma16u, 3>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToGray_16u_AC4C1R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) { return to_grey<Luma16u, 4>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToGray_16s_C3C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) { return to_grey<Luma16s, 3>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToGray_16s_AC4C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) { return to_grey<Luma16s, 4>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToGray_32f_C3C1R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) { return to_grey<Luma32f, 3>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToGray_32f_AC4C1R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) { return to_grey<Luma32f, 4>(pSrc, srcStep, pDst, dstStep, roiSize); }

DaxoStatus DAXOI_GrayToRGB_8u_C1C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return from_grey<3>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_GrayToRGB_8u_C1C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, int alpha) { return from_grey<4>(pSrc, srcStep, pDst, dstStep, roiSize, static_cast<uint8_t>(alpha)); }
DaxoStatus DAXOI_GrayToRGB_16u_C1C3R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) { return from_grey<3>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_GrayToRGB_16u_C1C4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, int alpha) { return from_grey<4>(pSrc, srcStep, pDst, dstStep, roiSize, static_cast<uint16_t>(alpha)); }
DaxoStatus DAXOI_GrayToRGB_32f_C1C3R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) { return from_grey<3>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_GrayToRGB_32f_C1C4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float alpha) { return from_grey<4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha); }

}  // extern "C"
