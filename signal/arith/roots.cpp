// Squares, square roots and cube roots.
//
// Every element of a function follows one rule whatever its position: the
// scaled integer forms round half to even everywhere, the single-precision
// roots of Sqrt_32s16s_S and Sqrt_16sc_S (k >= 0) are single precision in
// every position, and both cube roots use the kernel below for every element.
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/simd.h"
#include "signal/arith/elemath.h"
#include "signal/arith/fp_narrow.h"
#include "signal/arith/ops.h"
#include "zam_vml.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;
namespace fpn = daxo::sig::arith::fpn;

namespace daxo::sig::roots_detail {

namespace simd = daxo::simd;
using VD = simd::Vec<double>;
using VF = simd::Vec<float>;

// ---- squares ---------------------------------------------------------------

struct SqrF {
    template <class T> requires (!is_complex_v<T>) T operator()(T x) const noexcept { return x * x; }
    // re = fma(re, re, -(im*im)), im = 2*(re*im): the doubling is exact.
    template <class C> requires is_complex_v<C> C operator()(const C& z) const noexcept {
        return C{std::fma(z.re, z.re, -(z.im * z.im)), 2 * (z.re * z.im)};
    }
};

// The exact square of an integer element: int32 below 2^30, int64 otherwise.
struct SqrV {
    int32_t operator()(uint8_t x) const noexcept { return int32_t(x) * int32_t(x); }
    int32_t operator()(int16_t x) const noexcept { return int32_t(x) * int32_t(x); }
    int64_t operator()(uint16_t x) const noexcept { return int64_t(x) * int64_t(x); }
    // z^2 exactly: re^2 - im^2 and 2 re im (2^31 for (-32768, -32768)).
    Parts<int64_t> operator()(const Daxo16sc& z) const noexcept {
        const int64_t re = z.re, im = z.im;
        return {re * re - im * im, 2 * re * im};
    }
};

// ---- square roots ------------------------------------------------------------

// sqrt(x) * 2^-k rounded half to even and saturated, the root and the product
// in single precision (the root correctly rounded), with the single multiplier.
template <class D> struct SqrtSingle {
    float mulf;
    template <class S> D operator()(S x) const noexcept {
        return scale_f32<D>(std::sqrt(static_cast<float>(x)), mulf);
    }
    VF vec(VF x) const noexcept { return simd::mul(simd::sqrt(x), simd::dup(mulf)); }
};

// The same in double precision with a double multiplier (a negative element
// gives NaN, hence 0).
template <class D> struct SqrtDouble {
    double mul;
    template <class S> D operator()(S x) const noexcept { return scale_f64<D>(std::sqrt(double(x)), mul); }
    VD vec(VD x) const noexcept { return simd::mul(simd::sqrt(x), simd::dup(mul)); }
};

// Register blocks of the real roots: Block elements, converted to W, the
// rule, rounded half to even and narrowed with saturation (fp_narrow.h).
template <class S, class D, class W, int Block>
using RootMap = fpn::RoundMapTo<S, D, W, RoundRule::NearestEven, Block,
                                std::conditional_t<std::is_same_v<W, float>, SqrtSingle<D>, SqrtDouble<D>>>;

// Principal square root in double: with t = sqrt((|re| + |z|)/2) and
// u = (im/2)/t, re > 0 gives (t, u), re = 0 gives (t, +-t) and re < 0 gives
// (|u|, +-t), the sign of the imaginary part chosen by `neg_im`. No part
// cancels. Parts of magnitude beyond 2^500 or below 2^-500 are scaled by an even
// power of two first (the root then by half of it, exactly) so that the
// magnitude neither overflows nor underflows.
struct CSqrtParts { double re, im; };
inline CSqrtParts csqrt_d(double re, double im, bool neg_im) noexcept {
    const double big = std::fabs(re) > std::fabs(im) ? std::fabs(re) : std::fabs(im);
    int half_shift = 0;  // t is formed from the parts times 2^(-2 half_shift)
    if ((big > 0x1p500 && big <= DBL_MAX) || (big < 0x1p-500 && big > 0)) half_shift = std::ilogb(big) / 2;
    const double a = std::ldexp(re, -2 * half_shift) * 0.5, b = std::ldexp(im, -2 * half_shift) * 0.5;
    const double m = std::sqrt(a * a + b * b);
    const double t = std::ldexp(std::sqrt(std::fabs(a) + m), half_shift);
    const double u = im * (0.5 * (1.0 / t));  // from the unscaled part, which may be far smaller
    const double signed_t = neg_im ? -t : t;
    if (std::isinf(im)) return {HUGE_VAL, im};  // every root of re + i*inf
    if (re != re) return {re, re};
    if (re > 0) return {t, u};
    if (re == 0) return {t, signed_t};
    return {std::fabs(u), signed_t};
}

// csqrt_d on two lanes of parts that need no scaling, in two steps: the
// halves a = re/2, b = im/2 and the sum s = a^2 + b^2, then the root from
// them (the same operations and choices lane by lane), neg_im all ones where
// the imaginary part of a non-positive real part is negative. 0.5 * (1/t) is
// formed as 0.5/t: the same value wherever 1/t is normal, zero, infinite or
// NaN (a division by a power of two then commutes with the rounding), which
// holds for every t of float parts and of the double parts a block accepts.
struct CSqrtSum { VD a, s; };
inline CSqrtSum csqrt_sum(VD re, VD im) noexcept {
    const VD half = simd::dup(0.5);
    const VD a = simd::mul(re, half), b = simd::mul(im, half);
    return {a, simd::add(simd::mul(a, a), simd::mul(b, b))};
}
inline void csqrt_root(VD re, VD im, const CSqrtSum& h, simd::Vec<uint64_t> neg_im, VD& ore, VD& oim) noexcept {
    const VD t = simd::sqrt(simd::add(simd::abs(h.a), simd::sqrt(h.s)));
    const VD u = simd::mul(im, simd::div(simd::dup(0.5), t));
    const VD signed_t = simd::bsl(neg_im, simd::neg(t), t);
    ore = simd::bsl(simd::cmlt(re, simd::zero<double>()), simd::abs(u), t);
    oim = simd::bsl(simd::cmgt(re, simd::zero<double>()), u, signed_t);
}

// Sqrt_64fc: the imaginary part of a non-positive real part is negative only
// for im < 0 (so (-4, -0) gives (0, 2)). Blocks of eight records take the
// registers when every sum s = (re/2)^2 + (im/2)^2 lies in [2^-1000, 2^998),
// read from the upper words of the sums (exponent and upper mantissa bits;
// NaN, infinite and zero sums are outside); else the scalar rule. Every such
// record needs no scaling: fl(a^2) <= s, so a^2 < 2^998 and |re| < 2^500,
// likewise |im|; and were both parts below 2^-500, a^2 and b^2 would be at
// most 2^-1002 and s at most 2^-1001 (each rounding is monotonic and the
// bounds are doubles). Then t lies in [2^-250, 2^250), so 1/t is normal.
struct CSqrt64 {
    static constexpr int block = 8;
    Daxo64fc operator()(const Daxo64fc& z) const noexcept {
        const CSqrtParts r = csqrt_d(z.re, z.im, z.im < 0);
        return {r.re, r.im};
    }
    [[gnu::noinline, gnu::cold]] void scalar_block(const Daxo64fc* s, Daxo64fc* d) const noexcept {
        for (int i = 0; i < block; ++i) d[i] = (*this)(s[i]);
    }
    // Two groups of four records, each as the parts of records 0 and 2 and of
    // records 1 and 3 (LD4). The sums first; the parts are loaded again for
    // the roots, which keeps few registers live.
    [[gnu::always_inline]] void block_op(const Daxo64fc* s, Daxo64fc* d) const noexcept {
        CSqrtSum h[4];
        for (int g = 0; g < 2; ++g) {
            const auto x = simd::load4(&s[4 * g].re);
            h[2 * g] = csqrt_sum(x.v[0], x.v[1]);
            h[2 * g + 1] = csqrt_sum(x.v[2], x.v[3]);
        }
        // upper words of four sums, less that of 2^-1000
        auto offset = [](VD p, VD q) {
            const auto top = simd::reinterpret<uint32_t>(simd::uzp2(simd::reinterpret<float>(p), simd::reinterpret<float>(q)));
            return simd::sub(top, simd::dup(uint32_t(1023 - 1000) << 20));
        };
        const auto e = simd::max(offset(h[0].s, h[1].s), offset(h[2].s, h[3].s));
        if (simd::maxv(e) >= (uint32_t(1998) << 20)) return scalar_block(s, d);
        for (int g = 0; g < 2; ++g) {
            const auto x = simd::load4(&s[4 * g].re);
            simd::Vec4<double> y;
            auto neg = [](VD im) { return simd::cmlt(im, simd::zero<double>()); };
            csqrt_root(x.v[0], x.v[1], h[2 * g], neg(x.v[1]), y.v[0], y.v[1]);
            csqrt_root(x.v[2], x.v[3], h[2 * g + 1], neg(x.v[3]), y.v[2], y.v[3]);
            simd::store4(&d[4 * g].re, y);
        }
    }
};

// Sqrt_32fc: the same in double, rounded once; the sign bit of im decides
// ((-4, -0) gives (0, -2)). Float parts never need the scaling.
struct CSqrt32 {
    static constexpr int block = 4;
    Daxo32fc operator()(const Daxo32fc& z) const noexcept {
        const CSqrtParts r = csqrt_d(z.re, z.im, std::signbit(z.im));
        return {static_cast<float>(r.re), static_cast<float>(r.im)};
    }
    [[gnu::always_inline]] void block_op(const Daxo32fc* s, Daxo32fc* d) const noexcept {
        const auto x = simd::load2(&s[0].re);
        auto sign = [](VD v) { return simd::cmgt(simd::zero<int64_t>(), simd::reinterpret<int64_t>(v)); };
        VD r0, i0, r1, i1;
        const VD re0 = simd::cvt_lo(x.v[0]), im0 = simd::cvt_lo(x.v[1]);
        const VD re1 = simd::cvt_hi(x.v[0]), im1 = simd::cvt_hi(x.v[1]);
        // as csqrt_d: an infinite imaginary part gives (inf, im) whatever
        // the real part; a NaN real part already gives NaN in both parts
        auto root = [&](VD re, VD im, VD& r, VD& i) {
            csqrt_root(re, im, csqrt_sum(re, im), sign(im), r, i);
            const auto inf = simd::cage(im, simd::dup(HUGE_VAL));
            r = simd::bsl(inf, simd::dup(HUGE_VAL), r);
            i = simd::bsl(inf, im, i);
        };
        root(re0, im0, r0, i0);
        root(re1, im1, r1, i1);
        simd::Vec2<float> y;
        y.v[0] = simd::cvt_narrow_hi(simd::cvt_narrow(r0), r1);
        y.v[1] = simd::cvt_narrow_hi(simd::cvt_narrow(i0), i1);
        simd::store2(&d[0].re, y);
    }
};

// Sqrt_16sc_S: n = re^2 + im^2 exact, m = sqrt(n), re' = sqrt((m + re)/2),
// im' = -+sqrt((m - re)/2) by the sign of im, each times 2^-k. k >= 0 in
// single precision (n rounded to float), k < 0 in double.
struct CSqrt16Single {
    static constexpr int block = 8;
    float mulf;
    Daxo16sc operator()(const Daxo16sc& z) const noexcept {
        const float n = static_cast<float>(int64_t(z.re) * z.re + int64_t(z.im) * z.im);
        const float m = std::sqrt(n);
        const float re = std::sqrt(std::fabs((m + float(z.re)) * 0.5f));
        const float im = std::sqrt(std::fabs((m - float(z.re)) * 0.5f));
        return {scale_f32<int16_t>(re, mulf), scale_f32<int16_t>(z.im < 0 ? -im : im, mulf)};
    }
    // Eight records, parts apart: n as an unsigned 32-bit sum of the exact
    // squares (2^31 at most), then the same float operations lane by lane.
    void block_op(const Daxo16sc* s, Daxo16sc* d) const noexcept {
        using I = simd::Vec<int32_t>;
        const auto z = simd::load2(&s[0].re);
        const VF half = simd::dup(0.5f), mul = simd::dup(mulf);
        I out_re[2], out_im[2];
        for (int h = 0; h < 2; ++h) {
            const I n = h ? simd::mlal_hi(simd::mull_hi(z.v[0], z.v[0]), z.v[1], z.v[1])
                          : simd::mlal_lo(simd::mull_lo(z.v[0], z.v[0]), z.v[1], z.v[1]);
            const I re = h ? simd::widen_hi(z.v[0]) : simd::widen_lo(z.v[0]);
            const I im = h ? simd::widen_hi(z.v[1]) : simd::widen_lo(z.v[1]);
            const VF m = simd::sqrt(simd::cvt_fp(simd::reinterpret<uint32_t>(n)));
            const VF fre = simd::cvt_fp(re);
            const VF a = simd::sqrt(simd::abs(simd::mul(simd::add(m, fre), half)));
            VF b = simd::sqrt(simd::abs(simd::mul(simd::sub(m, fre), half)));
            b = simd::bsl(simd::cmlt(im, simd::zero<int32_t>()), simd::neg(b), b);
            out_re[h] = simd::cvt_rz<int32_t>(simd::rint_n(simd::mul(a, mul)));
            out_im[h] = simd::cvt_rz<int32_t>(simd::rint_n(simd::mul(b, mul)));
        }
        simd::Vec2<int16_t> y;
        y.v[0] = simd::narrow_sat_hi(simd::narrow_sat(out_re[0]), out_re[1]);
        y.v[1] = simd::narrow_sat_hi(simd::narrow_sat(out_im[0]), out_im[1]);
        simd::store2(&d[0].re, y);
    }
};
struct CSqrt16Double {
    static constexpr int block = 4;
    double mul;
    Daxo16sc operator()(const Daxo16sc& z) const noexcept {
        const double n = static_cast<double>(int64_t(z.re) * z.re + int64_t(z.im) * z.im);
        const double m = std::sqrt(n);
        const double re = std::sqrt(std::fabs((m + z.re) * 0.5));
        const double im = std::sqrt(std::fabs((m - z.re) * 0.5));
        return {scale_f64<int16_t>(re, mul), scale_f64<int16_t>(z.im < 0 ? -im : im, mul)};
    }
    // Four records, one (re, im) per double register: the squares and their
    // sum are exact, m + re and m + (-re) are the two sums above.
    void block_op(const Daxo16sc* s, Daxo16sc* d) const noexcept {
        const auto* p = reinterpret_cast<const int16_t*>(s);
        VD x[4];
        fpn::load_to<double, 8>(p, x);
        const VD half = simd::dup(0.5), m = simd::dup(mul);
        const VD sign = simd::zip1(simd::dup(1.0), simd::dup(-1.0));
        const auto im_lane = simd::zip1(simd::zero<uint64_t>(), simd::dup(~uint64_t(0)));
        for (auto& v : x) {
            const VD sq = simd::mul(v, v);
            const VD root = simd::sqrt(simd::add(sq, simd::ext<1>(sq, sq)));
            VD r = simd::sqrt(simd::abs(simd::mul(simd::add(root, simd::mul(simd::zip1(v, v), sign)), half)));
            r = simd::bsl(simd::and_(simd::cmlt(v, simd::zero<double>()), im_lane), simd::neg(r), r);
            v = simd::rint_n(simd::mul(r, m));
        }
        simd::Vec<int16_t> q[1];
        fpn::narrow_to<int16_t, 8>(x, q);
        simd::store(reinterpret_cast<int16_t*>(d), q[0]);
    }
};

template <class T> bool any_negative(const T* src, int len) noexcept {
    bool neg = false;
    for (int i = 0; i < len; ++i) neg |= src[i] < T(0);
    return neg;
}

// Checks, the scan for negative elements, the loop, then 305 or 0.
template <class S, class D, class Op>
DaxoStatus scanned_root(const S* src, D* dst, int len, DaxoStatus scale_st, const Op& make_op) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), scale_st)) return st;
    const bool neg = any_negative(src, len);
    make_op([&](const auto& op) { frame::for_each_unary(src, dst, len, op); });
    return neg ? DAXO_STS_SQRT_NEG_ARG_WARN : DAXO_STS_NO_ERR;
}

// ---- cube root kernel ----------------------------------------------------------

// The single-precision cube root: a cubic approximation p of cbrt(f) on the
// mantissa f in [0.5, 1), one Halley step in double with the reciprocal from
// the processor's estimate and two Newton-Raphson steps, and the exact
// scaling by 2^(e/3) with the remainder 2^(r/3) from a table.
inline float cbrt_kernel(float x) noexcept {
    uint32_t abits = std::bit_cast<uint32_t>(x) & 0x7FFFFFFFu;
    int adjust = 0;
    if (abits < 0x00800000u) {  // zero or subnormal: scale by 2^25
        abits = std::bit_cast<uint32_t>(std::bit_cast<float>(abits) * 0x1p25f);
        adjust = 25;
    }
    if (abits == 0 || abits >= 0x7F800000u) return x;  // +-0, +-inf, NaN
    const int e = int(abits >> 23) - 126 - adjust;
    const float f = std::bit_cast<float>((abits & 0x007FFFFFu) | 0x3F000000u);
    const float c0 = std::bit_cast<float>(0xBE441925u), c1 = std::bit_cast<float>(0x3F3293FAu),
                c2 = std::bit_cast<float>(0x3EFC3DE2u);
    const float p = std::fma(std::fma(c0, f, c1), f, c2);
    const int ae = e < 0 ? -e : e;
    const int q = e < 0 ? -((ae * 171) >> 9) : ((ae * 171) >> 9);
    const int r = e - 3 * q;
    static constexpr uint32_t kT[5] = {0x3F214518u, 0x3F4B2FF5u, 0x3F800000u, 0x3FA14518u, 0x3FCB2FF5u};
    const float t = (p * p) * p;
    const double pd = p, td = t, fd = f;
    const double den = 2.0 * td + fd;
    double w = daxo::simd::recpe(den);
    w = w * daxo::simd::recps(den, w);
    w = w * daxo::simd::recps(den, w);
    const double y = ((pd * (td + 2.0 * fd)) * w) * double(std::bit_cast<float>(kT[r + 2]));
    const float ys = std::copysign(static_cast<float>(y), x);
    return std::ldexp(ys, q);
}

// The same kernel on four lanes, lane for lane the scalar arithmetic: the
// Halley step in two double halves, the table entry by selection and the
// scaling by 2^q as an exact product (2^q and the result are normal).
inline daxo::simd::Vec<float> cbrt_kernel(daxo::simd::Vec<float> x) noexcept {
    using namespace daxo::simd;
    using U = Vec<uint32_t>;
    using I = Vec<int32_t>;
    const U bits = reinterpret<uint32_t>(x);
    U abits = and_(bits, simd::dup<uint32_t>(0x7FFFFFFFu));
    const U small = cmgt(simd::dup<uint32_t>(0x00800000u), abits);
    const U scaled = reinterpret<uint32_t>(mul(reinterpret<float>(abits), simd::dup(0x1p25f)));
    abits = bsl(small, scaled, abits);
    const U special = or_(cmeq(abits, simd::dup<uint32_t>(0u)), cmge(abits, simd::dup<uint32_t>(0x7F800000u)));
    const I adjust = reinterpret<int32_t>(and_(small, simd::dup<uint32_t>(25u)));
    const I e = sub(sub(reinterpret<int32_t>(shr<23>(abits)), simd::dup<int32_t>(126)), adjust);
    const Vec<float> f = reinterpret<float>(or_(and_(abits, simd::dup<uint32_t>(0x007FFFFFu)), simd::dup<uint32_t>(0x3F000000u)));
    const Vec<float> c0 = simd::dup(std::bit_cast<float>(0xBE441925u)), c1 = simd::dup(std::bit_cast<float>(0x3F3293FAu)),
                     c2 = simd::dup(std::bit_cast<float>(0x3EFC3DE2u));
    const Vec<float> p = fmla(c2, fmla(c1, c0, f), f);
    const I q0 = shr<9>(mul(abs(e), simd::dup<int32_t>(171)));
    const I q = bsl(cmlt(e, simd::dup<int32_t>(0)), neg(q0), q0);
    const I r = sub(e, mul(q, simd::dup<int32_t>(3)));
    static constexpr uint32_t kT[5] = {0x3F214518u, 0x3F4B2FF5u, 0x3F800000u, 0x3FA14518u, 0x3FCB2FF5u};
    U tab = simd::dup<uint32_t>(kT[0]);
    for (int k = -1; k <= 2; ++k) tab = bsl(cmeq(r, simd::dup<int32_t>(k)), simd::dup<uint32_t>(kT[k + 2]), tab);
    const Vec<float> t = mul(mul(p, p), p);
    const Vec<float> tabf = reinterpret<float>(tab);
    auto half = [](Vec<double> pd, Vec<double> td, Vec<double> fd, Vec<double> kd) {
        const Vec<double> two = simd::dup(2.0);
        const Vec<double> den = add(mul(two, td), fd);
        Vec<double> w = recpe(den);
        w = mul(w, recps(den, w));
        w = mul(w, recps(den, w));
        return mul(mul(mul(pd, add(td, mul(two, fd))), w), kd);
    };
    const Vec<double> ylo = half(cvt_lo(p), cvt_lo(t), cvt_lo(f), cvt_lo(tabf));
    const Vec<double> yhi = half(cvt_hi(p), cvt_hi(t), cvt_hi(f), cvt_hi(tabf));
    const Vec<float> y = cvt_narrow_hi(cvt_narrow(ylo), yhi);
    const U sign = and_(bits, simd::dup<uint32_t>(0x80000000u));
    const Vec<float> ys = reinterpret<float>(or_(and_(reinterpret<uint32_t>(y), simd::dup<uint32_t>(0x7FFFFFFFu)), sign));
    const Vec<float> pow2q = reinterpret<float>(shl<23>(reinterpret<uint32_t>(add(q, simd::dup<int32_t>(127)))));
    return bsl(special, x, mul(ys, pow2q));
}

struct CbrtF {
    static constexpr int block = 4;
    float operator()(float x) const noexcept { return cbrt_kernel(x); }
    void block_op(const float* s, float* d) const noexcept { daxo::simd::store(d, cbrt_kernel(daxo::simd::load(s))); }
};
struct Cbrt32s16s {
    static constexpr int block = 4;
    float mulf;
    int16_t operator()(int32_t x) const noexcept { return scale_f32<int16_t>(cbrt_kernel(static_cast<float>(x)), mulf); }
    // The root times the multiplier in single precision, rounded half to even
    // and saturated to 32 then 16 bits (the same value as through double).
    void block_op(const int32_t* s, int16_t* d) const noexcept {
        using namespace daxo::simd;
        const Vec<float> y = mul(cbrt_kernel(cvt_fp(load(s))), simd::dup(mulf));
        store_lo(d, narrow_sat(cvt_rn<int32_t>(y)));
    }
};

}  // namespace daxo::sig::roots_detail

using namespace daxo::sig::roots_detail;

extern "C" {

// ---- squares -------------------------------------------------------------------
DaxoStatus DAXOS_Sqr_32f(const float* src, float* dst, int len) { return frame::unary(src, dst, len, SqrF{}); }
DaxoStatus DAXOS_Sqr_64f(const double* src, double* dst, int len) { return frame::unary(src, dst, len, SqrF{}); }
DaxoStatus DAXOS_Sqr_32fc(const Daxo32fc* src, Daxo32fc* dst, int len) { return frame::unary(src, dst, len, SqrF{}); }
DaxoStatus DAXOS_Sqr_64fc(const Daxo64fc* src, Daxo64fc* dst, int len) { return frame::unary(src, dst, len, SqrF{}); }
DaxoStatus DAXOS_Sqr_32f_I(float* srcDst, int len) { return DAXOS_Sqr_32f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Sqr_64f_I(double* srcDst, int len) { return DAXOS_Sqr_64f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Sqr_32fc_I(Daxo32fc* srcDst, int len) { return DAXOS_Sqr_32fc(srcDst, srcDst, len); }
DaxoStatus DAXOS_Sqr_64fc_I(Daxo64fc* srcDst, int len) { return DAXOS_Sqr_64fc(srcDst, srcDst, len); }
DaxoStatus DAXOS_Sqr_8u_S(const uint8_t* src, uint8_t* dst, int len, double scale) { return scaled_unary(src, dst, len, scale, SqrV{}); }
DaxoStatus DAXOS_Sqr_8u_IS(uint8_t* srcDst, int len, double scale) { return DAXOS_Sqr_8u_S(srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Sqr_16u_S(const uint16_t* src, uint16_t* dst, int len, double scale) { return scaled_unary(src, dst, len, scale, SqrV{}); }
DaxoStatus DAXOS_Sqr_16u_IS(uint16_t* srcDst, int len, double scale) { return DAXOS_Sqr_16u_S(srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Sqr_16s_S(const int16_t* src, int16_t* dst, int len, double scale) { return scaled_unary(src, dst, len, scale, SqrV{}); }
DaxoStatus DAXOS_Sqr_16s_IS(int16_t* srcDst, int len, double scale) { return DAXOS_Sqr_16s_S(srcDst, srcDst, len, scale); }
// The square as the product z * z, on registers (lanes.h).
DaxoStatus DAXOS_Sqr_16sc_S(const Daxo16sc* src, Daxo16sc* dst, int len, double scale) { return scaled_unary<LaneRule>(src, dst, len, scale, CSqrV{}); }
DaxoStatus DAXOS_Sqr_16sc_IS(Daxo16sc* srcDst, int len, double scale) { return DAXOS_Sqr_16sc_S(srcDst, srcDst, len, scale); }

// ---- square roots ----------------------------------------------------------------
// The real float and double roots are the vector math library's, after the
// scan for negative elements (which gives 305; -0 and NaN are not negative).
DaxoStatus DAXOS_Sqrt_32f(const float* src, float* dst, int len) {
    return scanned_root(src, dst, len, DAXO_STS_NO_ERR, [&](auto&&) { vssqrt(len, src, dst); });
}
DaxoStatus DAXOS_Sqrt_64f(const double* src, double* dst, int len) {
    return scanned_root(src, dst, len, DAXO_STS_NO_ERR, [&](auto&&) { vdsqrt(len, src, dst); });
}
DaxoStatus DAXOS_Sqrt_32f_I(float* srcDst, int len) { return DAXOS_Sqrt_32f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Sqrt_64f_I(double* srcDst, int len) { return DAXOS_Sqrt_64f(srcDst, srcDst, len); }
DaxoStatus DAXOS_Sqrt_32fc(const Daxo32fc* src, Daxo32fc* dst, int len) { return frame::unary(src, dst, len, CSqrt32{}); }
DaxoStatus DAXOS_Sqrt_64fc(const Daxo64fc* src, Daxo64fc* dst, int len) { return frame::unary(src, dst, len, CSqrt64{}); }
DaxoStatus DAXOS_Sqrt_32fc_I(Daxo32fc* srcDst, int len) { return DAXOS_Sqrt_32fc(srcDst, srcDst, len); }
DaxoStatus DAXOS_Sqrt_64fc_I(Daxo64fc* srcDst, int len) { return DAXOS_Sqrt_64fc(srcDst, srcDst, len); }

DaxoStatus DAXOS_Sqrt_8u_S(const uint8_t* src, uint8_t* dst, int len, double scale) {
    return scanned_root(src, dst, len, check_scale(scale), [&](auto&& run) { run(RootMap<uint8_t, uint8_t, float, 8>{{Scale(scale).mulf}}); });
}
DaxoStatus DAXOS_Sqrt_8u_IS(uint8_t* srcDst, int len, double scale) { return DAXOS_Sqrt_8u_S(srcDst, srcDst, len, scale); }
// k >= 0 in single precision; k < 0 the double root times the single multiplier.
DaxoStatus DAXOS_Sqrt_16u_S(const uint16_t* src, uint16_t* dst, int len, double scale) {
    return scanned_root(src, dst, len, check_scale(scale), [&](auto&& run) {
        const Scale s(scale);
        if (s.k >= 0) run(RootMap<uint16_t, uint16_t, float, 16>{{s.mulf}});
        else run(RootMap<uint16_t, uint16_t, double, 16>{{double(s.mulf)}});
    });
}
DaxoStatus DAXOS_Sqrt_16u_IS(uint16_t* srcDst, int len, double scale) { return DAXOS_Sqrt_16u_S(srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Sqrt_16s_S(const int16_t* src, int16_t* dst, int len, double scale) {
    return scanned_root(src, dst, len, check_scale(scale), [&](auto&& run) { run(RootMap<int16_t, int16_t, double, 8>{{Scale(scale).mul}}); });
}
DaxoStatus DAXOS_Sqrt_16s_IS(int16_t* srcDst, int len, double scale) { return DAXOS_Sqrt_16s_S(srcDst, srcDst, len, scale); }
DaxoStatus DAXOS_Sqrt_32s16s_S(const int32_t* src, int16_t* dst, int len, double scale) {
    return scanned_root(src, dst, len, check_scale(scale), [&](auto&& run) { run(RootMap<int32_t, int16_t, float, 4>{{Scale(scale).mulf}}); });
}
DaxoStatus DAXOS_Sqrt_16sc_S(const Daxo16sc* src, Daxo16sc* dst, int len, double scale) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale))) return st;
    const Scale s(scale);
    if (s.k >= 0) frame::for_each_unary(src, dst, len, CSqrt16Single{s.mulf});
    else frame::for_each_unary(src, dst, len, CSqrt16Double{s.mul});
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_Sqrt_16sc_IS(Daxo16sc* srcDst, int len, double scale) { return DAXOS_Sqrt_16sc_S(srcDst, srcDst, len, scale); }

// ---- cube roots ----------------------------------------------------------------------
DaxoStatus DAXOS_Cubrt_32f(const float* src, float* dst, int len) { return frame::unary(src, dst, len, CbrtF{}); }
DaxoStatus DAXOS_Cubrt_32s16s_S(const int32_t* src, int16_t* dst, int len, double scale) {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst), check_scale(scale))) return st;
    frame::for_each_unary(src, dst, len, Cbrt32s16s{Scale(scale).mulf});
    return DAXO_STS_NO_ERR;
}

}  // extern "C"
