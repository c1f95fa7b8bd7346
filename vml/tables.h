// Layouts of the exported constant tables of libDAXO_vml. The kernels read
// their coefficients through these exported objects; the objects themselves
// are generated (vml/tables/*.cpp, by tools/gen_vml_tables.py).
#pragma once

#include <cstdint>

#include "zam_vml.h"

extern "C" {

struct VmlExpfData {
  float shift;       // 1.5 * 2^23: adding it rounds to an integer in the low bits
  float inv_ln2;
  float neg_ln2_hi;  // -ln 2 split so that n * hi is exact
  float neg_ln2_lo;
  uint32_t one_bits; // bit pattern of 1.0, added as an integer
  float bound;       // 126.0
  float poly[5];
};

struct VmlExpData {
  double shift;      // 1.5 * 2^52
  uint64_t index_mask;
  double bound;      // 704.0
  double inv_ln2;    // 256 / ln 2
  double neg_ln2_hi; // -ln 2 / 256, high and low parts
  double neg_ln2_lo;
  double poly[3];
  uint64_t table[256]; // bits(2^(j/256)) - j * 2^44
};

struct VmlLogfData {
  uint32_t min, max;
  float ln2;
  float poly[7];
};

struct VmlLog10fData {
  uint32_t min, max;
  float log10_2_hi, log10_2_lo;
  float poly[9];
};

struct VmlLogEntry { double invc, logc; };

struct VmlLogData {
  uint64_t min, max;
  double ln2;
  double poly[5];
  VmlLogEntry table[128];
};

struct VmlPowfData {
  uint32_t min, max, off, index_mask, top_mask;
  float shift;                // 1.5 * 2^52 as a float, widened when used
  VmlLogEntry log_table[32];  // logc in units of 1/32 of log2
  double log_poly[4];
  uint64_t exp_table[32];     // bits(2^(j/32)) - j * 2^47
  double exp_poly[3];
};

struct LibmPowLogEntry { double invc, pad, logc, logctail; };

struct LibmPowLogData {
  double ln2_hi, ln2_lo;
  double poly[7];
  LibmPowLogEntry table[128];
};

// Sine and cosine: |x| = n*pi + r, sin(r) = r + r^3 * poly(r^2), the
// polynomial stored from the highest degree down.
struct VmlSincosfData {
  float shift;            // 1.5 * 2^23
  float inv_pi;
  float pi[3];            // pi split in three parts
  uint32_t abs_mask;
  uint32_t parity_shift;  // moves the quotient's parity to the sign bit
  uint32_t bound;         // largest |x| (as bits) the kernel computes
  float poly[4];
};

struct VmlSincosData {
  double shift;           // 1.5 * 2^52
  double inv_pi;
  double pi[3];
  uint64_t abs_mask;
  uint64_t parity_shift;
  uint64_t bound;
  double poly[7];
};

// Tangent: x = n*pi/2 + r; float: tan(r) = r + r^3 * poly(r^2), lowest
// degree first; double: tan(r) = (r*Q + r^3*P) / Q in z = r^2, P and Q
// stored from the highest degree down (Q's leading 1 not stored).
struct VmlTanfData {
  float shift;
  float two_over_pi;
  float pio2[3];
  uint32_t abs_mask;
  float minus_one;
  uint32_t bound;
  float poly[6];
};

struct VmlTanData {
  double shift;
  double two_over_pi;
  double pio2[3];
  uint64_t abs_mask;
  uint64_t bound;
  double p[3];
  double q[4];
};

// Arc tangents: atan(z) = z + z^3 * poly(z^2) for |z| <= 1, lowest degree first.
struct VmlAtanfData {
  float zero;
  float one;
  float pio2;
  uint32_t sign_mask;
  float poly[8];
};

struct VmlAtan2fData {
  float pi, pio2;
  uint32_t min_normal, inf;  // the lane test's bounds, as bits
};

struct VmlAtan2Data {
  double pi, pio2;
  uint64_t bias, bound;  // the lane test: bits(|v|) - bias < bound, signed
  uint64_t sign_mask;
  double zero;
  double poly[19];
};

// atan(c_k) as hi + lo at the centres c_k = 2^(e-1023) * (1 + m/32 + 1/64),
// e = 0x3f9 + k/32, m = k mod 32 (2^-6 <= c_k <= 65).
struct LibmAtanEntry { double hi, lo; };

struct LibmAtanData {
  double head[6];                     // [3], [4]: the double arc tangent's coefficients
  LibmAtanEntry table[385];           // atan(c_k)
  LibmAtanEntry table_minus_pi[385];  // atan(c_k) - pi
  double pad[10];
};

// Inverse hyperbolic sine and cosine: log(|x| + sqrt(x^2 +- 1)) with a split
// reciprocal square root refined by the binomial series of (1 - e)^(-1/2)
// (coefficients b) and an inline logarithm.
struct VmlAsincoshfData {
  uint32_t frac_mask;   // logarithm reduction
  uint32_t split_mask;  // keeps sign, exponent and 7 fraction bits
  float one;
  uint32_t off;         // bits of 2/3, the logarithm's reduction offset
  float asinh_min;      // 0.0625: the float inverse sine's lane test
  float big;            // 2^30: log(2|x|) from here on
  float big_scale;      // 2^-30
  float big_exp;        // 31.0
  float ln2;
  uint32_t inf;
  float b[3];           // 1/2, 3/8, 5/16
  float a[8];           // log(1 + r) = r + r^2 (a0 + a1 r + ... + a7 r^7)
};

struct VmlAsincoshData {
  uint64_t split_mask;  // keeps sign, exponent and 28 fraction bits
  double one;
  double asinh_min;     // 1.0: the double inverse sine's lane test
  double acosh_min;     // 1.2: the double inverse cosine's lane test
  double big, big_scale, big_exp;
  uint64_t inf;
  double b[5];
};

// Hyperbolic sine and cosine: |x| = n ln 2 + r, cosh and sinh of n ln 2
// from powers of two written into the exponent field.
struct VmlSincoshfData {
  float shift;          // 1.5 * 2^23
  float inv_ln2;
  float ln2_hi, ln2_lo;
  uint32_t sign_mask;
  uint32_t half_bits;   // bits of 0.5, used as an integer
  float bound;          // 87.0
  float poly[5];        // r^2 /2, r^3, r^4, r^5, r^6 terms of cosh r - 1 and sinh r
};

struct VmlCoshData {
  double shift;         // 1.5 * 2^44: n in units of 1/256
  double inv_ln2;
  double ln2_hi, ln2_lo;
  uint64_t abs_mask, index_mask, exp_mask, exp_one;
  double bound;         // 707.0
  double poly[3];
  double table[257];    // 2^(j/256) / 2
};

struct VmlSinhEntry { double s, h; };  // sinh(j ln 2 / 128), 2^(-j/128) / 2

struct VmlSinhData {
  double shift;         // 1.5 * 2^45: n in units of 1/128
  double inv_ln2;
  double ln2_hi, ln2_lo;
  uint64_t sign_mask, index_mask;
  double bound;         // 707.0
  double poly[4];
  VmlSinhEntry table[128];
};

DAXO_API extern const VmlExpfData G_VML_EXPF_DATA;
DAXO_API extern const VmlExpData G_VML_EXP_DATA;
DAXO_API extern const VmlLogfData G_VML_LOGF_DATA;
DAXO_API extern const VmlLog10fData G_VML_LOG10F_DATA;
DAXO_API extern const VmlLogData G_VML_LOG_DATA;
DAXO_API extern const VmlPowfData G_VML_POWF_DATA;
DAXO_API extern const LibmPowLogData G_LIBM_POW_LOG_DATA;
DAXO_API extern const VmlSincosfData G_VML_SINCOSF_DATA;
DAXO_API extern const VmlSincosData G_VML_SINCOS_DATA;
DAXO_API extern const VmlTanfData G_VML_TANF_DATA;
DAXO_API extern const VmlTanData G_VML_TAN_DATA;
DAXO_API extern const VmlAtanfData G_VML_ATANF_DATA;
DAXO_API extern const LibmAtanData G_LIBM_ATAN_DATA;
DAXO_API extern const VmlAtan2fData G_VML_ATAN2F_DATA;
DAXO_API extern const VmlAtan2Data G_VML_ATAN2_DATA;
DAXO_API extern const VmlAsincoshfData G_VML_ASINCOSHF_DATA;
DAXO_API extern const VmlAsincoshData G_VML_ASINCOSH_DATA;
DAXO_API extern const VmlSincoshfData G_VML_SINCOSHF_DATA;
DAXO_API extern const VmlCoshData G_VML_COSH_DATA;
DAXO_API extern const VmlSinhData G_VML_SINH_DATA;

}  // extern "C"

static_assert(sizeof(VmlAsincoshfData) == 84 && sizeof(VmlAsincoshData) == 104);
static_assert(sizeof(VmlSincoshfData) == 48 && sizeof(VmlCoshData) == 2152 &&
              sizeof(VmlSinhData) == 2136);
