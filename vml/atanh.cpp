// Inverse hyperbolic tangent.
//
// Method: atanh(x) = sign(x) 0.5 log1p(Q), Q = 2|x| / (1 - |x|). Q is formed
// as hi + lo from a short reciprocal of d = 1 - |x| (float: the 8-bit
// estimate; double: a single-precision division cut to 11 fraction bits)
// corrected by the series eps + eps^2 + ..., eps = 1 - d * rc with d split
// exactly. 1 + Q is then a float-float (double-double) sum split into 2^k and
// a reduced argument: float, by the bit offset of 2/3 and the float
// logarithm's coefficients (G_VML_ASINCOSHF_DATA); double, by a rounded
// 10-bit reciprocal R and -ln(R/512) or -ln(R/1024) from atanh_log_table.
// Lanes with |x| >= 1, infinities and NaNs take atanhf / atanh, called per
// lane inside the loop, as do the tail elements.
// Tiny arguments (|x| < 2^-64 float, 2^-512 double), whose results the kernel
// computes as x itself, return x directly: the split quotient's low parts
// would otherwise fall below the smallest normal there, and flush-to-zero
// would change the result.
// Measured accuracy of the vector path (dense sweep against long double,
// `vml_bench --accuracy`): vsatanh 2.16 ulp, vdatanh 2.14 ulp.
#include <cmath>

#include "platform/simd.h"
#include "vml/frame.h"
#include "vml/hyp_tables.h"
#include "vml/tables.h"
#include "vml/vec.h"
#include "zam_vml.h"

namespace daxo::vml::atanh_detail {

using namespace vec;
using namespace daxo::simd;

// M = max(s, 1) and m0 = min(s, 1) as the selections s > 1 ? s : 1 and
// s > 1 ? 1 : s.
template <class V>
inline void order_with_one(V s, V one, V& M, V& m0) {
  const auto gt = cmgt(s, one);
  M = bsl(gt, s, one);
  m0 = bsl(gt, one, s);
}

struct AtanhF {
  static constexpr bool kHasLaneTest = true;
  static constexpr bool kRolled = true;
  static bool flagged(float x) { return (bits(x) & 0x7fffffffu) >= 0x3f800000u; }
  static U32 vector(const float* in, float* out) {
    const VmlAsincoshfData& d = G_VML_ASINCOSHF_DATA;
    const float* P = d.a;  // P2 .. P9
    const F x = load(in), one = splat(1.0f);
    const F a = abs(x);
    const F h = as_f(or_(and_(ubits(x), splat(0x80000000u)), splat(0x3f000000u)));
    const F dd = sub(one, a), ta = add(a, a);
    const F rc = and_bits(recpe(dd), 0xfffff000u);
    const F nh = and_bits(ta, 0xfffff000u), nl = sub(ta, nh);
    const F e1 = sub(one, dd), dl = sub(e1, a);
    F eps = fmls(one, dd, rc);
    eps = fmls(eps, dl, rc);
    const F hi = mul(nh, rc);
    F lo = mul(nl, rc);
    const F e2 = fmla(eps, eps, eps);
    lo = fmla(lo, e2, lo);
    lo = fmla(lo, e2, hi);
    const F s = add(hi, lo);
    F M, m0;
    order_with_one(s, one, M, m0);
    const F t0 = sub(hi, s), w = add(M, m0), t1 = add(t0, lo);
    const U32 kb = sub(ubits(w), splat(d.off));
    const F me = sub(M, w);
    const U32 k = shr<23>(kb);
    const F fb = as_f(add(and_(kb, splat(d.frac_mask)), splat(d.off)));
    const F me2 = add(me, m0), c = add(t1, me2);
    const F kf = cvt_fp(reinterpret<int32_t>(k));
    const F sc = as_f(sub(splat(0x3f800000u), shl<23>(k)));
    F f = add(fb, splat(-1.0f));
    f = fmla(f, c, sc);
    const F f2 = mul(f, f);
    F p1 = fmla(splat(P[0]), f, splat(P[1]));
    const F p2 = fmla(splat(P[2]), f, splat(P[3]));
    F p3 = fmla(splat(P[4]), f, splat(P[5]));
    const F p4 = fmla(splat(P[6]), f, splat(P[7]));
    const F f4 = mul(f2, f2);
    p1 = fmla(p1, f2, p2);
    p3 = fmla(p3, f2, p4);
    p1 = fmla(p1, f4, p3);
    F y = fmla(f, f2, p1);
    y = fmla(y, kf, splat(d.ln2));
    // Tiny arguments return x (see the note at the top).
    store(out, bsl(cmlt(a, splat(0x1p-64f)), x, mul(y, h)));
    return cmge(sbits(a), splat(int32_t(0x3f800000)));
  }
  static float scalar(float x) { return std::atanh(x); }
};

struct AtanhD {
  static constexpr bool kHasLaneTest = true;
  static constexpr bool kRolled = true;
  static constexpr double kP2 = -0x1.ffffffffff81fp-2, kP3 = 0x1.55555555543c5p-2,
                          kP4 = -0x1.0000148058ee1p-2, kP5 = 0x1.9999cacdb4d0ap-3;
  static constexpr double kShifter = 0x1.8p52;
  static bool flagged(double x) {
    return (bits(x) & 0x7fffffffffffffffull) >= 0x3ff0000000000000ull;
  }
  // 1 / v in single precision (v rounded to float), widened back: the two
  // lanes of v are the low lanes of the float division.
  static D recip_single(D v) { return cvt_lo(div(splat(1.0f), cvt_narrow(v))); }
  static U64 vector(const double* in, double* out) {
    const D x = load(in), one = splat(1.0);
    const D a = abs(x);
    const D h = as_d(or_(and_(ubits(x), splat(uint64_t(0x8000000000000000ull))),
                         splat(uint64_t(0x3fe0000000000000ull))));
    const D d = sub(one, a), ta = add(a, a);
    const D rc = and_bits(recip_single(d), 0xfffffe0000000000ull);
    const D e1 = sub(one, d);
    const D nh = and_bits(ta, 0xfffffffffffff000ull);
    const D dl = sub(e1, a), nl = sub(ta, nh);
    D lo = mul(nl, rc);
    D eps = fmls(one, d, rc);
    eps = fmls(eps, dl, rc);
    const D hi = mul(nh, rc);
    const D g = fmla(one, eps, eps), e2 = fmla(eps, eps, eps);
    const D q = fmla(one, e2, g), c = mul(q, eps);
    lo = fmla(lo, c, lo);
    lo = fmla(lo, hi, c);
    const D s = add(lo, hi);
    D M, m0;
    order_with_one(s, one, M, m0);
    D w = add(M, m0);
    w = bsl(cmlt(abs(s), splat(0x1p-31)), w, and_bits(w, 0xfffffffffffffc00ull));
    const D cl = add(sub(M, w), m0);
    const U64 uw = ubits(w);
    const D E = cvt_fp(reinterpret<int64_t>(shr<52>(uw)));
    const D g0 = as_d(or_(and_(uw, splat(uint64_t(0x000fffffffffffffull))),
                          splat(uint64_t(0x3f50000000000000ull))));
    const D sw = as_d(sub(splat(uint64_t(0x7f40000000000000ull)),
                          and_(uw, splat(uint64_t(0x7ff0000000000000ull)))));
    const D R0 = recip_single(g0);
    const D Rs = add(R0, splat(kShifter));
    const D R = sub(Rs, splat(kShifter));
    const D cR = mul(R, sw);
    D t = fmla(splat(-1.0), cR, w);
    t = fmla(t, cl, cR);
    const D kk = bsl(cmgt(R, splat(724.0)), sub(E, splat(1023.0)), sub(E, splat(1022.0)));
    // R is an integer from 512 to 1024, the low word of Rs (the index is
    // clamped for lanes the test flags, whose values are discarded).
    const U32 idx = min(sub(reinterpret<uint32_t>(Rs), splat(512u)), splat(512u));
    const D T = load_pair(&atanh_log_table[get_lane<0>(idx)], &atanh_log_table[get_lane<2>(idx)]);
    const D t2 = mul(t, t);
    D p = fmla(splat(kP2), t, splat(kP3));
    const D p2 = fmla(splat(kP4), t, splat(kP5));
    p = fmla(p, t2, p2);
    D y = fmla(t, t2, p);
    y = add(y, T);
    y = fmla(y, kk, splat(0x1.62e42fefa39efp-1));
    // Tiny arguments return x (see the note at the top).
    store(out, bsl(cmlt(a, splat(0x1p-512)), x, mul(y, h)));
    return cmgt(sbits(a), splat(int64_t(0x3fefffffffffffff)));
  }
  static double scalar(double x) { return std::atanh(x); }
};

}  // namespace daxo::vml::atanh_detail


namespace ath = daxo::vml::atanh_detail;

extern "C" {
DAXO_API void vsatanh(int n, const float* a, float* r) {
  daxo::vml::unary_entry<float, ath::AtanhF>("vsatanh", n, a, r);
}
DAXO_API void vdatanh(int n, const double* a, double* r) {
  daxo::vml::unary_entry<double, ath::AtanhD>("vdatanh", n, a, r);
}
DAXO_API void ZamVmlVsAtanhLa(int, const float*, float*) __attribute__((alias("vsatanh")));
DAXO_API void ZamVmlVdAtanhLa(int, const double*, double*) __attribute__((alias("vdatanh")));
}
