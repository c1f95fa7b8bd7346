// Thresholds: clamps to a level (LT, GT), replacements by a value (LTVal,
// GTVal, LTValGTVal), magnitude clamps that keep the sign (LTAbs, GTAbs),
// replacement of small magnitudes (LTAbsVal), the complex forms that compare
// the magnitude, and the dispatchers that pick LT or GT by a DaxoCmpOp.
//
// Every element follows one rule whatever its position. The real LT and GT
// of floating-point elements are max(x, level) and min(x, level) with the
// processor's rules (a NaN level or element gives NaN; LT with level +0 turns
// -0 into +0, GT with level -0 turns +0 into -0). The complex LT and GT form
// the magnitude and the scaled parts in double from the float parts and round
// once, so no square overflows or underflows; zero and infinite elements are
// copied.
#include <limits>

#include "signal/arith/ops.h"

using namespace daxo::sig;
namespace simd = daxo::simd;

namespace daxo::sig::threshold_detail {

// A lane-wise rule R (scalar(x) and vec(v)) run over two registers per step.
template <class T, class R> struct Lanes : R {
    // L is the lane count of one register of T. block is the number of elements one block_op call
    // consumes (two registers), and operator() handles one element by itself.
    static constexpr int L = simd::Vec<T>::lanes;
    static constexpr int block = 2 * L;
    // A single element goes through R::scalar, which must give the same result as R::vec gives for
    // a lane.
    T operator()(T x) const noexcept { return R::scalar(x); }
    void block_op(const T* s, T* d) const noexcept {
        // Both registers are loaded before either store. The in-place wrappers pass the same
        // pointer as s and d, so the block's input is read before it is overwritten.
        const auto x0 = simd::load(s), x1 = simd::load(s + L);
        simd::store(d, R::vec(x0));
        simd::store(d + L, R::vec(x1));
    }
};

template <class T> using V = simd::Vec<T>;
template <class T> using Mask = simd::Vec<simd::mask_t<T>>;
// is_fp picks the floating-point branch of each rule at compile time.
template <class T> constexpr bool is_fp = std::is_floating_point_v<T>;

// x < level -> level (max), x > level -> level (min).
template <class T> struct ClampLT {
    T level;
    T scalar(T x) const noexcept {
        // A comparison x < level is false when either operand is NaN and would copy x.
        // Floating-point elements therefore use simd::emu::fmax_, so a NaN gives NaN as the header
        // requires. For integers with level 5, 3 becomes 5 and 7 stays 7.
        if constexpr (is_fp<T>) return simd::emu::fmax_(x, level);
        else return x < level ? level : x;
    }
    // dup broadcasts level to every lane, and max then clamps each lane on its own.
    V<T> vec(V<T> x) const noexcept { return simd::max(x, simd::dup(level)); }
};
template <class T> struct ClampGT {
    T level;
    T scalar(T x) const noexcept {
        // This mirrors ClampLT. For integers with level 100, 120 becomes 100 and 80 stays.
        if constexpr (is_fp<T>) return simd::emu::fmin_(x, level);
        else return x > level ? level : x;
    }
    V<T> vec(V<T> x) const noexcept { return simd::min(x, simd::dup(level)); }
};

// Replacement by a value; NaN elements fail every test and are copied.
template <class T> struct ValLT {
    T level, value;
    // Example with level 0 and value -1: -3 becomes -1, and 0 and NaN are copied because neither
    // is less than 0.
    T scalar(T x) const noexcept { return x < level ? value : x; }
    // cmlt sets every bit of a lane where x < level, and bsl takes value in those lanes and x in
    // the others.
    V<T> vec(V<T> x) const noexcept { return simd::bsl(simd::cmlt(x, simd::dup(level)), simd::dup(value), x); }
};
template <class T> struct ValGT {
    T level, value;
    T scalar(T x) const noexcept { return x > level ? value : x; }
    V<T> vec(V<T> x) const noexcept { return simd::bsl(simd::cmgt(x, simd::dup(level)), simd::dup(value), x); }
};
template <class T> struct ValLTGT {
    T lt, vlt, gt, vgt;
    // The bounds check keeps lt <= gt, so x < lt and x > gt cannot both hold. Example with lt 0,
    // vlt -1, gt 10, vgt 11: -5 becomes -1, 15 becomes 11 and 5 stays.
    T scalar(T x) const noexcept { return x < lt ? vlt : (x > gt ? vgt : x); }
    V<T> vec(V<T> x) const noexcept {
        const auto hi = simd::bsl(simd::cmgt(x, simd::dup(gt)), simd::dup(vgt), x);
        // The GT replacement is applied first and the LT select is applied over it, so LT wins in
        // any lane where both masks are set, in the same order as scalar.
        return simd::bsl(simd::cmlt(x, simd::dup(lt)), simd::dup(vlt), hi);
    }
};

// The magnitude of an integer element as an unsigned value (exact: the most
// negative element has magnitude 2^(w-1)); of a float, its absolute value.
template <class T> auto magnitude(T x) noexcept {
    // Floating-point magnitude is fabs, which also clears the sign of -0.0 and NaN.
    if constexpr (is_fp<T>) return std::fabs(x);
    else return static_cast<std::make_unsigned_t<T>>(x < 0 ? std::make_unsigned_t<T>(0) - std::make_unsigned_t<T>(x) : x);
}
// The vector integer abs of the most negative lane wraps to itself. Read as unsigned it is
// 2^(w-1), e.g. int16 -32768 gives 32768, the same as the scalar magnitude.
template <class T> auto magnitude(V<T> x) noexcept {
    if constexpr (is_fp<T>) return simd::abs(x);
    else return simd::reinterpret<simd::mask_t<T>>(simd::abs(x)); // abs wraps: 2^(w-1) as unsigned
}
// The level as it compares with magnitude() (level >= 0 is checked).
template <class T> auto mag_level(T level) noexcept {
    // The cast of a non-negative integer level to unsigned keeps its value, so both sides of the
    // comparison are unsigned.
    if constexpr (is_fp<T>) return level;
    else return static_cast<std::make_unsigned_t<T>>(level);
}
// +level for x >= 0, -level otherwise (NaN included).
template <class T> V<T> signed_level(V<T> x, T level) noexcept {
    // cmge is false for NaN, so NaN gets -level, while -0.0 >= 0 holds and gets +level. Example
    // with level 4: -1 becomes -4 and 2 becomes 4.
    return simd::bsl(simd::cmge(x, simd::zero<T>()), simd::dup(level), simd::dup(T(-level)));
}

// Replaced when the magnitude is not at least the level (NaN included).
template <class T> struct AbsLT {
    T level;
    // The negated test replaces NaN, since every comparison with NaN is false, and NaN takes
    // -level just as in signed_level. For int16 with level 10, -3 becomes -10, 12 stays, and
    // -32768 (magnitude 32768) stays.
    T scalar(T x) const noexcept { return !(magnitude(x) >= mag_level(level)) ? (x >= 0 ? level : T(-level)) : x; }
    V<T> vec(V<T> x) const noexcept {
        // keep is set in lanes whose magnitude reaches the level, and bsl copies x there and puts
        // the signed level in the other lanes.
        const auto keep = simd::cmge(magnitude<T>(x), simd::dup(mag_level(level)));
        return simd::bsl(simd::reinterpret<simd::mask_t<T>>(keep), x, signed_level(x, level));
    }
};
// Replaced when the level is not at least the magnitude (NaN included).
template <class T> struct AbsGT {
    T level;
    // This is the opposite side of AbsLT. With level 10, -15 becomes -10 and 7 stays. For int16,
    // -32768 has magnitude 32768 > 10 and becomes -10.
    T scalar(T x) const noexcept { return !(mag_level(level) >= magnitude(x)) ? (x >= 0 ? level : T(-level)) : x; }
    V<T> vec(V<T> x) const noexcept {
        // The operands are swapped relative to AbsLT, so the lanes kept are those with level >=
        // magnitude.
        const auto keep = simd::cmge(simd::dup(mag_level(level)), magnitude<T>(x));
        return simd::bsl(simd::reinterpret<simd::mask_t<T>>(keep), x, signed_level(x, level));
    }
};
// |x| < level -> value, the integer magnitude saturated (the most negative
// element counts as the largest positive one); NaN is copied.
template <class T> struct AbsValLT {
    T level, value;
    // The most negative integer is tested first because its negation does not fit in T. Mapping it
    // to max() makes its magnitude no smaller than any level, so it is copied, e.g. int16 -32768
    // counts as 32767. For floats, fabs(NaN) < level is false and NaN is copied.
    T scalar(T x) const noexcept {
        if constexpr (is_fp<T>) return std::fabs(x) < level ? value : x;
        else return (x == std::numeric_limits<T>::min() ? std::numeric_limits<T>::max() : T(x < 0 ? -x : x)) < level ? value : x;
    }
    V<T> vec(V<T> x) const noexcept {
        // qabs saturates -32768 to 32767 for int16, which matches the scalar branch. The lambda
        // chooses fabs or qabs at compile time.
        const auto m = [&] { if constexpr (is_fp<T>) return simd::abs(x); else return simd::qabs(x); }();
        // The comparison is signed, and value goes into lanes whose magnitude is below the level.
        return simd::bsl(simd::cmlt(m, simd::dup(level)), simd::dup(value), x);
    }
};

// apply wraps the rule in Lanes and passes level_st on to frame::unary_checked. The default means
// that rules with no condition on their levels report no level error.
template <class T, class R> DaxoStatus apply(const T* src, T* dst, int len, R rule, DaxoStatus level_st = DAXO_STS_NO_ERR) noexcept {
    return frame::unary_checked(src, dst, len, Lanes<T, R>{rule}, level_st);
}
// A NaN level compares false here and reports no error. A level of -0.0 is also accepted.
inline DaxoStatus negative(auto level) noexcept { return level < 0 ? DAXO_STS_THRESH_NEG_LEVEL_ERR : DAXO_STS_NO_ERR; }
// Equal bounds are accepted, and a NaN bound reports no error.
inline DaxoStatus bounds(auto lt, auto gt) noexcept { return lt > gt ? DAXO_STS_THRESH_BOUNDS_ERR : DAXO_STS_NO_ERR; }

// ---- complex -----------------------------------------------------------------------

// LTVal / GTVal: the squared magnitude g = fma(re, re, r(im*im)) against
// level^2 rounded to float; NaN parts fail the test and are copied.
template <bool Less> struct CValue {
    // load2 splits four interleaved complex values into a register of real parts and a register of
    // imaginary parts, so one block is four elements.
    static constexpr int block = 4;
    // l2 is the squared level, formed in float by the callers. Comparing against it avoids a
    // square root; e.g. level 3 gives 9.
    float l2;
    Daxo32fc value;
    // Equality is never a hit, and a NaN g fails both tests. With level 2 (l2 4), z = (1, 1) gives
    // g = 2, which is a hit for LT and not for GT.
    bool hit(float g) const noexcept { return Less ? l2 > g : g > l2; }
    // im*im is rounded first and then fused with re*re. fmla(mul(im, im), re, re) in block_op
    // forms the same sum, so lanes match single elements.
    Daxo32fc operator()(const Daxo32fc& z) const noexcept { return hit(std::fma(z.re, z.re, z.im * z.im)) ? value : z; }
    void block_op(const Daxo32fc* s, Daxo32fc* d) const noexcept {
        auto x = simd::load2(&s[0].re);
        const auto g = simd::fmla(simd::mul(x.v[1], x.v[1]), x.v[0], x.v[0]);
        const auto L = simd::dup(l2);
        // LT masks the lanes where l2 > g, and GT masks those where g > l2.
        const auto m = Less ? simd::cmgt(L, g) : simd::cmgt(g, L);
        // One mask selects both parts, so an element is either replaced whole or copied whole.
        x.v[0] = simd::bsl(m, simd::dup(value.re), x.v[0]);
        x.v[1] = simd::bsl(m, simd::dup(value.im), x.v[1]);
        // store2 interleaves the real and imaginary parts back into complex order.
        simd::store2(&d[0].re, x);
    }
};

// LT / GT: m = |z| in double; an element with 0 < m < level (LT) or
// level < m < inf (GT) becomes (re, im) * (level / m), formed in double and
// rounded once to float.
template <bool Less> struct CClamp {
    static constexpr int block = 4;
    float level;
    // m > 0 excludes zero, which cannot be scaled, and m < HUGE_VAL excludes infinity. A NaN m
    // fails every comparison and is copied.
    bool hit(double m) const noexcept { return Less ? (m < double(level) && m > 0.0) : (m > double(level) && m < HUGE_VAL); }
    Daxo32fc operator()(const Daxo32fc& z) const noexcept {
        // The squares of float parts fit in double, since the largest is about 1.2e77. Example: z
        // = (3, 4) with LT level 10 gives m = 5 and t = 2, so the result is (6, 8).
        const double re = z.re, im = z.im, m = std::sqrt(re * re + im * im);
        if (!hit(m)) return z;
        // Scaling both parts by level / m keeps the element's direction and sets its magnitude to
        // the level.
        const double t = double(level) / m;
        return Daxo32fc{static_cast<float>(re * t), static_cast<float>(im * t)};
    }
    using VD = simd::Vec<double>;
    // half handles two complex elements widened to double. It forms the scaled parts for every
    // lane and returns the mask that decides which lanes use them.
    simd::Vec<uint64_t> half(VD re, VD im, VD& sre, VD& sim) const noexcept {
        const VD m = simd::sqrt(simd::add(simd::mul(re, re), simd::mul(im, im)));
        const VD l = simd::dup(double(level));
        // The two comparisons joined by and_ are the lane form of hit.
        const auto mask = Less ? simd::and_(simd::cmlt(m, l), simd::cmgt(m, simd::zero<double>()))
                               : simd::and_(simd::cmgt(m, l), simd::cmlt(m, simd::dup(double(HUGE_VAL))));
        // t is formed for every lane. Where m is zero, infinite or NaN the quotient is not finite,
        // but those lanes are masked off and never stored.
        const VD t = simd::div(l, m);
        sre = simd::mul(re, t);
        sim = simd::mul(im, t);
        return mask;
    }
    void block_op(const Daxo32fc* s, Daxo32fc* d) const noexcept {
        auto x = simd::load2(&s[0].re);
        VD r0, i0, r1, i1;
        // cvt_lo widens the two lower float lanes of each part and cvt_hi the two upper lanes, so
        // m0 covers elements 0 and 1 and m1 covers elements 2 and 3.
        const auto m0 = half(simd::cvt_lo(x.v[0]), simd::cvt_lo(x.v[1]), r0, i0);
        const auto m1 = half(simd::cvt_hi(x.v[0]), simd::cvt_hi(x.v[1]), r1, i1);
        // the low 32 bits of each 64-bit mask, in element order
        const auto m = simd::reinterpret<uint32_t>(simd::uzp1(simd::reinterpret<float>(m0), simd::reinterpret<float>(m1)));
        // cvt_narrow rounds r0 into the low half and cvt_narrow_hi adds r1 in the high half, which
        // gives four floats in element order, each rounded once.
        x.v[0] = simd::bsl(m, simd::cvt_narrow_hi(simd::cvt_narrow(r0), r1), x.v[0]);
        x.v[1] = simd::bsl(m, simd::cvt_narrow_hi(simd::cvt_narrow(i0), i1), x.v[1]);
        simd::store2(&d[0].re, x);
    }
};

} // namespace daxo::sig::threshold_detail

using namespace daxo::sig::threshold_detail;

extern "C" {

// ---- LT, GT ----------------------------------------------------------------------------
DaxoStatus DAXOS_Threshold_LT_16s(const int16_t* src, int16_t* dst, int len, int16_t level) { return apply(src, dst, len, ClampLT<int16_t>{level}); }
// The real LT and GT entry points need no level check, since any level is a valid clamp.
DaxoStatus DAXOS_Threshold_LT_32s(const int32_t* src, int32_t* dst, int len, int32_t level) { return apply(src, dst, len, ClampLT<int32_t>{level}); }
DaxoStatus DAXOS_Threshold_LT_32f(const float* src, float* dst, int len, float level) { return apply(src, dst, len, ClampLT<float>{level}); }
DaxoStatus DAXOS_Threshold_LT_64f(const double* src, double* dst, int len, double level) { return apply(src, dst, len, ClampLT<double>{level}); }
// The complex forms call frame::unary_checked with CClamp directly, because it has its own
// block_op and element operator. A negative level is reported through negative().
DaxoStatus DAXOS_Threshold_LT_32fc(const Daxo32fc* src, Daxo32fc* dst, int len, float level) { return frame::unary_checked(src, dst, len, CClamp<true>{level}, negative(level)); }
DaxoStatus DAXOS_Threshold_GT_16s(const int16_t* src, int16_t* dst, int len, int16_t level) { return apply(src, dst, len, ClampGT<int16_t>{level}); }
DaxoStatus DAXOS_Threshold_GT_32s(const int32_t* src, int32_t* dst, int len, int32_t level) { return apply(src, dst, len, ClampGT<int32_t>{level}); }
DaxoStatus DAXOS_Threshold_GT_32f(const float* src, float* dst, int len, float level) { return apply(src, dst, len, ClampGT<float>{level}); }
DaxoStatus DAXOS_Threshold_GT_64f(const double* src, double* dst, int len, double level) { return apply(src, dst, len, ClampGT<double>{level}); }
DaxoStatus DAXOS_Threshold_GT_32fc(const Daxo32fc* src, Daxo32fc* dst, int len, float level) { return frame::unary_checked(src, dst, len, CClamp<false>{level}, negative(level)); }
// In-place forms pass the same pointer as source and destination to the out-of-place function.
DaxoStatus DAXOS_Threshold_LT_16s_I(int16_t* srcDst, int len, int16_t level) { return DAXOS_Threshold_LT_16s(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_LT_32s_I(int32_t* srcDst, int len, int32_t level) { return DAXOS_Threshold_LT_32s(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_LT_32f_I(float* srcDst, int len, float level) { return DAXOS_Threshold_LT_32f(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_LT_64f_I(double* srcDst, int len, double level) { return DAXOS_Threshold_LT_64f(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_LT_32fc_I(Daxo32fc* srcDst, int len, float level) { return DAXOS_Threshold_LT_32fc(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_GT_16s_I(int16_t* srcDst, int len, int16_t level) { return DAXOS_Threshold_GT_16s(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_GT_32s_I(int32_t* srcDst, int len, int32_t level) { return DAXOS_Threshold_GT_32s(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_GT_32f_I(float* srcDst, int len, float level) { return DAXOS_Threshold_GT_32f(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_GT_64f_I(double* srcDst, int len, double level) { return DAXOS_Threshold_GT_64f(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_GT_32fc_I(Daxo32fc* srcDst, int len, float level) { return DAXOS_Threshold_GT_32fc(srcDst, srcDst, len, level); }

// ---- dispatchers: the operator first, then LT (0) or GT (4) ------------------------------------
DaxoStatus DAXOS_Threshold_16s(const int16_t* src, int16_t* dst, int len, int16_t level, DaxoCmpOp relOp) {
    // Any relOp other than the two accepted returns DAXO_STS_BAD_ARG_ERR without calling either
    // threshold function.
    return relOp == DAXO_CMP_LESS ? DAXOS_Threshold_LT_16s(src, dst, len, level) : relOp == DAXO_CMP_GREATER ? DAXOS_Threshold_GT_16s(src, dst, len, level) : DAXO_STS_BAD_ARG_ERR;
}
DaxoStatus DAXOS_Threshold_32f(const float* src, float* dst, int len, float level, DaxoCmpOp relOp) {
    return relOp == DAXO_CMP_LESS ? DAXOS_Threshold_LT_32f(src, dst, len, level) : relOp == DAXO_CMP_GREATER ? DAXOS_Threshold_GT_32f(src, dst, len, level) : DAXO_STS_BAD_ARG_ERR;
}
DaxoStatus DAXOS_Threshold_64f(const double* src, double* dst, int len, double level, DaxoCmpOp relOp) {
    return relOp == DAXO_CMP_LESS ? DAXOS_Threshold_LT_64f(src, dst, len, level) : relOp == DAXO_CMP_GREATER ? DAXOS_Threshold_GT_64f(src, dst, len, level) : DAXO_STS_BAD_ARG_ERR;
}
DaxoStatus DAXOS_Threshold_32fc(const Daxo32fc* src, Daxo32fc* dst, int len, float level, DaxoCmpOp relOp) {
    return relOp == DAXO_CMP_LESS ? DAXOS_Threshold_LT_32fc(src, dst, len, level) : relOp == DAXO_CMP_GREATER ? DAXOS_Threshold_GT_32fc(src, dst, len, level) : DAXO_STS_BAD_ARG_ERR;
}
// The in-place dispatchers reuse the out-of-place ones with srcDst as both arrays.
DaxoStatus DAXOS_Threshold_16s_I(int16_t* srcDst, int len, int16_t level, DaxoCmpOp relOp) { return DAXOS_Threshold_16s(srcDst, srcDst, len, level, relOp); }
DaxoStatus DAXOS_Threshold_32f_I(float* srcDst, int len, float level, DaxoCmpOp relOp) { return DAXOS_Threshold_32f(srcDst, srcDst, len, level, relOp); }
DaxoStatus DAXOS_Threshold_64f_I(double* srcDst, int len, double level, DaxoCmpOp relOp) { return DAXOS_Threshold_64f(srcDst, srcDst, len, level, relOp); }
DaxoStatus DAXOS_Threshold_32fc_I(Daxo32fc* srcDst, int len, float level, DaxoCmpOp relOp) { return DAXOS_Threshold_32fc(srcDst, srcDst, len, level, relOp); }

// ---- LTVal, GTVal ------------------------------------------------------------------------------
DaxoStatus DAXOS_Threshold_LTVal_16s(const int16_t* src, int16_t* dst, int len, int16_t level, int16_t value) { return apply(src, dst, len, ValLT<int16_t>{level, value}); }
DaxoStatus DAXOS_Threshold_LTVal_32f(const float* src, float* dst, int len, float level, float value) { return apply(src, dst, len, ValLT<float>{level, value}); }
DaxoStatus DAXOS_Threshold_LTVal_64f(const double* src, double* dst, int len, double level, double value) { return apply(src, dst, len, ValLT<double>{level, value}); }
// level * level is rounded in float. A level of 1e20 gives l2 = inf, so LTVal then replaces every
// element with a finite g, and GTVal replaces none because g > inf is never true.
DaxoStatus DAXOS_Threshold_LTVal_32fc(const Daxo32fc* src, Daxo32fc* dst, int len, float level, Daxo32fc value) { return frame::unary_checked(src, dst, len, CValue<true>{level * level, value}, negative(level)); }
DaxoStatus DAXOS_Threshold_GTVal_16s(const int16_t* src, int16_t* dst, int len, int16_t level, int16_t value) { return apply(src, dst, len, ValGT<int16_t>{level, value}); }
DaxoStatus DAXOS_Threshold_GTVal_32f(const float* src, float* dst, int len, float level, float value) { return apply(src, dst, len, ValGT<float>{level, value}); }
DaxoStatus DAXOS_Threshold_GTVal_64f(const double* src, double* dst, int len, double level, double value) { return apply(src, dst, len, ValGT<double>{level, value}); }
// The squared level is compared with g > l2, so equal magnitudes are copied.
DaxoStatus DAXOS_Threshold_GTVal_32fc(const Daxo32fc* src, Daxo32fc* dst, int len, float level, Daxo32fc value) { return frame::unary_checked(src, dst, len, CValue<false>{level * level, value}, negative(level)); }
DaxoStatus DAXOS_Threshold_LTVal_16s_I(int16_t* srcDst, int len, int16_t level, int16_t value) { return DAXOS_Threshold_LTVal_16s(srcDst, srcDst, len, level, value); }
DaxoStatus DAXOS_Threshold_LTVal_32f_I(float* srcDst, int len, float level, float value) { return DAXOS_Threshold_LTVal_32f(srcDst, srcDst, len, level, value); }
DaxoStatus DAXOS_Threshold_LTVal_64f_I(double* srcDst, int len, double level, double value) { return DAXOS_Threshold_LTVal_64f(srcDst, srcDst, len, level, value); }
DaxoStatus DAXOS_Threshold_LTVal_32fc_I(Daxo32fc* srcDst, int len, float level, Daxo32fc value) { return DAXOS_Threshold_LTVal_32fc(srcDst, srcDst, len, level, value); }
DaxoStatus DAXOS_Threshold_GTVal_16s_I(int16_t* srcDst, int len, int16_t level, int16_t value) { return DAXOS_Threshold_GTVal_16s(srcDst, srcDst, len, level, value); }
DaxoStatus DAXOS_Threshold_GTVal_32f_I(float* srcDst, int len, float level, float value) { return DAXOS_Threshold_GTVal_32f(srcDst, srcDst, len, level, value); }
DaxoStatus DAXOS_Threshold_GTVal_64f_I(double* srcDst, int len, double level, double value) { return DAXOS_Threshold_GTVal_64f(srcDst, srcDst, len, level, value); }
DaxoStatus DAXOS_Threshold_GTVal_32fc_I(Daxo32fc* srcDst, int len, float level, Daxo32fc value) { return DAXOS_Threshold_GTVal_32fc(srcDst, srcDst, len, level, value); }

// ---- LTValGTVal: levelLT above levelGT gives 5 --------------------------------------------------------
DaxoStatus DAXOS_Threshold_LTValGTVal_16s(const int16_t* src, int16_t* dst, int len, int16_t levelLT, int16_t valueLT, int16_t levelGT, int16_t valueGT) { return apply(src, dst, len, ValLTGT<int16_t>{levelLT, valueLT, levelGT, valueGT}, bounds(levelLT, levelGT)); }
// bounds() rejects levelLT > levelGT, and equal levels are accepted.
DaxoStatus DAXOS_Threshold_LTValGTVal_32s(const int32_t* src, int32_t* dst, int len, int32_t levelLT, int32_t valueLT, int32_t levelGT, int32_t valueGT) { return apply(src, dst, len, ValLTGT<int32_t>{levelLT, valueLT, levelGT, valueGT}, bounds(levelLT, levelGT)); }
DaxoStatus DAXOS_Threshold_LTValGTVal_32f(const float* src, float* dst, int len, float levelLT, float valueLT, float levelGT, float valueGT) { return apply(src, dst, len, ValLTGT<float>{levelLT, valueLT, levelGT, valueGT}, bounds(levelLT, levelGT)); }
DaxoStatus DAXOS_Threshold_LTValGTVal_64f(const double* src, double* dst, int len, double levelLT, double valueLT, double levelGT, double valueGT) { return apply(src, dst, len, ValLTGT<double>{levelLT, valueLT, levelGT, valueGT}, bounds(levelLT, levelGT)); }
DaxoStatus DAXOS_Threshold_LTValGTVal_16s_I(int16_t* srcDst, int len, int16_t levelLT, int16_t valueLT, int16_t levelGT, int16_t valueGT) { return DAXOS_Threshold_LTValGTVal_16s(srcDst, srcDst, len, levelLT, valueLT, levelGT, valueGT); }
DaxoStatus DAXOS_Threshold_LTValGTVal_32s_I(int32_t* srcDst, int len, int32_t levelLT, int32_t valueLT, int32_t levelGT, int32_t valueGT) { return DAXOS_Threshold_LTValGTVal_32s(srcDst, srcDst, len, levelLT, valueLT, levelGT, valueGT); }
DaxoStatus DAXOS_Threshold_LTValGTVal_32f_I(float* srcDst, int len, float levelLT, float valueLT, float levelGT, float valueGT) { return DAXOS_Threshold_LTValGTVal_32f(srcDst, srcDst, len, levelLT, valueLT, levelGT, valueGT); }
DaxoStatus DAXOS_Threshold_LTValGTVal_64f_I(double* srcDst, int len, double levelLT, double valueLT, double levelGT, double valueGT) { return DAXOS_Threshold_LTValGTVal_64f(srcDst, srcDst, len, levelLT, valueLT, levelGT, valueGT); }

// ---- magnitudes ----------------------------------------------------------------------------------
DaxoStatus DAXOS_Threshold_LTAbs_16s(const int16_t* src, int16_t* dst, int len, int16_t level) { return apply(src, dst, len, AbsLT<int16_t>{level}, negative(level)); }
// The magnitude forms check that the level is not negative, since signed_level needs a
// non-negative level.
DaxoStatus DAXOS_Threshold_LTAbs_32s(const int32_t* src, int32_t* dst, int len, int32_t level) { return apply(src, dst, len, AbsLT<int32_t>{level}, negative(level)); }
DaxoStatus DAXOS_Threshold_LTAbs_32f(const float* src, float* dst, int len, float level) { return apply(src, dst, len, AbsLT<float>{level}, negative(level)); }
DaxoStatus DAXOS_Threshold_LTAbs_64f(const double* src, double* dst, int len, double level) { return apply(src, dst, len, AbsLT<double>{level}, negative(level)); }
// GTAbs uses the same level check as LTAbs.
DaxoStatus DAXOS_Threshold_GTAbs_16s(const int16_t* src, int16_t* dst, int len, int16_t level) { return apply(src, dst, len, AbsGT<int16_t>{level}, negative(level)); }
DaxoStatus DAXOS_Threshold_GTAbs_32s(const int32_t* src, int32_t* dst, int len, int32_t level) { return apply(src, dst, len, AbsGT<int32_t>{level}, negative(level)); }
DaxoStatus DAXOS_Threshold_GTAbs_32f(const float* src, float* dst, int len, float level) { return apply(src, dst, len, AbsGT<float>{level}, negative(level)); }
DaxoStatus DAXOS_Threshold_GTAbs_64f(const double* src, double* dst, int len, double level) { return apply(src, dst, len, AbsGT<double>{level}, negative(level)); }
// LTAbsVal has no level check. A negative level replaces nothing, because no magnitude is below
// it.
DaxoStatus DAXOS_Threshold_LTAbsVal_16s(const int16_t* src, int16_t* dst, int len, int16_t level, int16_t value) { return apply(src, dst, len, AbsValLT<int16_t>{level, value}); }
DaxoStatus DAXOS_Threshold_LTAbsVal_32s(const int32_t* src, int32_t* dst, int len, int32_t level, int32_t value) { return apply(src, dst, len, AbsValLT<int32_t>{level, value}); }
DaxoStatus DAXOS_Threshold_LTAbsVal_32f(const float* src, float* dst, int len, float level, float value) { return apply(src, dst, len, AbsValLT<float>{level, value}); }
DaxoStatus DAXOS_Threshold_LTAbsVal_64f(const double* src, double* dst, int len, double level, double value) { return apply(src, dst, len, AbsValLT<double>{level, value}); }
// The in-place magnitude forms forward the same pointer as src and dst.
DaxoStatus DAXOS_Threshold_LTAbs_16s_I(int16_t* srcDst, int len, int16_t level) { return DAXOS_Threshold_LTAbs_16s(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_LTAbs_32s_I(int32_t* srcDst, int len, int32_t level) { return DAXOS_Threshold_LTAbs_32s(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_LTAbs_32f_I(float* srcDst, int len, float level) { return DAXOS_Threshold_LTAbs_32f(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_LTAbs_64f_I(double* srcDst, int len, double level) { return DAXOS_Threshold_LTAbs_64f(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_GTAbs_16s_I(int16_t* srcDst, int len, int16_t level) { return DAXOS_Threshold_GTAbs_16s(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_GTAbs_32s_I(int32_t* srcDst, int len, int32_t level) { return DAXOS_Threshold_GTAbs_32s(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_GTAbs_32f_I(float* srcDst, int len, float level) { return DAXOS_Threshold_GTAbs_32f(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_GTAbs_64f_I(double* srcDst, int len, double level) { return DAXOS_Threshold_GTAbs_64f(srcDst, srcDst, len, level); }
DaxoStatus DAXOS_Threshold_LTAbsVal_16s_I(int16_t* srcDst, int len, int16_t level, int16_t value) { return DAXOS_Threshold_LTAbsVal_16s(srcDst, srcDst, len, level, value); }
DaxoStatus DAXOS_Threshold_LTAbsVal_32s_I(int32_t* srcDst, int len, int32_t level, int32_t value) { return DAXOS_Threshold_LTAbsVal_32s(srcDst, srcDst, len, level, value); }
DaxoStatus DAXOS_Threshold_LTAbsVal_32f_I(float* srcDst, int len, float level, float value) { return DAXOS_Threshold_LTAbsVal_32f(srcDst, srcDst, len, level, value); }
// The last in-place form forwards to LTAbsVal_64f like the others.
DaxoStatus DAXOS_Threshold_LTAbsVal_64f_I(double* srcDst, int len, double level, double value) { return DAXOS_Threshold_LTAbsVal_64f(srcDst, srcDst, len, level, value); }

} // extern "C"
