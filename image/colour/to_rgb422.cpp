// YCbCr 4:2:2 (BT.601 studio range) and analog YUV 4:2:2 to RGB, BGR and
// grey: one template over source layout (three packed byte orders, planes),
// destination and the sets of the blocks, the later pairs and the lone last
// pixel of an odd width.
#include "image/colour/inverse.h"

namespace daxo::image::colour::to_rgb422 {

using namespace inverse;

// `Sets`: First, Second, Lone and LoneAlone (the lone pixel of a one-pixel
// row) as in rows422.
// `ahead`: the block loop prefetches (the YUV forms).
template <class F, class S, class L, class LA = L, bool A = false>
struct Sets {
    using First = F;
    using Second = S;
    using Lone = L;
    using LoneAlone = LA;
    // Defaults to false; only the YUV set bundles below pass true. It is forwarded as the last
    // template argument of rows422.
    static constexpr bool ahead = A;
};

// `late_dst`: the destination pointers are tested after the steps.
template <class Src, class Dst, class S, PlanFn plan, Warn warn, bool late_dst, Check... order>
inline DaxoStatus convert(typename Src::Base pSrc, const auto& srcStep, typename Dst::Base pDst, int dstStep, DaxoiSize roi,
                          std::uint8_t alpha = 0) {
    // The shape only gathers the size and whatever pointers, steps and row lengths the describe
    // calls register. Nothing is tested until run_checks, so the order of the describe calls does
    // not decide which error comes back.
    CallShape shape{roi};
    Src::describe(shape, pSrc, srcStep, roi.width);
    // The flag is passed on to the destination's describe. Its only true caller also lists
    // Check::late_pointers after Check::steps, so a null destination plane is reported only once
    // the steps have passed.
    Dst::describe(shape, pDst, dstStep, roi.width, late_dst);
    // Any status other than DAXO_STS_NO_ERR returns before a single row is read or written, so a
    // rejected call leaves the destination untouched.
    if (const DaxoStatus st = run_checks<order...>(shape); st != DAXO_STS_NO_ERR) return st;
    // The plan is computed once from the width and used for every row. The same pointer/step pair
    // that was checked is turned into row accessors here, so the checks and the conversion see the
    // same geometry.
    rows422<Src, Dst, typename S::First, typename S::Second, typename S::Lone, typename S::LoneAlone, S::ahead>(
        Src::rows(pSrc, srcStep), Dst::rows(pDst, dstStep, alpha), roi.height, plan(roi.width));
    // Reached only after a successful conversion. The warning kind is fixed per entry point: the
    // YCbCr RGB forms pass Warn::none, while the YCrCb and CbYCr forms pass Warn::odd_width.
    return final_status(warn, roi);
}

// Packed sources: pointers, size, steps, rows; the BGR forms refuse a width of 1.
template <class Src, class Dst, class S, PlanFn plan, Warn warn>
inline DaxoStatus packed(const std::uint8_t* s, int ss, typename Dst::Base d, int ds, DaxoiSize roi, std::uint8_t a = 0) {
    // The destination pointers are checked together with the source, since late_dst is false.
    return convert<Src, Dst, S, plan, warn, false, Check::pointers, Check::size, Check::steps, Check::rows>(s, ss, d, ds, roi, a);
}
template <class Dst, class S>
inline DaxoStatus packed_bgr(const std::uint8_t* s, int ss, std::uint8_t* d, int ds, DaxoiSize roi, std::uint8_t a = 0) {
    // The source layout, the pair plan and the odd-width warning are fixed here. Only the
    // destination and the sets vary between the BGR callers. Check::width1 sits between the steps
    // and the rows.
    return convert<SrcYCbCr422, Dst, S, by_pairs<8>, Warn::odd_width, false, Check::pointers, Check::size, Check::steps, Check::width1, Check::rows>(s, ss, d, ds, roi, a);
}
// Planar sources with three steps: the steps first (YUV), or the size and
// the width of 1 first (YCbCr).
template <class Dst, class S, PlanFn plan>
inline DaxoStatus planar_yuv(const std::uint8_t* const* s, const int* ss, typename Dst::Base d, int ds, DaxoiSize roi) {
    // Uses Planar422Src<true> and never warns. The plan is the caller's choice: by_pairs<8> for
    // most forms, by_pairs<2> for the zero-alpha form.
    return convert<Planar422Src<true>, Dst, S, plan, Warn::none, false, Check::pointers, Check::steps, Check::rows, Check::size>(s, ss, d, ds, roi);
}
template <class Dst, class S>
inline DaxoStatus planar_ycc(const std::uint8_t* const* s, const int* ss, typename Dst::Base d, int ds, DaxoiSize roi) {
    // Uses Planar422Src<false>, unlike planar_yuv. Its width-1 check comes right after the size,
    // so a one-pixel row fails before its steps are looked at.
    return convert<Planar422Src<false>, Dst, S, by_pairs<8>, Warn::none, false, Check::pointers, Check::size, Check::width1, Check::steps, Check::rows>(s, ss, d, ds, roi);
}

// The contiguous YUV forms: Y and destination rows of width pixels, chroma
// rows of ceil(width / 2). An even width with 256 pixels or more is one row
// of width x height pixels.
template <class Dst, class S>
inline DaxoStatus contiguous(const std::uint8_t* const* pSrc, typename Dst::Base pDst, DaxoiSize roi) {
    CallShape shape{roi};
    shape.planes(pSrc, 3);
    if constexpr (std::is_same_v<typename Dst::Base, std::uint8_t*>) shape.pointers({pDst});
    else shape.planes(pDst, 3);
    // There are no steps to check, because all the row lengths below are derived from the width.
    if (const DaxoStatus st = run_checks<Check::pointers, Check::size>(shape); st != DAXO_STS_NO_ERR) return st;
    const std::int64_t w = roi.width, h = roi.height;
    // Merging rows is possible only when each row's chroma ends on a whole pair. For example, w =
    // 640, h = 2 gives one row of 1280 pixels with 640 chroma samples. A 10 x 10 image (100 < 256)
    // and any odd width are kept as separate rows. With an odd width such as 5, each row holds 3
    // chroma samples and ends in a lone pixel, so merged rows would pair samples across row ends.
    const bool whole = w % 2 == 0 && w * h >= 256;
    // In the merged case the row count becomes 1, and rows422 sees a single row of w * h pixels.
    const std::int64_t rw = whole ? w * h : w, rh = whole ? 1 : h;
    // A packed RGB destination has 3 bytes per pixel, so its row step is 3 * rw. A planar
    // destination has one byte per sample in each plane.
    constexpr int bytes = std::is_same_v<typename Dst::Base, std::uint8_t*> ? 3 : 1;
    rows422<Planar422Src<true>, Dst, typename S::First, typename S::Second, typename S::Lone>(
        Planar422Src<true>::rows(pSrc, rw, (rw + 1) / 2), Dst::rows(pDst, bytes * rw), rh, by_pairs<8>(rw));
    // This path never warns about an odd width: the lone last pixel of each row is converted with
    // the Lone set.
    return DAXO_STS_NO_ERR;
}

// Grey: the luma bytes of a packed Y0 Cb Y1 Cr row.
inline DaxoStatus grey(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep, DaxoiSize roi) {
    CallShape shape{roi};
    // Each source row must hold 2 bytes per pixel (one Y0 Cb Y1 Cr group covers two pixels), and
    // each destination row 1 byte per pixel.
    shape.pointers({pSrc, pDst}).steps({srcStep, dstStep}).rows(srcStep, 2, roi.width).rows(dstStep, 1, roi.width);
    if (const DaxoStatus st = run_checks<Check::pointers, Check::size, Check::steps, Check::rows>(shape); st != DAXO_STS_NO_ERR) return st;
    const std::int64_t w = roi.width;
    for_rows(roi.height, [&](std::int64_t y) {
        const std::uint8_t* s = row_at(pSrc, srcStep, y);
        std::uint8_t* d = row_at(pDst, dstStep, y);
        std::int64_t x = 0;
        // Each step writes 16 luma bytes taken from 32 source bytes. The scalar loop below picks
        // the same bytes, s[2x], for the last w % 16 pixels. For example, w = 40 takes two vector
        // steps (32 pixels) and then 8 scalar ones.
        for (; x + 16 <= w; x += 16) simd::store(d + x, simd::uzp1(simd::load(s + 2 * x), simd::load(s + 2 * x + 16)));
        for (; x < w; ++x) d[x] = s[2 * x];
    });
    // There is no odd-width warning: grey needs no chroma, so an odd width loses nothing.
    return DAXO_STS_NO_ERR;
}

// BT.601 sets of the packed colour forms, the planes and the planar source.
using YccPacked = Sets<Ycc601Q3, Ycc601Q16, Ycc601Q16>;
using YccToPlanes = Sets<Ycc601Q4Floor, Ycc601Q16Offs, Ycc601Q16Offs>;
using YccPlanar = Sets<Ycc601Q3, Ycc601Q16Offs, Ycc601Q16Offs>;
// YUV: the packed form's lone pixel of a one-pixel row has neutral V and no
// rounding term.
using YuvPacked = Sets<YuvQ13HalfLo, YuvQ16Round, YuvQ16Round, YuvQ16, true>;
using YuvToPacked = Sets<YuvQ13HalfLo, YuvQ16, YuvQ16, YuvQ16, true>;
using YuvToPlanes = Sets<YuvQ13HalfLo, YuvQ16, YuvQ13Lo, YuvQ13Lo, true>;
using YuvToZeroAlpha = Sets<YuvQ13Round, YuvQ16, YuvQ16, YuvQ16, true>;

}  // namespace daxo::image::colour::to_rgb422

using namespace daxo::image::colour;
namespace r422 = daxo::image::colour::to_rgb422;
using namespace daxo::image::colour::inverse;

extern "C" {

// Goes through packed_bgr, so a width of 1 is refused and an odd width is reported. The RGB form
// below shares the same sets but does neither.
DaxoStatus DAXOI_YCbCr422ToBGR_8u_C2C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r422::packed_bgr<DstBgr, r422::YccPacked>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YCbCr422ToBGR_8u_C2C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha) { return r422::packed_bgr<DstBgra, r422::YccPacked>(pSrc, srcStep, pDst, dstStep, roiSize, alpha); }
DaxoStatus DAXOI_YCbCr422ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r422::planar_ycc<DstBgr, r422::YccPlanar>(pSrc, srcStep, pDst, dstStep, roiSize); }
// Copies luma only, with no colour formula involved.
DaxoStatus DAXOI_YCbCr422ToGray_8u_C2C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r422::grey(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YCbCr422ToRGB_8u_C2C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r422::packed<SrcYCbCr422, DstRgb, r422::YccPacked, by_pairs<8>, Warn::none>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YCbCr422ToRGB_8u_C2C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha) { return r422::packed<SrcYCbCr422, DstRgba, r422::YccPacked, by_pairs<8>, Warn::none>(pSrc, srcStep, pDst, dstStep, roiSize, alpha); }
// A planar destination uses the YccToPlanes sets with a two-pixel plan, unlike the packed RGB
// destinations, which use YccPacked with by_pairs<8>.
DaxoStatus DAXOI_YCbCr422ToRGB_8u_C2P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep, DaxoiSize roiSize) { return r422::packed<SrcYCbCr422, PlanesRgb, r422::YccToPlanes, by_pairs<2>, Warn::none>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YCbCr422ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r422::planar_ycc<DstRgb, r422::YccPlanar>(pSrc, srcStep, pDst, dstStep, roiSize); }
// The YCrCb byte order reuses the YCbCr sets. Only the source layout and the odd-width warning
// differ from the YCbCr forms.
DaxoStatus DAXOI_YCrCb422ToBGR_8u_C2C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r422::packed<SrcYCrCb422, DstBgr, r422::YccPacked, by_pairs<8>, Warn::odd_width>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YCrCb422ToBGR_8u_C2C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha) { return r422::packed<SrcYCrCb422, DstBgra, r422::YccPacked, by_pairs<8>, Warn::odd_width>(pSrc, srcStep, pDst, dstStep, roiSize, alpha); }
DaxoStatus DAXOI_YCrCb422ToRGB_8u_C2C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r422::packed<SrcYCrCb422, DstRgb, r422::YccPacked, by_pairs<8>, Warn::odd_width>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YCrCb422ToRGB_8u_C2C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha) { return r422::packed<SrcYCrCb422, DstRgba, r422::YccPacked, by_pairs<8>, Warn::odd_width>(pSrc, srcStep, pDst, dstStep, roiSize, alpha); }
// The destination planes are tested after the steps.
DaxoStatus DAXOI_YCrCb422ToRGB_8u_C2P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep, DaxoiSize roiSize) { return r422::convert<SrcYCrCb422, PlanesRgb, r422::YccToPlanes, by_pairs<2>, Warn::odd_width, true, Check::pointers, Check::steps, Check::late_pointers, Check::size, Check::rows>(pSrc, srcStep, pDst, dstStep, roiSize); }
// CbYCr is the same path as the YCrCb RGB form, with its own source layout.
DaxoStatus DAXOI_CbYCr422ToRGB_8u_C2C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r422::packed<SrcCbYCr422, DstRgb, r422::YccPacked, by_pairs<8>, Warn::odd_width>(pSrc, srcStep, pDst, dstStep, roiSize); }

// Reads the same packed byte order as the YCbCr forms but applies the YUV sets, which enable
// prefetching in the block loop.
DaxoStatus DAXOI_YUV422ToRGB_8u_C2C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r422::packed<SrcYCbCr422, DstRgb, r422::YuvPacked, by_pairs<8>, Warn::none>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YUV422ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r422::planar_yuv<DstRgb, r422::YuvToPacked, by_pairs<8>>(pSrc, srcStep, pDst, dstStep, roiSize); }
// No alpha argument is taken, so the default of 0 reaches the destination rows. YuvToZeroAlpha's
// block set differs from the C3 form's.
DaxoStatus DAXOI_YUV422ToRGB_8u_P3AC4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return r422::planar_yuv<DstRgba, r422::YuvToZeroAlpha, by_pairs<2>>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_YUV422ToRGB_8u_P3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* const pDst[3], int dstStep, DaxoiSize roiSize) { return r422::planar_yuv<PlanesRgb, r422::YuvToPlanes, by_pairs<8>>(pSrc, srcStep, pDst, dstStep, roiSize); }
// Steps come from the width alone (see contiguous); there are no step checks and no warnings.
DaxoStatus DAXOI_YUV422ToRGB_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], DaxoiSize roiSize) { return r422::contiguous<PlanesRgb, r422::YuvToPlanes>(pSrc, pDst, roiSize); }
DaxoStatus DAXOI_YUV422ToRGB_8u_P3C3(const uint8_t* const pSrc[3], uint8_t* pDst, DaxoiSize roiSize) { return r422::contiguous<DstRgb, r422::YuvToPacked>(pSrc, pDst, roiSize); }

}  // extern "C"
