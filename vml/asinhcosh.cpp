// Inverse hyperbolic sine and cosine.
//
// Method: log(|x| + sqrt(x^2 +- 1)). The root comes from the reciprocal
// square-root estimate of a high part of w = x^2 +- 1 with 7 (float) or 28
// (double, after one Newton step) significant fraction bits, the error term
// e = 1 - r0^2 w and the binomial series of (1 - e)^(-1/2); no division and
// no square root instruction. The logarithm is inline: float, a degree-9
// polynomial on a float-float argument (vml/log_step.h); double, the table
// logarithm of G_VML_LOG_DATA. From 2^30 on, log(2|x|) = log(|x| 2^-30) +
// 31 ln 2. The sine takes the sign of x (asinh(-x) = -asinh(x) bit for bit).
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

// e = 1 - r0^2 (w_hi + L) and corr = e (1/2 + 3/8 e + 5/16 e^2): sqrt(w_hi + L)
// = r0 (w_hi + L) (1 + corr), with s_hi + s_lo = r0 (w_hi + L).
struct RootF { float s_hi, s_lo, corr; };

inline float split_f(float w) { return f32(bits(w) & G_VML_ASINCOSHF_DATA.split_mask); }

// r0 from the estimate e of FRSQRTE(w_hi).
inline RootF root_f(float w_hi, float L, float e) {
  const VmlAsincoshfData& d = G_VML_ASINCOSHF_DATA;
  const float r0 = f32(bits(e) & d.split_mask);
  const float s_hi = r0 * w_hi, s_lo = L * r0;
  const float e1 = std::fma(-s_hi, r0, d.one);
  const float er = std::fma(-r0, s_lo, e1);
  return {s_hi, s_lo, er * std::fma(er, std::fma(er, d.b[2], d.b[1]), d.b[0])};
}

// The reciprocal square-root estimates of a vector's high parts.
template <class T>
struct RsqrtEstimate {
  static void estimate(const T* h, T* e) { simd::store(e, simd::rsqrte(simd::load(h))); }
};

inline double split_d(double w) { return f64(bits(w) & G_VML_ASINCOSH_DATA.split_mask); }

// sqrt(w) - 1 for w > 0, double, with re = FRSQRTE(w_hi).
inline double root_d(double w, double re) {
  const VmlAsincoshData& d = G_VML_ASINCOSH_DATA;
  const double w_hi = split_d(w), w_lo = w - w_hi;
  const double r1 = re * simd::rsqrts(w_hi, re * re);
  const double r0 = f64(bits(r1) & d.split_mask);
  const double s_hi = r0 * w_hi, s_lo = w_lo * r0;
  const double e1 = std::fma(-r0, s_hi, d.one);
  const double e = std::fma(-r0, s_lo, e1);
  const double S =
      std::fma(e, std::fma(e, std::fma(e, std::fma(e, d.b[4], d.b[3]), d.b[2]), d.b[1]), d.b[0]);
  const double corr = e * S;
  const double s = s_hi + s_lo;
  return std::fma(corr, s, s_lo) + (s_hi - d.one);
}

// 1 + u as hi + lo (the larger operand first).
inline void one_plus(float u, float& hi, float& lo) {
  const float mx = u > 1.0f ? u : 1.0f, mn = u > 1.0f ? 1.0f : u;
  hi = mx + mn;
  lo = (mx - hi) + mn;
}

struct AcoshF : RsqrtEstimate<float> {
  static constexpr bool kHasLaneTest = false;
  static float estimate_input(float x) { return split_f(std::fma(x, x, -G_VML_ASINCOSHF_DATA.one)); }
  static void vector(const float* in, float* out) { vector_with_estimate<float, AcoshF>(in, out); }
  static float lane(float x, float est) {
    const VmlAsincoshfData& d = G_VML_ASINCOSHF_DATA;
    const float w = std::fma(x, x, -d.one);
    const float w_hi = split_f(w);
    const RootF rt = root_f(w_hi, w - w_hi, est);
    const float s = rt.s_hi + rt.s_lo;
    const float sq = std::fma(s, rt.corr, s);
    float hi, lo;
    one_plus((x - d.one) + sq, hi, lo);
    const bool big = !(x < d.big);
    float y = logf_step(big ? x * d.big_scale : hi, big ? 0.0f : lo, big);
    y = x == d.one ? 0.0f : y;
    y = (bits(x) & 0x7fffffffu) >= d.inf ? x + d.one : y;
    return x < d.one ? f32(0x7fc00000u) : y;
  }
  static float scalar(float x) { return std::acosh(x); }
};

struct AsinhF : RsqrtEstimate<float> {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(float x) { return std::fabs(x) <= G_VML_ASINCOSHF_DATA.asinh_min; }
  static float estimate_input(float x) { return split_f(x * x + G_VML_ASINCOSHF_DATA.one); }
  static void vector(const float* in, float* out) { vector_with_estimate<float, AsinhF>(in, out); }
  static float lane(float x, float est) {
    const VmlAsincoshfData& d = G_VML_ASINCOSHF_DATA;
    const float ax = std::fabs(x);
    const float x2 = x * x, w = x2 + d.one;
    const float err1 = (d.one - w) + x2, x2e = std::fma(x, x, -x2);
    const float w_hi = split_f(w);
    const RootF rt = root_f(w_hi, (err1 + x2e) + (w - w_hi), est);
    const float s = rt.s_lo + rt.s_hi;
    const float t = std::fma(s, rt.corr, rt.s_lo);
    const float q = (rt.s_hi - d.one) + t;
    const float u = q + ax;
    const float eq = ((rt.s_hi - d.one) - q) + t, eu = (ax - u) + q;
    const float lo1 = eq + eu;
    float hi, lo;
    one_plus(u, hi, lo);
    lo = lo1 + lo;
    const bool big = !(ax < d.big);
    float y = logf_step(big ? ax * d.big_scale : hi, big ? 0.0f : lo, big);
    y = f32(bits(y) ^ (bits(x) & 0x80000000u));
    if (bits(ax) >= d.inf) y = x + d.one;
    return y;
  }
  static float scalar(float x) { return std::asinh(x); }
};

// Where the double pair differ: w = x^2 - 1 or x^2 + 1, |x| or x, the
// lane test's bound.
template <bool kSine>
struct AsinhcoshD : RsqrtEstimate<double> {
  static constexpr bool kHasLaneTest = true;
  static double w_of(double x) {
    const VmlAsincoshData& d = G_VML_ASINCOSH_DATA;
    return std::fma(x, x, kSine ? d.one : -d.one);
  }
  static double estimate_input(double x) { return split_d(w_of(x)); }
  static void vector(const double* in, double* out) { vector_with_estimate<double, AsinhcoshD>(in, out); }
  static bool flagged(double x) {
    const VmlAsincoshData& d = G_VML_ASINCOSH_DATA;
    return kSine ? std::fabs(x) < d.asinh_min : x < d.acosh_min;
  }
  static double lane(double x, double est) {
    const VmlAsincoshData& d = G_VML_ASINCOSH_DATA;
    const double ax = kSine ? std::fabs(x) : x;
    const double y = (root_d(w_of(x), est) + ax) + d.one;
    const bool big = !(ax < d.big);
    double r = ln_kernel(big ? ax * d.big_scale : y, big);
    if (kSine) r = f64(bits(r) ^ (bits(x) & 0x8000000000000000ull));
    if (bits(ax) >= d.inf) r = x + d.one;
    return r;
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
