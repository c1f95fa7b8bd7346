// convert_scaled.h - the loops of the scaled conversions to integers
// (floating-point and integer sources alike).
#pragma once

#include "platform/simd.h"
#include "signal/common/convert.h"
#include "signal/common/frame.h"

namespace daxo::sig {

// The vector conversion of a rounding rule: float lanes to int32 lanes,
// rounded by the rule, saturated at 32 bits, NaN to 0 (FCVT?S semantics),
// which is the scalar rule's result wherever it fits 32 bits.
template <RoundRule R>
inline simd::Vec<int32_t> cvt_by_rule(simd::Vec<float> p) noexcept {
    if constexpr (R == RoundRule::Zero) return simd::cvt_rz<int32_t>(p);
    else if constexpr (R == RoundRule::HalfAway) return simd::cvt_ra<int32_t>(p);
    else return simd::cvt_rn<int32_t>(p);
}

// Eight int32 lanes (already saturated at 32 bits) into eight elements of
// Dest, saturating with the narrowing instructions of each destination.
template <class Dest>
inline void store_narrowed(typename Dest::store* d, simd::Vec<int32_t> a, simd::Vec<int32_t> b) noexcept {
    using namespace simd;
    using V = typename Dest::value;
    using St = typename Dest::store;
    if constexpr (std::is_same_v<St, int32_t>) {
        store(d, a);
        store(d + 4, b);
    } else if constexpr (std::is_same_v<St, int16_t>) {
        store(d, narrow_sat_hi(narrow_sat(a), b));
    } else if constexpr (std::is_same_v<St, uint16_t>) {
        store(d, narrow_sat_unsigned_hi(narrow_sat_unsigned(a), b));
    } else if constexpr (std::is_same_v<St, int8_t>) {
        store_lo(d, narrow_sat(narrow_sat_hi(narrow_sat(a), b)));
    } else if constexpr (std::is_same_v<St, uint8_t>) {
        store_lo(d, narrow_sat(narrow_sat_unsigned_hi(narrow_sat_unsigned(a), b)));
    } else {  // packed 24-bit: clamp the lanes, then three bytes each
        const Vec<int32_t> lo = dup<int32_t>(Dest::lo), hi = dup<int32_t>(Dest::hi);
        int32_t r[8];
        store(r, max(min(a, hi), lo));
        store(r + 4, max(min(b, hi), lo));
        for (int i = 0; i < 8; ++i) d[i] = Dest::put(static_cast<V>(r[i]));
    }
}

// One element: p = v * 2^-k in W (the pair of factors keeps it exact), then
// rounded by R and saturated into Dest. A float source working in single
// precision also has a vector block of eight elements with the same result.
template <class S, class Dest, RoundRule R, class W>
struct ScaleRoundOp {
    W m1, m2;
    typename Dest::store operator()(S x) const noexcept {
        const W p = static_cast<W>(x) * m1 * m2;
        return Dest::put(round_saturate<Dest, R>(p));
    }
};

template <class Dest, RoundRule R>
    requires(R != RoundRule::HalfUp)
struct ScaleRoundOp<float, Dest, R, float> {
    float m1, m2;  // m2 is 1: single precision needs one exact factor
    static constexpr int block = 8;
    typename Dest::store operator()(float x) const noexcept {
        return Dest::put(round_saturate<Dest, R>(x * m1));
    }
    void block_op(const float* s, typename Dest::store* d) const noexcept {
        using namespace simd;
        const Vec<float> m = dup(m1);
        store_narrowed<Dest>(d, cvt_by_rule<R>(mul(load(s), m)), cvt_by_rule<R>(mul(load(s + 4), m)));
    }
};

template <class S, class Dest, class W>
void scale_round_loop(const S* src, typename Dest::store* dst, int len, RoundRule r, W m1, W m2) noexcept {
    switch (r) {
    case RoundRule::Zero:
        frame::for_each_unary(src, dst, len, ScaleRoundOp<S, Dest, RoundRule::Zero, W>{m1, m2});
        break;
    case RoundRule::HalfAway:
        frame::for_each_unary(src, dst, len, ScaleRoundOp<S, Dest, RoundRule::HalfAway, W>{m1, m2});
        break;
    case RoundRule::HalfUp:
        frame::for_each_unary(src, dst, len, ScaleRoundOp<S, Dest, RoundRule::HalfUp, W>{m1, m2});
        break;
    case RoundRule::NearestEven:
        frame::for_each_unary(src, dst, len, ScaleRoundOp<S, Dest, RoundRule::NearestEven, W>{m1, m2});
        break;
    }
}

// Scale, round and saturate len elements. A float source is multiplied in
// single precision while 2^-k is a normal float (-126 <= k <= 126), where
// every product is exact or decides the same integer (a product that
// overflows saturates, one that underflows is far below one half); every
// other case runs in double with the exact factor pair, so multipliers that
// single precision would turn into infinity or zero never arise (a zero
// element stays 0, a tiny scale saturates every other one).
template <class S, class Dest>
void scale_round(const S* src, typename Dest::store* dst, int len, RoundRule r, int k) noexcept {
    if constexpr (std::is_same_v<S, float>) {
        if (k >= -126 && k <= 126) {
            scale_round_loop<S, Dest, float>(src, dst, len, r, std::ldexp(1.0f, -k), 1.0f);
            return;
        }
    }
    const Pow2 m(k);
    scale_round_loop<S, Dest, double>(src, dst, len, r, m.m1, m.m2);
}

// The mode argument of the conversions: 0, 1 or 2, tested as an unsigned
// number so that negative values are invalid too.
inline DaxoStatus check_mode(int mode, DaxoStatus invalid) noexcept {
    return static_cast<unsigned>(mode) > 2u ? invalid : DAXO_STS_NO_ERR;
}

// The complete scaled conversion: checks (pointers, length, mode, scale),
// then one pass. `bad_mode` is the status of an invalid mode (0 when the
// function takes no mode argument and `mode` is fixed).
template <class S, class Dest>
DaxoStatus convert_scaled(const S* src, typename Dest::store* dst, int len, int mode,
                          DaxoStatus bad_mode, double scale) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst),
                                           bad_mode ? check_mode(mode, bad_mode) : DAXO_STS_NO_ERR,
                                           check_scale(scale)))
        return st;
    scale_round<S, Dest>(src, dst, len, static_cast<RoundRule>(mode), scale_shift(scale));
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig
