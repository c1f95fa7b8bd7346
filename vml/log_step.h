// Logarithm steps shared by the logarithm and the inverse hyperbolic
// functions.
#pragma once

#include <cmath>

#include "vml/frame.h"
#include "vml/tables.h"
#include "vml/vec.h"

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

// ln_kernel on both lanes of a vector, the same operations lane for lane;
// the lanes not in `plain` add 31 ln 2.
inline vec::D ln_kernel(vec::D x, vec::U64 plain) {
  using namespace vec;
  using namespace daxo::simd;
  const VmlLogData& d = G_VML_LOG_DATA;
  const U64 ix = ubits(x);
  const U64 tmp = sub(ix, splat(uint64_t(0x3fe6900900000000ull)));
  // Byte offset of entry (tmp >> 45) & 127.
  const U64 ib = and_(shr<45 - 4>(tmp), splat(uint64_t(127 << 4)));
  const I64 k = shr<52>(reinterpret<int64_t>(tmp));
  const D z = as_d(sub(ix, and_(tmp, splat(uint64_t(0xfff0000000000000ull)))));
  const D kd = cvt_fp(k);
  // {invc, logc} of each lane's entry, then one vector of each.
  const D e0 = load(at_bytes(d.table, std::ptrdiff_t(get_lane<0>(ib))));
  const D e1 = load(at_bytes(d.table, std::ptrdiff_t(get_lane<1>(ib))));
  const D invc = zip1(e0, e1), logc = zip2(e0, e1);
  const D r = fmla(splat(-1.0), z, invc);
  D h = fmla(add(logc, r), kd, splat(d.ln2));
  h = bsl(plain, h, fmla(h, splat(31.0), splat(d.ln2)));
  const D r2 = mul(r, r);
  D y = fmla(splat(d.poly[2]), splat(d.poly[3]), r);
  const D p = fmla(splat(d.poly[0]), splat(d.poly[1]), r);
  y = fmla(y, splat(d.poly[4]), r2);
  y = fmla(p, y, r2);
  return fmla(h, y, r2);
}

}  // namespace daxo::vml
