// Element rules and row walks of the scaled depth conversions (the `_S`
// conversions), the full-range maps (Scale) and the linear maps (ScaleC).
//
// Every rule here is a pure function of the element (and of per-call
// constants chosen once), so a pixel's result never depends on its column,
// the row width or the processor: the scaled conversions round and saturate
// v * 2^-c exactly, with the shift c taken from the scale by scale_shift.
//
//   Integer sources: one exact integer core on 64-bit values (the rule of
//   scale_exact): c > 0 divides, rounding the magnitude by the mode and
//   restoring the sign; c < 0 saturates to the destination first and then
//   shifts left with saturation; c = 0 saturates.
//   Float sources: x * 2^-c formed in double (exact for every float and
//   double source short of the double range), rounded by the mode and
//   saturated, NaN giving 0. 2^-c itself is built exactly (scale_mul_f64),
//   never by a library power that rounds in the caller's direction.
//
// Checks: 1, 2, 600, 602, 603 through check_src_dst (a step that is not a
// whole number of elements is refused with 602 rather than rounded down),
// then the rounding mode with 605 where each family tests it.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "image/common/frame.h"
#include "image/convert/int_blocks.h"
#include "image/convert/round.h"
#include "image/scale/scale_blocks.h"
#include "signal/common/scale.h"

namespace daxo::image::scaled {

using sig::RoundRule;

inline bool mode_valid(int mode) { return static_cast<unsigned>(mode) <= 2u; }

template <class D>
inline D clamp_i64(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<D>::min();
    constexpr std::int64_t hi = static_cast<std::int64_t>(std::numeric_limits<D>::max());
    return static_cast<D>(v < lo ? lo : (v > hi ? hi : v));
}

// ---- the exact integer core ------------------------------------------------

// v / 2^c rounded by R and saturated, 1 <= c <= 40 (sources have at most 33
// significant bits, so from c = 35 on every quotient rounds to 0).
template <class D, RoundRule R>
struct IntDown {
    int c;
    std::uint64_t half;  // 2^(c-1)
    explicit IntDown(int shift) : c(shift > 40 ? 40 : shift), half(std::uint64_t{1} << (c - 1)) {}
    D operator()(std::int64_t v) const {
        const bool neg = v < 0;
        const std::uint64_t mag = neg ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        std::uint64_t q;
        if constexpr (R == RoundRule::Zero) q = mag >> c;
        else if constexpr (R == RoundRule::HalfAway) q = (mag + half) >> c;
        else q = (mag + half - 1 + ((mag >> c) & 1)) >> c;  // ties to the even quotient
        const std::int64_t r = neg ? -static_cast<std::int64_t>(q) : static_cast<std::int64_t>(q);
        return clamp_i64<D>(r);
    }
};

// v * 2^s saturated, s >= 1: saturating first keeps |v| <= 2^31, and a shift
// capped at 31 still carries every non-zero value past the bound it passes.
template <class D>
struct IntUp {
    std::int64_t mul;
    explicit IntUp(int s) : mul(std::int64_t{1} << (s > 31 ? 31 : s)) {}
    D operator()(std::int64_t v) const { return clamp_i64<D>(std::int64_t{clamp_i64<D>(v)} * mul); }
};

template <class D>
struct IntPlain {
    D operator()(std::int64_t v) const { return clamp_i64<D>(v); }
};

// ---- float sources -----------------------------------------------------------

// x rounded by R and saturated to D (an integer type of at most 32 bits), NaN
// giving 0: clamp first (the bounds are integers, exact in double), then round
// the clamped value on its integer part and exact fraction. Branch-free and
// independent of the floating-point environment, so loops vectorise.
template <class D, RoundRule R>
inline D round_clamp(double x) {
    constexpr double lo = static_cast<double>(std::numeric_limits<D>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<D>::max());
    double v = x >= hi ? hi : x;
    v = v <= lo ? lo : v;
    v = v == v ? v : 0.0;
    const std::int64_t t = static_cast<std::int64_t>(v);  // toward zero
    const double f = v - static_cast<double>(t);          // exact
    std::int64_t r = t;
    if constexpr (R == RoundRule::HalfAway) {
        r += static_cast<std::int64_t>(f >= 0.5) - static_cast<std::int64_t>(f <= -0.5);
    } else if constexpr (R == RoundRule::NearestEven) {
        const std::int64_t odd = t & 1;
        r += static_cast<std::int64_t>(f > 0.5) - static_cast<std::int64_t>(f < -0.5) +
             (static_cast<std::int64_t>(f == 0.5) - static_cast<std::int64_t>(f == -0.5)) * odd;
    }
    return static_cast<D>(r);
}

// x * h rounded by R and saturated; h = 2^-c (1 for c = 0). The product of a
// float or double by a power of two is exact until it leaves the double range,
// where it saturates either way; 0 * inf (h infinite) is NaN and gives 0.
template <class D, RoundRule R>
struct FloatScaled {
    double h;
    D operator()(double x) const { return round_clamp<D, R>(x * h); }
};

// ---- row walks ---------------------------------------------------------------

// Maps the first width x Ch elements of every row. The source and the
// destination may be the same buffer with the same step (in-place forms):
// every element is read before its result is stored. When both images hold
// their rows without a gap, the whole image is one run (no per-row start-up).
template <int Ch, class S, class D, class Op>
inline void map_rows(const S* src, int srcStep, D* dst, int dstStep, DaxoiSize roi, const Op& op) {
    std::int64_t n = std::int64_t(roi.width) * Ch;
    int rows = roi.height;
    if (srcStep == n * std::int64_t(sizeof(S)) && dstStep == n * std::int64_t(sizeof(D))) {
        n *= rows;
        rows = 1;
    }
    for_each_row(src, srcStep, dst, dstStep, DaxoiSize{roi.width, rows}, [&](const S* s, D* d) {
#pragma GCC unroll 2
        for (std::int64_t i = 0; i < n; ++i) d[i] = op(s[i]);
    });
}

// One-channel rows with whole blocks of blocks::kBlock elements by block(s, d)
// and the rest element by element; block gives op's values exactly. Every
// element of a block is read before its results are stored (in place).
template <class S, class D, class Op, class Block>
inline void map_rows_blocked(const S* src, int srcStep, D* dst, int dstStep, DaxoiSize roi, const Op& op,
                             const Block& block) {
    const std::int64_t n = roi.width;
    for_each_row(src, srcStep, dst, dstStep, roi, [&](const S* s, D* d) {
        std::int64_t i = 0;
        for (; i + blocks::kBlock <= n; i += blocks::kBlock) block(s + i, d + i);
        for (; i < n; ++i) d[i] = op(s[i]);
    });
}

// Four-channel rows whose element 3 (alpha) keeps the destination's value:
// blocks of eight elements (two pixels) by block(s), which gives op's eight
// values in registers (blocks::Eight) to be merged with the destination under
// the alpha lanes before the store, then the last pixel's three elements by op.
template <class S, class D, class Op, class Block>
inline void map_rows_ac4(const S* src, int srcStep, D* dst, int dstStep, DaxoiSize roi, const Op& op,
                         const Block& block) {
    const std::int64_t n = std::int64_t(roi.width) * 4;
    const auto alpha = detail::pixel_alpha_lanes<D>();
    for_each_row(src, srcStep, dst, dstStep, roi, [&](const S* s, D* d) {
        std::int64_t i = 0;
        for (; i + blocks::kBlock <= n; i += blocks::kBlock) blocks::store_eight_keep_alpha(d + i, block(s + i), alpha);
        for (; i < n; ++i)
            if (i % 4 != 3) d[i] = op(s[i]);
    });
}

// ---- blocks of the integer core ------------------------------------------------

// The integer core on blocks: v * 2^-c is exact in float lanes for 8- and
// 16-bit sources and in double lanes for 32-bit ones, with c clamped to
// [-31, 40] as IntDown and IntUp clamp it; rounding that exact value by R and
// saturating gives IntDown's, IntUp's and IntPlain's results.
template <class S, class D, RoundRule R>
struct IntScaledBlock {
    double f;  // 2^-c
    explicit IntScaledBlock(int c) : f(std::ldexp(1.0, -(c > 40 ? 40 : (c < -31 ? -31 : c)))) {}
    void operator()(const S* s, D* d) const {
        if constexpr (sizeof(S) <= 2) {
            simd::Vec<float> v[2];
            blocks::load_f32(s, v);
            const simd::Vec<float> ff = simd::dup(static_cast<float>(f));
            blocks::store_rounded_f32<D, R>(d, simd::mul(v[0], ff), simd::mul(v[1], ff));
        } else {
            simd::Vec<double> v[4];
            blocks::load_f64(s, v);
            for (auto& x : v) x = simd::mul(x, simd::dup(f));
            blocks::store_rounded_f64<D, R>(d, v);
        }
    }
};

template <class S, class D>
inline DaxoStatus check_c1(const S* pSrc, int srcStep, const D* pDst, int dstStep, DaxoiSize roi) {
    return check_src_dst({pSrc, srcStep, static_cast<int>(sizeof(S)), 1},
                         {pDst, dstStep, static_cast<int>(sizeof(D)), 1}, roi);
}

// Calls f(std::integral_constant<RoundRule, R>{}) for a validated mode.
template <class F>
inline void with_rule(int mode, F&& f) {
    switch (mode) {
    case 0: f(std::integral_constant<RoundRule, RoundRule::Zero>{}); break;
    case 1: f(std::integral_constant<RoundRule, RoundRule::NearestEven>{}); break;
    default: f(std::integral_constant<RoundRule, RoundRule::HalfAway>{}); break;
    }
}

// Scaled conversion from an integer source. modeFirst: the mode is tested
// for every scale between the 600 and 602 checks (32u -> 32s); otherwise
// only for a positive shift, after every other check.
template <class S, class D>
inline DaxoStatus convert_int_scaled(const S* pSrc, int srcStep, D* pDst, int dstStep, DaxoiSize roi, int mode,
                                     double scale, bool modeFirst = false) {
    const DaxoStatus st = first_failure(
        check_pointers(pSrc, pDst), check_sizes(roi), check_steps_positive(srcStep, dstStep),
        (modeFirst && !mode_valid(mode)) ? DAXO_STS_MODE_ERR : DAXO_STS_NO_ERR,
        check_step_alignment(ImageShape{pSrc, srcStep, static_cast<int>(sizeof(S)), 1},
                             ImageShape{pDst, dstStep, static_cast<int>(sizeof(D)), 1}),
        check_row_lengths(roi.width, ImageShape{pSrc, srcStep, static_cast<int>(sizeof(S)), 1},
                          ImageShape{pDst, dstStep, static_cast<int>(sizeof(D)), 1}));
    if (st != DAXO_STS_NO_ERR) return st;
    const int c = sig::scale_shift(scale);
    auto run = [&](const auto& op, const auto& block) {
        map_rows_blocked(pSrc, srcStep, pDst, dstStep, roi, [&op](S v) { return op(static_cast<std::int64_t>(v)); },
                         block);
    };
    if (c > 0) {
        if (!mode_valid(mode)) return DAXO_STS_MODE_ERR;
        with_rule(mode, [&](auto r) {
            constexpr RoundRule R = decltype(r)::value;
            run(IntDown<D, R>(c), IntScaledBlock<S, D, R>(c));
        });
    } else if (c == 0) {
        run(IntPlain<D>{}, IntScaledBlock<S, D, RoundRule::Zero>(0));
    } else {
        run(IntUp<D>(-c), IntScaledBlock<S, D, RoundRule::Zero>(c));
    }
    return DAXO_STS_NO_ERR;
}

// Scaled conversion from a float or double source; the mode is tested last.
// unscaled(rule) may take over the rows when c = 0 and return true.
template <class S, class D, class Unscaled>
inline DaxoStatus convert_float_scaled(const S* pSrc, int srcStep, D* pDst, int dstStep, DaxoiSize roi, int mode,
                                       double scale, Unscaled&& unscaled) {
    DaxoStatus st = check_c1(pSrc, srcStep, pDst, dstStep, roi);
    if (st != DAXO_STS_NO_ERR) return st;
    const int c = sig::scale_shift(scale);
    if (!mode_valid(mode)) return DAXO_STS_MODE_ERR;
    if (c == 0 && unscaled(mode)) return DAXO_STS_NO_ERR;
    const double h = sig::scale_mul_f64(c);  // exact: no rounding, whatever the caller's direction
    with_rule(mode, [&](auto r) {
        constexpr RoundRule R = decltype(r)::value;
        const FloatScaled<D, R> op{h};
        auto scalar = [&op](S v) { return op(static_cast<double>(v)); };
        auto in_double = [&] {
            const simd::Vec<double> hd = simd::dup(h);
            map_rows_blocked(pSrc, srcStep, pDst, dstStep, roi, scalar, [hd](const S* s, D* d) {
                simd::Vec<double> v[4];
                blocks::load_f64(s, v);
                for (auto& x : v) x = simd::mul(x, hd);
                blocks::store_rounded_f64<D, R>(d, v);
            });
        };
        if constexpr (std::is_same_v<S, float> && (sizeof(D) < 4 || std::is_signed_v<D>)) {
            if (c < -127 || c > 126) return in_double();
            // Float lanes: the product by the normal float 2^-c is exact
            // unless it leaves the normal range, where both ways saturate or
            // give 0.
            const simd::Vec<float> hf = simd::dup(static_cast<float>(h));
            map_rows_blocked(pSrc, srcStep, pDst, dstStep, roi, scalar, [hf](const float* s, D* d) {
                blocks::store_rounded_f32<D, R>(d, simd::mul(simd::load(s), hf), simd::mul(simd::load(s + 4), hf));
            });
        } else {
            in_double();
        }
    });
    return DAXO_STS_NO_ERR;
}

template <class S, class D>
inline DaxoStatus convert_float_scaled(const S* pSrc, int srcStep, D* pDst, int dstStep, DaxoiSize roi, int mode,
                                       double scale) {
    return convert_float_scaled(pSrc, srcStep, pDst, dstStep, roi, mode, scale, [](int) { return false; });
}

// ---- linear scaling: value * mVal + aVal ------------------------------------

// One fused multiply-add in double, then ties-to-even rounding with
// saturation (NaN 0) for integers, narrowing for float, nothing for double.
template <class D>
inline D linear_store(double e) {
    if constexpr (std::is_integral_v<D>) return round_clamp<D, RoundRule::NearestEven>(e);
    else return static_cast<D>(e);
}

template <class S, class D>
inline DaxoStatus scale_linear(const S* pSrc, int srcStep, D* pDst, int dstStep, DaxoiSize roi, DaxoHint hint,
                               double mVal, double aVal) {
    const DaxoStatus st = first_failure(check_c1(pSrc, srcStep, pDst, dstStep, roi),
                                        (hint == 0 || hint == 2) ? DAXO_STS_NO_ERR : DAXO_STS_BAD_ARG_ERR);
    if (st != DAXO_STS_NO_ERR) return st;
    const simd::Vec<double> m = simd::dup(mVal), a = simd::dup(aVal);
    map_rows_blocked(
        pSrc, srcStep, pDst, dstStep, roi,
        [mVal, aVal](S v) { return linear_store<D>(std::fma(static_cast<double>(v), mVal, aVal)); },
        [m, a](const S* s, D* d) {
            simd::Vec<double> v[4];
            blocks::load_f64(s, v);
            for (auto& x : v) x = simd::fmla(a, x, m);
            blocks::store_rounded_f64<D, RoundRule::NearestEven>(d, v);
        });
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::scaled
