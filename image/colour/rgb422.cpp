// RGB and BGR to YCbCr 4:2:2 (BT.601 studio range) and RGB to YUV 4:2:2
// (analog weights), packed and planar.
#include "image/colour/pairs.h"

namespace daxo::image::colour::rgb422 {

// How the pairs after the 8-pair blocks are split between the two sets.
enum class After : std::uint8_t {
    first,  // every pair takes the first set
    m_rule, // the next 4 or 2 pairs the first set, the last 1 to 3 the second
    second, // every pair after the blocks takes the second set
};
inline ColumnPlan plan_pairs(std::int64_t w, After a) {
    const std::int64_t pairs = w / 2;
    const bool lone = w % 2 != 0;
    switch (a) {
    case After::first: return {pairs / 8 * 8, pairs, pairs, lone};
    case After::m_rule: return plan_block_then_m(pairs, lone);
    case After::second: break;
    }
    return plan_multiple(pairs, 8, 8, lone);
}

// Packed destination, one step.
template <class Src, class Dst, class First, class Second, class Lone, After a, Warn warn, Check... order>
inline DaxoStatus packed(typename Src::Base pSrc, int srcStep, std::uint8_t* pDst, int dstStep, DaxoiSize roi) {
    CallShape shape{roi};
    Src::describe(shape, pSrc, srcStep, roi.width);
    Dst::describe(shape, pDst, dstStep, roi.width);
    if (const DaxoStatus st = run_checks<order...>(shape); st != DAXO_STS_NO_ERR) return st;
    if constexpr (std::is_same_v<Src, Planar>) {
        // Two bytes out for each byte of a plane: no plane may share a byte with the destination.
        const std::int64_t w = roi.width, h = roi.height;
        if (const DaxoStatus st = check_regions_apart(Region{pDst, dstStep, 2 * w, h}, Region{pSrc[0], srcStep, w, h},
                                                      Region{pSrc[1], srcStep, w, h}, Region{pSrc[2], srcStep, w, h}))
            return st;
    }
    pairs::convert_rows<Src, Dst, First, Second, Lone>(Src::rows(pSrc, srcStep), Dst::rows(pDst, dstStep), roi.height,
                                                      plan_pairs(roi.width, a));
    return final_status(warn, roi);
}

// Planar destination with one step per plane.
template <class Src, class Dst, class First, class Second, class Lone, After a, Warn warn>
inline DaxoStatus planar(typename Src::Base pSrc, int srcStep, std::uint8_t* const pDst[3], const int dstStep[3], DaxoiSize roi) {
    CallShape shape{roi};
    Src::describe(shape, pSrc, srcStep, roi.width);
    Dst::describe(shape, pDst, dstStep, roi.width);
    if (const DaxoStatus st = run_checks<Check::pointers, Check::steps, Check::rows, Check::size>(shape); st != DAXO_STS_NO_ERR)
        return st;
    pairs::convert_rows<Src, Dst, First, Second, Lone>(Src::rows(pSrc, srcStep), Dst::rows(pDst, dstStep), roi.height,
                                                      plan_pairs(roi.width, a));
    return final_status(warn, roi);
}

// ---- YUV 4:2:2 ------------------------------------------------------------------------

using YuvPlanes = Planes3<true>;

// The contiguous forms: source rows of width pixels, Y rows of width bytes,
// U and V rows of ceil(width / 2). With an even width and more than 252
// pixels the image is one row of width x height pixels: only its last
// pairs (fewer than 8) take the second set.
template <class Src, class First, class Second, class Lone>
inline DaxoStatus contiguous(typename Src::Base pSrc, std::uint8_t* const pDst[3], DaxoiSize roi) {
    CallShape shape{roi};
    if constexpr (std::is_same_v<typename Src::Base, const std::uint8_t*>)
        shape.pointers({pSrc});
    else
        shape.planes(pSrc, 3);
    shape.planes(pDst, 3);
    if (const DaxoStatus st = run_checks<Check::pointers, Check::size>(shape); st != DAXO_STS_NO_ERR) return st;
    const std::int64_t w = roi.width, h = roi.height;
    constexpr int bytes = std::is_same_v<typename Src::Base, const std::uint8_t*> ? 3 : 1;
    const bool whole = w % 2 == 0 && w * h > 252;
    const std::int64_t rw = whole ? w * h : w, rh = whole ? 1 : h;
    typename Src::Rows src = Src::rows(pSrc, 0);
    for (auto& st : src.step) st = bytes * rw;
    pairs::convert_rows<Src, YuvPlanes, First, Second, Lone>(src, YuvPlanes::rows(pDst, rw, (rw + 1) / 2), rh,
                                                               plan_pairs(rw, After::second));
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::colour::rgb422

using namespace daxo::image::colour;
using rgb422::After;

namespace daxo::image::colour::rgb422 {
// Checks of the YCbCr forms: steps before the size (RGB), the size first
// (YCrCb), and the BGR forms which refuse a width of 1.
template <class Src, class Dst, class Lone, After a, Warn warn>
inline DaxoStatus ycbcr(typename Src::Base s, int ss, std::uint8_t* d, int ds, DaxoiSize roi) {
    return packed<Src, Dst, YccQ15Pair, YccQ17Pair<65536>, Lone, a, warn, Check::pointers, Check::steps, Check::rows, Check::size>(s, ss, d, ds, roi);
}
template <class Src, class Lone, After a>
inline DaxoStatus ycrcb(typename Src::Base s, int ss, std::uint8_t* d, int ds, DaxoiSize roi) {
    return packed<Src, YCrCb422, YccQ15Pair, YccQ17Pair<65536>, Lone, a, Warn::none, Check::pointers, Check::size, Check::steps, Check::rows>(s, ss, d, ds, roi);
}
template <class Src, class Lone>
inline DaxoStatus bgr(const std::uint8_t* s, int ss, std::uint8_t* d, int ds, DaxoiSize roi) {
    return packed<Src, YCbCr422, YccQ15Pair, YccQ15Pair, Lone, After::first, Warn::odd_width, Check::pointers, Check::size, Check::steps, Check::width1, Check::rows>(s, ss, d, ds, roi);
}
}  // namespace daxo::image::colour::rgb422

using rgb422::bgr;
using rgb422::ycbcr;
using rgb422::ycrcb;

extern "C" {

DaxoStatus DAXOI_RGBToYCbCr422_8u_C3C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return ycbcr<Packed<3>, YCbCr422, YccLone<8192>, After::first, Warn::odd_width>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToYCbCr422_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], const int dstStep[3], DaxoiSize roiSize) { return rgb422::planar<Packed<3>, Planes3<false>, YccQ15Pair, YccQ17Pair<16384>, YccQ16, After::m_rule, Warn::odd_width>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToYCbCr422_8u_P3C2R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return ycbcr<Planar, YCbCr422, YccLone<32768>, After::m_rule, Warn::odd_width>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToYCrCb422_8u_C3C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return ycrcb<Packed<3>, YccLone<8192>, After::first>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToYCrCb422_8u_P3C2R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return ycrcb<Planar, YccLone<32768>, After::m_rule>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_BGRToYCbCr422_8u_C3C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return bgr<Packed<3, true>, YccLone<8192>>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_BGRToYCbCr422_8u_AC4C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return bgr<Packed<4, true>, YccLone<32768>>(pSrc, srcStep, pDst, dstStep, roiSize); }

DaxoStatus DAXOI_RGBToYUV422_8u_C3C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) {
    return rgb422::packed<Packed<3>, YCbCr422, Yuv422F1, Yuv422F2, Yuv422F3, After::second, Warn::none, Check::pointers, Check::steps, Check::rows, Check::size>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// Forms 6 / 4 when all four steps are multiples of 16, forms 4 / 5 otherwise.
DaxoStatus DAXOI_RGBToYUV422_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], const int dstStep[3], DaxoiSize roiSize) {
    const bool aligned = dstStep != nullptr && srcStep % 16 == 0 && dstStep[0] % 16 == 0 && dstStep[1] % 16 == 0 && dstStep[2] % 16 == 0;
    if (aligned) return rgb422::planar<Packed<3>, rgb422::YuvPlanes, Yuv422F6, Yuv422F4, Yuv422F8, After::second, Warn::none>(pSrc, srcStep, pDst, dstStep, roiSize);
    return rgb422::planar<Packed<3>, rgb422::YuvPlanes, Yuv422F4, Yuv422F5, Yuv422F8, After::second, Warn::none>(pSrc, srcStep, pDst, dstStep, roiSize);
}
DaxoStatus DAXOI_RGBToYUV422_8u_C3P3(const uint8_t* pSrc, uint8_t* const pDst[3], DaxoiSize roiSize) { return rgb422::contiguous<Packed<3>, Yuv422F4, Yuv422F5, Yuv422F8>(pSrc, pDst, roiSize); }
DaxoStatus DAXOI_RGBToYUV422_8u_P3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* const pDst[3], const int dstStep[3], DaxoiSize roiSize) { return rgb422::planar<Planar, rgb422::YuvPlanes, Yuv422F7, Yuv422F5, Yuv422F9, After::second, Warn::none>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToYUV422_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], DaxoiSize roiSize) { return rgb422::contiguous<Planar, Yuv422F7, Yuv422F5, Yuv422F9>(pSrc, pDst, roiSize); }

}  // extern "C"
