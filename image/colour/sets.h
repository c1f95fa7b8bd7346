// Formula sets of the RGB to YCbCr / YUV conversions, as data.
//
// A set is a constexpr record of one of a few shapes; its evaluator is
// written once over the lane type (see frame.h), so the vector blocks and the
// pixels computed one at a time run the same expression. Every set has the
// same interface, so the layout templates take any of them:
//   prep(x)                 a per-sample transform applied before everything
//                           (identity except for one pre-scaled set)
//   pixel(r, g, b)          Y of a pixel and the pixel's intermediate `aux`
//   chroma(R, G, B, A, u, v) the chroma of a unit from the sums of its pixels'
//                           samples (one pixel, a pair or a 2 x 2 quad) and
//                           the sum A of their intermediates.
// The results are stored saturated to 0..255 (for the inputs of 8-bit images
// only the sets that say so can leave that range).
#pragma once

#include <cstdint>

#include "image/colour/frame.h"

namespace daxo::image::colour {

// ((cr R + cg G + cb B + off) >> shift) + post: one rounding for the sum.
struct SumShift {
    std::int32_t cr, cg, cb, off;
    int shift;
    std::int32_t post;
};
// ((off + (cr R >> shift) + (cg G >> shift) + (cb B >> shift)) >> fshift) + post:
// every product shifted on its own (negative products round down).
struct TermShift {
    std::int32_t cr, cg, cb;
    int shift;
    std::int32_t off;
    int fshift;
    std::int32_t post;
};

// A term-shifted set of positive weights and shift 8 whose sum reaches past
// 2^15 but stays below 2^16: in 16-bit lanes its sum is taken unsigned.
template <auto f> inline constexpr bool unsigned_sum16() {
    if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(f)>, TermShift>) return false;
    else return f.shift == 8 && f.cr > 0 && f.cg > 0 && f.cb > 0 && f.off >= 0;
}

template <auto f, class V>
inline V eval(V r, V g, V b) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(f)>, SumShift>) {
        return plus(sr<f.shift>(sum(mulc<f.cr>(r), mulc<f.cg>(g), mulc<f.cb>(b), lit<V>(f.off))), lit<V>(f.post));
    } else {
        static_assert(std::is_same_v<std::remove_cvref_t<decltype(f)>, TermShift>);
        const V t = sum(lit<V>(f.off), mul_shr<f.cr, f.shift>(r), mul_shr<f.cg, f.shift>(g), mul_shr<f.cb, f.shift>(b));
        if constexpr (std::is_same_v<V, L8> && unsigned_sum16<f>() && f.fshift > 0) {
            const auto u = simd::shr<f.fshift>(simd::reinterpret<std::uint16_t>(t));
            return plus(simd::reinterpret<std::int16_t>(u), lit<V>(f.post));
        } else {
            return plus(sr<f.fshift>(t), lit<V>(f.post));
        }
    }
}

// Whether a set of this shape can run in 16-bit lanes: every product is
// shifted by s >= 8, its input (a sample, or a sum of 2^(s-8) samples) stays
// below 2^(s-1) (below 256 for s = 8), and every partial sum stays within
// the signed 16-bit range.
template <auto f> inline constexpr bool fits16() {
    if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(f)>, TermShift>) {
        return false;
    } else {
        if (f.shift < 8 || f.shift > 16) return false;
        const std::int64_t xmax = f.shift == 8 ? 255 : (std::int64_t{1} << (f.shift - 1)) - 1;
        std::int64_t lo = f.off, hi = f.off;
        for (std::int64_t c : {f.cr, f.cg, f.cb}) {
            if (c < 0 && f.shift == 8) return false;
            if (c < -32768 || c > 65535 || (c > 32767 && f.shift != 8)) return false;
            const std::int64_t t = c * xmax >> f.shift;
            (c < 0 ? lo : hi) += t;
        }
        return lo >= -32768 && hi <= (unsigned_sum16<f>() ? 65535 : 32767) && (hi >> f.fshift) + f.post <= 32767;
    }
}

template <class V> struct Px {
    V y, aux;
};

// Y, Cb and Cr each by its own record; chroma from the unit's sample sums.
template <auto Y, auto Cb, auto Cr>
struct ChannelSet {
    static constexpr bool narrow_lanes = fits16<Y>() && fits16<Cb>() && fits16<Cr>();
    template <class V> static V prep(V x) { return x; }
    template <class V> static Px<V> pixel(V r, V g, V b) { return {eval<Y>(r, g, b), lit<V>(0)}; }
    template <class V> static void chroma(V r, V g, V b, V, V& u, V& v) {
        u = eval<Cb>(r, g, b);
        v = eval<Cr>(r, g, b);
    }
};

// Difference form: S = cr R + cg G + cb B, Y = (S + yb) >> q, and each colour
// difference rounded to an integer before its weight:
// U = ((((sum B << q) - sum S + ub) >> q) * um >> ums) + 128, V likewise with R.
struct Diff {
    std::int32_t cr, cg, cb;
    int q;
    std::int32_t yb, ub, vb, um;
    int ums;
    std::int32_t vm;
    int vms;
};
template <Diff f>
struct DiffSet {
    static constexpr bool narrow_lanes = false;
    template <class V> static V prep(V x) { return x; }
    template <class V> static Px<V> pixel(V r, V g, V b) {
        const V s = sum(mulc<f.cr>(r), mulc<f.cg>(g), mulc<f.cb>(b));
        return {sr<f.q>(plus(s, lit<V>(f.yb))), s};
    }
    template <class V> static void chroma(V r, V, V b, V s, V& u, V& v) {
        u = plus(sr<f.ums>(mulc<f.um>(sr<f.q>(plus(minus(sl<f.q>(b), s), lit<V>(f.ub))))), lit<V>(128));
        v = plus(sr<f.vms>(mulc<f.vm>(sr<f.q>(plus(minus(sl<f.q>(r), s), lit<V>(f.vb))))), lit<V>(128));
    }
};

// Term-rounded form: T = t(R, cr) + t(G, cg) + t(B, cb), t(X, c) =
// ((X c >> 7) + 1) >> 1; Y = T >> 6;
// U = ((((((sum B << xs) - (sum T >> ts)) * um) >> 14) + 1) >> 7) + 128.
struct RoundTerm {
    std::int32_t cr, cg, cb;
    int xs, ts;
    std::int32_t um, vm;
};
template <RoundTerm f>
struct RoundTermSet {
    static constexpr bool narrow_lanes = false;
    template <std::int32_t c, class V> static V t(V x) { return sr<1>(plus(sr<7>(mulc<c>(x)), lit<V>(1))); }
    template <class V> static V prep(V x) { return x; }
    template <class V> static Px<V> pixel(V r, V g, V b) {
        const V s = sum(t<f.cr>(r), t<f.cg>(g), t<f.cb>(b));
        return {sr<6>(s), s};
    }
    template <std::int32_t m, class V> static V diff(V x, V s) {
        return plus(sr<7>(plus(sr<14>(mulc<m>(minus(sl<f.xs>(x), sr<f.ts>(s)))), lit<V>(1))), lit<V>(128));
    }
    template <class V> static void chroma(V r, V, V b, V s, V& u, V& v) {
        u = diff<f.um>(b, s);
        v = diff<f.vm>(r, s);
    }
};

// Half-luma form: Yq approximates 2Y from products shifted by `ts` (red and
// green summed before their shift when `rg`), on samples pre-scaled to
// X * 257 >> 6 when `prescale`; Y = (Yq + yr) >> 1;
// U = (((((sum B << xl) >> xr) - ((sum Yq + pb) >> ps)) * um) >> ms) + 128.
struct HalfLuma {
    std::int32_t cr, cg, cb;
    int ts;
    bool rg, prescale;
    std::int32_t yr;
    int xl, xr;
    std::int32_t pb;
    int ps;
    std::int32_t um, vm;
    int ms;
};
template <HalfLuma f>
struct HalfLumaSet {
    static constexpr bool narrow_lanes = false;
    template <class V> static V prep(V x) {
        if constexpr (f.prescale) return sr<6>(mulc<257>(x));
        else return x;
    }
    template <class V> static Px<V> pixel(V r, V g, V b) {
        V yq;
        if constexpr (f.rg) yq = plus(sr<f.ts>(plus(mulc<f.cr>(r), mulc<f.cg>(g))), sr<f.ts>(mulc<f.cb>(b)));
        else yq = sum(sr<f.ts>(mulc<f.cr>(r)), sr<f.ts>(mulc<f.cg>(g)), sr<f.ts>(mulc<f.cb>(b)));
        return {sr<1>(plus(yq, lit<V>(f.yr))), yq};
    }
    template <std::int32_t m, class V> static V diff(V x, V yq) {
        return plus(sr<f.ms>(mulc<m>(minus(sr<f.xr>(sl<f.xl>(x)), sr<f.ps>(plus(yq, lit<V>(f.pb)))))), lit<V>(128));
    }
    template <class V> static void chroma(V r, V, V b, V yq, V& u, V& v) {
        u = diff<f.um>(b, yq);
        v = diff<f.vm>(r, yq);
    }
};

// The lanes a set's blocks compute in.
template <class Set> using LanesOf = std::conditional_t<Set::narrow_lanes, L8, L4>;

// ---- BT.601 studio-range YCbCr --------------------------------------------------

namespace ycc {
inline constexpr SumShift y_q16{16843, 33030, 6423, 1081344, 16, 0};
inline constexpr TermShift y_q15{8422, 16515, 3212, 8, 2112, 7, 0};
inline constexpr TermShift y_pre8{16843, 33030, 6423, 8, 128, 8, 16};
// Chroma with products shifted by `s` (9 for a pixel, 10 for a pair sum, 11 for a quad sum).
template <int s> inline constexpr TermShift cb_terms{-9699, -19071, 28770, s, 16448, 7, 0};
template <int s> inline constexpr TermShift cr_terms{28770, -24117, -4653, s, 16448, 7, 0};
// Chroma with one rounding: `off` added before the shift by `s`.
template <std::int32_t off, int s> inline constexpr SumShift cb_sum{-9699, -19071, 28770, off, s, 128};
template <std::int32_t off, int s> inline constexpr SumShift cr_sum{28770, -24117, -4653, off, s, 128};
}  // namespace ycc

using YccQ16 = ChannelSet<ycc::y_q16, ycc::cb_sum<32768, 16>, ycc::cr_sum<32768, 16>>;
using YccQ15 = ChannelSet<ycc::y_q15, ycc::cb_terms<9>, ycc::cr_terms<9>>;
using YccPre8 = ChannelSet<ycc::y_pre8, ycc::cb_terms<9>, ycc::cr_terms<9>>;
using YccQ15Pair = ChannelSet<ycc::y_q15, ycc::cb_terms<10>, ycc::cr_terms<10>>;
template <std::int32_t k> using YccQ17Pair = ChannelSet<ycc::y_q16, ycc::cb_sum<k, 17>, ycc::cr_sum<k, 17>>;
template <std::int32_t j> using YccLone = ChannelSet<ycc::y_q16, ycc::cb_sum<j, 16>, ycc::cr_sum<j, 16>>;
using YccQ15Quad = ChannelSet<ycc::y_q15, ycc::cb_terms<11>, ycc::cr_terms<11>>;
using YccQ18Quad = ChannelSet<ycc::y_q16, ycc::cb_sum<32768, 18>, ycc::cr_sum<32768, 18>>;

// ---- analog YUV ---------------------------------------------------------------------

namespace yuv {
inline constexpr std::int32_t kR = 19595, kG = 38470, kB = 7471;     // Q16, sum 65536
inline constexpr std::int32_t kR15 = 9798, kG15 = 19235, kB15 = 3736;  // Q15
inline constexpr std::int32_t kR14 = 4899, kG14 = 9617, kB14 = 1868;   // Q14
}  // namespace yuv

// 4:4:4: split products (A), truncating and rounded differences (B, C),
// direct planar (D), pre-scaled (E).
using YuvSplit = ChannelSet<TermShift{19595, 38469, 7471, 8, 0, 8, 0}, TermShift{-4816, -9469, 14286, 9, 8192, 6, 0},
                            TermShift{20152, -16875, -3276, 9, 8192, 6, 0}>;
using YuvDiffTrunc = DiffSet<Diff{yuv::kR, yuv::kG, yuv::kB, 16, 0, 32767, 32767, 32244, 16, 57475, 16}>;
using YuvDiffRound = DiffSet<Diff{yuv::kR, yuv::kG, yuv::kB, 16, 32768, 32768, 32768, 32244, 16, 57475, 16}>;
using YuvDirect = ChannelSet<SumShift{19595, 38469, 7471, 0, 16, 0}, SumShift{-4816, -9469, 14286, 0, 15, 128},
                             SumShift{20152, -16875, -3276, 0, 15, 128}>;
using YuvPrescaled = HalfLumaSet<HalfLuma{4 * yuv::kR15, 4 * yuv::kG15, 4 * yuv::kB15, 16, false, false, 1, 1, 0, 1, 0, 16121, 28737, 16}>;

// 4:2:0 quads: planar (P), term-rounded (K), the packed remainder (Q, luma
// bias b), the BGR block part (B).
using Yuv420P = DiffSet<Diff{yuv::kR, yuv::kG, yuv::kB, 16, 0, 131071, 131071, 32244, 18, 57475, 18}>;
using Yuv420K = RoundTermSet<RoundTerm{yuv::kR14, yuv::kG14, yuv::kB14, 5, 1, 8061, 14369}>;
template <std::int32_t b> using Yuv420Q = DiffSet<Diff{yuv::kR14, yuv::kG14, yuv::kB14, 14, b, 0, 0, 8061, 16, 14369, 16}>;
using Yuv420B = HalfLumaSet<HalfLuma{yuv::kR15, yuv::kG15, yuv::kB15, 14, false, false, 0, 0, 1, 0, 2, 16121, 28737, 16}>;

// 4:2:2 pairs (forms 1 to 7) and lone last pixels (forms 3, 8, 9).
using Yuv422F1 = HalfLumaSet<HalfLuma{yuv::kR15, yuv::kG15, yuv::kB15, 14, true, false, 1, 0, 0, 2, 1, 16121, 28737, 16}>;
using Yuv422F2 = DiffSet<Diff{yuv::kR, yuv::kG, yuv::kB, 16, 32768, 32768, 32768, 32244, 17, 57475, 17}>;
using Yuv422F3 = DiffSet<Diff{yuv::kR, yuv::kG, yuv::kB, 16, 32768, 32768, 32768, 32244, 16, 57475, 16}>;
using Yuv422F4 = HalfLumaSet<HalfLuma{yuv::kR15, yuv::kG15, yuv::kB15, 14, true, false, 0, 0, 0, 0, 1, 16121, 28737, 16}>;
using Yuv422F5 = DiffSet<Diff{yuv::kR, yuv::kG, yuv::kB, 16, 0, 65535, 65535, 32244, 17, 57475, 17}>;
using Yuv422F6 = RoundTermSet<RoundTerm{yuv::kR14, yuv::kG14, yuv::kB14, 6, 0, 8061, 14369}>;
using Yuv422F7 = HalfLumaSet<HalfLuma{yuv::kR15, yuv::kG15, yuv::kB15, 16, false, true, 0, 0, 1, 0, 0, 16121, 28737, 17}>;
using Yuv422F8 = DiffSet<Diff{yuv::kR15, yuv::kG15, yuv::kB15, 15, 0, 16383, 32767, 16121, 15, 28737, 15}>;
using Yuv422F9 = DiffSet<Diff{yuv::kR15, yuv::kG15, yuv::kB15, 15, 0, 0, 0, 16121, 15, 28737, 15}>;

}  // namespace daxo::image::colour

namespace daxo::image::colour {
// The block sets that the fast paths rely on running in 16-bit lanes.
static_assert(YccQ15::narrow_lanes && YccQ15Pair::narrow_lanes && YccQ15Quad::narrow_lanes);
static_assert(YccPre8::narrow_lanes && YuvSplit::narrow_lanes);
}  // namespace daxo::image::colour
