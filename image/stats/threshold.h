// Threshold frame: clamping, value and two-sided thresholds over every
// element type and layout.
//
// One row template serves all three families. A rule keeps an element when
// an ordered comparison with its channel's threshold holds and otherwise
// stores the channel's replacement (the threshold itself when clamping):
//   GT:   v <= t ? v : r
//   LT:   v >= t ? v : r
//   Both: v >= tLT ? (v <= tGT ? v : vGT) : vLT
// For 32f these are ordered compares, so a NaN element or a NaN threshold
// always yields the replacement and equal zeros keep their own sign. The
// vector blocks compute exactly the same selections (compare, then bsl).
//
// Parameters are broadcast once per call into vectors whose lanes repeat the
// pixel's channel pattern: one vector for 1- and 4-element pixels, three for
// 3-element pixels (48 bytes hold a whole number of pixels). The alpha lanes
// of AC4 images are never selected from a result: they take the destination's
// own element back by mask, so every alpha bit survives (a 32f NaN included).
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "image/stats/stats_common.h"

namespace daxo::image::threshold_detail {

using stats::Layout;
using stats::channels;
using stats::processed;
using stats::check_params;

enum class Rule { GT, LT, Both };

// Number of parameter arrays a rule reads: (threshold, replacement) or
// (tLT, vLT, tGT, vGT).
template <Rule R> inline constexpr int param_count = R == Rule::Both ? 4 : 2;

template <class T, Layout L, Rule R>
struct Params {
    T p[4][4];  // p[j][c]: parameter j of channel c

    // The scalar rule for one element of channel c.
    T apply(T v, int c) const {
        if constexpr (R == Rule::GT) return v <= p[0][c] ? v : p[1][c];
        else if constexpr (R == Rule::LT) return v >= p[0][c] ? v : p[1][c];
        else return v >= p[0][c] ? (v <= p[2][c] ? v : p[3][c]) : p[1][c];
    }
};

// The broadcast parameters of the vector blocks, and the block itself.
template <class T, Layout L, Rule R, bool Clamp>
struct RowKernel {
    using V = simd::Vec<T>;
    using M = simd::Vec<simd::mask_t<T>>;
    static constexpr int C = channels<L>;
    static constexpr int lanes = V::lanes;
    static constexpr int K = stats::regs_per_block<C>;
    static constexpr int kParams = param_count<R>;
    static constexpr bool kAlpha = L == Layout::AC4;

    Params<T, L, R> par;
    V vec[kParams][K];
    M alpha;

    explicit RowKernel(const Params<T, L, R>& p) : par(p) {
        for (int j = 0; j < kParams; ++j)
            for (int k = 0; k < K; ++k) {
                T lane[lanes];
                for (int i = 0; i < lanes; ++i) {
                    const int c = stats::lane_channel<C, lanes>(k, i);
                    lane[i] = c < processed<L> ? p.p[j][c] : T{};
                }
                vec[j][k] = simd::load(lane);
            }
        simd::mask_t<T> m[lanes];
        for (int i = 0; i < lanes; ++i) m[i] = kAlpha && i % 4 == 3 ? static_cast<simd::mask_t<T>>(~simd::mask_t<T>{0}) : 0;
        alpha = simd::load(m);
    }

    V block(V v, int k) const {
        if constexpr (Clamp && !std::is_floating_point_v<T>) {
            // Integers: keeping v when v <= t and storing t otherwise is the minimum.
            return R == Rule::GT ? simd::min(v, vec[0][k]) : simd::max(v, vec[0][k]);
        } else if constexpr (R == Rule::GT) {
            return simd::bsl(simd::cmle(v, vec[0][k]), v, vec[1][k]);
        } else if constexpr (R == Rule::LT) {
            return simd::bsl(simd::cmge(v, vec[0][k]), v, vec[1][k]);
        } else {
            const V upper = simd::bsl(simd::cmle(v, vec[2][k]), v, vec[3][k]);
            return simd::bsl(simd::cmge(v, vec[0][k]), upper, vec[1][k]);
        }
    }

    // One row: whole blocks as vectors, then element by element. s and d are
    // either the same row (in place) or rows that do not overlap.
    void row(const T* s, T* d, std::int64_t width) const {
        if (s == d) rows_of(d, d, width);
        else rows_of<const T* __restrict, T* __restrict>(s, d, width);
    }

    template <class SP, class DP>
    void rows_of(SP s, DP d, std::int64_t width) const {
        const std::int64_t count = width * C;
        constexpr std::int64_t per = std::int64_t{K} * lanes;
        const std::int64_t blocks = count / per;
#pragma GCC unroll 4
        for (std::int64_t b = 0; b < blocks; ++b) {
            for (int k = 0; k < K; ++k) {
                const std::int64_t at = b * per + std::int64_t{k} * lanes;
                V r = block(simd::load(s + at), k);
                if constexpr (kAlpha) r = simd::bsl(alpha, simd::load(d + at), r);
                simd::store(d + at, r);
            }
        }
        for (std::int64_t i = blocks * per; i < count; ++i) {
            const int c = static_cast<int>(i % C);
            if (c < processed<L>) d[i] = par.apply(s[i], c);
        }
    }
};

// The whole operation. `args` holds the parameter pointers in the order of
// the rule (for a one-channel form, pointers to its by-value arguments).
template <class T, Layout L, Rule R, bool Clamp, bool RowFirst = false>
inline DaxoStatus run(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roi,
                      const std::array<const T*, param_count<R>>& args) {
    constexpr int C = channels<L>;
    constexpr int P = processed<L>;
    constexpr int es = static_cast<int>(sizeof(T));
    const ImageShape src{pSrc, srcStep, es, C}, dst{pDst, dstStep, es, C};
    // Pointers, size and steps first; then the parameter arrays, the
    // alignment, the threshold order (two-sided forms) and the row length.
    // Two 8u two-sided members test the row length before the order.
    const DaxoStatus head = first_failure(check_pointers(pSrc, pDst), check_sizes(roi),
                                          check_steps_positive(srcStep, dstStep), check_params(args),
                                          check_step_alignment(src, dst));
    const auto order = [&]() -> DaxoStatus {
        if constexpr (R == Rule::Both) {
            for (int c = 0; c < P; ++c)
                if (args[0][c] > args[2][c]) return DAXO_STS_THRESH_BOUNDS_ERR;
        }
        return DAXO_STS_NO_ERR;
    };
    const auto rows = [&] { return check_row_lengths(roi.width, src, dst); };
    const DaxoStatus st = RowFirst ? first_failure(head, rows, order) : first_failure(head, order, rows);
    if (st != DAXO_STS_NO_ERR) return st;

    Params<T, L, R> par{};
    for (int j = 0; j < param_count<R>; ++j)
        for (int c = 0; c < P; ++c) par.p[j][c] = args[j][c];
    const RowKernel<T, L, R, Clamp> kernel(par);
    for_each_row(pSrc, srcStep, pDst, dstStep, roi, [&](const T* s, T* d) { kernel.row(s, d, roi.width); });
    return DAXO_STS_NO_ERR;
}

// Thin entry points of the three families.
template <class T, Layout L, Rule R>
inline DaxoStatus clamp_image(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roi, const T* t) {
    return run<T, L, R, true>(pSrc, srcStep, pDst, dstStep, roi, {t, t});
}
template <class T, Layout L, Rule R>
inline DaxoStatus value_image(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roi, const T* t, const T* v) {
    return run<T, L, R, false>(pSrc, srcStep, pDst, dstStep, roi, {t, v});
}
template <class T, Layout L, bool RowFirst = false>
inline DaxoStatus two_sided_image(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roi, const T* tLT,
                            const T* vLT, const T* tGT, const T* vGT) {
    return run<T, L, Rule::Both, false, RowFirst>(pSrc, srcStep, pDst, dstStep, roi, {tLT, vLT, tGT, vGT});
}

}  // namespace daxo::image::threshold_detail
