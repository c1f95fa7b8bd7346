// Exported channel copies: one instantiation per element width and layout.
#include "image/copy/copy_select.h"

using namespace daxo::image::copy_select_detail;

extern "C" {

// Each pointer may address any channel of its first pixel, and every third element from there is
// copied. A block loads three registers of destination pixels, replaces the addressed channel and
// stores all of them back. A block holds 16 pixels and must end a pixel short of the row's end: a
// width of 17 gives one block plus one pixel, and a width of 16 gives 16 single elements.
DaxoStatus DAXOI_Copy_8u_C3CR(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<uint8_t, 3, ChannelCopy::Same>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// In the four-channel form a block reads and rewrites 64 destination bytes, and only the addressed
// channel's 16 of them change.
DaxoStatus DAXOI_Copy_8u_C4CR(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<uint8_t, 4, ChannelCopy::Same>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Extraction: destination element x takes source element 3x, counted from the addressed channel.
DaxoStatus DAXOI_Copy_8u_C3C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<uint8_t, 3, ChannelCopy::Extract>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_8u_C4C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<uint8_t, 4, ChannelCopy::Extract>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Insertion: source element x lands in destination element 3x, and the other channels are read and
// stored back.
DaxoStatus DAXOI_Copy_8u_C1C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<uint8_t, 3, ChannelCopy::Insert>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_8u_C1C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<uint8_t, 4, ChannelCopy::Insert>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16u_C3CR(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<uint16_t, 3, ChannelCopy::Same>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16u_C4CR(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<uint16_t, 4, ChannelCopy::Same>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Unlike the 8u and four-channel forms, this 2-byte extraction also runs the element-count test
// ahead of the alignment test. Blocks here are 8 pixels.
DaxoStatus DAXOI_Copy_16u_C3C1R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<uint16_t, 3, ChannelCopy::Extract>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16u_C4C1R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<uint16_t, 4, ChannelCopy::Extract>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16u_C1C3R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<uint16_t, 3, ChannelCopy::Insert>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_16u_C1C4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<uint16_t, 4, ChannelCopy::Insert>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// 4-byte elements run as unsigned 32-bit values in 4-pixel blocks, so a width of 5 gives one block
// and one pixel.
DaxoStatus DAXOI_Copy_32s_C3CR(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<int32_t, 3, ChannelCopy::Same>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32s_C4CR(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<int32_t, 4, ChannelCopy::Same>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32s_C3C1R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<int32_t, 3, ChannelCopy::Extract>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32s_C4C1R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<int32_t, 4, ChannelCopy::Extract>(pSrc, srcStep, pDst, dstStep, roiSize);
}

DaxoStatus DAXOI_Copy_32s_C1C3R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<int32_t, 3, ChannelCopy::Insert>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Because blocks stop a pixel short, the last pixel of every row goes element by element.
DaxoStatus DAXOI_Copy_32s_C1C4R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize) {
    return copy_channel<int32_t, 4, ChannelCopy::Insert>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // extern "C"
