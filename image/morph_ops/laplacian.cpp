// The 3x3 and 5x5 Laplacian filters: a bordered copy of the region is staged
// in the work buffer (sides in memory copied, the others replicated, mirrored
// about the region's edge or set to a constant), then every output pixel is
// the weighted sum over that copy. 8u16s sums are exact in 16 bits; 32f sums
// take a fixed order with explicit fused steps, the same in every column.
//
// The work buffer starts with a header that records its element size and
// capacity, so a buffer too small for a call is refused.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "daxo_image.h"
#include "daxo_signal.h"
#include "image/morph_engine/morph_engine.h"
#include "platform/simd.h"

namespace daxo::image::laplacian_detail {

constexpr std::int32_t kTag = 0x4C41504C;  // "LAPL"
constexpr std::int64_t kHeader = 64;

struct Header {
    std::int32_t tag;
    std::int32_t elemSize;
    std::int64_t capacity;  // bytes of lines after the header
};

std::int64_t line_pitch(std::int64_t width, int r, int elemSize) {
    const std::int64_t bytes = morph::morph_checked_size({width + 2 * r, elemSize});
    const std::int64_t padded = morph::morph_checked_add(bytes, 63);
    return padded < 0 ? -1 : padded / 64 * 64;
}

DaxoStatus init(DaxoiSize roi, int maskSize, std::uint8_t** ppBuffer, int elemSize) {
    if (ppBuffer == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (roi.width < 1 || roi.height < 1) return DAXO_STS_SIZE_ERR;
    const int r = maskSize == 0 ? 1 : 2;
    const std::int64_t pitch = line_pitch(roi.width, r, elemSize);
    const std::int64_t lines = morph::morph_checked_size({pitch, std::int64_t(roi.height) + 2 * r});
    const std::int64_t total = morph::morph_checked_add(lines, kHeader);
    if (pitch < 0 || lines < 0 || total < 0) return DAXO_STS_MEM_ALLOC_ERR;
    std::uint8_t* block = DAXOS_Malloc_8u(int(total));
    if (block == nullptr) return DAXO_STS_MEM_ALLOC_ERR;
    const Header h{kTag, elemSize, lines};
    std::memcpy(block, &h, sizeof h);
    *ppBuffer = block;
    return DAXO_STS_NO_ERR;
}

template <class T>
T* line(std::uint8_t* lines, std::int64_t pitch, std::int64_t t) {
    return reinterpret_cast<T*>(lines + t * pitch);
}

// Stages the bordered copy: lines 0 .. H + 2r - 1, element c of line t is
// image pixel (t - r, c - r).
template <class T>
void stage(const T* pSrc, int srcStep, DaxoiSize roi, int r, int borderType, T value, std::uint8_t* lines,
           std::int64_t pitch) {
    const std::int64_t W = roi.width, H = roi.height, L = W + 2 * r;
    const bool top = borderType & 0x10, bottom = borderType & 0x20, left = borderType & 0x40, right = borderType & 0x80;
    const int kind = borderType & 0xF;
    const std::int64_t r0 = top ? -r : 0, r1 = bottom ? H - 1 + r : H - 1;
    const std::int64_t c0 = left ? -r : 0, c1 = right ? W - 1 + r : W - 1;
    auto src_row = [&](std::int64_t y) {
        return reinterpret_cast<const T*>(reinterpret_cast<const unsigned char*>(pSrc) + y * srcStep);
    };
    // the copied rows, then their missing left and right elements (the
    // border kind chosen once for all rows)
    auto copy_rows = [&]<int K, int R>(std::integral_constant<int, K>, std::integral_constant<int, R>) {
        const std::size_t bytes = std::size_t(c1 - c0 + 1) * sizeof(T);
        T* d = line<T>(lines, pitch, r0 + R);
        const T* s = src_row(r0) + c0;
        for (std::int64_t y = r0; y <= r1; ++y, d = reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(d) + pitch),
                          s = reinterpret_cast<const T*>(reinterpret_cast<const unsigned char*>(s) + srcStep)) {
            std::memcpy(d + c0 + R, s, bytes);
            for (int k = 1; k <= R; ++k) {
                if (!left) d[R - k] = K == 1 ? d[R] : K == 3 ? d[R + k] : value;
                if (!right) d[W + R - 1 + k] = K == 1 ? d[W + R - 1] : K == 3 ? d[W + R - 1 - k] : value;
            }
        }
    };
    auto by_kind = [&](auto radius) {
        if (kind == 1) copy_rows(std::integral_constant<int, 1>{}, radius);
        else if (kind == 3) copy_rows(std::integral_constant<int, 3>{}, radius);
        else copy_rows(std::integral_constant<int, 6>{}, radius);
    };
    if (r == 1) by_kind(std::integral_constant<int, 1>{});
    else by_kind(std::integral_constant<int, 2>{});
    // the missing top and bottom lines
    auto fill_line = [&](std::int64_t y, std::int64_t from) {
        T* d = line<T>(lines, pitch, y + r);
        if (kind == 6) {
            for (std::int64_t c = 0; c < L; ++c) d[c] = value;
        } else {
            std::memcpy(d, line<T>(lines, pitch, from + r), std::size_t(L) * sizeof(T));
        }
    };
    if (!top)
        for (std::int64_t k = 1; k <= r; ++k) fill_line(-k, kind == 1 ? 0 : k);
    if (!bottom)
        for (std::int64_t k = 1; k <= r; ++k) fill_line(H - 1 + k, kind == 1 ? H - 1 : H - 1 - k);
}

// ---- the sums -------------------------------------------------------------------
//
// One expression per filter, written once over a lane type: a vector step
// (16 8u pixels in 16-bit lanes, or four floats) or one
// pixel (int or float). Each line gives its terms once (`terms`, at column
// x of the line), and every output row sums the terms of its 2r + 1 lines
// (`sum`), so a pass over R output rows loads each of its R + 2r lines once.
// 8u16s: every term and sum lies within 16 bits (|sum| <= 14280), so 16-bit
// lanes give the exact integer result. 32f: the same steps in the same order
// for a vector and for one pixel.

// Sixteen 8u pixels widened to 16-bit lanes: one register where Vec256 of
// them is native, two registers otherwise. The lanes wrap modulo 2^16 like
// int16 arithmetic, so unsigned lanes hold the bits of the signed sums.
struct I16Pair {
    simd::Vec<std::int16_t> lo, hi;
};
using I16Wide = simd::Vec256<std::uint16_t>;
using I16x16 = std::conditional_t<simd::kVec256Native<std::uint16_t>, I16Wide, I16Pair>;
inline I16Pair ld(const std::uint8_t* p, I16Pair*) {
    const simd::Vec<std::uint8_t> v = simd::load(p);
    return {simd::reinterpret<std::int16_t>(simd::widen_lo(v)), simd::reinterpret<std::int16_t>(simd::widen_hi(v))};
}
inline I16Wide ld(const std::uint8_t* p, I16Wide*) { return simd::widen256(simd::load(p)); }
inline int ld(const std::uint8_t* p, int*) { return *p; }
inline I16Pair plus(I16Pair a, I16Pair b) { return {simd::add(a.lo, b.lo), simd::add(a.hi, b.hi)}; }
inline I16Wide plus(I16Wide a, I16Wide b) { return simd::add(a, b); }
inline int plus(int a, int b) { return a + b; }
inline I16Pair times(int k, I16Pair a) {
    const simd::Vec<std::int16_t> m = simd::dup(std::int16_t(k));
    return {simd::mul(m, a.lo), simd::mul(m, a.hi)};
}
inline I16Wide times(int k, I16Wide a) { return simd::mul(simd::dup256(std::uint16_t(k)), a); }
inline int times(int k, int a) { return k * a; }
inline I16Pair minus(I16Pair a, I16Pair b) { return {simd::sub(a.lo, b.lo), simd::sub(a.hi, b.hi)}; }
inline I16Wide minus(I16Wide a, I16Wide b) { return simd::sub(a, b); }
// acc + k x a, exact (a negative weight subtracts)
inline I16x16 fused(I16x16 acc, int k, I16x16 a) { return k < 0 ? minus(acc, times(-k, a)) : plus(acc, times(k, a)); }
inline int fused(int acc, int k, int a) { return acc + k * a; }
inline void put(std::int16_t* d, I16Pair v) {
    simd::store(d, v.lo);
    simd::store(d + 8, v.hi);
}
inline void put(std::int16_t* d, I16Wide v) { simd::store256(reinterpret_cast<std::uint16_t*>(d), v); }
inline void put(std::int16_t* d, int v) { *d = std::int16_t(v); }

inline simd::Vec<float> ld(const float* p, simd::Vec<float>*) { return simd::load(p); }
inline float ld(const float* p, float*) { return *p; }
inline simd::Vec<float> plus(simd::Vec<float> a, simd::Vec<float> b) { return simd::add(a, b); }
inline float plus(float a, float b) { return a + b; }
inline simd::Vec<float> times(float k, simd::Vec<float> a) { return simd::mul(simd::dup(k), a); }
inline float times(float k, float a) { return k * a; }
// acc + k x a with one rounding
inline simd::Vec<float> fused(simd::Vec<float> acc, float k, simd::Vec<float> a) { return simd::fmla(acc, simd::dup(k), a); }
inline float fused(float acc, float k, float a) { return std::fma(k, a, acc); }
inline void put(float* d, simd::Vec<float> v) { simd::store(d, v); }
inline void put(float* d, float v) { *d = v; }

// The filters over In pixels giving Out, in steps of `step` pixels (lanes
// Step) or one (One), with weights of type W.
template <class InT, class OutT, class StepT, class OneT, int kStep>
struct Lanes {
    using In = InT;
    using Out = OutT;
    using Step = StepT;
    using One = OneT;
    using W = std::conditional_t<std::is_same_v<OneT, float>, float, int>;
    static constexpr int step = kStep;
};
using Lanes8u16s = Lanes<std::uint8_t, std::int16_t, I16x16, int, 16>;
using Lanes32f = Lanes<float, float, simd::Vec<float>, float, 4>;

// 3x3: 2 ((a0 + a2) + (c0 + c2)), then - 8 b1 fused, over lines a, b, c.
template <class P>
struct Lap3 : P {
    static constexpr int r = 1;
    template <class V> struct Terms { V ends, mid; };
    template <class V> static Terms<V> terms(const typename P::In* l) {
        V* t = nullptr;
        return {plus(ld(l, t), ld(l + 2, t)), ld(l + 1, t)};
    }
    template <class V> static V sum(const Terms<V>* t) {
        using W = typename P::W;
        return fused(times(W(2), plus(t[0].ends, t[2].ends)), W(-8), t[1].mid);
    }
};

// 5x5: lines a, e weigh 2 (ends) and 4 (the three inner pixels), lines b, d
// 4 (ends) and -8 (centre), line c 4, -8 and -24 from the ends in; one term
// per line by its role, then ((t4 + t0) + t2) + (t3 + t1).
template <class P>
struct Lap5 : P {
    static constexpr int r = 2;
    template <class V> struct Terms { V outer, side, centre; };
    template <class V> static Terms<V> terms(const typename P::In* c) {
        using W = typename P::W;
        V* t = nullptr;
        const V ends = plus(ld(c, t), ld(c + 4, t)), pair = plus(ld(c + 3, t), ld(c + 1, t)), mid = ld(c + 2, t);
        return {fused(times(W(2), ends), W(4), plus(pair, mid)), fused(times(W(4), ends), W(-8), mid),
                fused(fused(times(W(4), ends), W(-8), pair), W(-24), mid)};
    }
    template <class V> static V sum(const Terms<V>* t) {
        return plus(plus(plus(t[4].outer, t[0].outer), t[2].centre), plus(t[3].side, t[1].side));
    }
};

// Output rows y .. y + R - 1 at column x: the terms of lines y .. y + R + 2r - 1
// once, then the R sums.
template <class K, int R, class V>
inline void column(const typename K::In* const* l, typename K::Out* const* o, std::int64_t x) {
    constexpr int lines = R + 2 * K::r;
    typename K::template Terms<V> t[lines];
#pragma GCC unroll 8
    for (int k = 0; k < lines; ++k) t[k] = K::template terms<V>(l[k] + x);
#pragma GCC unroll 4
    for (int j = 0; j < R; ++j) put(o[j] + x, K::template sum<V>(t + j));
}

// R output rows from row y: vector steps, then the last columns one by one.
template <class K, int R>
void rows(const std::uint8_t* lines, std::int64_t pitch, typename K::Out* pDst, int dstStep, std::int64_t y,
          std::int64_t width) {
    const typename K::In* l[R + 2 * K::r];
    typename K::Out* o[R];
    for (int k = 0; k < R + 2 * K::r; ++k) l[k] = reinterpret_cast<const typename K::In*>(lines + (y + k) * pitch);
    for (int j = 0; j < R; ++j)
        o[j] = reinterpret_cast<typename K::Out*>(reinterpret_cast<unsigned char*>(pDst) + (y + j) * dstStep);
    std::int64_t x = 0;
    for (; x + K::step <= width; x += K::step) column<K, R, typename K::Step>(l, o, x);
    for (; x < width; ++x) column<K, R, typename K::One>(l, o, x);
}

// Four output rows per pass while four remain, then one.
template <class K>
void compute(const std::uint8_t* lines, std::int64_t pitch, typename K::Out* pDst, int dstStep, DaxoiSize roi) {
    std::int64_t y = 0;
    for (; y + 4 <= roi.height; y += 4) rows<K, 4>(lines, pitch, pDst, dstStep, y, roi.width);
    for (; y < roi.height; ++y) rows<K, 1>(lines, pitch, pDst, dstStep, y, roi.width);
}

template <class S, class D>
DaxoStatus filter(const S* pSrc, int srcStep, D* pDst, int dstStep, DaxoiSize roi, int maskSize, int borderType,
                  S value, std::uint8_t* pBuffer) {
    constexpr bool wide = sizeof(S) == 4;
    if (pSrc == nullptr || pDst == nullptr || pBuffer == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (roi.width < 1 || roi.height < 1) return DAXO_STS_SIZE_ERR;
    if (dstStep < 1 || srcStep < 1) return DAXO_STS_STEP_ERR;
    if (dstStep % int(sizeof(D)) != 0 || (wide && srcStep % 4 != 0)) return DAXO_STS_STEP_ALIGN_ERR;
    if (srcStep / int(sizeof(S)) < roi.width || dstStep / int(sizeof(D)) < roi.width) return DAXO_STS_STEP_SIZE_ERR;
    if (unsigned(maskSize) > 1u) return DAXO_STS_BAD_ARG_ERR;
    const int r = maskSize == 0 ? 1 : 2;
    const int kind = borderType & 0xF;
    if (kind == 3) {
        if (!(borderType & 0x10) && roi.height <= r) return DAXO_STS_STEP_SIZE_ERR;
        if (!(borderType & 0x40) && roi.width <= r) return DAXO_STS_STEP_SIZE_ERR;
    }
    if (kind != 1 && kind != 3 && kind != 6) return DAXO_STS_BAD_ARG_ERR;
    Header h;
    std::memcpy(&h, pBuffer, sizeof h);
    const std::int64_t pitch = line_pitch(roi.width, r, int(sizeof(S)));
    const std::int64_t need = morph::morph_checked_size({pitch, std::int64_t(roi.height) + 2 * r});
    if (h.tag != kTag || h.elemSize != int(sizeof(S)) || need < 0 || need > h.capacity) return DAXO_STS_SIZE_ERR;
    std::uint8_t* lines = pBuffer + kHeader;
    stage(pSrc, srcStep, roi, r, borderType & 0xFF, value, lines, pitch);
    if constexpr (wide) {
        if (r == 1) compute<Lap3<Lanes32f>>(lines, pitch, pDst, dstStep, roi);
        else compute<Lap5<Lanes32f>>(lines, pitch, pDst, dstStep, roi);
    } else {
        if (r == 1) compute<Lap3<Lanes8u16s>>(lines, pitch, pDst, dstStep, roi);
        else compute<Lap5<Lanes8u16s>>(lines, pitch, pDst, dstStep, roi);
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::laplacian_detail

namespace daxo_laplacian = daxo::image::laplacian_detail;

extern "C" {

DAXO_API DaxoStatus DAXOI_FilterLaplacianInit_8u16s_C1R(DaxoiSize roiSize, int maskSize, uint8_t** ppBuffer) {
    return daxo_laplacian::init(roiSize, maskSize, ppBuffer, 1);
}
DAXO_API DaxoStatus DAXOI_FilterLaplacianInit_32f_C1R(DaxoiSize roiSize, int maskSize, uint8_t** ppBuffer) {
    return daxo_laplacian::init(roiSize, maskSize, ppBuffer, 4);
}
DAXO_API DaxoStatus DAXOI_FilterLaplacianBorder_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep,
                                                          DaxoiSize roiSize, int maskSize, int borderType,
                                                          uint8_t borderValue, uint8_t* pBuffer) {
    return daxo_laplacian::filter(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, borderType, borderValue, pBuffer);
}
DAXO_API DaxoStatus DAXOI_FilterLaplacianBorder_32f_C1R(const float* pSrc, int srcStep, float* pDst, int dstStep,
                                                        DaxoiSize roiSize, int maskSize, int borderType,
                                                        float borderValue, uint8_t* pBuffer) {
    return daxo_laplacian::filter(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, borderType, borderValue, pBuffer);
}
DAXO_API DaxoStatus DAXOI_FilterLaplacianRelease(uint8_t* pBuffer) {
    DAXOS_Free(pBuffer);
    return DAXO_STS_NO_ERR;
}

}  // extern "C"
