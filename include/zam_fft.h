/*
 * zam_fft.h - DAXO FFT planner interface: zam_fftf_ (single precision,
 * libDAXO_fftf) and zam_fft_ (double precision, libDAXO_fft).
 *
 * Describe a transform, get an opaque plan (NULL when none can be made),
 * execute it on any arrays of the described shape, destroy it.
 *
 * - Sizes, strides and distances count elements of the array they describe
 *   (complex elements for complex arrays, reals for real arrays), never bytes.
 * - Transforms are unnormalised: X[k] = sum_j x[j] e^(sign 2 pi i jk/n) with
 *   sign ZAM_FFT_FORWARD (-1) or ZAM_FFT_BACKWARD (+1) (another sign gives
 *   NULL; the guru forms take any sign other than -1 as backward). A forward
 *   transform followed by a backward one multiplies by the number of points.
 * - Real-to-complex (r2c) transforms of n reals write n/2 + 1 complex values
 *   (the last dimension halved likewise in 2-D and 3-D), the non-negative
 *   frequencies; complex-to-real (c2r) transforms read those n/2 + 1 values.
 * - The flags argument is accepted and ignored: plans are made the same way
 *   whatever it holds, and making a plan never reads or writes the arrays
 *   it is given (they are only recorded for zam_fftf_execute).
 * - A plan made out of place (in != out) leaves its input unchanged, c2r
 *   included. A plan made in place (in == out, which includes both NULL)
 *   works in place: its 2-D and 3-D real arrays have rows padded to
 *   2 (n_last/2 + 1) reals, and a 2-D or 3-D c2r plan made in place writes
 *   its input even when executed on two arrays. Execute a plan on arrays that
 *   are in place or out of place as the plan's were, with the same layout.
 * - Threads: each library has a worker pool (see "Worker threads" below).
 *   Loading libDAXO_core (which libDAXO_signal and libDAXO_image load too)
 *   sets both libraries to eight threads; a program that does not load it
 *   (one that calls FFT functions only) starts at one. No thread starts at
 *   load.
 * - One plan must not be executed from two threads at the same time: a plan
 *   holds working storage, and concurrent executions overwrite each other's
 *   results. Different plans may run on different threads at once.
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

/* ---- single precision (libDAXO_fftf) ---- */
typedef struct { float re; float im; } zam_fftf_complex;
typedef struct zam_fftf_plan_s *zam_fftf_plan;

/* Batched constructors: rank 1..3 lengths n (outermost first), howmany
   transforms idist/odist elements apart, innermost strides istride/ostride,
   stored sizes inembed/onembed (NULL: the lengths). NULL when an argument is
   invalid or no plan can be made. The arrays are only recorded. */
DAXO_API zam_fftf_plan zam_fftf_plan_many_dft(int rank, const int *n, int howmany,
    zam_fftf_complex *in, const int *inembed, int istride, int idist,
    zam_fftf_complex *out, const int *onembed, int ostride, int odist,
    int sign, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_many_dft_r2c(int rank, const int *n, int howmany,
    float *in, const int *inembed, int istride, int idist,
    zam_fftf_complex *out, const int *onembed, int ostride, int odist, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_many_dft_c2r(int rank, const int *n, int howmany,
    zam_fftf_complex *in, const int *inembed, int istride, int idist,
    float *out, const int *onembed, int ostride, int odist, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_many_r2r(int rank, const int *n, int howmany,
    float *in, const int *inembed, int istride, int idist,
    float *out, const int *onembed, int ostride, int odist,
    const zam_fftf_r2r_kind *kind, unsigned flags);

/* Contiguous row-major transforms of rank 1, 2, 3 or `rank`, lengths outermost
   first (n0 x n1 [x n2] elements); complex forms take sign -1 (forward) or +1
   (backward). */
DAXO_API zam_fftf_plan zam_fftf_plan_dft_1d(int n, zam_fftf_complex *in, zam_fftf_complex *out, int sign, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_dft_2d(int n0, int n1, zam_fftf_complex *in, zam_fftf_complex *out, int sign, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_dft_3d(int n0, int n1, int n2, zam_fftf_complex *in, zam_fftf_complex *out, int sign,
    unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_dft(int rank, const int *n, zam_fftf_complex *in, zam_fftf_complex *out, int sign,
    unsigned flags);
/* Real to complex (forward): n reals in, n/2 + 1 complex values out (2-D and
   3-D: n0 x [n1 x] (n_last/2 + 1)). */
DAXO_API zam_fftf_plan zam_fftf_plan_dft_r2c_1d(int n, float *in, zam_fftf_complex *out, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_dft_r2c_2d(int n0, int n1, float *in, zam_fftf_complex *out, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_dft_r2c_3d(int n0, int n1, int n2, float *in, zam_fftf_complex *out,
    unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_dft_r2c(int rank, const int *n, float *in, zam_fftf_complex *out, unsigned flags);
/* Complex to real (backward): n/2 + 1 complex values in (2-D and 3-D:
   n0 x [n1 x] (n_last/2 + 1)), n reals out; a plan made out of place leaves
   its input unchanged. Complex-to-real transforms ignore the imaginary parts
   of X[0] and (n even) X[n/2]. The unit-stride, strided and multithreaded
   one-dimensional paths round the merge of the half spectrum in different
   fixed orders, so their results may differ in the last bit; each is the
   same on every processor. */
DAXO_API zam_fftf_plan zam_fftf_plan_dft_c2r_1d(int n, zam_fftf_complex *in, float *out, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_dft_c2r_2d(int n0, int n1, zam_fftf_complex *in, float *out, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_dft_c2r_3d(int n0, int n1, int n2, zam_fftf_complex *in, float *out,
    unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_dft_c2r(int rank, const int *n, zam_fftf_complex *in, float *out, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_r2r_1d(int n, float *in, float *out, zam_fftf_r2r_kind kind, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_r2r_2d(int n0, int n1, float *in, float *out,
    zam_fftf_r2r_kind kind0, zam_fftf_r2r_kind kind1, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_r2r_3d(int n0, int n1, int n2, float *in, float *out,
    zam_fftf_r2r_kind kind0, zam_fftf_r2r_kind kind1, zam_fftf_r2r_kind kind2, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_r2r(int rank, const int *n, float *in, float *out,
    const zam_fftf_r2r_kind *kind, unsigned flags);

/* Guru forms: `rank` transform dimensions {n, is, os} (outermost first)
   and `howmany_rank` batch dimensions {count, idist, odist} (outermost
   first), every field counted in elements of its array and above 0. The
   guru forms take rank 0 to 3 (rank 0: one element per batch point; a
   single dimension of length 1 counts as rank 0), the guru64 forms 1 to 3.
   A sign other than -1 means backward. NULL when an argument is invalid, a
   real-to-real kind lies outside R2HC..RODFT11, the transforms of an
   in-place batch share an element, or no plan can be made. The split forms
   take real and imaginary parts in separate arrays (ri/ii in, ro/io out)
   and always compute the forward transform. The arrays are only recorded. */
typedef struct { int n; int is; int os; } zam_fftf_dim;
typedef struct { int64_t n; int64_t is; int64_t os; } zam_fftf_dim64;
DAXO_API zam_fftf_plan zam_fftf_plan_guru_dft(int rank, const zam_fftf_dim *dims, int howmany_rank, const zam_fftf_dim *howmany_dims,
    zam_fftf_complex *in, zam_fftf_complex *out, int sign, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_guru_dft_r2c(int rank, const zam_fftf_dim *dims, int howmany_rank, const zam_fftf_dim *howmany_dims,
    float *in, zam_fftf_complex *out, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_guru_dft_c2r(int rank, const zam_fftf_dim *dims, int howmany_rank, const zam_fftf_dim *howmany_dims,
    zam_fftf_complex *in, float *out, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_guru_r2r(int rank, const zam_fftf_dim *dims, int howmany_rank, const zam_fftf_dim *howmany_dims,
    float *in, float *out, const zam_fftf_r2r_kind *kind, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_guru_split_dft(int rank, const zam_fftf_dim *dims, int howmany_rank, const zam_fftf_dim *howmany_dims,
    float *ri, float *ii, float *ro, float *io, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_guru_split_dft_r2c(int rank, const zam_fftf_dim *dims, int howmany_rank, const zam_fftf_dim *howmany_dims,
    float *in, float *ro, float *io, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_guru_split_dft_c2r(int rank, const zam_fftf_dim *dims, int howmany_rank, const zam_fftf_dim *howmany_dims,
    float *ri, float *ii, float *out, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_guru64_dft(int rank, const zam_fftf_dim64 *dims, int howmany_rank, const zam_fftf_dim64 *howmany_dims,
    zam_fftf_complex *in, zam_fftf_complex *out, int sign, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_guru64_dft_r2c(int rank, const zam_fftf_dim64 *dims, int howmany_rank, const zam_fftf_dim64 *howmany_dims,
    float *in, zam_fftf_complex *out, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_guru64_dft_c2r(int rank, const zam_fftf_dim64 *dims, int howmany_rank, const zam_fftf_dim64 *howmany_dims,
    zam_fftf_complex *in, float *out, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_guru64_r2r(int rank, const zam_fftf_dim64 *dims, int howmany_rank, const zam_fftf_dim64 *howmany_dims,
    float *in, float *out, const zam_fftf_r2r_kind *kind, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_guru64_split_dft(int rank, const zam_fftf_dim64 *dims, int howmany_rank, const zam_fftf_dim64 *howmany_dims,
    float *ri, float *ii, float *ro, float *io, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_guru64_split_dft_r2c(int rank, const zam_fftf_dim64 *dims, int howmany_rank, const zam_fftf_dim64 *howmany_dims,
    float *in, float *ro, float *io, unsigned flags);
DAXO_API zam_fftf_plan zam_fftf_plan_guru64_split_dft_c2r(int rank, const zam_fftf_dim64 *dims, int howmany_rank, const zam_fftf_dim64 *howmany_dims,
    float *ri, float *ii, float *out, unsigned flags);

/* Worker threads. Plans copy the thread count (1 to 512; values outside are
   clamped) when they are made; plans for 2 or more threads spread batches
   over the library's worker pool. init_threads prepares the pool and
   returns 1; plan_with_nthreads prepares it when needed. cleanup_threads
   stops the idle workers and returns 0; the next execution that needs the
   pool prepares it again. Calling cleanup_threads while any plan of this
   library executes on another thread is an error of the caller.
   Loading libDAXO_core sets the count to 8 (a program loads it when it
   calls the core, signal or image library: the linker's default
   --as-needed leaves out a library that is linked but never called);
   without it the count starts at 1. Workers start when a plan first needs
   them, never at load; idle workers block. A plan for t threads runs these
   on the calling thread and up to t - 1 workers (each under the calling
   thread's rounding mode and flush-to-zero setting): its batch (howmany
   transforms), every complex transform with unit strides of a power of two
   above 4096 points (float) or 1024 (double), its own or one it computes
   inside (four-step), and the pass of r2c and c2r of even n above 16383
   with unit strides (docs/fft.md lists what each kind computes inside).
   With one thread the four-step is taken only above 32767 (float) or
   16383 (double) points, so plans that compute inside a complex transform
   of 8192 or 16384 points (float) or of 2048, 4096 or 8192 (double), and
   c2r of even n above 16383 with unit strides, give other last bits with
   one thread than with two or more. After fork() the child's pool is
   empty; it keeps the parent's count and starts workers when it first
   needs them. */
DAXO_API int zam_fftf_init_threads(void);
DAXO_API int zam_fftf_cleanup_threads(void);
DAXO_API void zam_fftf_plan_with_nthreads(int nthreads);

/* Execution: the new-array forms do nothing when the plan or an array is NULL;
   the arrays must have the shape the plan was made for (and be in place or
   out of place as the plan's were) and need no alignment beyond their
   element type's: the results do not depend on where the arrays lie.
   zam_fftf_execute runs on the arrays
   given to the constructor. NEVER execute one plan from two threads at the same
   time, through any of these functions: the executions share the plan's
   working storage and give wrong results. Make one plan per thread.
   A plan made out of place leaves the input unchanged (c2r included). */
DAXO_API void zam_fftf_execute(const zam_fftf_plan p);
DAXO_API void zam_fftf_execute_dft(const zam_fftf_plan p, zam_fftf_complex *in, zam_fftf_complex *out);
DAXO_API void zam_fftf_execute_dft_r2c(const zam_fftf_plan p, float *in, zam_fftf_complex *out);
DAXO_API void zam_fftf_execute_dft_c2r(const zam_fftf_plan p, zam_fftf_complex *in, float *out);
DAXO_API void zam_fftf_execute_r2r(const zam_fftf_plan p, float *in, float *out);
DAXO_API void zam_fftf_execute_split_dft(const zam_fftf_plan p, float *ri, float *ii, float *ro, float *io);
DAXO_API void zam_fftf_execute_split_dft_r2c(const zam_fftf_plan p, float *in, float *ro, float *io);
DAXO_API void zam_fftf_execute_split_dft_c2r(const zam_fftf_plan p, float *ri, float *ii, float *out);
DAXO_API void zam_fftf_destroy_plan(zam_fftf_plan p);

/* 64-byte aligned, zero-filled memory of `bytes` bytes; NULL when it cannot
   be had. Release it with zam_fftf_free (NULL accepted). zam_fftf_cleanup
   does nothing (there is no saved planning state); destroy_plan accepts
   NULL. */
DAXO_API void *zam_fftf_malloc(uint64_t bytes);
DAXO_API void zam_fftf_free(void *p);
DAXO_API void zam_fftf_cleanup(void);
DAXO_API extern const char zam_fftf_version[24];

/* ---- double precision (libDAXO_fft) ---- */
typedef struct { double re; double im; } zam_fft_complex;
typedef struct zam_fft_plan_s *zam_fft_plan;

/* Batched constructors: rank 1..3 lengths n (outermost first), howmany
   transforms idist/odist elements apart, innermost strides istride/ostride,
   stored sizes inembed/onembed (NULL: the lengths). NULL when an argument is
   invalid or no plan can be made. The arrays are only recorded. */
DAXO_API zam_fft_plan zam_fft_plan_many_dft(int rank, const int *n, int howmany,
    zam_fft_complex *in, const int *inembed, int istride, int idist,
    zam_fft_complex *out, const int *onembed, int ostride, int odist,
    int sign, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_many_dft_r2c(int rank, const int *n, int howmany,
    double *in, const int *inembed, int istride, int idist,
    zam_fft_complex *out, const int *onembed, int ostride, int odist, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_many_dft_c2r(int rank, const int *n, int howmany,
    zam_fft_complex *in, const int *inembed, int istride, int idist,
    double *out, const int *onembed, int ostride, int odist, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_many_r2r(int rank, const int *n, int howmany,
    double *in, const int *inembed, int istride, int idist,
    double *out, const int *onembed, int ostride, int odist,
    const zam_fft_r2r_kind *kind, unsigned flags);

/* Contiguous row-major transforms of rank 1, 2, 3 or `rank`, lengths outermost
   first (n0 x n1 [x n2] elements); complex forms take sign -1 (forward) or +1
   (backward). */
DAXO_API zam_fft_plan zam_fft_plan_dft_1d(int n, zam_fft_complex *in, zam_fft_complex *out, int sign, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_dft_2d(int n0, int n1, zam_fft_complex *in, zam_fft_complex *out, int sign, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_dft_3d(int n0, int n1, int n2, zam_fft_complex *in, zam_fft_complex *out, int sign,
    unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_dft(int rank, const int *n, zam_fft_complex *in, zam_fft_complex *out, int sign,
    unsigned flags);
/* Real to complex (forward): n reals in, n/2 + 1 complex values out (2-D and
   3-D: n0 x [n1 x] (n_last/2 + 1)). */
DAXO_API zam_fft_plan zam_fft_plan_dft_r2c_1d(int n, double *in, zam_fft_complex *out, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_dft_r2c_2d(int n0, int n1, double *in, zam_fft_complex *out, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_dft_r2c_3d(int n0, int n1, int n2, double *in, zam_fft_complex *out,
    unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_dft_r2c(int rank, const int *n, double *in, zam_fft_complex *out, unsigned flags);
/* Complex to real (backward): as the single-precision forms above. */
DAXO_API zam_fft_plan zam_fft_plan_dft_c2r_1d(int n, zam_fft_complex *in, double *out, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_dft_c2r_2d(int n0, int n1, zam_fft_complex *in, double *out, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_dft_c2r_3d(int n0, int n1, int n2, zam_fft_complex *in, double *out,
    unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_dft_c2r(int rank, const int *n, zam_fft_complex *in, double *out, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_r2r_1d(int n, double *in, double *out, zam_fft_r2r_kind kind, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_r2r_2d(int n0, int n1, double *in, double *out,
    zam_fft_r2r_kind kind0, zam_fft_r2r_kind kind1, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_r2r_3d(int n0, int n1, int n2, double *in, double *out,
    zam_fft_r2r_kind kind0, zam_fft_r2r_kind kind1, zam_fft_r2r_kind kind2, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_r2r(int rank, const int *n, double *in, double *out,
    const zam_fft_r2r_kind *kind, unsigned flags);

/* Guru forms: `rank` transform dimensions {n, is, os} (outermost first)
   and `howmany_rank` batch dimensions {count, idist, odist} (outermost
   first), every field counted in elements of its array and above 0. The
   guru forms take rank 0 to 3 (rank 0: one element per batch point; a
   single dimension of length 1 counts as rank 0), the guru64 forms 1 to 3.
   A sign other than -1 means backward. NULL when an argument is invalid, a
   real-to-real kind lies outside R2HC..RODFT11, the transforms of an
   in-place batch share an element, or no plan can be made. The split forms
   take real and imaginary parts in separate arrays (ri/ii in, ro/io out)
   and always compute the forward transform. The arrays are only recorded. */
typedef struct { int n; int is; int os; } zam_fft_dim;
typedef struct { int64_t n; int64_t is; int64_t os; } zam_fft_dim64;
DAXO_API zam_fft_plan zam_fft_plan_guru_dft(int rank, const zam_fft_dim *dims, int howmany_rank, const zam_fft_dim *howmany_dims,
    zam_fft_complex *in, zam_fft_complex *out, int sign, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_guru_dft_r2c(int rank, const zam_fft_dim *dims, int howmany_rank, const zam_fft_dim *howmany_dims,
    double *in, zam_fft_complex *out, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_guru_dft_c2r(int rank, const zam_fft_dim *dims, int howmany_rank, const zam_fft_dim *howmany_dims,
    zam_fft_complex *in, double *out, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_guru_r2r(int rank, const zam_fft_dim *dims, int howmany_rank, const zam_fft_dim *howmany_dims,
    double *in, double *out, const zam_fft_r2r_kind *kind, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_guru_split_dft(int rank, const zam_fft_dim *dims, int howmany_rank, const zam_fft_dim *howmany_dims,
    double *ri, double *ii, double *ro, double *io, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_guru_split_dft_r2c(int rank, const zam_fft_dim *dims, int howmany_rank, const zam_fft_dim *howmany_dims,
    double *in, double *ro, double *io, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_guru_split_dft_c2r(int rank, const zam_fft_dim *dims, int howmany_rank, const zam_fft_dim *howmany_dims,
    double *ri, double *ii, double *out, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_guru64_dft(int rank, const zam_fft_dim64 *dims, int howmany_rank, const zam_fft_dim64 *howmany_dims,
    zam_fft_complex *in, zam_fft_complex *out, int sign, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_guru64_dft_r2c(int rank, const zam_fft_dim64 *dims, int howmany_rank, const zam_fft_dim64 *howmany_dims,
    double *in, zam_fft_complex *out, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_guru64_dft_c2r(int rank, const zam_fft_dim64 *dims, int howmany_rank, const zam_fft_dim64 *howmany_dims,
    zam_fft_complex *in, double *out, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_guru64_r2r(int rank, const zam_fft_dim64 *dims, int howmany_rank, const zam_fft_dim64 *howmany_dims,
    double *in, double *out, const zam_fft_r2r_kind *kind, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_guru64_split_dft(int rank, const zam_fft_dim64 *dims, int howmany_rank, const zam_fft_dim64 *howmany_dims,
    double *ri, double *ii, double *ro, double *io, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_guru64_split_dft_r2c(int rank, const zam_fft_dim64 *dims, int howmany_rank, const zam_fft_dim64 *howmany_dims,
    double *in, double *ro, double *io, unsigned flags);
DAXO_API zam_fft_plan zam_fft_plan_guru64_split_dft_c2r(int rank, const zam_fft_dim64 *dims, int howmany_rank, const zam_fft_dim64 *howmany_dims,
    double *ri, double *ii, double *out, unsigned flags);

/* Worker threads. Plans copy the thread count (1 to 512; values outside are
   clamped) when they are made; plans for 2 or more threads spread batches
   over the library's worker pool. init_threads prepares the pool and
   returns 1; plan_with_nthreads prepares it when needed. cleanup_threads
   stops the idle workers and returns 0; the next execution that needs the
   pool prepares it again. Calling cleanup_threads while any plan of this
   library executes on another thread is an error of the caller.
   Loading libDAXO_core sets the count to 8 (a program loads it when it
   calls the core, signal or image library: the linker's default
   --as-needed leaves out a library that is linked but never called);
   without it the count starts at 1. Workers start when a plan first needs
   them, never at load; idle workers block. A plan for t threads runs these
   on the calling thread and up to t - 1 workers (each under the calling
   thread's rounding mode and flush-to-zero setting): its batch (howmany
   transforms), every complex transform with unit strides of a power of two
   above 4096 points (float) or 1024 (double), its own or one it computes
   inside (four-step), and the pass of r2c and c2r of even n above 16383
   with unit strides (docs/fft.md lists what each kind computes inside).
   With one thread the four-step is taken only above 32767 (float) or
   16383 (double) points, so plans that compute inside a complex transform
   of 8192 or 16384 points (float) or of 2048, 4096 or 8192 (double), and
   c2r of even n above 16383 with unit strides, give other last bits with
   one thread than with two or more. After fork() the child's pool is
   empty; it keeps the parent's count and starts workers when it first
   needs them. */
DAXO_API int zam_fft_init_threads(void);
DAXO_API int zam_fft_cleanup_threads(void);
DAXO_API void zam_fft_plan_with_nthreads(int nthreads);

/* Execution: the new-array forms do nothing when the plan or an array is NULL;
   the arrays must have the shape the plan was made for (and be in place or
   out of place as the plan's were) and need no alignment beyond their
   element type's: the results do not depend on where the arrays lie.
   zam_fft_execute runs on the arrays
   given to the constructor. NEVER execute one plan from two threads at the same
   time, through any of these functions: the executions share the plan's
   working storage and give wrong results. Make one plan per thread.
   A plan made out of place leaves the input unchanged (c2r included). */
DAXO_API void zam_fft_execute(const zam_fft_plan p);
DAXO_API void zam_fft_execute_dft(const zam_fft_plan p, zam_fft_complex *in, zam_fft_complex *out);
DAXO_API void zam_fft_execute_dft_r2c(const zam_fft_plan p, double *in, zam_fft_complex *out);
DAXO_API void zam_fft_execute_dft_c2r(const zam_fft_plan p, zam_fft_complex *in, double *out);
DAXO_API void zam_fft_execute_r2r(const zam_fft_plan p, double *in, double *out);
DAXO_API void zam_fft_execute_split_dft(const zam_fft_plan p, double *ri, double *ii, double *ro, double *io);
DAXO_API void zam_fft_execute_split_dft_r2c(const zam_fft_plan p, double *in, double *ro, double *io);
DAXO_API void zam_fft_execute_split_dft_c2r(const zam_fft_plan p, double *ri, double *ii, double *out);
DAXO_API void zam_fft_destroy_plan(zam_fft_plan p);

/* 64-byte aligned, zero-filled memory of `bytes` bytes; NULL when it cannot
   be had. Release it with zam_fft_free (NULL accepted). zam_fft_cleanup
   does nothing (there is no saved planning state); destroy_plan accepts
   NULL. */
DAXO_API void *zam_fft_malloc(uint64_t bytes);
DAXO_API void zam_fft_free(void *p);
DAXO_API void zam_fft_cleanup(void);
DAXO_API extern const char zam_fft_version[24];

/* Product and component texts, written by both libraries alike. */
typedef struct {
    char product_name[100];
    char product_release[100];
    char component_name[100];
    char component_version[100];
    char compiler[100];
    char package_name[100];
    char package_version[100];
} XFFTVersion;

/* Fills *v and returns 1; returns 0 (writing nothing) when v is NULL. */
DAXO_API int XFFTGetVersion(XFFTVersion *v);

/* ==== end fft ============================================================ */

#ifdef __cplusplus
}
#endif

#endif /* ZAM_FFT_H */
