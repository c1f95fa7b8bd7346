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

DAXO_API extern const VmlExpfData G_VML_EXPF_DATA;
DAXO_API extern const VmlExpData G_VML_EXP_DATA;
DAXO_API extern const VmlLogfData G_VML_LOGF_DATA;
DAXO_API extern const VmlLog10fData G_VML_LOG10F_DATA;
DAXO_API extern const VmlLogData G_VML_LOG_DATA;
DAXO_API extern const VmlPowfData G_VML_POWF_DATA;
DAXO_API extern const LibmPowLogData G_LIBM_POW_LOG_DATA;

}  // extern "C"
