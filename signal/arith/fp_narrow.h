// fp_narrow.h - scaled integer rules evaluated in a floating-point working
// precision W (float or double), on registers.
//
// G elements of an integer (or float) type are widened to W registers in
// element order, a rule runs on the W registers, the results are rounded to
// integral values by the mode and narrowed to D with saturation. Lane by
// lane this is round_sat<D>(double(w), mode) of the scalar rule's W value w:
// NaN gives 0, +-inf and values beyond D's range give its bounds.
//
//   widen_to<W>(v, out)    one register to W registers (advancing out):
//                          8/16-bit integers exactly through float,
//                          32-bit integers to double exactly (via int64) and
//                          to float by one rounding (like static_cast)
//   load_to<W, G>(p, out)  G elements from p, G a multiple of the lanes of p's type
//                          (or half of them for 8 and 16-bit elements)
//   store_from<D, G>(p, q) G elements of D to p (whole registers or half of one)
//   rint_by<Mode>(x)       round to integral by the mode (Zero, NearestEven, HalfAway)
//   narrow_to<D, G>(r, out) G integral W values (G / lanes(W) registers) to
//                          G * sizeof(D) / 16 registers of D (at least one), saturated
#pragma once

#include "signal/arith/ops.h"

namespace daxo::sig::arith::fpn {

namespace simd = daxo::simd;

template <class T> using V = simd::Vec<T>;

// Registers of W (or D) that hold G elements.
template <class T, int G> inline constexpr int regs = G * int(sizeof(T)) / 16;

template <class W, class S> inline void widen_to(V<S> v, V<W>*& out) noexcept {
    if constexpr (std::is_same_v<S, W>) {
        *out++ = v;
    } else if constexpr (std::is_same_v<S, float>) {
        *out++ = simd::cvt_lo(v);
        *out++ = simd::cvt_hi(v);
    } else if constexpr (sizeof(S) == 1) {
        widen_to<W>(simd::widen_lo(v), out);
        widen_to<W>(simd::widen_hi(v), out);
    } else if constexpr (sizeof(S) == 2) {
        // 16-bit values are exact in single precision
        widen_to<W>(simd::cvt_fp(simd::reinterpret<int32_t>(simd::widen_lo(v))), out);
        widen_to<W>(simd::cvt_fp(simd::reinterpret<int32_t>(simd::widen_hi(v))), out);
    } else if constexpr (sizeof(S) == 4 && std::is_same_v<W, float>) {
        *out++ = simd::cvt_fp(v);
    } else if constexpr (std::is_same_v<S, int32_t>) {
        *out++ = simd::cvt_fp_lo(v);
        *out++ = simd::cvt_fp_hi(v);
    } else if constexpr (sizeof(S) == 4) {
        widen_to<W>(simd::widen_lo(v), out);
        widen_to<W>(simd::widen_hi(v), out);
    } else {
        static_assert(std::is_same_v<W, double>, "64-bit integers go to double");
        *out++ = simd::cvt_fp(v);
    }
}

template <class W, int G, class S> inline void load_to(const S* p, V<W>* out) noexcept {
    constexpr int L = V<S>::lanes;
    if constexpr (G < L) {  // the low half of one register
        static_assert(2 * G == L && sizeof(S) <= 2, "half a register of 8 or 16-bit elements");
        widen_to<W>(simd::widen_lo(simd::load_lo(p)), out);
    } else {
        static_assert(G % L == 0, "whole registers of the source");
        for (int j = 0; j < G / L; ++j) widen_to<W>(simd::load(p + j * L), out);
    }
}

// G elements of D from registers: whole ones, or the low half of one.
template <class D, int G> inline void store_from(D* p, const V<D>* q) noexcept {
    constexpr int L = V<D>::lanes;
    if constexpr (G < L) {
        static_assert(2 * G == L, "half a register");
        simd::store_lo(p, q[0]);
    } else {
        for (int j = 0; j < G / L; ++j) simd::store(p + j * L, q[j]);
    }
}

template <RoundRule Mode, class T> inline V<T> rint_by(V<T> x) noexcept {
    static_assert(Mode != RoundRule::HalfUp, "not a mode of the float paths");
    if constexpr (Mode == RoundRule::Zero) return simd::rint_z(x);
    else if constexpr (Mode == RoundRule::HalfAway) return simd::rint_a(x);
    else return simd::rint_n(x);
}

// The rounding mode of a DaxoRoundMode already validated, as a template argument.
template <class F> inline auto with_mode(int mode, F&& f) {
    if (mode == DAXO_ROUND_ZERO) return f.template operator()<RoundRule::Zero>();
    if (mode == DAXO_ROUND_HALF_AWAY) return f.template operator()<RoundRule::HalfAway>();
    return f.template operator()<RoundRule::NearestEven>();
}

// Integral W values (or +-inf, NaN) to D, saturated. Doubles headed for a
// 16-bit or 8-bit type pass through float: integral values up to 2^24 stay
// exact, larger ones stay beyond the range and saturate. G elements fill
// G * sizeof(D) / 16 registers; fewer than 16 bytes fill the low part of one.
template <class D, int G, class W> inline void narrow_to(const V<W>* r, V<D>* out) noexcept {
    static_assert(std::is_integral_v<D> && sizeof(D) <= 4, "8, 16 and 32-bit destinations");
    constexpr int N32 = G / 4;
    V<int32_t> i[N32];
    for (int j = 0; j < N32; ++j) {
        if constexpr (std::is_same_v<W, float>) {
            i[j] = simd::cvt_rz<int32_t>(r[j]);
        } else if constexpr (sizeof(D) == 4) {
            i[j] = simd::cvt_rz_narrow(r[2 * j], r[2 * j + 1]);
        } else {
            i[j] = simd::cvt_rz<int32_t>(simd::cvt_narrow_hi(simd::cvt_narrow(r[2 * j]), r[2 * j + 1]));
        }
    }
    if constexpr (sizeof(D) == 4) {
        for (int j = 0; j < N32; ++j) out[j] = simd::reinterpret<D>(i[j]);
    } else {
        using H = std::conditional_t<std::is_signed_v<D>, int16_t, uint16_t>;
        auto lo = [](V<int32_t> x) {
            if constexpr (std::is_signed_v<D>) return simd::narrow_sat(x);
            else return simd::narrow_sat_unsigned(x);
        };
        auto hi = [](V<H> l, V<int32_t> x) {
            if constexpr (std::is_signed_v<D>) return simd::narrow_sat_hi(l, x);
            else return simd::narrow_sat_unsigned_hi(l, x);
        };
        constexpr int NH = (N32 + 1) / 2;
        V<H> h[NH];
        if constexpr (N32 == 1) h[0] = lo(i[0]);
        else for (int j = 0; j < NH; ++j) h[j] = hi(lo(i[2 * j]), i[2 * j + 1]);
        if constexpr (sizeof(D) == 2) {
            for (int j = 0; j < NH; ++j) out[j] = h[j];
        } else {
            static_assert(std::is_unsigned_v<D>, "unsigned 8-bit destinations");
            if constexpr (NH == 1) out[0] = simd::narrow_sat(h[0]);
            else for (int j = 0; j < NH / 2; ++j) out[j] = simd::narrow_sat_hi(simd::narrow_sat(h[2 * j]), h[2 * j + 1]);
        }
    }
}

// A unary scaled rule on integer parts P (a complex record is two parts, so
// every double register holds one record's (re, im)): Rule gives the scalar
// rule (operator() on the element) and vec(V<W>) on registers, which must
// give the W value that operator() rounds. Block elements per step.
template <class E, class P, class W, RoundRule Mode, int Block, class Rule> struct RoundMap : Rule {
    static constexpr int parts = int(sizeof(E) / sizeof(P));
    static constexpr int G = 16 / int(sizeof(P)) > 4 ? 16 / int(sizeof(P)) : 4;
    static constexpr int block = Block;
    static_assert(Block * parts % G == 0, "whole steps");
    void block_op(const E* s, E* d) const noexcept {
        const P* x = reinterpret_cast<const P*>(s);
        P* y = reinterpret_cast<P*>(d);
        for (int o = 0; o < Block * parts; o += G) {
            V<W> w[regs<W, G>];
            load_to<W, G>(x + o, w);
            for (auto& v : w) v = rint_by<Mode>(this->vec(v));
            V<P> q[regs<P, G>];
            narrow_to<P, G>(w, q);
            for (int j = 0; j < regs<P, G>; ++j) simd::store(y + o + j * V<P>::lanes, q[j]);
        }
    }
};

// A real rule from S elements to D elements (Sqrt_32s16s_S and the same-type
// roots): G elements per step, a whole or half register of the narrower type
// or the whole block when it is smaller.
template <class S, class D, class W, RoundRule Mode, int Block, class Rule> struct RoundMapTo : Rule {
    static constexpr int narrow_lanes = 16 / int(sizeof(S) < sizeof(D) ? sizeof(S) : sizeof(D));
    static constexpr int G = Block < narrow_lanes ? Block : narrow_lanes;
    static constexpr int block = Block;
    static_assert(Block % G == 0 && G % 4 == 0, "whole steps of four or more");
    void block_op(const S* s, D* d) const noexcept {
        for (int o = 0; o < Block; o += G) {
            V<W> w[regs<W, G>];
            load_to<W, G>(s + o, w);
            for (auto& v : w) v = rint_by<Mode>(this->vec(v));
            V<D> q[(regs<D, G> > 0 ? regs<D, G> : 1)];
            narrow_to<D, G>(w, q);
            store_from<D, G>(d + o, q);
        }
    }
};

} // namespace daxo::sig::arith::fpn
