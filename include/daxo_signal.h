/*
 * daxo_signal.h - DAXO one-dimensional signal primitives (libDAXO_signal).
 *
 * Every function returns a DaxoStatus (the allocators return a pointer).
 * Arguments: sources, destination, length, then the operation's own
 * parameters, a rounding mode just before the scale factor, the scale last.
 * Checks run before anything is written: NULL pointer (1), length (2), the
 * operation's own arguments, then the scale (20).
 *
 * This header is plain C99 and also compiles as C++.
 */
#ifndef DAXO_SIGNAL_H
#define DAXO_SIGNAL_H

#include "daxo_core.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ==== memory: allocation, data movement, conversions ==================== */

/* ==== end memory ========================================================= */

/* ==== arith: arithmetic and element-wise math ============================ */

/* ==== end arith ========================================================== */

#ifdef __cplusplus
}
#endif

#endif /* DAXO_SIGNAL_H */
