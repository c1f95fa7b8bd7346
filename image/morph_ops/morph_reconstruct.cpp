// Morphological reconstruction with a 3x3 square or cross: the marker grows
// under the mask (dilation) or shrinks above it (erosion) until no pixel can
// pass its value on to a neighbour.
//
// The call first runs one full pass of the neighbourhood rule over a bordered
// copy of the marker: new marker = mask-bounded extreme of the old marker's
// 3x3 neighbourhood. That brings a marker lying on the wrong side of the mask
// to the mask's side, exactly as the pass defines it. The new marker is then
// tested for NaN on whole vectors: the first pass whose marker holds a NaN
// ends the call with status 7, the marker keeping that pass's values. Maxima
// and minima pass a NaN on, so a NaN in either image is in this first pass's
// marker (at its own pixel at least), and a float image holding a NaN costs
// one pass and one test. A mask that is the marker itself (pSrc == pSrcDst,
// equal steps) is its own fixed point: the pass, which reads the mask at a
// pixel before writing the marker there, leaves an image without a NaN as it
// was, and the call ends after that pass and test, as it would with the same
// values in two arrays (the scans below read the mask while they raise or
// lower the marker, so they need the two apart; regions overlapping in any
// other way are refused with 625). Otherwise the fixed point is reached by
// the hybrid method, which gives the same unique result in near-linear time:
//   1. a raster scan (top-down, left to right) and an anti-raster scan
//      (bottom-up, right to left), each taking for a pixel the bounded
//      extreme of itself and its already visited neighbours; the anti-raster
//      scan queues every pixel that could still raise (dilation) or lower
//      (erosion) one of its neighbours visited before it;
//   2. a FIFO of such pixels: a popped pixel passes its value to every
//      neighbour it can change, and a changed neighbour is queued.
// Each scan is split into a part that reads only the finished row above
// (below) - an element-wise extreme over whole rows - and the in-row
// recurrence, run on whole vectors as a prefix of clamps; the anti-raster
// scan's test for pixels to queue runs on whole vectors too. The passes run
// on whole vectors, the elements of a row beyond the last whole vector one at
// a time.
//
// The queue lives in the caller's work buffer: one bit per pixel telling
// whether it is queued (so a pixel is never queued twice, and at most W x H
// entries are ever waiting), then a ring of 32-bit pixel indices filling the
// rest of the buffer. A buffer made by the 8u Init for the image's type holds
// a ring of about W x H / 5 entries for 8u, W x H / 2 for 16u and nearly
// W x H for 32f; for 64f, and from the 32f Init, the ring has room for every
// pixel and cannot fill. Waiting pixels are those whose neighbours may still
// change, a thin front in practice, so the ring fills only on contrived
// images. Should it fill up,
// the pixel is not queued and a note is taken; when the queue has drained, the
// two scans run again (they make every change a dropped entry stood for, and
// queue what remains), until a round ends without loss. Values only move one
// way, so this ends, and nothing is allocated.
//
// Maxima and minima follow the engine's one rule (IEEE 754-2019 for floats:
// -0 counts below +0), a total order once NaNs are out, so the fixed point is
// unique bit for bit.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "daxo_image.h"
#include "daxo_signal.h"
#include "image/morph_ops/morph_ops.h"
#include "image/common/frame.h"
#include "image/morph_ops/morph_reconstruct.h"

namespace daxo::image::morph::reconstruct_detail {

// ---- one pass over a bordered copy -------------------------------------------------

// The passes' shared set-up: the bordered copy in the work buffer and the
// neighbourhood as offsets within it.
template <class T>
struct PassFrame {
    T* buf;
    std::ptrdiff_t B;  // bordered row length W + 2
    std::ptrdiff_t offsets[9];
    int members;
    MorphBorderWidths widths;
    MorphWorkBuffer wb;
};

// marker = bounded extreme over the neighbourhood of the marker as it was.
template <class T, MorphOp op>
void pass(const Images<T>& im, PassFrame<T>& f) {
    constexpr int es = int(sizeof(T));
    for (std::ptrdiff_t r = 0; r < im.H; ++r) std::memcpy(f.buf + (r + 1) * f.B + 1, im.j(r), std::size_t(im.W) * es);
    if constexpr (std::is_same_v<T, double>) morph_border_replicate_64f(im.marker, &f.widths, im.markerStep / 8, &f.wb);
    else morph_border_replicate<T>(&f.widths, &f.wb);
    T start;
    if constexpr (std::is_floating_point_v<T>) start = op == MorphOp::max ? -std::numeric_limits<T>::max() : std::numeric_limits<T>::max();
    else start = op == MorphOp::max ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    using V = simd::Vec<T>;
    constexpr std::ptrdiff_t n = V::lanes;
    const V startV = simd::dup(start);
    for (std::ptrdiff_t r = 0; r < im.H; ++r) {
        T* out = im.j(r);
        const T* mask = im.i(r);
        const T* centre = f.buf + (r + 1) * f.B + 1;
        std::ptrdiff_t x = 0;
        for (; x + n <= im.W; x += n) {
            V v = startV;
            for (int k = 0; k < f.members; ++k) v = morph_pick<op>(v, simd::load(centre + x + f.offsets[k]));
            simd::store(out + x, morph_pick<bound_of<op>>(simd::load(mask + x), v));
        }
        for (; x < im.W; ++x) {
            T v = start;
            for (int k = 0; k < f.members; ++k) v = morph_pick_scalar<op>(v, centre[x + f.offsets[k]]);
            out[x] = morph_pick_scalar<bound_of<op>>(mask[x], v);
        }
    }
}

// The marker holds a NaN: whole vectors, then a row's last elements one at a
// time.
template <class T>
bool holds_nan(const Images<T>& im) {
    if constexpr (std::is_floating_point_v<T>) {
        using V = simd::Vec<T>;
        constexpr std::ptrdiff_t n = V::lanes;
        for (std::ptrdiff_t r = 0; r < im.H; ++r) {
            const T* row = im.j(r);
            auto ordered = simd::not_(simd::zero<simd::mask_t<T>>());
            std::ptrdiff_t x = 0;
            for (; x + n <= im.W; x += n) {
                const V v = simd::load(row + x);
                ordered = simd::and_(ordered, simd::cmeq(v, v));
            }
            bool nan = simd::minv(ordered) == 0;
            for (; x < im.W; ++x) nan |= row[x] != row[x];
            if (nan) return true;
        }
    }
    return false;
}

template <class T, MorphOp op>
DaxoStatus reconstruct(const T* pSrc, int srcStep, T* pSrcDst, int srcDstStep, DaxoiSize roi,
                       DaxoiMorphReconstructBuffer* pBuf, int norm) {
    if (pSrcDst == nullptr || pSrc == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (roi.width < 1 || roi.height < 1) return DAXO_STS_SIZE_ERR;
    if (srcDstStep < 1 || srcStep < 1) return DAXO_STS_STEP_ERR;
    if (pBuf == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (unsigned(norm) > 1u) return DAXO_STS_NORM_ERR;
    constexpr int es = int(sizeof(T));
    if (es > 1 && (srcStep % es != 0 || srcDstStep % es != 0)) return DAXO_STS_STEP_ALIGN_ERR;
    static const std::uint8_t kSquare[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1}, kCross[9] = {0, 1, 0, 1, 1, 1, 0, 1, 0};
    std::uint8_t table[9];
    DAXOS_Move_8u(norm == 0 ? kSquare : kCross, table, 9);
    const std::ptrdiff_t W = roi.width, H = roi.height, B = W + 2;
    PassFrame<T> f;
    f.B = B;
    morph_border_widths(&f.widths, 1, 1, 1, 1);
    morph_reconstruct_work_buffer_init(&f.wb, roi, B, morph_reconstruct_data(pBuf), op == MorphOp::max ? 1 : 2, 1);
    if (srcDstStep / es < W || srcStep / es < W) return DAXO_STS_STEP_SIZE_ERR;
    if (pBuf->kind != MORPH_KIND_RECONSTRUCT || morph_reconstruct_capacity(pBuf) < B * (H + 2) * es)
        return DAXO_STS_SIZE_ERR;
    // The mask may be the marker itself (same start, same step); otherwise
    // regions sharing a byte are refused before anything is written.
    const bool maskIsMarker = pSrc == pSrcDst && srcStep == srcDstStep;
    if (!maskIsMarker)
        if (DaxoStatus st = check_regions_apart(Region{pSrcDst, srcDstStep, W * es, H}, Region{pSrc, srcStep, W * es, H}))
            return st;

    f.buf = static_cast<T*>(morph_reconstruct_data(pBuf));
    f.members = 0;
    for (int k = 0; k < 9; ++k)
        if (table[k]) f.offsets[f.members++] = (k / 3 - 1) * B + (k % 3 - 1);
    const Images<T> im{pSrcDst, pSrc, srcDstStep, srcStep, W, H};

    pass<T, op>(im, f);
    if (holds_nan(im)) return DAXO_STS_BAD_ARG_ERR;
    // A marker equal to the mask is a fixed point, which the pass has left as
    // it was; the scans would raise (lower) the mask they read.
    if (maskIsMarker) return DAXO_STS_NO_ERR;
    if (table[0]) hybrid<T, op, true>(im, f.buf, morph_reconstruct_capacity(pBuf));
    else hybrid<T, op, false>(im, f.buf, morph_reconstruct_capacity(pBuf));
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::morph::reconstruct_detail

namespace daxo_morph_reconstruct = daxo::image::morph::reconstruct_detail;
using daxo::image::morph::MorphOp;

extern "C" {

#define DAXO_MORPH_RECONSTRUCT(sfx, T)                                                                                          \
    DAXO_API DaxoStatus DAXOI_MorphReconstructDilate_##sfx##_C1IR(const T* pSrc, int srcStep, T* pSrcDst,                      \
                                                                  int srcDstStep, DaxoiSize roiSize,                           \
                                                                  DaxoiMorphReconstructBuffer* pBuf, DaxoiNorm norm) {          \
        return daxo_morph_reconstruct::reconstruct<T, MorphOp::max>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize, pBuf, norm); \
    }                                                                                                                          \
    DAXO_API DaxoStatus DAXOI_MorphReconstructErode_##sfx##_C1IR(const T* pSrc, int srcStep, T* pSrcDst,                       \
                                                                 int srcDstStep, DaxoiSize roiSize,                            \
                                                                 DaxoiMorphReconstructBuffer* pBuf, DaxoiNorm norm) {           \
        return daxo_morph_reconstruct::reconstruct<T, MorphOp::min>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize, pBuf, norm); \
    }
DAXO_MORPH_RECONSTRUCT(8u, uint8_t)
DAXO_MORPH_RECONSTRUCT(16u, uint16_t)
DAXO_MORPH_RECONSTRUCT(32f, float)
DAXO_MORPH_RECONSTRUCT(64f, double)
#undef DAXO_MORPH_RECONSTRUCT

}  // extern "C"
