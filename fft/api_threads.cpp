// The public thread functions of each build.
#include "zam_fft.h"

#include "fft/pool.h"

#if !DAXO_FFT_DOUBLE
// Builds without DAXO_FFT_DOUBLE export these zam_fftf_ names; each forwards to the worker pool
// and returns its result unchanged.
extern "C" int zam_fftf_init_threads(void) { return pool_init(); }
extern "C" int zam_fftf_cleanup_threads(void) { return pool_cleanup(); }
extern "C" void zam_fftf_plan_with_nthreads(int nthreads) { pool_set_nthreads(nthreads); }
#else
// The double build exports the same three calls under zam_fft_ names, on the same pool functions.
extern "C" int zam_fft_init_threads(void) { return pool_init(); }
extern "C" int zam_fft_cleanup_threads(void) { return pool_cleanup(); }
extern "C" void zam_fft_plan_with_nthreads(int nthreads) { pool_set_nthreads(nthreads); }
#endif
