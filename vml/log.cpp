// Natural and base-10 logarithm.
//
// Method: x = 2^n (1 + r). Float: 1 + r in [2/3, 4/3) by an integer offset
// of the bit pattern, then a degree-8 (ln) or degree-9 (log10) polynomial in
// r, ln 2 (or a two-part log10 2) times n added with fused multiply-adds.
// Double: x = 2^k z with z in [A, 2A), A = 0.70508, z * invc - 1 = r with
// the reciprocal of z's piece (128 pieces, G_VML_LOG_DATA), ln z = -ln invc
// + ln(1 + r) with a degree-6 polynomial; log10 is ln x times a rounded
// 1/ln 10. Zero, subnormal, negative, infinite and NaN inputs (and, for the
// float log10, the largest float) take the C library's logf/log/log10f/log10.
// Measured accuracy of the vector path (dense sweep against long double,
// `vml_bench --accuracy`): vsln 3.33 ulp, vslog10 2.44 ulp, vdln 1.91 ulp,
// vdlog10 3.18 ulp.
#include <cmath>

#include "vml/frame.h"
#include "vml/log_step.h"
#include "vml/tables.h"
#include "zam_vml.h"

namespace daxo::vml {
namespace {

// x = 2^n (1 + r) with 1 + r in [2/3, 4/3): the shared float reduction.
inline float reduce_f(uint32_t u, float& n) {
  uint32_t t = u - 0x3f2aaaabu;
  n = float(int32_t(t) >> 23);
  return f32((t & 0x007fffffu) + 0x3f2aaaabu) - 1.0f;
}

struct LnF {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(float x) {
    const VmlLogfData& d = G_VML_LOGF_DATA;
    return bits(x) - d.min >= d.max - d.min;
  }
  static float value(float x) {
    const VmlLogfData& d = G_VML_LOGF_DATA;
    float n;
    float r = reduce_f(bits(x), n);
    float r2 = r * r;
    float p = std::fma(d.poly[5], r, d.poly[4]);
    float q = std::fma(d.poly[3], r, d.poly[2]);
    float y = std::fma(d.poly[1], r, d.poly[0]);
    p = std::fma(d.poly[6], r2, p);
    q = std::fma(p, r2, q);
    y = std::fma(q, r2, y);
    float h = std::fma(d.ln2, n, r);
    return std::fma(y, r2, h);
  }
  static float scalar(float x) { return std::log(x); }
};

struct Log10F {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(float x) {
    const VmlLog10fData& d = G_VML_LOG10F_DATA;
    return bits(x) - d.min >= d.max - d.min;
  }
  static float value(float x) {
    const VmlLog10fData& d = G_VML_LOG10F_DATA;
    const float* c = d.poly;
    float n;
    float r = reduce_f(bits(x), n);
    float r2 = r * r;
    float a = std::fma(c[8], r, c[7]);
    float b = std::fma(c[6], r, c[5]);
    float cc = std::fma(c[4], r, c[3]);
    float e = std::fma(c[2], r, c[1]);
    b = std::fma(a, r2, b);
    cc = std::fma(b, r2, cc);
    e = std::fma(cc, r2, e);
    float p = std::fma(e, r, c[0]);
    float lo = n * d.log10_2_lo;
    float y = std::fma(p, r, lo);
    return std::fma(n, d.log10_2_hi, y);
  }
  static float scalar(float x) { return std::log10(x); }
};

inline bool ln_flagged(double x) {
  const VmlLogData& d = G_VML_LOG_DATA;
  return bits(x) - d.min >= d.max - d.min;
}

struct LnD {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(double x) { return ln_flagged(x); }
  static double value(double x) { return ln_kernel(x); }
  static double scalar(double x) { return std::log(x); }
};

struct Log10D {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(double x) { return ln_flagged(x); }
  static double value(double x) { return ln_kernel(x) * 0.4342944819032518; }
  static double scalar(double x) { return std::log10(x); }
};

template <class T, class K>
void vlog(const char* name, int n, const T* a, T* r) {
  if (check_unary(name, n, a, r)) unary_frame<T, K, kStandard<T>>(n, a, r);
}

}  // namespace
}  // namespace daxo::vml

using namespace daxo::vml;

extern "C" {
DAXO_API void vsln(int n, const float* a, float* r) { vlog<float, LnF>("vsln", n, a, r); }
DAXO_API void vdln(int n, const double* a, double* r) { vlog<double, LnD>("vdln", n, a, r); }
DAXO_API void vslog10(int n, const float* a, float* r) { vlog<float, Log10F>("vslog10", n, a, r); }
DAXO_API void vdlog10(int n, const double* a, double* r) { vlog<double, Log10D>("vdlog10", n, a, r); }
DAXO_API void ZamVmlVsLnLa(int, const float*, float*) __attribute__((alias("vsln")));
DAXO_API void ZamVmlVdLnLa(int, const double*, double*) __attribute__((alias("vdln")));
DAXO_API void ZamVmlVsLog10La(int, const float*, float*) __attribute__((alias("vslog10")));
DAXO_API void ZamVmlVdLog10La(int, const double*, double*) __attribute__((alias("vdlog10")));
}
