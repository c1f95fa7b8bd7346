// Exponential.
//
// Method: e^x = 2^n * e^r with n = round(x / ln 2) (float) or
// round(x * 256 / ln 2) (double, whose 2^(j/256) comes from G_VML_EXP_DATA),
// r reduced with a two-part ln 2 through fused multiply-adds; a degree-5
// (float) or degree-4 (double) polynomial gives e^r - 1, and the power of
// two is built directly in the exponent field. Results that leave the
// exponent range split the scale into two factors, so overflow gives +inf
// and underflow a once-rounded subnormal or +0 without any scalar call. Only
// the tail elements call expf / exp.
// Measured accuracy of the vector path (dense sweep against long double,
// `vml_bench --accuracy`): float 1.95 ulp, double 1.04 ulp (normal results).
#include <cmath>

#include "vml/frame.h"
#include "vml/tables.h"
#include "zam_vml.h"

namespace daxo::vml {
namespace {

// The kernels decide the split-scale path once per vector (a lane beyond the
// bound sends the whole vector through it), but for every in-range lane the
// split path gives the same bits as the plain one (both scalings are exact
// for normal results). So the plain path is computed for every lane, and the
// lanes beyond the bound (and NaN lanes of the double kernel) are flagged
// and recomputed by rare(), the split-scale formula; no C library call.
struct ExpF {
  static constexpr bool kHasLaneTest = true;
  struct Parts { float n, poly, scale; uint32_t e; };
  static Parts parts(float x) {
    const VmlExpfData& d = G_VML_EXPF_DATA;
    float z = std::fma(x, d.inv_ln2, d.shift);
    float n = z - d.shift;
    float r = std::fma(n, d.neg_ln2_hi, x);
    r = std::fma(n, d.neg_ln2_lo, r);
    uint32_t e = bits(z) << 23;
    float scale = f32(e + d.one_bits);
    float r2 = r * r;
    float p = std::fma(d.poly[0], r, d.poly[1]);
    float q = std::fma(d.poly[2], r, d.poly[3]);
    q = std::fma(p, r2, q);
    p = d.poly[4] * r;
    return {n, std::fma(q, r2, p), scale, e};
  }
  static float value(float x) {
    Parts p = parts(x);
    return std::fma(p.poly, p.scale, p.scale);
  }
  static bool flagged(float x) {
    const VmlExpfData& d = G_VML_EXPF_DATA;
    float n = std::fma(x, d.inv_ln2, d.shift) - d.shift;
    return std::fabs(n) > d.bound;
  }
  static float rare(float x) {
    Parts p = parts(x);
    uint32_t b = p.n <= 0.0f ? 0x82000000u : 0u;
    float s1 = f32(0x7f000000u + b);
    float s2 = f32(p.e - b);
    if (std::fabs(p.n) > 192.0f) return s1 * s1;
    return std::fma(p.poly, s2, s2) * s1;
  }
  static float scalar(float x) { return std::exp(x); }
};

struct ExpD {
  static constexpr bool kHasLaneTest = true;
  struct Parts { double n, y, s; uint64_t sb; };
  static Parts parts(double x) {
    const VmlExpData& d = G_VML_EXP_DATA;
    double z = std::fma(x, d.inv_ln2, d.shift);
    uint64_t u = bits(z);
    double n = z - d.shift;
    double r = std::fma(n, d.neg_ln2_hi, x);
    r = std::fma(n, d.neg_ln2_lo, r);
    uint64_t sb = d.table[u & d.index_mask] + (u << 44);
    double p = std::fma(d.poly[2], r, d.poly[1]);
    p = std::fma(p, r, d.poly[0]);
    return {n, std::fma(p, r * r, r), f64(sb), sb};
  }
  static double value(double x) {
    Parts p = parts(x);
    return std::fma(p.y, p.s, p.s);
  }
  // Beyond the bound, or NaN (which the comparison alone would miss).
  static bool flagged(double x) { return !(std::fabs(x) <= G_VML_EXP_DATA.bound); }
  static double rare(double x) {
    if ((bits(x) & 0x7fffffffffffffffull) > 0x7ff0000000000000ull) return x + 1.0;  // quiet NaN
    Parts p = parts(x);
    uint64_t b = p.n <= 0.0 ? 0x6000000000000000ull : 0ull;
    double s1 = f64(0x7000000000000000ull - b);
    double s2 = f64(p.sb + 0xcff0000000000000ull + b);
    if (std::fabs(p.n) > 327680.0) return s1 * s1;
    return std::fma(p.y, s2, s2) * s1;
  }
  static double scalar(double x) { return std::exp(x); }
};

}  // namespace
}  // namespace daxo::vml

using namespace daxo::vml;

extern "C" {
DAXO_API void vsexp(int n, const float* a, float* r) {
  if (check_unary("vsexp", n, a, r)) unary_frame<float, ExpF, kStandard<float>>(n, a, r);
}
DAXO_API void vdexp(int n, const double* a, double* r) {
  if (check_unary("vdexp", n, a, r)) unary_frame<double, ExpD, Shape{6, false, true}>(n, a, r);
}
DAXO_API void ZamVmlVsExpLa(int, const float*, float*) __attribute__((alias("vsexp")));
DAXO_API void ZamVmlVdExpLa(int, const double*, double*) __attribute__((alias("vdexp")));
}
