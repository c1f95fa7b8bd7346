// Exported planar copies. Every element type is a function of its own; the
// 16s and 32f forms run the 16u and 32s code under their own names.
#include "image/copy/copy_select.h"

using namespace daxo::image::copy_select_detail;

extern "C" {

// Channel c of pixel x goes to element x of plane c's row. Every plane uses the one dstStep, so
// row r of each plane is found from its own pointer with the same offset, dstStep times r. Blocks
// of 16 pixels are de-interleaved into one register per channel, so a width of 20 takes one block
// and then 4 pixels one by one.
DaxoStatus DAXOI_Copy_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep, DaxoiSize roiSize) {
    return copy_split<uint8_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// A null entry among the four planes yields DAXO_STS_NULL_PTR_ERR for the first null found in
// order 0..3. Here that test runs only once the sizes and steps have passed.
DaxoStatus DAXOI_Copy_8u_C4P4R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[4], int dstStep, DaxoiSize roiSize) {
    return copy_split<uint8_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Merge: element x of each plane's row fills channel c of pixel x, and srcStep is shared by the
// three planes.
DaxoStatus DAXOI_Copy_8u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_merge<uint8_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_8u_P4C4R(const uint8_t* const pSrc[4], int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_merge<uint8_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// With 2-byte elements, blocks are 8 pixels.
DaxoStatus DAXOI_Copy_16u_C3P3R(const uint16_t* pSrc, int srcStep, uint16_t* const pDst[3], int dstStep, DaxoiSize roiSize) {
    return copy_split<uint16_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16u_C4P4R(const uint16_t* pSrc, int srcStep, uint16_t* const pDst[4], int dstStep, DaxoiSize roiSize) {
    return copy_split<uint16_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16u_P3C3R(const uint16_t* const pSrc[3], int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_merge<uint16_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16u_P4C4R(const uint16_t* const pSrc[4], int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_merge<uint16_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Signed 16-bit elements run the same unsigned row code through Bits, under their own exported
// name.
DaxoStatus DAXOI_Copy_16s_C3P3R(const int16_t* pSrc, int srcStep, int16_t* const pDst[3], int dstStep, DaxoiSize roiSize) {
    return copy_split<int16_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16s_C4P4R(const int16_t* pSrc, int srcStep, int16_t* const pDst[4], int dstStep, DaxoiSize roiSize) {
    return copy_split<int16_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16s_P3C3R(const int16_t* const pSrc[3], int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_merge<int16_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16s_P4C4R(const int16_t* const pSrc[4], int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_merge<int16_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32s_C3P3R(const int32_t* pSrc, int srcStep, int32_t* const pDst[3], int dstStep, DaxoiSize roiSize) {
    return copy_split<int32_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// The four-channel split of 4-byte elements tests the plane pointers right after the array
// pointer, ahead of the size and step checks. A null plane therefore takes precedence over a bad
// region or step.
DaxoStatus DAXOI_Copy_32s_C4P4R(const int32_t* pSrc, int srcStep, int32_t* const pDst[4], int dstStep, DaxoiSize roiSize) {
    return copy_split<int32_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32s_P3C3R(const int32_t* const pSrc[3], int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_merge<int32_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32s_P4C4R(const int32_t* const pSrc[4], int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_merge<int32_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32f_C3P3R(const float* pSrc, int srcStep, float* const pDst[3], int dstStep, DaxoiSize roiSize) {
    return copy_split<float, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// float also has a size of 4, so its four-plane split takes the same early plane test.
DaxoStatus DAXOI_Copy_32f_C4P4R(const float* pSrc, int srcStep, float* const pDst[4], int dstStep, DaxoiSize roiSize) {
    return copy_split<float, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32f_P3C3R(const float* const pSrc[3], int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_merge<float, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Merges never test planes early, whatever the element width. Blocks here are 4 pixels.
DaxoStatus DAXOI_Copy_32f_P4C4R(const float* const pSrc[4], int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_merge<float, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // extern "C"
