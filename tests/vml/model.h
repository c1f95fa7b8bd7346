// Scalar reference model of the vector math kernels, written lane by lane
// and vector by vector from the kernels' defining formulas: constants are
// spelled as their IEEE bit patterns, the per-vector decisions (the
// exponential's bound test, the double power's pair) are made literally per
// vector, and the reciprocal square-root estimate follows the architecture's
// pseudocode step by step. Only the lookup tables are shared with the
// library (they are checked against their own rules in tables_test.cpp).
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "vml/tables.h"

namespace vmlmodel {

// Bit reinterpretation both ways, so every constant spelled as a pattern converts exactly and lane
// code can do exponent arithmetic on integers.
inline float F(uint32_t u) { return std::bit_cast<float>(u); }
inline double D(uint64_t u) { return std::bit_cast<double>(u); }
inline uint32_t B(float x) { return std::bit_cast<uint32_t>(x); }
inline uint64_t B(double x) { return std::bit_cast<uint64_t>(x); }

// ------------------------------------------------------------ frame model

// Where the vector part ends: blocks of `block` while n - i >= block (or
// > block), then single vectors of w while n - i >= w when `singles`.
inline int vector_end(int n, int w, int block, bool strict, bool singles,
                      bool singles_strict = false) {
  // Example with w = 2 and block = 6: n = 7, not strict, takes one block (7 >= 6) and no single
  // vector (1 < 2), so end = 6 and index 6 goes to the tail. For float, n = 16 with block 16 and
  // strict skips the block (16 > 16 fails) and four single vectors of 4 cover all 16.
  int i = 0;
  if (block > 0)
    while (strict ? n - i > block : n - i >= block) i += block;
  if (singles)
    while (singles_strict ? n - i > w : n - i >= w) i += w;
  return i;
}

// ------------------------------------------------------------ FRSQRTE / FRSQRTS

inline int rsqrt_est_int(int a) {
  // Maps the 9-bit scaled input (128..511): odd-exponent inputs become 2a + 1, the others are
  // rounded down to even, doubled and given 2, then b climbs from 512 until a(b+1)^2 reaches 2^28.
  // Examples: a = 128 gives b = 1022, result 511; a = 256 gives 514, b = 722, result 361; a = 511
  // gives 1022, b stays 512, result 256, so results lie in 256..511.
  if (a < 256) a = a * 2 + 1;
  else a = ((a >> 1) << 1) * 2 + 2;
  int b = 512;
  while ((long long)a * (b + 1) * (b + 1) < (1LL << 28)) ++b;
  return (b + 1) / 2;
}

// Positive normal inputs only (the only ones whose estimate is kept).
template <class T>
T frsqrte(T x) {
  // An even biased exponent uses 256 plus 8 fraction bits, an odd one 128 plus 7, and the result
  // exponent is (380 - exp)/2 for float (3068 for double) in integer division. For x = 1.0f: exp =
  // 127 is odd, scaled = 128, the estimate 511 keeps its low 8 bits (255), rexp = 126, giving 0.5
  // * (1 + 255/256) = 0.998046875.
  constexpr bool f = sizeof(T) == 4;
  uint64_t u = B(x);
  int frac_bits = f ? 23 : 52;
  long exp = long((u >> frac_bits) & (f ? 0xff : 0x7ff));
  uint64_t frac52 = (u & ((uint64_t(1) << frac_bits) - 1)) << (52 - frac_bits);
  int scaled = (exp % 2 == 0) ? int(256 + (frac52 >> 44)) : int(128 + (frac52 >> 45));
  long rexp = ((f ? 380 : 3068) - exp) / 2;
  uint64_t est = uint64_t(rsqrt_est_int(scaled)) & 0xff;
  uint64_t r = (uint64_t(rexp) << frac_bits) | (est << (frac_bits - 8));
  if constexpr (f) return F(uint32_t(r)); else return D(r);
}

// (3 - p*q)/2 with p*q fused; sqrt_vec passes x and e*e, so e * frsqrts is one Newton step toward
// 1/sqrt(x).
template <class T>
T frsqrts(T p, T q) { return std::fma(-p, q, T(3)) / T(2); }

// ------------------------------------------------------------ square root

template <class T>
void sqrt_vec(const T* x, T* y, int w) {
  for (int j = 0; j < w; ++j) {
    bool flag;
    // Only patterns from 0x00800000 up to but excluding 0x7e800000 stay on the vector path; the
    // wrapping add sends zero, subnormals, every negative pattern, the top two binades, infinity
    // and NaN to std::sqrt. Kept lanes end as x times the refined 1/sqrt(x).
    if constexpr (sizeof(T) == 4) flag = uint32_t(B(x[j]) + 0xff800000u) >= 0x7e000000u;
    // Double lanes from 2^1022 on are flagged: there 1/x is subnormal and
    // the Newton steps would fail under flush-to-zero.
    else flag = uint64_t(B(x[j]) + 0xfff0000000000000ull) >= 0x7fc0000000000000ull;
    if (flag) { y[j] = std::sqrt(x[j]); continue; }
    T e = frsqrte(x[j]);
    for (int s = 0; s < (sizeof(T) == 4 ? 2 : 3); ++s) {
      T t = e * e;
      e = e * frsqrts(x[j], t);
    }
    y[j] = e * x[j];
  }
}

// ------------------------------------------------------------ exponential

inline void expf_vec(const float* x, float* y, int w) {
  const float shift = F(0x4b400000), inv_ln2 = F(0x3fb8aa3b), nh = F(0xbf317200),
              nl = F(0xb5bfbe8e);
  const float c[5] = {F(0x3c072010), F(0x3d2b9f17), F(0x3e2aaf33), F(0x3efffedb),
                      F(0x3f7ffff6)};
  // Arrays of 8 hold one vector's lanes, so w must not exceed 8; two passes are needed because the
  // choice below depends on every lane of the vector.
  float n[8], poly[8], scale[8];
  uint32_t e[8];
  bool wide = false;
  for (int j = 0; j < w; ++j) {
    // The shift rounds x*inv_ln2 to an integer n held in z's low bits; shifting z left by 23 moves
    // n into the exponent field so scale = 2^n, and r = x - n ln2 uses the two-part constant nh +
    // nl.
    float z = std::fma(x[j], inv_ln2, shift);
    n[j] = z - shift;
    float r = std::fma(n[j], nh, x[j]);
    r = std::fma(n[j], nl, r);
    e[j] = B(z) << 23;
    scale[j] = F(e[j] + 0x3f800000u);
    float r2 = r * r;
    float p = std::fma(c[0], r, c[1]);
    float q = std::fma(c[2], r, c[3]);
    q = std::fma(p, r2, q);
    p = c[4] * r;
    poly[j] = std::fma(q, r2, p);
    if (std::fabs(n[j]) > 126.0f) wide = true;
  }
  for (int j = 0; j < w; ++j) {
    float r0 = std::fma(poly[j], scale[j], scale[j]);
    if (!wide) { y[j] = r0; continue; }
    // In the split path 2^n is s1 * s2: s1 is a fixed large power of two for positive n and a
    // fixed tiny one for n <= 0, s2 carries the rest, so neither factor leaves the float range;
    // beyond |n| = 192 the result is s1 * s1, which overflows to infinity or underflows to zero.
    uint32_t b = n[j] <= 0 ? 0x82000000u : 0u;
    float s1 = F(0x7f000000u + b), s2 = F(e[j] - b);
    float big = s1 * s1;
    float r1 = std::fma(poly[j], s2, s2) * s1;
    y[j] = std::fabs(n[j]) > 192.0f ? big : std::fabs(n[j]) > 126.0f ? r1 : r0;
  }
}

// e^(xh + xl) in the double exponential's form; `lo` is folded into the
// reduced argument (0 for the plain exponential). Returns the plain and the
// split-scale results.
struct ExpParts { double plain, split; };
inline ExpParts exp_parts(double xh, double xl, bool with_lo) {
  const VmlExpData& t = G_VML_EXP_DATA;
  const double shift = D(0x4338000000000000), inv = D(0x40771547652b82fe),
               nh = D(0xbf662e42fefa39ef), nl = D(0xbbfabc9e3b39803f);
  const double c0 = D(0x3fdfffffffffffd4), c1 = D(0x3fc5555571d6b68c), c2 = D(0x3fa5555576a59599);
  // z's low 8 bits index the 256-entry table and u << 44 moves the remaining bits of n (n >> 8)
  // into the exponent field, so sb is the entry scaled by 2^(n >> 8); y approximates e^r - 1 and
  // plain = s(1 + y).
  double z = std::fma(xh, inv, shift);
  uint64_t u = B(z);
  double n = z - shift;
  double r;
  if (with_lo) {
    r = std::fma(n, nl, std::fma(n, nh, xh)) + xl;
  } else {
    r = std::fma(n, nh, xh);
    r = std::fma(n, nl, r);
  }
  uint64_t sb = t.table[u & 255] + (u << 44);
  double s = D(sb);
  double p = std::fma(c2, r, c1);
  p = std::fma(p, r, c0);
  double y = std::fma(p, r * r, r);
  // For n <= 0, b moves 0x6000000000000000 from s1 into s2, so s1 is large for positive n and
  // small otherwise; |n| > 327680, that is 1280 binades of 256 steps, gives s1 * s1, the overflow
  // or underflow result.
  uint64_t b = n <= 0 ? 0x6000000000000000ull : 0;
  double s1 = D(0x7000000000000000ull - b);
  double s2 = D(sb + 0xcff0000000000000ull + b);
  ExpParts o;
  o.plain = std::fma(y, s, s);
  o.split = std::fabs(n) > 327680.0 ? s1 * s1 : std::fma(y, s2, s2) * s1;
  return o;
}

inline void exp_vec(const double* x, double* y, int w) {
  // One lane with |x| > 704 makes every lane of the vector take the split result, so the model
  // must see exactly the lanes the library groups; NaN lanes are then replaced by x + 1.
  bool wide = false;
  for (int j = 0; j < w; ++j) wide |= std::fabs(x[j]) > 704.0;
  for (int j = 0; j < w; ++j) {
    ExpParts p = exp_parts(x[j], 0.0, false);
    y[j] = wide ? p.split : p.plain;
    if ((B(x[j]) & 0x7fffffffffffffffull) > 0x7ff0000000000000ull) y[j] = x[j] + 1.0;
  }
}

// ------------------------------------------------------------ logarithms

inline float logf_reduce(float x, float* n) {
  // Subtracting the offset's pattern leaves the binade count in the top bits and the mantissa in a
  // range starting at the offset; the arithmetic shift keeps n negative below it. For x = 1.0f, t
  // = 0x00555555, n = 0, r = 0; for x = 0.5f, t wraps, n = -1 and again r = 0.
  uint32_t t = B(x) - 0x3f2aaaabu;
  *n = float(int32_t(t) >> 23);
  return F((t & 0x007fffffu) + 0x3f2aaaabu) - 1.0f;
}

inline void lnf_vec(const float* x, float* y, int w) {
  const float P[8] = {0, F(0xbeffffe4), F(0x3eaaaebe), F(0xbe800c3e), F(0x3e4b09a4),
                      F(0xbe27cc9a), F(0x3e2d4d51), F(0xbe1f39be)};  // P1..P7
  for (int j = 0; j < w; ++j) {
    // Zero, subnormals, every negative pattern, infinity and NaN go to std::log; only positive
    // normal floats reach the polynomial. log10f_vec's bound is one pattern lower, so there the
    // largest finite float also goes to the library.
    if (uint32_t(B(x[j]) - 0x00800000u) >= 0x7f800000u - 0x00800000u) { y[j] = std::log(x[j]); continue; }
    float n, r = logf_reduce(x[j], &n);
    float r2 = r * r;
    float p = std::fma(P[6], r, P[5]);
    float q = std::fma(P[4], r, P[3]);
    float yy = std::fma(P[2], r, P[1]);
    p = std::fma(P[7], r2, p);
    q = std::fma(p, r2, q);
    yy = std::fma(q, r2, yy);
    float h = std::fma(F(0x3f317218), n, r);
    y[j] = std::fma(yy, r2, h);
  }
}

inline void log10f_vec(const float* x, float* y, int w) {
  const float C[9] = {F(0x3ede5bd9), F(0xbe5e5bc5), F(0x3e143ce5), F(0xbdde6e20), F(0x3db20b96),
                      F(0xbd91fb27), F(0x3d775317), F(0xbd890073), F(0x3d8063b4)};
  for (int j = 0; j < w; ++j) {
    if (uint32_t(B(x[j]) - 0x00800000u) >= 0x7f7fffffu - 0x00800000u) { y[j] = std::log10(x[j]); continue; }
    float n, r = logf_reduce(x[j], &n);
    float r2 = r * r;
    float a = std::fma(C[8], r, C[7]);
    float b = std::fma(C[6], r, C[5]);
    float c = std::fma(C[4], r, C[3]);
    float d = std::fma(C[2], r, C[1]);
    b = std::fma(a, r2, b);
    c = std::fma(b, r2, c);
    d = std::fma(c, r2, d);
    float p = std::fma(d, r, C[0]);
    float lo = n * F(0xb64af600);
    float yy = std::fma(p, r, lo);
    y[j] = std::fma(n, F(0x3e9a2100), yy);
  }
}

inline double ln_d(double x) {
  const VmlLogData& t = G_VML_LOG_DATA;
  const double A[5] = {D(0xbfdffffffffffff7), D(0x3fd55555555170d4), D(0xbfd0000000399c27),
                       D(0x3fc999b2e90e94ca), D(0xbfc554e550bd501e)};
  uint64_t ix = B(x);
  // Bits 45..51 of tmp pick one of 128 table entries and the arithmetic shift gives the binade k,
  // negative below the offset; z is x with k removed from its exponent, r = z*invc - 1 is small,
  // and h = k ln2 + logc + r.
  uint64_t tmp = ix - 0x3fe6900900000000ull;
  int i = int((tmp >> 45) & 127);
  int64_t k = int64_t(tmp) >> 52;
  double z = D(ix - (tmp & 0xfff0000000000000ull));
  double r = std::fma(z, t.table[i].invc, -1.0);
  double h = std::fma(double(k), D(0x3fe62e42fefa39ef), t.table[i].logc + r);
  double r2 = r * r;
  double y = std::fma(A[3], r, A[2]);
  double p = std::fma(A[1], r, A[0]);
  y = std::fma(A[4], r2, y);
  y = std::fma(y, r2, p);
  return std::fma(y, r2, h);
}

inline bool ln_d_flag(double x) {
  return B(x) - 0x0010000000000000ull >= 0x7ff0000000000000ull - 0x0010000000000000ull;
}

inline void ln_vec(const double* x, double* y, int w) {
  for (int j = 0; j < w; ++j) y[j] = ln_d_flag(x[j]) ? std::log(x[j]) : ln_d(x[j]);
}
inline void log10_vec(const double* x, double* y, int w) {
  for (int j = 0; j < w; ++j)
    y[j] = ln_d_flag(x[j]) ? std::log10(x[j]) : ln_d(x[j]) * D(0x3fdbcb7b1526e50e);
}

// ------------------------------------------------------------ power

inline float powf_lane(float x, float y) {
  const VmlPowfData& t = G_VML_POWF_DATA;
  uint32_t u = B(x);
  // Same range test as lnf_vec: only positive normal x take the table path.
  if (uint32_t(u - 0x00800000u) >= 0x7f800000u - 0x00800000u) return std::pow(x, y);
  uint32_t tmp = u - 0x3f35d000u;
  // Bits 18..22 pick one of 32 entries and shifting top by 18 instead of 23 makes k the binade
  // times 32, so y0 and l count thirty-seconds of a binade, matching the 32-entry exponent table.
  int i = int((tmp >> 18) & 31);
  uint32_t top = tmp & 0xff800000u;
  int32_t k = int32_t(top) >> 18;
  double z = double(F(u - top));
  double r = std::fma(z, t.log_table[i].invc, -1.0);
  double y0 = double(k) + t.log_table[i].logc;
  const double P0 = D(0xc026ff5daa3b3d7c), P1 = D(0x402ec81d03c01aeb), P2 = D(0xc0371547bb43f101),
               P3 = D(0x4047154764a815cb);
  double l = std::fma(r, P0, P1);
  l = std::fma(r, l, P2);
  l = std::fma(r, l, P3);
  l = std::fma(r, l, y0);
  double tt = double(y) * l;
  if (((B(tt) >> 47) & 0xffff) > 0x815e) return std::pow(x, y);
  // Adding 1.5 * 2^52 rounds tt to an integer in ki's low bits; ki % 32 picks the exponent table
  // entry and ki << 47 puts the bits of ki above the fifth into the exponent field.
  double shift = 6755399441055744.0;
  double kd = tt + shift;
  uint64_t ki = B(kd);
  kd = kd - shift;
  double rr = tt - kd;
  double s = D(t.exp_table[ki % 32] + ki * (uint64_t(1) << 47));
  double p = std::fma(rr, D(0x3ebc6af84b912394), D(0x3f2ebfce50fac4f3));
  p = std::fma(rr, p, D(0x3f962e42ff0c52d6));
  p = std::fma(p, s * rr, s);
  return float(p);
}

inline void powf_vec(const float* x, const float* yv, float* out, int w) {
  for (int j = 0; j < w; ++j) out[j] = powf_lane(x[j], yv[j]);
}

// One pair of the double power: lane 0 is the element with the even index.
inline void pow_pair(const double* x, const double* yv, double* out) {
  // Both lanes compute their logarithm first; then, if either regular lane has |ehi| > 704, both
  // regular lanes take exp_parts' split result. A lane is irregular when topx - 1 > 0x7fd (sign
  // set, zero, subnormal, infinity or NaN) or y's biased exponent lies outside 0x3be..0x43d, and
  // then goes to std::pow.
  const LibmPowLogData& L = G_LIBM_POW_LOG_DATA;
  bool regular[2];
  double ehi[2], elo[2];
  for (int j = 0; j < 2; ++j) {
    uint32_t topx = uint32_t(B(x[j]) >> 52);
    uint32_t ey = uint32_t(B(yv[j]) >> 52) & 0x7ff;
    regular[j] = !(topx - 1 > 0x7fdu || ey - 0x3be > 0x7fu);
    if (!regular[j]) continue;
    uint64_t tmp = B(x[j]) - 0x3fe6955500000000ull;
    int i = int((tmp >> 45) & 127);
    int64_t k = int64_t(tmp) >> 52;
    double z = D(B(x[j]) - (tmp & 0xfff0000000000000ull));
    double kd = double(k);
    double invc = L.table[i].invc, logc = L.table[i].logc, logctail = L.table[i].logctail;
    const double A0 = D(0xbfe0000000000000), A1 = D(0xbfe5555555555560), A2 = D(0x3fe0000000000006),
                 A3 = D(0x3fe999999959554e), A4 = D(0xbfe555555529a47a), A5 = D(0xbff2495b9b4845e9),
                 A6 = D(0x3ff0002b8b263fc3);
    const double ln2_hi = D(0x3fe62e42fefa3800), ln2_lo = D(0x3d2ef35793c76730);
    // Double-double logarithm: t2 = k ln2_hi + logc + r and hi = t2 + ar2 keep their rounding
    // errors in lo2 and lo4, err keeps that of h, and h + lo is ln x.
    double r = std::fma(z, invc, -1.0);
    double t1 = std::fma(ln2_hi, kd, logc);
    double t2 = t1 + r;
    double lo1 = std::fma(kd, ln2_lo, logctail);
    double lo2 = (t1 - t2) + r;
    double ar = A0 * r, ar2 = ar * r, ar3 = ar2 * r;
    double q56 = std::fma(r, A6, A5), q34 = std::fma(r, A4, A3);
    double q = std::fma(ar2, q56, q34);
    double hi = t2 + ar2;
    double lo4 = (t2 - hi) + ar2;
    double h = std::fma(ar3, A1, hi);
    double err = std::fma(ar3, A1, hi - h);
    double qa = q * ar2;
    double ww = std::fma(r, A2, qa);
    double s3 = ((lo1 + lo2) + lo4) + err;
    double lo = std::fma(ar3, ww, s3);
    // ehi + elo is y(h + lo), the fused step recovering the rounding of y*h; lane 0 adds y*lo
    // after that term while lane 1 fuses it, so the two lanes may differ in their last bits for
    // equal inputs.
    ehi[j] = yv[j] * h;
    double ylo = yv[j] * lo;
    elo[j] = j == 0 ? ylo + std::fma(yv[j], h, -ehi[j])
                    : std::fma(yv[j], lo, std::fma(yv[j], h, -ehi[j]));
  }
  bool wide = (regular[0] && std::fabs(ehi[0]) > 704.0) || (regular[1] && std::fabs(ehi[1]) > 704.0);
  for (int j = 0; j < 2; ++j) {
    if (!regular[j]) { out[j] = std::pow(x[j], yv[j]); continue; }
    ExpParts p = exp_parts(ehi[j], elo[j], true);
    out[j] = wide ? p.split : p.plain;
  }
}

// ------------------------------------------------------------ sine and cosine

// One lane of the sine (cosine when `cos`), vector path only.
inline float sincosf_lane(float x, bool cos) {
  const float shift = F(0x4b400000), inv_pi = F(0x3ea2f983), p1 = F(0x40490fdb), p2 = F(0xb3bbbd2e),
              p3 = F(0xa7772ced), c4 = F(0x362d973b), c3 = F(0xb94fa175), c2 = F(0x3c0886fa),
              c1 = F(0xbe2aaaa4);
  // k rounds |x| * inv_pi (for cosine, |x| plus a constant) to an integer; its low bit, moved to
  // the sign position, negates the result for odd multiples. For cosine n is taken half a step
  // lower. r = ax - n(p1 + p2 + p3) in three fused steps and y = r + r^3 h is odd; cosine drops
  // x's sign.
  uint32_t ux = B(x);
  float ax = F(ux & 0x7fffffffu);
  uint32_t sgn = cos ? 0u : ux & 0x80000000u;
  float k = cos ? std::fma(ax + F(0x3fc90fdb), inv_pi, shift) : std::fma(ax, inv_pi, shift);
  uint32_t odd = B(k) << 31;
  float n = cos ? (k - shift) - 0.5f : k - shift;
  float r = std::fma(n, -p1, ax);
  r = std::fma(n, -p2, r);
  r = std::fma(n, -p3, r);
  float r2 = r * r;
  float h = std::fma(c4, r2, c3);
  h = std::fma(h, r2, c2);
  h = std::fma(h, r2, c1);
  float r3 = r * r2;
  float y = std::fma(h, r3, r);
  return F(B(y) ^ odd ^ sgn);
}

// Same reduction in double, with the seven coefficients applied by Horner's rule in r^2 from C7
// down to C1.
inline double sincos_lane(double x, bool cos) {
  const double shift = D(0x4338000000000000), inv_pi = D(0x3fd45f306dc9c883),
               p1 = D(0x400921fb54442d18), p2 = D(0x3ca1a62633145c06), p3 = D(0x395c1cd129024e09);
  const uint64_t C[7] = {0xbd69f4a9c8b21dc9, 0x3de60e88a10163f2, 0xbe5ae6361b7254e7, 0x3ec71de382e8d62b,
                         0xbf2a01a019aeb4ff, 0x3f8111111110b25e, 0xbfc55555555554c3};  // C7 .. C1
  uint64_t ux = B(x);
  double ax = D(ux & 0x7fffffffffffffffull);
  uint64_t sgn = cos ? 0u : ux & 0x8000000000000000ull;
  double k = cos ? std::fma(ax + D(0x3ff921fb54442d18), inv_pi, shift) : std::fma(ax, inv_pi, shift);
  uint64_t odd = B(k) << 63;
  double n = cos ? (k - shift) - 0.5 : k - shift;
  double r = std::fma(n, -p1, ax);
  r = std::fma(n, -p2, r);
  r = std::fma(n, -p3, r);
  double r2 = r * r;
  double h = std::fma(r2, D(C[0]), D(C[1]));
  for (int j = 2; j < 7; ++j) h = std::fma(r2, h, D(C[j]));
  double y = std::fma(r2 * h, r, r);
  return D(B(y) ^ odd ^ sgn);
}

// Whole vectors with the special lanes (|x| above the bound, inf, NaN) taken
// by sin / cos in double (rounded to float for float lanes).
template <class T>
void sincos_vec(const T* x, T* y, int w, bool cos) {
  constexpr bool f = sizeof(T) == 4;
  for (int j = 0; j < w; ++j) {
    uint64_t ax = B(x[j]) & (f ? 0x7fffffffu : 0x7fffffffffffffffull);
    if (ax > (f ? 0x49800000u : 0x4160000000000000ull))
      y[j] = T(cos ? std::cos(double(x[j])) : std::sin(double(x[j])));
    else if constexpr (f)
      y[j] = sincosf_lane(x[j], cos);
    else
      y[j] = sincos_lane(x[j], cos);
  }
}
inline void sinf_vec(const float* x, float* y, int w) { sincos_vec(x, y, w, false); }
inline void cosf_vec(const float* x, float* y, int w) { sincos_vec(x, y, w, true); }
inline void sin_vec(const double* x, double* y, int w) { sincos_vec(x, y, w, false); }
inline void cos_vec(const double* x, double* y, int w) { sincos_vec(x, y, w, true); }

// ------------------------------------------------------------ tangent

// FRECPE for a single-precision input, as the Arm architecture defines it
// (default control settings: round to nearest, no flush to zero).
inline float frecpe(float x) {
  uint32_t u = B(x), sign = u & 0x80000000u;
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return F(sign);
  if (x == 0) return F(sign | 0x7f800000u);
  if (std::fabs(x) < 0x1p-128f) return F(sign | 0x7f800000u);  // overflows to infinity
  int exp = int((u >> 23) & 0xff);
  uint64_t frac = uint64_t(u & 0x7fffff) << 29;  // as a 52-bit fraction
  // A subnormal fraction is normalised by shifting left once when its top bit is set, else twice
  // with exp = -1.
  if (exp == 0) {
    if ((frac >> 51) == 0) exp = -1, frac = (frac << 2) & ((uint64_t(1) << 52) - 1);
    else frac = (frac << 1) & ((uint64_t(1) << 52) - 1);
  }
  // est rounds 2^19 / (2*scaled + 1) half up, giving 256..511. For x = 1.0f: scaled = 256, est =
  // (1021 + 1)/2 = 511, rexp = 126, result 0.5 * (1 + 255/256) = 0.998046875.
  uint32_t scaled = 256 + uint32_t(frac >> 44);
  int rexp = 253 - exp;
  uint32_t est = ((1u << 19) / (2 * scaled + 1) + 1) / 2;  // 256 .. 511
  uint64_t rfrac = uint64_t(est & 0xff) << 44;
  // rexp of 0 or -1 yields a subnormal result: the fraction shifts right with the leading bit
  // inserted.
  if (rexp == 0) rfrac = (rfrac >> 1) | (uint64_t(1) << 51);
  else if (rexp == -1) rfrac = (rfrac >> 2) | (uint64_t(1) << 50), rexp = 0;
  return F(sign | (uint32_t(rexp & 0xff) << 23) | uint32_t(rfrac >> 29));
}
inline float frecps(float a, float b) { return std::fma(-a, b, 2.0f); }

inline float tanf_lane(float x) {
  const float shift = F(0x4b400000), w1 = F(0x3f22f983), w2 = F(0x3fc90fda), w3 = F(0x33a22168),
              w4 = F(0x27c234c5);
  const float c[6] = {F(0x3eaaaa79), F(0x3e08958e), F(0x3d5aede5), F(0x3cc71064), F(0x3b5991d7),
                      F(0x3c17eb82)};
  // k rounds x*w1 to an integer n; r = x - n(w2 + w3 + w4) in three fused steps and t = r + r^3 p
  // with p grouped in pairs by z and z^2. For odd n the result is -1/t, formed by the reciprocal
  // estimate and two Newton steps instead of a division.
  float k = std::fma(x, w1, shift);
  float n = k - shift;
  bool even = (B(k) << 31) == 0;
  float r = std::fma(-n, w2, x);
  r = std::fma(-n, w3, r);
  r = std::fma(-n, w4, r);
  float z = r * r, z2 = z * z, r3 = r * z;
  float p01 = std::fma(z, c[1], c[0]), p23 = std::fma(z, c[3], c[2]), p45 = std::fma(z, c[5], c[4]);
  float q = std::fma(z2, p45, p23);
  float p = std::fma(z2, q, p01);
  float t = std::fma(r3, p, r);
  if (even) return t;
  float e0 = frecpe(t);
  float e1 = e0 * frecps(t, e0);
  float e2 = e1 * frecps(t, e1);
  return e2 * -1.0f;
}

inline double tan_lane(double x) {
  const double shift = D(0x4338000000000000), w1 = D(0x3fe45f306dc9c883), w2 = D(0x3ff921fb50000000),
               w3 = D(0x3e5110b460000000), w4 = D(0x3c91a62633145c07);
  const double P2 = D(0xc0c992d8d24f3f38), P1 = D(0x413199eca5fc9ddd), P0 = D(0xc1711fead3299176),
               Q3 = D(0x40cab8a5eeb36572), Q2 = D(0xc13427bc582abc96), Q1 = D(0x4177d98fc2ead8ef),
               Q0 = D(0xc189afe03cbe5a31);
  // Same reduction in double, then N = rQ + r^3(P0 + P1 z + P2 z^2) and Q = z^4 + Q3 z^3 + Q2 z^2
  // + Q1 z + Q0; even n returns N/Q, odd n -Q/N.
  double k = std::fma(x, w1, shift);
  double n = k - shift;
  bool odd = (B(k) << 63) != 0;
  double r = std::fma(-n, w2, x);
  r = std::fma(-n, w3, r);
  r = std::fma(-n, w4, r);
  double z = r * r, r3 = r * z, z2 = z * z;
  double A = std::fma(z, P1, P0);
  double N1 = A * r3;
  double Bv = r3 * P2;
  double N2 = std::fma(z2, Bv, N1);
  double D1 = std::fma(z, Q1, Q0);
  double D2 = z + Q3;
  double D3 = std::fma(z, D2, Q2);
  double Q = std::fma(z2, D3, D1);
  double N = std::fma(r, Q, N2);
  return odd ? (-Q) / N : N / Q;
}

inline void tanf_vec(const float* x, float* y, int w) {
  for (int j = 0; j < w; ++j) y[j] = (B(x[j]) & 0x7fffffffu) > 0x48800000u ? std::tan(x[j]) : tanf_lane(x[j]);
}
inline void tan_vec(const double* x, double* y, int w) {
  for (int j = 0; j < w; ++j)
    y[j] = (B(x[j]) & 0x7fffffffffffffffull) > 0x4160000000000000ull ? std::tan(x[j]) : tan_lane(x[j]);
}

// ------------------------------------------------------------ arc tangents

// z + z^3 * P(z^2), P of degree 7 in the float arc tangents' order.
inline float atanf_sum(float z, float shift) {
  const float C[8] = {F(0xbeaaaa5d), F(0x3e4cb9a7), F(0xbe116f9f), F(0x3dd9ccf2),
                      F(0xbd995ffa), F(0x3d2e19b6), F(0xbc82b80d), F(0x3b390ccd)};
  // P is evaluated in pairs (p01..p67), then fours with z^4 and the halves with z^8; shift is
  // added to z before the final fused step.
  float z2 = z * z, z3 = z * z2, z4 = z2 * z2, z8 = z4 * z4;
  float p01 = std::fma(z2, C[1], C[0]), p23 = std::fma(z2, C[3], C[2]);
  float p45 = std::fma(z2, C[5], C[4]), p67 = std::fma(z2, C[7], C[6]);
  float p03 = std::fma(z4, p23, p01), p47 = std::fma(z4, p67, p45);
  float P = std::fma(z8, p47, p03);
  return std::fma(z3, P, z + shift);
}

inline float atanf_lane(float x) {
  float ax = std::fabs(x);
  // Above 1 the argument becomes -1/|x| and the offset is added, using atan|x| = offset -
  // atan(1/|x|); x's sign is then XORed onto the nonnegative result.
  bool red = ax > 1.0f;
  float y = atanf_sum(red ? -1.0f / ax : ax, red ? F(0x3fc90fdb) : 0.0f);
  return F(B(y) ^ (B(x) & 0x80000000u));
}
inline void atanf_vec(const float* x, float* y, int w) {
  for (int j = 0; j < w; ++j) y[j] = atanf_lane(x[j]);
}

inline bool atan_in_table(double x) {
  // The exponent field must lie in 0x3f9..0x404, twelve binades from 2^-6 = 0.015625 to below 64;
  // smaller exponents wrap the unsigned subtraction and fail too.
  uint64_t h = B(x) >> 32;
  return (h & 0x7ff00000u) - 0x3f900000ull <= 0x00bfffffull;
}

inline double atan_lane(double x) {
  uint64_t ux = B(x);
  // c keeps the sign, exponent and top 5 fraction bits of x and sets the next bit, the middle of
  // x's subinterval; t = (x - c)/(1 + xc) gives atan x = atan c + atan t. k = 32 per binade above
  // 0x3f9 plus those 5 bits, 384 entries, and hi, lo take x's sign.
  double c = D((ux & 0xffff800000000000ull) | 0x0000400000000000ull);
  double t = (x - c) / std::fma(x, c, 1.0);
  int e = int((ux >> 52) & 0x7ff), m = int((ux >> 47) & 31);
  int k = (e - 0x3f9) * 32 + m;
  const LibmAtanEntry& a = G_LIBM_ATAN_DATA.table[k];
  double hi = D(B(a.hi) ^ (ux & 0x8000000000000000ull)), lo = D(B(a.lo) ^ (ux & 0x8000000000000000ull));
  double s = hi + t;
  double err = t - (s - hi);
  double t2 = t * t, t3 = t * t2;
  double p = std::fma(t2, D(0x3fc9999987d442d7), D(0xbfd55555555538e7));
  double u = std::fma(t3, p, lo + err);
  return u + s;
}
inline void atan_vec(const double* x, double* y, int w) {
  for (int j = 0; j < w; ++j) y[j] = atan_in_table(x[j]) ? atan_lane(x[j]) : std::atan(x[j]);
}

inline float atan2f_lane(float y, float x) {
  // flag is true for zero, subnormals, infinity and NaN. The rest is reduced to z = min/max in (0,
  // 1], then reflected past the diagonal with the first constant, for negative x with the second,
  // and negated for negative y.
  auto flag = [](float v) { return uint32_t(B(std::fabs(v)) - 0x00800000u) >= 0x7f000000u; };
  if (flag(y) || flag(x)) return std::atan2(y, x);
  float ay = std::fabs(y), ax = std::fabs(x);
  float z = std::min(ay, ax) / std::max(ay, ax);
  float r = atanf_sum(z, 0.0f);
  if (ay > ax) r = F(0x3fc90fdb) - r;
  if (x < 0) r = F(0x40490fdb) - r;
  if (y < 0) r = -r;
  return r;
}

inline double atan2_lane(double y, double x) {
  auto flag = [](double v) {
    // Unflagged exactly when |v|'s pattern lies in [0x0030000000000000, 0x7e00000000000000): the
    // signed test after the wrapping subtraction rejects the three lowest exponent fields and
    // everything from 0x7e00000000000000 up.
    return int64_t(B(std::fabs(v)) - 0x8030000000000000ull) >= int64_t(0xfdd0000000000000ull);
  };
  if (flag(y) || flag(x)) return std::atan2(y, x);
  const uint64_t C[19] = {0xbfd55555555553c5, 0x3fc999999997b9dd, 0xbfc2492491e100bb, 0x3fbc71c704fb4f9f,
                          0xbfb745cfd878fee8, 0x3fb3b1283c0ca0b1, 0xbfb11074e45f93e0, 0x3fae16a933b73622,
                          0xbfaacfe938e04fca, 0x3fa7e4b31d8a55ae, 0xbfa4dee09915f638, 0x3fa14c4d24651f2e,
                          0xbf9a1006de22cdac, 0x3f90ff6a2a0d2286, 0xbf82399e74a75e56, 0x3f6e5005f4c78c20,
                          0xbf521f657f3915da, 0x3f2b81666eb938af, 0xbef3cbf44a88555f};
  auto c = [&](int i) { return D(C[i]); };
  double ay = std::fabs(y), ax = std::fabs(x);
  bool swap = ay > ax;
  double num = swap ? -ax : ay, den = swap ? ay : ax;
  double z = num / den;
  double z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
  double S0 = std::fma(std::fma(std::fma(std::fma(c(16), z8, c(12)), z8, c(8)), z8, c(4)), z8, c(0));
  double S1 = std::fma(std::fma(std::fma(std::fma(c(17), z8, c(13)), z8, c(9)), z8, c(5)), z8, c(1));
  double S2 = std::fma(std::fma(std::fma(std::fma(c(18), z8, c(14)), z8, c(10)), z8, c(6)), z8, c(2));
  double S3 = std::fma(std::fma(std::fma(c(15), z8, c(11)), z8, c(7)), z8, c(3));
  double q = z8 * S3;
  q = std::fma(S0, z2, q);
  q = std::fma(std::fma(S2, z2, S1), z4, q);
  double y0 = std::fma(q, z, z);
  double y1 = y0 + (swap ? D(0x3ff921fb54442d18) : 0.0);
  // y1 is nonnegative, so OR with x's sign negates it for negative x and adding the constant gives
  // constant - y1; the final OR attaches y's sign to the nonnegative y3.
  double y2 = D(B(y1) | (B(x) & 0x8000000000000000ull));
  double y3 = (x < 0 ? D(0x400921fb54442d18) : 0.0) + y2;
  return D(B(y3) | (B(y) & 0x8000000000000000ull));
}


// ------------------------------------------------------------ hyperbolic sine and cosine

inline float sinhcoshf_lane(float x, bool cosine) {
  const float shift = F(0x4b400000), inv_ln2 = F(0x3fb8aa3b), hi = F(0x3f317000), lo = F(0x3805fdf4);
  const float c0 = F(0x3f000000), c1 = F(0x3e2aaa57), c2 = F(0x3d2aaa72), c3 = F(0x3c091461),
              c4 = F(0x3ab6a8a3);
  // n = round(|x|/ln2), r = |x| - n(hi + lo); z << 23 puts n into 0.5's exponent, so P = 2^n/2 and
  // M = 2^-n/2, making C and S cosh and sinh of n ln2. The result uses C cosh r + S sinh r or S
  // cosh r + C sinh r, sr and cr approximating sinh r and cosh r - 1. For ±0: C = 1, S = 0, r = 0,
  // giving 1 and a zero carrying x's sign.
  uint32_t s = B(x) & 0x80000000u;
  float a = F(B(x) & 0x7fffffffu);
  float z = std::fma(a, inv_ln2, shift);
  float n = z - shift;
  float r = std::fma(n, -hi, a);
  r = std::fma(n, -lo, r);
  uint32_t e = B(z) << 23;
  float P = F(0x3f000000u + e), M = F(0x3f000000u - e);
  float C = M + P, S = P - M;
  float r2 = r * r;
  if (cosine) {
    float q = r2 * std::fma(c3, r2, c1);
    float sr = std::fma(r, q, r);
    float w = std::fma(c4, r2, c2);
    w = std::fma(r2, w, c0);
    float cr = r2 * w;
    float t = cr * C;
    t = std::fma(sr, S, t);
    return C + t;
  }
  float w = std::fma(c4, r2, c2);
  float p = std::fma(c3, r2, c1);
  w = std::fma(r2, w, c0);
  float q = r2 * p, cr = r2 * w;
  float sr = std::fma(r, q, r);
  float t = cr * S;
  t = std::fma(sr, C, t);
  return F(B(S + t) | s);
}

inline double cosh_lane(double x) {
  const VmlCoshData& d = G_VML_COSH_DATA;  // for the table only
  // The shift's ulp is 2^-8, so z holds |x|/ln2 as a multiple of 1/256: j = low 8 bits, and the
  // bits above land in the exponent as m. With the table rule t[j] = 2^(j/256)/2, Ep = 2^n/2 and
  // Em = t[256 - j] * 2^(-m-1) = 2^-n/2, so S and C are sinh and cosh of n ln2.
  double a = D(B(x) & 0x7fffffffffffffffull);
  double z = std::fma(a, D(0x3ff71547652b82fe), D(0x42b8000000000000));
  uint64_t j = B(z) & 255;
  double n = z - D(0x42b8000000000000);
  double r = std::fma(n, -D(0x3fe62e42fefc0000), a);
  r = std::fma(n, -D(0xbdac610ca86c3899), r);
  uint64_t e = (B(z) << 44) & 0x7ff0000000000000ull;
  double Ep = D(B(d.table[j]) + e);
  double Em = D(B(d.table[256 - j]) - e - 0x0010000000000000ull);
  double S = Ep - Em, C = Em + Ep;
  double r2 = r * r;
  double q = r2 * D(0x3fc5555570813e14);
  double sr = std::fma(r, q, r);
  double w = std::fma(D(0x3fa55555cf16d299), r2, D(0x3fdffffffffffdbd));
  double t = S * sr;
  double cr = r2 * w;
  t = std::fma(C, cr, t);
  return t + C;
}

inline double sinh_lane(double x) {
  const VmlSinhData& d = G_VML_SINH_DATA;  // for the table only
  uint64_t s = B(x) & 0x8000000000000000ull;
  double a = std::fabs(x);
  // Here the shift's ulp is 2^-7: j = low 7 bits and the rest gives m. With s_j = sinh(j ln2/128)
  // and h_j = 2^(-j/128)/2, S = h_j(2^m - 2^-m) + s_j 2^m and C = h_j(2^m + 2^-m) + s_j 2^m equal
  // sinh and cosh of n ln2.
  double z = std::fma(a, D(0x3ff71547652b82fe), D(0x42c8000000000000));
  uint64_t j = B(z) & 127;
  double n = z - D(0x42c8000000000000);
  uint64_t e = (B(z) & ~uint64_t(127)) << 45;
  double r = std::fma(n, -D(0x3fe62e42fefa0000), a);
  r = std::fma(n, -D(0x3d7cf79abc9e3b3a), r);
  double Hp = D(B(d.table[j].h) + e), Hm = D(B(d.table[j].h) - e), Sp = D(B(d.table[j].s) + e);
  double Dd = Hp - Hm, U = Hm + Hp;
  double S = Dd + Sp, C = U + Sp;
  double r2 = r * r;
  double p = std::fma(D(0x3f8111115712f425), r2, D(0x3fc55555555554ad));
  double w = std::fma(D(0x3fa55555cf16d299), r2, D(0x3fdffffffffffdbd));
  double q = r2 * p, cr = r2 * w;
  double sr = std::fma(r, q, r);
  double t = cr * S;
  t = std::fma(sr, C, t);
  return D(B(t + S) | s);
}

inline void coshf_vec(const float* x, float* y, int w) {
  // Absolute patterns above the bound, infinity and NaN included, take the C library's function;
  // the double functions below test their bound the same way.
  for (int j = 0; j < w; ++j)
    y[j] = (B(x[j]) & 0x7fffffffu) > 0x42ae0000u ? std::cosh(x[j]) : sinhcoshf_lane(x[j], true);
}
inline void sinhf_vec(const float* x, float* y, int w) {
  for (int j = 0; j < w; ++j)
    y[j] = (B(x[j]) & 0x7fffffffu) > 0x42ae0000u ? std::sinh(x[j]) : sinhcoshf_lane(x[j], false);
}
inline void cosh_vec(const double* x, double* y, int w) {
  for (int j = 0; j < w; ++j)
    y[j] = (B(x[j]) & 0x7fffffffffffffffull) > 0x4086180000000000ull ? std::cosh(x[j]) : cosh_lane(x[j]);
}
inline void sinh_vec(const double* x, double* y, int w) {
  for (int j = 0; j < w; ++j)
    y[j] = (B(x[j]) & 0x7fffffffffffffffull) > 0x4086180000000000ull ? std::sinh(x[j]) : sinh_lane(x[j]);
}

// ------------------------------------------------------------ inverse hyperbolic sine and cosine

inline const float kLogfA[8] = {F(0xbf000000), F(0x3eaaaa94), F(0xbe80058e), F(0x3e4ce190),
                                F(0xbe28ad37), F(0x3e0fcb12), F(0xbe1ad9e3), F(0x3e0d84ed)};

// The float root step: s_hi, s_lo, corr.
inline void rootf(float w, float L, float& s_hi, float& s_lo, float& corr) {
  // w_hi keeps w's top 16 bits and L is the caller's low part, so s_hi + s_lo = r0 w with r0 the
  // truncated estimate. e = 1 - r0(s_hi + s_lo) is the relative error of r0^2 w, and corr = e(1/2
  // + 3e/8 + 5e^2/16) is the series of (1 - e)^(-1/2) - 1, so sqrt(w) = s(1 + corr).
  float w_hi = F(B(w) & 0xffff0000u);
  float r0 = F(B(frsqrte(w_hi)) & 0xffff0000u);
  s_hi = r0 * w_hi;
  s_lo = L * r0;
  float e1 = std::fma(-s_hi, r0, 1.0f);
  float e = std::fma(-r0, s_lo, e1);
  corr = e * std::fma(e, std::fma(e, 0.3125f, 0.375f), 0.5f);
}

// Reduces v as logf_reduce does, adding lo scaled by p = 2^-k into r; both callers pass v >= 1, so
// t does not wrap and the unsigned shift gives k >= 0. big adds 31 binades: the callers' 2^-30
// scaling plus one for ln(2x), the large-argument limit.
inline float logf_step_m(float v, float lo, bool big) {
  const float* A = kLogfA;
  uint32_t t = B(v) - 0x3f2aaaabu;
  uint32_t k = t >> 23;
  float m = F((t & 0x007fffffu) + 0x3f2aaaabu);
  float p = F(0x3f800000u - (k << 23));
  float r = std::fma(p, lo, m - 1.0f);
  float kk = float(k);
  if (big) kk = kk + 31.0f;
  float r2 = r * r;
  float Q = std::fma(r2, std::fma(r2, std::fma(r2, std::fma(r, A[7], A[6]), std::fma(r, A[5], A[4])),
                                  std::fma(r, A[3], A[2])),
                     std::fma(r, A[1], A[0]));
  return std::fma(F(0x3f317218), kk, std::fma(r2, Q, r));
}

inline float acoshf_lane(float x) {
  // u = (x - 1) + sqrt(x^2 - 1), so 1 + u = x + sqrt(x^2 - 1); max/min order the terms so hi + lo
  // is 1 + u with its rounding error.
  float w = std::fma(x, x, -1.0f);
  float w_lo = w - F(B(w) & 0xffff0000u);
  float s_hi, s_lo, corr;
  rootf(w, w_lo, s_hi, s_lo, corr);
  float s = s_hi + s_lo;
  float sq = std::fma(s, corr, s);
  float u = (x - 1.0f) + sq;
  float mx = std::max(u, 1.0f), mn = std::min(u, 1.0f);
  float hi = mx + mn, lo = (mx - hi) + mn;
  float y = x < 0x1p30f ? logf_step_m(hi, lo, false) : logf_step_m(x * 0x1p-30f, 0.0f, true);
  // Later overrides win: 1 gives +0, infinity and NaN give x + 1, anything below 1 the quiet NaN
  // pattern, so -infinity first becomes -infinity and then NaN.
  if (x == 1.0f) y = 0.0f;
  if ((B(x) & 0x7fffffffu) >= 0x7f800000u) y = x + 1.0f;
  if (x < 1.0f) y = F(0x7fc00000u);
  return y;
}

inline float asinhf_lane(float x) {
  float ax = std::fabs(x);
  if (ax <= 0.0625f) return std::asinh(x);
  // The roundings of x^2 (x2e) and of + 1 (err1) are added to w's low part, so rootf sees the
  // exact x^2 + 1; eq and eu carry those of q and u into lo, and ln(hi + lo) is asinh|x| before
  // the sign is XORed back.
  float x2 = x * x, w = x2 + 1.0f;
  float err1 = (1.0f - w) + x2, x2e = std::fma(x, x, -x2);
  float w_lo = w - F(B(w) & 0xffff0000u);
  float s_hi, s_lo, corr;
  rootf(w, (err1 + x2e) + w_lo, s_hi, s_lo, corr);
  float s = s_lo + s_hi;
  float t = std::fma(s, corr, s_lo);
  float q = (s_hi - 1.0f) + t;
  float u = q + ax;
  float eq = ((s_hi - 1.0f) - q) + t, eu = (ax - u) + q, lo1 = eq + eu;
  float mx = std::max(u, 1.0f), mn = std::min(u, 1.0f);
  float hi = mx + mn, lo = lo1 + ((mx - hi) + mn);
  float y = ax < 0x1p30f ? logf_step_m(hi, lo, false) : logf_step_m(ax * 0x1p-30f, 0.0f, true);
  y = F(B(y) ^ (B(x) & 0x80000000u));
  if (B(ax) >= 0x7f800000u) y = x + 1.0f;
  return y;
}

// sqrt(w) - 1, the double root step.
inline double rootd(double w) {
  const uint64_t mask = 0xffffffffff000000ull;
  // The mask keeps the top 40 bits; the estimate gets one Newton step before the same truncation.
  // The correction is the series of (1 - e)^(-1/2) - 1 to fifth order (1/2, 3/8, 5/16, 35/128,
  // 63/256), and adding s_hi - 1 last yields sqrt(w) - 1.
  double w_hi = D(B(w) & mask), w_lo = w - w_hi;
  double re = frsqrte(w_hi);
  double r1 = re * frsqrts(w_hi, re * re);
  double r0 = D(B(r1) & mask);
  double s_hi = r0 * w_hi, s_lo = w_lo * r0;
  double e1 = std::fma(-r0, s_hi, 1.0), e = std::fma(-r0, s_lo, e1);
  double S = std::fma(e, std::fma(e, std::fma(e, std::fma(e, 0.24609375, 0.2734375), 0.3125), 0.375), 0.5);
  double corr = e * S;
  double s = s_hi + s_lo;
  return std::fma(corr, s, s_lo) + (s_hi - 1.0);
}

// The double logarithm step of the inverse hyperbolic functions.
inline double log_step_d(double v, bool big) {
  const VmlLogData& L = G_VML_LOG_DATA;  // for the table only
  // ln_d's reduction and table with the same A coefficients; big adds 31 ln2 as in the float step.
  uint64_t tmp = B(v) - 0x3fe6900900000000ull;
  uint64_t i = (tmp >> 45) & 127;
  int64_t k = int64_t(tmp) >> 52;
  double z = D(B(v) - (tmp & 0xfff0000000000000ull));
  const double ln2 = D(0x3fe62e42fefa39ef);
  double r = std::fma(z, L.table[i].invc, -1.0);
  double hi = std::fma(double(k), ln2, L.table[i].logc + r);
  if (big) hi = std::fma(31.0, ln2, hi);
  double r2 = r * r;
  double p = std::fma(r, D(0x3fd55555555170d4), D(0xbfdffffffffffff7));
  double q = std::fma(r2, D(0xbfc554e550bd501e), std::fma(r, D(0x3fc999b2e90e94ca), D(0xbfd0000000399c27)));
  p = std::fma(q, r2, p);
  return std::fma(p, r2, hi);
}

inline double acosh_lane(double x) {
  // NaN of either sign fails this comparison, and the pattern test after the kernel replaces it,
  // and +infinity, by x + 1.
  if (x < 1.2) return std::acosh(x);
  double w = std::fma(x, x, -1.0);
  double y = (rootd(w) + x) + 1.0;
  double r = x < 0x1p30 ? log_step_d(y, false) : log_step_d(x * 0x1p-30, true);
  if (B(x) >= 0x7ff0000000000000ull) r = x + 1.0;
  return r;
}

inline double asinh_lane(double x) {
  double ax = std::fabs(x);
  if (ax < 1.0) return std::asinh(x);
  double w = std::fma(x, x, 1.0);
  double y = (rootd(w) + ax) + 1.0;
  double r = ax < 0x1p30 ? log_step_d(y, false) : log_step_d(ax * 0x1p-30, true);
  r = D(B(r) ^ (B(x) & 0x8000000000000000ull));
  if (B(ax) >= 0x7ff0000000000000ull) r = x + 1.0;
  return r;
}

template <class T, T (*Lane)(T)>
void lanes_vec(const T* x, T* y, int w) {
  for (int j = 0; j < w; ++j) y[j] = Lane(x[j]);
}

// ------------------------------------------------------------ inverse hyperbolic tangent

inline float atanhf_lane(float x) {
  if ((B(x) & 0x7fffffffu) >= 0x3f800000u) return std::atanh(x);
  const float* P = kLogfA;  // P2 .. P9
  float a = std::fabs(x);
  float h = F((B(x) & 0x80000000u) | 0x3f000000u);
  // atanh a = ln(1 + 2a/(1 - a))/2: dl = (1 - d) - a makes 1 - a = d + dl exactly, eps = 1 - rc(1
  // - a) for the truncated reciprocal rc, and hi + lo = 2a rc(1 + eps + eps^2) approximates 2a/(1
  // - a).
  float d = 1.0f - a, ta = a + a;
  float rc = F(B(frecpe(d)) & 0xfffff000u);
  float nh = F(B(ta) & 0xfffff000u), nl = ta - nh;
  float e1 = 1.0f - d, dl = e1 - a;
  float eps = std::fma(-d, rc, 1.0f);
  eps = std::fma(-dl, rc, eps);
  float hi = nh * rc, lo = nl * rc;
  float e2 = std::fma(eps, eps, eps);
  lo = std::fma(e2, lo, lo);
  lo = std::fma(e2, hi, lo);
  float s = hi + lo;
  // w = 1 + s is at least 1, so k is nonnegative; c collects both rounding errors and enters f
  // scaled by 2^-k, and the logarithm is multiplied by h, ±0.5 with x's sign.
  float M = std::max(s, 1.0f), m0 = std::min(s, 1.0f);
  float t0 = hi - s, w = M + m0, t1 = t0 + lo;
  uint32_t kb = B(w) - 0x3f2aaaabu;
  float me = M - w;
  uint32_t k = kb >> 23;
  float fb = F((kb & 0x007fffffu) + 0x3f2aaaabu);
  float me2 = me + m0, c = t1 + me2, kf = float(k);
  float sc = F(0x3f800000u - (k << 23));
  float f = fb + -1.0f;
  f = std::fma(c, sc, f);
  float f2 = f * f;
  float p1 = std::fma(f, P[1], P[0]), p2 = std::fma(f, P[3], P[2]);
  float p3 = std::fma(f, P[5], P[4]), p4 = std::fma(f, P[7], P[6]);
  float f4 = f2 * f2;
  p1 = std::fma(f2, p2, p1);
  p3 = std::fma(f2, p4, p3);
  p1 = std::fma(f4, p3, p1);
  float y = std::fma(f2, p1, f);
  y = std::fma(kf, F(0x3f317218), y);
  return y * h;
}

// The entry for R of the table -ln(R/512) (R <= 724) or -ln(R/1024), in
// long double (the table itself is checked against this in tables_test).
inline double atanh_log_entry(int R) {
  if (R == 512) return -0.0;
  return double(-std::log((long double)R / (R <= 724 ? 512 : 1024)));
}

inline double atanh_lane_with(double x, const double* table) {
  if ((B(x) & 0x7fffffffffffffffull) >= 0x3ff0000000000000ull) return std::atanh(x);
  double a = std::fabs(x);
  double h = D((B(x) & 0x8000000000000000ull) | 0x3fe0000000000000ull);
  double d = 1.0 - a, ta = a + a;
  // The reciprocal comes from a float division truncated to 11 fraction bits and is corrected by 1
  // + c with c = eps + eps^2 + ... + eps^5.
  double rc = double(1.0f / float(d));
  rc = D(B(rc) & 0xfffffe0000000000ull);
  double e1 = 1.0 - d;
  double nh = D(B(ta) & 0xfffffffffffff000ull);
  double dl = e1 - a, nl = ta - nh;
  double lo = nl * rc;
  double eps = std::fma(-d, rc, 1.0);
  eps = std::fma(-dl, rc, eps);
  double hi = nh * rc;
  double g = std::fma(eps, eps, 1.0), e2 = std::fma(eps, eps, eps);
  double q = std::fma(e2, g, 1.0), c = q * eps;
  lo = std::fma(c, lo, lo);
  lo = std::fma(hi, c, lo);
  double s = lo + hi;
  double M = std::max(s, 1.0), m0 = std::min(s, 1.0);
  double w = M + m0;
  // Unless s is tiny, w drops its 10 low bits and cl = (M - w) + m0 carries everything left out.
  if (!(std::fabs(s) < 0x1p-31)) w = D(B(w) & 0xfffffffffffffc00ull);
  double cl = (M - w) + m0;
  double E = double(B(w) >> 52);
  // g0 is w's fraction under exponent 2^-10, so 1/g0 lies in (512, 1024] and R, rounded through
  // 1.5 * 2^52, picks entry R - 512; sw = 2^-10 / 2^(E - 1023), so cR approximates 1/w and t is
  // small. kk pairs E - 1022 and E - 1023 with the /512 and /1024 rules. For w = 1: R = 1024, cR =
  // 1, t = 0, T = 0, kk = 0.
  double g0 = D((B(w) & 0x000fffffffffffffull) | 0x3f50000000000000ull);
  double sw = D(0x7f40000000000000ull - (B(w) & 0x7ff0000000000000ull));
  double R0 = 1.0f / float(g0);
  double R = (R0 + 0x1.8p52) - 0x1.8p52;
  double cR = R * sw;
  double t = std::fma(cR, w, -1.0);
  t = std::fma(cl, cR, t);
  double kk = R > 724.0 ? E - 1023.0 : E - 1022.0;
  double T = table[int(R) - 512];
  double t2 = t * t;
  double p = std::fma(t, D(0x3fd55555555543c5), D(0xbfdffffffffff81f));
  double p2 = std::fma(t, D(0x3fc9999cacdb4d0a), D(0xbfd0000148058ee1));
  p = std::fma(t2, p2, p);
  double y = std::fma(t2, p, t);
  y = y + T;
  y = std::fma(kk, D(0x3fe62e42fefa39ef), y);
  return y * h;
}

inline const std::vector<double>& atanh_model_table() {
  // 513 entries, R = 512..1024, so every R the rounding can produce has an index.
  static const std::vector<double> t = [] {
    std::vector<double> v(513);
    for (int R = 512; R <= 1024; ++R) v[R - 512] = atanh_log_entry(R);
    return v;
  }();
  return t;
}

inline double atanh_lane(double x) { return atanh_lane_with(x, atanh_model_table().data()); }


// ------------------------------------------------------------ hyperbolic tangent

// The kernels' tables are passed in (they are internal to the library; the
// white-box tests check them against tanh).
inline float tanhf_lane(float x, const double (*table)[4]) {
  // The row index takes the exponent and top 4 fraction bits, a sixteenth of a binade per row; the
  // clamp sends smaller inputs to row 0 and caps the index at 0x04280000 >> 19 = 133. The cubic is
  // evaluated in double and rounded once to float.
  if ((B(x) & 0x7fffffffu) > 0x41100000u) return std::tanh(x);
  uint32_t s = B(x) & 0x80000000u;
  float a = std::fabs(x);
  int32_t v = int32_t((B(x) & 0x7ff80000u) - 0x3cf80000u);
  if (v < 0) v = 0;
  if (v > 0x04280000) v = 0x04280000;
  const double* c = table[v >> 19];
  double t = a;
  double p = std::fma(t, c[1], c[0]);
  double q = std::fma(t, c[3], c[2]);
  double t2 = t * t;
  p = std::fma(t2, q, p);
  float y = float(p);
  return F(B(y) ^ s);
}

inline double tanh_lane(double x, const double (*table)[16]) {
  if ((B(x) & 0x7fffffffffffffffull) > 0x4033000000000000ull) return std::tanh(x);
  uint64_t s = B(x) & 0x8000000000000000ull;
  double a = std::fabs(x);
  // Rows take the exponent and top 3 fraction bits of the high word, eight per binade, clamped to
  // 0..59. Each row holds an offset w[12] added to |x| and coefficients w[1..11] of a degree-10
  // polynomial in u, evaluated by pairs and powers of u.
  uint32_t h = uint32_t(B(x) >> 32);
  int32_t v = int32_t((h & 0x7ffe0000u) - 0x3fbe0000u);
  if (v < 0) v = 0;
  if (v > 0x00760000) v = 0x00760000;
  const double* w = table[v >> 17];
  double c[11];
  for (int k = 0; k < 11; ++k) c[k] = w[1 + k];
  double u = w[12] + a;
  double u2 = u * u;
  double A = std::fma(u, c[4], c[3]), Bb = std::fma(u, c[6], c[5]);
  double P = std::fma(u, c[8], c[7]), Dd = std::fma(u, c[10], c[9]);
  double u4 = u2 * u2;
  A = std::fma(u2, Bb, A);
  double Fv = std::fma(u, c[2], c[1]);
  P = std::fma(u2, Dd, P);
  double u3 = u * u2;
  double G = std::fma(u, Fv, c[0]);
  A = std::fma(u4, P, A);
  G = std::fma(u3, A, G);
  return D(B(G) ^ s);
}

// ------------------------------------------------------------ whole calls

template <class T, class V>
std::vector<T> unary(const std::vector<T>& a, int block, bool strict, V vec, T (*tail)(T),
                     bool singles_strict = false) {
  // w is the lane count of a 16-byte vector (4 floats or 2 doubles); vec gets one whole vector at
  // a time up to end, so per-vector decisions see exactly the lanes the framing groups, and each
  // element from end on goes to tail.
  constexpr int w = 16 / sizeof(T);
  int n = int(a.size());
  std::vector<T> r(a.size());
  int end = vector_end(n, w, block, strict, true, singles_strict);
  for (int i = 0; i < end; i += w) vec(&a[i], &r[i], w);
  for (int i = end; i < n; ++i) r[i] = tail(a[i]);
  return r;
}

// A two-operand function whose lanes are independent: blocks of `block`,
// single vectors of w, then the scalar function.
template <class T, class Lane>
std::vector<T> binary(const std::vector<T>& a, const std::vector<T>& b, int block, Lane lane,
                      T (*tail)(T, T)) {
  constexpr int w = 16 / sizeof(T);
  int n = int(a.size());
  std::vector<T> r(a.size());
  int end = vector_end(n, w, block, false, true);
  for (int i = 0; i < end; ++i) r[i] = lane(a[i], b[i]);
  for (int i = end; i < n; ++i) r[i] = tail(a[i], b[i]);
  return r;
}

}  // namespace vmlmodel
