// The grey-level morphology state and the reconstruction buffer.
//
// The reconstruction buffer starts with a small header (kind, usable size in
// bytes) so that an operation can refuse a buffer made for a smaller region
// or a narrower type; its data follow 64 bytes further on.
#include <climits>

#include "daxo_core.h"
#include "image/morph_engine/morph_engine.h"

namespace daxo::image::morph::state_detail {

// Validates the arguments, then allocates the state and a bordered buffer of (w + mw - 1) x (h +
// mh - 1) elements. For example, a 100x50 region with a 3x5 mask and 4-byte elements gives 102 x
// 54 x 4 = 22032 bytes. The state keeps the caller's mask pointer rather than a copy of its
// values.
DaxoStatus gray_init(DaxoiMorphGrayState** ppState, DaxoiSize roi, const void* pMask, DaxoiSize maskSize,
                     DaxoiPoint anchor, int dataType, int elemSize) {
    if (pMask == nullptr || ppState == nullptr) return DAXO_STS_NULL_PTR_ERR;
    const int w = roi.width, h = roi.height, mw = maskSize.width, mh = maskSize.height;
    if (mw < 1 || mh < 1 || w < 1 || h < 1) return DAXO_STS_SIZE_ERR;
    // The anchor must index a cell inside the mask; the mask's extent is checked on the line
    // above.
    if (anchor.x < 0 || anchor.y < 0 || anchor.x >= mw || anchor.y >= mh) return DAXO_STS_ANCHOR_ERR;
    // These sums are taken in 64 bits so that a region near INT_MAX plus the mask extent cannot
    // wrap before it is compared.
    const std::int64_t bw = std::int64_t(w) + mw - 1, bh = std::int64_t(h) + mh - 1;
    if (bw > INT_MAX || bh > INT_MAX) return DAXO_STS_MEM_ALLOC_ERR;
    const std::int64_t bytes = morph_checked_size({bw, bh, elemSize});
    // A negative size from the checked product is treated as overflow and reported as an
    // allocation failure.
    if (bytes < 0) return DAXO_STS_MEM_ALLOC_ERR;

    // *ppState is written before the null test, so the caller sees nullptr when this allocation
    // fails.
    auto* s = static_cast<DaxoiMorphGrayState*>(morph_alloc(sizeof(DaxoiMorphGrayState)));
    *ppState = s;
    if (s == nullptr) return DAXO_STS_MEM_ALLOC_ERR;
    s->buffer = morph_alloc(bytes);
    // If the buffer cannot be had, the state is freed and *ppState cleared, so no half-built state
    // is handed back.
    if (s->buffer == nullptr) {
        morph_free(s);
        *ppState = nullptr;
        return DAXO_STS_MEM_ALLOC_ERR;
    }
    s->roiWidth = w;
    s->roiHeight = h;
    s->maskWidth = mw;
    s->maskHeight = mh;
    s->maskValues = pMask;
    s->anchor = anchor;
    s->borderedWidth = std::int32_t(bw);
    s->borderedHeight = std::int32_t(bh);
    s->kind = MORPH_KIND_GRAY;
    s->dataType = dataType;
    return DAXO_STS_NO_ERR;
}

// A null state is accepted and does nothing; the buffer is freed before the struct that holds its
// pointer.
DaxoStatus gray_release(DaxoiMorphGrayState* s) {
    if (s == nullptr) return DAXO_STS_NO_ERR;
    morph_free(s->buffer);
    s->buffer = nullptr;
    morph_free(s);
    return DAXO_STS_NO_ERR;
}

// `scale` is 1 for the 8u form and 4 for the 32f form.
DaxoStatus reconstruct_init(DaxoiSize roi, DaxoDataType dataType, int nChannels, DaxoiMorphReconstructBuffer** ppBuf,
                            int scale) {
    if (ppBuf == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (roi.width < 1 || roi.height < 1 || nChannels < 1) return DAXO_STS_SIZE_ERR;
    if (nChannels != 1 && nChannels != 3 && nChannels != 4) return DAXO_STS_CHANNELS_ERR;
    int elemSize = 0;
    // Only these four type codes are accepted; each fixes the element size, and any other code
    // gives a mode error.
    switch (dataType) {
        case 1: elemSize = 1; break;
        case 5: elemSize = 2; break;
        case 13: elemSize = 4; break;
        case 19: elemSize = 8; break;
        default: return DAXO_STS_MODE_ERR;
    }
    // The data size is scale x channels x element size x (w + 2) x (h + 2). For a 10x10 region, 3
    // channels, 1-byte elements and scale 1, that is 3 x 12 x 12 = 432 bytes.
    const std::int64_t bytes = morph_checked_size(
        {scale, nChannels, elemSize, std::int64_t(roi.width) + 2, std::int64_t(roi.height) + 2});
    const std::int64_t total = morph_checked_add(bytes, kMorphReconstructHeader);
    // A negative value from either the product or the header addition is treated as overflow.
    if (bytes < 0 || total < 0) return DAXO_STS_MEM_ALLOC_ERR;
    auto* b = static_cast<DaxoiMorphReconstructBuffer*>(morph_alloc(total));
    *ppBuf = b;
    if (b == nullptr) return DAXO_STS_MEM_ALLOC_ERR;
    b->kind = MORPH_KIND_RECONSTRUCT;
    b->reserved = 0;
    // capacity counts only the data bytes after the header, which is the figure a later size check
    // compares against.
    b->capacity = bytes;
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::morph::state_detail

namespace daxo_morph_state = daxo::image::morph::state_detail;

extern "C" {

DAXO_API DaxoStatus DAXOI_MorphGrayInit_8u_C1R(DaxoiMorphGrayState** ppState, DaxoiSize roiSize, const int32_t* pMask,
                                               DaxoiSize maskSize, DaxoiPoint anchor) {
    // The 8u form passes type code 1 and element size 1; the 32f form below passes 13 and 4.
    return daxo_morph_state::gray_init(ppState, roiSize, pMask, maskSize, anchor, 1, 1);
}
DAXO_API DaxoStatus DAXOI_MorphGrayInit_32f_C1R(DaxoiMorphGrayState** ppState, DaxoiSize roiSize, const float* pMask,
                                                DaxoiSize maskSize, DaxoiPoint anchor) {
    return daxo_morph_state::gray_init(ppState, roiSize, pMask, maskSize, anchor, 13, 4);
}
DAXO_API DaxoStatus DAXOI_MorphGrayRelease_8u(DaxoiMorphGrayState* pState) { return daxo_morph_state::gray_release(pState); }
DAXO_API DaxoStatus DAXOI_MorphGrayRelease_32f(DaxoiMorphGrayState* pState) { return daxo_morph_state::gray_release(pState); }

DAXO_API DaxoStatus DAXOI_MorphReconstructInit_8u(DaxoiSize roiSize, DaxoDataType dataType, int nChannels,
                                                  DaxoiMorphReconstructBuffer** ppBuf) {
    return daxo_morph_state::reconstruct_init(roiSize, dataType, nChannels, ppBuf, 1);
}
DAXO_API DaxoStatus DAXOI_MorphReconstructInit_32f(DaxoiSize roiSize, DaxoDataType dataType, int nChannels,
                                                   DaxoiMorphReconstructBuffer** ppBuf) {
    return daxo_morph_state::reconstruct_init(roiSize, dataType, nChannels, ppBuf, 4);
}
DAXO_API DaxoStatus DAXOI_MorphReconstructRelease_8u(DaxoiMorphReconstructBuffer* pBuf) {
    // The header and data form one block, so a single free releases both.
    daxo::image::morph::morph_free(pBuf);
    return DAXO_STS_NO_ERR;
}
DAXO_API DaxoStatus DAXOI_MorphReconstructRelease_32f(DaxoiMorphReconstructBuffer* pBuf) {
    daxo::image::morph::morph_free(pBuf);
    return DAXO_STS_NO_ERR;
}

}  // extern "C"
