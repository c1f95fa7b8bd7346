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
#include "vml/vec.h"
#include "zam_vml.h"

namespace daxo::vml::tanh_detail {

using namespace vec;
using namespace daxo::simd;

// The row of each lane: ((high word AND mask) - base) clamped to [0, top],
// shifted right by `shift`, on 32-bit lanes.
template <int kShift>
inline I32 row_index(I32 w, int32_t mask, int32_t base, int32_t top) {
  const I32 v = sub(and_(w, splat(mask)), splat(base));
  return shr<kShift>(min(max(v, splat(int32_t(0))), splat(top)));
}

struct TanhF {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(float x) { return (bits(x) & 0x7fffffffu) > 0x41100000u; }
  // The cubic of lanes whose rows are r0 and r1, at t (double).
  static D cubic(const double* r0, const double* r1, D t) {
    const D a0 = load(r0), a1 = load(r1), b0 = load(r0 + 2), b1 = load(r1 + 2);
    const D c0 = zip1(a0, a1), c1 = zip2(a0, a1), c2 = zip1(b0, b1), c3 = zip2(b0, b1);
    D p = fmla(c0, t, c1);
    const D q = fmla(c2, t, c3);
    const D t2 = mul(t, t);
    return fmla(p, t2, q);
  }
  static U32 vector(const float* in, float* out) {
    const F x = load(in);
    const U32 s = and_(ubits(x), splat(0x80000000u));
    const I32 row = row_index<19>(reinterpret<int32_t>(x), 0x7ff80000, 0x3cf80000, 0x04280000);
    const F a = abs(x);
    const D lo = cubic(tanhf_table[get_lane<0>(row)], tanhf_table[get_lane<1>(row)], cvt_lo(a));
    const D hi = cubic(tanhf_table[get_lane<2>(row)], tanhf_table[get_lane<3>(row)], cvt_hi(a));
    store(out, as_f(xor_(ubits(cvt_narrow_hi(cvt_narrow(lo), hi)), s)));
    return cmgt(sbits(a), splat(int32_t(0x41100000)));
  }
  static float scalar(float x) { return std::tanh(x); }
};

struct TanhD {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(double x) {
    return (bits(x) & 0x7fffffffffffffffull) > 0x4033000000000000ull;
  }
  static U64 vector(const double* in, double* out) {
    const D x = load(in);
    const U64 s = and_(ubits(x), splat(uint64_t(0x8000000000000000ull)));
    const D a = abs(x);
    // The high words are the odd 32-bit lanes.
    const I32 row = row_index<17>(reinterpret<int32_t>(x), 0x7ffe0000, 0x3fbe0000, 0x00760000);
    const double* w0 = tanh_table[get_lane<1>(row)] + 1;
    const double* w1 = tanh_table[get_lane<3>(row)] + 1;
    // c0 .. c10 and the negated origin, two per register, then one
    // register per word with the two lanes' values.
    D c[12];
    for (int k = 0; k < 12; k += 2) {
      const D v0 = load(w0 + k), v1 = load(w1 + k);
      c[k] = zip1(v0, v1);
      c[k + 1] = zip2(v0, v1);
    }
    const D u = add(c[11], a);
    const D u2 = mul(u, u);
    D A = fmla(c[3], u, c[4]);
    const D B = fmla(c[5], u, c[6]);
    D P = fmla(c[7], u, c[8]);
    const D Dd = fmla(c[9], u, c[10]);
    const D u4 = mul(u2, u2);
    A = fmla(A, u2, B);
    const D Fv = fmla(c[1], u, c[2]);
    P = fmla(P, u2, Dd);
    const D u3 = mul(u, u2);
    D G = fmla(c[0], u, Fv);
    A = fmla(A, u4, P);
    G = fmla(G, u3, A);
    store(out, as_d(xor_(ubits(G), s)));
    return cmgt(sbits(a), splat(int64_t(0x4033000000000000)));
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
