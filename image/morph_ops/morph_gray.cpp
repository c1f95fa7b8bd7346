// Grey-level dilation and erosion (a value per mask position added to the
// pixel under it) and 3x3 dilation and erosion of double images read straight
// from the caller's memory. Maxima and minima follow the engine's one rule.
#include <cfloat>
#include <cstdint>

#include "daxo_image.h"
#include "image/morph_ops/morph_ops.h"
#include "platform/simd.h"

namespace daxo::image::morph::gray_detail {

// ---- grey-level -------------------------------------------------------------

// out[j] = op(out[j], in[j] + m) for 0 <= j < n: 8u with the sum clamped to
// 0 .. 255 (exact for any int32 m), 32f with the float sum.
template <class T, MorphOp op, class M>
void add_pick_row(T* out, const T* in, std::ptrdiff_t n, M m) {
    using V = simd::Vec<T>;
    constexpr std::ptrdiff_t lanes = V::lanes;
    // For 8u the clamp is settled before any narrowing. An m of 255 or more makes every sum at
    // least 255, and an m of -255 or less makes every sum at most 0, so a constant vector is
    // returned. Otherwise |m| fits in a byte and goes through the saturating add or subtract.
    // Example: x = 200 and m = 100 give 255; x = 30 and m = -50 give 0.
    auto add = [&](V x) {
        if constexpr (std::is_floating_point_v<T>) {
            return simd::add(x, simd::dup(T(m)));
        } else {
            if (m >= 255) return simd::dup(T(255));
            if (m <= -255) return simd::zero<T>();
            return m >= 0 ? simd::adds(x, simd::dup(T(m))) : simd::subs(x, simd::dup(T(-m)));
        }
    };
    std::ptrdiff_t j = 0;
    // Whole vectors run only while j + lanes <= n. The rest = n - j trailing elements go through
    // the partial load and store with count rest.
    for (; j + lanes <= n; j += lanes) simd::store(out + j, morph_pick<op>(simd::load(out + j), add(simd::load(in + j))));
    if (j < n) {
        const int rest = int(n - j);
        simd::store_partial(out + j, morph_pick<op>(simd::load_partial(out + j, rest), add(simd::load_partial(in + j, rest))),
                            rest);
    }
}

// Validates the arguments, copies the region into the state's buffer and replicates its border. It
// then computes each output row as op over every mask position of the shifted bordered input plus
// that position's mask value.
template <class T, MorphOp op, class M>
DaxoStatus gray_border(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roi, int borderType,
                       DaxoiMorphGrayState* pState) {
    constexpr bool wide = sizeof(T) == 4;
    if (pDst == nullptr || pSrc == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (roi.width < 1 || roi.height < 1) return DAXO_STS_SIZE_ERR;
    if (dstStep < 1 || srcStep < 1) return DAXO_STS_STEP_ERR;
    if (pState == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (pState->kind != MORPH_KIND_GRAY) return DAXO_STS_SPEC_ID_ERR;
    if (pState->maskValues == nullptr || pState->buffer == nullptr) return DAXO_STS_NULL_PTR_ERR;
    // The state must have been made for this type: 1 for 8u and 13 for 32f, the same codes that
    // morph_data_type uses.
    if (pState->dataType != (wide ? 13 : 1)) return DAXO_STS_SPEC_ID_ERR;
    if (pState->roiWidth != roi.width || pState->roiHeight != roi.height) return DAXO_STS_SIZE_ERR;
    const std::int64_t rowBytes = std::int64_t(roi.width) * std::int64_t(sizeof(T));
    const bool rowFits = rowBytes <= srcStep && rowBytes <= dstStep;
    if (!wide && !rowFits) return DAXO_STS_STEP_SIZE_ERR;
    if (wide && (srcStep % 4 != 0 || dstStep % 4 != 0)) return DAXO_STS_STEP_ALIGN_ERR;
    if (borderType != DAXOI_BORDER_REPLICATE) return DAXO_STS_BORDER_TYPE_ERR;
    if (static_cast<const void*>(pSrc) == static_cast<const void*>(pDst)) return DAXO_STS_IN_PLACE_ERR;
    // 32f reaches the row-length test only after the alignment, border-type and in-place checks
    // pass, whereas 8u tests it earlier. The same bad call can therefore return a different code
    // depending on the type.
    if (wide && !rowFits) return DAXO_STS_STEP_SIZE_ERR;

    const DaxoiPoint a = pState->anchor;
    MorphBorderWidths w;
    // The anchor sets the border widths: top a.y, bottom maskHeight-1-a.y, left a.x, right
    // maskWidth-1-a.x. A mask 5 wide and 3 high, anchored at (2, 1), needs 1 row above and below
    // and 2 columns on each side.
    morph_border_widths(&w, a.y, pState->maskHeight - 1 - a.y, a.x, pState->maskWidth - 1 - a.x);
    morph_copy_src(pSrc, pState, &w, srcStep / std::ptrdiff_t(sizeof(T)), 1);
    MorphWorkBuffer wb;
    morph_reconstruct_work_buffer_init(&wb, roi, pState->borderedWidth, pState->buffer, 0, 1);
    morph_border_replicate<T>(&w, &wb);

    const T* buf = static_cast<const T*>(pState->buffer);
    const M* mask = static_cast<const M*>(pState->maskValues);
    const std::ptrdiff_t stride = pState->borderedWidth;
    // Each output starts at the type's bound for op: 0 or -FLT_MAX for max, 255 or FLT_MAX for
    // min.
    const T start = op == MorphOp::max ? (wide ? T(-FLT_MAX) : T(0)) : (wide ? T(FLT_MAX) : T(255));
    for (int i = 0; i < roi.height; ++i) {
        T* out = reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(pDst) + std::ptrdiff_t(i) * dstStep);
        for (int j = 0; j < roi.width; ++j) out[j] = start;
        // Each mask position (k, l) folds one whole shifted row into out. It reads bordered row i
        // + k starting at column l and adds mask[k * maskWidth + l].
        for (int k = 0; k < pState->maskHeight; ++k)
            for (int l = 0; l < pState->maskWidth; ++l)
                add_pick_row<T, op>(out, buf + (i + k) * stride + l, roi.width,
                                    mask[std::ptrdiff_t(k) * pState->maskWidth + l]);
    }
    return DAXO_STS_NO_ERR;
}

// ---- 3x3 of double images -------------------------------------------------------

template <MorphOp op>
DaxoStatus three_by_three(const double* pSrc, int srcStep, double* pDst, int dstStep, DaxoiSize roi) {
    if (pDst == nullptr || pSrc == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (roi.width < 1 || roi.height < 1) return DAXO_STS_SIZE_ERR;
    if (srcStep < 1 || dstStep < 1) return DAXO_STS_STEP_ERR;
    if (pSrc == pDst) return DAXO_STS_IN_PLACE_ERR;
    if (srcStep % 8 != 0 || dstStep % 8 != 0) return DAXO_STS_STEP_ALIGN_ERR;
    // The steps become element counts only after the multiple-of-8 test, so the division is exact.
    const std::ptrdiff_t s = srcStep / 8, d = dstStep / 8, W = roi.width, H = roi.height;
    // Each step must be at least W + 2 elements. With W = 10, srcStep must be at least 96 bytes.
    if (s - 1 <= W || d - 1 <= W) return DAXO_STS_STEP_SIZE_ERR;
    const double start = op == MorphOp::max ? -DBL_MAX : DBL_MAX;
    // A neighbour at a negative offset from pSrc (the row above the region and
    // the element left of its first pixel) is left out; every other one,
    // row H and column W included, is read. The nine neighbours are folded
    // into `start` in row-major order everywhere (the order decides which NaN
    // comes out when several meet), two outputs per vector.
    using V = simd::Vec<double>;
    const V vstart = simd::dup(start);
    // Computes one output with the scalar path, folding neighbours in the same dy, dx order as the
    // vectors. At (0, 0) the offsets -s-1, -s, -s+1 and -1 are skipped, which leaves five values.
    auto one = [&](std::ptrdiff_t y, std::ptrdiff_t x) {
        double v = start;
        for (std::ptrdiff_t dy = -1; dy <= 1; ++dy)
            for (std::ptrdiff_t dx = -1; dx <= 1; ++dx) {
                const std::ptrdiff_t off = (y + dy) * s + x + dx;
                if (off < 0) continue;
                v = morph_pick_scalar<op>(v, pSrc[off]);
            }
        return v;
    };
    // Folds one row's left, centre and right columns into two adjacent outputs, in the same dx
    // order as one().
    auto fold_row = [](V acc, const double* r) {
        acc = morph_pick<op>(acc, simd::load(r - 1));
        acc = morph_pick<op>(acc, simd::load(r));
        return morph_pick<op>(acc, simd::load(r + 1));
    };
    for (std::ptrdiff_t y = 0; y < H; ++y) {
        double* out = pDst + y * d;
        const double* r1 = pSrc + y * s;
        const double* r2 = r1 + s;
        // Row 0 has no row above; rows 0 and 1 lose the element left of
        // pSrc at pixel 0 only.
        std::ptrdiff_t x = 0;
        // Pixel 0 of rows 0 and 1 is computed scalar because its vector load at r1 - 1 or r0 - 1
        // would start before pSrc. From row 2 on, r0 - 1 lies at a non-negative offset.
        if (y <= 1) out[x++] = one(y, 0);
        if (y == 0) {
            for (; x + 2 <= W; x += 2) simd::store(out + x, fold_row(fold_row(vstart, r1 + x), r2 + x));
        } else {
            const double* r0 = r1 - s;
            for (; x + 2 <= W; x += 2)
                simd::store(out + x, fold_row(fold_row(fold_row(vstart, r0 + x), r1 + x), r2 + x));
        }
        // One pixel remains when the count after the scalar head is odd. W = 4 in row 0 gives
        // scalar 0, pair 1-2, then scalar 3; W = 5 in row 2 gives pairs 0-1 and 2-3, then scalar
        // 4.
        if (x < W) out[x] = one(y, x);
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::morph::gray_detail

namespace daxo_morph_gray = daxo::image::morph::gray_detail;
using daxo::image::morph::MorphOp;

extern "C" {

// The 8u members read int32 mask values and the 32f members read float ones. Max gives the
// dilation and min the erosion, and both accept only a replicated border.
DAXO_API DaxoStatus DAXOI_GrayDilateBorder_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                                  DaxoiSize roiSize, DaxoiBorderType borderType, DaxoiMorphGrayState* pState) {
    return daxo_morph_gray::gray_border<uint8_t, MorphOp::max, int32_t>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, pState);
}
DAXO_API DaxoStatus DAXOI_GrayErodeBorder_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                                 DaxoiSize roiSize, DaxoiBorderType borderType, DaxoiMorphGrayState* pState) {
    return daxo_morph_gray::gray_border<uint8_t, MorphOp::min, int32_t>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, pState);
}
DAXO_API DaxoStatus DAXOI_GrayDilateBorder_32f_C1R(const float* pSrc, int srcStep, float* pDst, int dstStep,
                                                   DaxoiSize roiSize, DaxoiBorderType borderType, DaxoiMorphGrayState* pState) {
    return daxo_morph_gray::gray_border<float, MorphOp::max, float>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, pState);
}
DAXO_API DaxoStatus DAXOI_GrayErodeBorder_32f_C1R(const float* pSrc, int srcStep, float* pDst, int dstStep,
                                                  DaxoiSize roiSize, DaxoiBorderType borderType, DaxoiMorphGrayState* pState) {
    return daxo_morph_gray::gray_border<float, MorphOp::min, float>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, pState);
}

// The double 3x3 members take no border type or state and read neighbours straight from the
// caller's rows.
DAXO_API DaxoStatus DAXOI_Dilate3x3_64f_C1R(const double* pSrc, int srcStep, double* pDst, int dstStep, DaxoiSize roiSize) {
    return daxo_morph_gray::three_by_three<MorphOp::max>(pSrc, srcStep, pDst, dstStep, roiSize);
}
DAXO_API DaxoStatus DAXOI_Erode3x3_64f_C1R(const double* pSrc, int srcStep, double* pDst, int dstStep, DaxoiSize roiSize) {
    return daxo_morph_gray::three_by_three<MorphOp::min>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // extern "C"
