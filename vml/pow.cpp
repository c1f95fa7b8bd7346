// Power.
//
// Method: x^y = 2^(y log2 x). Float: log2 x in double from a 32-piece table
// and a degree-4 polynomial (in units of 1/32), times y, then 2^(t/32) from
// a 32-entry table and a cubic, rounded once to float. Double: ln x as an
// unevaluated sum h + lo from a 128-piece table (G_LIBM_POW_LOG_DATA) and a
// degree-7 polynomial with error-free corrections, y ln x split into
// ehi + elo, then the exponential of G_VML_EXP_DATA with elo folded into the
// reduced argument and the split-scale step for results beyond the range.
// Bases that are zero, subnormal, negative, infinite or NaN, extreme
// exponents and (float) results near or beyond the range take powf / pow.
// Measured accuracy of the vector path (dense sweep against long double,
// `vml_bench --accuracy`): float 0.50 ulp, double 1.04 ulp.
#include <cmath>

#include "vml/frame.h"
#include "vml/tables.h"
#include "zam_vml.h"

namespace daxo::vml {
namespace {

struct PowF {
  static constexpr bool kHasLaneTest = true;

  // 32 log2 x for a positive normal float.
  static double log2x32(float x) {
    const VmlPowfData& d = G_VML_POWF_DATA;
    uint32_t u = bits(x);
    uint32_t tmp = u - d.off;
    uint64_t i = (tmp >> 18) & d.index_mask;  // 64-bit index: gathers of doubles vectorise
    uint32_t top = tmp & d.top_mask;
    uint32_t iz = u - top;
    int32_t k = int32_t(top) >> 18;
    double z = double(f32(iz));
    double r = std::fma(z, d.log_table[i].invc, -1.0);
    double y0 = double(k) + d.log_table[i].logc;
    double l = std::fma(r, d.log_poly[0], d.log_poly[1]);
    l = std::fma(r, l, d.log_poly[2]);
    l = std::fma(r, l, d.log_poly[3]);
    return std::fma(r, l, y0);
  }
  static double t_of(float x, float y) { return double(y) * log2x32(x); }
  static bool flagged(float x, float y) {
    const VmlPowfData& d = G_VML_POWF_DATA;
    if (bits(x) - d.min >= d.max - d.min) return true;
    return ((bits(t_of(x, y)) >> 47) & 0xffff) > 0x815e;
  }
  static float value(float x, float y, bool) {
    const VmlPowfData& d = G_VML_POWF_DATA;
    double t = t_of(x, y);
    double shift = double(d.shift);
    double kd = t + shift;
    uint64_t ki = bits(kd);
    kd = kd - shift;
    double r = t - kd;
    double s = f64(d.exp_table[ki & 31] + (ki << 47));
    double p = std::fma(r, d.exp_poly[0], d.exp_poly[1]);
    p = std::fma(r, p, d.exp_poly[2]);
    p = std::fma(p, s * r, s);
    return float(p);
  }
  static float scalar(float x, float y) { return std::pow(x, y); }
};

struct PowD {
  static constexpr bool kHasLaneTest = true;
  static constexpr bool kUsesParity = true;
  static bool flagged(double x, double y) {
    uint32_t topx = uint32_t(bits(x) >> 52);
    uint32_t ey = uint32_t(bits(y) >> 52) & 0x7ff;
    return topx - 1 > 0x7fdu || ey - 0x3be > 0x7fu;
  }
  // odd: the lane stands second in its pair, which changes how y * lo is
  // folded into the low part of the product.
  static double value(double x, double y, bool odd) {
    const LibmPowLogData& L = G_LIBM_POW_LOG_DATA;
    const double* A = L.poly;
    uint64_t ix = bits(x);
    uint64_t tmp = ix - 0x3fe6955500000000ull;
    uint64_t i = (tmp >> 45) & 127;
    int64_t k = int64_t(tmp) >> 52;
    double z = f64(ix - (tmp & 0xfff0000000000000ull));
    double kd = double(int32_t(k));  // |k| < 2^11: exact, and cheap to vectorise
    const LibmPowLogEntry& e = L.table[i];
    double r = std::fma(z, e.invc, -1.0);
    double t1 = std::fma(L.ln2_hi, kd, e.logc);
    double t2 = t1 + r;
    double lo1 = std::fma(kd, L.ln2_lo, e.logctail);
    double lo2 = (t1 - t2) + r;
    double ar = A[0] * r;
    double ar2 = ar * r;
    double ar3 = ar2 * r;
    double q56 = std::fma(r, A[6], A[5]);
    double q34 = std::fma(r, A[4], A[3]);
    double q = std::fma(ar2, q56, q34);
    double hi = t2 + ar2;
    double lo4 = (t2 - hi) + ar2;
    double h = std::fma(ar3, A[1], hi);
    double err = std::fma(ar3, A[1], hi - h);
    double w = std::fma(r, A[2], q * ar2);
    double lo = std::fma(ar3, w, ((lo1 + lo2) + lo4) + err);

    double ehi = y * h;
    double elo = odd ? std::fma(y, lo, std::fma(y, h, -ehi)) : (y * lo) + std::fma(y, h, -ehi);

    const VmlExpData& d = G_VML_EXP_DATA;
    double zz = std::fma(ehi, d.inv_ln2, d.shift);
    uint64_t u = bits(zz);
    double n = zz - d.shift;
    double rr = std::fma(n, d.neg_ln2_lo, std::fma(n, d.neg_ln2_hi, ehi)) + elo;
    uint64_t sb = d.table[u & d.index_mask] + (u << 44);
    double s = f64(sb);
    double p = std::fma(d.poly[2], rr, d.poly[1]);
    p = std::fma(p, rr, d.poly[0]);
    double ey = std::fma(p, rr * rr, rr);
    // The pair takes the split-scale step when either lane passes the bound;
    // for a lane within it both forms give the same (normal) result.
    double plain = std::fma(ey, s, s);
    uint64_t b = n <= 0.0 ? 0x6000000000000000ull : 0ull;
    double s1 = f64(0x7000000000000000ull - b);
    double s2 = f64(sb + 0xcff0000000000000ull + b);
    double split = std::fabs(n) > 327680.0 ? s1 * s1 : std::fma(ey, s2, s2) * s1;
    return std::fabs(ehi) > d.bound ? split : plain;
  }
  static double scalar(double x, double y) { return std::pow(x, y); }
};

}  // namespace
}  // namespace daxo::vml

using namespace daxo::vml;

extern "C" {
DAXO_API void vspow(int n, const float* a, const float* b, float* r) {
  if (check_binary("vspow", n, a, b, r)) binary_frame<float, PowF, Shape{12, false, false}>(n, a, b, r);
}
DAXO_API void vdpow(int n, const double* a, const double* b, double* r) {
  // The kernel works on pairs (an odd last element goes to pow). Every lane
  // depends only on its own operands and its position in its pair, so
  // computing four pairs per step gives the same elements and lets the
  // compiler keep wider vectors busy.
  if (check_binary("vdpow", n, a, b, r)) binary_frame<double, PowD, Shape{8, false, true}>(n, a, b, r);
}
DAXO_API void ZamVmlVsPowLa(int, const float*, const float*, float*) __attribute__((alias("vspow")));
DAXO_API void ZamVmlVdPowLa(int, const double*, const double*, double*) __attribute__((alias("vdpow")));
}
