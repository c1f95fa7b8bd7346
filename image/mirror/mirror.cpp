// Exported out-of-place mirrors: one instantiation per element type and layout.
#include "image/mirror/mirror.h"

using namespace daxo::image::mirror_detail;

extern "C" {

// Axes 0, 1 and 2 write source row r to destination row h - 1 - r, r or h - 1 - r, and axes 1 and
// 2 also reverse the pixel order. Axes 3 and 4 transpose, reading the source as roi.width rows of
// roi.height elements. Any other axis gives DAXO_STS_AXIS_ERR. A failing check returns its status
// before any byte is written. Axis 0 copies each row with one memcpy, and the transpose goes in 8
// x 8 register tiles.
DaxoStatus DAXOI_Mirror_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<uint8_t, 1, false>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

// Three-byte pixels fill 48-byte blocks of 16 pixels, reversed with three-register lookups. For
// width 20 on axis 1, pixels 0..15 land reversed at 4..19, and pixels 16..19 go one by one to
// 3..0. Only axes 0 to 2 are accepted.
DaxoStatus DAXOI_Mirror_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<uint8_t, 3, false>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

// Four-byte pixels go four per 16-byte block, and axis 0 copies whole rows.
DaxoStatus DAXOI_Mirror_8u_C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<uint8_t, 4, false>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

// Only channels 0..2 move. Blocks put back the destination's own channel 3 by bitwise select, and
// leftover pixels copy 3 bytes, so the destination keeps its alpha values. This holds on axis 0
// too, which takes the block path instead of a row memcpy.
DaxoStatus DAXOI_Mirror_8u_AC4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<uint8_t, 4, true>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

// Two-byte elements go eight pixels per block. A transpose moves one element at a time in 32 x 32
// blocks of the destination, since only one-byte elements use register tiles.
DaxoStatus DAXOI_Mirror_16u_C1R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<uint16_t, 1, false>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

// Six-byte pixels fill 48-byte blocks of eight pixels.
DaxoStatus DAXOI_Mirror_16u_C3R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<uint16_t, 3, false>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

// Eight-byte pixels go two per block.
DaxoStatus DAXOI_Mirror_16u_C4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<uint16_t, 4, false>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

// Channel 3 is bytes 6 and 7 of each pixel, and those keep the destination's values.
DaxoStatus DAXOI_Mirror_16u_AC4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<uint16_t, 4, true>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

// These share the byte kernels of the 16u forms, since only bits are moved.
DaxoStatus DAXOI_Mirror_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<int16_t, 1, false>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_16s_C3R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<int16_t, 3, false>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_16s_C4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<int16_t, 4, false>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_16s_AC4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<int16_t, 4, true>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

// Four pixels go per block, and the transpose works in 16 x 16 element blocks.
DaxoStatus DAXOI_Mirror_32s_C1R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<int32_t, 1, false>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

// Twelve-byte pixels fill 48-byte blocks of four pixels.
DaxoStatus DAXOI_Mirror_32s_C3R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<int32_t, 3, false>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

// A 16-byte pixel is a whole block, so reversing changes only where the block is stored.
DaxoStatus DAXOI_Mirror_32s_C4R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<int32_t, 4, false>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

// Alpha is bytes 12..15 of each pixel, and each block selects the destination's old bytes there.
DaxoStatus DAXOI_Mirror_32s_AC4R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<int32_t, 4, true>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

// Rows move as bytes, so bit patterns are copied without float arithmetic.
DaxoStatus DAXOI_Mirror_32f_C1R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<float, 1, false>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_32f_C3R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<float, 3, false>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_32f_C4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<float, 4, false>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_32f_AC4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror<float, 4, true>(pSrc, srcStep, pDst, dstStep, roiSize, axis);
}

}  // extern "C"
