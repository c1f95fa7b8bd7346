// Exported channel swaps: one instantiation per element type and form.
#include "image/swap/swap.h"

using namespace daxo::image::swap_detail;

extern "C" {

// Destination channel i of each pixel copies source channel dstOrder[i], and every index must be
// 0..2, else 628, which is checked only after the pointer, size, step and row-length checks. For
// 8u a vector block is 16 pixels in three 16-byte registers, so {2, 1, 0} reverses the channels 48
// bytes at a time, and the last width % 16 pixels go one by one.
DaxoStatus DAXOI_SwapChannels_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::C3>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

// Only three indices are read, each 0..2. Channel 3 of each destination pixel is never taken from
// the source: the vector path reloads the destination and selects those lanes back, and the tail
// skips them, so they keep what they held.
DaxoStatus DAXOI_SwapChannels_8u_AC4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

// Four indices, each 0..3. For 8u a block is one register of four pixels, so the
// element-by-element tail handles at most three pixels.
DaxoStatus DAXOI_SwapChannels_8u_C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::C4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

// Three indices in 0..3 pick from four source channels into three-element destination pixels. The
// source and destination row lengths are checked separately, each against its own channel count.
DaxoStatus DAXOI_SwapChannels_8u_C4C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::C4C3>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

// val is passed by address; index 3 writes it, an index of 4 or more leaves that destination
// channel unchanged, and only negative indices fail. When all four indices are 4 or more the call
// returns success without touching the destination. With {0, 1, 2, 3} each pixel is copied and its
// fourth channel set to val.
DaxoStatus DAXOI_SwapChannels_8u_C3C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder, uint8_t val) {
    return swap_channels<SwapForm::C3C4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder, &val);
}

// The row kernel is instantiated for 16-bit unsigned elements, and a three-channel block holds 8
// pixels.
DaxoStatus DAXOI_SwapChannels_16u_C3R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::C3>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

DaxoStatus DAXOI_SwapChannels_16u_AC4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

DaxoStatus DAXOI_SwapChannels_16u_C4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::C4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

DaxoStatus DAXOI_SwapChannels_16u_C4C3R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::C4C3>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

DaxoStatus DAXOI_SwapChannels_16u_C3C4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder, uint16_t val) {
    return swap_channels<SwapForm::C3C4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder, &val);
}

// Signed elements run through the same 16u kernel: elements are only moved, never computed on, so
// each output element has exactly the bits of the one it copies.
DaxoStatus DAXOI_SwapChannels_16s_C3R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::C3>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

DaxoStatus DAXOI_SwapChannels_16s_AC4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

DaxoStatus DAXOI_SwapChannels_16s_C4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::C4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

DaxoStatus DAXOI_SwapChannels_16s_C4C3R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::C4C3>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

DaxoStatus DAXOI_SwapChannels_16s_C3C4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder, int16_t val) {
    return swap_channels<SwapForm::C3C4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder, &val);
}

// For 4-byte elements a three-channel block is 4 pixels in three registers, while a four-channel
// block is a single pixel in one register.
DaxoStatus DAXOI_SwapChannels_32s_C3R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::C3>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

DaxoStatus DAXOI_SwapChannels_32s_AC4R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

DaxoStatus DAXOI_SwapChannels_32s_C4R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::C4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

DaxoStatus DAXOI_SwapChannels_32s_C4C3R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::C4C3>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

DaxoStatus DAXOI_SwapChannels_32s_C3C4R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder, int32_t val) {
    return swap_channels<SwapForm::C3C4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder, &val);
}

// 32f runs as 32s, moving bytes only, so NaN payloads and the sign of zero are kept exactly.
DaxoStatus DAXOI_SwapChannels_32f_C3R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::C3>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

DaxoStatus DAXOI_SwapChannels_32f_AC4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

DaxoStatus DAXOI_SwapChannels_32f_C4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::C4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

DaxoStatus DAXOI_SwapChannels_32f_C4C3R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels<SwapForm::C4C3>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder);
}

// The bytes of val are repeated into every element position of one register when the tables are
// built, so its bit pattern is written unchanged.
DaxoStatus DAXOI_SwapChannels_32f_C3C4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const int32_t* dstOrder, float val) {
    return swap_channels<SwapForm::C3C4>(pSrc, srcStep, pDst, dstStep, roiSize, dstOrder, &val);
}

// The source is the destination. Each vector block loads all its source registers before any
// store, and each tail pixel is copied out whole before its channels are written, so no channel is
// read after it has been overwritten.
DaxoStatus DAXOI_SwapChannels_8u_C3IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels_inplace<SwapForm::C3>(pSrcDst, srcDstStep, roiSize, dstOrder);
}

// This has the same index rule as C4R, with the checks made against a single image shape.
DaxoStatus DAXOI_SwapChannels_8u_C4IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int32_t* dstOrder) {
    return swap_channels_inplace<SwapForm::C4>(pSrcDst, srcDstStep, roiSize, dstOrder);
}

}  // extern "C"
