// Analog YUV 4:2:0 and contiguous I420 frames (BT.601 studio range) to RGB
// and BGR: one template over the destination, the column plan and the two
// sets, worked a row pair at a time; only the even part of an odd size is
// converted.
#include "image/colour/inverse.h"

namespace daxo::image::colour::to_rgb420 {

using namespace inverse;
using Src = Planar422Src<true>;

// Checks of the step forms: the step array with the pointers, the three
// steps then dstStep; chroma rows hold floor(w / 2) samples.
inline void describe(CallShape& c, const std::uint8_t* const* p, const int* step, std::int64_t w) {
    c.planes(p, 3).step_array(step).plane_rows(step, w, w / 2);
}

template <class Dst, class First, class Second, PlanFn plan, Check... order>
inline DaxoStatus with_steps(const std::uint8_t* const* pSrc, const int* srcStep, typename Dst::Base pDst, int dstStep, DaxoiSize roi) {
    CallShape shape{roi};
    describe(shape, pSrc, srcStep, roi.width);
    Dst::describe(shape, pDst, dstStep, roi.width);
    if (const DaxoStatus st = run_checks<order...>(shape); st != DAXO_STS_NO_ERR) return st;
    rows420<Dst, First, Second>(Src::rows(pSrc, srcStep), Dst::rows(pDst, dstStep), roi.height, plan(roi.width));
    return final_status(Warn::odd_size, roi);
}
template <class Dst, class First, class Second = First, PlanFn plan = by_squares<1>>
inline DaxoStatus size_first(const std::uint8_t* const* s, const int* ss, typename Dst::Base d, int ds, DaxoiSize roi) {
    return with_steps<Dst, First, Second, plan, Check::pointers, Check::steps, Check::size2, Check::rows>(s, ss, d, ds, roi);
}

// Planes of Y (rows of `ystride`), U and V (rows of `cstride`); the
// destination rows hold `width` pixels.
template <class Dst, class Set>
inline void contiguous_rows(const std::uint8_t* const* planes, std::int64_t ystride, std::int64_t cstride, typename Dst::Base pDst,
                            std::int64_t width, std::int64_t height) {
    constexpr int bytes = std::is_same_v<typename Dst::Base, std::uint8_t*> ? 3 : 1;
    rows420<Dst, Set, Set>(Src::rows(planes, ystride, cstride), Dst::rows(pDst, bytes * width), height, by_squares<1>(width));
}

// Contiguous planar YUV: Y rows of width, chroma rows of floor(width / 2).
template <class Dst>
inline DaxoStatus contiguous(const std::uint8_t* const* pSrc, typename Dst::Base pDst, DaxoiSize roi, auto set) {
    CallShape shape{roi};
    shape.planes(pSrc, 3);
    if constexpr (std::is_same_v<typename Dst::Base, std::uint8_t*>) shape.pointers({pDst});
    else shape.planes(pDst, 3);
    if (const DaxoStatus st = run_checks<Check::pointers, Check::size2>(shape); st != DAXO_STS_NO_ERR) return st;
    contiguous_rows<Dst, decltype(set)>(pSrc, roi.width, roi.width / 2, pDst, roi.width, roi.height);
    return final_status(Warn::odd_size, roi);
}

// One I420 frame: Y (w x h), then U and V (w/2 x h/2); both sizes even.
template <class Dst>
inline DaxoStatus i420(const std::uint8_t* pSrc, std::uint8_t* pDst, int width, int height) {
    if (pSrc == nullptr || pDst == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (width < 1 || height < 1) return DAXO_STS_SIZE_ERR;
    if (width % 2 != 0 || height % 2 != 0) return DAXO_STS_ODD_SIZE_ERR;
    const std::int64_t w = width, h = height, frame = w * h;
    const std::uint8_t* planes[3] = {pSrc, pSrc + frame, pSrc + frame + frame / 4};
    contiguous_rows<Dst, YccI420>(planes, w, w / 2, pDst, w, h);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::colour::to_rgb420

using namespace daxo::image::colour;
namespace r420 = daxo::image::colour::to_rgb420;
using namespace daxo::image::colour::inverse;

extern "C" {

DaxoStatus DAXOI_YUV420ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r420::size_first<DstBgr, YuvQ13Half>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YUV420ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r420::size_first<DstRgb, YuvQ13HalfLo>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YUV420ToRGB_8u_P3C3(const uint8_t* const pSrc[3], uint8_t* pDst, DaxoiSize roiSize) { return r420::contiguous<DstRgb>(pSrc, pDst, roiSize, YuvQ13HalfLo{}); }
// The fourth byte of every pixel written is 0.
DaxoStatus DAXOI_YUV420ToRGB_8u_P3AC4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r420::size_first<DstRgba, YuvQ13Round, YuvQ16Round, by_squares<2>>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YUV420ToRGB_8u_P3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* const pDst[3], int dstStep, DaxoiSize roiSize) { return r420::with_steps<PlanesRgb, YuvQ16, YuvQ16, by_squares<1>, Check::pointers, Check::steps, Check::rows, Check::size2>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YUV420ToRGB_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], DaxoiSize roiSize) { return r420::contiguous<PlanesRgb>(pSrc, pDst, roiSize, YuvQ16{}); }

DaxoStatus DAXOI_YCbCrI420ToRGB24_8u(const uint8_t* pSrc, uint8_t* pDst, int width, int height) { return r420::i420<DstRgb>(pSrc, pDst, width, height); }
DaxoStatus DAXOI_YCbCrI420ToBGR24_8u(const uint8_t* pSrc, uint8_t* pDst, int width, int height) { return r420::i420<DstBgr>(pSrc, pDst, width, height); }

}  // extern "C"
