/*
 * zam_vml.h - DAXO vector math (libDAXO_vml): element-wise functions on
 * float (vs...) and double (vd...) arrays, each also under a ZamVmlVs/Vd name.
 *
 * Arguments: the length n (in elements) first, then the inputs, then the
 * outputs. The functions return nothing: a NULL pointer or a length of 0 or
 * less writes one line to standard error ("VML vsexp : Invalid parameter
 * about src = ..., dst = ..., len = ...") and leaves the output untouched;
 * that line is the only output of any DAXO library. The Asm... loops check
 * nothing. Every function runs on the calling thread, under its rounding
 * mode and flush-to-zero setting. In the functions beyond the arithmetic,
 * elements that the vector kernels do not cover (the tail of the array,
 * rare arguments) come from the C math library and may differ from the
 * vector results in the last bit.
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

/*
 * r[i] = op(a[i]) or op(a[i], b[i]) for 0 <= i < n. Outputs may be the same
 * arrays as inputs. The vs... functions work on float, the vd... on double;
 * each ZamVml...La name is the same entry as its lower-case twin.
 */

/* Arithmetic: every result is one IEEE operation rounded to nearest. */
DAXO_API void vsadd(int n, const float *a, const float *b, float *r);
DAXO_API void vdadd(int n, const double *a, const double *b, double *r);
DAXO_API void vssub(int n, const float *a, const float *b, float *r);
DAXO_API void vdsub(int n, const double *a, const double *b, double *r);
DAXO_API void vsmul(int n, const float *a, const float *b, float *r);
DAXO_API void vdmul(int n, const double *a, const double *b, double *r);
DAXO_API void vsdiv(int n, const float *a, const float *b, float *r);
DAXO_API void vddiv(int n, const double *a, const double *b, double *r);
DAXO_API void vssqr(int n, const float *a, float *r);
DAXO_API void vdsqr(int n, const double *a, double *r);
DAXO_API void ZamVmlVsAddLa(int n, const float *a, const float *b, float *r);
DAXO_API void ZamVmlVdAddLa(int n, const double *a, const double *b, double *r);
DAXO_API void ZamVmlVsSubLa(int n, const float *a, const float *b, float *r);
DAXO_API void ZamVmlVdSubLa(int n, const double *a, const double *b, double *r);
DAXO_API void ZamVmlVsMulLa(int n, const float *a, const float *b, float *r);
DAXO_API void ZamVmlVdMulLa(int n, const double *a, const double *b, double *r);
DAXO_API void ZamVmlVsDivLa(int n, const float *a, const float *b, float *r);
DAXO_API void ZamVmlVdDivLa(int n, const double *a, const double *b, double *r);
DAXO_API void ZamVmlVsSqrLa(int n, const float *a, float *r);
DAXO_API void ZamVmlVdSqrLa(int n, const double *a, double *r);

/* Unchecked add, subtract and multiply loops (n <= 0 does nothing). */
DAXO_API void AsmVsAddLa(int n, const float *a, const float *b, float *r);
DAXO_API void AsmVdAddLa(int n, const double *a, const double *b, double *r);
DAXO_API void AsmVsSubLa(int n, const float *a, const float *b, float *r);
DAXO_API void AsmVdSubLa(int n, const double *a, const double *b, double *r);
DAXO_API void AsmVsMulLa(int n, const float *a, const float *b, float *r);
DAXO_API void AsmVdMulLa(int n, const double *a, const double *b, double *r);

/* Square root, exponential, logarithms and power. */
DAXO_API void vssqrt(int n, const float *a, float *r);
DAXO_API void vdsqrt(int n, const double *a, double *r);
DAXO_API void vsexp(int n, const float *a, float *r);
DAXO_API void vdexp(int n, const double *a, double *r);
DAXO_API void vsln(int n, const float *a, float *r);
DAXO_API void vdln(int n, const double *a, double *r);
DAXO_API void vslog10(int n, const float *a, float *r);
DAXO_API void vdlog10(int n, const double *a, double *r);
DAXO_API void vspow(int n, const float *a, const float *b, float *r);
DAXO_API void vdpow(int n, const double *a, const double *b, double *r);
DAXO_API void ZamVmlVsSqrtLa(int n, const float *a, float *r);
DAXO_API void ZamVmlVdSqrtLa(int n, const double *a, double *r);
DAXO_API void ZamVmlVsExpLa(int n, const float *a, float *r);
DAXO_API void ZamVmlVdExpLa(int n, const double *a, double *r);
DAXO_API void ZamVmlVsLnLa(int n, const float *a, float *r);
DAXO_API void ZamVmlVdLnLa(int n, const double *a, double *r);
DAXO_API void ZamVmlVsLog10La(int n, const float *a, float *r);
DAXO_API void ZamVmlVdLog10La(int n, const double *a, double *r);
DAXO_API void ZamVmlVsPowLa(int n, const float *a, const float *b, float *r);
DAXO_API void ZamVmlVdPowLa(int n, const double *a, const double *b, double *r);

/*
 * Sine, cosine and both at once (radians). vssincos / vdsincos write
 * s[i] = sin(a[i]) and c[i] = cos(a[i]); s or c may be the input array. Their
 * argument errors print "VML : Null Pointer Exception." or "VML : Invalid
 * Length, please check your input." instead of the common message.
 */
DAXO_API void vssin(int n, const float *a, float *r);
DAXO_API void vdsin(int n, const double *a, double *r);
DAXO_API void vscos(int n, const float *a, float *r);
DAXO_API void vdcos(int n, const double *a, double *r);
DAXO_API void vssincos(int n, const float *a, float *s, float *c);
DAXO_API void vdsincos(int n, const double *a, double *s, double *c);
DAXO_API void ZamVmlVsSinLa(int n, const float *a, float *r);
DAXO_API void ZamVmlVdSinLa(int n, const double *a, double *r);
DAXO_API void ZamVmlVsCosLa(int n, const float *a, float *r);
DAXO_API void ZamVmlVdCosLa(int n, const double *a, double *r);
DAXO_API void ZamVmlVsSinCosLa(int n, const float *a, float *s, float *c);
DAXO_API void ZamVmlVdSinCosLa(int n, const double *a, double *s, double *c);

/* Tangent (radians). */
DAXO_API void vstan(int n, const float *a, float *r);
DAXO_API void vdtan(int n, const double *a, double *r);
DAXO_API void ZamVmlVsTanLa(int n, const float *a, float *r);
DAXO_API void ZamVmlVdTanLa(int n, const double *a, double *r);

/* Arc tangent; atan2 takes a[i] as the ordinate and b[i] as the abscissa. */
DAXO_API void vsatan(int n, const float *a, float *r);
DAXO_API void vdatan(int n, const double *a, double *r);
DAXO_API void vsatan2(int n, const float *a, const float *b, float *r);
DAXO_API void vdatan2(int n, const double *a, const double *b, double *r);
DAXO_API void ZamVmlVsAtanLa(int n, const float *a, float *r);
DAXO_API void ZamVmlVdAtanLa(int n, const double *a, double *r);
DAXO_API void ZamVmlVsAtan2La(int n, const float *a, const float *b, float *r);
DAXO_API void ZamVmlVdAtan2La(int n, const double *a, const double *b, double *r);

/* Hyperbolic functions and their inverses. */
DAXO_API void vssinh(int n, const float *a, float *r);
DAXO_API void vdsinh(int n, const double *a, double *r);
DAXO_API void vscosh(int n, const float *a, float *r);
DAXO_API void vdcosh(int n, const double *a, double *r);
DAXO_API void vstanh(int n, const float *a, float *r);
DAXO_API void vdtanh(int n, const double *a, double *r);
DAXO_API void vsasinh(int n, const float *a, float *r);
DAXO_API void vdasinh(int n, const double *a, double *r);
DAXO_API void vsacosh(int n, const float *a, float *r);
DAXO_API void vdacosh(int n, const double *a, double *r);
DAXO_API void vsatanh(int n, const float *a, float *r);
DAXO_API void vdatanh(int n, const double *a, double *r);
DAXO_API void ZamVmlVsSinhLa(int n, const float *a, float *r);
DAXO_API void ZamVmlVdSinhLa(int n, const double *a, double *r);
DAXO_API void ZamVmlVsCoshLa(int n, const float *a, float *r);
DAXO_API void ZamVmlVdCoshLa(int n, const double *a, double *r);
DAXO_API void ZamVmlVsTanhLa(int n, const float *a, float *r);
DAXO_API void ZamVmlVdTanhLa(int n, const double *a, double *r);
DAXO_API void ZamVmlVsAsinhLa(int n, const float *a, float *r);
DAXO_API void ZamVmlVdAsinhLa(int n, const double *a, double *r);
DAXO_API void ZamVmlVsAcoshLa(int n, const float *a, float *r);
DAXO_API void ZamVmlVdAcoshLa(int n, const double *a, double *r);
DAXO_API void ZamVmlVsAtanhLa(int n, const float *a, float *r);
DAXO_API void ZamVmlVdAtanhLa(int n, const double *a, double *r);

/* ==== end vml ============================================================ */

#ifdef __cplusplus
}
#endif

#endif /* ZAM_VML_H */
