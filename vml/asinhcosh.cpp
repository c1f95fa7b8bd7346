// Inverse hyperbolic sine and cosine.
//
// Method: log(|x| + sqrt(x^2 +- 1)). The root comes from the reciprocal
// square-root estimate of a high part of w = x^2 +- 1 with 7 (float) or 28
// (double, after one Newton step) significant fraction bits, the error term
// e = 1 - r0^2 w and the binomial series of (1 - e)^(-1/2); no division and
// no square root instruction. The logarithm is inline: float, a degree-9
// polynomial on a float-float argument; double, the table logarithm of
// G_VML_LOG_DATA (vml/log_step.h, its table entries read lane by lane). From
// 2^30 on, log(2|x|) = log(|x| 2^-30) + 31 ln 2. Every step works on whole
// vectors, so a vector without a flagged lane stays in the vector registers. The sine takes the sign of x (asinh(-x) = -asinh(x) bit for bit).
// Lanes below 0.0625 (vsasinh), below 1 (vdasinh) or below 1.2 (vdacosh)
// take asinhf / asinh / acosh; vsacosh sets its special values in the
// vector arithmetic (+0 at 1, the NaN 0x7fc00000 below 1, x + 1 for
// infinities and NaNs). Tails take the C library's functions.
// Measured accuracy of the vector path (dense sweep against long double,
// `vml_bench --accuracy`): vsasinh 2.18 ulp, vsacosh 2.80 ulp, vdasinh
// 2.81 ulp, vdacosh 2.90 ulp.
#include <cmath>

#include "platform/simd.h"
#include "vml/frame.h"
#include "vml/log_step.h"
#include "vml/tables.h"
#include "zam_vml.h"

namespace daxo::vml::asinhcosh_detail {

using namespace vec;
using namespace daxo::simd;

// log(v + lo) for v >= 1 and a small low part lo, float, from the
// coefficients of G_VML_ASINCOSHF_DATA: v = 2^k m with m in [2/3, 4/3),
// r = m - 1 + lo 2^-k, log(1 + r) = r + r^2 (a0 + ... + a7 r^7). The lanes
// not in `small` add 31 to k (the logarithm of 2^31 v).
inline F logf_step(F v, F lo, U32 small) {
  const VmlAsincoshfData& d = G_VML_ASINCOSHF_DATA;
  const float* A = d.a;
  const U32 t = sub(ubits(v), splat(d.off));
  const U32 k = shr<23>(t);
  const F m = as_f(add(and_(t, splat(d.frac_mask)), splat(d.off)));
  const F p = as_f(sub(ubits(splat(d.one)), shl<23>(k)));
  const F r = fmla(sub(m, splat(d.one)), p, lo);
  F kk = cvt_fp(reinterpret<int32_t>(k));
  kk = bsl(small, kk, add(kk, splat(d.big_exp)));
  const F r2 = mul(r, r);
  const F q67 = fmla(splat(A[6]), r, splat(A[7])), q45 = fmla(splat(A[4]), r, splat(A[5]));
  const F q23 = fmla(splat(A[2]), r, splat(A[3])), q01 = fmla(splat(A[0]), r, splat(A[1]));
  const F Q = fmla(q01, r2, fmla(q23, r2, fmla(q45, r2, q67)));
  return fmla(fmla(r, r2, Q), splat(d.ln2), kk);
}

// e = 1 - r0^2 (w_hi + L) and corr = e (1/2 + 3/8 e + 5/16 e^2): sqrt(w_hi + L)
// = r0 (w_hi + L) (1 + corr), with s_hi + s_lo = r0 (w_hi + L).
struct RootF { F s_hi, s_lo, corr; };

inline F split_f(F w) { return and_bits(w, G_VML_ASINCOSHF_DATA.split_mask); }

inline RootF root_f(F w_hi, F L) {
  const VmlAsincoshfData& d = G_VML_ASINCOSHF_DATA;
  const F r0 = split_f(rsqrte(w_hi));
  const F s_hi = mul(r0, w_hi), s_lo = mul(L, r0);
  const F e1 = fmls(splat(d.one), s_hi, r0);
  const F er = fmls(e1, r0, s_lo);
  return {s_hi, s_lo, mul(er, fmla(splat(d.b[0]), er, fmla(splat(d.b[1]), er, splat(d.b[2]))))};
}

// sqrt(w) - 1 for w > 0, double: the estimate of w's high part with one
// Newton step, cut to 28 fraction bits, and the binomial series.
inline D root_d(D w) {
  const VmlAsincoshData& d = G_VML_ASINCOSH_DATA;
  const D w_hi = and_bits(w, d.split_mask), w_lo = sub(w, w_hi);
  const D re = rsqrte(w_hi);
  const D r1 = mul(re, rsqrts(w_hi, mul(re, re)));
  const D r0 = and_bits(r1, d.split_mask);
  const D s_hi = mul(r0, w_hi), s_lo = mul(w_lo, r0);
  const D e1 = fmls(splat(d.one), r0, s_hi);
  const D e = fmls(e1, r0, s_lo);
  const D S = fmla(splat(d.b[0]), e,
                   fmla(splat(d.b[1]), e, fmla(splat(d.b[2]), e, fmla(splat(d.b[3]), e, splat(d.b[4])))));
  const D corr = mul(e, S);
  const D s = add(s_hi, s_lo);
  return add(fmla(s_lo, corr, s), sub(s_hi, splat(d.one)));
}

// 1 + u as hi + lo (the larger operand first).
inline void one_plus(F u, F& hi, F& lo) {
  const F one = splat(1.0f);
  const U32 gt = cmgt(u, one);
  const F mx = bsl(gt, u, one), mn = bsl(gt, one, u);
  hi = add(mx, mn);
  lo = add(sub(mx, hi), mn);
}

// Lanes whose |x| (as bits) is at least that of infinity: infinities and NaNs.
inline U32 inf_or_nan(F ax) {
  return cmge(sbits(ax), splat(int32_t(G_VML_ASINCOSHF_DATA.inf)));
}

struct AcoshF {
  static constexpr bool kHasLaneTest = false;
  static void vector(const float* in, float* out) {
    const VmlAsincoshfData& d = G_VML_ASINCOSHF_DATA;
    const F x = load(in), one = splat(d.one);
    const F w = fmla(neg(one), x, x);
    const F w_hi = split_f(w);
    const RootF rt = root_f(w_hi, sub(w, w_hi));
    const F s = add(rt.s_hi, rt.s_lo);
    const F sq = fmla(s, s, rt.corr);
    F hi, lo;
    one_plus(add(sub(x, one), sq), hi, lo);
    const U32 small = cmlt(x, splat(d.big));
    F y = logf_step(bsl(small, hi, mul(x, splat(d.big_scale))), as_f(and_(ubits(lo), small)),
                    small);
    y = as_f(bic(ubits(y), cmeq(x, one)));
    y = bsl(inf_or_nan(abs(x)), add(x, one), y);
    store(out, bsl(cmlt(x, one), as_f(splat(uint32_t(0x7fc00000u))), y));
  }
  static float scalar(float x) { return std::acosh(x); }
};

struct AsinhF {
  static constexpr bool kHasLaneTest = true;
  static constexpr bool kRolled = true;
  static bool flagged(float x) { return std::fabs(x) <= G_VML_ASINCOSHF_DATA.asinh_min; }
  static U32 vector(const float* in, float* out) {
    const VmlAsincoshfData& d = G_VML_ASINCOSHF_DATA;
    const F x = load(in), one = splat(d.one);
    const F ax = abs(x);
    const F x2 = mul(x, x), w = add(x2, one);
    const F err1 = add(sub(one, w), x2), x2e = fmla(neg(x2), x, x);
    const F w_hi = split_f(w);
    const RootF rt = root_f(w_hi, add(add(err1, x2e), sub(w, w_hi)));
    const F s = add(rt.s_lo, rt.s_hi);
    const F t = fmla(rt.s_lo, s, rt.corr);
    const F q = add(sub(rt.s_hi, one), t);
    const F u = add(q, ax);
    const F eq = add(sub(sub(rt.s_hi, one), q), t), eu = add(sub(ax, u), q);
    const F lo1 = add(eq, eu);
    F hi, lo;
    one_plus(u, hi, lo);
    lo = add(lo1, lo);
    const U32 small = cmlt(ax, splat(d.big));
    F y = logf_step(bsl(small, hi, mul(ax, splat(d.big_scale))), as_f(and_(ubits(lo), small)),
                    small);
    y = as_f(xor_(ubits(y), and_(ubits(x), splat(0x80000000u))));
    store(out, bsl(inf_or_nan(ax), add(x, one), y));
    return cmle(ax, splat(d.asinh_min));
  }
  static float scalar(float x) { return std::asinh(x); }
};

// Where the double pair differ: w = x^2 - 1 or x^2 + 1, |x| or x, the
// lane test's bound.
template <bool kSine>
struct AsinhcoshD {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(double x) {
    const VmlAsincoshData& d = G_VML_ASINCOSH_DATA;
    return kSine ? std::fabs(x) < d.asinh_min : x < d.acosh_min;
  }
  static U64 vector(const double* in, double* out) {
    const VmlAsincoshData& d = G_VML_ASINCOSH_DATA;
    const D x = load(in), one = splat(d.one);
    const D ax = kSine ? abs(x) : x;
    const D y = add(add(root_d(fmla(kSine ? one : neg(one), x, x)), ax), one);
    const U64 small = cmlt(ax, splat(d.big));
    D r = ln_kernel(bsl(small, y, mul(ax, splat(d.big_scale))), small);
    if (kSine) r = as_d(xor_(ubits(r), and_(ubits(x), splat(uint64_t(0x8000000000000000ull)))));
    // x + 1 where bits(|x|) >= bits(inf) (for the cosine, x itself: the
    // negative lanes it adds are flagged by the lane test).
    store(out, bsl(cmlt(ax, as_d(splat(d.inf))), r, add(x, one)));
    return kSine ? cmlt(ax, splat(d.asinh_min)) : cmlt(x, splat(d.acosh_min));
  }
  static double scalar(double x) { return kSine ? std::asinh(x) : std::acosh(x); }
};

}  // namespace daxo::vml::asinhcosh_detail


namespace ashc = daxo::vml::asinhcosh_detail;

extern "C" {
DAXO_API void vsasinh(int n, const float* a, float* r) {
  daxo::vml::unary_entry<float, ashc::AsinhF>("vsasinh", n, a, r);
}
DAXO_API void vdasinh(int n, const double* a, double* r) {
  daxo::vml::unary_entry<double, ashc::AsinhcoshD<true>>("vdasinh", n, a, r);
}
DAXO_API void vsacosh(int n, const float* a, float* r) {
  daxo::vml::unary_entry<float, ashc::AcoshF>("vsacosh", n, a, r);
}
DAXO_API void vdacosh(int n, const double* a, double* r) {
  daxo::vml::unary_entry<double, ashc::AsinhcoshD<false>>("vdacosh", n, a, r);
}
DAXO_API void ZamVmlVsAsinhLa(int, const float*, float*) __attribute__((alias("vsasinh")));
DAXO_API void ZamVmlVdAsinhLa(int, const double*, double*) __attribute__((alias("vdasinh")));
DAXO_API void ZamVmlVsAcoshLa(int, const float*, float*) __attribute__((alias("vsacosh")));
DAXO_API void ZamVmlVdAcoshLa(int, const double*, double*) __attribute__((alias("vdacosh")));
}
