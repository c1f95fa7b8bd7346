// Exported wrapped-border copies.
#include "image/border/wrap_border.h"

using namespace daxo::image::wrap_border_detail;

extern "C" {

// check_wrap returns its first failure in a fixed order: pointers, sizes, negative borders, then
// source plus border larger than the destination. A source at (left, top) of pDst with the same
// step runs as in place; any other overlap is refused.
DaxoStatus DAXOI_CopyWrapBorder_32s_C1R(const int32_t* pSrc, int srcStep, DaxoiSize srcRoiSize, int32_t* pDst, int dstStep, DaxoiSize dstRoiSize, int topBorderHeight, int leftBorderWidth) {
    // With srcW 3 and left 1 the phase is 2, so destination columns 0 to 3 take source columns 2,
    // 0, 1, 2.
    return copy_wrap_border(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, topBorderHeight, leftBorderWidth);
}

// pSrcDst is the source's first pixel, already at (leftBorderWidth, topBorderHeight) of the
// destination. The destination origin is found by stepping back from it, and the source pixels are
// not rewritten.
DaxoStatus DAXOI_CopyWrapBorder_32s_C1IR(int32_t* pSrcDst, int srcDstStep, DaxoiSize srcRoiSize, DaxoiSize dstRoiSize, int topBorderHeight, int leftBorderWidth) {
    return copy_wrap_border_inplace(pSrcDst, srcDstStep, srcRoiSize, dstRoiSize, topBorderHeight, leftBorderWidth);
}

DaxoStatus DAXOI_CopyWrapBorder_32f_C1R(const float* pSrc, int srcStep, DaxoiSize srcRoiSize, float* pDst, int dstStep, DaxoiSize dstRoiSize, int topBorderHeight, int leftBorderWidth) {
    return copy_wrap_border(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, topBorderHeight, leftBorderWidth);
}

// Pixels are moved with memcpy, so float values are copied bit for bit.
DaxoStatus DAXOI_CopyWrapBorder_32f_C1IR(float* pSrcDst, int srcDstStep, DaxoiSize srcRoiSize, DaxoiSize dstRoiSize, int topBorderHeight, int leftBorderWidth) {
    return copy_wrap_border_inplace(pSrcDst, srcDstStep, srcRoiSize, dstRoiSize, topBorderHeight, leftBorderWidth);
}

}  // extern "C"
