// Exported linear resize: Init, the three- and four-channel resizes, Release.
#include "image/resize/resize_linear.h"

using namespace daxo::image::resize_detail;

extern "C" {

// Builds the spec that both resizes read through pSpec, so Init must come before any resize call,
// and Release only after the last one.
DaxoStatus DAXOI_ResizeLinearInit_8u(DaxoiSize srcSize, DaxoiSize dstSize, DaxoiResizeLinearSpec** ppSpec) {
    return init(srcSize, dstSize, ppSpec);
}

DaxoStatus DAXOI_ResizeLinear_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiPoint dstOffset,
                                     DaxoiSize dstSize, DaxoiBorderType borderType, const uint8_t* pBorderValue,
                                     const DaxoiResizeLinearSpec* pSpec) {
    // The channel count is a template argument, so the three- and four-channel entry points share
    // one body and pass every other argument through unchanged.
    return resize<3>(pSrc, srcStep, pDst, dstStep, dstOffset, dstSize, borderType, pBorderValue, pSpec);
}

DaxoStatus DAXOI_ResizeLinear_8u_C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiPoint dstOffset,
                                     DaxoiSize dstSize, DaxoiBorderType borderType, const uint8_t* pBorderValue,
                                     const DaxoiResizeLinearSpec* pSpec) {
    // Same shared body as the three-channel call, with four channels per pixel.
    return resize<4>(pSrc, srcStep, pDst, dstStep, dstOffset, dstSize, borderType, pBorderValue, pSpec);
}

// The record came from DAXOS_Malloc_8u, whose block DAXO_Free releases.
DaxoStatus DAXOI_ResizeLinearRelease_8u(DaxoiResizeLinearSpec* pSpec) {
    DAXO_Free(pSpec);
    // Always returns success; no status from the free reaches the caller.
    return DAXO_STS_NO_ERR;
}

}  // extern "C"
