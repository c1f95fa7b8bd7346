// Vector blocks of the scaled conversions and the linear maps: eight
// elements at a time through the processor layer, each giving exactly the
// element rule of scale_rules.h, so where a row is split into blocks has no
// effect on the result.
//
//   Lanes: 8- and 16-bit integer sources and float sources work in float
//   lanes, where every value and its product by 2^-c (c in the range each
//   caller states) is exact; 32-bit integer and 64f sources, and the fused
//   multiply-add of the linear maps, work in double lanes (exact for every
//   32-bit integer). The integer core's v / 2^c rounded by a rule is then
//   the exact quotient rounded by that rule.
//   Results: saturating conversions (NaN gives 0) and saturating narrows
//   down to the destination, whose chain is monotonic, so the result is the
//   value clamped to the destination's range. Double lanes round and clamp
//   in double and take the integer from the mantissa after adding 1.5 * 2^52,
//   exact for every value of at most 32 bits.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/simd.h"
#include "signal/common/scale.h"

namespace daxo::image::scaled::blocks {

using sig::RoundRule;
namespace simd = daxo::simd;
using simd::Vec;

constexpr int kBlock = 8;

// ---- loads: eight source elements -------------------------------------------

// 8- and 16-bit integers as two registers of 32-bit lanes (exact).
template <class S> inline void load_i32(const S* s, Vec<std::int32_t> v[2]) {
    static_assert(sizeof(S) <= 2 && std::is_integral_v<S>);
    Vec<std::conditional_t<std::is_signed_v<S>, std::int16_t, std::uint16_t>> w;
    if constexpr (sizeof(S) == 1) w = simd::widen_lo(simd::load_lo(s));
    else w = simd::load(s);
    v[0] = simd::reinterpret<std::int32_t>(simd::widen_lo(w));
    v[1] = simd::reinterpret<std::int32_t>(simd::widen_hi(w));
}

// 1.5 * 2^52: a double of this size has the integers in its low mantissa bits.
inline constexpr double kMagic = 6755399441055744.0;

// 32-bit integers as four registers of doubles (exact): the integer added to
// the magic number's bits is the double magic + v, |v| < 2^51.
template <class S> inline void load_i32_as_f64(const S* s, Vec<double> v[4]) {
    static_assert(sizeof(S) == 4 && std::is_integral_v<S>);
    const Vec<std::int64_t> m = simd::reinterpret<std::int64_t>(simd::dup(kMagic));
    const Vec<double> md = simd::dup(kMagic);
    for (int k = 0; k < 2; ++k) {
        const Vec<S> a = simd::load(s + 4 * k);
        const Vec<std::int64_t> w[2] = {simd::reinterpret<std::int64_t>(simd::widen_lo(a)),
                                        simd::reinterpret<std::int64_t>(simd::widen_hi(a))};
        for (int j = 0; j < 2; ++j) v[2 * k + j] = simd::sub(simd::reinterpret<double>(simd::add(w[j], m)), md);
    }
}

// Any source as four registers of doubles (exact).
template <class S> inline void load_f64(const S* s, Vec<double> v[4]) {
    if constexpr (std::is_same_v<S, double>) {
        for (int k = 0; k < 4; ++k) v[k] = simd::load(s + 2 * k);
    } else if constexpr (std::is_same_v<S, float>) {
        for (int k = 0; k < 2; ++k) {
            const Vec<float> a = simd::load(s + 4 * k);
            v[2 * k] = simd::cvt_lo(a);
            v[2 * k + 1] = simd::cvt_hi(a);
        }
    } else if constexpr (sizeof(S) <= 2) {
        Vec<std::int32_t> i[2];
        load_i32(s, i);
        for (int k = 0; k < 2; ++k) {
            const Vec<float> a = simd::cvt_fp(i[k]);  // exact below 2^24
            v[2 * k] = simd::cvt_lo(a);
            v[2 * k + 1] = simd::cvt_hi(a);
        }
    } else {
        load_i32_as_f64(s, v);
    }
}

// 8- and 16-bit integers as two registers of floats (exact).
template <class S> inline void load_f32(const S* s, Vec<float> v[2]) {
    if constexpr (std::is_same_v<S, float>) {
        v[0] = simd::load(s);
        v[1] = simd::load(s + 4);
    } else {
        Vec<std::int32_t> i[2];
        load_i32(s, i);
        v[0] = simd::cvt_fp(i[0]);
        v[1] = simd::cvt_fp(i[1]);
    }
}

// ---- eight results in registers ---------------------------------------------

// Eight elements of D: the low 64 bits of one register (8-bit D), one
// register (16-bit D) or two (32-bit D).
template <class D> struct Eight {
    Vec<D> v[sizeof(D) == 4 ? 2 : 1];
};

template <class D> inline void store_eight(D* d, const Eight<D>& e) {
    if constexpr (sizeof(D) == 1) {
        simd::store_lo(d, e.v[0]);
    } else {
        for (int k = 0; k < int(sizeof(D)) / 2; ++k) simd::store(d + Vec<D>::lanes * k, e.v[k]);
    }
}

// The same with element 3 of every four-element pixel keeping the value it
// has in the destination: read, merged under `alpha` (those lanes set) and
// stored back unchanged.
template <class D> inline void store_eight_keep_alpha(D* d, const Eight<D>& e, Vec<simd::mask_t<D>> alpha) {
    if constexpr (sizeof(D) == 1) {
        simd::store_lo(d, simd::bsl(alpha, simd::load_lo(d), e.v[0]));
    } else {
        for (int k = 0; k < int(sizeof(D)) / 2; ++k) {
            D* p = d + Vec<D>::lanes * k;
            simd::store(p, simd::bsl(alpha, simd::load(p), e.v[k]));
        }
    }
}

// Two registers of 32-bit lanes, saturated to D (8, 16 or 32 bits).
template <class D> inline Eight<D> pack_i32(const Vec<std::int32_t> v[2]) {
    if constexpr (sizeof(D) == 4) {
        static_assert(std::is_signed_v<D>);
        return {{v[0], v[1]}};
    } else if constexpr (std::is_same_v<D, std::uint16_t>) {
        return {{simd::narrow_sat_unsigned_hi(simd::narrow_sat_unsigned(v[0]), v[1])}};
    } else {
        const Vec<std::int16_t> h = simd::narrow_sat_hi(simd::narrow_sat(v[0]), v[1]);
        if constexpr (std::is_same_v<D, std::int16_t>) return {{h}};
        else if constexpr (std::is_same_v<D, std::int8_t>) return {{simd::narrow_sat(h)}};
        else return {{simd::narrow_sat_unsigned(h)}};
    }
}

// ---- stores: eight results --------------------------------------------------

template <class D> inline void store_i32(D* d, const Vec<std::int32_t> v[2]) { store_eight(d, pack_i32<D>(v)); }

template <RoundRule R, class I, class F> inline Vec<I> convert(Vec<F> v) {
    if constexpr (R == RoundRule::Zero) return simd::cvt_rz<I>(v);
    else if constexpr (R == RoundRule::NearestEven) return simd::cvt_rn<I>(v);
    else return simd::cvt_ra<I>(v);
}

template <RoundRule R> inline Vec<double> rint(Vec<double> v) {
    if constexpr (R == RoundRule::Zero) return simd::rint_z(v);
    else if constexpr (R == RoundRule::NearestEven) return simd::rint_n(v);
    else return simd::rint_a(v);
}

// Eight floats rounded by R and saturated to an integer D (NaN 0).
// (D has at most 32 bits and is signed when it has 32.)
template <class D, RoundRule R> inline Eight<D> pack_rounded_f32(Vec<float> a, Vec<float> b) {
    static_assert(sizeof(D) < 4 || std::is_signed_v<D>);
    const Vec<std::int32_t> v[2] = {convert<R, std::int32_t>(a), convert<R, std::int32_t>(b)};
    return pack_i32<D>(v);
}
template <class D, RoundRule R> inline void store_rounded_f32(D* d, Vec<float> a, Vec<float> b) {
    store_eight(d, pack_rounded_f32<D, R>(a, b));
}

// Eight doubles rounded by R and saturated to an integer D of at most 16 bits
// (NaN 0). The rounded values go to float: integers below 2^24 exactly,
// larger ones stay beyond 2^24 and saturate like them; the conversion to 32
// bits saturates and gives NaN 0.
template <class D, RoundRule R> inline Eight<D> pack_rounded_f64(const Vec<double> v[4]) {
    static_assert(sizeof(D) <= 2 && std::is_integral_v<D>);
    Vec<double> r[4];
    for (int k = 0; k < 4; ++k) r[k] = rint<R>(v[k]);
    const Vec<std::int32_t> i[2] = {simd::cvt_rz<std::int32_t>(simd::cvt_narrow_hi(simd::cvt_narrow(r[0]), r[1])),
                                    simd::cvt_rz<std::int32_t>(simd::cvt_narrow_hi(simd::cvt_narrow(r[2]), r[3]))};
    return pack_i32<D>(i);
}

// Eight doubles to D: rounded by R and saturated for an integer D (NaN 0),
// narrowed in the current rounding direction for float, stored for double.
template <class D, RoundRule R> inline void store_rounded_f64(D* d, const Vec<double> v[4]) {
    if constexpr (std::is_same_v<D, double>) {
        for (int k = 0; k < 4; ++k) simd::store(d + 2 * k, v[k]);
    } else if constexpr (std::is_same_v<D, float>) {
        simd::store(d, simd::cvt_narrow_hi(simd::cvt_narrow(v[0]), v[1]));
        simd::store(d + 4, simd::cvt_narrow_hi(simd::cvt_narrow(v[2]), v[3]));
    } else if constexpr (sizeof(D) <= 2) {
        store_eight(d, pack_rounded_f64<D, R>(v));
    } else {
        Vec<double> r[4];
        for (int k = 0; k < 4; ++k) r[k] = rint<R>(v[k]);
        // Clamped to D's range with NaN 0, then the low 32 bits of
        // magic + r.
        constexpr double lo = double(std::numeric_limits<D>::min()), hi = double(std::numeric_limits<D>::max());
        const Vec<double> md = simd::dup(kMagic), zero = simd::dup(0.0);
        Vec<std::int32_t> bits[4];
        for (int k = 0; k < 4; ++k) {
            const Vec<double> c = simd::min(simd::max(r[k], simd::dup(lo)), simd::dup(hi));
            bits[k] = simd::reinterpret<std::int32_t>(simd::add(simd::bsl(simd::cmeq(c, c), c, zero), md));
        }
        simd::store(reinterpret_cast<std::int32_t*>(d), simd::uzp1(bits[0], bits[1]));
        simd::store(reinterpret_cast<std::int32_t*>(d) + 4, simd::uzp1(bits[2], bits[3]));
    }
}

}  // namespace daxo::image::scaled::blocks
