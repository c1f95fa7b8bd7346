// RGB to full-resolution YCbCr (BT.601 studio range) and YUV (analog
// weights): one template over source layout, destination layout and the two
// formula sets a row is split into.
#include "image/colour/layouts.h"
#include "image/colour/sets.h"

namespace daxo::image::colour::rgb444 {

// Converts pixels x to x + 15. In 4:4:4 every pixel gets its own chroma from its own prepared R,
// G, B and aux, so nothing is summed. The source alpha is handed to store16, which Packed444
// ignores and Planar444 writes only with a fourth plane.
template <class Set, class Src, class Dst>
inline void block(const typename Src::Rows& s, const typename Dst::Rows& d, std::int64_t x) {
    using V = LanesOf<Set>;
    const Rgb16 px = Src::load16(s, x);  // all 16 pixels are read before any is written
    const Parts<V> c[3] = {widen_parts<V>(px.c[0]), widen_parts<V>(px.c[1]), widen_parts<V>(px.c[2])};
    Parts<V> y, u, v;
    for (int q = 0; q < kParts<V>; ++q) {
        // The prepared values feed both pixel and chroma, so prep runs once per channel per part.
        const V r = Set::prep(c[0].q[q]), g = Set::prep(c[1].q[q]), bl = Set::prep(c[2].q[q]);
        const Px<V> p = Set::pixel(r, g, bl);
        y.q[q] = p.y;
        Set::chroma(r, g, bl, p.aux, u.q[q], v.q[q]);
    }
    Dst::store16(d, x, narrow_parts(y), narrow_parts(u), narrow_parts(v), px.alpha);
}

// Scalar form of block for the columns outside the vector blocks; sat8 brings each int32 result
// into a byte.
template <class Set, class Src, class Dst>
inline void pixel(const typename Src::Rows& s, const typename Dst::Rows& d, std::int64_t x) {
    const Rgb1 px = Src::load1(s, x);
    const std::int32_t r = Set::prep(px.c[0]), g = Set::prep(px.c[1]), b = Set::prep(px.c[2]);
    const Px<std::int32_t> p = Set::pixel(r, g, b);
    std::int32_t u, v;
    Set::chroma(r, g, b, p.aux, u, v);
    Dst::store1(d, x, sat8(p.y), sat8(u), sat8(v), px.alpha);
}

// `First` takes pixels below g * floor(w / g) (in vector blocks of 16 while
// they fit), `Second` the rest of each row.
template <class Src, class Dst, class First, class Second, int g, Check... order>
inline DaxoStatus convert(typename Src::Base pSrc, int srcStep, typename Dst::Base pDst, int dstStep, DaxoiSize roi) {
    CallShape shape{roi};
    Src::describe(shape, pSrc, srcStep, roi.width);
    Dst::describe(shape, pDst, dstStep, roi.width);
    // Nothing is read or written until every check in the pack has passed.
    if (const DaxoStatus st = run_checks<order...>(shape); st != DAXO_STS_NO_ERR) return st;
    // With plan values vec_end 80, first_end 88 and count 90, blocks cover columns 0 to 79, First
    // handles pixels 80 to 87, and Second handles 88 and 89.
    const ColumnPlan plan = plan_multiple(roi.width, g, 16);
    // Rows are built once; row(row) then offsets by the step for each row, and each row's work
    // uses only that row.
    const auto src = Src::rows(pSrc, srcStep);
    const auto dst = Dst::rows(pDst, dstStep);
    for_rows(roi.height, [&](std::int64_t row) {
        const auto s = src.row(row);
        const auto d = dst.row(row);
        std::int64_t x = 0;
        for (; x < plan.vec_end; x += 16) block<First, Src, Dst>(s, d, x);
        for (; x < plan.first_end; ++x) pixel<First, Src, Dst>(s, d, x);
        for (; x < plan.count; ++x) pixel<Second, Src, Dst>(s, d, x);
    });
    // Odd sizes raise no warning here, unlike the paths that end with final_status.
    return DAXO_STS_NO_ERR;
}

// YCbCr: steps before the size.
template <class Src, class Dst, class First, int g>
inline DaxoStatus ycc(typename Src::Base s, int ss, typename Dst::Base d, int ds, DaxoiSize roi) {
    // Every YCbCr form uses YccQ16 for the pixels past the first set's range.
    return convert<Src, Dst, First, YccQ16, g, Check::pointers, Check::steps, Check::rows, Check::size>(s, ss, d, ds, roi);
}
// YUV: the size before the row lengths.
template <class Src, class Dst, class First, class Second, int g>
inline DaxoStatus yuv(typename Src::Base s, int ss, typename Dst::Base d, int ds, DaxoiSize roi) {
    return convert<Src, Dst, First, Second, g, Check::pointers, Check::steps, Check::size, Check::rows>(s, ss, d, ds, roi);
}

}  // namespace daxo::image::colour::rgb444

using namespace daxo::image::colour;
using rgb444::ycc;
using rgb444::yuv;

extern "C" {

DaxoStatus DAXOI_RGBToYCbCr_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return ycc<Packed<3>, Packed444<3>, YccQ15, 16>(pSrc, srcStep, pDst, dstStep, roiSize); }
// The fourth byte of each destination pixel keeps its old value: store16 reloads it, and store1
// writes only three bytes.
DaxoStatus DAXOI_RGBToYCbCr_8u_AC4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return ycc<Packed<4>, Packed444<4>, YccQ15, 16>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToYCbCr_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep, DaxoiSize roiSize) { return ycc<Packed<3>, Planar444<3>, YccQ15, 16>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToYCbCr_8u_AC4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep, DaxoiSize roiSize) { return ycc<Packed<4>, Planar444<3>, YccQ15, 16>(pSrc, srcStep, pDst, dstStep, roiSize); }
// The planar source runs YccPre8 with groups of 8 instead of YccQ15 with 16.
DaxoStatus DAXOI_RGBToYCbCr_8u_P3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* const pDst[3], int dstStep, DaxoiSize roiSize) { return ycc<Planar, Planar444<3>, YccPre8, 8>(pSrc, srcStep, pDst, dstStep, roiSize); }

// The YUV forms choose set pairs per layout: packed RGB uses YuvSplit with YuvDiffTrunc, with g =
// 16 into packed output and g = 8 into planes.
DaxoStatus DAXOI_RGBToYUV_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return yuv<Packed<3>, Packed444<3>, YuvSplit, YuvDiffTrunc, 16>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToYUV_8u_AC4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return yuv<Packed<4>, Packed444<4>, YuvDiffRound, YuvDiffRound, 8>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToYUV_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep, DaxoiSize roiSize) { return yuv<Packed<3>, Planar444<3>, YuvSplit, YuvDiffTrunc, 8>(pSrc, srcStep, pDst, dstStep, roiSize); }
// The fourth destination plane receives the alpha that Packed<4> load16 and load1 return.
DaxoStatus DAXOI_RGBToYUV_8u_AC4P4R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[4], int dstStep, DaxoiSize roiSize) { return yuv<Packed<4>, Planar444<4>, YuvPrescaled, YuvDiffRound, 8>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToYUV_8u_P3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* const pDst[3], int dstStep, DaxoiSize roiSize) { return yuv<Planar, Planar444<3>, YuvSplit, YuvDirect, 16>(pSrc, srcStep, pDst, dstStep, roiSize); }

}  // extern "C"
