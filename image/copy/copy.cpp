// Exported plain copies: one instantiation of the copy template per element
// width and layout.
#include "image/copy/copy.h"

using namespace daxo::image;

extern "C" {

// Each export forwards its pointers, steps and roi unchanged to copy_image and returns
// copy_image's status. The element type and the CopyLayout are fixed by template arguments, and no
// check or work is done here.
DaxoStatus DAXOI_Copy_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<uint8_t, CopyLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<uint8_t, CopyLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_8u_C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<uint8_t, CopyLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_8u_AC4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<uint8_t, CopyLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// C3AC4 and AC4C3 are layouts of their own, distinct from C3 and AC4, and each element width has
// its own export for them.
DaxoStatus DAXOI_Copy_8u_C3AC4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<uint8_t, CopyLayout::C3AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_8u_AC4C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<uint8_t, CopyLayout::AC4C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// The 16u exports repeat the 8u set with uint16_t elements: the same six layouts in the same
// order.
DaxoStatus DAXOI_Copy_16u_C1R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<uint16_t, CopyLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16u_C3R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<uint16_t, CopyLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16u_C4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<uint16_t, CopyLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16u_AC4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<uint16_t, CopyLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16u_C3AC4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<uint16_t, CopyLayout::C3AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16u_AC4C3R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<uint16_t, CopyLayout::AC4C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// The 32s set uses int32_t elements with the same six layouts, so each width has exactly one
// export per layout.
DaxoStatus DAXOI_Copy_32s_C1R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<int32_t, CopyLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32s_C3R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<int32_t, CopyLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32s_C4R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<int32_t, CopyLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32s_AC4R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<int32_t, CopyLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32s_C3AC4R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<int32_t, CopyLayout::C3AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32s_AC4C3R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_image<int32_t, CopyLayout::AC4C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // extern "C"
