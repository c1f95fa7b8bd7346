// Exported plain depth conversions from 8u and 8s sources.
#include "image/convert/convert.h"

using namespace daxo::image;

extern "C" {

// Unsigned bytes always fit in 16u, so saturate_to reduces to a plain cast with no comparisons;
// 200 stays 200. The 16-bit destination needs an even dstStep.
DaxoStatus DAXOI_Convert_8u16u_C1R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// C3 counts three elements per pixel, so width 100 needs srcStep of at least 300 and dstStep of at
// least 600 bytes.
DaxoStatus DAXOI_Convert_8u16u_C3R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_8u16u_C4R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// The row-length check counts all four channels. AC4 width 10 therefore needs dstStep of at least
// 80 bytes, though only 30 elements per row are written.
DaxoStatus DAXOI_Convert_8u16u_AC4R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// 255 is below the int16_t maximum, so no clamp is compiled and every value is kept.
DaxoStatus DAXOI_Convert_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_8u16s_C3R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_8u16s_C4R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_8u16s_AC4R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Widening into 32s needs no clamp, but dstStep must be a multiple of 4.
DaxoStatus DAXOI_Convert_8u32s_C1R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_8u32s_C3R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_8u32s_C4R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_8u32s_AC4R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Every 8u value is below 2^24, so the float result is exact; 255 becomes 255.0f.
DaxoStatus DAXOI_Convert_8u32f_C1R(const uint8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_8u32f_C3R(const uint8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_8u32f_C4R(const uint8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_8u32f_AC4R(const uint8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Only the lower bound is tested, because int8_t's maximum of 127 fits uint8_t: -5 becomes 0 and
// 100 stays 100. Both sides are single bytes, so the alignment check cannot fail.
DaxoStatus DAXOI_Convert_8s8u_C1Rs(const int8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Sign-extending widening with no clamp; -128 stays -128.
DaxoStatus DAXOI_Convert_8s16s_C1R(const int8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Negatives clamp to 0 in the int8_t domain before the cast, so -1 gives 0 rather than 65535.
DaxoStatus DAXOI_Convert_8s16u_C1Rs(const int8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Same lower clamp as the 16u form: -128 gives 0 and 127 stays 127.
DaxoStatus DAXOI_Convert_8s32u_C1Rs(const int8_t* pSrc, int srcStep, uint32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// No clamp. The 32-bit destination needs dstStep divisible by 4, so dstStep 402 returns 602.
DaxoStatus DAXOI_Convert_8s32s_C1R(const int8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_8s32s_C3R(const int8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_8s32s_C4R(const int8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// The alpha form of 8s32s with width 10 needs srcStep of at least 40 and dstStep of at least 160
// bytes.
DaxoStatus DAXOI_Convert_8s32s_AC4R(const int8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Signed bytes convert exactly to float; -128 becomes -128.0f.
DaxoStatus DAXOI_Convert_8s32f_C1R(const int8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_8s32f_C3R(const int8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_8s32f_C4R(const int8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Like the other AC4 forms, it converts channels 0 to 2 but checks the steps against four
// channels.
DaxoStatus DAXOI_Convert_8s32f_AC4R(const int8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // extern "C"
