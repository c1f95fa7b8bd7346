// RGB to co-sited CbYCr 4:2:2 (Cb Y0 Cr Y1): the chroma of pair k is the
// [1 2 1]/4 filter of the colour differences of pixels 2k - 1, 2k and 2k + 1,
// with zero colour difference left of column 0. The Gamma form first maps
// every source byte through the BT.709 transfer curve.
//
// A filter set weights the even pixel fully and the odd pixels by half; the
// odd pixel's half-weight term is carried to the next pair (from block to
// block in one vector lane). The plain form's blocks round every term on its
// own (16-bit lanes in the original arithmetic); its pairs after the blocks
// use exact Q16 sums and take over the last block's carry scaled by 512.
#include "image/colour/cbycr_gamma_table.h"
#include "image/colour/layouts.h"
#include "image/colour/sets.h"

namespace daxo::image::colour::cbycr {

struct Coef {
    std::int32_t r, g, b;
};
struct Filter {
    bool rounded;  // terms t(|c| x) = ((|c| x >> 7) + 1) >> 1 with the sign of c, else exact products
    Coef y;
    std::int32_t y_off;
    int y_shift;
    Coef even_cb, odd_cb, even_cr, odd_cr;
    std::int32_t off;
    int shift;
};

inline constexpr Filter kPlainBlocks{true, {4211, 8258, 1606}, 1056, 6, {-2425, -4768, 7193}, {-1212, -2384, 3596},
                                     {7193, -6029, -1163}, {3596, -3015, -582}, 16448, 7};
inline constexpr Filter kGamma{false, {8422, 16515, 3212}, 540672, 15, {-2426, -4769, 7193}, {-1213, -2385, 3596},
                               {7193, -6030, -1164}, {3596, -3015, -582}, 4210687, 15};

template <Filter f>
struct FilterSet {
    template <std::int32_t c, class V> static V term(V x) {
        if constexpr (!f.rounded) return mulc<c>(x);
        else if constexpr (c >= 0) return sr<1>(plus(sr<7>(mulc<c>(x)), lit<V>(1)));
        else return minus(lit<V>(0), sr<1>(plus(sr<7>(mulc<-c>(x)), lit<V>(1))));
    }
    template <Coef c, class V> static V weigh(V r, V g, V b) { return sum(term<c.r>(r), term<c.g>(g), term<c.b>(b)); }
    template <class V> static V luma(V r, V g, V b) { return sr<f.y_shift>(plus(lit<V>(f.y_off), weigh<f.y>(r, g, b))); }
    template <class V> static V combine(V even, V odd, V prev_odd) { return sr<f.shift>(sum(lit<V>(f.off), even, odd, prev_odd)); }
};

// Samples of 16 pixels as 32-bit lanes, mapped through the gamma table first
// when asked.
template <bool gamma> inline Block16 load_block(const std::uint8_t* s) {
    if constexpr (gamma) {
        alignas(16) std::uint8_t mapped[48];
        for (int i = 0; i < 48; ++i) mapped[i] = cbycr_gamma_table[s[i]];
        s = mapped;
        const auto v = simd::load3(s);
        return widen_block({{v.v[0], v.v[1], v.v[2]}, simd::zero<std::uint8_t>()});
    } else {
        const auto v = simd::load3(s);
        return widen_block({{v.v[0], v.v[1], v.v[2]}, simd::zero<std::uint8_t>()});
    }
}

template <bool gamma> inline Rgb1 load_pixel(const std::uint8_t* s) {
    if constexpr (gamma) return {{cbycr_gamma_table[s[0]], cbycr_gamma_table[s[1]], cbycr_gamma_table[s[2]]}, 0};
    else return {{s[0], s[1], s[2]}, 0};
}

// Eight pairs from pair k; `carry` holds the previous odd terms in lane 3.
template <Filter f, bool gamma>
inline void block8(const std::uint8_t* s, const CbYCr422::Rows& d, std::int64_t k, L4& carry_cb, L4& carry_cr) {
    using F = FilterSet<f>;
    const Block16 b = load_block<gamma>(s + 6 * k);
    L4 y[4], cb[2], cr[2];
    for (int q = 0; q < 4; ++q) y[q] = F::luma(b.c[0].q[q], b.c[1].q[q], b.c[2].q[q]);
    for (int h = 0; h < 2; ++h) {
        L4 e[3], o[3];
        for (int c = 0; c < 3; ++c) e[c] = simd::uzp1(b.c[c].q[2 * h], b.c[c].q[2 * h + 1]), o[c] = simd::uzp2(b.c[c].q[2 * h], b.c[c].q[2 * h + 1]);
        const L4 ocb = F::template weigh<f.odd_cb>(o[0], o[1], o[2]), ocr = F::template weigh<f.odd_cr>(o[0], o[1], o[2]);
        cb[h] = F::combine(F::template weigh<f.even_cb>(e[0], e[1], e[2]), ocb, simd::ext<3>(carry_cb, ocb));
        cr[h] = F::combine(F::template weigh<f.even_cr>(e[0], e[1], e[2]), ocr, simd::ext<3>(carry_cr, ocr));
        carry_cb = ocb, carry_cr = ocr;
    }
    CbYCr422::store8(d, k, narrow16(y), narrow8(cb[0], cb[1]), narrow8(cr[0], cr[1]));
}

// Colour differences of the plain form's pairs after the blocks (Q16).
inline std::int32_t cb16(const Rgb1& p) { return -9699 * p.c[0] - 19071 * p.c[1] + 28770 * p.c[2]; }
inline std::int32_t cr16(const Rgb1& p) { return 28770 * p.c[0] - 24117 * p.c[1] - 4653 * p.c[2]; }
inline std::uint8_t y16(const Rgb1& p) { return sat8(eval<ycc::y_q16>(p.c[0], p.c[1], p.c[2])); }

template <bool gamma>
inline DaxoStatus convert(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep, DaxoiSize roi) {
    CallShape shape{roi};
    shape.pointers({pSrc, pDst}).steps({srcStep, dstStep}).rows(srcStep, 3, roi.width).rows(dstStep, 2, roi.width);
    if (const DaxoStatus st = run_checks<Check::pointers, Check::size, Check::steps, Check::rows>(shape); st != DAXO_STS_NO_ERR) return st;
    constexpr Filter f = gamma ? kGamma : kPlainBlocks;
    using F = FilterSet<f>;
    const std::int64_t pairs = roi.width / 2, blocks_end = pairs / 8 * 8;
    const auto dst = CbYCr422::rows(pDst, dstStep);
    for_rows(roi.height, [&](std::int64_t row) {
        const std::uint8_t* s = row_at(pSrc, srcStep, row);
        const auto d = dst.row(row);
        L4 carry_cb = simd::zero<std::int32_t>(), carry_cr = carry_cb;
        std::int64_t k = 0;
        for (; k < blocks_end; k += 8) block8<f, gamma>(s, d, k, carry_cb, carry_cr);
        // The odd terms carried into the pairs one at a time.
        std::int32_t qcb = simd::get_lane<3>(carry_cb), qcr = simd::get_lane<3>(carry_cr);
        if constexpr (!gamma) qcb *= 512, qcr *= 512;
        for (; k < pairs; ++k) {
            const Rgb1 e = load_pixel<gamma>(s + 6 * k), o = load_pixel<gamma>(s + 6 * k + 3);
            if constexpr (gamma) {
                const std::int32_t ocb = F::template weigh<f.odd_cb>(o.c[0], o.c[1], o.c[2]);
                const std::int32_t ocr = F::template weigh<f.odd_cr>(o.c[0], o.c[1], o.c[2]);
                const std::int32_t cb = F::combine(F::template weigh<f.even_cb>(e.c[0], e.c[1], e.c[2]), ocb, qcb);
                const std::int32_t cr = F::combine(F::template weigh<f.even_cr>(e.c[0], e.c[1], e.c[2]), ocr, qcr);
                CbYCr422::store_pair(d, k, sat8(F::luma(e.c[0], e.c[1], e.c[2])), sat8(F::luma(o.c[0], o.c[1], o.c[2])), sat8(cb), sat8(cr));
                qcb = ocb, qcr = ocr;
            } else {
                const std::int32_t cb = (qcb + (cb16(e) >> 1) + (cb16(o) >> 2) - 8355841) >> 16;
                const std::int32_t cr = (qcr + (cr16(e) >> 1) + (cr16(o) >> 2) - 8355841) >> 16;
                CbYCr422::store_pair(d, k, y16(e), y16(o), std::uint8_t(cb), std::uint8_t(cr));
                qcb = cb16(o) >> 2, qcr = cr16(o) >> 2;
            }
        }
        if (roi.width % 2 != 0) {
            const Rgb1 p = load_pixel<gamma>(s + 6 * pairs);
            CbYCr422::store_lone(d, pairs, y16(p), std::uint8_t(((cb16(p) + 32768) >> 16) + 128), 0);
        }
    });
    return final_status(gamma ? Warn::width_mod4 : Warn::odd_width, roi);
}

}  // namespace daxo::image::colour::cbycr

extern "C" {

DaxoStatus DAXOI_RGBToCbYCr422_8u_C3C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return daxo::image::colour::cbycr::convert<false>(pSrc, srcStep, pDst, dstStep, roiSize); }
DaxoStatus DAXOI_RGBToCbYCr422Gamma_8u_C3C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize) { return daxo::image::colour::cbycr::convert<true>(pSrc, srcStep, pDst, dstStep, roiSize); }

}  // extern "C"
