// Tangent.
//
// Method: x = n*pi/2 + r with n = rint(x * 2/pi) (x itself, so negative x
// gives negative n and tan(-x) = -tan(x) bit for bit), r reduced with pi/2 in
// three parts by fused multiply-adds; tan(r) for even n and -1/tan(r) for odd
// n. Float: tan(r) by an odd polynomial in Estrin order, -1/t by the 8-bit
// reciprocal estimate and two Newton steps (FRECPE / FRECPS, exact on every
// target through platform/), both computed and one selected per lane; the
// result is not correctly rounded near pi/2 (vstan(1.0) is one unit above).
// Double: tan(r) = (r*Q + r^3*P) / Q with one division, N/Q or -Q/N by the
// lane's parity. Lanes with |x| above 2^18 (float) or 2^23 (double),
// infinite or NaN take tanf / tan, as do the tail elements.
// Measured accuracy of the vector path (dense sweep against long double over
// the kernels' whole ranges, `vml_bench --accuracy`): float 3.34 ulp, double
// 3.00 ulp.
#include <cmath>

#include "platform/simd.h"
#include "vml/frame.h"
#include "vml/tables.h"
#include "zam_vml.h"

namespace daxo::vml::tan_detail {

struct TanF {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(float x) {
    const VmlTanfData& d = G_VML_TANF_DATA;
    return (bits(x) & d.abs_mask) > d.bound;
  }
  static simd::Vec<uint32_t> vector(const float* in, float* out) {
    using namespace daxo::simd;
    const VmlTanfData& d = G_VML_TANF_DATA;
    const Vec<float> x = load(in);
    const Vec<float> shift = simd::dup(d.shift);
    const Vec<float> k = fmla(shift, x, simd::dup(d.two_over_pi));
    const Vec<float> n = sub(k, shift);
    const Vec<uint32_t> even = cmeq(shl<31>(reinterpret<uint32_t>(k)), zero<uint32_t>());
    Vec<float> r = fmls(x, n, simd::dup(d.pio2[0]));
    r = fmls(r, n, simd::dup(d.pio2[1]));
    r = fmls(r, n, simd::dup(d.pio2[2]));
    const Vec<float> z = mul(r, r), z2 = mul(z, z), r3 = mul(r, z);
    const Vec<float> p01 = fmla(simd::dup(d.poly[0]), z, simd::dup(d.poly[1]));
    const Vec<float> p23 = fmla(simd::dup(d.poly[2]), z, simd::dup(d.poly[3]));
    const Vec<float> p45 = fmla(simd::dup(d.poly[4]), z, simd::dup(d.poly[5]));
    const Vec<float> q = fmla(p23, z2, p45);
    const Vec<float> p = fmla(p01, z2, q);
    const Vec<float> t = fmla(r, r3, p);
    // -1/t for the odd lanes: estimate, two Newton steps, negation.
    Vec<float> e = recpe(t);
    e = mul(e, recps(t, e));
    e = mul(e, recps(t, e));
    const Vec<float> u = mul(e, simd::dup(d.minus_one));
    store(out, bsl(even, t, u));
    // The lane test on |x| (below 2^31 as bits, so a signed comparison).
    return cmgt(reinterpret<int32_t>(abs(x)), simd::dup(int32_t(d.bound)));
  }
  static float scalar(float x) { return std::tan(x); }
};

struct TanD {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(double x) {
    const VmlTanData& d = G_VML_TAN_DATA;
    return (bits(x) & d.abs_mask) > d.bound;
  }
  static double value(double x) {
    const VmlTanData& d = G_VML_TAN_DATA;
    const double k = std::fma(x, d.two_over_pi, d.shift);
    const double n = k - d.shift;
    const bool odd = (bits(k) << 63) != 0;
    double r = std::fma(-n, d.pio2[0], x);
    r = std::fma(-n, d.pio2[1], r);
    r = std::fma(-n, d.pio2[2], r);
    const double z = r * r, r3 = r * z, z2 = z * z;
    const double a = std::fma(z, d.p[1], d.p[2]);
    const double n2 = std::fma(z2, r3 * d.p[0], a * r3);
    const double d1 = std::fma(z, d.q[2], d.q[3]);
    const double d3 = std::fma(z, z + d.q[0], d.q[1]);
    const double q = std::fma(z2, d3, d1);
    const double num = std::fma(r, q, n2);
    return odd ? -q / num : num / q;
  }
  static double scalar(double x) { return std::tan(x); }
};

}  // namespace daxo::vml::tan_detail

using namespace daxo::vml;

extern "C" {
DAXO_API void vstan(int n, const float* a, float* r) {
  if (check_unary("vstan", n, a, r)) unary_frame<float, tan_detail::TanF, kStandard<float>>(n, a, r);
}
DAXO_API void vdtan(int n, const double* a, double* r) {
  // Blocks of two vectors, then single vectors.
  if (check_unary("vdtan", n, a, r)) unary_frame<double, tan_detail::TanD, Shape{4, false, true}>(n, a, r);
}
DAXO_API void ZamVmlVsTanLa(int, const float*, float*) __attribute__((alias("vstan")));
DAXO_API void ZamVmlVdTanLa(int, const double*, double*) __attribute__((alias("vdtan")));
}
