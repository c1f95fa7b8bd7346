// ops.h - element rules and loop drivers of the arithmetic family (add,
// subtract, multiply, accumulate), shared by add.cpp, sub.cpp, mul.cpp, ...
//
// Every exported function is one line: a driver (checks in the library's
// order, then one loop over frame.h) given an element rule.
//
// Element rules come in two kinds:
//  - exact-value rules (AddV, SubV, MulV, CMulV) give the mathematically
//    exact result v of one element as a wide integer (int32_t while it fits
//    30 bits, int64_t, or i128 once an operand has 64 bits); a scaled driver
//    then applies the scaled-result rule of scale.h with a scaler chosen once
//    per call, so every element, in any position, gets the same rule;
//  - floating-point rules (AddF, SubF, MulF, ...) give the IEEE result
//    directly, one rounding per operation under the caller's environment;
//    VecPartwise adds a register block (platform/simd.h) computing the same
//    operation lane by lane.
// Complex records are handled part by part by the drivers (Add/Sub) or by
// rules that read whole records (the complex products).
//
// Operand order: the frame calls op(src1[i], src2[i]) and, for constant
// forms, op(src[i]). Sub computes src2 - src1, so it uses Flip<SubV>; a
// constant is bound on the right (src - val) or on the left (val - src).
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "daxo_signal.h"
#include "platform/simd.h"
#include "signal/common/elements.h"
#include "signal/common/frame.h"
#include "signal/common/scale.h"

namespace daxo::sig::arith {

// ---------------------------------------------------------------------------
// Element types
// ---------------------------------------------------------------------------

template <class T> inline constexpr bool is_complex_v = false;
template <> inline constexpr bool is_complex_v<Daxo16sc> = true;
template <> inline constexpr bool is_complex_v<Daxo32sc> = true;
template <> inline constexpr bool is_complex_v<Daxo64sc> = true;
template <> inline constexpr bool is_complex_v<Daxo32fc> = true;
template <> inline constexpr bool is_complex_v<Daxo64fc> = true;

template <class T, bool = is_complex_v<T>> struct part_of { using type = T; };
template <class T> struct part_of<T, true> { using type = part_t<T>; };
// The part type of a complex record, the type itself otherwise.
template <class T> using part_type = typename part_of<T>::type;

// A wide integer that holds the exact sum or difference of two integer
// parts: int32_t for parts of up to 16 bits (|v| <= 2^17; the narrow type lets
// the scaled loops vectorise), int64_t up to 32 bits, i128 beyond.
template <class A, class B>
using wide_t = std::conditional_t<(sizeof(part_type<A>) <= 2 && sizeof(part_type<B>) <= 2), int32_t,
                                  std::conditional_t<(sizeof(part_type<A>) <= 4 && sizeof(part_type<B>) <= 4), int64_t, i128>>;

// The same for a product: int32_t while |P| <= 2^30 (8-bit parts, or two
// signed 16-bit ones), int64_t up to 32-bit parts, i128 beyond.
template <class A, class B>
using product_t = std::conditional_t<
    (sizeof(A) == 1 && sizeof(B) == 1) || (sizeof(A) <= 2 && sizeof(B) <= 2 && std::is_signed_v<A> && std::is_signed_v<B>),
    int32_t, std::conditional_t<(sizeof(A) <= 4 && sizeof(B) <= 4), int64_t, i128>>;

// The two exact parts of a complex result.
template <class W> struct Parts { W re, im; };

// ---------------------------------------------------------------------------
// Exact-value rules (integer operands)
// ---------------------------------------------------------------------------

struct AddV {
    template <class A, class B> constexpr wide_t<A, B> operator()(A a, B b) const noexcept {
        return wide_t<A, B>(a) + wide_t<A, B>(b);
    }
};
struct SubV { // a - b
    template <class A, class B> constexpr wide_t<A, B> operator()(A a, B b) const noexcept {
        return wide_t<A, B>(a) - wide_t<A, B>(b);
    }
};
struct MulV {
    template <class A, class B> constexpr product_t<A, B> operator()(A a, B b) const noexcept {
        return product_t<A, B>(a) * product_t<A, B>(b);
    }
};

// The exact complex product: R = a.re*b.re - a.im*b.im, I = a.im*b.re +
// a.re*b.im. For 32-bit parts R and I need up to 64 bits plus a sign (all four
// parts -2^31 give I = 2^63), so they are formed in 128 bits.
struct CMulV {
    template <class C> auto operator()(const C& a, const C& b) const noexcept {
        using P = part_t<C>;
        using W = std::conditional_t<(sizeof(P) <= 2), int64_t, i128>;
        return Parts<W>{W(a.re) * W(b.re) - W(a.im) * W(b.im), W(a.im) * W(b.re) + W(a.re) * W(b.im)};
    }
};

// Apply a real rule to the real parts and to the imaginary parts.
template <class Op> struct PartWise {
    Op op;
    template <class C> auto operator()(const C& a, const C& b) const noexcept {
        using W = decltype(op(a.re, b.re));
        return Parts<W>{op(a.re, b.re), op(a.im, b.im)};
    }
};

// ---------------------------------------------------------------------------
// Operand adaptors
// ---------------------------------------------------------------------------

// op(b, a): Sub's dst = src2 - src1.
template <class Op> struct Flip {
    Op op;
    template <class A, class B> auto operator()(const A& a, const B& b) const noexcept { return op(b, a); }
};
// op(x, val): src - val, src + val, src * val.
template <class Op, class V> struct BindRight {
    Op op;
    V val;
    template <class A> auto operator()(const A& a) const noexcept { return op(a, val); }
};
// op(val, x): val - src.
template <class Op, class V> struct BindLeft {
    Op op;
    V val;
    template <class A> auto operator()(const A& a) const noexcept { return op(val, a); }
};

// ---------------------------------------------------------------------------
// Scalers: turn an exact value into the destination part, once the scale
// is known. Chosen once per call, so the loops carry no branch on k.
// ---------------------------------------------------------------------------

// Integer values in one regime of IntScaler: int32 values (|v| <= 2^30) and
// int64 values (|v| <= 2^62) each through the scaler of their width.
template <class D, Regime R> struct RegimeScaler {
    IntScaler<D, int64_t> s64;
    IntScaler<D, int32_t> s32;
    D operator()(int64_t v) const noexcept { return s64.template apply_regime<R>(v); }
    D operator()(int32_t v) const noexcept { return s32.template apply_regime<R>(v); }
};

// i128 values, exactly, with a rounding rule (the 64-bit forms).
template <class D> struct ExactScaler {
    int k;
    RoundRule rule;
    D operator()(i128 v) const noexcept { return scale_exact<D>(v, k, rule); }
};

// The value rounded to double first, then v * 2^-k in double, rounded half to
// even and saturated (the 32s forms whose working precision is double).
template <class D> struct DoubleScaler {
    double mul;
    D operator()(int64_t v) const noexcept { return scale_f64<D>(static_cast<double>(v), mul); }
};

// Run f(scaler) with the exact-rule scaler of IntScaler's regime for k.
// (The int32 scaler's regime can only differ by turning to Zero earlier, at
// k > 30, where every int32 value it sees gives 0 in ShiftDown as well.)
template <class D, class F> inline void with_int_scaler(int k, F&& f) noexcept {
    const IntScaler<D, int64_t> s(k);
    const IntScaler<D, int32_t> t(k);
    switch (s.regime) {
    case Regime::Saturate: f(RegimeScaler<D, Regime::Saturate>{s, t}); break;
    case Regime::ShiftUp: f(RegimeScaler<D, Regime::ShiftUp>{s, t}); break;
    case Regime::ShiftDown: f(RegimeScaler<D, Regime::ShiftDown>{s, t}); break;
    case Regime::Zero: f(RegimeScaler<D, Regime::Zero>{s, t}); break;
    }
}

// Scaler policies of the drivers.
struct IntRule { // exact, int64 values
    template <class D, class F> static void run(int k, double, F&& f) noexcept { with_int_scaler<D>(k, f); }
};
struct WideRule { // exact, i128 values, ties to even
    template <class D, class F> static void run(int k, double, F&& f) noexcept {
        f(ExactScaler<D>{k, RoundRule::NearestEven});
    }
};
struct DoubleRule { // through double
    template <class D, class F> static void run(int, double mul, F&& f) noexcept { f(DoubleScaler<D>{mul}); }
};

// One scaled element: the rule's exact value (or its parts) through the scaler.
template <class Out, class Scaler, class Op> struct Scaled {
    Scaler sc;
    Op op;
    template <class... X> Out operator()(const X&... x) const noexcept {
        const auto v = op(x...);
        if constexpr (is_complex_v<Out>) {
            return Out{sc(v.re), sc(v.im)};
        } else {
            return sc(v);
        }
    }
};

// Accumulating scaled element: v = acc + op(a, b).
template <class Out, class Scaler, class Op> struct ScaledAcc {
    Scaler sc;
    Op op;
    template <class A, class B> Out operator()(const A& a, const B& b, const Out& acc) const noexcept {
        using W = std::common_type_t<decltype(op(a, b)), int64_t>; // acc + a*b may pass 2^30
        return sc(W(op(a, b)) + W(acc));
    }
};

// ---------------------------------------------------------------------------
// Warnings found in the same pass: an element rule that spots an offending
// element (a zero divisor, a zero element of a reciprocal) records it here,
// the scalar form as a flag, the block form by OR-ing its compare mask into
// a register that is reduced once at the end. The rules are passed to the
// loops as const references, so the record is mutable.
// ---------------------------------------------------------------------------

template <class M> struct WarnFlag {
    mutable simd::Vec<M> acc = simd::zero<M>();
    mutable bool any = false;
    void add(bool hit) const noexcept { any = any || hit; }
    void add(simd::Vec<M> mask) const noexcept { acc = simd::or_(acc, mask); }
    bool seen() const noexcept { return any || simd::maxv(acc) != 0; }
    DaxoStatus status(DaxoStatus warning) const noexcept { return seen() ? warning : DAXO_STS_NO_ERR; }
};

// ---------------------------------------------------------------------------
// Drivers
// ---------------------------------------------------------------------------

// Pointers (1), length (2), scale (20), then dst[i] = scaled(op(src1[i], src2[i])).
template <class Rule = IntRule, class Out, class Op, class S1, class S2>
inline DaxoStatus scaled_binary(const S1* src1, const S2* src2, Out* dst, int len, double scale, Op op) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src1, src2, dst), check_scale(scale)))
        return st;
    const Scale s(scale);
    Rule::template run<part_type<Out>>(s.k, s.mul, [&](auto sc) {
        frame::for_each_binary(src1, src2, dst, len, Scaled<Out, decltype(sc), Op>{sc, op});
    });
    return DAXO_STS_NO_ERR;
}

// Pointers, length, scale, then dst[i] = scaled(op(src[i])) (constant forms).
template <class Rule = IntRule, class Out, class Op, class S>
inline DaxoStatus scaled_unary(const S* src, Out* dst, int len, double scale, Op op) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale))) return st;
    const Scale s(scale);
    Rule::template run<part_type<Out>>(s.k, s.mul, [&](auto sc) {
        frame::for_each_unary(src, dst, len, Scaled<Out, decltype(sc), Op>{sc, op});
    });
    return DAXO_STS_NO_ERR;
}

// Pointers, length, scale, then srcDst[i] = scaled(srcDst[i] + op(src1[i], src2[i])).
template <class Rule = IntRule, class Out, class Op, class S1, class S2>
inline DaxoStatus scaled_accumulate(const S1* src1, const S2* src2, Out* srcDst, int len, double scale,
                                    Op op) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src1, src2, srcDst), check_scale(scale)))
        return st;
    const Scale s(scale);
    Rule::template run<Out>(s.k, s.mul, [&](auto sc) {
        frame::for_each_accumulate(src1, src2, srcDst, len, ScaledAcc<Out, decltype(sc), Op>{sc, op});
    });
    return DAXO_STS_NO_ERR;
}

// ---------------------------------------------------------------------------
// The 8-bit forms scaled down in binary16, eight lanes per register: the
// integer v (a 9-bit sum, or a 16-bit product at k <= 3) is converted to
// binary16, multiplied by the binary16 multiplier 2^-k, converted back
// rounding to nearest even and narrowed with saturation. Below 2^11 v is
// exact in binary16 and the product is exact (2^-k >= 2^-24); a larger product
// at k <= 3 lies far above 255 and saturates either way, so every element
// equals the exact rule, which the remainder (operator()) applies.
// ---------------------------------------------------------------------------

struct Half8Scaler {
    RegimeScaler<uint8_t, Regime::ShiftDown> exact;
    simd::half mul;
    uint8_t operator()(int32_t v) const noexcept { return exact(v); }
    simd::Vec<uint8_t> vec(simd::Vec<uint16_t> v) const noexcept {
        const auto h = simd::mul(simd::cvt_fp(v), simd::dup(mul));
        return simd::narrow_sat(simd::cvt_rn<uint16_t>(h));
    }
};

// The 16-bit vector forms of the exact-value rules used on this path.
inline simd::Vec<uint16_t> vec16(AddV, simd::Vec<uint16_t> a, simd::Vec<uint16_t> b) noexcept { return simd::add(a, b); }
inline simd::Vec<uint16_t> vec16(MulV, simd::Vec<uint16_t> a, simd::Vec<uint16_t> b) noexcept { return simd::mul(a, b); }
inline simd::Vec<uint16_t> widen8(const uint8_t* p) noexcept { return simd::widen_lo(simd::load_lo(p)); }

template <class Op> struct Scaled<uint8_t, Half8Scaler, Op> {
    Half8Scaler sc;
    Op op;
    static constexpr int block = 8;
    template <class... X> uint8_t operator()(const X&... x) const noexcept { return sc(op(x...)); }
    // two vectors (Add, Mul)
    template <class O = Op>
    void block_op(const uint8_t* a, const uint8_t* b, uint8_t* d) const noexcept {
        simd::store_lo(d, sc.vec(vec16(O{}, widen8(a), widen8(b))));
    }
    // a vector and a constant (AddC, MulC)
    template <class O = Op>
    void block_op(const uint8_t* a, uint8_t* d) const noexcept {
        simd::store_lo(d, sc.vec(vec16(op.op, widen8(a), simd::dup(uint16_t(op.val)))));
    }
};

// The 8-bit scaler policy: binary16 for 1 <= k <= KMax, the exact integer
// rule otherwise.
template <int KMax> struct Half8Rule {
    template <class D, class F> static void run(int k, double, F&& f) noexcept {
        static_assert(std::is_same_v<D, uint8_t>);
        if (k >= 1 && k <= KMax) {
            const IntScaler<uint8_t, int64_t> s(k);
            const IntScaler<uint8_t, int32_t> t(k);
            f(Half8Scaler{{s, t}, simd::half_from_float(scale_mul_f16(k), simd::RoundMode::nearest)});
        } else {
            with_int_scaler<D>(k, f);
        }
    }
};

// Saturating (unscaled) integer results: the exact value clamped to Out.
template <class Out, class Op> struct Saturated {
    Op op;
    template <class... X> Out operator()(const X&... x) const noexcept {
        return IntScaler<Out>::clamp(static_cast<int64_t>(op(x...)));  // no 64-bit Out here
    }
};

// ---------------------------------------------------------------------------
// Floating-point rules: one IEEE operation per part, in the element precision.
// ---------------------------------------------------------------------------

struct AddF {
    template <class V> static V vec(V a, V b) noexcept { return simd::add(a, b); }
    template <class T> T operator()(T a, T b) const noexcept {
        if constexpr (is_complex_v<T>) return T{a.re + b.re, a.im + b.im};
        else return a + b;
    }
};

struct SubF { // a - b
    template <class V> static V vec(V a, V b) noexcept { return simd::sub(a, b); }
    template <class T> T operator()(T a, T b) const noexcept {
        if constexpr (is_complex_v<T>) return T{a.re - b.re, a.im - b.im};
        else return a - b;
    }
};
struct MulF {
    template <class V> static V vec(V a, V b) noexcept { return simd::mul(a, b); }
    template <class T> T operator()(T a, T b) const noexcept { return a * b; }
};


// Saturating integer sums and differences (SQADD/UQADD, SQSUB/UQSUB).
template <class T> struct SatAdd {
    template <class V> static V vec(V a, V b) noexcept { return simd::adds(a, b); }
    T operator()(T a, T b) const noexcept { return IntScaler<T>::clamp(int64_t(a) + int64_t(b)); }
};
template <class T> struct SatSub { // a - b
    template <class V> static V vec(V a, V b) noexcept { return simd::subs(a, b); }
    T operator()(T a, T b) const noexcept { return IntScaler<T>::clamp(int64_t(a) - int64_t(b)); }
};

// Op with its operands swapped (Sub's src2 - src1), scalar and vector.
template <class Op> struct Swapped {
    template <class V> static V vec(V a, V b) noexcept { return Op::vec(b, a); }
    template <class T> T operator()(T a, T b) const noexcept { return Op{}(b, a); }
};

// Part-wise IEEE operations on whole registers: Op(a, b) lane by lane, the
// complex records as their interleaved parts.
template <class T, class Op> struct VecPartwise : Op {
    using P = part_type<T>;
    static constexpr int per_reg = simd::Vec<P>::lanes / (is_complex_v<T> ? 2 : 1);
    static constexpr int regs = 4;
    static constexpr int block = regs * per_reg;
    void block_op(const T* a, const T* b, T* d) const noexcept {
        const P* x = reinterpret_cast<const P*>(a);
        const P* y = reinterpret_cast<const P*>(b);
        P* z = reinterpret_cast<P*>(d);
        constexpr int L = simd::Vec<P>::lanes;
        simd::Vec<P> r[regs];
        for (int j = 0; j < regs; ++j) r[j] = Op::vec(simd::load(x + j * L), simd::load(y + j * L));
        for (int j = 0; j < regs; ++j) simd::store(z + j * L, r[j]);
    }
};


// A real vector and a constant: Op(src, val), or Op(val, src) for the
// reversed forms, with the constant broadcast into a register once per call.
template <class T, class Op, bool ValFirst = false> struct VecConst {
    T val;
    static constexpr int block = 2 * simd::Vec<T>::lanes;
    T operator()(T a) const noexcept { return ValFirst ? Op{}(val, a) : Op{}(a, val); }
    void block_op(const T* a, T* d) const noexcept {
        constexpr int L = simd::Vec<T>::lanes;
        const auto v = simd::dup(val);
        const auto x0 = simd::load(a), x1 = simd::load(a + L);
        simd::store(d, ValFirst ? Op::vec(v, x0) : Op::vec(x0, v));
        simd::store(d + L, ValFirst ? Op::vec(v, x1) : Op::vec(x1, v));
    }
};

// ---------------------------------------------------------------------------
// Complex floating-point products. Each part fuses one of its two products
// and rounds the other first (the product in r(...)); which one is part of
// each operation's definition, so each has its own rule.
// ---------------------------------------------------------------------------

// a * b: re = fma(a.re, b.re, -r(a.im*b.im)), im = fma(a.im, b.re, r(a.re*b.im)).
// The vector block de-interleaves two registers of parts per operand (LD2),
// computes the same two fused operations lane by lane and re-interleaves.
template <class C> struct CMulF {
    using P = part_t<C>;
    static constexpr int step = simd::Vec<P>::lanes; // complex elements per LD2
    static constexpr int block = 2 * step;
    C operator()(const C& a, const C& b) const noexcept {
        return C{std::fma(a.re, b.re, -(a.im * b.im)), std::fma(a.im, b.re, a.re * b.im)};
    }
    static simd::Vec2<P> product(const simd::Vec2<P>& x, const simd::Vec2<P>& y) noexcept {
        simd::Vec2<P> r;
        r.v[0] = simd::fmla(simd::neg(simd::mul(x.v[1], y.v[1])), x.v[0], y.v[0]);
        r.v[1] = simd::fmla(simd::mul(x.v[0], y.v[1]), x.v[1], y.v[0]);
        return r;
    }
    void block_op(const C* a, const C* b, C* d) const noexcept {
        const auto r0 = product(simd::load2(&a[0].re), simd::load2(&b[0].re));
        const auto r1 = product(simd::load2(&a[step].re), simd::load2(&b[step].re));
        simd::store2(&d[0].re, r0);
        simd::store2(&d[step].re, r1);
    }
};

// A real vector times a complex one: two products.
struct RealCMulF {
    template <class T, class C> C operator()(T a, const C& b) const noexcept { return C{a * b.re, a * b.im}; }
};

// The exact integer result stored as a floating-point value (Add_16s32f,
// Sub_16s32f, Mul_16s32f): one conversion, rounded to nearest.
template <class Out, class Op> struct ToFloat {
    Op op;
    template <class... X> Out operator()(const X&... x) const noexcept { return static_cast<Out>(op(x...)); }
};

// Absolute values: the saturating integer one and the sign-bit clear.
struct AbsV {
    template <class T> T operator()(T x) const noexcept {
        if constexpr (std::is_floating_point_v<T>) {
            using W = bits_t<T>;
            constexpr W sign = W(1) << (8 * sizeof(T) - 1);
            return std::bit_cast<T>(W(std::bit_cast<W>(x) & ~sign));
        } else {
            return x == std::numeric_limits<T>::min() ? std::numeric_limits<T>::max() : (x < 0 ? T(-x) : x);
        }
    }
};

}  // namespace daxo::sig::arith

// Register blocks of the scaled forms with double-width exact values.
#include "signal/arith/lanes.h"
