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
#include "zam_vml.h"

namespace daxo::vml::atanh_detail {

struct AtanhF {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(float x) { return (bits(x) & 0x7fffffffu) >= 0x3f800000u; }
  static float estimate_input(float x) { return 1.0f - std::fabs(x); }
  static void estimate(const float* h, float* e) { simd::store(e, simd::recpe(simd::load(h))); }
  static void vector(const float* in, float* out) { vector_with_estimate<float, AtanhF>(in, out); }
  static float lane(float x, float est) { return std::fabs(x) < 0x1p-64f ? x : kernel(x, est); }
  static float kernel(float x, float est) {
    const VmlAsincoshfData& d = G_VML_ASINCOSHF_DATA;
    const float* P = d.a;  // P2 .. P9
    const float a = std::fabs(x);
    const float h = f32((bits(x) & 0x80000000u) | 0x3f000000u);
    const float dd = 1.0f - a, ta = a + a;
    const float rc = f32(bits(est) & 0xfffff000u);
    const float nh = f32(bits(ta) & 0xfffff000u), nl = ta - nh;
    const float e1 = 1.0f - dd, dl = e1 - a;
    float eps = std::fma(-dd, rc, 1.0f);
    eps = std::fma(-dl, rc, eps);
    const float hi = nh * rc;
    float lo = nl * rc;
    const float e2 = std::fma(eps, eps, eps);
    lo = std::fma(e2, lo, lo);
    lo = std::fma(e2, hi, lo);
    const float s = hi + lo;
    const float M = s > 1.0f ? s : 1.0f, m0 = s > 1.0f ? 1.0f : s;
    const float t0 = hi - s, w = M + m0, t1 = t0 + lo;
    const uint32_t kb = bits(w) - d.off;
    const float me = M - w;
    const uint32_t k = kb >> 23;
    const float fb = f32((kb & d.frac_mask) + d.off);
    const float me2 = me + m0, c = t1 + me2;
    const float kf = float(k);
    const float sc = f32(0x3f800000u - (k << 23));
    float f = fb + -1.0f;
    f = std::fma(c, sc, f);
    const float f2 = f * f;
    float p1 = std::fma(f, P[1], P[0]);
    const float p2 = std::fma(f, P[3], P[2]);
    float p3 = std::fma(f, P[5], P[4]);
    const float p4 = std::fma(f, P[7], P[6]);
    const float f4 = f2 * f2;
    p1 = std::fma(f2, p2, p1);
    p3 = std::fma(f2, p4, p3);
    p1 = std::fma(f4, p3, p1);
    float y = std::fma(f2, p1, f);
    y = std::fma(kf, d.ln2, y);
    return y * h;
  }
  static float scalar(float x) { return std::atanh(x); }
};

struct AtanhD {
  static constexpr bool kHasLaneTest = true;
  static constexpr double kP2 = -0x1.ffffffffff81fp-2, kP3 = 0x1.55555555543c5p-2,
                          kP4 = -0x1.0000148058ee1p-2, kP5 = 0x1.9999cacdb4d0ap-3;
  static constexpr double kShifter = 0x1.8p52;
  static bool flagged(double x) {
    return (bits(x) & 0x7fffffffffffffffull) >= 0x3ff0000000000000ull;
  }
  static double kernel(double x) {
    const double a = std::fabs(x);
    const double h = f64((bits(x) & 0x8000000000000000ull) | 0x3fe0000000000000ull);
    const double d = 1.0 - a, ta = a + a;
    double rc = double(1.0f / float(d));
    rc = f64(bits(rc) & 0xfffffe0000000000ull);
    const double e1 = 1.0 - d;
    const double nh = f64(bits(ta) & 0xfffffffffffff000ull);
    const double dl = e1 - a, nl = ta - nh;
    double lo = nl * rc;
    double eps = std::fma(-d, rc, 1.0);
    eps = std::fma(-dl, rc, eps);
    const double hi = nh * rc;
    const double g = std::fma(eps, eps, 1.0), e2 = std::fma(eps, eps, eps);
    const double q = std::fma(e2, g, 1.0), c = q * eps;
    lo = std::fma(c, lo, lo);
    lo = std::fma(hi, c, lo);
    const double s = lo + hi;
    const double M = s > 1.0 ? s : 1.0, m0 = s > 1.0 ? 1.0 : s;
    double w = M + m0;
    if (!(std::fabs(s) < 0x1p-31)) w = f64(bits(w) & 0xfffffffffffffc00ull);
    const double cl = (M - w) + m0;
    const uint64_t uw = bits(w);
    const double E = double(uw >> 52);
    const double g0 = f64((uw & 0x000fffffffffffffull) | 0x3f50000000000000ull);
    const double sw = f64(0x7f40000000000000ull - (uw & 0x7ff0000000000000ull));
    const double R0 = double(1.0f / float(g0));
    const double Rs = R0 + kShifter;
    const double R = Rs - kShifter;
    const double cR = R * sw;
    double t = std::fma(cR, w, -1.0);
    t = std::fma(cl, cR, t);
    const double kk = R > 724.0 ? E - 1023.0 : E - 1022.0;
    // R is an integer from 512 to 1024 (the index is clamped for lanes the
    // test flags, whose values are discarded).
    uint32_t idx = uint32_t(bits(Rs)) - 512u;
    idx = idx > 512u ? 512u : idx;
    const double T = atanh_log_table[idx];
    const double t2 = t * t;
    double p = std::fma(t, kP3, kP2);
    const double p2 = std::fma(t, kP5, kP4);
    p = std::fma(t2, p2, p);
    double y = std::fma(t2, p, t);
    y = y + T;
    y = std::fma(kk, 0x1.62e42fefa39efp-1, y);
    return y * h;
  }
  static double value(double x) { return std::fabs(x) < 0x1p-512 ? x : kernel(x); }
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
