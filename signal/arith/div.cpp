// Division: Div (src2 / src1), DivC (src / val), DivCRev (val / src) and
// Div_Round, floating-point, complex and scaled integer forms.
//
// Every element follows one rule whatever its position:
//  - a zero divisor of an integer form gives the bound of the dividend's sign
//    (0 for 0/0) at every scale, and (0, 0) for the complex Div_16sc_S;
//  - scaled results are the quotient in the form's working precision (one
//    IEEE division), times the multiplier 2^-k, rounded half to even (or by
//    the rounding mode of Div_Round) and saturated (scale.h);
//  - Div's complex quotients never overflow or underflow in an intermediate
//    where the quotient itself is finite: Div_32fc works in double from the
//    float parts, Div_64fc keeps the parts' exponents apart from their
//    mantissas, so a tiny part of an operand is kept;
//  - DivC by a complex constant whose |val|^2 is a normal number multiplies
//    each element x by the reciprocal w = conj(val) / |val|^2, with MulC's
//    products in the parts' own format, and so has no such guarantee: where
//    |x| |w| passes the largest finite value a product overflows and a part
//    is infinite even when both parts of the quotient are finite (DivC_32fc
//    of x = (0x1.1d8d48p+66, 0x1.19b8bap+64) by val = (0x1.652b76p-64,
//    0x1.dcb1aap-63) gives an imaginary part of -inf where Div_32fc gives
//    -0x1.e83426p+127; DivC_64fc likewise near 2^1024), and a product below
//    the normal range is rounded to a subnormal. Every other constant (tiny,
//    huge or not finite) divides each element by Div's rule.
// Warning 300 reports zero divisors; it comes from the same pass (WarnFlag).
#include <utility>

#include "signal/arith/fp_narrow.h"
#include "signal/arith/ops.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;
namespace fpn = daxo::sig::arith::fpn;
namespace simd = daxo::simd;

namespace daxo::sig::div_detail {

template <class D> constexpr D zero_bound(auto b) noexcept {
    return b > 0 ? Bounds<D>::hi : (b < 0 ? Bounds<D>::lo : D(0));
}

// ---- floating point ---------------------------------------------------------

// b / a, correctly rounded; zero divisors (either sign) are recorded.
template <class T> struct DivF {
    static constexpr int block = 2 * simd::Vec<T>::lanes;
    WarnFlag<simd::mask_t<T>> zero;
    T operator()(T a, T b) const noexcept {
        zero.add(a == T(0));
        return b / a;
    }
    void block_op(const T* a, const T* b, T* d) const noexcept {
        constexpr int L = simd::Vec<T>::lanes;
        const auto z = simd::zero<T>();
        const auto x0 = simd::load(a), x1 = simd::load(a + L);
        const auto y0 = simd::load(b), y1 = simd::load(b + L);
        zero.add(simd::or_(simd::cmeq(x0, z), simd::cmeq(x1, z)));
        simd::store(d, simd::div(y0, x0));
        simd::store(d + L, simd::div(y1, x1));
    }
};

// Single-precision complex b / a from the parts widened to double: the
// products are exact there, each sum is rounded once, no square can
// overflow or underflow, and the numerators times 1/d carry an error of a
// few units of 2^-53 before the one rounding to float, so each part is
// within one unit of the last place of the float result. d = 0 only for an
// exact zero divisor: (NaN, NaN).
struct DivC32 {
    static constexpr int block = 4;
    WarnFlag<uint64_t> zero;
    Daxo32fc operator()(const Daxo32fc& a, const Daxo32fc& b) const noexcept {
        const double ar = a.re, ai = a.im, br = b.re, bi = b.im;
        const double d = ar * ar + ai * ai, r = 1.0 / d;
        zero.add(d == 0.0);
        return Daxo32fc{static_cast<float>((ar * br + ai * bi) * r), static_cast<float>((ar * bi - ai * br) * r)};
    }
    using VD = simd::Vec<double>;
    static void half(VD ar, VD ai, VD br, VD bi, VD& re, VD& im, simd::Vec<uint64_t>& z) noexcept {
        const VD d = simd::add(simd::mul(ar, ar), simd::mul(ai, ai));
        z = simd::or_(z, simd::cmeq(d, simd::zero<double>()));
        const VD r = simd::div(simd::dup(1.0), d);
        re = simd::mul(simd::add(simd::mul(ar, br), simd::mul(ai, bi)), r);
        im = simd::mul(simd::sub(simd::mul(ar, bi), simd::mul(ai, br)), r);
    }
    void block_op(const Daxo32fc* a, const Daxo32fc* b, Daxo32fc* dst) const noexcept {
        const auto x = simd::load2(&a[0].re), y = simd::load2(&b[0].re);
        VD re0, im0, re1, im1;
        auto z = simd::zero<uint64_t>();
        half(simd::cvt_lo(x.v[0]), simd::cvt_lo(x.v[1]), simd::cvt_lo(y.v[0]), simd::cvt_lo(y.v[1]), re0, im0, z);
        half(simd::cvt_hi(x.v[0]), simd::cvt_hi(x.v[1]), simd::cvt_hi(y.v[0]), simd::cvt_hi(y.v[1]), re1, im1, z);
        zero.add(z);
        simd::Vec2<float> r;
        r.v[0] = simd::cvt_narrow_hi(simd::cvt_narrow(re0), re1);
        r.v[1] = simd::cvt_narrow_hi(simd::cvt_narrow(im0), im1);
        simd::store2(&dst[0].re, r);
    }
};

// ---- double complex quotients --------------------------------------------------
//
// Each part of both operands is split into m * 2^e with |m| in [1, 2), and
// every product, sum and the final scaling is carried out on the mantissas
// with the exponents kept apart as integers, so no intermediate overflows or
// underflows and no part, however far below the other, is flushed. Where
// the plain formula's intermediates all stay in the normal range the
// result is the plain formula's, bit for bit: every step is that step of
// the plain formula times an exact power of two. Every step is a select,
// an integer operation or one IEEE operation per element, so a vector form
// computes the same values lane by lane.
namespace c64 {

// The exponent of a zero part: below every sum of two real exponents.
inline constexpr int64_t kZeroExp = -(int64_t(1) << 20);

struct Split {
    double m;   // in [1, 2) with the sign of x; x itself for a zero
    int64_t e;  // kZeroExp for a zero
};

// A finite x as m * 2^e (exact; subnormals are first scaled by 2^54).
inline Split split(double x) noexcept {
    const bool sub = std::fabs(x) < 0x1p-1022;
    const uint64_t bits = std::bit_cast<uint64_t>(sub ? x * 0x1p54 : x);
    const int64_t e = int64_t((bits >> 52) & 0x7FF) - 1023 - (sub ? 54 : 0);
    const double m = std::bit_cast<double>((bits & 0x800FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
    return x == 0.0 ? Split{x, kZeroExp} : Split{m, e};
}

// 2^k for -1074 <= k <= 1023 (subnormal below -1022).
inline double pow2(int64_t k) noexcept {
    return std::bit_cast<double>(k >= -1022 ? uint64_t(k + 1023) << 52 : uint64_t(1) << (k + 1074));
}

// x 2^ex + s y 2^ey (s = +-1) as N 2^E, E = max(ex, ey): the term that sets
// E has a mantissa product in [1, 4), so a term 2^200 or more below it
// cannot change the rounded sum and is shifted by 2^-200 only.
struct Scaled {
    double n;
    int64_t e;
};
inline Scaled sum2(double x, int64_t ex, double y, int64_t ey, double s) noexcept {
    const int64_t E = ex > ey ? ex : ey;
    auto shift = [E](int64_t e) { return pow2(e - E < -200 ? -200 : e - E); };
    return {x * shift(ex) + s * (y * shift(ey)), E};
}

// y 2^k with one rounding of that product, for |y| in [2^-57, 8) or a
// zero: beyond +-900 the first factor 2^+-64 is exact and the second stays
// a power of two that a double holds (a product that rounds to zero or
// overflows does so there).
inline double scale(double y, int64_t k) noexcept {
    const int64_t k1 = k < -900 ? -64 : (k > 900 ? 64 : 0);
    int64_t k2 = k - k1;
    k2 = k2 < -1074 ? -1074 : (k2 > 1023 ? 1023 : k2);
    return (y * pow2(k1)) * pow2(k2);
}

// b / a for finite parts and a non-zero a. The numerators' sums are the
// plain formula's sums of the same products; |N| >= 2^-54 unless N is a
// zero (a cancelling difference of two mantissa products is a multiple of
// 2^-54), and R = 1/D lies in (1/8, 1], so N R suits scale(). N R is
// rounded to 53 bits before it is scaled: a part in the normal range is
// rounded once, but a part in the subnormal range is rounded twice, to 53
// bits and then to the bits the subnormal keeps, and can lie one unit of
// its last place from N R 2^k rounded once: an error of at most 2^-1074
// more than the one rounding would leave.
inline Daxo64fc divide(const Daxo64fc& a, const Daxo64fc& b) noexcept {
    const Split ar = split(a.re), ai = split(a.im), br = split(b.re), bi = split(b.im);
    const Scaled d = sum2(ar.m * ar.m, 2 * ar.e, ai.m * ai.m, 2 * ai.e, 1.0);
    const Scaled nre = sum2(ar.m * br.m, ar.e + br.e, ai.m * bi.m, ai.e + bi.e, 1.0);
    const Scaled nim = sum2(ar.m * bi.m, ar.e + bi.e, ai.m * br.m, ai.e + br.e, -1.0);
    const double r = 1.0 / d.n;
    return Daxo64fc{scale(nre.n * r, nre.e - d.e), scale(nim.n * r, nim.e - d.e)};
}

}  // namespace c64

// Double-precision complex b / a through the reciprocal of |a|^2, free of
// intermediate overflow and underflow (c64 above). Non-finite parts and a
// zero divisor take the plain formula (NaN parts for 0 / 0).
struct DivC64 {
    WarnFlag<uint64_t> zero;
    static Daxo64fc plain(const Daxo64fc& a, const Daxo64fc& b) noexcept {
        const double r = 1.0 / (a.re * a.re + a.im * a.im);
        return Daxo64fc{(a.re * b.re + a.im * b.im) * r, (a.re * b.im - a.im * b.re) * r};
    }
    Daxo64fc operator()(const Daxo64fc& a, const Daxo64fc& b) const noexcept {
        const bool a_zero = a.re == 0.0 && a.im == 0.0;
        zero.add(a_zero);
        if (a_zero || !(std::isfinite(a.re) && std::isfinite(a.im) && std::isfinite(b.re) && std::isfinite(b.im)))
            return plain(a, b);
        return c64::divide(a, b);
    }
    // Parts of magnitude in [2^-191, 2^193) keep every product, sum,
    // reciprocal and quotient of the plain formula normal: the products lie
    // in [2^-382, 2^386), |a|^2 in [2^-382, 2^387), its reciprocal in
    // (2^-387, 2^382], a difference of two products is 0 or at least 2^-434
    // (both are multiples of 2^-434), so the quotients are 0 or between
    // 2^-821 and 2^769. There each step of c64::divide is the plain
    // formula's step times an exact power of two (the shift limit of sum2
    // changes no rounded sum, in any rounding direction: the term it
    // shortens stays below half a unit of the other and keeps its sign),
    // and the plain formula gives the same bits.
    //
    // The test takes a group of four records (the 16 parts of a and b) on
    // registers as the plain formula does, with the top byte of each part:
    // its sign and the biased exponent's high seven bits e7 (exponent =
    // 16 e7 + its low bits). A group passes when every e7 is in [56, 71],
    // parts of magnitude in [2^-127, 2^129), inside the range above. That is
    // (e7 + 72) mod 128 < 16: bits 4..6 of the byte plus 0x48 clear,
    // whatever the sign (bit 7) and the carry into it. Being bits, the
    // tests of several groups are or-ed and made once: doubled, which drops
    // bit 7, the or of the sums has no byte above 31. A group with any other
    // part (zero, tiny, huge, non-finite) takes the rule above element by
    // element, out of line.
    static constexpr int block = 4;
    using VD = simd::Vec<double>;
    using V4 = simd::Vec4<double>;
    using VB = simd::Vec<uint8_t>;
    // the plain formula on the (re, re) / (im, im) registers of two records
    static void plain2(VD ar, VD ai, VD br, VD bi, VD& qr, VD& qi) noexcept {
        const VD r = simd::div(simd::dup(1.0), simd::add(simd::mul(ar, ar), simd::mul(ai, ai)));
        qr = simd::mul(simd::add(simd::mul(ar, br), simd::mul(ai, bi)), r);
        qi = simd::mul(simd::sub(simd::mul(ar, bi), simd::mul(ai, br)), r);
    }
    // Four records of a and of b (LD4: records 0 and 2 in registers 0 and
    // 1, records 1 and 3 in registers 2 and 3), both pointers advanced: their
    // quotients by the plain formula in q (the same layout) and the tested
    // bytes, the top bytes plus 0x48.
    static VB group(const double*& a, const double*& b, V4& q) noexcept {
        const auto g = simd::load4_top(a, b);
        plain2(g.x.v[0], g.x.v[1], g.y.v[0], g.y.v[1], q.v[0], q.v[1]);
        plain2(g.x.v[2], g.x.v[3], g.y.v[2], g.y.v[3], q.v[2], q.v[3]);
        return simd::add(g.top, simd::dup(uint8_t(0x48)));
    }
    // whether a part of the groups whose tested bytes are or-ed in t fails
    static bool outside(VB t) noexcept { return simd::maxv(simd::add(t, t)) > 31; }
    [[gnu::noinline, gnu::cold]] void exact_block(const Daxo64fc* a, const Daxo64fc* b, Daxo64fc* d) const noexcept {
        Daxo64fc sa[block], sb[block];  // d may be b
        for (int i = 0; i < block; ++i) sa[i] = a[i], sb[i] = b[i];
        for (int i = 0; i < block; ++i) d[i] = (*this)(sa[i], sb[i]);
    }
    void block_op(const Daxo64fc* a, const Daxo64fc* b, Daxo64fc* d) const noexcept {
        const double *pa = &a[0].re, *pb = &b[0].re;
        double* pd = &d[0].re;
        V4 q;
        if (outside(group(pa, pb, q))) return exact_block(a, b, d);
        simd::store4_next<0>(pd, q);
    }
    // Runs of kGroups groups: every quotient of a run is formed (and kept
    // on registers) before the one test, and stored after it. Each group's
    // quotients get their own register quad, which the 32 registers of
    // AArch64 hold; 16 registers hold one group.
    static constexpr int kGroups = simd::kVectorRegisters >= 32 ? 4 : 1;
    static constexpr int kRun = 4 * kGroups;
    // The runs of n records (a multiple of kRun) up to the first that fails
    // the test; returns the records done. No call inside the loop, so the
    // pointers stay where the loads and stores advance them.
    template <int... G>
    [[gnu::noinline]] static std::ptrdiff_t clean_runs(std::integer_sequence<int, G...>, const Daxo64fc* a,
                                                       const Daxo64fc* b, Daxo64fc* d, std::ptrdiff_t n) noexcept {
        const double *pa = &a[0].re, *pb = &b[0].re;
        double* pd = &d[0].re;
        const double* const end = pa + 2 * n;
        while (pa != end) {
            V4 q[kGroups];
            VB t[kGroups];
            // each group's quotients formed before the next group is loaded
            ((t[G] = group(pa, pb, q[G]), simd::materialize(q[G].v[0]), simd::materialize(q[G].v[1]),
              simd::materialize(q[G].v[2]), simd::materialize(q[G].v[3])), ...);
            VB u = simd::zero<uint8_t>();
            ((u = simd::or_(u, t[G])), ...);
            if (outside(u)) return (pa - &a[0].re) / 2 - kRun;
            (simd::store4_next<G>(pd, q[G]), ...);
        }
        return n;
    }
    // dst[i] = src2[i] / src1[i] for the whole runs of len records; a run
    // that fails goes group by group through block_op. Returns the records
    // done; the frame's loop takes the rest.
    std::ptrdiff_t runs(const Daxo64fc* a, const Daxo64fc* b, Daxo64fc* d, std::ptrdiff_t len) const noexcept {
        const std::ptrdiff_t full = len - len % kRun;
        std::ptrdiff_t i = 0;
        while (i < full && (i += clean_runs(std::make_integer_sequence<int, kGroups>{}, a + i, b + i, d + i, full - i)) < full) {
            for (int g = 0; g < kGroups; ++g) block_op(a + i + 4 * g, b + i + 4 * g, d + i + 4 * g);
            i += kRun;
        }
        return full;
    }
};

// Div_64fc and Div_64fc_I after their checks (d may be b).
inline DaxoStatus div_64fc(const Daxo64fc* a, const Daxo64fc* b, Daxo64fc* d, int len) noexcept {
    DivC64 op;
    const std::ptrdiff_t done = op.runs(a, b, d, len);
    frame::for_each_binary(a + done, b + done, d + done, len - done, op);
    return op.zero.status(DAXO_STS_DIV_BY_ZERO_WARN);
}

// ---- complex constants ------------------------------------------------------------
//
// DivC multiplies each element by w = conj(v) / |v|^2 where |v|^2 is a
// normal number of the parts' format: 1/|v| then lies in (2^-64, 2^63] for
// floats and (2^-512, 2^511] for doubles, so w is finite and each part's
// rounding error is relative to |w| (a subnormal part of w is far below
// it). Any other constant, tiny, huge or not finite, divides each element
// by the rule of Div for the same format instead, which gives a finite
// quotient wherever the quotient is finite: the reciprocal of a tiny
// constant can overflow, and that of a huge one lose bits below the
// normal range.

// conj(v) / |v|^2 (the constant that DivC multiplies by), scaled the same way.
inline Daxo64fc inverse(const Daxo64fc& v) noexcept {
    return DivC64{}(v, Daxo64fc{1.0, 0.0});
}
inline Daxo32fc inverse(const Daxo32fc& v) noexcept {
    const double re = v.re, im = v.im, d = re * re + im * im; // exact scale in double
    return Daxo32fc{static_cast<float>(re / d), static_cast<float>(-im / d)};
}

// Whether |v|^2 lies in [2^-126, 2^128): formed in double (exact squares,
// one rounding), where it cannot overflow or underflow.
inline bool square_normal(const Daxo32fc& v) noexcept {
    const double re = v.re, im = v.im, d = re * re + im * im;
    return d >= 0x1p-126 && d < 0x1p128;
}
// Whether |v|^2, rounded, lies in [2^-1022, 2^1024): its mantissa and
// exponent formed apart (c64), so neither overflows.
inline bool square_normal(const Daxo64fc& v) noexcept {
    if (!(std::isfinite(v.re) && std::isfinite(v.im))) return false;
    const c64::Split re = c64::split(v.re), im = c64::split(v.im);
    const c64::Scaled d = c64::sum2(re.m * re.m, 2 * re.e, im.m * im.m, 2 * im.e, 1.0);
    const int64_t e = d.e + std::ilogb(d.n);
    return e >= -1022 && e <= 1023;
}

// x / v for each element x by Div's rule Op (DivC32, DivC64).
template <class Op, class C> struct ByConstant {
    Op div;
    C v;
    C operator()(const C& x) const noexcept { return div(v, x); }
};

// DivC of a complex constant v (not zero) after the checks: mul(w), the
// multiplication by w = inverse(v), or each element divided by v by Op.
template <class Op, class C, class Mul>
inline DaxoStatus divc_complex(const C* src, const C& v, C* dst, int len, Mul mul) noexcept {
    if (square_normal(v)) return mul(inverse(v));
    frame::for_each_unary(src, dst, len, ByConstant<Op, C>{{}, v});
    return DAXO_STS_NO_ERR;
}

// val / x in single precision: FRECPE and two FRECPS steps, an infinite
// reciprocal given the sign of x; where that reciprocal is infinite for a
// non-zero x (tiny subnormals) the quotient is val / x itself.
struct DivCRev32f {
    static constexpr int block = 8;
    float val;
    WarnFlag<uint32_t> zero;
    float operator()(float x) const noexcept {
        zero.add(x == 0.0f);
        float r = simd::recpe(x);
        r = r * simd::recps(x, r);
        r = r * simd::recps(x, r);
        if (std::isinf(r)) {
            if (x != 0.0f) return val / x;
            r = std::copysign(r, x);
        }
        return val * r;
    }
    simd::Vec<float> vec(simd::Vec<float> x, simd::Vec<float> v) const noexcept {
        const auto inf = simd::dup(std::numeric_limits<float>::infinity());
        const auto sign = simd::dup(uint32_t(0x80000000u));
        auto r = simd::recpe(x);
        r = simd::mul(r, simd::recps(x, r));
        r = simd::mul(r, simd::recps(x, r));
        const auto is_inf = simd::cmeq(simd::abs(r), inf);
        const auto is_zero = simd::cmeq(x, simd::zero<float>());
        zero.add(is_zero);
        // sign of x on an infinite reciprocal
        const auto fixed = simd::reinterpret<float>(simd::or_(simd::and_(simd::reinterpret<uint32_t>(x), sign),
                                                              simd::reinterpret<uint32_t>(inf)));
        r = simd::bsl(is_inf, fixed, r);
        const auto est = simd::mul(v, r);
        const auto exact = simd::bic(is_inf, is_zero);
        if (simd::maxv(exact) == 0) return est; // the usual case: no tiny subnormal
        return simd::bsl(exact, simd::div(v, x), est);
    }
    void block_op(const float* s, float* d) const noexcept {
        const auto v = simd::dup(val);
        const auto x0 = simd::load(s), x1 = simd::load(s + 4);
        simd::store(d, vec(x0, v));
        simd::store(d + 4, vec(x1, v));
    }
};

// ---- scaled integer quotients ----------------------------------------------------

// saturate(round((b / a) * 2^-k)): the quotient rounded to W (float or
// double) by one division, the product by the multiplier rounded to W.
template <class D, class W> struct DivScaled {
    W mul;
    RoundRule mode = RoundRule::NearestEven;
    WarnFlag<uint16_t> zero;
    template <class A, class B> D operator()(A a, B b) const noexcept {
        if (a == 0) {
            zero.add(true);
            return zero_bound<D>(b);
        }
        const W q = static_cast<W>(b) / static_cast<W>(a);
        const W p = q * mul;
        return round_sat<D>(static_cast<double>(p), mode);
    }
};

// The same rule on registers: G elements per step (one register of the
// narrower of D and the dividend type), quotient and product in W, rounded
// by Mode and narrowed with saturation (fp_narrow.h); zero divisors found by
// one compare per register and replaced by the bound of the dividend's sign.
template <class D, class S2, class W, RoundRule Mode, int Block> struct DivScaledV : DivScaled<D, W> {
    static constexpr int G = 16 / int(sizeof(D) < sizeof(S2) ? sizeof(D) : sizeof(S2));
    static constexpr int L = fpn::V<D>::lanes;
    static constexpr int block = Block;
    static_assert(Block % G == 0, "whole steps");
    template <class T> static fpn::V<T> sign_bound(fpn::V<T> y) noexcept {
        const auto z = simd::zero<T>();
        if constexpr (std::is_signed_v<T>)
            return simd::bsl(simd::cmgt(y, z), simd::dup(Bounds<T>::hi), simd::bsl(simd::cmlt(y, z), simd::dup(Bounds<T>::lo), z));
        else
            return simd::reinterpret<T>(simd::cmtst(y, y)); // all ones (the maximum) for a non-zero dividend
    }
    static fpn::V<D> bound(const S2* b) noexcept {
        if constexpr (std::is_same_v<S2, D>) {
            return sign_bound<D>(simd::load(b));
        } else {
            static_assert(std::is_same_v<S2, int32_t> && std::is_same_v<D, int16_t>, "32-bit dividends of 16-bit quotients");
            return simd::narrow_sat_hi(simd::narrow_sat(sign_bound<S2>(simd::load(b))), sign_bound<S2>(simd::load(b + 4)));
        }
    }
    void block_op(const D* a, const S2* b, D* d) const noexcept {
        const auto m = simd::dup(this->mul);
        for (int o = 0; o < Block; o += G) {
            fpn::V<W> x[fpn::regs<W, G>], y[fpn::regs<W, G>];
            fpn::load_to<W, G>(a + o, x);
            fpn::load_to<W, G>(b + o, y);
            for (int j = 0; j < fpn::regs<W, G>; ++j) x[j] = fpn::rint_by<Mode>(simd::mul(simd::div(y[j], x[j]), m));
            fpn::V<D> q[fpn::regs<D, G>];
            fpn::narrow_to<D, G>(x, q);
            for (int j = 0; j < fpn::regs<D, G>; ++j) {
                const auto zm = simd::cmeq(simd::load(a + o + j * L), simd::zero<D>());
                this->zero.add(simd::reinterpret<uint16_t>(zm));
                simd::store(d + o + j * L, simd::bsl(zm, bound(b + o + j * L), q[j]));
            }
        }
    }
};

// Complex 16-bit quotients: exact numerators and |a|^2, one double division
// per part, the single-precision multiplier held as a double; a zero divisor
// gives (0, 0).
struct Div16sc {
    static constexpr int block = 8;
    double mul;
    WarnFlag<uint64_t> zero;
    Daxo16sc operator()(const Daxo16sc& a, const Daxo16sc& b) const noexcept {
        const int64_t d = int64_t(a.re) * a.re + int64_t(a.im) * a.im;
        if (d == 0) {
            zero.add(true);
            return Daxo16sc{0, 0};
        }
        const int64_t nre = int64_t(a.re) * b.re + int64_t(a.im) * b.im;
        const int64_t nim = int64_t(a.re) * b.im - int64_t(a.im) * b.re;
        const double dd = static_cast<double>(d);
        return Daxo16sc{round_sat<int16_t>(static_cast<double>(nre) / dd * mul),
                        round_sat<int16_t>(static_cast<double>(nim) / dd * mul)};
    }
    // One record per double register, a = (ar, ai), b = (br, bi): |a|^2 in
    // both lanes, (ar br + ai bi, ar bi - ai br); every product and sum is
    // exact in double, so these are the integers above.
    void block_op(const Daxo16sc* a, const Daxo16sc* b, Daxo16sc* d) const noexcept {
        constexpr int G = 8; // parts per step: four records
        const auto m = simd::dup(mul);
        const auto sign = simd::zip1(simd::dup(1.0), simd::dup(-1.0));
        const auto* pa = reinterpret_cast<const int16_t*>(a);
        const auto* pb = reinterpret_cast<const int16_t*>(b);
        auto* pd = reinterpret_cast<int16_t*>(d);
        for (int o = 0; o < 2 * block; o += G) {
            fpn::V<double> x[4], y[4];
            fpn::load_to<double, G>(pa + o, x);
            fpn::load_to<double, G>(pb + o, y);
            for (int j = 0; j < 4; ++j) {
                const auto sq = simd::mul(x[j], x[j]);
                const auto den = simd::add(sq, simd::ext<1>(sq, sq));
                const auto t1 = simd::mul(simd::zip1(x[j], x[j]), y[j]);
                const auto t2 = simd::mul(simd::zip2(x[j], x[j]), simd::ext<1>(y[j], y[j]));
                const auto num = simd::add(t1, simd::mul(t2, sign));
                const auto z = simd::cmeq(den, simd::zero<double>());
                zero.add(z);
                x[j] = simd::bsl(z, simd::zero<double>(), simd::rint_n(simd::mul(simd::div(num, den), m)));
            }
            fpn::V<int16_t> q[1];
            fpn::narrow_to<int16_t, G>(x, q);
            simd::store(pd + o, q[0]);
        }
    }
};

// The multipliers of the forms that limit k to -32 ... 18 (the limit changes
// no result whose quotient is finite).
inline int limited(int k) noexcept { return k < -32 ? -32 : (k > 18 ? 18 : k); }

template <class Op, class S1, class S2, class D, class... Extra>
DaxoStatus run_binary(const S1* src1, const S2* src2, D* dst, int len, const Op& op, Extra... extra) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src1, src2, dst), extra...)) return st;
    frame::for_each_binary(src1, src2, dst, len, op);
    return op.zero.status(DAXO_STS_DIV_BY_ZERO_WARN);
}

template <class Op, class S, class D, class... Extra>
DaxoStatus run_unary(const S* src, D* dst, int len, const Op& op, Extra... extra) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), extra...)) return st;
    frame::for_each_unary(src, dst, len, op);
    return op.zero.status(DAXO_STS_DIV_BY_ZERO_WARN);
}

// Scaled Div / Div_Round: W the working precision, MulW the precision of the
// multiplier (float or double), Limit whether k is limited, Block elements
// per step of the register form, Modes whether the mode argument is read.
template <class W, class MulW, bool Limit, int Block, bool Modes = false, class D, class S1, class S2>
DaxoStatus div_scaled(const S1* src1, const S2* src2, D* dst, int len, double scale, int mode = DAXO_ROUND_NEAREST_EVEN,
                      DaxoStatus mode_st = DAXO_STS_NO_ERR) noexcept {
    static_assert(std::is_same_v<S1, D>, "the divisor has the quotient's type");
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src1, src2, dst), mode_st, check_scale(scale)))
        return st;
    int k = scale_shift(scale);
    if (Limit) k = limited(k);
    const W mul = static_cast<W>(std::is_same_v<MulW, float> ? double(scale_mul_f32(k)) : scale_mul_f64(k));
    auto run = [&]<RoundRule R>() {
        DivScaledV<D, S2, W, R, Block> op{{mul, R, {}}};
        frame::for_each_binary(src1, src2, dst, len, op);
        return op.zero.status(DAXO_STS_DIV_BY_ZERO_WARN);
    };
    if constexpr (Modes) return fpn::with_mode(mode, run);
    else return run.template operator()<RoundRule::NearestEven>();
}

template <class W, class MulW, bool Limit, int Block, class D, class S1, class S2>
DaxoStatus div_round(const S1* src1, const S2* src2, D* dst, int len, int mode, double scale) noexcept {
    return div_scaled<W, MulW, Limit, Block, true>(src1, src2, dst, len, scale, mode,
                                                   frame::valid_round_mode(mode) ? DAXO_STS_NO_ERR : DAXO_STS_ROUND_MODE_ERR);
}

// ---- division by a constant, scaled --------------------------------------------------------

// saturate(round((x / val) * 2^-k)) with one division in W.
template <class D, class W> struct DivCScaled {
    W val, mul;
    D operator()(D x) const noexcept { return round_sat<D>(static_cast<double>(W(W(W(x) / val) * mul))); }
    fpn::V<W> vec(fpn::V<W> x) const noexcept { return simd::mul(simd::div(x, simd::dup(val)), simd::dup(mul)); }
};
template <class D, class W, int Block, class Rule> using RoundEven = fpn::RoundMap<D, part_type<D>, W, RoundRule::NearestEven, Block, Rule>;
// DivC_8u_S (single) and DivC_16u_S (double): the scale test before a zero
// constant, the multiplier with k limited, one division per element.
template <class W, int Block, class D>
DaxoStatus divc_scaled(const D* src, D val, D* dst, int len, double scale) noexcept {
    const DaxoStatus zero = val == 0 ? DAXO_STS_DIV_BY_ZERO_ERR : DAXO_STS_NO_ERR;
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale), zero)) return st;
    const int k = limited(scale_shift(scale));
    const W mul = std::is_same_v<W, float> ? W(scale_mul_f32(k)) : W(scale_mul_f64(k));
    frame::for_each_unary(src, dst, len, RoundEven<D, W, Block, DivCScaled<D, W>>{{W(val), mul}});
    return DAXO_STS_NO_ERR;
}
// DivC_16s_S: (x * r) rounded to single precision with r = 1/val, then the multiplier.
struct DivC16s {
    float r, mul;
    int16_t operator()(int16_t x) const noexcept { return round_sat<int16_t>(static_cast<double>(float(float(x) * r) * mul)); }
    fpn::V<float> vec(fpn::V<float> x) const noexcept { return simd::mul(simd::mul(x, simd::dup(r)), simd::dup(mul)); }
};
// DivC_16sc_S: exact numerators times w = (1/|val|^2) * 2^-k.
struct DivC16sc {
    Daxo16sc val;
    double w;
    Daxo16sc operator()(const Daxo16sc& s) const noexcept {
        const int64_t nre = int64_t(s.re) * val.re + int64_t(s.im) * val.im;
        const int64_t nim = int64_t(s.im) * val.re - int64_t(s.re) * val.im;
        return Daxo16sc{round_sat<int16_t>(static_cast<double>(nre) * w), round_sat<int16_t>(static_cast<double>(nim) * w)};
    }
    // one record (re, im) per register: (re vr + im vi, im vr - re vi), every
    // product and sum exact in double
    fpn::V<double> vec(fpn::V<double> x) const noexcept {
        const auto vi = simd::zip1(simd::dup(double(val.im)), simd::dup(-double(val.im)));
        const auto n = simd::add(simd::mul(x, simd::dup(double(val.re))), simd::mul(simd::ext<1>(x, x), vi));
        return simd::mul(n, simd::dup(w));
    }
};

// DivC_64s_IS, exactly: x / (val * 2^k) rounded half to even and saturated;
// dividing by 1 at k = 0 changes nothing. The regime is chosen once per call
// (d = |val|):
//  - k >= 64: 0;
//  - k = 0 and d = 1: x, or -x saturated;
//  - 0 <= k with 2 <= D = d 2^k <= 2^63: one 64-bit division of |x| plus a
//    bias by D (Bias below), no saturation (the quotient is at most 2^62);
//  - 0 < k with d 2^k > 2^63: Q = floor(|x| / d) and its remainder r, then
//    the rounding of (Q + r/d) / 2^k from the bits of Q below k (Down);
//  - k < 0: the 128-bit |x| 2^-k divided by d through a reciprocal of d
//    computed once (two-word by one-word division with a preinverted
//    divisor: one multiplication and at most two corrections); a quotient
//    of 2^63 or more saturates.
namespace c64s {

// The magnitude q (at most 2^63) with the sign of the quotient, saturated.
inline int64_t signed_sat(uint64_t q, bool neg) noexcept {
    return neg ? int64_t(uint64_t(0) - q) : (q > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(q));
}

inline uint64_t magnitude(int64_t x) noexcept { return x < 0 ? uint64_t(0) - uint64_t(x) : uint64_t(x); }

// 2 <= D <= 2^63 with D = o 2^t, o odd. For n = |x| = Q D + r (r < D), the
// result is floor((n + c) / D) with
//  - D odd: c = (D - 1) / 2; no remainder is exactly D / 2, so the quotient
//    grows by one exactly when r >= (D + 1) / 2;
//  - D even: c = D / 2 - 1 + b, b in {0, 1}: r > D / 2 gives Q + 1 and
//    r < D / 2 gives Q whatever b is, and at a tie r = D / 2 the result is
//    Q + b. A tie means n = (2Q + 1) o 2^(t-1), so bit t of n is bit 1 of
//    (2Q + 1) o, which is the parity of Q when o = 1 mod 4 and its opposite
//    when o = 3 mod 4 (Flip): b = bit t of n, flipped for o = 3 mod 4, is
//    Q's parity, the half to even.
// n + c < 2^63 + 2^62 does not wrap. Four elements per step, read before
// any is written (in place).
template <bool Even, bool Flip, bool NegVal> struct Bias {
    static constexpr int block = 4;
    uint64_t D, c, tbit;
    int64_t operator()(int64_t x) const noexcept {
        const uint64_t n = magnitude(x);
        uint64_t s = n + c;
        if constexpr (Even) s += ((n & tbit) != 0) != Flip;
        const uint64_t q = s / D;
        return (x < 0) != NegVal ? int64_t(uint64_t(0) - q) : int64_t(q);
    }
    void block_op(const int64_t* s, int64_t* d) const noexcept {
        const int64_t x0 = s[0], x1 = s[1], x2 = s[2], x3 = s[3];
        d[0] = (*this)(x0);
        d[1] = (*this)(x1);
        d[2] = (*this)(x2);
        d[3] = (*this)(x3);
    }
};

// 0 < k < 64 with d 2^k > 2^63: Q = |x| / d, then the rounding of Q / 2^k.
struct Down {
    uint64_t d;
    bool neg_val;
    int t;
    uint64_t low, h;  // 2^t - 1 and 2^(t-1)
    int64_t operator()(int64_t x) const noexcept {
        const uint64_t mx = magnitude(x);
        const uint64_t q = mx / d, r = mx - q * d;
        const uint64_t lo = q & low, qt = q >> t;
        const uint64_t up = lo > h || (lo == h && (r != 0 || (qt & 1)));
        return signed_sat(qt + up, (x < 0) != neg_val);
    }
};

// k < 0 (s = -k): N = |x| 2^s below 2^127 (else the bound), Q below 2^63
// (else the bound). dn = d 2^l is d normalised (top bit set) and v =
// floor((2^128 - 1) / dn) - 2^64 its reciprocal; N 2^l = (u1, u0) with
// u1 < dn is divided by dn in one step.
struct Up {
    uint64_t d, dn, v;
    int l, s;
    bool neg_val;
    static Up make(int64_t val, int s) noexcept {
        const uint64_t d = magnitude(val);
        const int l = __builtin_clzll(d);
        const uint64_t dn = d << l;
        const uint64_t v = uint64_t(~u128(0) / dn);  // less 2^64: the high word drops
        return Up{d, dn, v, l, s, val < 0};
    }
    int64_t operator()(int64_t x) const noexcept {
        const uint64_t mx = magnitude(x);
        const bool neg = (x < 0) != neg_val;
        if (x == 0) return 0;
        if (s >= 127 || (s > 63 && (mx >> (127 - s)) != 0)) return neg ? INT64_MIN : INT64_MAX;  // N >= 2^127 > d 2^64
        const u128 n = u128(mx) << s;
        if (uint64_t(n >> 64) >= d) return neg ? INT64_MIN : INT64_MAX;  // Q >= 2^64
        const u128 nn = n << l;
        const uint64_t u1 = uint64_t(nn >> 64), u0 = uint64_t(nn);
        const u128 p = u128(v) * u1 + nn;  // (v u1) + (u1, u0), modulo 2^128
        uint64_t q = uint64_t(p >> 64) + 1, r = u0 - q * dn;
        if (r > uint64_t(p)) {
            --q;
            r += dn;
        }
        if (r >= dn) {
            ++q;
            r -= dn;
        }
        r >>= l;
        if (q >= (uint64_t(1) << 63)) return neg ? INT64_MIN : INT64_MAX;
        return signed_sat(q + (r > d - r || (r == d - r && (q & 1))), neg);
    }
};

} // namespace c64s

// The loop of one call, its regime chosen from k and the divisor.
inline void divc_64s(int64_t* v, int len, int64_t val, int k) noexcept {
    const uint64_t d = c64s::magnitude(val);
    const bool neg_val = val < 0;
    if (k >= 64) {  // |x| / (d 2^k) <= 2^63 / 2^64: at most one half, a tie to even 0
        std::fill_n(v, len, int64_t(0));
    } else if (k < 0) {
        frame::for_each_unary(v, v, len, c64s::Up::make(val, -k));
    } else if (k == 0 && d == 1) {
        if (neg_val) frame::for_each_unary(v, v, len, [](int64_t x) { return x == INT64_MIN ? INT64_MAX : -x; });
    } else if (d <= (uint64_t(1) << 63) >> k) {
        const uint64_t D = d << k;
        const int t = __builtin_ctzll(D);
        const uint64_t tbit = uint64_t(1) << t;
        auto run = [&]<bool Even, bool Flip>() {
            const uint64_t c = Even ? D / 2 - 1 : (D - 1) / 2;
            if (neg_val) frame::for_each_unary(v, v, len, c64s::Bias<Even, Flip, true>{D, c, tbit});
            else frame::for_each_unary(v, v, len, c64s::Bias<Even, Flip, false>{D, c, tbit});
        };
        if (t == 0) run.template operator()<false, false>();
        else if ((D >> t >> 1) & 1) run.template operator()<true, true>();
        else run.template operator()<true, false>();
    } else {
        frame::for_each_unary(v, v, len, c64s::Down{d, neg_val, k, (uint64_t(1) << k) - 1, uint64_t(1) << (k - 1)});
    }
}

// ---- a constant divided by each element -------------------------------------------------------

// DivCRev_16u: round(val / x) in single precision, saturated; x = 0 gives
// 65535 (0 for 0/0).
struct DivCRev16u {
    uint16_t val;
    WarnFlag<uint32_t> zero;
    uint16_t operator()(uint16_t x) const noexcept {
        if (x == 0) {
            zero.add(true);
            return val == 0 ? uint16_t(0) : uint16_t(65535);
        }
        return round_sat<uint16_t>(static_cast<double>(float(val) / float(x)));
    }
    // val / 0 is +inf (65535) and 0 / 0 NaN (0): the zero rule needs no select
    fpn::V<float> vec(fpn::V<float> x) const noexcept {
        zero.add(simd::cmeq(x, simd::zero<float>()));
        return simd::div(simd::dup(float(val)), x);
    }
};

} // namespace daxo::sig::div_detail

using namespace daxo::sig::div_detail;

extern "C" {

// ---- floating point ----------------------------------------------------------------
DaxoStatus DAXOS_Div_32f(const float* src1, const float* src2, float* dst, int len) { return run_binary(src1, src2, dst, len, DivF<float>{}); }
DaxoStatus DAXOS_Div_32f_I(const float* src, float* srcDst, int len) { return DAXOS_Div_32f(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Div_64f(const double* src1, const double* src2, double* dst, int len) { return run_binary(src1, src2, dst, len, DivF<double>{}); }
DaxoStatus DAXOS_Div_64f_I(const double* src, double* srcDst, int len) { return DAXOS_Div_64f(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Div_32fc(const Daxo32fc* src1, const Daxo32fc* src2, Daxo32fc* dst, int len) { return run_binary(src1, src2, dst, len, DivC32{}); }
DaxoStatus DAXOS_Div_32fc_I(const Daxo32fc* src, Daxo32fc* srcDst, int len) { return DAXOS_Div_32fc(src, srcDst, srcDst, len); }
DaxoStatus DAXOS_Div_64fc(const Daxo64fc* src1, const Daxo64fc* src2, Daxo64fc* dst, int len) {
    if (DaxoStatus st = frame::check_vectors(len, src1, src2, dst)) return st;
    return div_64fc(src1, src2, dst, len);
}
// Checks src and srcDst.
DaxoStatus DAXOS_Div_64fc_I(const Daxo64fc* src, Daxo64fc* srcDst, int len) {
    if (DaxoStatus st = frame::check_vectors(len, src, srcDst)) return st;
    return div_64fc(src, srcDst, srcDst, len);
}

// ---- scaled integer quotients: working precision, multiplier -----------------------------
DaxoStatus DAXOS_Div_8u_S(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len, double scale) { return div_scaled<float, float, false, 48>(src1, src2, dst, len, scale); }
DaxoStatus DAXOS_Div_8u_IS(const uint8_t* src, uint8_t* srcDst, int len, double scale) { return DAXOS_Div_8u_S(src, srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Div_16u_S(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len, double scale) { return div_scaled<double, float, false, 8>(src1, src2, dst, len, scale); }
DaxoStatus DAXOS_Div_16u_IS(const uint16_t* src, uint16_t* srcDst, int len, double scale) { return DAXOS_Div_16u_S(src, srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Div_16s_S(const int16_t* src1, const int16_t* src2, int16_t* dst, int len, double scale) { return div_scaled<double, double, false, 8>(src1, src2, dst, len, scale); }
DaxoStatus DAXOS_Div_16s_IS(const int16_t* src, int16_t* srcDst, int len, double scale) { return DAXOS_Div_16s_S(src, srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Div_32s_S(const int32_t* src1, const int32_t* src2, int32_t* dst, int len, double scale) { return div_scaled<double, double, false, 4>(src1, src2, dst, len, scale); }
DaxoStatus DAXOS_Div_32s_IS(const int32_t* src, int32_t* srcDst, int len, double scale) { return DAXOS_Div_32s_S(src, srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Div_32s16s_S(const int16_t* src1, const int32_t* src2, int16_t* dst, int len, double scale) { return div_scaled<float, float, false, 8>(src1, src2, dst, len, scale); }
DaxoStatus DAXOS_Div_16sc_S(const Daxo16sc* src1, const Daxo16sc* src2, Daxo16sc* dst, int len, double scale) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src1, src2, dst), check_scale(scale))) return st;
    return run_binary(src1, src2, dst, len, Div16sc{double(scale_mul_f32(scale_shift(scale))), {}});
}
DaxoStatus DAXOS_Div_16sc_IS(const Daxo16sc* src, Daxo16sc* srcDst, int len, double scale) { return DAXOS_Div_16sc_S(src, srcDst, srcDst, len, scale); }

// ---- rounding mode ----------------------------------------------------------------------------
DaxoStatus DAXOS_Div_Round_8u_S(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len, DaxoRoundMode rndMode, double scale) { return div_round<float, float, true, 32>(src1, src2, dst, len, rndMode, scale); }
DaxoStatus DAXOS_Div_Round_8u_IS(const uint8_t* src, uint8_t* srcDst, int len, DaxoRoundMode rndMode, double scale) { return DAXOS_Div_Round_8u_S(src, srcDst, srcDst, len, rndMode, scale); }
DaxoStatus DAXOS_Div_Round_16u_S(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len, DaxoRoundMode rndMode, double scale) { return div_round<double, double, true, 8>(src1, src2, dst, len, rndMode, scale); }
DaxoStatus DAXOS_Div_Round_16u_IS(const uint16_t* src, uint16_t* srcDst, int len, DaxoRoundMode rndMode, double scale) { return DAXOS_Div_Round_16u_S(src, srcDst, srcDst, len, rndMode, scale); }
DaxoStatus DAXOS_Div_Round_16s_S(const int16_t* src1, const int16_t* src2, int16_t* dst, int len, DaxoRoundMode rndMode, double scale) { return div_round<double, double, false, 8>(src1, src2, dst, len, rndMode, scale); }
DaxoStatus DAXOS_Div_Round_16s_IS(const int16_t* src, int16_t* srcDst, int len, DaxoRoundMode rndMode, double scale) { return DAXOS_Div_Round_16s_S(src, srcDst, srcDst, len, rndMode, scale); }

// ---- by a constant -------------------------------------------------------------------------------
DaxoStatus DAXOS_DivC_32f(const float* src, float val, float* dst, int len) {
    return frame::unary_checked(src, dst, len, VecConst<float, MulF>{1.0f / val}, val == 0.0f ? DAXO_STS_DIV_BY_ZERO_ERR : DAXO_STS_NO_ERR);
}
DaxoStatus DAXOS_DivC_32f_I(float val, float* srcDst, int len) { return DAXOS_DivC_32f(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_DivC_64f(const double* src, double val, double* dst, int len) {
    return frame::unary_checked(src, dst, len, VecConst<double, MulF>{1.0 / val}, val == 0.0 ? DAXO_STS_DIV_BY_ZERO_ERR : DAXO_STS_NO_ERR);
}
DaxoStatus DAXOS_DivC_64f_I(double val, double* srcDst, int len) { return DAXOS_DivC_64f(srcDst, val, srcDst, len); }

DaxoStatus DAXOS_DivC_32fc(const Daxo32fc* src, Daxo32fc val, Daxo32fc* dst, int len) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), (val.re == 0.0f && val.im == 0.0f) ? DAXO_STS_DIV_BY_ZERO_ERR : DAXO_STS_NO_ERR)) return st;
    return divc_complex<DivC32>(src, val, dst, len, [&](Daxo32fc w) { return DAXOS_MulC_32fc(src, w, dst, len); });
}
DaxoStatus DAXOS_DivC_32fc_I(Daxo32fc val, Daxo32fc* srcDst, int len) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, srcDst), (val.re == 0.0f && val.im == 0.0f) ? DAXO_STS_DIV_BY_ZERO_ERR : DAXO_STS_NO_ERR)) return st;
    return divc_complex<DivC32>(srcDst, val, srcDst, len, [&](Daxo32fc w) { return DAXOS_MulC_32fc_I(w, srcDst, len); });
}
DaxoStatus DAXOS_DivC_64fc(const Daxo64fc* src, Daxo64fc val, Daxo64fc* dst, int len) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), (val.re == 0.0 && val.im == 0.0) ? DAXO_STS_DIV_BY_ZERO_ERR : DAXO_STS_NO_ERR)) return st;
    return divc_complex<DivC64>(src, val, dst, len, [&](Daxo64fc w) { return DAXOS_MulC_64fc(src, w, dst, len); });
}
DaxoStatus DAXOS_DivC_64fc_I(Daxo64fc val, Daxo64fc* srcDst, int len) { return DAXOS_DivC_64fc(srcDst, val, srcDst, len); }

// The scale before a zero constant.
DaxoStatus DAXOS_DivC_8u_S(const uint8_t* src, uint8_t val, uint8_t* dst, int len, double scale) { return divc_scaled<float, 64>(src, val, dst, len, scale); }
DaxoStatus DAXOS_DivC_8u_IS(uint8_t val, uint8_t* srcDst, int len, double scale) { return DAXOS_DivC_8u_S(srcDst, val, srcDst, len, scale); }
DaxoStatus DAXOS_DivC_16u_S(const uint16_t* src, uint16_t val, uint16_t* dst, int len, double scale) { return divc_scaled<double, 32>(src, val, dst, len, scale); }
DaxoStatus DAXOS_DivC_16u_IS(uint16_t val, uint16_t* srcDst, int len, double scale) { return DAXOS_DivC_16u_S(srcDst, val, srcDst, len, scale); }
DaxoStatus DAXOS_DivC_16sc_S(const Daxo16sc* src, Daxo16sc val, Daxo16sc* dst, int len, double scale) {
    const int64_t d = int64_t(val.re) * val.re + int64_t(val.im) * val.im;
    const DaxoStatus zero = d == 0 ? DAXO_STS_DIV_BY_ZERO_ERR : DAXO_STS_NO_ERR;
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale), zero)) return st;
    frame::for_each_unary(src, dst, len, RoundEven<Daxo16sc, double, 16, DivC16sc>{{val, (1.0 / static_cast<double>(d)) * scale_mul_f64(scale_shift(scale))}});
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_DivC_16sc_IS(Daxo16sc val, Daxo16sc* srcDst, int len, double scale) { return DAXOS_DivC_16sc_S(srcDst, val, srcDst, len, scale); }
// A zero constant before the scale.
DaxoStatus DAXOS_DivC_16s_S(const int16_t* src, int16_t val, int16_t* dst, int len, double scale) {
    const DaxoStatus zero = val == 0 ? DAXO_STS_DIV_BY_ZERO_ERR : DAXO_STS_NO_ERR;
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), zero, check_scale(scale))) return st;
    frame::for_each_unary(src, dst, len, RoundEven<int16_t, float, 8, DivC16s>{{1.0f / float(val), scale_mul_f32(scale_shift(scale))}});
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_DivC_16s_IS(int16_t val, int16_t* srcDst, int len, double scale) { return DAXOS_DivC_16s_S(srcDst, val, srcDst, len, scale); }
DaxoStatus DAXOS_DivC_64s_IS(int64_t val, int64_t* srcDst, int len, double scale) {
    const DaxoStatus zero = val == 0 ? DAXO_STS_DIV_BY_ZERO_ERR : DAXO_STS_NO_ERR;
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, srcDst), zero, check_scale(scale))) return st;
    divc_64s(srcDst, len, val, scale_shift(scale));
    return DAXO_STS_NO_ERR;
}

// ---- a constant divided by the elements ---------------------------------------------------------------
DaxoStatus DAXOS_DivCRev_16u(const uint16_t* src, uint16_t val, uint16_t* dst, int len) { return run_unary(src, dst, len, RoundEven<uint16_t, float, 48, DivCRev16u>{{val, {}}}); }
DaxoStatus DAXOS_DivCRev_16u_I(uint16_t val, uint16_t* srcDst, int len) { return DAXOS_DivCRev_16u(srcDst, val, srcDst, len); }
DaxoStatus DAXOS_DivCRev_32f(const float* src, float val, float* dst, int len) { return run_unary(src, dst, len, DivCRev32f{val, {}}); }
DaxoStatus DAXOS_DivCRev_32f_I(float val, float* srcDst, int len) { return DAXOS_DivCRev_32f(srcDst, val, srcDst, len); }

} // extern "C"
