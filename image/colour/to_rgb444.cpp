// YCbCr (BT.601 and BT.709 studio range) and analog YUV at full chroma
// resolution to RGB and BGR: one template over source layout, destination
// layout, the column plan and the two formula sets a row is split into.
#include "image/colour/inverse.h"

namespace daxo::image::colour::to_rgb444 {

using namespace inverse;

template <class Src, class Dst, class First, class Second, PlanFn plan, bool late_src, Check... order>
inline DaxoStatus convert(typename Src::Base pSrc, int srcStep, typename Dst::Base pDst, int dstStep, DaxoiSize roi,
                          std::uint8_t alpha = 0) {
    CallShape shape{roi};
    // For the late-source forms, the source plane pointers are registered first as plain pointers,
    // then the destination, then the source with its flag set. This lets Check::late_pointers test
    // the planes after the size and the steps.
    if constexpr (late_src) {
        shape.pointers({pSrc});
        Dst::describe(shape, pDst, dstStep, roi.width);
        Src::describe(shape, pSrc, srcStep, roi.width, true);
    } else {
        Src::describe(shape, pSrc, srcStep, roi.width);
        Dst::describe(shape, pDst, dstStep, roi.width);
    }
    if (const DaxoStatus st = run_checks<order...>(shape); st != DAXO_STS_NO_ERR) return st;
    // Both the source and the destination use the same checked steps. plan(roi.width) decides
    // which columns go to First and which to Second.
    rows444<Src, Dst, First, Second>(Src::rows(pSrc, srcStep), Dst::rows(pDst, dstStep, alpha), roi.height, plan(roi.width));
    // Unlike the 4:2:0 and 4:2:2 paths, there is no final_status call here. Every pixel has its
    // own chroma, so no width or height leaves samples out.
    return DAXO_STS_NO_ERR;
}

// Check orders: pointers, steps, rows, size (planar YCbCr to RGB); pointers,
// size, steps, rows (packed sources); the BGR forms test the source planes
// after the size and the steps; the planar YUV forms test the size between
// the steps and the rows.
template <class Src, class Dst, class First, class Second, PlanFn plan>
inline DaxoStatus steps_first(typename Src::Base s, int ss, typename Dst::Base d, int ds, DaxoiSize roi, std::uint8_t a = 0) {
    // Used by the planar YCbCr to RGB forms, where a bad step is reported before a bad size.
    return convert<Src, Dst, First, Second, plan, false, Check::pointers, Check::steps, Check::rows, Check::size>(s, ss, d, ds, roi, a);
}
template <class Src, class Dst, class First, class Second, PlanFn plan>
inline DaxoStatus size_first(typename Src::Base s, int ss, typename Dst::Base d, int ds, DaxoiSize roi, std::uint8_t a = 0) {
    // Used by the packed sources, where a bad size is reported before a bad step.
    return convert<Src, Dst, First, Second, plan, false, Check::pointers, Check::size, Check::steps, Check::rows>(s, ss, d, ds, roi, a);
}
template <class Dst, class First, class Second, PlanFn plan>
inline DaxoStatus planes_late(const std::uint8_t* const* s, int ss, std::uint8_t* d, int ds, DaxoiSize roi, std::uint8_t a = 0) {
    // Fixes the source to PlanarYcc with the late plane test. Only the BGR forms call it.
    return convert<PlanarYcc, Dst, First, Second, plan, true, Check::pointers, Check::size, Check::steps, Check::late_pointers, Check::rows>(s, ss, d, ds, roi, a);
}
template <class Dst, class First, class Second, PlanFn plan>
inline DaxoStatus yuv_planar(const std::uint8_t* const* s, int ss, typename Dst::Base d, int ds, DaxoiSize roi) {
    // Size sits between the steps and the rows. No alpha is taken, so the destination gets the
    // default 0.
    return convert<PlanarYcc, Dst, First, Second, plan, false, Check::pointers, Check::steps, Check::size, Check::rows>(s, ss, d, ds, roi);
}

}  // namespace daxo::image::colour::to_rgb444

using namespace daxo::image::colour;
namespace r444 = daxo::image::colour::to_rgb444;
using namespace daxo::image::colour::inverse;

extern "C" {

DaxoStatus DAXOI_YCbCrToRGB_8u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r444::steps_first<PlanarYcc, DstRgb, Ycc601Q3, Ycc601Q16, by_pixels<4>>(pSrc, srcStep, pDst, dstStep, roiSize); }
// A packed three-byte source uses lead_pixels as its plan, unlike the planar forms, which use a
// fixed by_pixels count.
DaxoStatus DAXOI_YCbCrToRGB_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r444::size_first<PackedYcc<3>, DstRgb, Ycc601Q3, Ycc601Q16, lead_pixels>(pSrc, srcStep, pDst, dstStep, roiSize); }
// One set for both parts and a one-pixel plan, so every column runs the same formula. DstRgbKeep
// is the destination layout used by both AC4R forms.
DaxoStatus DAXOI_YCbCrToRGB_8u_AC4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r444::size_first<PackedYcc<4>, DstRgbKeep, Ycc601Q16Floor, Ycc601Q16Floor, by_pixels<1>>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YCbCrToRGB_8u_P3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* const pDst[3], int dstStep, DaxoiSize roiSize) { return r444::steps_first<PlanarYcc, PlanesRgb, Ycc601Q4Floor, Ycc601Q16Alt, by_pixels<4>>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YCbCrToRGB_8u_P3C4R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha) { return r444::steps_first<PlanarYcc, DstRgba, Ycc601Q4, Ycc601Q16, by_pixels<8>>(pSrc, srcStep, pDst, dstStep, roiSize, alpha); }
DaxoStatus DAXOI_YCbCrToBGR_8u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r444::planes_late<DstBgr, Ycc601Q3, Ycc601Q16, by_pixels<4>>(pSrc, srcStep, pDst, dstStep, roiSize); }
// Both parts use Ycc601Q4, while the BGR C3 form splits its rows between Ycc601Q3 and Ycc601Q16.
DaxoStatus DAXOI_YCbCrToBGR_8u_P3C4R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha) { return r444::planes_late<DstBgra, Ycc601Q4, Ycc601Q4, by_pixels<1>>(pSrc, srcStep, pDst, dstStep, roiSize, alpha); }
// The 709 forms differ from the 601 BGR forms only in their sets and in a 16-pixel plan.
DaxoStatus DAXOI_YCbCrToBGR_709CSC_8u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r444::planes_late<DstBgr, Ycc709Q4, Ycc709Q16, by_pixels<16>>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YCbCrToBGR_709CSC_8u_P3C4R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha) { return r444::planes_late<DstBgra, Ycc709Q4, Ycc709Q16, by_pixels<16>>(pSrc, srcStep, pDst, dstStep, roiSize, alpha); }

DaxoStatus DAXOI_YUVToRGB_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r444::size_first<PackedYcc<3>, DstRgb, YuvQ13, YuvQ16RbRound, by_pixels<8>>(pSrc, srcStep, pDst, dstStep, roiSize); }
// Like the YCbCr AC4R form: one set for the whole row, a one-pixel plan and DstRgbKeep.
DaxoStatus DAXOI_YUVToRGB_8u_AC4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r444::size_first<PackedYcc<4>, DstRgbKeep, YuvQ16RbRound, YuvQ16RbRound, by_pixels<1>>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YUVToRGB_8u_C3C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha) { return r444::size_first<PackedYcc<3>, DstRgba, YuvQ12, YuvQ16Round, by_pixels<8>>(pSrc, srcStep, pDst, dstStep, roiSize, alpha); }
DaxoStatus DAXOI_YUVToRGB_8u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r444::yuv_planar<DstRgb, YuvQ13HalfLo, YuvQ16Lo, by_pixels<16>>(pSrc, srcStep, pDst, dstStep, roiSize); }
// Both parts share YuvQ16Lo with a one-pixel plan. The packed planar-source form instead splits
// its rows between YuvQ13HalfLo and YuvQ16Lo over 16-pixel blocks.
DaxoStatus DAXOI_YUVToRGB_8u_P3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* const pDst[3], int dstStep, DaxoiSize roiSize) { return r444::yuv_planar<PlanesRgb, YuvQ16Lo, YuvQ16Lo, by_pixels<1>>(pSrc, srcStep, pDst, dstStep, roiSize); }

}  // extern "C"
