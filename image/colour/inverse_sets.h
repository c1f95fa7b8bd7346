// Formula sets of the YCbCr / YUV to RGB conversions, as data.
//
// Every set splits a channel into a luma term of the pixel's own Y and a
// chroma term of its two chroma samples, added and shifted once:
//   R = (L(Y) + Cr(U', V')) >> fs, likewise G and B, saturated to 0..255,
// with d = Y - yoff and U' = Cb - 128, V' = Cr - 128. The chroma terms of a
// pair or a 2 x 2 square are computed once and added to each of its pixels.
// Two shapes:
//   Split: every product shifted by s on its own (negative products round
//          down); L = ((ky d) >> s) + bias; G's two terms added, then either
//          subtracted (positive weights) or added (negative weights).
//   Sum:   one shift for the whole sum; L = ky d, the chroma terms carry the
//          per-channel constant.
// The evaluators are written once over the lane type (see frame.h): int32
// for one pixel, 16-bit lanes for the Split sets (every value they form
// fits, checked below) and 32-bit lanes for the Sum sets.
#pragma once

#include <cstdint>

#include "image/colour/frame.h"

namespace daxo::image::colour {

struct SplitTerms {
    std::int32_t yoff, ky;
    int s;
    std::int32_t bias, kr, kgu, kgv, kb;
    bool gsub;  // G = L - (gu + gv) with positive weights, else L + gu + gv
    int fs;
};
struct SumTerms {
    std::int32_t yoff, ky, kr, kgu, kgv, kb;  // G weights signed as they add
    std::int32_t br, bg, bb;                  // constants of R, G, B
    int s;
};

// The chroma terms of R, G and B of a sample (or of the pixels it serves).
template <class V> struct Terms {
    V c[3];
};

namespace inverse_detail {
// Whether (x c) >> s over x in [lo, hi] runs exactly in 16-bit lanes
// (mul_shr's high-half form): x << (16 - s) and c stay in the signed range.
constexpr bool term16(std::int32_t c, int s, std::int32_t lo, std::int32_t hi) {
    if (s < 9 || s > 16 || c < -32768 || c > 32767) return false;
    const std::int64_t k = std::int64_t{1} << (16 - s);
    return lo * k >= -32768 && hi * k <= 32767;
}
constexpr std::int64_t tmax(std::int64_t c, int s, std::int64_t lo, std::int64_t hi) {
    const std::int64_t a = (c * lo) >> s, b = (c * hi) >> s;
    return a > b ? a : b;
}
constexpr std::int64_t tmin(std::int64_t c, int s, std::int64_t lo, std::int64_t hi) {
    const std::int64_t a = (c * lo) >> s, b = (c * hi) >> s;
    return a < b ? a : b;
}
constexpr bool in16(std::int64_t lo, std::int64_t hi) { return lo >= -32768 && hi <= 32767; }
constexpr bool split_fits16(const SplitTerms& f) {
    const std::int32_t dlo = -f.yoff, dhi = 255 - f.yoff;
    if (!term16(f.ky, f.s, dlo, dhi) || !term16(f.kr, f.s, -128, 127) || !term16(f.kgu, f.s, -128, 127) ||
        !term16(f.kgv, f.s, -128, 127) || !term16(f.kb, f.s, -128, 127))
        return false;
    const std::int64_t llo = tmin(f.ky, f.s, dlo, dhi) + f.bias, lhi = tmax(f.ky, f.s, dlo, dhi) + f.bias;
    const std::int64_t glo = tmin(f.kgu, f.s, -128, 127) + tmin(f.kgv, f.s, -128, 127);
    const std::int64_t ghi = tmax(f.kgu, f.s, -128, 127) + tmax(f.kgv, f.s, -128, 127);
    const std::int64_t clo[3] = {tmin(f.kr, f.s, -128, 127), f.gsub ? -ghi : glo, tmin(f.kb, f.s, -128, 127)};
    const std::int64_t chi[3] = {tmax(f.kr, f.s, -128, 127), f.gsub ? -glo : ghi, tmax(f.kb, f.s, -128, 127)};
    bool ok = in16(llo, lhi) && in16(glo, ghi);
    for (int i = 0; i < 3; ++i) ok = ok && in16(clo[i], chi[i]) && in16(llo + clo[i], lhi + chi[i]);
    return ok;
}
}  // namespace inverse_detail

template <SplitTerms f>
struct SplitSet {
    static_assert(inverse_detail::split_fits16(f), "a Split set must run exactly in 16-bit lanes");
    static constexpr bool narrow_lanes = true;
    template <class V> static V luma(V y) { return plus(mul_shr<f.ky, f.s>(minus(y, lit<V>(f.yoff))), lit<V>(f.bias)); }
    template <class V> static Terms<V> chroma(V cb, V cr) {
        const V u = minus(cb, lit<V>(128)), v = minus(cr, lit<V>(128));
        const V g = plus(mul_shr<f.kgv, f.s>(v), mul_shr<f.kgu, f.s>(u));
        return {{mul_shr<f.kr, f.s>(v), f.gsub ? minus(lit<V>(0), g) : g, mul_shr<f.kb, f.s>(u)}};
    }
    template <class V> static V out(V l, V c) { return sr<f.fs>(plus(l, c)); }
};

template <SumTerms f>
struct SumSet {
    static constexpr bool narrow_lanes = false;
    template <class V> static V luma(V y) { return mulc<f.ky>(minus(y, lit<V>(f.yoff))); }
    template <class V> static Terms<V> chroma(V cb, V cr) {
        const V u = minus(cb, lit<V>(128)), v = minus(cr, lit<V>(128));
        return {{plus(mulc<f.kr>(v), lit<V>(f.br)), sum(mulc<f.kgu>(u), mulc<f.kgv>(v), lit<V>(f.bg)), plus(mulc<f.kb>(u), lit<V>(f.bb))}};
    }
    template <class V> static V out(V l, V c) { return sr<f.s>(plus(l, c)); }
};

// A Sum set in 16-bit lanes. With 2^t dividing every weight and constant
// and s' = s - t, each reduced weight k = q 2^s' + r (0 <= r < 2^s'), so
//   (sum k x + b) >> s = sum q x + ((sum r x + b / 2^t) >> s')
// exactly: the whole multiples of 2^s' leave the shift unchanged. Terms
// carry both parts; the set runs in 16-bit lanes when every part fits.
template <class V> struct Two {
    V q, r;
};
namespace inverse_detail {
struct Split16 {
    int s;                                    // s'
    std::int32_t qy, ry, q[3][2], r[3][2], b[3];  // per channel: weights of u, v
    bool fits;
};
constexpr int trailing_zeros(std::int64_t v, int cap) {
    int n = 0;
    while (n < cap && v % 2 == 0) v /= 2, ++n;
    return n;
}
constexpr Split16 split16(const SumTerms& f) {
    const std::int64_t w[3][2] = {{0, f.kr}, {f.kgu, f.kgv}, {f.kb, 0}};
    const std::int64_t bias[3] = {f.br, f.bg, f.bb};
    int t = f.s;
    for (std::int64_t v : {std::int64_t{f.ky}, w[0][1], w[1][0], w[1][1], w[2][0], bias[0], bias[1], bias[2]})
        if (v != 0) t = trailing_zeros(v < 0 ? -v : v, t);
    Split16 o{};
    o.s = f.s - t;
    const std::int64_t m = std::int64_t{1} << o.s;
    const auto part = [&](std::int64_t k, std::int32_t& q, std::int32_t& r) {
        const std::int64_t kk = k >> t;
        const std::int64_t qq = kk >= 0 ? kk / m : -((-kk + m - 1) / m);
        q = static_cast<std::int32_t>(qq), r = static_cast<std::int32_t>(kk - qq * m);
    };
    part(f.ky, o.qy, o.ry);
    for (int c = 0; c < 3; ++c) {
        part(w[c][0], o.q[c][0], o.r[c][0]);
        part(w[c][1], o.q[c][1], o.r[c][1]);
        o.b[c] = static_cast<std::int32_t>(bias[c] >> t);
    }
    // Bounds of the remainder sum and of the whole, d in [-yoff, 255 - yoff].
    const std::int64_t dlo = -f.yoff, dhi = 255 - f.yoff;
    const auto span = [](std::int64_t k, std::int64_t lo, std::int64_t hi, bool upper) {
        const std::int64_t a = k * lo, b = k * hi;
        return upper ? (a > b ? a : b) : (a < b ? a : b);
    };
    o.fits = true;
    for (int c = 0; c < 3; ++c) {
        const std::int64_t rlo = span(o.ry, dlo, dhi, false) + span(o.r[c][0], -128, 127, false) + span(o.r[c][1], -128, 127, false) + o.b[c];
        const std::int64_t rhi = span(o.ry, dlo, dhi, true) + span(o.r[c][0], -128, 127, true) + span(o.r[c][1], -128, 127, true) + o.b[c];
        const std::int64_t qlo = span(o.qy, dlo, dhi, false) + span(o.q[c][0], -128, 127, false) + span(o.q[c][1], -128, 127, false);
        const std::int64_t qhi = span(o.qy, dlo, dhi, true) + span(o.q[c][0], -128, 127, true) + span(o.q[c][1], -128, 127, true);
        o.fits = o.fits && rlo >= -32768 && rhi <= 32767 && qlo + (rlo >> o.s) >= -32768 && qhi + (rhi >> o.s) <= 32767;
    }
    o.fits = o.fits && o.s >= 1;
    return o;
}
}  // namespace inverse_detail

template <SumTerms f>
struct SumSplitSet {
    static constexpr inverse_detail::Split16 k = inverse_detail::split16(f);
    static_assert(k.fits, "a split Sum set must run exactly in 16-bit lanes");
    static constexpr bool narrow_lanes = true;
    template <class V> static Two<V> luma(V y) {
        const V d = minus(y, lit<V>(f.yoff));
        return {mulc<k.qy>(d), mulc<k.ry>(d)};
    }
    template <int c, class V> static Two<V> term(V u, V v) {
        return {plus(mulc<k.q[c][0]>(u), mulc<k.q[c][1]>(v)), sum(mulc<k.r[c][0]>(u), mulc<k.r[c][1]>(v), lit<V>(k.b[c]))};
    }
    template <class V> static Terms<Two<V>> chroma(V cb, V cr) {
        const V u = minus(cb, lit<V>(128)), v = minus(cr, lit<V>(128));
        return {{term<0>(u, v), term<1>(u, v), term<2>(u, v)}};
    }
    template <class V> static V out(Two<V> l, Two<V> c) { return plus(plus(l.q, c.q), sr<k.s>(plus(l.r, c.r))); }
};
// The Sum sets whose parts fit run split in 16-bit lanes.
template <SumTerms f>
using SumSetFor = std::conditional_t<inverse_detail::split16(f).fits, SumSplitSet<f>, SumSet<f>>;

// ---- BT.601 / BT.709 studio-range YCbCr --------------------------------------------

using Ycc601Q3 = SplitSet<SplitTerms{16, 4769, 9, 4, 6537, 1605, 3330, 8263, true, 3}>;
using Ycc601Q4 = SplitSet<SplitTerms{16, 9535, 9, 8, 13074, 3211, 6660, 16523, true, 4}>;
using Ycc601Q4Floor = SplitSet<SplitTerms{16, 9536, 9, 0, 13074, -3203, -6660, 16523, false, 4}>;
using Ycc709Q4 = SplitSet<SplitTerms{16, 9535, 9, 4, 14688, 1745, 4375, 17326, true, 4}>;
using Ycc601Q16 = SumSet<SumTerms{16, 76282, 104593, -25689, -53279, 132184, 32768, 32768, 32768, 16}>;
using Ycc601Q16Alt = SumSet<SumTerms{16, 76284, 104595, -25690, -53281, 132186, 32768, 32768, 32768, 16}>;
using Ycc601Q16Floor = SumSet<SumTerms{16, 76284, 104595, -25690, -53281, 132186, 0, 0, 0, 16}>;
using Ycc709Q16 = SumSet<SumTerms{16, 76284, 117506, -13959, -34996, 138609, 32768, 32768, 32768, 16}>;
// Written with the raw bytes as 76284 Y + 104595 Cr - 14608761 and so on.
using Ycc601Q16Offs = SumSet<SumTerms{16, 76284, 104595, -25690, -53281, 132186, -57, -14, -13, 16}>;
// The I420 frames: 8-bit weights, rounded.
using YccI420 = SumSetFor<SumTerms{16, 298, 408, -100, -208, 516, 128, 128, 128, 8}>;
static_assert(YccI420::narrow_lanes);

// ---- analog YUV ----------------------------------------------------------------------

using YuvQ16Lo = SumSet<SumTerms{0, 65536, 74710, -25820, -38075, 133168, 0, 0, 0, 16}>;
using YuvQ16 = SumSet<SumTerms{0, 65536, 74711, -25821, -38076, 133169, 0, 0, 0, 16}>;
using YuvQ16RbRound = SumSet<SumTerms{0, 65536, 74711, -25821, -38076, 133169, 32768, 0, 32768, 16}>;
using YuvQ16Round = SumSet<SumTerms{0, 65536, 74711, -25821, -38076, 133169, 32768, 32768, 32768, 16}>;
using YuvQ13Lo = SumSet<SumTerms{0, 8192, 9338, -3227, -4759, 16645, 0, 0, 0, 13}>;
// (2Y + ((16 V' c) >> 16)) >> 1: the products of 16 U', 16 V' shifted by 16
// are those of U', V' shifted by 12, and 2Y = (8192 Y) >> 12.
using YuvQ13HalfLo = SplitSet<SplitTerms{0, 8192, 12, 0, 9338, -3227, -4759, 16645, false, 1}>;
using YuvQ13Half = SplitSet<SplitTerms{0, 8192, 12, 0, 9339, -3228, -4760, 16646, false, 1}>;
using YuvQ13 = SplitSet<SplitTerms{0, 8192, 13, 0, 9339, -3228, -4760, 16646, false, 0}>;
using YuvQ13Round = SplitSet<SplitTerms{0, 8192, 9, 8, 9338, 3227, 4759, 16646, true, 4}>;
using YuvQ12 = SplitSet<SplitTerms{0, 4096, 9, 4, 4669, 1614, 2380, 8323, true, 3}>;

}  // namespace daxo::image::colour
