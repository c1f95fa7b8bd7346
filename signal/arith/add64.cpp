// The scaled 64-bit additions: the 65-bit sum v is scaled exactly in integer
// arithmetic (a right shift rounded by the rule, or a saturating left shift),
// so no element depends on floating point. Two elements per register; the
// scalar remainder scales v in 128-bit integers by the same rule.
#include "signal/arith/ops.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;
namespace simd = daxo::simd;

namespace {

template <class T> using V = simd::Vec<T>;

// The regimes of one call: k = 0 saturates, k < 0 shifts the saturated sum
// left with saturation (a sum that saturated keeps its sign, and any shift
// saturates it again), 1 <= k <= 64 shifts the exact sum right with rounding.
// (k beyond 64 runs the scalar rule alone: all zeros, but for the unsigned
// sum's carry at k = 65.)
//
// Right shift: v = lo + 2^64 * c with lo the wrapped 64-bit sum and c the
// sum's top: -1 or 0 (signed: the sign of v) or 0 or 1 (unsigned: the
// carry). Then floor(v / 2^k) = (lo >> k) + c * 2^(64-k), held in 64 bits for
// k >= 1, the k bits shifted out are r = lo mod 2^k, and the rule adds one
// to the quotient when it rounds up: nearest-even when r exceeds half, or
// equals it with an odd quotient; toward zero when v < 0 and r != 0; ties
// toward +infinity when r >= half.
template <class T, Regime R, RoundRule M> struct Sum64 {
    using U = uint64_t;
    static constexpr bool is_signed = std::is_signed_v<T>;
    static constexpr int block = 4;
    static constexpr int ahead = 512;
    ExactScaler<T> exact;
    V<int64_t> count; // ShiftUp: min(-k, 64); ShiftDown: -k
    V<int64_t> top;   // ShiftDown: 64 - k
    V<U> half, mask, one;

    explicit Sum64(int k, RoundRule m) noexcept
        : exact{k, m},
          count(simd::dup(int64_t(k < 0 ? (-k > 64 ? 64 : -k) : -k))),
          top(simd::dup(int64_t(64 - k))),
          half(simd::dup(U(k >= 1 && k <= 64 ? U(1) << (k - 1) : 0))),
          mask(simd::dup(U(k >= 64 ? ~U(0) : (k >= 1 ? (U(1) << k) - 1 : 0)))),
          one(simd::dup(U(1))) {}

    T operator()(i128 v) const noexcept { return exact(v); }

    V<T> scale(V<T> a, V<T> b) const noexcept {
        if constexpr (R == Regime::Saturate || R == Regime::ShiftUp) {
            const V<T> s = simd::adds(a, b);
            if constexpr (R == Regime::ShiftUp) return simd::qshl(s, count);
            else return s;
        } else {
            const V<U> x = simd::reinterpret<U>(a), y = simd::reinterpret<U>(b);
            const V<U> lo = simd::add(x, y);
            V<U> c; // signed: the sign of v in every bit; unsigned: the carry, 0 or 1
            if constexpr (is_signed) {
                // the sign of the exact sum: a's when a and b agree, else the wrapped sum's
                const V<U> s = simd::or_(simd::and_(x, y), simd::and_(simd::xor_(x, y), lo));
                c = simd::reinterpret<U>(simd::shr<63>(simd::reinterpret<int64_t>(s)));
            } else {
                const V<U> s = simd::or_(simd::and_(x, y), simd::bic(simd::or_(x, y), lo));
                c = simd::shr<63>(s);
            }
            const V<U> q = simd::or_(simd::shl(lo, count), simd::shl(c, top));
            const V<U> r = simd::and_(lo, mask);
            V<U> up;
            if constexpr (M == RoundRule::NearestEven) {
                up = simd::or_(simd::cmgt(r, half), simd::and_(simd::cmeq(r, half), simd::cmtst(q, one)));
            } else if constexpr (M == RoundRule::Zero) {
                if constexpr (is_signed) up = simd::bic(c, simd::cmeq(r, simd::zero<U>()));
                else up = simd::zero<U>();
            } else {
                up = simd::cmge(r, half);
            }
            return simd::reinterpret<T>(simd::sub(q, up)); // up is all ones: q + 1
        }
    }
};

// Add_64s_S (two vectors) and AddC_64s_S / AddC_64u_S (a constant), on
// registers of the regime R and rule M.
template <class T, Regime R, RoundRule M> struct Add64 : Sum64<T, R, M> {
    using Sum64<T, R, M>::Sum64;
    T operator()(T a, T b) const noexcept { return this->exact(i128(a) + i128(b)); }
    void block_op(const T* a, const T* b, T* d) const noexcept {
        const auto r0 = this->scale(simd::load(a), simd::load(b));
        const auto r1 = this->scale(simd::load(a + 2), simd::load(b + 2));
        simd::store(d, r0);
        simd::store(d + 2, r1);
    }
};
template <class T, Regime R, RoundRule M> struct AddC64 : Sum64<T, R, M> {
    T val;
    AddC64(int k, RoundRule m, T v) noexcept : Sum64<T, R, M>(k, m), val(v) {}
    T operator()(T a) const noexcept { return this->exact(i128(a) + i128(val)); }
    void block_op(const T* a, T* d) const noexcept {
        const auto c = simd::dup(val);
        const auto r0 = this->scale(simd::load(a), c);
        const auto r1 = this->scale(simd::load(a + 2), c);
        simd::store(d, r0);
        simd::store(d + 2, r1);
    }
};

// Run f with the op of k's regime and the rule, for k <= 64.
template <template <class, Regime, RoundRule> class Op, class T, class F>
void with_sum64(int k, RoundRule rule, F&& f) noexcept {
    if (k == 0) {
        f.template operator()<Op<T, Regime::Saturate, RoundRule::NearestEven>>();
    } else if (k < 0) {
        f.template operator()<Op<T, Regime::ShiftUp, RoundRule::NearestEven>>();
    } else {
        switch (rule) {
        case RoundRule::Zero: f.template operator()<Op<T, Regime::ShiftDown, RoundRule::Zero>>(); break;
        case RoundRule::HalfUp: f.template operator()<Op<T, Regime::ShiftDown, RoundRule::HalfUp>>(); break;
        default: f.template operator()<Op<T, Regime::ShiftDown, RoundRule::NearestEven>>(); break;
        }
    }
}

// The rounding mode is read, never rejected: 0 truncates, 1 rounds ties to
// even, any other value rounds ties toward +infinity.
template <class T>
DaxoStatus addc64(const T* src, T val, T* dst, int len, DaxoRoundMode mode, double scale) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale))) return st;
    const int k = scale_shift(scale);
    const RoundRule rule = round_mode_from_int(mode);
    if (k > 64) {
        const ExactScaler<T> sc{k, rule};
        frame::for_each_unary(src, dst, len, [&](T a) noexcept { return sc(i128(a) + i128(val)); });
    } else {
        with_sum64<AddC64, T>(k, rule, [&]<class Op>() { frame::for_each_unary(src, dst, len, Op(k, rule, val)); });
    }
    return DAXO_STS_NO_ERR;
}

DaxoStatus add64s(const int64_t* src1, const int64_t* src2, int64_t* dst, int len, double scale) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src1, src2, dst), check_scale(scale))) return st;
    const int k = scale_shift(scale);
    if (k > 64) {
        const ExactScaler<int64_t> sc{k, RoundRule::NearestEven};
        frame::for_each_binary(src1, src2, dst, len, [&](int64_t a, int64_t b) noexcept { return sc(i128(a) + i128(b)); });
    } else {
        with_sum64<Add64, int64_t>(k, RoundRule::NearestEven, [&]<class Op>() {
            frame::for_each_binary(src1, src2, dst, len, Op(k, RoundRule::NearestEven));
        });
    }
    return DAXO_STS_NO_ERR;
}

} // namespace

extern "C" {

DaxoStatus DAXOS_Add_64s_S(const int64_t* src1, const int64_t* src2, int64_t* dst, int len, double scale) { return add64s(src1, src2, dst, len, scale); }
DaxoStatus DAXOS_AddC_64s_S(const int64_t* src, int64_t val, int64_t* dst, int len, DaxoRoundMode rndMode, double scale) { return addc64(src, val, dst, len, rndMode, scale); }
DaxoStatus DAXOS_AddC_64u_S(const uint64_t* src, uint64_t val, uint64_t* dst, int len, DaxoRoundMode rndMode, double scale) { return addc64(src, val, dst, len, rndMode, scale); }

} // extern "C"
