// Hyperbolic tangent.
//
// Method: no exponential. The range of |x| is cut into intervals read off
// the bit pattern (float: sixteen per binade from 2^-5, row 0 below; double:
// eight per binade from 0.125, row 0 below), and each interval has its own
// polynomial (vml/hyp_tables.h, fitted by tools/gen_vml_tables.py): float, a
// cubic in |x| evaluated in double in Estrin form and rounded once; double,
// degree 10 in |x| minus the row's origin, in Estrin form. The result takes
// the sign of x, so tanh(-x) = -tanh(x) bit for bit. Lanes above 9 (float)
// or 19 (double), infinities and NaNs take tanhf / tanh, as do the tails.
// Measured accuracy of the vector path (dense sweep against long double,
// `vml_bench --accuracy`): vstanh 1.03 ulp, vdtanh 1.97 ulp; the fitted rows
// keep a relative error below 3.3e-8 (float) and 8.3e-17 (double).
#include <cmath>

#include "vml/frame.h"
#include "vml/hyp_tables.h"
#include "zam_vml.h"

namespace daxo::vml::tanh_detail {

struct TanhF {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(float x) { return (bits(x) & 0x7fffffffu) > 0x41100000u; }
  static float value(float x) {
    const uint32_t s = bits(x) & 0x80000000u;
    int32_t v = int32_t((bits(x) & 0x7ff80000u) - 0x3cf80000u);
    v = v < 0 ? 0 : v > 0x04280000 ? 0x04280000 : v;
    const double* c = tanhf_table[v >> 19];
    const double t = double(f32(bits(x) & 0x7fffffffu));
    double p = std::fma(t, c[1], c[0]);
    const double q = std::fma(t, c[3], c[2]);
    const double t2 = t * t;
    p = std::fma(t2, q, p);
    return f32(bits(float(p)) ^ s);
  }
  static float scalar(float x) { return std::tanh(x); }
};

struct TanhD {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(double x) {
    return (bits(x) & 0x7fffffffffffffffull) > 0x4033000000000000ull;
  }
  static double value(double x) {
    const uint64_t s = bits(x) & 0x8000000000000000ull;
    const double a = std::fabs(x);
    int32_t v = int32_t((uint32_t(bits(x) >> 32) & 0x7ffe0000u) - 0x3fbe0000u);
    v = v < 0 ? 0 : v > 0x00760000 ? 0x00760000 : v;
    const double* row = tanh_table[v >> 17];
    const double* c = row + 1;
    const double u = row[12] + a;
    const double u2 = u * u;
    double A = std::fma(u, c[4], c[3]);
    const double B = std::fma(u, c[6], c[5]);
    double P = std::fma(u, c[8], c[7]);
    const double D = std::fma(u, c[10], c[9]);
    const double u4 = u2 * u2;
    A = std::fma(u2, B, A);
    const double F = std::fma(u, c[2], c[1]);
    P = std::fma(u2, D, P);
    const double u3 = u * u2;
    double G = std::fma(u, F, c[0]);
    A = std::fma(u4, P, A);
    G = std::fma(u3, A, G);
    return f64(bits(G) ^ s);
  }
  static double scalar(double x) { return std::tanh(x); }
};

}  // namespace daxo::vml::tanh_detail

namespace tnh = daxo::vml::tanh_detail;

extern "C" {
DAXO_API void vstanh(int n, const float* a, float* r) {
  daxo::vml::unary_entry<float, tnh::TanhF>("vstanh", n, a, r);
}
DAXO_API void vdtanh(int n, const double* a, double* r) {
  daxo::vml::unary_entry<double, tnh::TanhD>("vdtanh", n, a, r);
}
DAXO_API void ZamVmlVsTanhLa(int, const float*, float*) __attribute__((alias("vstanh")));
DAXO_API void ZamVmlVdTanhLa(int, const double*, double*) __attribute__((alias("vdtanh")));
}
