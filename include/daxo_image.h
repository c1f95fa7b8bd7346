/*
 * daxo_image.h - DAXO two-dimensional image primitives (libDAXO_image).
 *
 * Images are given as a pointer to the first pixel of the region, a row step
 * in bytes, and the region size (DaxoiSize, passed by value). Checks run
 * before anything is written: NULL pointer (1), region size (2), steps
 * (600, 602, 603), then the operation's own arguments.
 *
 * This header is plain C99 and also compiles as C++.
 */
#ifndef DAXO_IMAGE_H
#define DAXO_IMAGE_H

#include "daxo_core.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ==== copy: copies between channel layouts =============================== */

/* ==== end copy =========================================================== */

/* ==== convert: depth conversions ========================================= */

/* ==== end convert ======================================================== */

#ifdef __cplusplus
}
#endif

#endif /* DAXO_IMAGE_H */
