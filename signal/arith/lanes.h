// lanes.h - register blocks of the scaled integer forms whose exact values
// need twice the width of a part: the 16sc, 32s and 32sc sums and
// differences, the 16sc and 32sc products, and the 32s products and
// accumulations that go through double.
//
// Exact values in lanes of W (int32_t for 16-bit parts, int64_t for 32-bit
// parts) become saturate(round_even(v * 2^-k)) in the part type P by the
// regime fixed once per call (LaneRule), with no branch on k in the loop:
//   Saturate   k = 0: saturating narrowing
//   ShiftUp    k < 0: saturating left shift by min(-k, bits(W) - 1), then
//              saturating narrowing; a value that saturates in W keeps its
//              sign and lies beyond P's range either way
//   ShiftDown  1 <= k < bits(W): the rounding right shift (SRSHL) of
//              v - 1 + bit k of v, i.e. floor((v + 2^(k-1) - 1 + bit) / 2^k):
//              to nearest, the exact halves to the even quotient; the
//              rounding shift itself cannot overflow
//   Zero       k >= bits(W): every |v| here is at most 2^(bits(W) - 1), so
//              v * 2^-k is at most one half, and a half rounds to the even 0
// The sums and differences take the saturating operation of the parts'
// width for k = 0 and k < 0 (a saturated sum keeps its sign, and any shift
// by one or more saturates it again). Those of 32-bit parts take ShiftDown
// in double where int32 lanes convert natively (simd::kInt32DoubleNative):
// exact, then rounded to even, the same value. The scalar remainder applies
// the exact rule to the same exact value, so block and remainder agree.
//
// The parts in one register hold values where at most one of them may be
// 2^(bits(W) - 1) (the imaginary part of a product of four most negative
// parts); it is held as 2^(bits(W) - 1) - 1, which gives the same result in
// every regime (it saturates for k <= bits(P) - 1 and rounds like the exact
// value beyond).
#pragma once

#include <cstring>

#include "signal/arith/ops.h"

namespace daxo::sig::arith {

// The exact square of a complex element: the product z * z (re^2 - im^2,
// 2 re im), with the register form of the product.
struct CSqrV {
    template <class C> auto operator()(const C& z) const noexcept { return CMulV{}(z, z); }
};

namespace lanes {

namespace simd = daxo::simd;
template <class T> using V = simd::Vec<T>;

// The exact value of a part operation, on registers: f(x, y) = x + y or
// x - y with the operands taken in order or swapped. x is the register of
// the first source (or of the vector source), y that of the second source
// (or of the constant).
template <class Op> struct PartOp;                   // no register form
template <> struct PartOp<AddV> { static constexpr bool sub = false, swap = false; };
template <> struct PartOp<SubV> { static constexpr bool sub = true, swap = false; };
template <class Op> struct PartOp<PartWise<Op>> : PartOp<Op> {};
template <bool Sub, bool Swap> struct PartOpOf { static constexpr bool sub = Sub, swap = Swap; };
template <class Op> struct PartOp<Flip<Op>> : PartOpOf<PartOp<Op>::sub, !PartOp<Op>::swap> {};

template <class Op> struct ConstOp {
    static constexpr bool value = false, left = false;
    using inner = Op;
};
template <class Op, class T> struct ConstOp<BindRight<Op, T>> {
    static constexpr bool value = true, left = false;
    using inner = Op;
    using type = T;
};
template <class Op, class T> struct ConstOp<BindLeft<Op, T>> {
    static constexpr bool value = true, left = true;
    using inner = Op;
    using type = T;
};

// A constant (or a complex one, its parts alternating) repeated over a
// register of its parts.
template <class P, class T> inline V<P> splat(const T& val) noexcept {
    if constexpr (std::is_integral_v<T>) {
        return simd::dup(static_cast<P>(val));
    } else {
        using U = simd::unsigned_t<simd::wide_t<P>>; // one record
        static_assert(sizeof(U) == sizeof(T));
        U bits;
        std::memcpy(&bits, &val, sizeof bits);
        return simd::reinterpret<P>(simd::dup(bits));
    }
}

} // namespace lanes

// The scaler of a regime: the exact rule for the scalar remainder, and its
// register form for values in lanes of W.
template <class P, Regime R> struct LaneScaler {
    using W = simd::wide_t<P>;
    static constexpr int wbits = 8 * int(sizeof(W));
    static constexpr int pbits = 8 * int(sizeof(P));
    int k;
    lanes::V<W> count; // ShiftUp: min(-k, bits(W) - 1); ShiftDown: -k
    lanes::V<P> pcount; // ShiftUp on parts: min(-k, bits(P) - 1)
    lanes::V<W> one;

    explicit LaneScaler(int k_) noexcept
        : k(k_),
          count(simd::dup(W(k_ < 0 ? (-k_ > wbits - 1 ? wbits - 1 : -k_) : (k_ < wbits ? -k_ : 0)))),
          pcount(simd::dup(P(k_ < 0 ? (-k_ > pbits - 1 ? pbits - 1 : -k_) : 0))),
          one(simd::dup(W(1))) {}

    template <class X> P operator()(X v) const noexcept { return scale_exact<P>(i128(v), k); }

    // v * 2^-k rounded, still in W (Saturate: v itself)
    lanes::V<W> scale(lanes::V<W> v) const noexcept {
        if constexpr (R == Regime::ShiftUp) {
            return simd::qshl(v, count);
        } else if constexpr (R == Regime::ShiftDown) {
            return simd::rshl(simd::sub(v, simd::bic(one, simd::shl(v, count))), count);
        } else {
            return v;
        }
    }
    // two registers of values to one register of parts, saturated
    lanes::V<P> narrow(lanes::V<W> lo, lanes::V<W> hi) const noexcept {
        if constexpr (R == Regime::Zero) {
            (void)lo, (void)hi;
            return simd::zero<P>();
        } else {
            return simd::narrow_sat_hi(simd::narrow_sat(scale(lo)), scale(hi));
        }
    }
};

// Scaler policy: the regime of k for values in lanes twice the part width.
struct LaneRule {
    template <class D, class F> static void run(int k, double, F&& f) noexcept {
        constexpr int wbits = 16 * int(sizeof(D));
        if (k == 0) f(LaneScaler<D, Regime::Saturate>(k));
        else if (k < 0) f(LaneScaler<D, Regime::ShiftUp>(k));
        else if (k < wbits) f(LaneScaler<D, Regime::ShiftDown>(k));
        else f(LaneScaler<D, Regime::Zero>(k));
    }
};

namespace lanes {

// The sum or difference of two registers of parts, scaled: at the parts'
// width with saturation for k <= 0, widened otherwise.
template <class O, class P, Regime R>
inline V<P> part_op(const LaneScaler<P, R>& sc, V<P> x, V<P> y) noexcept {
    const V<P> f = O::swap ? y : x, s = O::swap ? x : y;
    if constexpr (R == Regime::Saturate || R == Regime::ShiftUp) {
        const V<P> r = O::sub ? simd::subs(f, s) : simd::adds(f, s);
        if constexpr (R == Regime::ShiftUp) return simd::qshl(r, sc.pcount);
        else return r;
    } else if constexpr (R == Regime::Zero) {
        return simd::zero<P>();
    } else if constexpr (std::is_same_v<P, int32_t> && simd::kInt32DoubleNative) {
        // in double where its int32 conversions are native: the sum (at most
        // 2^32 in magnitude) and its product by 2^-k (1 <= k < 64) are exact,
        // so rounding to even gives the shifted value, within int32 range
        const auto m = simd::reinterpret<double>(simd::dup(uint64_t(1023 - sc.k) << 52));
        auto part = [&](V<double> a, V<double> b) { return simd::rint_n(simd::mul(O::sub ? simd::sub(a, b) : simd::add(a, b), m)); };
        return simd::cvt_rz_narrow(part(simd::cvt_fp_lo(f), simd::cvt_fp_lo(s)), part(simd::cvt_fp_hi(f), simd::cvt_fp_hi(s)));
    } else {
        const auto lo = O::sub ? simd::sub(simd::widen_lo(f), simd::widen_lo(s)) : simd::add(simd::widen_lo(f), simd::widen_lo(s));
        const auto hi = O::sub ? simd::sub(simd::widen_hi(f), simd::widen_hi(s)) : simd::add(simd::widen_hi(f), simd::widen_hi(s));
        return sc.narrow(lo, hi);
    }
}

// The exact complex product on de-interleaved registers (x.v[0] the real
// parts), scaled: R = x.re*y.re - x.im*y.im (always fits W), I = x.im*y.re +
// x.re*y.im with saturation (the one case 2^(bits(W)-1)).
template <class P, Regime R>
inline simd::Vec2<P> cmul(const LaneScaler<P, R>& sc, const simd::Vec2<P>& x, const simd::Vec2<P>& y) noexcept {
    simd::Vec2<P> r;
    if constexpr (R == Regime::Zero) {
        r.v[0] = r.v[1] = simd::zero<P>();
    } else {
        const auto re_lo = simd::sub(simd::mull_lo(x.v[0], y.v[0]), simd::mull_lo(x.v[1], y.v[1]));
        const auto re_hi = simd::sub(simd::mull_hi(x.v[0], y.v[0]), simd::mull_hi(x.v[1], y.v[1]));
        const auto im_lo = simd::adds(simd::mull_lo(x.v[1], y.v[0]), simd::mull_lo(x.v[0], y.v[1]));
        const auto im_hi = simd::adds(simd::mull_hi(x.v[1], y.v[0]), simd::mull_hi(x.v[0], y.v[1]));
        r.v[0] = sc.narrow(re_lo, re_hi);
        r.v[1] = sc.narrow(im_lo, im_hi);
    }
    return r;
}

} // namespace lanes

// Scaled sums, differences and complex products of 16- and 32-bit parts
// with a register block (Op with a register form: PartOp, CMulV, or one of
// them with a bound constant).
template <class Out, class P, Regime R, class Op> struct Scaled<Out, LaneScaler<P, R>, Op> {
    LaneScaler<P, R> sc;
    Op op;

    static constexpr bool square = std::is_same_v<Op, CSqrV>;
    static constexpr bool is_const = lanes::ConstOp<Op>::value;
    using Inner = typename lanes::ConstOp<Op>::inner;
    static constexpr bool product = std::is_same_v<Inner, CMulV> || square;
    static constexpr int parts = int(sizeof(Out) / sizeof(P));
    static constexpr int L = simd::Vec<P>::lanes;
    // products: two LD2 pairs; sums: two registers of parts
    static constexpr int block = product ? 2 * L : 2 * L / parts;
    static constexpr int ahead = 512;

    template <class... X> Out operator()(const X&... x) const noexcept {
        const auto v = op(x...);
        if constexpr (is_complex_v<Out>) return Out{sc(v.re), sc(v.im)};
        else return sc(v);
    }

    void block_op(const Out* a, const Out* b, Out* d) const noexcept requires(!is_const && !square) {
        const P* x = reinterpret_cast<const P*>(a);
        const P* y = reinterpret_cast<const P*>(b);
        P* z = reinterpret_cast<P*>(d);
        if constexpr (product) {
            const auto r0 = lanes::cmul(sc, simd::load2(x), simd::load2(y));
            const auto r1 = lanes::cmul(sc, simd::load2(x + 2 * L), simd::load2(y + 2 * L));
            simd::store2(z, r0);
            simd::store2(z + 2 * L, r1);
        } else {
            using O = lanes::PartOp<Op>;
            const auto r0 = lanes::part_op<O>(sc, simd::load(x), simd::load(y));
            const auto r1 = lanes::part_op<O>(sc, simd::load(x + L), simd::load(y + L));
            simd::store(z, r0);
            simd::store(z + L, r1);
        }
    }

    void block_op(const Out* a, Out* d) const noexcept requires(is_const || square) {
        const P* x = reinterpret_cast<const P*>(a);
        P* z = reinterpret_cast<P*>(d);
        if constexpr (square) {
            const auto x0 = simd::load2(x), x1 = simd::load2(x + 2 * L);
            const auto r0 = lanes::cmul(sc, x0, x0);
            const auto r1 = lanes::cmul(sc, x1, x1);
            simd::store2(z, r0);
            simd::store2(z + 2 * L, r1);
        } else if constexpr (product) {
            simd::Vec2<P> c;
            c.v[0] = simd::dup(op.val.re);
            c.v[1] = simd::dup(op.val.im);
            const auto r0 = lanes::cmul(sc, simd::load2(x), c);
            const auto r1 = lanes::cmul(sc, simd::load2(x + 2 * L), c);
            simd::store2(z, r0);
            simd::store2(z + 2 * L, r1);
        } else {
            // the constant as the second operand (x - c), or the first (c - x)
            using O = lanes::PartOpOf<lanes::PartOp<Inner>::sub, lanes::ConstOp<Op>::left>;
            const auto c = lanes::splat<P>(op.val);
            const auto r0 = lanes::part_op<O>(sc, simd::load(x), c);
            const auto r1 = lanes::part_op<O>(sc, simd::load(x + L), c);
            simd::store(z, r0);
            simd::store(z + L, r1);
        }
    }
};

// The 32s products and accumulations through double: v (exact in 64 bits)
// converted to double (SCVTF rounds as the scalar conversion does), times
// 2^-k, converted to a 64-bit integer to nearest with ties to even (FCVTNS:
// saturating, NaN to 0) and narrowed with saturation: lane by lane the
// scalar scale_f64. Eight elements per step.
namespace lanes {

inline V<int32_t> scale_f64_pair(V<int64_t> lo, V<int64_t> hi, V<double> mul) noexcept {
    const auto a = simd::cvt_rn<int64_t>(simd::mul(simd::cvt_fp(lo), mul));
    const auto b = simd::cvt_rn<int64_t>(simd::mul(simd::cvt_fp(hi), mul));
    return simd::narrow_sat_hi(simd::narrow_sat(a), b);
}

} // namespace lanes

template <class Op> struct Scaled<int32_t, DoubleScaler<int32_t>, Op> {
    DoubleScaler<int32_t> sc;
    Op op;
    static constexpr int block = 8;
    static constexpr int ahead = 512;
    template <class... X> int32_t operator()(const X&... x) const noexcept { return sc(op(x...)); }

    void step(lanes::V<int32_t> x, lanes::V<int32_t> y, int32_t* d) const noexcept {
        const auto m = simd::dup(sc.mul);
        simd::store(d, lanes::scale_f64_pair(simd::mull_lo(x, y), simd::mull_hi(x, y), m));
    }
    void block_op(const int32_t* a, const int32_t* b, int32_t* d) const noexcept requires std::is_same_v<Op, MulV> {
        step(simd::load(a), simd::load(b), d);
        step(simd::load(a + 4), simd::load(b + 4), d + 4);
    }
    void block_op(const int32_t* a, int32_t* d) const noexcept requires(!std::is_same_v<Op, MulV>) {
        const auto c = simd::dup(op.val);
        step(simd::load(a), c, d);
        step(simd::load(a + 4), c, d + 4);
    }
};

template <> struct ScaledAcc<int32_t, DoubleScaler<int32_t>, MulV> {
    DoubleScaler<int32_t> sc;
    MulV op;
    static constexpr int block = 8;
    static constexpr int ahead = 512;
    int32_t operator()(int32_t a, int32_t b, int32_t acc) const noexcept { return sc(int64_t(a) * b + acc); }
    void step(const int32_t* a, const int32_t* b, int32_t* d) const noexcept {
        const auto x = simd::load(a), y = simd::load(b), acc = simd::load(d);
        const auto lo = simd::add(simd::widen_lo(acc), simd::mull_lo(x, y));
        const auto hi = simd::add(simd::widen_hi(acc), simd::mull_hi(x, y));
        simd::store(d, lanes::scale_f64_pair(lo, hi, simd::dup(sc.mul)));
    }
    void block_op(const int32_t* a, const int32_t* b, int32_t* d) const noexcept {
        step(a, b, d);
        step(a + 4, b + 4, d + 4);
    }
};

} // namespace daxo::sig::arith
