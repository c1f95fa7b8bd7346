// The 16s and 32f copies move the same bits as the 16u and 32s copies and
// reach them through their exported symbols, so that a definition of the
// 16u or 32s copy interposed by the process is the one that runs. They are
// kept in a translation unit of their own so that no build setting can turn
// these calls into direct (non-interposable) ones.
#include "daxo_image.h"

namespace {
// Only the pointer type changes. To carries the const of the call site, so a source stays a
// pointer to const. No element is converted, and a null pointer stays null, so the callee's null
// checks see what the caller passed.
template <class To, class From>
To* bits(From* p) { return reinterpret_cast<To*>(p); }
}  // namespace

extern "C" {

// int16_t and uint16_t have the same width, so the steps and region mean the same to the callee.
// Its status, error or success, is returned as it is.
DaxoStatus DAXOI_Copy_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_16u_C1R(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize);
}

// Negative values pass as their bit patterns, and no sign is examined here.
DaxoStatus DAXOI_Copy_16s_C3R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_16u_C3R(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize);
}

// Four-channel rows are 8 bytes per pixel with 2-byte elements, so row lengths compare the same
// for 16s as for 16u.
DaxoStatus DAXOI_Copy_16s_C4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_16u_C4R(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize);
}

// The AC4 form passes both 4-channel pointers the same way, and what channel 3 ends up holding is
// left entirely to the callee.
DaxoStatus DAXOI_Copy_16s_AC4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_16u_AC4R(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize);
}

// Source and destination differ in channel count, not in element width, so one cast per pointer
// still fits.
DaxoStatus DAXOI_Copy_16s_C3AC4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_16u_C3AC4R(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16s_AC4C3R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_16u_AC4C3R(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize);
}

// float and int32_t both take 4 bytes. This wrapper converts no value, so every float bit pattern,
// NaNs and negative zero included, is handed over as an integer.
DaxoStatus DAXOI_Copy_32f_C1R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_32s_C1R(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32f_C3R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_32s_C3R(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32f_C4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_32s_C4R(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize);
}

// The 4-byte AC4 form uses the same pointer casts and forwards the step and region untouched.
DaxoStatus DAXOI_Copy_32f_AC4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_32s_AC4R(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32f_C3AC4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_32s_C3AC4R(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize);
}

// In the drop-alpha form the 4-channel source and the 3-channel destination both keep 4-byte
// elements.
DaxoStatus DAXOI_Copy_32f_AC4C3R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_32s_AC4C3R(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize);
}

// Masked forms forward the mask pointer and step as they are. The mask holds one 8u byte per pixel
// whatever the element width, so it needs no cast.
DaxoStatus DAXOI_Copy_16s_C1MR(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return DAXOI_Copy_16u_C1MR(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize, pMask, maskStep);
}

DaxoStatus DAXOI_Copy_16s_C3MR(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return DAXOI_Copy_16u_C3MR(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize, pMask, maskStep);
}

DaxoStatus DAXOI_Copy_16s_C4MR(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return DAXOI_Copy_16u_C4MR(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize, pMask, maskStep);
}

// The masked AC4 form casts only the image pointers, and the handling of channel 3 stays with the
// callee.
DaxoStatus DAXOI_Copy_16s_AC4MR(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return DAXOI_Copy_16u_AC4MR(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize, pMask, maskStep);
}

// In the float masked copy the images go as int32_t and the mask goes unchanged.
DaxoStatus DAXOI_Copy_32f_C1MR(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return DAXOI_Copy_32s_C1MR(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize, pMask, maskStep);
}

DaxoStatus DAXOI_Copy_32f_C3MR(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return DAXOI_Copy_32s_C3MR(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize, pMask, maskStep);
}

DaxoStatus DAXOI_Copy_32f_C4MR(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return DAXOI_Copy_32s_C4MR(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize, pMask, maskStep);
}

DaxoStatus DAXOI_Copy_32f_AC4MR(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* pMask, int maskStep) {
    return DAXOI_Copy_32s_AC4MR(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize, pMask, maskStep);
}

// Channel copies forward the same way. A pointer to channel k of the first pixel keeps that
// offset, since the cast changes only its type.
DaxoStatus DAXOI_Copy_16s_C3CR(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_16u_C3CR(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16s_C4CR(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_16u_C4CR(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize);
}

// In extraction from three channels into one, the one-channel destination is cast the same way as
// the source.
DaxoStatus DAXOI_Copy_16s_C3C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_16u_C3C1R(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16s_C4C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_16u_C4C1R(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize);
}

// Insertion into one channel of three: the cast keeps the destination's channel offset.
DaxoStatus DAXOI_Copy_16s_C1C3R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_16u_C1C3R(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16s_C1C4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_16u_C1C4R(bits<const uint16_t>(pSrc), srcStep, bits<uint16_t>(pDst), dstStep, roiSize);
}

// Float channel copies go through the 4-byte integer forms with the same pointers, steps and
// region.
DaxoStatus DAXOI_Copy_32f_C3CR(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_32s_C3CR(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32f_C4CR(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_32s_C4CR(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize);
}

// A float channel is handed to the int32_t extraction, and no value is read or changed here.
DaxoStatus DAXOI_Copy_32f_C3C1R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_32s_C3C1R(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32f_C4C1R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_32s_C4C1R(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32f_C1C3R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_32s_C1C3R(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize);
}

// One float channel goes into one channel of four through the 32s insertion.
DaxoStatus DAXOI_Copy_32f_C1C4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize) {
    return DAXOI_Copy_32s_C1C4R(bits<const int32_t>(pSrc), srcStep, bits<int32_t>(pDst), dstStep, roiSize);
}

}  // extern "C"
