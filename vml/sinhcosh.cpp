// Hyperbolic sine and cosine.
//
// Method: |x| = n ln 2 + r with n from one rounding shift (an integer in
// float, a multiple of 1/256 (cosine) or 1/128 (sine) in double), r reduced
// with ln 2 in two parts by fused multiply-adds. cosh and sinh of n ln 2 come
// from powers of two written into the exponent field (double: times
// 2^(j/256) / 2 from G_VML_COSH_DATA, or the sinh / 2^(-j/128) pairs of
// G_VML_SINH_DATA), cosh r - 1 and sinh r from short polynomials, and the
// addition theorems join them. The sine takes the sign of x at the end, so
// sinh(-x) = -sinh(x) and cosh(-x) = cosh(x) bit for bit. Lanes with |x|
// above 87 (float) or 707 (double), infinities and NaNs take
// coshf / cosh / sinhf / sinh, as do the tail elements.
// Measured accuracy of the vector path (dense sweep against long double,
// `vml_bench --accuracy`): vssinh 1.52 ulp, vscosh 2.03 ulp, vdsinh 1.88 ulp,
// vdcosh 1.47 ulp.
#include <cmath>

#include "vml/frame.h"
#include "vml/tables.h"
#include "vml/vec.h"
#include "zam_vml.h"

namespace daxo::vml::sinhcosh_detail {

// cosh(n ln 2) and sinh(n ln 2) and the reduced argument, float.
struct PartsF { float r, C, S; };

inline PartsF parts_f(float a) {
  const VmlSincoshfData& d = G_VML_SINCOSHF_DATA;
  const float z = std::fma(a, d.inv_ln2, d.shift);
  const float n = z - d.shift;
  float r = std::fma(n, -d.ln2_hi, a);
  r = std::fma(n, -d.ln2_lo, r);
  const uint32_t e = bits(z) << 23;
  const float P = f32(d.half_bits + e), M = f32(d.half_bits - e);
  return {r, M + P, P - M};
}

struct FlagF {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(float x) {
    const VmlSincoshfData& d = G_VML_SINCOSHF_DATA;
    return (bits(x) & ~d.sign_mask) > bits(d.bound);
  }
};

struct CoshF : FlagF {
  static float value(float x) {
    const VmlSincoshfData& d = G_VML_SINCOSHF_DATA;
    const PartsF p = parts_f(f32(bits(x) & ~d.sign_mask));
    const float r2 = p.r * p.r;
    const float q = r2 * std::fma(d.poly[3], r2, d.poly[1]);
    const float sr = std::fma(p.r, q, p.r);
    float w = std::fma(d.poly[4], r2, d.poly[2]);
    w = std::fma(r2, w, d.poly[0]);
    const float cr = r2 * w;
    float t = cr * p.C;
    t = std::fma(sr, p.S, t);
    return p.C + t;
  }
  static float scalar(float x) { return std::cosh(x); }
};

struct SinhF : FlagF {
  static float value(float x) {
    const VmlSincoshfData& d = G_VML_SINCOSHF_DATA;
    const uint32_t s = bits(x) & d.sign_mask;
    const PartsF p = parts_f(f32(bits(x) & ~d.sign_mask));
    const float r2 = p.r * p.r;
    float w = std::fma(d.poly[4], r2, d.poly[2]);
    const float pp = std::fma(d.poly[3], r2, d.poly[1]);
    w = std::fma(r2, w, d.poly[0]);
    const float q = r2 * pp, cr = r2 * w;
    const float sr = std::fma(p.r, q, p.r);
    float t = cr * p.S;
    t = std::fma(sr, p.C, t);
    return f32(bits(p.S + t) | s);
  }
  static float scalar(float x) { return std::sinh(x); }
};

struct CoshD {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(double x) {
    const VmlCoshData& d = G_VML_COSH_DATA;
    return (bits(x) & d.abs_mask) > bits(d.bound);
  }
  static vec::U64 vector(const double* in, double* out) {
    using namespace vec;
    using namespace daxo::simd;
    const VmlCoshData& d = G_VML_COSH_DATA;
    const D a = and_bits(load(in), d.abs_mask);
    const D z = fmla(splat(d.shift), a, splat(d.inv_ln2));
    // j as a byte offset into the table.
    const U64 jb = and_(shl<3>(ubits(z)), splat(d.index_mask << 3));
    const D n = sub(z, splat(d.shift));
    D r = fmls(a, n, splat(d.ln2_hi));
    r = fmls(r, n, splat(d.ln2_lo));
    const U64 e = and_(shl<44>(ubits(z)), splat(d.exp_mask));
    // table[j] and table[256 - j] of each lane.
    const std::ptrdiff_t o0 = std::ptrdiff_t(get_lane<0>(jb)), o1 = std::ptrdiff_t(get_lane<1>(jb));
    const D tp = load_pair(at_bytes(d.table, o0), at_bytes(d.table, o1));
    const D tm = load_pair(at_bytes(d.table + 256, -o0), at_bytes(d.table + 256, -o1));
    const D Ep = as_d(add(ubits(tp), e));
    const D Em = as_d(sub(sub(ubits(tm), e), splat(d.exp_one)));
    const D S = sub(Ep, Em), C = add(Em, Ep);
    const D r2 = mul(r, r);
    const D q = mul(r2, splat(d.poly[1]));
    const D sr = fmla(r, r, q);
    const D w = fmla(splat(d.poly[0]), splat(d.poly[2]), r2);
    D t = mul(S, sr);
    const D cr = mul(r2, w);
    t = fmla(t, C, cr);
    store(out, add(t, C));
    return cmgt(sbits(a), splat(int64_t(bits(d.bound))));
  }
  static double scalar(double x) { return std::cosh(x); }
};

struct SinhD {
  static constexpr bool kHasLaneTest = true;
  static bool flagged(double x) {
    const VmlSinhData& d = G_VML_SINH_DATA;
    return (bits(x) & ~d.sign_mask) > bits(d.bound);
  }
  static vec::U64 vector(const double* in, double* out) {
    using namespace vec;
    using namespace daxo::simd;
    const VmlSinhData& d = G_VML_SINH_DATA;
    const D x = load(in);
    const U64 s = and_(ubits(x), splat(d.sign_mask));
    const D a = and_bits(x, ~d.sign_mask);
    const D z = fmla(splat(d.shift), a, splat(d.inv_ln2));
    // j as a byte offset into the table of pairs.
    const U64 jb = and_(shl<4>(ubits(z)), splat(d.index_mask << 4));
    const D n = sub(z, splat(d.shift));
    const U64 e = shl<45>(and_(ubits(z), splat(~d.index_mask)));
    D r = fmls(a, n, splat(d.ln2_hi));
    r = fmls(r, n, splat(d.ln2_lo));
    // The pair (s_j, h_j) of each lane, then one vector of each.
    const D p0 = load(at_bytes(d.table, std::ptrdiff_t(get_lane<0>(jb))));
    const D p1 = load(at_bytes(d.table, std::ptrdiff_t(get_lane<1>(jb))));
    const U64 sj = ubits(zip1(p0, p1)), hj = ubits(zip2(p0, p1));
    const D Hp = as_d(add(hj, e)), Hm = as_d(sub(hj, e)), Sp = as_d(add(sj, e));
    const D Dd = sub(Hp, Hm), U = add(Hm, Hp);
    const D S = add(Dd, Sp), C = add(U, Sp);
    const D r2 = mul(r, r);
    const D p = fmla(splat(d.poly[1]), splat(d.poly[3]), r2);
    const D w = fmla(splat(d.poly[0]), splat(d.poly[2]), r2);
    const D q = mul(r2, p), cr = mul(r2, w);
    const D sr = fmla(r, r, q);
    D t = mul(cr, S);
    t = fmla(t, sr, C);
    store(out, as_d(or_(ubits(add(t, S)), s)));
    return cmgt(sbits(a), splat(int64_t(bits(d.bound))));
  }
  static double scalar(double x) { return std::sinh(x); }
};

// Blocks only while more than a block remains, then single vectors.
template <class T> constexpr Shape kShape{sizeof(T) == 4 ? 16 : 6, true, true};


}  // namespace daxo::vml::sinhcosh_detail


namespace shc = daxo::vml::sinhcosh_detail;

extern "C" {
DAXO_API void vscosh(int n, const float* a, float* r) {
  daxo::vml::unary_entry<float, shc::CoshF, shc::kShape<float>>("vscosh", n, a, r);
}
DAXO_API void vdcosh(int n, const double* a, double* r) {
  daxo::vml::unary_entry<double, shc::CoshD, shc::kShape<double>>("vdcosh", n, a, r);
}
DAXO_API void vssinh(int n, const float* a, float* r) {
  daxo::vml::unary_entry<float, shc::SinhF, shc::kShape<float>>("vssinh", n, a, r);
}
DAXO_API void vdsinh(int n, const double* a, double* r) {
  daxo::vml::unary_entry<double, shc::SinhD, shc::kShape<double>>("vdsinh", n, a, r);
}
DAXO_API void ZamVmlVsCoshLa(int, const float*, float*) __attribute__((alias("vscosh")));
DAXO_API void ZamVmlVdCoshLa(int, const double*, double*) __attribute__((alias("vdcosh")));
DAXO_API void ZamVmlVsSinhLa(int, const float*, float*) __attribute__((alias("vssinh")));
DAXO_API void ZamVmlVdSinhLa(int, const double*, double*) __attribute__((alias("vdsinh")));
}
