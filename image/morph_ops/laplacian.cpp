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
    // the copied rows, then their missing left and right elements
    for (std::int64_t y = r0; y <= r1; ++y) {
        T* d = line<T>(lines, pitch, y + r);
        std::memcpy(d + c0 + r, src_row(y) + c0, std::size_t(c1 - c0 + 1) * sizeof(T));
        for (std::int64_t k = 1; k <= r; ++k) {
            if (!left) d[r - k] = kind == 1 ? d[r] : kind == 3 ? d[r + k] : value;
            if (!right) d[W + r - 1 + k] = kind == 1 ? d[W + r - 1] : kind == 3 ? d[W + r - 1 - k] : value;
        }
    }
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

void compute(const std::uint8_t* lines, std::int64_t pitch, std::int16_t* pDst, int dstStep, DaxoiSize roi, int r) {
    const std::int64_t W = roi.width;
    for (std::int64_t y = 0; y < roi.height; ++y) {
        std::int16_t* out = reinterpret_cast<std::int16_t*>(reinterpret_cast<unsigned char*>(pDst) + y * dstStep);
        const std::uint8_t* l[5];
        for (int k = 0; k <= 2 * r; ++k) l[k] = lines + (y + k) * pitch;
        if (r == 1) {
            for (std::int64_t x = 0; x < W; ++x)
                out[x] = std::int16_t(2 * (l[0][x] + l[0][x + 2] + l[2][x] + l[2][x + 2]) - 8 * l[1][x + 1]);
        } else {
            for (std::int64_t x = 0; x < W; ++x) {
                const std::uint8_t *a = l[0] + x, *b = l[1] + x, *c = l[2] + x, *d = l[3] + x, *e = l[4] + x;
                const int outer = 2 * (a[0] + a[4] + e[0] + e[4]) + 4 * (a[1] + a[2] + a[3] + e[1] + e[2] + e[3]);
                const int inner = 4 * (b[0] + b[4] + d[0] + d[4] + c[0] + c[4]) - 8 * (b[2] + d[2] + c[1] + c[3]) -
                                  24 * c[2];
                out[x] = std::int16_t(outer + inner);
            }
        }
    }
}

// The 32f sums, one expression for a vector of four columns and for one
// column (V = simd::Vec<float> or float): the same steps in the same order.
namespace f32 {
inline simd::Vec<float> ld(const float* p, simd::Vec<float>*) { return simd::load(p); }
inline float ld(const float* p, float*) { return *p; }
inline simd::Vec<float> plus(simd::Vec<float> a, simd::Vec<float> b) { return simd::add(a, b); }
inline float plus(float a, float b) { return a + b; }
inline simd::Vec<float> times(float k, simd::Vec<float> a) { return simd::mul(simd::dup(k), a); }
inline float times(float k, float a) { return k * a; }
// acc + k x a with one rounding
inline simd::Vec<float> fused(simd::Vec<float> acc, float k, simd::Vec<float> a) { return simd::fmla(acc, simd::dup(k), a); }
inline float fused(float acc, float k, float a) { return std::fma(k, a, acc); }

template <class V>
V sum3(const float* const* l, std::int64_t x) {
    V* tag = nullptr;
    const V corners = plus(plus(ld(l[0] + x, tag), ld(l[0] + x + 2, tag)), plus(ld(l[2] + x, tag), ld(l[2] + x + 2, tag)));
    return fused(times(2.0f, corners), -8.0f, ld(l[1] + x + 1, tag));
}

template <class V>
V sum5(const float* const* l, std::int64_t x) {
    V* tag = nullptr;
    V t[5];
    for (int k = 0; k < 5; ++k) {
        const float* c = l[k] + x;
        const V ends = plus(ld(c, tag), ld(c + 4, tag));
        if (k == 0 || k == 4) t[k] = fused(times(2.0f, ends), 4.0f, plus(plus(ld(c + 3, tag), ld(c + 1, tag)), ld(c + 2, tag)));
        else if (k == 2) t[k] = fused(fused(times(4.0f, ends), -8.0f, plus(ld(c + 3, tag), ld(c + 1, tag))), -24.0f, ld(c + 2, tag));
        else t[k] = fused(times(4.0f, ends), -8.0f, ld(c + 2, tag));
    }
    return plus(plus(plus(t[4], t[0]), t[2]), plus(t[3], t[1]));
}
}  // namespace f32

void compute(const std::uint8_t* lines, std::int64_t pitch, float* pDst, int dstStep, DaxoiSize roi, int r) {
    const std::int64_t W = roi.width;
    for (std::int64_t y = 0; y < roi.height; ++y) {
        float* out = reinterpret_cast<float*>(reinterpret_cast<unsigned char*>(pDst) + y * dstStep);
        const float* l[5];
        for (int k = 0; k <= 2 * r; ++k) l[k] = reinterpret_cast<const float*>(lines + (y + k) * pitch);
        std::int64_t x = 0;
        if (r == 1) {
            for (; x + 4 <= W; x += 4) simd::store(out + x, f32::sum3<simd::Vec<float>>(l, x));
            for (; x < W; ++x) out[x] = f32::sum3<float>(l, x);
        } else {
            for (; x + 4 <= W; x += 4) simd::store(out + x, f32::sum5<simd::Vec<float>>(l, x));
            for (; x < W; ++x) out[x] = f32::sum5<float>(l, x);
        }
    }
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
    compute(lines, pitch, pDst, dstStep, roi, r);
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
