// Logarithm steps shared by the logarithm and the inverse hyperbolic
// functions.
#pragma once

#include <cmath>

#include "vml/frame.h"
#include "vml/tables.h"

namespace daxo::vml {

// ln x for a positive normal double, from G_VML_LOG_DATA: x = 2^k z with z
// in [A, 2A), z * invc - 1 = r, ln x = k ln 2 - ln invc + ln(1 + r). With
// `add31`, 31 ln 2 is added to the high part (the logarithm of 2^31 v).
inline double ln_kernel(double x, bool add31 = false) {
  const VmlLogData& d = G_VML_LOG_DATA;
  uint64_t ix = bits(x);
  uint64_t tmp = ix - 0x3fe6900900000000ull;
  uint64_t i = (tmp >> 45) & 127;
  int64_t k = int64_t(tmp) >> 52;
  double z = f64(ix - (tmp & 0xfff0000000000000ull));
  double kd = double(int32_t(k));  // |k| < 2^11: exact, and cheap to vectorise
  double r = std::fma(z, d.table[i].invc, -1.0);
  double h = std::fma(kd, d.ln2, d.table[i].logc + r);
  if (add31) h = std::fma(31.0, d.ln2, h);
  double r2 = r * r;
  double y = std::fma(d.poly[3], r, d.poly[2]);
  double p = std::fma(d.poly[1], r, d.poly[0]);
  y = std::fma(d.poly[4], r2, y);
  y = std::fma(y, r2, p);
  return std::fma(y, r2, h);
}

// log(v + lo) for v >= 1 and a small low part lo, float, from the
// coefficients of G_VML_ASINCOSHF_DATA: v = 2^k m with m in [2/3, 4/3),
// r = m - 1 + lo 2^-k, log(1 + r) = r + r^2 (a0 + ... + a7 r^7). With
// `add31`, 31 is added to k (the logarithm of 2^31 v).
inline float logf_step(float v, float lo, bool add31) {
  const VmlAsincoshfData& d = G_VML_ASINCOSHF_DATA;
  const float* A = d.a;
  const uint32_t t = bits(v) - d.off;
  const uint32_t k = t >> 23;
  const float m = f32((t & d.frac_mask) + d.off);
  const float p = f32(bits(d.one) - (k << 23));
  const float r = std::fma(p, lo, m - d.one);
  float kk = float(k);
  if (add31) kk = kk + d.big_exp;
  const float r2 = r * r;
  const float q67 = std::fma(r, A[7], A[6]), q45 = std::fma(r, A[5], A[4]);
  const float q23 = std::fma(r, A[3], A[2]), q01 = std::fma(r, A[1], A[0]);
  const float Q = std::fma(r2, std::fma(r2, std::fma(r2, q67, q45), q23), q01);
  return std::fma(d.ln2, kk, std::fma(r2, Q, r));
}

}  // namespace daxo::vml
