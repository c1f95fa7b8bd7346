/*
 * zam_fft.h - DAXO FFT planner interface: zam_fftf_ (single precision,
 * libDAXO_fftf) and zam_fft_ (double precision, libDAXO_fft).
 *
 * Describe a transform, get an opaque plan (NULL when none can be made),
 * execute it on any arrays of the described shape, destroy it.
 *
 * This header is plain C99 and also compiles as C++.
 */
#ifndef ZAM_FFT_H
#define ZAM_FFT_H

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

#define ZAM_FFT_FORWARD  (-1)
#define ZAM_FFT_BACKWARD (+1)

/* Real-to-real kinds, one per dimension. */
typedef enum {
    ZAM_FFT_R2HC    = 0,
    ZAM_FFT_HC2R    = 1,
    ZAM_FFT_DHT     = 2,
    ZAM_FFT_REDFT00 = 3,
    ZAM_FFT_REDFT01 = 4,
    ZAM_FFT_REDFT10 = 5,
    ZAM_FFT_REDFT11 = 6,
    ZAM_FFT_RODFT00 = 7,
    ZAM_FFT_RODFT01 = 8,
    ZAM_FFT_RODFT10 = 9,
    ZAM_FFT_RODFT11 = 10
} zam_fftf_r2r_kind;
typedef zam_fftf_r2r_kind zam_fft_r2r_kind;

/* ==== fft declarations =================================================== */

/* ==== end fft ============================================================ */

#ifdef __cplusplus
}
#endif

#endif /* ZAM_FFT_H */
