// Exported in-place mirrors: one instantiation per element type and layout.
#include "image/mirror/mirror.h"

using namespace daxo::image::mirror_detail;

extern "C" {

// Axis 0 swaps row r with row h - 1 - r for r below h / 2. Axis 1 swaps the first w / 2 pixels of
// each row with the mirrored last ones. Axis 2 swaps reversed row pairs and, for odd h, reverses
// the middle row as axis 1 would. A middle row or pixel left over by an odd size stays put. No
// transposes run in place: axes above 2 give DAXO_STS_AXIS_ERR even for one channel.
DaxoStatus DAXOI_Mirror_8u_C1IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<uint8_t, 1, false>(pSrcDst, srcDstStep, roiSize, axis);
}

// With h = 5 and axis 2, rows 0 and 4 and rows 1 and 3 trade places reversed, 48 bytes from each
// end per block step. Row 2 then trades its first w / 2 pixels with its last.
DaxoStatus DAXOI_Mirror_8u_C3IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<uint8_t, 3, false>(pSrcDst, srcDstStep, roiSize, axis);
}

// Four pixels go per block, and axis 0 exchanges rows block by block rather than with a whole-row
// memcpy.
DaxoStatus DAXOI_Mirror_8u_C4IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<uint8_t, 4, false>(pSrcDst, srcDstStep, roiSize, axis);
}

// Each exchanged block keeps the alpha bytes its own position held, and leftover pixels swap only
// three bytes, so channel 3 stays where it was.
DaxoStatus DAXOI_Mirror_8u_AC4IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<uint8_t, 4, true>(pSrcDst, srcDstStep, roiSize, axis);
}

// Within one row a block swap needs count = w / 2 of at least 8 pixels, so rows narrower than 16
// reverse pixel by pixel.
DaxoStatus DAXOI_Mirror_16u_C1IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<uint16_t, 1, false>(pSrcDst, srcDstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_16u_C3IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<uint16_t, 3, false>(pSrcDst, srcDstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_16u_C4IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<uint16_t, 4, false>(pSrcDst, srcDstStep, roiSize, axis);
}

// Alpha is bytes 6 and 7, and each side of an exchange restores its own.
DaxoStatus DAXOI_Mirror_16u_AC4IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<uint16_t, 4, true>(pSrcDst, srcDstStep, roiSize, axis);
}

// These share the 16u byte kernels, since only bits move.
DaxoStatus DAXOI_Mirror_16s_C1IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<int16_t, 1, false>(pSrcDst, srcDstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_16s_C3IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<int16_t, 3, false>(pSrcDst, srcDstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_16s_C4IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<int16_t, 4, false>(pSrcDst, srcDstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_16s_AC4IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<int16_t, 4, true>(pSrcDst, srcDstStep, roiSize, axis);
}

// Four pixels go per block. On axis 1 a row of width 10 swaps pixels 0..3 with 9..6 as one block
// each, then pixel 4 with pixel 5.
DaxoStatus DAXOI_Mirror_32s_C1IR(int32_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<int32_t, 1, false>(pSrcDst, srcDstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_32s_C3IR(int32_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<int32_t, 3, false>(pSrcDst, srcDstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_32s_C4IR(int32_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<int32_t, 4, false>(pSrcDst, srcDstStep, roiSize, axis);
}

// Alpha is bytes 12..15, with one pixel per block.
DaxoStatus DAXOI_Mirror_32s_AC4IR(int32_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<int32_t, 4, true>(pSrcDst, srcDstStep, roiSize, axis);
}

// Floats are exchanged as bytes, never compared or converted.
DaxoStatus DAXOI_Mirror_32f_C1IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<float, 1, false>(pSrcDst, srcDstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_32f_C3IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<float, 3, false>(pSrcDst, srcDstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_32f_C4IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<float, 4, false>(pSrcDst, srcDstStep, roiSize, axis);
}

DaxoStatus DAXOI_Mirror_32f_AC4IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis) {
    return mirror_inplace<float, 4, true>(pSrcDst, srcDstStep, roiSize, axis);
}

}  // extern "C"
