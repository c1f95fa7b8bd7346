// Exported masked copies: one instantiation per element width and layout.
#include "image/copy/copy_select.h"

using namespace daxo::image::copy_select_detail;

extern "C" {

// Any non-zero mask byte takes the source pixel, not only 0xFF. For 8u C1 a block is 16 pixels in
// one 16-byte register. Each mask byte becomes 0xFF or 0, and the table spreads byte x onto pixel
// x before a bitwise select.
DaxoStatus DAXOI_Copy_8u_C1MR(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return copy_masked<uint8_t, 1, false>(pSrc, srcStep, pDst, dstStep, roiSize, pMask, maskStep);
}

// For three-channel 8u, a 16-pixel block is 48 bytes in 3 registers, and byte 20 of the block
// belongs to pixel 20 / 3 = 6.
DaxoStatus DAXOI_Copy_8u_C3MR(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return copy_masked<uint8_t, 3, false>(pSrc, srcStep, pDst, dstStep, roiSize, pMask, maskStep);
}

DaxoStatus DAXOI_Copy_8u_C4MR(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return copy_masked<uint8_t, 4, false>(pSrc, srcStep, pDst, dstStep, roiSize, pMask, maskStep);
}

// AC4MR leaves channel 3 of the destination as it was even where the mask is set. Its bytes get
// table index 0x80, hence 0, and the remainder loop copies channels 0..2 only.
DaxoStatus DAXOI_Copy_8u_AC4MR(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return copy_masked<uint8_t, 4, true>(pSrc, srcStep, pDst, dstStep, roiSize, pMask, maskStep);
}

// With 2-byte elements a block is 8 pixels and loads only 8 mask bytes.
DaxoStatus DAXOI_Copy_16u_C1MR(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return copy_masked<uint16_t, 1, false>(pSrc, srcStep, pDst, dstStep, roiSize, pMask, maskStep);
}

DaxoStatus DAXOI_Copy_16u_C3MR(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return copy_masked<uint16_t, 3, false>(pSrc, srcStep, pDst, dstStep, roiSize, pMask, maskStep);
}

DaxoStatus DAXOI_Copy_16u_C4MR(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return copy_masked<uint16_t, 4, false>(pSrc, srcStep, pDst, dstStep, roiSize, pMask, maskStep);
}

DaxoStatus DAXOI_Copy_16u_AC4MR(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return copy_masked<uint16_t, 4, true>(pSrc, srcStep, pDst, dstStep, roiSize, pMask, maskStep);
}

DaxoStatus DAXOI_Copy_32s_C1MR(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return copy_masked<int32_t, 1, false>(pSrc, srcStep, pDst, dstStep, roiSize, pMask, maskStep);
}

// For 32s three-channel, 8 pixels make 96 bytes in 6 registers, and byte 50 belongs to pixel 50 /
// 12 = 4.
DaxoStatus DAXOI_Copy_32s_C3MR(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return copy_masked<int32_t, 3, false>(pSrc, srcStep, pDst, dstStep, roiSize, pMask, maskStep);
}

DaxoStatus DAXOI_Copy_32s_C4MR(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return copy_masked<int32_t, 4, false>(pSrc, srcStep, pDst, dstStep, roiSize, pMask, maskStep);
}

DaxoStatus DAXOI_Copy_32s_AC4MR(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return copy_masked<int32_t, 4, true>(pSrc, srcStep, pDst, dstStep, roiSize, pMask, maskStep);
}

}  // extern "C"
