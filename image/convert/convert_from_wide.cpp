// Exported plain depth conversions from 16- and 32-bit integer sources.
#include "image/convert/convert.h"

using namespace daxo::image;

extern "C" {

// Only the upper bound is tested. 16u has no negatives, and values above 255 clamp in the uint16_t
// domain, so 300 becomes 255 and 42 stays 42. The source needs an even srcStep.
DaxoStatus DAXOI_Convert_16u8u_C1R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// C3 with width 100 needs srcStep of at least 600 and dstStep of at least 300 bytes.
DaxoStatus DAXOI_Convert_16u8u_C3R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_16u8u_C4R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Channels 0 to 2 get the same upper clamp as in the C1 form; width 10 still needs srcStep of at
// least 80 and dstStep of at least 40.
DaxoStatus DAXOI_Convert_16u8u_AC4R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Plain widening with no comparisons compiled; each step must be a multiple of its element size, 2
// and 4.
DaxoStatus DAXOI_Convert_16u32u_C1R(const uint16_t* pSrc, int srcStep, uint32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// 65535 lies within int32_t, so nothing is clamped and 65535 stays 65535.
DaxoStatus DAXOI_Convert_16u32s_C1R(const uint16_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// C3 widening into 32s with width 100 needs srcStep of at least 600 and dstStep of at least 1200.
DaxoStatus DAXOI_Convert_16u32s_C3R(const uint16_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_16u32s_C4R(const uint16_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// AC4 into 32s needs a dstStep that is a multiple of 4 and at least 16 bytes per pixel of the
// region.
DaxoStatus DAXOI_Convert_16u32s_AC4R(const uint16_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// All 16u values are below 2^24, so the float result is exact.
DaxoStatus DAXOI_Convert_16u32f_C1R(const uint16_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_16u32f_C3R(const uint16_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_16u32f_C4R(const uint16_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_16u32f_AC4R(const uint16_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Both bounds are tested: -3 becomes 0 and 400 becomes 255.
DaxoStatus DAXOI_Convert_16s8u_C1R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_16s8u_C3R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Each of the four channels is clamped on its own, so (-3, 400, 7, 255) gives (0, 255, 7, 255).
DaxoStatus DAXOI_Convert_16s8u_C4R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_16s8u_AC4R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Only negatives change: -1 becomes 0 and 32767 stays 32767. The Rs form shares the C1 layout.
DaxoStatus DAXOI_Convert_16s16u_C1Rs(const int16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Only the lower bound is tested, since int16_t's maximum fits uint32_t; -100 gives 0.
DaxoStatus DAXOI_Convert_16s32u_C1Rs(const int16_t* pSrc, int srcStep, uint32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Sign-extending widening with no clamp; dstStep must be divisible by 4.
DaxoStatus DAXOI_Convert_16s32s_C1R(const int16_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// C3 into 32s keeps every int16_t value.
DaxoStatus DAXOI_Convert_16s32s_C3R(const int16_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_16s32s_C4R(const int16_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// The alpha form with width 10 needs srcStep of at least 80 and dstStep of at least 160 bytes.
DaxoStatus DAXOI_Convert_16s32s_AC4R(const int16_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Exact for every int16_t value, since all of them lie within plus or minus 2^24.
DaxoStatus DAXOI_Convert_16s32f_C1R(const int16_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_16s32f_C3R(const int16_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_16s32f_C4R(const int16_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_16s32f_AC4R(const int16_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Values above 2^24 may not be representable. In the default round-to-nearest mode, 16777217
// becomes 16777216.0f and 4294967295 becomes 4294967296.0f. A srcStep of 402 fails alignment with
// 602.
DaxoStatus DAXOI_Convert_32u32f_C1R(const uint32_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Both bounds are tested: -1 becomes 0 and 1000 becomes 255.
DaxoStatus DAXOI_Convert_32s8u_C1R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_32s8u_C3R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_32s8u_C4R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// The 32s alpha form needs srcStep of at least 16 bytes per pixel of the region.
DaxoStatus DAXOI_Convert_32s8u_AC4R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Both bounds clamp in the int32_t domain: -200 becomes -128 and 200 becomes 127.
DaxoStatus DAXOI_Convert_32s8s_C1R(const int32_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// C3 narrowing with width 100 needs srcStep of at least 1200 and dstStep of at least 300. A 1-byte
// destination step is never misaligned.
DaxoStatus DAXOI_Convert_32s8s_C3R(const int32_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_32s8s_C4R(const int32_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// The AC4 form of the 8s clamp with width 10 needs srcStep of at least 160 and dstStep of at least
// 40.
DaxoStatus DAXOI_Convert_32s8s_AC4R(const int32_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Only the lower bound is tested, since int32_t's maximum fits uint32_t: -7 gives 0 and 2147483647
// is kept.
DaxoStatus DAXOI_Convert_32s32u_C1Rs(const int32_t* pSrc, int srcStep, uint32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Convert_32s32f_C1R(const int32_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return convert_int_image<ConvLayout::C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // extern "C"
