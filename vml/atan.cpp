// Arc tangent and two-argument arc tangent.
//
// Float: atan(z) = z + z^3 * P(z^2) on [0, 1] with P of degree 7 in Estrin
// order; |x| > 1 uses atan(x) = pi/2 + atan(-1/x); atan2 divides the smaller
// magnitude by the larger and corrects by pi/2 and pi from the operands'
// magnitudes and signs. The float arc tangent has no lane test (+-inf and NaN
// come out of the same arithmetic); atan2 sends lanes with a zero, subnormal,
// infinite or NaN operand to atan2f.
// Double atan: atan(x) = atan(c) + atan(t), t = (x - c) / (1 + x*c), with c
// the centre of the 1/32-octave interval that holds x (2^-6 <= |x| < 64) and
// atan(c) read from G_LIBM_ATAN_DATA as hi + lo; the sum is formed with its
// rounding error carried to the last addition. Other lanes take atan. It
// works on single pairs while more than two elements remain.
// Double atan2: z = min/max of the magnitudes (with sign), a degree-37 odd
// polynomial as four interleaved Horner sums in z^8, then pi/2 and pi added
// and the signs ORed in. Lanes with |y| or |x| below 2^-1020 or at least
// 2^993 (also inf and NaN) take atan2.
// Measured accuracy of the vector paths (dense sweeps against long double,
// `vml_bench --accuracy`): vsatan 2.47 ulp, vdatan 2.63 ulp (its table
// range), vsatan2 2.46 ulp, vdatan2 2.29 ulp.
#include <cmath>

#include "vml/frame.h"
#include "vml/tables.h"
#include "zam_vml.h"

namespace daxo::vml::atan_detail {

// z + z^3 * P(z^2) on [0, 1], with c0 added to the product last as z + shift.
inline float atanf_poly(float z, float shift) {
  const float* c = G_VML_ATANF_DATA.poly;
  const float z2 = z * z, z3 = z * z2, z4 = z2 * z2, z8 = z4 * z4;
  const float p01 = std::fma(z2, c[1], c[0]);
  const float p23 = std::fma(z2, c[3], c[2]);
  const float p45 = std::fma(z2, c[5], c[4]);
  const float p67 = std::fma(z2, c[7], c[6]);
  const float p03 = std::fma(z4, p23, p01);
  const float p47 = std::fma(z4, p67, p45);
  const float p = std::fma(z8, p47, p03);
  return std::fma(z3, p, z + shift);
}

struct AtanF {
  static constexpr bool kHasLaneTest = false;
  static float value(float x) {
    const VmlAtanfData& d = G_VML_ATANF_DATA;
    const float ax = std::fabs(x);
    const bool red = ax > d.one;
    // -1/|x| is formed for every lane and kept where |x| > 1.
    const float z = red ? -d.one / ax : ax;
    const float y = atanf_poly(z, red ? d.pio2 : d.zero);
    return from_bits<float>(bits(y) ^ (bits(x) & d.sign_mask));
  }
  static float scalar(float x) { return std::atan(x); }
};

struct Atan2F {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(float y, float x) {
    const VmlAtan2fData& d = G_VML_ATAN2F_DATA;
    const uint32_t bound = d.inf - d.min_normal;
    return bits(std::fabs(y)) - d.min_normal >= bound || bits(std::fabs(x)) - d.min_normal >= bound;
  }
  static float value(float y, float x, bool) {
    const VmlAtan2fData& d = G_VML_ATAN2F_DATA;
    const float ay = std::fabs(y), ax = std::fabs(x);
    const bool swap = ay > ax;
    const float z = (swap ? ax : ay) / (swap ? ay : ax);
    float r = atanf_poly(z, 0.0f);
    if (swap) r = d.pio2 - r;
    if (x < 0.0f) r = d.pi - r;
    return y < 0.0f ? -r : r;
  }
  static float scalar(float y, float x) { return std::atan2(y, x); }
};

struct AtanD {
  static constexpr bool kHasLaneTest = true;
  // atan(t) ~ t + t^3 * (C1 + C2 * t^2) on the small interval around c.
  static constexpr uint64_t kC1 = 0xbfd55555555538e7ull, kC2 = 0x3fc9999987d442d7ull;
  static bool flagged(double x) {
    const uint64_t h = bits(x) >> 32;
    return (h & 0x7ff00000u) - 0x3f900000ull > 0x00bfffffull;
  }
  static double value(double x) {
    // Lanes outside the table are replaced afterwards; give them an index
    // inside it.
    if (flagged(x)) x = 1.0;
    const uint64_t ux = bits(x);
    const uint64_t sgn = ux & 0x8000000000000000ull;
    const double c = from_bits<double>((ux & 0xffff800000000000ull) | 0x0000400000000000ull);
    const double t = (x - c) / std::fma(x, c, 1.0);
    const uint64_t h = ux >> 32;
    // Double 6 + 2k of the table (after its six-double head) is atan(c_k);
    // a 64-bit index lets the compiler gather.
    const uint64_t k = (((h >> 14) & 0x1fffe) - 0xfe40) >> 1;
    const double hi = from_bits<double>(bits(G_LIBM_ATAN_DATA.table[k].hi) ^ sgn);
    const double lo = from_bits<double>(bits(G_LIBM_ATAN_DATA.table[k].lo) ^ sgn);
    const double s = hi + t;
    const double e = t - (s - hi);
    const double t2 = t * t, t3 = t * t2;
    const double p = std::fma(t2, f64(kC2), f64(kC1));
    const double u = std::fma(t3, p, lo + e);
    return u + s;
  }
  static double scalar(double x) { return std::atan(x); }
};

struct Atan2D {
  static constexpr bool kHasLaneTest = true;
  static bool out_of_range(double v) {
    const VmlAtan2Data& d = G_VML_ATAN2_DATA;
    return int64_t(bits(std::fabs(v)) - d.bias) >= int64_t(d.bound);
  }
  static bool flagged(double y, double x) { return out_of_range(y) || out_of_range(x); }
  static double value(double y, double x, bool) {
    const VmlAtan2Data& d = G_VML_ATAN2_DATA;
    const double* c = d.poly;
    const double ay = std::fabs(y), ax = std::fabs(x);
    const bool swap = ay > ax;
    const double z = (swap ? -ax : ay) / (swap ? ay : ax);
    const double z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
    // Four Horner sums in z^8 over every fourth coefficient.
    auto horner = [&](int top, int m) {
      double acc = c[top];
      for (int j = top - 4; j >= m; j -= 4) acc = std::fma(acc, z8, c[j]);
      return acc;
    };
    const double s0 = horner(16, 0), s1 = horner(17, 1), s2 = horner(18, 2), s3 = horner(15, 3);
    double q = z8 * s3;
    q = std::fma(s0, z2, q);
    q = std::fma(std::fma(s2, z2, s1), z4, q);
    const double y0 = std::fma(q, z, z);
    const double y1 = y0 + (swap ? d.pio2 : d.zero);
    const double y2 = from_bits<double>(bits(y1) | (bits(x) & d.sign_mask));
    const double y3 = (x < 0.0 ? d.pi : d.zero) + y2;
    return from_bits<double>(bits(y3) | (bits(y) & d.sign_mask));
  }
  static double scalar(double y, double x) { return std::atan2(y, x); }
};

}  // namespace daxo::vml::atan_detail

using namespace daxo::vml;

extern "C" {
DAXO_API void vsatan(int n, const float* a, float* r) {
  if (check_unary("vsatan", n, a, r)) unary_frame<float, atan_detail::AtanF, kStandard<float>>(n, a, r);
}
DAXO_API void vdatan(int n, const double* a, double* r) {
  // Single pairs while more than two elements remain; the last one or two
  // go to atan.
  // go to atan. A lane's result depends only on its value and on whether it
  // is in the tail, so blocks of four pairs are taken while more than eight
  // elements remain: the same elements reach the tail.
  if (check_unary("vdatan", n, a, r)) unary_frame<double, atan_detail::AtanD, Shape{8, true, true, true}>(n, a, r);
}
DAXO_API void vsatan2(int n, const float* a, const float* b, float* r) {
  if (check_binary("vsatan2", n, a, b, r)) binary_frame<float, atan_detail::Atan2F, kStandard<float>>(n, a, b, r);
}
DAXO_API void vdatan2(int n, const double* a, const double* b, double* r) {
  // Blocks of two vectors, then single vectors; lanes are independent, so
  // blocks of four vectors give the same elements.
  if (check_binary("vdatan2", n, a, b, r)) binary_frame<double, atan_detail::Atan2D, kStandard<double>>(n, a, b, r);
}
DAXO_API void ZamVmlVsAtanLa(int, const float*, float*) __attribute__((alias("vsatan")));
DAXO_API void ZamVmlVdAtanLa(int, const double*, double*) __attribute__((alias("vdatan")));
DAXO_API void ZamVmlVsAtan2La(int, const float*, const float*, float*) __attribute__((alias("vsatan2")));
DAXO_API void ZamVmlVdAtan2La(int, const double*, const double*, double*) __attribute__((alias("vdatan2")));
}
