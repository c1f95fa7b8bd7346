// BGR to YCbCr 4:2:0 (BT.601 studio range) and RGB / BGR to YUV 4:2:0
// (analog weights): one template over 2 x 2 quads, worked a row pair at a
// time. Only the even part of an odd size is converted.
#include "image/colour/layouts.h"
#include "image/colour/sets.h"

namespace daxo::image::colour::rgb420 {

using Planes = Planes3<false>;

// Rows 2i and 2i + 1 of the Y plane, row i of the chroma planes.
struct QuadRows {
    // Each points at column 0 of its row; block8 and quad1 index luma with 2k and chroma with k,
    // so quad k covers Y columns 2k and 2k + 1 on both luma rows and chroma column k.
    std::uint8_t *y0, *y1, *u, *v;
};

// Converts quads k to k + 7, that is 16 columns on two rows. Luma is finished per row. The
// prepared R, G, B and the aux term are summed down the two rows and then across neighbouring
// columns by pair_sums, so the chroma set sees the total of four pixels.
template <class Set, class Src>
inline void block8(const typename Src::Rows& s0, const typename Src::Rows& s1, const QuadRows& d, std::int64_t k) {
    using V = LanesOf<Set>;
    // Both rows are read before anything is written.
    const Rgb16 px[2] = {Src::load16(s0, 2 * k), Src::load16(s1, 2 * k)};
    Parts<V> sum[4];  // R, G, B, aux over the two rows
    for (int row = 0; row < 2; ++row) {
        Parts<V> c[3] = {widen_parts<V>(px[row].c[0]), widen_parts<V>(px[row].c[1]), widen_parts<V>(px[row].c[2])}, y;
        for (int q = 0; q < kParts<V>; ++q) {
            for (auto& ch : c) ch.q[q] = Set::prep(ch.q[q]);
            const Px<V> p = Set::pixel(c[0].q[q], c[1].q[q], c[2].q[q]);
            y.q[q] = p.y;
            const V t[4] = {c[0].q[q], c[1].q[q], c[2].q[q], p.aux};
            // Row 0 assigns and row 1 adds, so sum needs no zero start; the summed values are the
            // prepared ones, not the raw bytes.
            for (int i = 0; i < 4; ++i) sum[i].q[q] = row == 0 ? t[i] : simd::add(sum[i].q[q], t[i]);
        }
        simd::store((row == 0 ? d.y0 : d.y1) + 2 * k, narrow_parts(y));
    }
    for (auto& s : sum) s = pair_sums(s);
    Parts<V> u, v;
    // After pair_sums only the first half of the parts go on to chroma: eight quads, one value
    // each.
    for (int h = 0; h < kParts<V> / 2; ++h) Set::chroma(sum[0].q[h], sum[1].q[h], sum[2].q[h], sum[3].q[h], u.q[h], v.q[h]);
    // store_lo writes eight bytes, chroma columns k to k + 7.
    simd::store_lo(d.u + k, narrow_half(u));
    simd::store_lo(d.v + k, narrow_half(v));
}

template <class Set, class Src>
inline void quad1(const typename Src::Rows& s0, const typename Src::Rows& s1, const QuadRows& d, std::int64_t k) {
    // Unlike block8, the sums start at zero and the aux term is folded in with plus.
    std::int32_t sum[4] = {0, 0, 0, 0};
    std::uint8_t y[4];
    for (int i = 0; i < 4; ++i) {
        // i = 0 and 1 read row s0, and i = 2 and 3 read row s1; for k = 3 the columns are 6, 7, 6,
        // 7.
        const Rgb1 px = Src::load1(i < 2 ? s0 : s1, 2 * k + i % 2);
        const std::int32_t r = Set::prep(px.c[0]), g = Set::prep(px.c[1]), b = Set::prep(px.c[2]);
        const Px<std::int32_t> p = Set::pixel(r, g, b);
        y[i] = sat8(p.y);
        sum[0] += r, sum[1] += g, sum[2] += b, sum[3] = plus(sum[3], p.aux);
    }
    std::int32_t u, v;
    Set::chroma(sum[0], sum[1], sum[2], sum[3], u, v);
    // The y order follows the loads above: top-left, top-right, bottom-left, bottom-right.
    d.y0[2 * k] = y[0], d.y0[2 * k + 1] = y[1], d.y1[2 * k] = y[2], d.y1[2 * k + 1] = y[3];
    d.u[k] = sat8(u), d.v[k] = sat8(v);
}

// Quads [0, first_end) take the first set (vector blocks of 8 up to
// vec_end), the rest of each row pair the second.
template <class Src, class First, class Second>
inline void convert(const typename Src::Rows& src, const Planes::Rows& dst, DaxoiSize roi, int g) {
    // Units are quads, floor(width / 2) per row pair: a width of 37 gives 18 quads and leaves
    // column 36 untouched.
    const ColumnPlan plan = plan_multiple(roi.width / 2, g, 8);
    for_row_pairs(roi.height, [&](std::int64_t i) {
        const auto s0 = src.row(2 * i), s1 = src.row(2 * i + 1);
        // One Rows object serves both: its Y step for rows 2i and 2i + 1, and its chroma steps for
        // row i.
        const auto y = dst.row(2 * i), y1 = dst.row(2 * i + 1), c = dst.row(i);
        const QuadRows d{y.p[0], y1.p[0], c.p[1], c.p[2]};
        std::int64_t k = 0;
        for (; k < plan.vec_end; k += 8) block8<First, Src>(s0, s1, d, k);
        for (; k < plan.first_end; ++k) quad1<First, Src>(s0, s1, d, k);
        for (; k < plan.count; ++k) quad1<Second, Src>(s0, s1, d, k);
    });
}

template <class Src, class First, class Second, int g, Warn warn, Check... order>
inline DaxoStatus with_steps(typename Src::Base pSrc, int srcStep, std::uint8_t* const pDst[3], const int dstStep[3], DaxoiSize roi,
                             bool late_step_array = false) {
    CallShape shape{roi};
    Src::describe(shape, pSrc, srcStep, roi.width);
    Planes::describe(shape, pDst, dstStep, roi.width, late_step_array);
    // The checks run in the order of the pack, and the first failure returns before anything is
    // read or written.
    if (const DaxoStatus st = run_checks<order...>(shape); st != DAXO_STS_NO_ERR) return st;
    convert<Src, First, Second>(Src::rows(pSrc, srcStep), Planes::rows(pDst, dstStep), roi, g);
    return final_status(warn, roi);
}

// Contiguous images: source rows of width pixels, Y rows of width bytes,
// chroma rows of floor(width / 2).
template <class Src, class First, class Second, int g>
inline DaxoStatus contiguous(typename Src::Base pSrc, std::uint8_t* const pDst[3], DaxoiSize roi) {
    CallShape shape{roi};
    if constexpr (std::is_same_v<typename Src::Base, const std::uint8_t*>) shape.pointers({pSrc});
    else shape.planes(pSrc, 3);
    shape.planes(pDst, 3);
    // No step checks are made because the steps are derived from the width below.
    if (const DaxoStatus st = run_checks<Check::pointers, Check::size2>(shape); st != DAXO_STS_NO_ERR) return st;
    constexpr int bytes = std::is_same_v<typename Src::Base, const std::uint8_t*> ? 3 : 1;
    if constexpr (bytes == 3) {
        // Planes of other rows than the packed source's: none may share a byte with it.
        const std::int64_t w = roi.width, h = roi.height, c = w / 2;
        const Region s{pSrc, 3 * w, 3 * w, h};
        // The first failing result of the three overlap tests stops the call before any write.
        if (const DaxoStatus st = first_failure(check_regions_apart(Region{pDst[0], w, w, h}, s),
                                                check_regions_apart(Region{pDst[1], c, c, h / 2}, s),
                                                check_regions_apart(Region{pDst[2], c, c, h / 2}, s)))
            return st;
    }
    // Rows are built with step 0, and then every step is set to the row length: 3 * width for the
    // packed source, width for each source plane. For width 640 that is 1920 or 640.
    typename Src::Rows src = Src::rows(pSrc, 0);
    for (auto& st : src.step) st = std::int64_t{bytes} * roi.width;
    // Y rows take width bytes and chroma rows floor(width / 2), matching the regions checked
    // above.
    convert<Src, First, Second>(src, Planes::rows(pDst, roi.width, roi.width / 2), roi, g);
    // The warning kind is fixed here, while with_steps takes it as a parameter.
    return final_status(Warn::odd_size, roi);
}

template <class Src, class First, class Second, int g>
inline DaxoStatus yuv(const std::uint8_t* s, int ss, std::uint8_t* const d[3], const int ds[3], DaxoiSize roi) {
    return with_steps<Src, First, Second, g, Warn::odd_size, Check::pointers, Check::steps, Check::size2, Check::rows>(s, ss, d, ds, roi);
}
// The YCbCr forms fix the sets to YccQ15Quad, then YccQ18Quad, with g = 8. They test the size
// before the steps and use Warn::odd_size_err.
template <class Src>
inline DaxoStatus ycc(const std::uint8_t* s, int ss, std::uint8_t* const d[3], const int ds[3], DaxoiSize roi) {
    return with_steps<Src, YccQ15Quad, YccQ18Quad, 8, Warn::odd_size_err, Check::pointers, Check::size2, Check::steps, Check::rows>(s, ss, d, ds, roi);
}

}  // namespace daxo::image::colour::rgb420

using namespace daxo::image::colour;

extern "C" {

DaxoStatus DAXOI_BGRToYCbCr420_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], const int dstStep[3], DaxoiSize roiSize) { return rgb420::ycc<Packed<3, true>>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_BGRToYCbCr420_8u_AC4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], const int dstStep[3], DaxoiSize roiSize) { return rgb420::ycc<Packed<4, true>>(pSrc, srcStep, pDst, dstStep, roiSize); }

// The planar form tests the step array after the source step.
DaxoStatus DAXOI_RGBToYUV420_8u_P3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* const pDst[3], const int dstStep[3], DaxoiSize roiSize) {
    // late_step_array is passed as true, and the pack adds late_pointers and late_steps after the
    // source checks, with size2 last.
    return rgb420::with_steps<Planar, Yuv420P, Yuv420P, 8, Warn::odd_size, Check::pointers, Check::steps, Check::late_pointers, Check::late_steps, Check::rows, Check::size2>(pSrc, srcStep, pDst, dstStep, roiSize, true);
}
DaxoStatus DAXOI_RGBToYUV420_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], DaxoiSize roiSize) { return rgb420::contiguous<Planar, Yuv420P, Yuv420P, 8>(pSrc, pDst, roiSize); }
// The strided and contiguous packed forms share Yuv420K as the first set but differ in the second,
// Yuv420Q<0> against Yuv420Q<2>, both with g = 4.
DaxoStatus DAXOI_RGBToYUV420_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], const int dstStep[3], DaxoiSize roiSize) { return rgb420::yuv<Packed<3>, Yuv420K, Yuv420Q<0>, 4>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToYUV420_8u_C3P3(const uint8_t* pSrc, uint8_t* const pDst[3], DaxoiSize roiSize) { return rgb420::contiguous<Packed<3>, Yuv420K, Yuv420Q<2>, 4>(pSrc, pDst, roiSize); }
DaxoStatus DAXOI_BGRToYUV420_8u_AC4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], const int dstStep[3], DaxoiSize roiSize) { return rgb420::yuv<Packed<4, true>, Yuv420B, Yuv420P, 8>(pSrc, srcStep, pDst, dstStep, roiSize); }

}  // extern "C"
