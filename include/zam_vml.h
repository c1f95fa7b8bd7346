/*
 * zam_vml.h - DAXO vector math (libDAXO_vml): element-wise functions on
 * float (vs...) and double (vd...) arrays, each also under a ZamVmlVs/Vd name.
 *
 * The functions return nothing: a NULL pointer or a length of 0 or less
 * writes one line to standard error and leaves the output untouched.
 *
 * This header is plain C99 and also compiles as C++.
 */
#ifndef ZAM_VML_H
#define ZAM_VML_H

#include <stddef.h>
#include <stdint.h>

#ifndef DAXO_API
#  if defined(__GNUC__)
#    define DAXO_API __attribute__((visibility("default")))
#  else
#    define DAXO_API
#  endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ==== vml declarations =================================================== */

/* ==== end vml ============================================================ */

#ifdef __cplusplus
}
#endif

#endif /* ZAM_VML_H */
