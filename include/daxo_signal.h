/*
 * daxo_signal.h - DAXO one-dimensional signal primitives (libDAXO_signal).
 *
 * Every function returns a DaxoStatus (the allocators return a pointer):
 * 0 success, errors (nothing written) and warnings (whole result written);
 * DAXOS_GetStatusString gives the text. Checks run before anything is
 * written: NULL pointer (1), length (2), the operation's own arguments, then
 * the scale (20).
 *
 * Arguments: sources (a constant follows its source in the C forms; the
 * in-place C forms take the constant first, then srcDst), destination,
 * length, then the operation's own parameters, a rounding mode just before
 * the scale factor, the scale last. Lengths count elements, not bytes; the
 * sorts' srcStride is in bytes, the resamplers' filter-bank stride in
 * elements. _I forms work in place on srcDst (use them to compute in
 * place).
 *
 * The scale of the _S and _IS forms is a DIVISOR given as a power of two:
 * with k = the binary logarithm of scale truncated toward zero (8 -> 3,
 * 3 -> 1, anything in (0.5, 2) -> 0, 0.5 -> -1, 0.25 -> -2), the exact result
 * is multiplied by 2^-k, then rounded (to nearest-even unless the form takes
 * a rounding mode or its comment says otherwise) and saturated to the
 * destination type. Scale 8 divides by 8, scale 0.25 multiplies by 4, scale
 * 1 leaves the value; a scale <= 0, infinite or NaN gives 20.
 *
 * Blocks come from DAXOS_Malloc_* (64-byte aligned) and go back to
 * DAXOS_Free. Records are made by an Init function and freed by the matching
 * Release function (NULL accepted); they are opaque, and each serves one
 * call at a time (the random generator states are only read and may be
 * shared). Functions may run on several threads at once on different data.
 * The FFT-based functions (FFT and DFT records, Hilbert, chirp-z, Welch, the
 * FFT forms of convolution, correlation and FIR filters) run FFT plans, and
 * with them the FFT libraries' worker threads (see zam_fft.h); nothing else
 * here starts a thread.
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

/* Typed aligned blocks (64-byte aligned; release with DAXOS_Free). */
DAXO_API uint8_t *DAXOS_Malloc_8u(int len);
DAXO_API int8_t *DAXOS_Malloc_8s(int len);
DAXO_API uint16_t *DAXOS_Malloc_16u(int len);
DAXO_API int16_t *DAXOS_Malloc_16s(int len);
DAXO_API Daxo8sc *DAXOS_Malloc_8sc(int len);
DAXO_API uint32_t *DAXOS_Malloc_32u(int len);
DAXO_API int32_t *DAXOS_Malloc_32s(int len);
DAXO_API float *DAXOS_Malloc_32f(int len);
DAXO_API Daxo16sc *DAXOS_Malloc_16sc(int len);
DAXO_API uint64_t *DAXOS_Malloc_64u(int len);
DAXO_API int64_t *DAXOS_Malloc_64s(int len);
DAXO_API double *DAXOS_Malloc_64f(int len);
DAXO_API Daxo32sc *DAXOS_Malloc_32sc(int len);
DAXO_API Daxo32fc *DAXOS_Malloc_32fc(int len);
DAXO_API Daxo64sc *DAXOS_Malloc_64sc(int len);
DAXO_API Daxo64fc *DAXOS_Malloc_64fc(int len);
DAXO_API void DAXOS_Free(void *block);
DAXO_API const char *DAXOS_GetStatusString(DaxoStatus status);
DAXO_API const DaxoLibraryVersion *DAXOS_GetLibVersion(void);

/* Copy (no overlap), move (any overlap), set and zero. */
DAXO_API DaxoStatus DAXOS_Copy_8u(const uint8_t *src, uint8_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Copy_16s(const int16_t *src, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Copy_32s(const int32_t *src, int32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Copy_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Copy_64s(const int64_t *src, int64_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Copy_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Copy_16sc(const Daxo16sc *src, Daxo16sc *dst, int len);
DAXO_API DaxoStatus DAXOS_Copy_32sc(const Daxo32sc *src, Daxo32sc *dst, int len);
DAXO_API DaxoStatus DAXOS_Copy_64sc(const Daxo64sc *src, Daxo64sc *dst, int len);
DAXO_API DaxoStatus DAXOS_Copy_32fc(const Daxo32fc *src, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Copy_64fc(const Daxo64fc *src, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Move_8u(const uint8_t *src, uint8_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Move_16s(const int16_t *src, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Move_32s(const int32_t *src, int32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Move_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Move_64s(const int64_t *src, int64_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Move_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Move_16sc(const Daxo16sc *src, Daxo16sc *dst, int len);
DAXO_API DaxoStatus DAXOS_Move_32sc(const Daxo32sc *src, Daxo32sc *dst, int len);
DAXO_API DaxoStatus DAXOS_Move_64sc(const Daxo64sc *src, Daxo64sc *dst, int len);
DAXO_API DaxoStatus DAXOS_Move_32fc(const Daxo32fc *src, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Move_64fc(const Daxo64fc *src, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Set_8u(uint8_t val, uint8_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Set_16s(int16_t val, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Set_32s(int32_t val, int32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Set_32f(float val, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Set_64s(int64_t val, int64_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Set_64f(double val, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Set_16sc(Daxo16sc val, Daxo16sc *dst, int len);
DAXO_API DaxoStatus DAXOS_Set_32sc(Daxo32sc val, Daxo32sc *dst, int len);
DAXO_API DaxoStatus DAXOS_Set_64sc(Daxo64sc val, Daxo64sc *dst, int len);
DAXO_API DaxoStatus DAXOS_Set_32fc(Daxo32fc val, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Set_64fc(Daxo64fc val, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Zero_8u(uint8_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Zero_16s(int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Zero_32s(int32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Zero_32f(float *dst, int len);
DAXO_API DaxoStatus DAXOS_Zero_64s(int64_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Zero_64f(double *dst, int len);
DAXO_API DaxoStatus DAXOS_Zero_16sc(Daxo16sc *dst, int len);
DAXO_API DaxoStatus DAXOS_Zero_32sc(Daxo32sc *dst, int len);
DAXO_API DaxoStatus DAXOS_Zero_64sc(Daxo64sc *dst, int len);
DAXO_API DaxoStatus DAXOS_Zero_32fc(Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Zero_64fc(Daxo64fc *dst, int len);

/* Plain conversions. */
DAXO_API DaxoStatus DAXOS_Convert_8s16s(const int8_t *src, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_16s32s(const int16_t *src, int32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_24u32u(const Daxo24u *src, uint32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_24s32s(const Daxo24s *src, int32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_8u32f(const uint8_t *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_8s32f(const int8_t *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_16u32f(const uint16_t *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_16s32f(const int16_t *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_24u32f(const Daxo24u *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_24s32f(const Daxo24s *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_32s32f(const int32_t *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_32s64f(const int32_t *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_64s64f(const int64_t *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_32f64f(const float *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_64f32f(const double *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_32s16s(const int32_t *src, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_8s8u(const int8_t *src, uint8_t *dst, int len);

/* Scaled conversions from floating point: dst = saturate(round(src * 2^-k)). */
DAXO_API DaxoStatus DAXOS_Convert_32f8u_S(const float *src, uint8_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Convert_32f16u_S(const float *src, uint16_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Convert_64f8u_S(const double *src, uint8_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Convert_64f16u_S(const double *src, uint16_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Convert_32f8s_S(const float *src, int8_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Convert_32f16s_S(const float *src, int16_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Convert_32f32s_S(const float *src, int32_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Convert_64f8s_S(const double *src, int8_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Convert_64f16s_S(const double *src, int16_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Convert_64f32s_S(const double *src, int32_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Convert_64f64s_S(const double *src, int64_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Convert_32f24u_S(const float *src, Daxo24u *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Convert_32f24s_S(const float *src, Daxo24s *dst, int len, double scale);

/* Scaled conversions from integers. */
DAXO_API DaxoStatus DAXOS_Convert_8u8s_S(const uint8_t *src, int8_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Convert_16s8s_S(const int16_t *src, int8_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Convert_64s32s_S(const int64_t *src, int32_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Convert_32s16s_S(const int32_t *src, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Convert_32u24u_S(const uint32_t *src, Daxo24u *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Convert_32s24s_S(const int32_t *src, Daxo24s *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Convert_16s32f_S(const int16_t *src, float *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Convert_16s64f_S(const int16_t *src, double *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Convert_32s32f_S(const int32_t *src, float *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Convert_32s64f_S(const int32_t *src, double *dst, int len, double scale);

/* Half precision. */
DAXO_API DaxoStatus DAXOS_Convert_16s16f(const int16_t *src, Daxo16f *dst, int len, DaxoRoundMode rndMode);
DAXO_API DaxoStatus DAXOS_Convert_32f16f(const float *src, Daxo16f *dst, int len, DaxoRoundMode rndMode);
DAXO_API DaxoStatus DAXOS_Convert_16f32f(const Daxo16f *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Convert_16f16s_S(const Daxo16f *src, int16_t *dst, int len, DaxoRoundMode rndMode, double scale);

/* Flip (reverse) and NaN replacement. An out-of-place flip with dst == src
 * gives the in-place form's result; other overlaps are not detected and
 * their result is undefined. */
DAXO_API DaxoStatus DAXOS_Flip_8u(const uint8_t *src, uint8_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Flip_16u(const uint16_t *src, uint16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Flip_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Flip_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Flip_32fc(const Daxo32fc *src, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Flip_64fc(const Daxo64fc *src, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Flip_8u_I(uint8_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Flip_16u_I(uint16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Flip_32f_I(float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Flip_64f_I(double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Flip_32fc_I(Daxo32fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Flip_64fc_I(Daxo64fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_ReplaceNAN_32f_I(float *srcDst, int len, float val);
DAXO_API DaxoStatus DAXOS_ReplaceNAN_64f_I(double *srcDst, int len, double val);

/* Complex parts and conjugation. */
DAXO_API DaxoStatus DAXOS_Real_16sc(const Daxo16sc *src, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Imag_16sc(const Daxo16sc *src, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_CplxToReal_16sc(const Daxo16sc *src, int16_t *dstRe, int16_t *dstIm, int len);
DAXO_API DaxoStatus DAXOS_RealToCplx_16s(const int16_t *srcRe, const int16_t *srcIm, Daxo16sc *dst, int len);
DAXO_API DaxoStatus DAXOS_Conj_16sc(const Daxo16sc *src, Daxo16sc *dst, int len);
DAXO_API DaxoStatus DAXOS_Conj_16sc_I(Daxo16sc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Real_32fc(const Daxo32fc *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Imag_32fc(const Daxo32fc *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_CplxToReal_32fc(const Daxo32fc *src, float *dstRe, float *dstIm, int len);
DAXO_API DaxoStatus DAXOS_RealToCplx_32f(const float *srcRe, const float *srcIm, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Conj_32fc(const Daxo32fc *src, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Conj_32fc_I(Daxo32fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Real_64fc(const Daxo64fc *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Imag_64fc(const Daxo64fc *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_CplxToReal_64fc(const Daxo64fc *src, double *dstRe, double *dstIm, int len);
DAXO_API DaxoStatus DAXOS_RealToCplx_64f(const double *srcRe, const double *srcIm, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Conj_64fc(const Daxo64fc *src, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Conj_64fc_I(Daxo64fc *srcDst, int len);

/* Thresholds: LT/GT clamp to the level, the Val forms replace by a value, the Abs forms compare magnitudes; the dispatchers take DAXO_CMP_LESS or DAXO_CMP_GREATER.
 * LTValGTVal: x < levelLT gives valueLT, x > levelGT gives valueGT, any other
 * element stays (5 when levelLT > levelGT). With one level for both sides
 * (levelLT == levelGT), elements equal to the level keep their value. */
DAXO_API DaxoStatus DAXOS_Threshold_LT_16s(const int16_t *src, int16_t *dst, int len, int16_t level);
DAXO_API DaxoStatus DAXOS_Threshold_LT_32s(const int32_t *src, int32_t *dst, int len, int32_t level);
DAXO_API DaxoStatus DAXOS_Threshold_LT_32f(const float *src, float *dst, int len, float level);
DAXO_API DaxoStatus DAXOS_Threshold_LT_64f(const double *src, double *dst, int len, double level);
DAXO_API DaxoStatus DAXOS_Threshold_LT_32fc(const Daxo32fc *src, Daxo32fc *dst, int len, float level);
DAXO_API DaxoStatus DAXOS_Threshold_GT_16s(const int16_t *src, int16_t *dst, int len, int16_t level);
DAXO_API DaxoStatus DAXOS_Threshold_GT_32s(const int32_t *src, int32_t *dst, int len, int32_t level);
DAXO_API DaxoStatus DAXOS_Threshold_GT_32f(const float *src, float *dst, int len, float level);
DAXO_API DaxoStatus DAXOS_Threshold_GT_64f(const double *src, double *dst, int len, double level);
DAXO_API DaxoStatus DAXOS_Threshold_GT_32fc(const Daxo32fc *src, Daxo32fc *dst, int len, float level);
DAXO_API DaxoStatus DAXOS_Threshold_LT_16s_I(int16_t *srcDst, int len, int16_t level);
DAXO_API DaxoStatus DAXOS_Threshold_LT_32s_I(int32_t *srcDst, int len, int32_t level);
DAXO_API DaxoStatus DAXOS_Threshold_LT_32f_I(float *srcDst, int len, float level);
DAXO_API DaxoStatus DAXOS_Threshold_LT_64f_I(double *srcDst, int len, double level);
DAXO_API DaxoStatus DAXOS_Threshold_LT_32fc_I(Daxo32fc *srcDst, int len, float level);
DAXO_API DaxoStatus DAXOS_Threshold_GT_16s_I(int16_t *srcDst, int len, int16_t level);
DAXO_API DaxoStatus DAXOS_Threshold_GT_32s_I(int32_t *srcDst, int len, int32_t level);
DAXO_API DaxoStatus DAXOS_Threshold_GT_32f_I(float *srcDst, int len, float level);
DAXO_API DaxoStatus DAXOS_Threshold_GT_64f_I(double *srcDst, int len, double level);
DAXO_API DaxoStatus DAXOS_Threshold_GT_32fc_I(Daxo32fc *srcDst, int len, float level);
DAXO_API DaxoStatus DAXOS_Threshold_16s(const int16_t *src, int16_t *dst, int len, int16_t level, DaxoCmpOp relOp);
DAXO_API DaxoStatus DAXOS_Threshold_32f(const float *src, float *dst, int len, float level, DaxoCmpOp relOp);
DAXO_API DaxoStatus DAXOS_Threshold_64f(const double *src, double *dst, int len, double level, DaxoCmpOp relOp);
DAXO_API DaxoStatus DAXOS_Threshold_32fc(const Daxo32fc *src, Daxo32fc *dst, int len, float level, DaxoCmpOp relOp);
DAXO_API DaxoStatus DAXOS_Threshold_16s_I(int16_t *srcDst, int len, int16_t level, DaxoCmpOp relOp);
DAXO_API DaxoStatus DAXOS_Threshold_32f_I(float *srcDst, int len, float level, DaxoCmpOp relOp);
DAXO_API DaxoStatus DAXOS_Threshold_64f_I(double *srcDst, int len, double level, DaxoCmpOp relOp);
DAXO_API DaxoStatus DAXOS_Threshold_32fc_I(Daxo32fc *srcDst, int len, float level, DaxoCmpOp relOp);
DAXO_API DaxoStatus DAXOS_Threshold_LTVal_16s(const int16_t *src, int16_t *dst, int len, int16_t level, int16_t value);
DAXO_API DaxoStatus DAXOS_Threshold_LTVal_32f(const float *src, float *dst, int len, float level, float value);
DAXO_API DaxoStatus DAXOS_Threshold_LTVal_64f(const double *src, double *dst, int len, double level, double value);
DAXO_API DaxoStatus DAXOS_Threshold_LTVal_32fc(const Daxo32fc *src, Daxo32fc *dst, int len, float level, Daxo32fc value);
DAXO_API DaxoStatus DAXOS_Threshold_GTVal_16s(const int16_t *src, int16_t *dst, int len, int16_t level, int16_t value);
DAXO_API DaxoStatus DAXOS_Threshold_GTVal_32f(const float *src, float *dst, int len, float level, float value);
DAXO_API DaxoStatus DAXOS_Threshold_GTVal_64f(const double *src, double *dst, int len, double level, double value);
DAXO_API DaxoStatus DAXOS_Threshold_GTVal_32fc(const Daxo32fc *src, Daxo32fc *dst, int len, float level, Daxo32fc value);
DAXO_API DaxoStatus DAXOS_Threshold_LTVal_16s_I(int16_t *srcDst, int len, int16_t level, int16_t value);
DAXO_API DaxoStatus DAXOS_Threshold_LTVal_32f_I(float *srcDst, int len, float level, float value);
DAXO_API DaxoStatus DAXOS_Threshold_LTVal_64f_I(double *srcDst, int len, double level, double value);
DAXO_API DaxoStatus DAXOS_Threshold_LTVal_32fc_I(Daxo32fc *srcDst, int len, float level, Daxo32fc value);
DAXO_API DaxoStatus DAXOS_Threshold_GTVal_16s_I(int16_t *srcDst, int len, int16_t level, int16_t value);
DAXO_API DaxoStatus DAXOS_Threshold_GTVal_32f_I(float *srcDst, int len, float level, float value);
DAXO_API DaxoStatus DAXOS_Threshold_GTVal_64f_I(double *srcDst, int len, double level, double value);
DAXO_API DaxoStatus DAXOS_Threshold_GTVal_32fc_I(Daxo32fc *srcDst, int len, float level, Daxo32fc value);
DAXO_API DaxoStatus DAXOS_Threshold_LTValGTVal_16s(const int16_t *src, int16_t *dst, int len, int16_t levelLT, int16_t valueLT, int16_t levelGT, int16_t valueGT);
DAXO_API DaxoStatus DAXOS_Threshold_LTValGTVal_32s(const int32_t *src, int32_t *dst, int len, int32_t levelLT, int32_t valueLT, int32_t levelGT, int32_t valueGT);
DAXO_API DaxoStatus DAXOS_Threshold_LTValGTVal_32f(const float *src, float *dst, int len, float levelLT, float valueLT, float levelGT, float valueGT);
DAXO_API DaxoStatus DAXOS_Threshold_LTValGTVal_64f(const double *src, double *dst, int len, double levelLT, double valueLT, double levelGT, double valueGT);
DAXO_API DaxoStatus DAXOS_Threshold_LTValGTVal_16s_I(int16_t *srcDst, int len, int16_t levelLT, int16_t valueLT, int16_t levelGT, int16_t valueGT);
DAXO_API DaxoStatus DAXOS_Threshold_LTValGTVal_32s_I(int32_t *srcDst, int len, int32_t levelLT, int32_t valueLT, int32_t levelGT, int32_t valueGT);
DAXO_API DaxoStatus DAXOS_Threshold_LTValGTVal_32f_I(float *srcDst, int len, float levelLT, float valueLT, float levelGT, float valueGT);
DAXO_API DaxoStatus DAXOS_Threshold_LTValGTVal_64f_I(double *srcDst, int len, double levelLT, double valueLT, double levelGT, double valueGT);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbs_16s(const int16_t *src, int16_t *dst, int len, int16_t level);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbs_32s(const int32_t *src, int32_t *dst, int len, int32_t level);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbs_32f(const float *src, float *dst, int len, float level);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbs_64f(const double *src, double *dst, int len, double level);
DAXO_API DaxoStatus DAXOS_Threshold_GTAbs_16s(const int16_t *src, int16_t *dst, int len, int16_t level);
DAXO_API DaxoStatus DAXOS_Threshold_GTAbs_32s(const int32_t *src, int32_t *dst, int len, int32_t level);
DAXO_API DaxoStatus DAXOS_Threshold_GTAbs_32f(const float *src, float *dst, int len, float level);
DAXO_API DaxoStatus DAXOS_Threshold_GTAbs_64f(const double *src, double *dst, int len, double level);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbsVal_16s(const int16_t *src, int16_t *dst, int len, int16_t level, int16_t value);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbsVal_32s(const int32_t *src, int32_t *dst, int len, int32_t level, int32_t value);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbsVal_32f(const float *src, float *dst, int len, float level, float value);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbsVal_64f(const double *src, double *dst, int len, double level, double value);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbs_16s_I(int16_t *srcDst, int len, int16_t level);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbs_32s_I(int32_t *srcDst, int len, int32_t level);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbs_32f_I(float *srcDst, int len, float level);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbs_64f_I(double *srcDst, int len, double level);
DAXO_API DaxoStatus DAXOS_Threshold_GTAbs_16s_I(int16_t *srcDst, int len, int16_t level);
DAXO_API DaxoStatus DAXOS_Threshold_GTAbs_32s_I(int32_t *srcDst, int len, int32_t level);
DAXO_API DaxoStatus DAXOS_Threshold_GTAbs_32f_I(float *srcDst, int len, float level);
DAXO_API DaxoStatus DAXOS_Threshold_GTAbs_64f_I(double *srcDst, int len, double level);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbsVal_16s_I(int16_t *srcDst, int len, int16_t level, int16_t value);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbsVal_32s_I(int32_t *srcDst, int len, int32_t level, int32_t value);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbsVal_32f_I(float *srcDst, int len, float level, float value);
DAXO_API DaxoStatus DAXOS_Threshold_LTAbsVal_64f_I(double *srcDst, int len, double level, double value);

/* Inverse thresholds: 1/x with the magnitude bounded by 1/level (level > 0), or the plain reciprocal. */
DAXO_API DaxoStatus DAXOS_Threshold_LTInv_32f(const float *src, float *dst, int len, float level);
DAXO_API DaxoStatus DAXOS_Threshold_LTInv_64f(const double *src, double *dst, int len, double level);
DAXO_API DaxoStatus DAXOS_Threshold_LTInv_32fc(const Daxo32fc *src, Daxo32fc *dst, int len, float level);
DAXO_API DaxoStatus DAXOS_Threshold_LTInv_32f_I(float *srcDst, int len, float level);
DAXO_API DaxoStatus DAXOS_Threshold_LTInv_64f_I(double *srcDst, int len, double level);
DAXO_API DaxoStatus DAXOS_Threshold_LTInv_32fc_I(Daxo32fc *srcDst, int len, float level);

/* ==== end memory ========================================================= */

/* ==== arith: arithmetic and element-wise math ============================ */

/* Addition: dst = src1 + src2 (in place: srcDst += src). */
DAXO_API DaxoStatus DAXOS_Add_16u(const uint16_t *src1, const uint16_t *src2, uint16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Add_32u(const uint32_t *src1, const uint32_t *src2, uint32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Add_16s(const int16_t *src1, const int16_t *src2, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Add_32f(const float *src1, const float *src2, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Add_64f(const double *src1, const double *src2, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Add_32fc(const Daxo32fc *src1, const Daxo32fc *src2, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Add_64fc(const Daxo64fc *src1, const Daxo64fc *src2, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Add_8u16u(const uint8_t *src1, const uint8_t *src2, uint16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Add_16s32f(const int16_t *src1, const int16_t *src2, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Add_32u_I(const uint32_t *src, uint32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Add_16s_I(const int16_t *src, int16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Add_32f_I(const float *src, float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Add_64f_I(const double *src, double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Add_32fc_I(const Daxo32fc *src, Daxo32fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Add_64fc_I(const Daxo64fc *src, Daxo64fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Add_16s32s_I(const int16_t *src, int32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Add_8u_S(const uint8_t *src1, const uint8_t *src2, uint8_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Add_8u_IS(const uint8_t *src, uint8_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Add_16u_S(const uint16_t *src1, const uint16_t *src2, uint16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Add_16u_IS(const uint16_t *src, uint16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Add_16s_S(const int16_t *src1, const int16_t *src2, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Add_16s_IS(const int16_t *src, int16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Add_32s_S(const int32_t *src1, const int32_t *src2, int32_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Add_32s_IS(const int32_t *src, int32_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Add_64s_S(const int64_t *src1, const int64_t *src2, int64_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Add_16sc_S(const Daxo16sc *src1, const Daxo16sc *src2, Daxo16sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Add_16sc_IS(const Daxo16sc *src, Daxo16sc *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Add_32sc_S(const Daxo32sc *src1, const Daxo32sc *src2, Daxo32sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Add_32sc_IS(const Daxo32sc *src, Daxo32sc *srcDst, int len, double scale);

/* Addition of a constant: dst = src + val. */
DAXO_API DaxoStatus DAXOS_AddC_32f(const float *src, float val, float *dst, int len);
DAXO_API DaxoStatus DAXOS_AddC_32f_I(float val, float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_AddC_64f(const double *src, double val, double *dst, int len);
DAXO_API DaxoStatus DAXOS_AddC_64f_I(double val, double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_AddC_32fc(const Daxo32fc *src, Daxo32fc val, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_AddC_32fc_I(Daxo32fc val, Daxo32fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_AddC_64fc(const Daxo64fc *src, Daxo64fc val, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_AddC_64fc_I(Daxo64fc val, Daxo64fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_AddC_16s_I(int16_t val, int16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_AddC_8u_S(const uint8_t *src, uint8_t val, uint8_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_AddC_8u_IS(uint8_t val, uint8_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_AddC_16u_S(const uint16_t *src, uint16_t val, uint16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_AddC_16u_IS(uint16_t val, uint16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_AddC_16s_S(const int16_t *src, int16_t val, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_AddC_16s_IS(int16_t val, int16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_AddC_32s_S(const int32_t *src, int32_t val, int32_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_AddC_32s_IS(int32_t val, int32_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_AddC_16sc_S(const Daxo16sc *src, Daxo16sc val, Daxo16sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_AddC_16sc_IS(Daxo16sc val, Daxo16sc *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_AddC_32sc_S(const Daxo32sc *src, Daxo32sc val, Daxo32sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_AddC_32sc_IS(Daxo32sc val, Daxo32sc *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_AddC_64u_S(const uint64_t *src, uint64_t val, uint64_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_AddC_64s_S(const int64_t *src, int64_t val, int64_t *dst, int len, DaxoRoundMode rndMode, double scale);

/* Absolute value (the most negative integer gives the largest positive one). */
DAXO_API DaxoStatus DAXOS_Abs_16s(const int16_t *src, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Abs_16s_I(int16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Abs_32s(const int32_t *src, int32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Abs_32s_I(int32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Abs_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Abs_32f_I(float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Abs_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Abs_64f_I(double *srcDst, int len);

/* Subtraction: dst = src2 - src1 (in place: srcDst -= src). Note the order:
 * DAXOS_Sub_32f(a, b, d, n) gives d = b - a. */
DAXO_API DaxoStatus DAXOS_Sub_16s(const int16_t *src1, const int16_t *src2, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Sub_16s_I(const int16_t *src, int16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Sub_16s32f(const int16_t *src1, const int16_t *src2, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Sub_32f(const float *src1, const float *src2, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Sub_32f_I(const float *src, float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Sub_64f(const double *src1, const double *src2, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Sub_64f_I(const double *src, double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Sub_32fc(const Daxo32fc *src1, const Daxo32fc *src2, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Sub_32fc_I(const Daxo32fc *src, Daxo32fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Sub_64fc(const Daxo64fc *src1, const Daxo64fc *src2, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Sub_64fc_I(const Daxo64fc *src, Daxo64fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Sub_8u_S(const uint8_t *src1, const uint8_t *src2, uint8_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sub_8u_IS(const uint8_t *src, uint8_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sub_16u_S(const uint16_t *src1, const uint16_t *src2, uint16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sub_16u_IS(const uint16_t *src, uint16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sub_16s_S(const int16_t *src1, const int16_t *src2, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sub_16s_IS(const int16_t *src, int16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sub_32s_S(const int32_t *src1, const int32_t *src2, int32_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sub_32s_IS(const int32_t *src, int32_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sub_16sc_S(const Daxo16sc *src1, const Daxo16sc *src2, Daxo16sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sub_16sc_IS(const Daxo16sc *src, Daxo16sc *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sub_32sc_S(const Daxo32sc *src1, const Daxo32sc *src2, Daxo32sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sub_32sc_IS(const Daxo32sc *src, Daxo32sc *srcDst, int len, double scale);

/* Subtraction with a constant: dst = src - val. */
DAXO_API DaxoStatus DAXOS_SubC_16s_I(int16_t val, int16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SubC_32f(const float *src, float val, float *dst, int len);
DAXO_API DaxoStatus DAXOS_SubC_32f_I(float val, float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SubC_64f(const double *src, double val, double *dst, int len);
DAXO_API DaxoStatus DAXOS_SubC_64f_I(double val, double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SubC_32fc(const Daxo32fc *src, Daxo32fc val, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_SubC_32fc_I(Daxo32fc val, Daxo32fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SubC_64fc(const Daxo64fc *src, Daxo64fc val, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_SubC_64fc_I(Daxo64fc val, Daxo64fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SubC_8u_S(const uint8_t *src, uint8_t val, uint8_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubC_8u_IS(uint8_t val, uint8_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubC_16u_S(const uint16_t *src, uint16_t val, uint16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubC_16u_IS(uint16_t val, uint16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubC_16s_S(const int16_t *src, int16_t val, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubC_16s_IS(int16_t val, int16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubC_32s_S(const int32_t *src, int32_t val, int32_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubC_32s_IS(int32_t val, int32_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubC_16sc_S(const Daxo16sc *src, Daxo16sc val, Daxo16sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubC_16sc_IS(Daxo16sc val, Daxo16sc *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubC_32sc_S(const Daxo32sc *src, Daxo32sc val, Daxo32sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubC_32sc_IS(Daxo32sc val, Daxo32sc *srcDst, int len, double scale);

/* Subtraction with a constant: dst = val - src. */
DAXO_API DaxoStatus DAXOS_SubCRev_32f(const float *src, float val, float *dst, int len);
DAXO_API DaxoStatus DAXOS_SubCRev_32f_I(float val, float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SubCRev_64f(const double *src, double val, double *dst, int len);
DAXO_API DaxoStatus DAXOS_SubCRev_64f_I(double val, double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SubCRev_32fc(const Daxo32fc *src, Daxo32fc val, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_SubCRev_32fc_I(Daxo32fc val, Daxo32fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SubCRev_64fc(const Daxo64fc *src, Daxo64fc val, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_SubCRev_64fc_I(Daxo64fc val, Daxo64fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SubCRev_8u_S(const uint8_t *src, uint8_t val, uint8_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubCRev_8u_IS(uint8_t val, uint8_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubCRev_16u_S(const uint16_t *src, uint16_t val, uint16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubCRev_16u_IS(uint16_t val, uint16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubCRev_16s_S(const int16_t *src, int16_t val, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubCRev_16s_IS(int16_t val, int16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubCRev_32s_S(const int32_t *src, int32_t val, int32_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubCRev_32s_IS(int32_t val, int32_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubCRev_16sc_S(const Daxo16sc *src, Daxo16sc val, Daxo16sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubCRev_16sc_IS(Daxo16sc val, Daxo16sc *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubCRev_32sc_S(const Daxo32sc *src, Daxo32sc val, Daxo32sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_SubCRev_32sc_IS(Daxo32sc val, Daxo32sc *srcDst, int len, double scale);

/* Multiplication: dst = src1 * src2 (in place: srcDst *= src). */
DAXO_API DaxoStatus DAXOS_Mul_8u16u(const uint8_t *src1, const uint8_t *src2, uint16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Mul_16s(const int16_t *src1, const int16_t *src2, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Mul_16s_I(const int16_t *src, int16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Mul_16s32f(const int16_t *src1, const int16_t *src2, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Mul_32f(const float *src1, const float *src2, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Mul_32f_I(const float *src, float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Mul_64f(const double *src1, const double *src2, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Mul_64f_I(const double *src, double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Mul_32fc(const Daxo32fc *src1, const Daxo32fc *src2, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Mul_32fc_I(const Daxo32fc *src, Daxo32fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Mul_64fc(const Daxo64fc *src1, const Daxo64fc *src2, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Mul_64fc_I(const Daxo64fc *src, Daxo64fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Mul_32f32fc(const float *src1, const Daxo32fc *src2, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Mul_32f32fc_I(const float *src, Daxo32fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Mul_8u_S(const uint8_t *src1, const uint8_t *src2, uint8_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Mul_8u_IS(const uint8_t *src, uint8_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Mul_16u_S(const uint16_t *src1, const uint16_t *src2, uint16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Mul_16u_IS(const uint16_t *src, uint16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Mul_16s_S(const int16_t *src1, const int16_t *src2, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Mul_16s_IS(const int16_t *src, int16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Mul_32s_S(const int32_t *src1, const int32_t *src2, int32_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Mul_32s_IS(const int32_t *src, int32_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Mul_16sc_S(const Daxo16sc *src1, const Daxo16sc *src2, Daxo16sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Mul_16sc_IS(const Daxo16sc *src, Daxo16sc *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Mul_32sc_S(const Daxo32sc *src1, const Daxo32sc *src2, Daxo32sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Mul_32sc_IS(const Daxo32sc *src, Daxo32sc *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Mul_16u16s_S(const uint16_t *src1, const int16_t *src2, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Mul_16s32s_S(const int16_t *src1, const int16_t *src2, int32_t *dst, int len, double scale);

/* Multiplication by a constant: dst = src * val. */
DAXO_API DaxoStatus DAXOS_MulC_32f(const float *src, float val, float *dst, int len);
DAXO_API DaxoStatus DAXOS_MulC_32f_I(float val, float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_MulC_64f(const double *src, double val, double *dst, int len);
DAXO_API DaxoStatus DAXOS_MulC_64f_I(double val, double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_MulC_32fc(const Daxo32fc *src, Daxo32fc val, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_MulC_32fc_I(Daxo32fc val, Daxo32fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_MulC_64fc(const Daxo64fc *src, Daxo64fc val, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_MulC_64fc_I(Daxo64fc val, Daxo64fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_MulC_16s_I(int16_t val, int16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_MulC_8u_S(const uint8_t *src, uint8_t val, uint8_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_MulC_8u_IS(uint8_t val, uint8_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_MulC_16u_S(const uint16_t *src, uint16_t val, uint16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_MulC_16u_IS(uint16_t val, uint16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_MulC_16s_S(const int16_t *src, int16_t val, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_MulC_16s_IS(int16_t val, int16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_MulC_32s_S(const int32_t *src, int32_t val, int32_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_MulC_32s_IS(int32_t val, int32_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_MulC_16sc_S(const Daxo16sc *src, Daxo16sc val, Daxo16sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_MulC_16sc_IS(Daxo16sc val, Daxo16sc *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_MulC_32sc_S(const Daxo32sc *src, Daxo32sc val, Daxo32sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_MulC_32sc_IS(Daxo32sc val, Daxo32sc *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_MulC_64s_IS(int64_t val, int64_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_MulC_64f64s_IS(double val, int64_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_MulC_32f16s_S(const float *src, float val, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_MulC_Low_32f16s(const float *src, float val, int16_t *dst, int len);

/* Accumulating products: srcDst += src1 * src2 (AddProductC: srcDst += src * val). */
DAXO_API DaxoStatus DAXOS_AddProduct_32f(const float *src1, const float *src2, float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_AddProduct_64f(const double *src1, const double *src2, double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_AddProduct_32fc(const Daxo32fc *src1, const Daxo32fc *src2, Daxo32fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_AddProduct_64fc(const Daxo64fc *src1, const Daxo64fc *src2, Daxo64fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_AddProductC_32f(const float *src, float val, float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_AddProductC_64f(const double *src, double val, double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_AddProduct_16s_S(const int16_t *src1, const int16_t *src2, int16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_AddProduct_32s_S(const int32_t *src1, const int32_t *src2, int32_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_AddProduct_16s32s_S(const int16_t *src1, const int16_t *src2, int32_t *srcDst, int len, double scale);


/* Division: Div (src2 / src1), DivC (src / val), DivCRev (val / src), Div_Round.
 * Note the order: DAXOS_Div_32f(a, b, d, n) gives d = b / a. */
DAXO_API DaxoStatus DAXOS_Div_32f(const float *src1, const float *src2, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Div_32f_I(const float *src, float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Div_64f(const double *src1, const double *src2, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Div_64f_I(const double *src, double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Div_32fc(const Daxo32fc *src1, const Daxo32fc *src2, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Div_32fc_I(const Daxo32fc *src, Daxo32fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Div_64fc(const Daxo64fc *src1, const Daxo64fc *src2, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Div_64fc_I(const Daxo64fc *src, Daxo64fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Div_8u_S(const uint8_t *src1, const uint8_t *src2, uint8_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Div_8u_IS(const uint8_t *src, uint8_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Div_16u_S(const uint16_t *src1, const uint16_t *src2, uint16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Div_16u_IS(const uint16_t *src, uint16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Div_16s_S(const int16_t *src1, const int16_t *src2, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Div_16s_IS(const int16_t *src, int16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Div_32s_S(const int32_t *src1, const int32_t *src2, int32_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Div_32s_IS(const int32_t *src, int32_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Div_32s16s_S(const int16_t *src1, const int32_t *src2, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Div_16sc_S(const Daxo16sc *src1, const Daxo16sc *src2, Daxo16sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Div_16sc_IS(const Daxo16sc *src, Daxo16sc *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Div_Round_8u_S(const uint8_t *src1, const uint8_t *src2, uint8_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Div_Round_8u_IS(const uint8_t *src, uint8_t *srcDst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Div_Round_16u_S(const uint16_t *src1, const uint16_t *src2, uint16_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Div_Round_16u_IS(const uint16_t *src, uint16_t *srcDst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Div_Round_16s_S(const int16_t *src1, const int16_t *src2, int16_t *dst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_Div_Round_16s_IS(const int16_t *src, int16_t *srcDst, int len, DaxoRoundMode rndMode, double scale);
DAXO_API DaxoStatus DAXOS_DivC_32f(const float *src, float val, float *dst, int len);
DAXO_API DaxoStatus DAXOS_DivC_32f_I(float val, float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_DivC_64f(const double *src, double val, double *dst, int len);
DAXO_API DaxoStatus DAXOS_DivC_64f_I(double val, double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_DivC_32fc(const Daxo32fc *src, Daxo32fc val, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_DivC_32fc_I(Daxo32fc val, Daxo32fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_DivC_64fc(const Daxo64fc *src, Daxo64fc val, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_DivC_64fc_I(Daxo64fc val, Daxo64fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_DivC_8u_S(const uint8_t *src, uint8_t val, uint8_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_DivC_8u_IS(uint8_t val, uint8_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_DivC_16u_S(const uint16_t *src, uint16_t val, uint16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_DivC_16u_IS(uint16_t val, uint16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_DivC_16sc_S(const Daxo16sc *src, Daxo16sc val, Daxo16sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_DivC_16sc_IS(Daxo16sc val, Daxo16sc *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_DivC_16s_S(const int16_t *src, int16_t val, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_DivC_16s_IS(int16_t val, int16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_DivC_64s_IS(int64_t val, int64_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_DivCRev_16u(const uint16_t *src, uint16_t val, uint16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_DivCRev_16u_I(uint16_t val, uint16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_DivCRev_32f(const float *src, float val, float *dst, int len);
DAXO_API DaxoStatus DAXOS_DivCRev_32f_I(float val, float *srcDst, int len);

/* Normalisation: dst = (src - vSub) / vDiv. */
DAXO_API DaxoStatus DAXOS_Normalize_32f(const float *src, float *dst, int len, float vSub, float vDiv);
DAXO_API DaxoStatus DAXOS_Normalize_64f(const double *src, double *dst, int len, double vSub, double vDiv);
DAXO_API DaxoStatus DAXOS_Normalize_32fc(const Daxo32fc *src, Daxo32fc *dst, int len, Daxo32fc vSub, float vDiv);
DAXO_API DaxoStatus DAXOS_Normalize_64fc(const Daxo64fc *src, Daxo64fc *dst, int len, Daxo64fc vSub, double vDiv);
DAXO_API DaxoStatus DAXOS_Normalize_32f_I(float *srcDst, int len, float vSub, float vDiv);
DAXO_API DaxoStatus DAXOS_Normalize_64f_I(double *srcDst, int len, double vSub, double vDiv);
DAXO_API DaxoStatus DAXOS_Normalize_32fc_I(Daxo32fc *srcDst, int len, Daxo32fc vSub, float vDiv);
DAXO_API DaxoStatus DAXOS_Normalize_64fc_I(Daxo64fc *srcDst, int len, Daxo64fc vSub, double vDiv);
DAXO_API DaxoStatus DAXOS_Normalize_16s_S(const int16_t *src, int16_t *dst, int len, int16_t vSub, int vDiv, double scale);
DAXO_API DaxoStatus DAXOS_Normalize_16sc_S(const Daxo16sc *src, Daxo16sc *dst, int len, Daxo16sc vSub, int vDiv, double scale);
DAXO_API DaxoStatus DAXOS_Normalize_16s_IS(int16_t *srcDst, int len, int16_t vSub, int vDiv, double scale);
DAXO_API DaxoStatus DAXOS_Normalize_16sc_IS(Daxo16sc *srcDst, int len, Daxo16sc vSub, int vDiv, double scale);

/* Bitwise logic, shifts by a constant count and byte swaps. */
DAXO_API DaxoStatus DAXOS_And_8u(const uint8_t *src1, const uint8_t *src2, uint8_t *dst, int len);
DAXO_API DaxoStatus DAXOS_And_16u(const uint16_t *src1, const uint16_t *src2, uint16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_And_32u(const uint32_t *src1, const uint32_t *src2, uint32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_And_8u_I(const uint8_t *src, uint8_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_And_16u_I(const uint16_t *src, uint16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_And_32u_I(const uint32_t *src, uint32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Or_8u(const uint8_t *src1, const uint8_t *src2, uint8_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Or_16u(const uint16_t *src1, const uint16_t *src2, uint16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Or_32u(const uint32_t *src1, const uint32_t *src2, uint32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Or_8u_I(const uint8_t *src, uint8_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Or_16u_I(const uint16_t *src, uint16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Or_32u_I(const uint32_t *src, uint32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Xor_8u(const uint8_t *src1, const uint8_t *src2, uint8_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Xor_16u(const uint16_t *src1, const uint16_t *src2, uint16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Xor_32u(const uint32_t *src1, const uint32_t *src2, uint32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Xor_8u_I(const uint8_t *src, uint8_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Xor_16u_I(const uint16_t *src, uint16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Xor_32u_I(const uint32_t *src, uint32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_AndC_8u(const uint8_t *src, uint8_t val, uint8_t *dst, int len);
DAXO_API DaxoStatus DAXOS_AndC_16u(const uint16_t *src, uint16_t val, uint16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_AndC_32u(const uint32_t *src, uint32_t val, uint32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_AndC_8u_I(uint8_t val, uint8_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_AndC_16u_I(uint16_t val, uint16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_AndC_32u_I(uint32_t val, uint32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_OrC_8u(const uint8_t *src, uint8_t val, uint8_t *dst, int len);
DAXO_API DaxoStatus DAXOS_OrC_16u(const uint16_t *src, uint16_t val, uint16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_OrC_32u(const uint32_t *src, uint32_t val, uint32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_OrC_8u_I(uint8_t val, uint8_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_OrC_16u_I(uint16_t val, uint16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_OrC_32u_I(uint32_t val, uint32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_XorC_8u(const uint8_t *src, uint8_t val, uint8_t *dst, int len);
DAXO_API DaxoStatus DAXOS_XorC_16u(const uint16_t *src, uint16_t val, uint16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_XorC_32u(const uint32_t *src, uint32_t val, uint32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_XorC_8u_I(uint8_t val, uint8_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_XorC_16u_I(uint16_t val, uint16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_XorC_32u_I(uint32_t val, uint32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Not_8u(const uint8_t *src, uint8_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Not_16u(const uint16_t *src, uint16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Not_32u(const uint32_t *src, uint32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_Not_8u_I(uint8_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_LShiftC_8u(const uint8_t *src, int val, uint8_t *dst, int len);
DAXO_API DaxoStatus DAXOS_LShiftC_16u(const uint16_t *src, int val, uint16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_LShiftC_16s(const int16_t *src, int val, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_LShiftC_32s(const int32_t *src, int val, int32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_RShiftC_8u(const uint8_t *src, int val, uint8_t *dst, int len);
DAXO_API DaxoStatus DAXOS_RShiftC_16u(const uint16_t *src, int val, uint16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_RShiftC_16s(const int16_t *src, int val, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_RShiftC_32s(const int32_t *src, int val, int32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_LShiftC_8u_I(int val, uint8_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_LShiftC_16u_I(int val, uint16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_LShiftC_16s_I(int val, int16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_LShiftC_32s_I(int val, int32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_RShiftC_8u_I(int val, uint8_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_RShiftC_16u_I(int val, uint16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_RShiftC_16s_I(int val, int16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_RShiftC_32s_I(int val, int32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SwapBytes_16u(const uint16_t *src, uint16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_SwapBytes_32u(const uint32_t *src, uint32_t *dst, int len);
DAXO_API DaxoStatus DAXOS_SwapBytes_64u(const uint64_t *src, uint64_t *dst, int len);
DAXO_API DaxoStatus DAXOS_SwapBytes_24u(const Daxo24u *src, Daxo24u *dst, int len);
DAXO_API DaxoStatus DAXOS_SwapBytes_16u_I(uint16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SwapBytes_32u_I(uint32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SwapBytes_64u_I(uint64_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SwapBytes_24u_I(Daxo24u *srcDst, int len);

/* Squares (complex: re^2 - im^2 fused), square roots (real float forms warn 305 for a negative element) and cube roots. */
DAXO_API DaxoStatus DAXOS_Sqr_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Sqr_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Sqr_32fc(const Daxo32fc *src, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Sqr_64fc(const Daxo64fc *src, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Sqr_32f_I(float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Sqr_64f_I(double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Sqr_32fc_I(Daxo32fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Sqr_64fc_I(Daxo64fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Sqr_8u_S(const uint8_t *src, uint8_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqr_8u_IS(uint8_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqr_16u_S(const uint16_t *src, uint16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqr_16u_IS(uint16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqr_16s_S(const int16_t *src, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqr_16s_IS(int16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqr_16sc_S(const Daxo16sc *src, Daxo16sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqr_16sc_IS(Daxo16sc *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqrt_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Sqrt_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Sqrt_32f_I(float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Sqrt_64f_I(double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Sqrt_32fc(const Daxo32fc *src, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Sqrt_64fc(const Daxo64fc *src, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Sqrt_32fc_I(Daxo32fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Sqrt_64fc_I(Daxo64fc *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Sqrt_8u_S(const uint8_t *src, uint8_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqrt_8u_IS(uint8_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqrt_16u_S(const uint16_t *src, uint16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqrt_16u_IS(uint16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqrt_16s_S(const int16_t *src, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqrt_16s_IS(int16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqrt_32s16s_S(const int32_t *src, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqrt_16sc_S(const Daxo16sc *src, Daxo16sc *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Sqrt_16sc_IS(Daxo16sc *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Cubrt_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Cubrt_32s16s_S(const int32_t *src, int16_t *dst, int len, double scale);

/* Exponentials (202/203 by the first group of four floats or two doubles that offends) and logarithms (303 for a zero, 304 for a negative element). */
DAXO_API DaxoStatus DAXOS_Exp_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Exp_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Exp_32f_I(float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Exp_64f_I(double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Ln_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Ln_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Ln_32f_I(float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Ln_64f_I(double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Log10_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Log10_64f(const double *src, double *dst, int len);
/* Complex base-10 logarithm {log10|z|, arg(z) log10(e)}. */
DAXO_API DaxoStatus DAXOS_Log10_32fc(const Daxo32fc *src, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Log10_64fc(const Daxo64fc *src, Daxo64fc *dst, int len);
/* Integer exponentials and logarithms scaled by 2^-k (Ln: the type's minimum for a zero (301) or negative (302) element). */
DAXO_API DaxoStatus DAXOS_Exp_32s_S(const int32_t *src, int32_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Exp_32s_IS(int32_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Exp_16s_S(const int16_t *src, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Exp_16s_IS(int16_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Ln_32s_S(const int32_t *src, int32_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Ln_32s_IS(int32_t *srcDst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Ln_16s_S(const int16_t *src, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Ln_16s_IS(int16_t *srcDst, int len, double scale);
/* Coefficients of the exponential polynomial (exported data). */
DAXO_API extern const float EXP_POLY_A1, EXP_POLY_A2, EXP_POLY_A3, EXP_POLY_A4;
DAXO_API extern const double EXP_POLY64_A0, EXP_POLY64_A1, EXP_POLY64_A2, EXP_POLY64_A3, EXP_POLY64_A4, EXP_POLY64_A5;

/* Trigonometric functions and powers (Tan: 304 for an infinite element; Pow: 304 for a pair outside the domain; Powx: 303 for a zero element with a negative exponent, 304 for a negative element with a non-integral one, 1 when a work buffer cannot be allocated). */
DAXO_API DaxoStatus DAXOS_Sin_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Sin_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Cos_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Cos_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Tan_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Tan_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Arctan_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Arctan_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Arctan_32f_I(float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Arctan_64f_I(double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_Arctan2_32f(const float *src1, const float *src2, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Arctan2_64f(const double *src1, const double *src2, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Pow_32f(const float *src1, const float *src2, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Pow_64f(const double *src1, const double *src2, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Sin_32fc(const Daxo32fc *src, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Sin_64fc(const Daxo64fc *src, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Cos_32fc(const Daxo32fc *src, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Cos_64fc(const Daxo64fc *src, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_Powx_64f_A53(const double *src, double *dst, int len, double val);
DAXO_API DaxoStatus DAXOS_Powx_64f_A50(const double *src, double *dst, int len, double val);
DAXO_API DaxoStatus DAXOS_Powx_64f_A26(const double *src, double *dst, int len, double val);
DAXO_API DaxoStatus DAXOS_Powx_32f_A24(const float *src, float *dst, int len, float val);
DAXO_API DaxoStatus DAXOS_Powx_32f_A21(const float *src, float *dst, int len, float val);
DAXO_API DaxoStatus DAXOS_Powx_32f_A11(const float *src, float *dst, int len, float val);
DAXO_API DaxoStatus DAXOS_Powx_32fc_A24(const Daxo32fc *src, Daxo32fc *dst, int len, Daxo32fc val);
DAXO_API DaxoStatus DAXOS_Powx_32fc_A21(const Daxo32fc *src, Daxo32fc *dst, int len, Daxo32fc val);
DAXO_API DaxoStatus DAXOS_Powx_32fc_A11(const Daxo32fc *src, Daxo32fc *dst, int len, Daxo32fc val);

/* Complex magnitudes (the double interleaved form and every form outside the normal range without intermediate overflow or underflow). */
DAXO_API DaxoStatus DAXOS_Magnitude_32fc(const Daxo32fc *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Magnitude_64fc(const Daxo64fc *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Magnitude_32f(const float *srcRe, const float *srcIm, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Magnitude_64f(const double *srcRe, const double *srcIm, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Magnitude_16sc32f(const Daxo16sc *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Magnitude_16s32f(const int16_t *srcRe, const int16_t *srcIm, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Magnitude_16s_S(const int16_t *srcRe, const int16_t *srcIm, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Magnitude_16sc_S(const Daxo16sc *src, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Magnitude_32sc_S(const Daxo32sc *src, int32_t *dst, int len, double scale);

/* Phase (arctangent of im/re corrected by +-pi; 9 when a work buffer cannot be allocated) and conversions between Cartesian and polar form (CartToPolar: atan2(im, re)).
 * Phase_64f, _32f, _16s32f, _16s_S, every CartToPolar and PolarToCart_32f, _64f: an output that overlaps a source, the same array included, gives 625 (DAXO_STS_IN_PLACE_ERR) with nothing written. */
DAXO_API DaxoStatus DAXOS_Phase_64fc(const Daxo64fc *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Phase_32fc(const Daxo32fc *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Phase_16sc32f(const Daxo16sc *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Phase_16sc_S(const Daxo16sc *src, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_Phase_64f(const double *srcRe, const double *srcIm, double *dst, int len);
DAXO_API DaxoStatus DAXOS_Phase_32f(const float *srcRe, const float *srcIm, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Phase_16s32f(const int16_t *srcRe, const int16_t *srcIm, float *dst, int len);
DAXO_API DaxoStatus DAXOS_Phase_16s_S(const int16_t *srcRe, const int16_t *srcIm, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_CartToPolar_32f(const float *srcRe, const float *srcIm, float *dstMagn, float *dstPhase, int len);
DAXO_API DaxoStatus DAXOS_CartToPolar_64f(const double *srcRe, const double *srcIm, double *dstMagn, double *dstPhase, int len);
DAXO_API DaxoStatus DAXOS_CartToPolar_32fc(const Daxo32fc *src, float *dstMagn, float *dstPhase, int len);
DAXO_API DaxoStatus DAXOS_CartToPolar_64fc(const Daxo64fc *src, double *dstMagn, double *dstPhase, int len);
DAXO_API DaxoStatus DAXOS_CartToPolar_16sc_S(const Daxo16sc *src, int16_t *dstMagn, int16_t *dstPhase, int len, double magnScale, double phaseScale);
DAXO_API DaxoStatus DAXOS_PolarToCart_32f(const float *srcMagn, const float *srcPhase, float *dstRe, float *dstIm, int len);
DAXO_API DaxoStatus DAXOS_PolarToCart_64f(const double *srcMagn, const double *srcPhase, double *dstRe, double *dstIm, int len);
DAXO_API DaxoStatus DAXOS_PolarToCart_32fc(const float *srcMagn, const float *srcPhase, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_PolarToCart_64fc(const double *srcMagn, const double *srcPhase, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_PolarToCart_16sc_S(const int16_t *srcMagn, const int16_t *srcPhase, Daxo16sc *dst, int len, double magnScale, double phaseScale);

/* Power spectra re^2 + im^2 (the scaled 16-bit forms truncate). */
DAXO_API DaxoStatus DAXOS_PowerSpectr_32fc(const Daxo32fc *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_PowerSpectr_64fc(const Daxo64fc *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_PowerSpectr_32f(const float *srcRe, const float *srcIm, float *dst, int len);
DAXO_API DaxoStatus DAXOS_PowerSpectr_64f(const double *srcRe, const double *srcIm, double *dst, int len);
DAXO_API DaxoStatus DAXOS_PowerSpectr_16sc32f(const Daxo16sc *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_PowerSpectr_16s32f(const int16_t *srcRe, const int16_t *srcIm, float *dst, int len);
DAXO_API DaxoStatus DAXOS_PowerSpectr_16s_S(const int16_t *srcRe, const int16_t *srcIm, int16_t *dst, int len, double scale);
DAXO_API DaxoStatus DAXOS_PowerSpectr_16sc_S(const Daxo16sc *src, int16_t *dst, int len, double scale);

/* ==== end arith ========================================================== */

/* ==== stats: sums, dot products, deviations, norms, extrema, counts ===== */

/* DaxoHint (daxo_core.h): 1 sums the single-precision sums and means in
 * float, every other value (none rejected) in double. */
/* Sums and means (the _S forms: scaled by 2^-k, rounded to even, saturated). */
DAXO_API DaxoStatus DAXOS_Sum_32f(const float *src, int len, float *pSum, DaxoHint hint);
DAXO_API DaxoStatus DAXOS_Sum_32fc(const Daxo32fc *src, int len, Daxo32fc *pSum, DaxoHint hint);
DAXO_API DaxoStatus DAXOS_Sum_64f(const double *src, int len, double *pSum);
DAXO_API DaxoStatus DAXOS_Sum_64fc(const Daxo64fc *src, int len, Daxo64fc *pSum);
DAXO_API DaxoStatus DAXOS_Sum_16s_S(const int16_t *src, int len, int16_t *pSum, double scale);
DAXO_API DaxoStatus DAXOS_Sum_16s32s_S(const int16_t *src, int len, int32_t *pSum, double scale);
DAXO_API DaxoStatus DAXOS_Sum_32s_S(const int32_t *src, int len, int32_t *pSum, double scale);
DAXO_API DaxoStatus DAXOS_Sum_16sc_S(const Daxo16sc *src, int len, Daxo16sc *pSum, double scale);
DAXO_API DaxoStatus DAXOS_Sum_16sc32sc_S(const Daxo16sc *src, int len, Daxo32sc *pSum, double scale);
DAXO_API DaxoStatus DAXOS_Mean_32f(const float *src, int len, float *pMean, DaxoHint hint);
DAXO_API DaxoStatus DAXOS_Mean_32fc(const Daxo32fc *src, int len, Daxo32fc *pMean, DaxoHint hint);
DAXO_API DaxoStatus DAXOS_Mean_64f(const double *src, int len, double *pMean);
DAXO_API DaxoStatus DAXOS_Mean_64fc(const Daxo64fc *src, int len, Daxo64fc *pMean);
DAXO_API DaxoStatus DAXOS_Mean_16s_S(const int16_t *src, int len, int16_t *pMean, double scale);
DAXO_API DaxoStatus DAXOS_Mean_32s_S(const int32_t *src, int len, int32_t *pMean, double scale);
DAXO_API DaxoStatus DAXOS_Mean_16sc_S(const Daxo16sc *src, int len, Daxo16sc *pMean, double scale);

/* Dot products sum(src1[i] * src2[i]), neither operand conjugated. */
DAXO_API DaxoStatus DAXOS_DotProd_32f(const float *src1, const float *src2, int len, float *pDp);
DAXO_API DaxoStatus DAXOS_DotProd_32f64f(const float *src1, const float *src2, int len, double *pDp);
DAXO_API DaxoStatus DAXOS_DotProd_64f(const double *src1, const double *src2, int len, double *pDp);
DAXO_API DaxoStatus DAXOS_DotProd_32f32fc(const float *src1, const Daxo32fc *src2, int len, Daxo32fc *pDp);
DAXO_API DaxoStatus DAXOS_DotProd_32f32fc64fc(const float *src1, const Daxo32fc *src2, int len, Daxo64fc *pDp);
DAXO_API DaxoStatus DAXOS_DotProd_64f64fc(const double *src1, const Daxo64fc *src2, int len, Daxo64fc *pDp);
DAXO_API DaxoStatus DAXOS_DotProd_32fc(const Daxo32fc *src1, const Daxo32fc *src2, int len, Daxo32fc *pDp);
DAXO_API DaxoStatus DAXOS_DotProd_32fc64fc(const Daxo32fc *src1, const Daxo32fc *src2, int len, Daxo64fc *pDp);
DAXO_API DaxoStatus DAXOS_DotProd_64fc(const Daxo64fc *src1, const Daxo64fc *src2, int len, Daxo64fc *pDp);
DAXO_API DaxoStatus DAXOS_DotProd_16s32f(const int16_t *src1, const int16_t *src2, int len, float *pDp);
DAXO_API DaxoStatus DAXOS_DotProd_16s64s(const int16_t *src1, const int16_t *src2, int len, int64_t *pDp);
DAXO_API DaxoStatus DAXOS_DotProd_16s32s_S(const int16_t *src1, const int16_t *src2, int len, int32_t *pDp, double scale);
DAXO_API DaxoStatus DAXOS_DotProd_16s32s32s_S(const int16_t *src1, const int32_t *src2, int len, int32_t *pDp, double scale);
DAXO_API DaxoStatus DAXOS_DotProd_32s_S(const int32_t *src1, const int32_t *src2, int len, int32_t *pDp, double scale);
DAXO_API DaxoStatus DAXOS_DotProd_16s16sc64sc(const int16_t *src1, const Daxo16sc *src2, int len, Daxo64sc *pDp);
DAXO_API DaxoStatus DAXOS_DotProd_16sc64sc(const Daxo16sc *src1, const Daxo16sc *src2, int len, Daxo64sc *pDp);

/* Sample standard deviation (divisor len - 1), with or without the mean.
 * MeanStdDev computes both results before it stores either, so they may be
 * written over src. */
DAXO_API DaxoStatus DAXOS_MeanStdDev_32f(const float *src, int len, float *pMean, float *pStdDev, DaxoHint hint);
DAXO_API DaxoStatus DAXOS_MeanStdDev_64f(const double *src, int len, double *pMean, double *pStdDev);
DAXO_API DaxoStatus DAXOS_MeanStdDev_16s_S(const int16_t *src, int len, int16_t *pMean, int16_t *pStdDev, double scale);
DAXO_API DaxoStatus DAXOS_MeanStdDev_16s32s_S(const int16_t *src, int len, int32_t *pMean, int32_t *pStdDev, double scale);
DAXO_API DaxoStatus DAXOS_StdDev_32f(const float *src, int len, float *pStdDev, DaxoHint hint);
DAXO_API DaxoStatus DAXOS_StdDev_64f(const double *src, int len, double *pStdDev);
DAXO_API DaxoStatus DAXOS_StdDev_16s_S(const int16_t *src, int len, int16_t *pStdDev, double scale);
DAXO_API DaxoStatus DAXOS_StdDev_16s32s_S(const int16_t *src, int len, int32_t *pStdDev, double scale);

/* Extrema (floating point: any NaN gives NaN; max(+0, -0) = +0; signed
 * magnitudes saturate) and the element-wise larger / smaller of two vectors. */
DAXO_API DaxoStatus DAXOS_Max_16s(const int16_t *src, int len, int16_t *pMax);
DAXO_API DaxoStatus DAXOS_Max_32s(const int32_t *src, int len, int32_t *pMax);
DAXO_API DaxoStatus DAXOS_Max_32f(const float *src, int len, float *pMax);
DAXO_API DaxoStatus DAXOS_Max_64f(const double *src, int len, double *pMax);
DAXO_API DaxoStatus DAXOS_Min_16s(const int16_t *src, int len, int16_t *pMin);
DAXO_API DaxoStatus DAXOS_Min_32s(const int32_t *src, int len, int32_t *pMin);
DAXO_API DaxoStatus DAXOS_Min_32f(const float *src, int len, float *pMin);
DAXO_API DaxoStatus DAXOS_Min_64f(const double *src, int len, double *pMin);
DAXO_API DaxoStatus DAXOS_MaxAbs_16s(const int16_t *src, int len, int16_t *pMaxAbs);
DAXO_API DaxoStatus DAXOS_MaxAbs_32s(const int32_t *src, int len, int32_t *pMaxAbs);
DAXO_API DaxoStatus DAXOS_MaxAbs_32f(const float *src, int len, float *pMaxAbs);
DAXO_API DaxoStatus DAXOS_MaxAbs_64f(const double *src, int len, double *pMaxAbs);
DAXO_API DaxoStatus DAXOS_MinAbs_16s(const int16_t *src, int len, int16_t *pMinAbs);
DAXO_API DaxoStatus DAXOS_MinAbs_32s(const int32_t *src, int len, int32_t *pMinAbs);
DAXO_API DaxoStatus DAXOS_MinAbs_32f(const float *src, int len, float *pMinAbs);
DAXO_API DaxoStatus DAXOS_MinAbs_64f(const double *src, int len, double *pMinAbs);
DAXO_API DaxoStatus DAXOS_MinMax_8u(const uint8_t *src, int len, uint8_t *pMin, uint8_t *pMax);
DAXO_API DaxoStatus DAXOS_MinMax_16u(const uint16_t *src, int len, uint16_t *pMin, uint16_t *pMax);
DAXO_API DaxoStatus DAXOS_MinMax_32u(const uint32_t *src, int len, uint32_t *pMin, uint32_t *pMax);
DAXO_API DaxoStatus DAXOS_MinMax_16s(const int16_t *src, int len, int16_t *pMin, int16_t *pMax);
DAXO_API DaxoStatus DAXOS_MinMax_32s(const int32_t *src, int len, int32_t *pMin, int32_t *pMax);
DAXO_API DaxoStatus DAXOS_MinMax_32f(const float *src, int len, float *pMin, float *pMax);
DAXO_API DaxoStatus DAXOS_MinMax_64f(const double *src, int len, double *pMin, double *pMax);
DAXO_API DaxoStatus DAXOS_MaxEvery_32f(const float *src1, const float *src2, float *dst, int len);
DAXO_API DaxoStatus DAXOS_MaxEvery_64f(const double *src1, const double *src2, double *dst, int len);
DAXO_API DaxoStatus DAXOS_MaxEvery_16s_I(const int16_t *src, int16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_MaxEvery_32s_I(const int32_t *src, int32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_MaxEvery_32f_I(const float *src, float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_MaxEvery_64f_I(const double *src, double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_MinEvery_32f(const float *src1, const float *src2, float *dst, int len);
DAXO_API DaxoStatus DAXOS_MinEvery_64f(const double *src1, const double *src2, double *dst, int len);
DAXO_API DaxoStatus DAXOS_MinEvery_16s_I(const int16_t *src, int16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_MinEvery_32s_I(const int32_t *src, int32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_MinEvery_32f_I(const float *src, float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_MinEvery_64f_I(const double *src, double *srcDst, int len);

/* Extrema with the index of their first occurrence (any NaN: NaN at the
 * first NaN). MinMaxIndx computes all four results before it stores any, so
 * they may be written over src. */
DAXO_API DaxoStatus DAXOS_MaxIndx_16s(const int16_t *src, int len, int16_t *pMax, int *pIndx);
DAXO_API DaxoStatus DAXOS_MaxIndx_32s(const int32_t *src, int len, int32_t *pMax, int *pIndx);
DAXO_API DaxoStatus DAXOS_MaxIndx_32f(const float *src, int len, float *pMax, int *pIndx);
DAXO_API DaxoStatus DAXOS_MaxIndx_64f(const double *src, int len, double *pMax, int *pIndx);
DAXO_API DaxoStatus DAXOS_MinIndx_16s(const int16_t *src, int len, int16_t *pMin, int *pIndx);
DAXO_API DaxoStatus DAXOS_MinIndx_32s(const int32_t *src, int len, int32_t *pMin, int *pIndx);
DAXO_API DaxoStatus DAXOS_MinIndx_32f(const float *src, int len, float *pMin, int *pIndx);
DAXO_API DaxoStatus DAXOS_MinIndx_64f(const double *src, int len, double *pMin, int *pIndx);
DAXO_API DaxoStatus DAXOS_MaxAbsIndx_16s(const int16_t *src, int len, int16_t *pMaxAbs, int *pIndx);
DAXO_API DaxoStatus DAXOS_MaxAbsIndx_32s(const int32_t *src, int len, int32_t *pMaxAbs, int *pIndx);
DAXO_API DaxoStatus DAXOS_MinAbsIndx_16s(const int16_t *src, int len, int16_t *pMinAbs, int *pIndx);
DAXO_API DaxoStatus DAXOS_MinAbsIndx_32s(const int32_t *src, int len, int32_t *pMinAbs, int *pIndx);
DAXO_API DaxoStatus DAXOS_MinMaxIndx_8u(const uint8_t *src, int len, uint8_t *pMin, int *pMinIndx, uint8_t *pMax, int *pMaxIndx);
DAXO_API DaxoStatus DAXOS_MinMaxIndx_16u(const uint16_t *src, int len, uint16_t *pMin, int *pMinIndx, uint16_t *pMax, int *pMaxIndx);
DAXO_API DaxoStatus DAXOS_MinMaxIndx_32u(const uint32_t *src, int len, uint32_t *pMin, int *pMinIndx, uint32_t *pMax, int *pMaxIndx);
DAXO_API DaxoStatus DAXOS_MinMaxIndx_16s(const int16_t *src, int len, int16_t *pMin, int *pMinIndx, int16_t *pMax, int *pMaxIndx);
DAXO_API DaxoStatus DAXOS_MinMaxIndx_32s(const int32_t *src, int len, int32_t *pMin, int *pMinIndx, int32_t *pMax, int *pMaxIndx);
DAXO_API DaxoStatus DAXOS_MinMaxIndx_32f(const float *src, int len, float *pMin, int *pMinIndx, float *pMax, int *pMaxIndx);
DAXO_API DaxoStatus DAXOS_MinMaxIndx_64f(const double *src, int len, double *pMin, int *pMinIndx, double *pMax, int *pMaxIndx);

/* Norms of a vector and of the difference src1 - src2 (the 16-bit _S forms
 * scale by 2^-k and truncate toward zero). */
DAXO_API DaxoStatus DAXOS_Norm_Inf_16s32f(const int16_t *src, int len, float *pNorm);
DAXO_API DaxoStatus DAXOS_NormDiff_Inf_16s32f(const int16_t *src1, const int16_t *src2, int len, float *pNorm);
DAXO_API DaxoStatus DAXOS_Norm_L1_16s32f(const int16_t *src, int len, float *pNorm);
DAXO_API DaxoStatus DAXOS_NormDiff_L1_16s32f(const int16_t *src1, const int16_t *src2, int len, float *pNorm);
DAXO_API DaxoStatus DAXOS_Norm_L2_16s32f(const int16_t *src, int len, float *pNorm);
DAXO_API DaxoStatus DAXOS_NormDiff_L2_16s32f(const int16_t *src1, const int16_t *src2, int len, float *pNorm);
DAXO_API DaxoStatus DAXOS_Norm_Inf_32f(const float *src, int len, float *pNorm);
DAXO_API DaxoStatus DAXOS_NormDiff_Inf_32f(const float *src1, const float *src2, int len, float *pNorm);
DAXO_API DaxoStatus DAXOS_Norm_L1_32f(const float *src, int len, float *pNorm);
DAXO_API DaxoStatus DAXOS_NormDiff_L1_32f(const float *src1, const float *src2, int len, float *pNorm);
DAXO_API DaxoStatus DAXOS_Norm_L2_32f(const float *src, int len, float *pNorm);
DAXO_API DaxoStatus DAXOS_NormDiff_L2_32f(const float *src1, const float *src2, int len, float *pNorm);
DAXO_API DaxoStatus DAXOS_Norm_Inf_64f(const double *src, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_NormDiff_Inf_64f(const double *src1, const double *src2, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_Norm_L1_64f(const double *src, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_NormDiff_L1_64f(const double *src1, const double *src2, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_Norm_L2_64f(const double *src, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_NormDiff_L2_64f(const double *src1, const double *src2, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_Norm_Inf_32fc32f(const Daxo32fc *src, int len, float *pNorm);
DAXO_API DaxoStatus DAXOS_NormDiff_Inf_32fc32f(const Daxo32fc *src1, const Daxo32fc *src2, int len, float *pNorm);
DAXO_API DaxoStatus DAXOS_Norm_L1_32fc64f(const Daxo32fc *src, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_NormDiff_L1_32fc64f(const Daxo32fc *src1, const Daxo32fc *src2, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_Norm_L2_32fc64f(const Daxo32fc *src, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_NormDiff_L2_32fc64f(const Daxo32fc *src1, const Daxo32fc *src2, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_Norm_Inf_64fc64f(const Daxo64fc *src, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_NormDiff_Inf_64fc64f(const Daxo64fc *src1, const Daxo64fc *src2, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_Norm_L1_64fc64f(const Daxo64fc *src, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_NormDiff_L1_64fc64f(const Daxo64fc *src1, const Daxo64fc *src2, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_Norm_L2_64fc64f(const Daxo64fc *src, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_NormDiff_L2_64fc64f(const Daxo64fc *src1, const Daxo64fc *src2, int len, double *pNorm);
DAXO_API DaxoStatus DAXOS_Norm_Inf_16s32s_S(const int16_t *src, int len, int32_t *pNorm, double scale);
DAXO_API DaxoStatus DAXOS_NormDiff_Inf_16s32s_S(const int16_t *src1, const int16_t *src2, int len, int32_t *pNorm, double scale);
DAXO_API DaxoStatus DAXOS_Norm_L1_16s32s_S(const int16_t *src, int len, int32_t *pNorm, double scale);
DAXO_API DaxoStatus DAXOS_NormDiff_L1_16s32s_S(const int16_t *src1, const int16_t *src2, int len, int32_t *pNorm, double scale);
DAXO_API DaxoStatus DAXOS_Norm_L2_16s32s_S(const int16_t *src, int len, int32_t *pNorm, double scale);
DAXO_API DaxoStatus DAXOS_NormDiff_L2_16s32s_S(const int16_t *src1, const int16_t *src2, int len, int32_t *pNorm, double scale);
DAXO_API DaxoStatus DAXOS_Norm_L1_16s64s_S(const int16_t *src, int len, int64_t *pNorm, double scale);
DAXO_API DaxoStatus DAXOS_NormDiff_L1_16s64s_S(const int16_t *src1, const int16_t *src2, int len, int64_t *pNorm, double scale);
DAXO_API DaxoStatus DAXOS_Norm_L2Sqr_16s64s_S(const int16_t *src, int len, int64_t *pNorm, double scale);
DAXO_API DaxoStatus DAXOS_NormDiff_L2Sqr_16s64s_S(const int16_t *src1, const int16_t *src2, int len, int64_t *pNorm, double scale);

/* Matrix product dst = src1 * src2 of row-major matrices: src1 m x k, src2
 * k x n, dst m x n (dst must not overlap a source). One general matrix
 * multiply of the linked CBLAS; products called from several threads at once
 * run one at a time under a process-wide lock, each giving its
 * single-threaded result. A program that also calls that CBLAS itself from
 * other threads is outside the lock. */
DAXO_API DaxoStatus DAXOS_MMul_32f(const float *src1, const float *src2, float *dst, int m, int n, int k);
DAXO_API DaxoStatus DAXOS_MMul_64f(const double *src1, const double *src2, double *dst, int m, int n, int k);
DAXO_API DaxoStatus DAXOS_MMul_32fc(const Daxo32fc *src1, const Daxo32fc *src2, Daxo32fc *dst, int m, int n, int k);
DAXO_API DaxoStatus DAXOS_MMul_64fc(const Daxo64fc *src1, const Daxo64fc *src2, Daxo64fc *dst, int m, int n, int k);

/* Counts strictly inside (lowerBound, upperBound); nearest entry of an
 * ascending table; zero crossings (zcType 0: negative products, 1: sign-bit
 * changes, 2: half the sum of sign steps). FindNearest: pOutVals or
 * pOutIndexes sharing a byte with pTable gives 625 (DAXO_STS_IN_PLACE_ERR)
 * with nothing written. */
DAXO_API DaxoStatus DAXOS_CountInRange_32s(const int32_t *src, int len, int *pCounts, int lowerBound, int upperBound);
DAXO_API DaxoStatus DAXOS_FindNearestOne_16u(uint16_t inpVal, uint16_t *pOutVal, int *pOutIndex, const uint16_t *pTable, int tblLen);
DAXO_API DaxoStatus DAXOS_FindNearest_16u(const uint16_t *pVals, uint16_t *pOutVals, int *pOutIndexes, int len, const uint16_t *pTable, int tblLen);
DAXO_API DaxoStatus DAXOS_ZeroCrossing_16s32f(const int16_t *src, int len, float *pValZC, int zcType);
DAXO_API DaxoStatus DAXOS_ZeroCrossing_32f(const float *src, int len, float *pValZC, int zcType);

/* Sum of natural logarithms: a zero adds -inf (warning 301), a negative
 * element NaN (warning 302); the status is that of the last of them. */
DAXO_API DaxoStatus DAXOS_SumLn_32f(const float *src, int len, float *pSum);
DAXO_API DaxoStatus DAXOS_SumLn_64f(const double *src, int len, double *pSum);
DAXO_API DaxoStatus DAXOS_SumLn_32f64f(const float *src, int len, double *pSum);
DAXO_API DaxoStatus DAXOS_SumLn_16s32f(const int16_t *src, int len, float *pSum);

/* ---- sorts ---------------------------------------------------------------
 * Floating-point elements are ordered by IEEE 754 totalOrder in every sort:
 * -NaN, -inf, negatives, -0, +0, positives, +inf, +NaN (descending: the
 * reverse). */

/* In place, no work buffer: bytes by counting, 16-bit vectors by counting
 * from 4096 elements on, the rest by comparison. */
DAXO_API DaxoStatus DAXOS_SortAscend_8u_I(uint8_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SortAscend_16u_I(uint16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SortAscend_16s_I(int16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SortAscend_32s_I(int32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SortAscend_32f_I(float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SortAscend_64f_I(double *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SortDescend_8u_I(uint8_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SortDescend_16u_I(uint16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SortDescend_16s_I(int16_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SortDescend_32s_I(int32_t *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SortDescend_32f_I(float *srcDst, int len);
DAXO_API DaxoStatus DAXOS_SortDescend_64f_I(double *srcDst, int len);

/* In place with positions: dstIdx[i] = input position of the element now at
 * srcDst[i]. Randomised three-way quicksort, not stable. dstIdx sharing a
 * byte with srcDst gives 625 (DAXO_STS_IN_PLACE_ERR) with nothing written. */
DAXO_API DaxoStatus DAXOS_SortIndexAscend_8u_I(uint8_t *srcDst, int32_t *dstIdx, int len);
DAXO_API DaxoStatus DAXOS_SortIndexAscend_16u_I(uint16_t *srcDst, int32_t *dstIdx, int len);
DAXO_API DaxoStatus DAXOS_SortIndexAscend_16s_I(int16_t *srcDst, int32_t *dstIdx, int len);
DAXO_API DaxoStatus DAXOS_SortIndexAscend_32s_I(int32_t *srcDst, int32_t *dstIdx, int len);
DAXO_API DaxoStatus DAXOS_SortIndexAscend_32f_I(float *srcDst, int32_t *dstIdx, int len);
DAXO_API DaxoStatus DAXOS_SortIndexAscend_64f_I(double *srcDst, int32_t *dstIdx, int len);
DAXO_API DaxoStatus DAXOS_SortIndexDescend_8u_I(uint8_t *srcDst, int32_t *dstIdx, int len);
DAXO_API DaxoStatus DAXOS_SortIndexDescend_16u_I(uint16_t *srcDst, int32_t *dstIdx, int len);
DAXO_API DaxoStatus DAXOS_SortIndexDescend_16s_I(int16_t *srcDst, int32_t *dstIdx, int len);
DAXO_API DaxoStatus DAXOS_SortIndexDescend_32s_I(int32_t *srcDst, int32_t *dstIdx, int len);
DAXO_API DaxoStatus DAXOS_SortIndexDescend_32f_I(float *srcDst, int32_t *dstIdx, int len);
DAXO_API DaxoStatus DAXOS_SortIndexDescend_64f_I(double *srcDst, int32_t *dstIdx, int len);

/* Radix sorts in place on a work buffer from DAXOS_SortRadixInit (1024 bytes
 * for DAXO_DT_8U, 262144 for 16-bit types, 4 or 8 bytes per element for
 * 32-bit or 64-bit types; 9 when that exceeds INT_MAX bytes). */
DAXO_API DaxoStatus DAXOS_SortRadixInit(int len, DaxoDataType dataType, uint8_t **pBuffer);
DAXO_API DaxoStatus DAXOS_SortRadixRelease(uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixAscend_8u_I(uint8_t *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixAscend_16u_I(uint16_t *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixAscend_16s_I(int16_t *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixAscend_32u_I(uint32_t *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixAscend_32s_I(int32_t *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixAscend_32f_I(float *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixAscend_64u_I(uint64_t *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixAscend_64s_I(int64_t *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixAscend_64f_I(double *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixDescend_8u_I(uint8_t *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixDescend_16u_I(uint16_t *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixDescend_16s_I(int16_t *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixDescend_32u_I(uint32_t *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixDescend_32s_I(int32_t *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixDescend_32f_I(float *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixDescend_64u_I(uint64_t *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixDescend_64s_I(int64_t *srcDst, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixDescend_64f_I(double *srcDst, int len, uint8_t *buffer);

/* Stable radix index sorts of a strided source (srcStride in bytes, at least
 * the element size, any alignment): dstIdx[r] = position of the element of
 * rank r; equal elements in increasing position in both directions. Work
 * buffer from DAXOS_SortRadixIndexInit (12 or 24 bytes per element for the
 * 32-bit or 64-bit types). */
DAXO_API DaxoStatus DAXOS_SortRadixIndexInit(int len, DaxoDataType dataType, uint8_t **pBuffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexRelease(uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexAscend_8u(const uint8_t *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexAscend_16u(const uint16_t *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexAscend_16s(const int16_t *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexAscend_32u(const uint32_t *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexAscend_32s(const int32_t *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexAscend_32f(const float *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexAscend_64u(const uint64_t *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexAscend_64s(const int64_t *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexAscend_64f(const double *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexDescend_8u(const uint8_t *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexDescend_16u(const uint16_t *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexDescend_16s(const int16_t *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexDescend_32u(const uint32_t *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexDescend_32s(const int32_t *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexDescend_32f(const float *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexDescend_64u(const uint64_t *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexDescend_64s(const int64_t *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_SortRadixIndexDescend_64f(const double *src, int srcStride, int32_t *dstIdx, int len, uint8_t *buffer);
/* Top-k: the dstLen largest elements of a strided source (srcStride bytes,
 * srcLen counting 32-bit words; the elements within 4 * srcLen bytes are
 * read, NaN left out), largest first, with positions srcIndex + i. algType 1:
 * randomised partition, 2: radix (equal values in increasing position), 0:
 * automatic. Entries beyond the results hold the sentinels (-2147483648 or
 * -FLT_MAX, index -1) that Init also writes. The source is read whole before
 * anything is written, so dstVal and dstIdx may lie over it. */
DAXO_API DaxoStatus DAXOS_TopKInit_32s(int srcLen, int32_t *dstVal, int32_t *dstIdx, int dstLen, int algType, uint8_t **pBuffer);
DAXO_API DaxoStatus DAXOS_TopKInit_32f(int srcLen, float *dstVal, int32_t *dstIdx, int dstLen, int algType, uint8_t **pBuffer);
DAXO_API DaxoStatus DAXOS_TopK_32s(const int32_t *src, int srcIndex, int srcStride, int srcLen, int32_t *dstVal, int32_t *dstIdx, int dstLen, int algType, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_TopK_32f(const float *src, int srcIndex, int srcStride, int srcLen, float *dstVal, int32_t *dstIdx, int dstLen, int algType, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_TopKRelease(uint8_t *buffer);
/* ---- end sorts ----------------------------------------------------------- */

/* ---- database columns: hashes ----------------------------------------------
 * Null mask: one byte per row, non-zero = NULL (the row is skipped and dst
 * keeps its value); a NULL mask means no row is NULL. decimal64: the unscaled
 * value as int64. decimal128: sign-magnitude, magnitude = (hi & 2^63-1)·2^64
 * + lo, bit 63 of hi the sign. Varchar: row i is the bytes
 * data[offsets[i] .. offsets[i+1]) (decreasing offsets: an empty row). */
typedef int DaxoAlgType;
enum { DAXO_ALG_AUTO = 0, DAXO_ALG_DIRECT = 1, DAXO_ALG_FFT = 2 };
typedef const uint8_t *DaxoNullMask;
typedef int64_t DaxoDecimal64;
typedef struct { uint64_t lo, hi; } DaxoDecimal128;

/* Unkeyed hashes: integers and doubles h = rotl64(v * 0xC2B2AE3D27D4EB4F,
 * 31) * 0x9E3779B185EBCA87 of the sign-extended value or bit pattern (every
 * NaN as 0x7FF8000000000000); bool 1231 (non-zero) or 1237; decimal64 the
 * value; decimal128 XXH64(lo) ^ XXH64(hi without sign); varchar XXH64 of the
 * row (seed 0). CombineHash: dst = 31 * src1 + src2 (mod 2^64). */
DAXO_API DaxoStatus DAXOS_Hash_16s(const int16_t *src, int len, DaxoNullMask nullMask, uint64_t *dst);
DAXO_API DaxoStatus DAXOS_Hash_32s(const int32_t *src, int len, DaxoNullMask nullMask, uint64_t *dst);
DAXO_API DaxoStatus DAXOS_Hash_64s(const int64_t *src, int len, DaxoNullMask nullMask, uint64_t *dst);
DAXO_API DaxoStatus DAXOS_Hash_64f(const double *src, int len, DaxoNullMask nullMask, uint64_t *dst);
DAXO_API DaxoStatus DAXOS_Hash_bool(const uint8_t *src, int len, DaxoNullMask nullMask, uint64_t *dst);
DAXO_API DaxoStatus DAXOS_Hash_decimal64(const DaxoDecimal64 *src, int len, DaxoNullMask nullMask, uint64_t *dst);
DAXO_API DaxoStatus DAXOS_Hash_decimal128(const DaxoDecimal128 *src, int len, DaxoNullMask nullMask, uint64_t *dst);
DAXO_API DaxoStatus DAXOS_Hash_varchar(const uint8_t *data, const int32_t *offsets, int len, DaxoNullMask nullMask, uint64_t *dst);
DAXO_API DaxoStatus DAXOS_CombineHash(const uint64_t *src1, const uint64_t *src2, int len, uint64_t *dst);
/* SUM and AVG: NULL rows skipped; *pOverflow = 1 at the first overflowing
 * addition (its wrapped result kept, no later row added) or, for decimals, a
 * result beyond 10^38 - 1. Mean forms: the sum and the count of accepted rows
 * (the caller divides). Doubles are added one at a time in index order. */
DAXO_API DaxoStatus DAXOS_AggSum_16s(const int16_t *src, int len, DaxoNullMask nullMask, uint8_t *pOverflow, int64_t *pSum);
DAXO_API DaxoStatus DAXOS_AggSum_32s(const int32_t *src, int len, DaxoNullMask nullMask, uint8_t *pOverflow, int64_t *pSum);
DAXO_API DaxoStatus DAXOS_AggSum_64s(const int64_t *src, int len, DaxoNullMask nullMask, uint8_t *pOverflow, int64_t *pSum);
DAXO_API DaxoStatus DAXOS_AggSum_64f(const double *src, int len, DaxoNullMask nullMask, uint8_t *pOverflow, double *pSum);
DAXO_API DaxoStatus DAXOS_AggSum_decimal64(const DaxoDecimal64 *src, int len, DaxoNullMask nullMask, uint8_t *pOverflow, DaxoDecimal128 *pSum);
DAXO_API DaxoStatus DAXOS_AggSum_decimal128(const DaxoDecimal128 *src, int len, DaxoNullMask nullMask, uint8_t *pOverflow, DaxoDecimal128 *pSum);
DAXO_API DaxoStatus DAXOS_AggMean_16s(const int16_t *src, int len, DaxoNullMask nullMask, uint8_t *pOverflow, double *pSum, int64_t *pCount);
DAXO_API DaxoStatus DAXOS_AggMean_32s(const int32_t *src, int len, DaxoNullMask nullMask, uint8_t *pOverflow, double *pSum, int64_t *pCount);
DAXO_API DaxoStatus DAXOS_AggMean_64s(const int64_t *src, int len, DaxoNullMask nullMask, uint8_t *pOverflow, double *pSum, int64_t *pCount);
DAXO_API DaxoStatus DAXOS_AggMean_64f(const double *src, int len, DaxoNullMask nullMask, uint8_t *pOverflow, double *pSum, int64_t *pCount);
DAXO_API DaxoStatus DAXOS_AggMean_decimal64(const DaxoDecimal64 *src, int len, DaxoNullMask nullMask, uint8_t *pOverflow, DaxoDecimal128 *pSum, int64_t *pCount);
DAXO_API DaxoStatus DAXOS_AggMean_decimal128(const DaxoDecimal128 *src, int len, DaxoNullMask nullMask, uint8_t *pOverflow, DaxoDecimal128 *pSum, int64_t *pCount);
/* MAX and MIN: a masked form merges its accepted rows (the start value of
 * the type when every row is NULL: the lowest or highest integer, -+DBL_MAX,
 * -+(10^38 - 1), bool 0 or 1); doubles by the NaN-propagating maximum and
 * minimum; bool rows as truth values. Varchar: the greatest (least) row as
 * unsigned bytes, copied to dst (room for the longest row), its length in
 * *pDstLen; the first of equal rows wins. */
DAXO_API DaxoStatus DAXOS_AggMax_16s(const int16_t *src, int len, DaxoNullMask nullMask, int16_t *pMax);
DAXO_API DaxoStatus DAXOS_AggMax_32s(const int32_t *src, int len, DaxoNullMask nullMask, int32_t *pMax);
DAXO_API DaxoStatus DAXOS_AggMax_64s(const int64_t *src, int len, DaxoNullMask nullMask, int64_t *pMax);
DAXO_API DaxoStatus DAXOS_AggMax_64f(const double *src, int len, DaxoNullMask nullMask, double *pMax);
DAXO_API DaxoStatus DAXOS_AggMax_bool(const uint8_t *src, int len, DaxoNullMask nullMask, uint8_t *pMax);
DAXO_API DaxoStatus DAXOS_AggMax_decimal128(const DaxoDecimal128 *src, int len, DaxoNullMask nullMask, DaxoDecimal128 *pMax);
DAXO_API DaxoStatus DAXOS_AggMax_varchar(const uint8_t *data, const int32_t *offsets, int len, uint8_t *dst, int *pDstLen);
DAXO_API DaxoStatus DAXOS_AggMin_16s(const int16_t *src, int len, DaxoNullMask nullMask, int16_t *pMin);
DAXO_API DaxoStatus DAXOS_AggMin_32s(const int32_t *src, int len, DaxoNullMask nullMask, int32_t *pMin);
DAXO_API DaxoStatus DAXOS_AggMin_64s(const int64_t *src, int len, DaxoNullMask nullMask, int64_t *pMin);
DAXO_API DaxoStatus DAXOS_AggMin_64f(const double *src, int len, DaxoNullMask nullMask, double *pMin);
DAXO_API DaxoStatus DAXOS_AggMin_bool(const uint8_t *src, int len, DaxoNullMask nullMask, uint8_t *pMin);
DAXO_API DaxoStatus DAXOS_AggMin_decimal128(const DaxoDecimal128 *src, int len, DaxoNullMask nullMask, DaxoDecimal128 *pMin);
DAXO_API DaxoStatus DAXOS_AggMin_varchar(const uint8_t *data, const int32_t *offsets, int len, uint8_t *dst, int *pDstLen);
/* ---- end database columns ------------------------------------------------ */

/* ==== end stats ========================================================== */

/* ==== generators and window functions ================================== */

/* Tone: dst[n] = magnitude * cos(phase + 2 pi rel_freq n) (complex: cos, sin).
 * The phase (in [0, 2 pi)) is read, never written. 0 <= rel_freq < 0.5 (real)
 * or < 1.0 (complex); magnitude > 0. Checks: NULL (1), phase (10), len (2),
 * magnitude (10), rel_freq (10). */
DAXO_API DaxoStatus DAXOS_Tone_16s(int16_t *dst, int len, int16_t magnitude, float rel_freq, float *phase);
DAXO_API DaxoStatus DAXOS_Tone_16sc(Daxo16sc *dst, int len, int16_t magnitude, float rel_freq, float *phase);
DAXO_API DaxoStatus DAXOS_Tone_32f(float *dst, int len, float magnitude, float rel_freq, float *phase);
DAXO_API DaxoStatus DAXOS_Tone_32fc(Daxo32fc *dst, int len, float magnitude, float rel_freq, float *phase);
DAXO_API DaxoStatus DAXOS_Tone_64f(double *dst, int len, double magnitude, double rel_freq, double *phase);
DAXO_API DaxoStatus DAXOS_Tone_64fc(Daxo64fc *dst, int len, double magnitude, double rel_freq, double *phase);
/* Triangle wave: +1 at phase 0, -1 at pi + asymmetry (|asymmetry| < pi),
 * 0 <= rel_freq < 0.5. The 64f and 64fc forms store the phase that follows the
 * last element through phase; the others leave it unchanged. */
DAXO_API DaxoStatus DAXOS_Triangle_16s(int16_t *dst, int len, int16_t magnitude, float rel_freq, float asymmetry, float *phase);
DAXO_API DaxoStatus DAXOS_Triangle_16sc(Daxo16sc *dst, int len, int16_t magnitude, float rel_freq, float asymmetry, float *phase);
DAXO_API DaxoStatus DAXOS_Triangle_32f(float *dst, int len, float magnitude, float rel_freq, float asymmetry, float *phase);
DAXO_API DaxoStatus DAXOS_Triangle_32fc(Daxo32fc *dst, int len, float magnitude, float rel_freq, float asymmetry, float *phase);
DAXO_API DaxoStatus DAXOS_Triangle_64f(double *dst, int len, double magnitude, double rel_freq, double asymmetry, double *phase);
DAXO_API DaxoStatus DAXOS_Triangle_64fc(Daxo64fc *dst, int len, double magnitude, double rel_freq, double asymmetry, double *phase);
/* Jaehne chirp: magnitude * sin(pi n^2 / (2 len)) (8u, 16u: plus magnitude);
 * integer results rounded to nearest-even and saturated. */
DAXO_API DaxoStatus DAXOS_VectorJaehne_8u(uint8_t *dst, int len, uint8_t magnitude);
DAXO_API DaxoStatus DAXOS_VectorJaehne_16u(uint16_t *dst, int len, uint16_t magnitude);
DAXO_API DaxoStatus DAXOS_VectorJaehne_16s(int16_t *dst, int len, int16_t magnitude);
DAXO_API DaxoStatus DAXOS_VectorJaehne_32s(int32_t *dst, int len, int32_t magnitude);
DAXO_API DaxoStatus DAXOS_VectorJaehne_32f(float *dst, int len, float magnitude);
DAXO_API DaxoStatus DAXOS_VectorJaehne_64f(double *dst, int len, double magnitude);
/* Ramp: dst[n] = offset + slope * n as one fused multiply-add in the
 * parameters' precision, rounded to nearest-even and saturated. */
DAXO_API DaxoStatus DAXOS_VectorSlope_8u(uint8_t *dst, int len, float offset, float slope);
DAXO_API DaxoStatus DAXOS_VectorSlope_16u(uint16_t *dst, int len, float offset, float slope);
DAXO_API DaxoStatus DAXOS_VectorSlope_16s(int16_t *dst, int len, float offset, float slope);
DAXO_API DaxoStatus DAXOS_VectorSlope_32u(uint32_t *dst, int len, double offset, double slope);
DAXO_API DaxoStatus DAXOS_VectorSlope_32s(int32_t *dst, int len, double offset, double slope);
DAXO_API DaxoStatus DAXOS_VectorSlope_32f(float *dst, int len, float offset, float slope);
DAXO_API DaxoStatus DAXOS_VectorSlope_64f(double *dst, int len, double offset, double slope);

/* Windows: dst[k] = src[k] * w(k), w symmetric; the centre element of an odd
 * length is copied. 16s products are rounded to nearest-even and saturated.
 * Kaiser: w(k) = I0(alpha sqrt(k (len-1-k))) / I0(alpha (len-1)/2), so alpha
 * is NOT the usual shape parameter beta: pass alpha = 2 beta / (len - 1)
 * (the resamplers' Kaiser alpha, below, is beta itself). Blackman: w(k) =
 * 0.5 - 0.5 c + alpha (1 - c^2), c = cos(2 pi k / (len - 1)): the standard
 * window (usually written with alpha 0.16) takes alpha = -0.16.
 * NULL gives 1; len below 3 (BlackmanOpt: 4, Kaiser: 1) gives 2; Kaiser gives
 * 410 when |alpha| * (len - 1) / 2 exceeds 38 (64f, 64fc: 308). The _I forms
 * call the out-of-place function with src_dst as source and destination. */
DAXO_API DaxoStatus DAXOS_WinBartlett_16s(const int16_t *src, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBartlett_16s_I(int16_t *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBartlett_16sc(const Daxo16sc *src, Daxo16sc *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBartlett_16sc_I(Daxo16sc *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBartlett_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBartlett_32f_I(float *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBartlett_32fc(const Daxo32fc *src, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBartlett_32fc_I(Daxo32fc *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBartlett_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBartlett_64f_I(double *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBartlett_64fc(const Daxo64fc *src, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBartlett_64fc_I(Daxo64fc *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinHamming_16s(const int16_t *src, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_WinHamming_16s_I(int16_t *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinHamming_16sc(const Daxo16sc *src, Daxo16sc *dst, int len);
DAXO_API DaxoStatus DAXOS_WinHamming_16sc_I(Daxo16sc *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinHamming_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_WinHamming_32f_I(float *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinHamming_32fc(const Daxo32fc *src, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_WinHamming_32fc_I(Daxo32fc *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinHamming_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_WinHamming_64f_I(double *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinHamming_64fc(const Daxo64fc *src, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_WinHamming_64fc_I(Daxo64fc *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinHann_16s(const int16_t *src, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_WinHann_16s_I(int16_t *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinHann_16sc(const Daxo16sc *src, Daxo16sc *dst, int len);
DAXO_API DaxoStatus DAXOS_WinHann_16sc_I(Daxo16sc *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinHann_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_WinHann_32f_I(float *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinHann_32fc(const Daxo32fc *src, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_WinHann_32fc_I(Daxo32fc *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinHann_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_WinHann_64f_I(double *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinHann_64fc(const Daxo64fc *src, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_WinHann_64fc_I(Daxo64fc *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackman_16s(const int16_t *src, int16_t *dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinBlackman_16s_I(int16_t *src_dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinBlackman_16sc(const Daxo16sc *src, Daxo16sc *dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinBlackman_16sc_I(Daxo16sc *src_dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinBlackman_32f(const float *src, float *dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinBlackman_32f_I(float *src_dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinBlackman_32fc(const Daxo32fc *src, Daxo32fc *dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinBlackman_32fc_I(Daxo32fc *src_dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinBlackman_64f(const double *src, double *dst, int len, double alpha);
DAXO_API DaxoStatus DAXOS_WinBlackman_64f_I(double *src_dst, int len, double alpha);
DAXO_API DaxoStatus DAXOS_WinBlackman_64fc(const Daxo64fc *src, Daxo64fc *dst, int len, double alpha);
DAXO_API DaxoStatus DAXOS_WinBlackman_64fc_I(Daxo64fc *src_dst, int len, double alpha);
DAXO_API DaxoStatus DAXOS_WinBlackmanStd_16s(const int16_t *src, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanStd_16s_I(int16_t *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanStd_16sc(const Daxo16sc *src, Daxo16sc *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanStd_16sc_I(Daxo16sc *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanStd_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanStd_32f_I(float *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanStd_32fc(const Daxo32fc *src, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanStd_32fc_I(Daxo32fc *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanStd_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanStd_64f_I(double *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanStd_64fc(const Daxo64fc *src, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanStd_64fc_I(Daxo64fc *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanOpt_16s(const int16_t *src, int16_t *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanOpt_16s_I(int16_t *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanOpt_16sc(const Daxo16sc *src, Daxo16sc *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanOpt_16sc_I(Daxo16sc *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanOpt_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanOpt_32f_I(float *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanOpt_32fc(const Daxo32fc *src, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanOpt_32fc_I(Daxo32fc *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanOpt_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanOpt_64f_I(double *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanOpt_64fc(const Daxo64fc *src, Daxo64fc *dst, int len);
DAXO_API DaxoStatus DAXOS_WinBlackmanOpt_64fc_I(Daxo64fc *src_dst, int len);
DAXO_API DaxoStatus DAXOS_WinKaiser_16s(const int16_t *src, int16_t *dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinKaiser_16s_I(int16_t *src_dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinKaiser_16sc(const Daxo16sc *src, Daxo16sc *dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinKaiser_16sc_I(Daxo16sc *src_dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinKaiser_32f(const float *src, float *dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinKaiser_32f_I(float *src_dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinKaiser_32fc(const Daxo32fc *src, Daxo32fc *dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinKaiser_32fc_I(Daxo32fc *src_dst, int len, float alpha);
DAXO_API DaxoStatus DAXOS_WinKaiser_64f(const double *src, double *dst, int len, double alpha);
DAXO_API DaxoStatus DAXOS_WinKaiser_64f_I(double *src_dst, int len, double alpha);
DAXO_API DaxoStatus DAXOS_WinKaiser_64fc(const Daxo64fc *src, Daxo64fc *dst, int len, double alpha);
DAXO_API DaxoStatus DAXOS_WinKaiser_64fc_I(Daxo64fc *src_dst, int len, double alpha);

/* ==== end generators and window functions ============================== */



/* ==== transforms ========================================================
 * FFT and DFT, FFT shift, chirp-z, single-bin DFT, Hilbert, Welch, random
 * generators.
 * Floating-point parameters follow every pointer and integer parameter. */

/* Opaque records. A record knows its kind and precision: an execute function
 * given a record of another kind or precision returns 21
 * (DAXO_STS_SPEC_ID_ERR); FFT and DFT records of one kind are
 * interchangeable, and so are the Release functions of one precision. */
typedef struct DaxoFftSpec DaxoFftSpec;
typedef struct DaxoHilbertSpec DaxoHilbertSpec;
typedef struct DaxoRandState DaxoRandState;

/* Normalisation of the FFT and DFT records. */
typedef int DaxoFftNormFlag;
enum {
    DAXO_FFT_NORM_FWD  = 1, /* forward divided by n, inverse unscaled */
    DAXO_FFT_NORM_INV  = 2, /* inverse divided by n, forward unscaled */
    DAXO_FFT_NORM_SQRT = 3, /* both divided by sqrt(n) */
    DAXO_FFT_NORM_NONE = 4
};

/* FFT (length 2^order, order 0..27) and DFT (length 1..2^27). direction > 0
 * forward (e^-2pi i jk/n), else inverse. Complex-to-complex on interleaved
 * (32fc, 64fc) or split (32f, 64f: real and imaginary parts apart) arrays,
 * real-to-complex (n reals in, n/2+1 bins out) and complex-to-real.
 * Note the sign: direction +1 is FORWARD here, while ZAM_FFT_FORWARD of
 * zam_fft.h is -1 (passed here, it selects the inverse). The normFlag decides
 * the scaling (DAXO_FFT_NORM_*; 14 for another value). A record runs one FFT
 * plan and serves one call at a time: give each thread its own record.
 * Complex-to-real: dst == src (the n/2+1 bins, then the n reals in their
 * place) works in place; dst overlapping src in part gives 625
 * (DAXO_STS_IN_PLACE_ERR) with nothing written. */
DAXO_API DaxoStatus DAXOS_FFTCToCInit_32fc(int order, int direction, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FFTCToCInit_64fc(int order, int direction, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FFTCToCInit_32f(int order, int direction, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FFTCToCInit_64f(int order, int direction, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FFTRToCInit_32f(int order, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FFTRToCInit_64f(int order, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FFTCToRInit_32f(int order, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FFTCToRInit_64f(int order, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_DFTCToCInit_32fc(int len, int direction, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_DFTCToCInit_64fc(int len, int direction, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_DFTCToCInit_32f(int len, int direction, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_DFTCToCInit_64f(int len, int direction, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_DFTRToCInit_32f(int len, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_DFTRToCInit_64f(int len, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_DFTCToRInit_32f(int len, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_DFTCToRInit_64f(int len, int normFlag, DaxoFftSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FFTCToC_32fc(const Daxo32fc *src, Daxo32fc *dst, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTCToC_64fc(const Daxo64fc *src, Daxo64fc *dst, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTCToC_32fc_I(Daxo32fc *srcDst, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTCToC_64fc_I(Daxo64fc *srcDst, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTCToC_32f(const float *srcRe, const float *srcIm, float *dstRe, float *dstIm, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTCToC_64f(const double *srcRe, const double *srcIm, double *dstRe, double *dstIm, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTRToC_32f(const float *src, Daxo32fc *dst, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTRToC_64f(const double *src, Daxo64fc *dst, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTCToR_32f(const Daxo32fc *src, float *dst, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTCToR_64f(const Daxo64fc *src, double *dst, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTCToC_32fc(const Daxo32fc *src, Daxo32fc *dst, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTCToC_64fc(const Daxo64fc *src, Daxo64fc *dst, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTCToC_32f(const float *srcRe, const float *srcIm, float *dstRe, float *dstIm, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTCToC_64f(const double *srcRe, const double *srcIm, double *dstRe, double *dstIm, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTRToC_32f(const float *src, Daxo32fc *dst, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTRToC_64f(const double *src, Daxo64fc *dst, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTCToR_32f(const Daxo32fc *src, float *dst, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTCToR_64f(const Daxo64fc *src, double *dst, const DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTCToCRelease_32fc(DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTCToCRelease_64fc(DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTCToCRelease_32f(DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTCToCRelease_64f(DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTRToCRelease_32f(DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTRToCRelease_64f(DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTCToRRelease_32f(DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_FFTCToRRelease_64f(DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTCToCRelease_32fc(DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTCToCRelease_64fc(DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTCToCRelease_32f(DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTCToCRelease_64f(DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTRToCRelease_32f(DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTRToCRelease_64f(DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTCToRRelease_32f(DaxoFftSpec *spec);
DAXO_API DaxoStatus DAXOS_DFTCToRRelease_64f(DaxoFftSpec *spec);

/* FFT shift: dst[k] = src[(k + ceil(len/2)) mod len]; dst may be src. */
DAXO_API DaxoStatus DAXOS_FFTShift_32f(const float *src, float *dst, int len);
DAXO_API DaxoStatus DAXOS_FFTShift_64f(const double *src, double *dst, int len);
DAXO_API DaxoStatus DAXOS_FFTShift_32fc(const Daxo32fc *src, Daxo32fc *dst, int len);
DAXO_API DaxoStatus DAXOS_FFTShift_64fc(const Daxo64fc *src, Daxo64fc *dst, int len);

/* Chirp-z: X[k] = sum_j x[j] A^-j W^jk, k < dstLen (Bluestein). */
DAXO_API DaxoStatus DAXOS_CZT_32f(const float *src, int len, Daxo32fc *dst, int dstLen, Daxo32fc W, Daxo32fc A);
DAXO_API DaxoStatus DAXOS_CZT_64f(const double *src, int len, Daxo64fc *dst, int dstLen, Daxo64fc W, Daxo64fc A);
DAXO_API DaxoStatus DAXOS_CZT_32fc(const Daxo32fc *src, int len, Daxo32fc *dst, int dstLen, Daxo32fc W, Daxo32fc A);
DAXO_API DaxoStatus DAXOS_CZT_64fc(const Daxo64fc *src, int len, Daxo64fc *dst, int dstLen, Daxo64fc W, Daxo64fc A);

/* One DFT bin at a relative frequency 0 <= relFreq < 1 (relFreq = 1 also
 * accepted by the 32fc form): sum_n x[n] e^(-2 pi i relFreq n). */
DAXO_API DaxoStatus DAXOS_Goertz_32f(const float *src, int len, Daxo32fc *dst, float relFreq);
DAXO_API DaxoStatus DAXOS_Goertz_64f(const double *src, int len, Daxo64fc *dst, double relFreq);
DAXO_API DaxoStatus DAXOS_Goertz_32fc(const Daxo32fc *src, int len, Daxo32fc *dst, float relFreq);
DAXO_API DaxoStatus DAXOS_Goertz_64fc(const Daxo64fc *src, int len, Daxo64fc *dst, double relFreq);

/* Analytic signal of a real vector (real part the input, imaginary part its
 * Hilbert transform). dst overlapping src, the same address included, gives
 * 625 (DAXO_STS_IN_PLACE_ERR) with nothing written. */
DAXO_API DaxoStatus DAXOS_HilbertInit_32f32fc(int len, DaxoHilbertSpec **pSpec);
DAXO_API DaxoStatus DAXOS_Hilbert_32f32fc(const float *src, Daxo32fc *dst, int len, const DaxoHilbertSpec *spec);
DAXO_API DaxoStatus DAXOS_HilbertRelease_32f32fc(DaxoHilbertSpec *spec);

/* Welch power spectral density per radian per sample: segments of segLen
 * (win: segLen weights, NULL rectangular) overlapping by the fraction
 * overlap, transform length nfft (< 1 or segLen: segLen; shorter: wrapped).
 * Real forms write nfft/2+1 one-sided values, complex forms nfft. */
DAXO_API DaxoStatus DAXOS_Pwelch_32f(const float *src, const float *win, float *dst, int srcLen, int nfft, int segLen, double overlap);
DAXO_API DaxoStatus DAXOS_Pwelch_64f(const double *src, const double *win, double *dst, int srcLen, int nfft, int segLen, double overlap);
DAXO_API DaxoStatus DAXOS_Pwelch_32fc(const Daxo32fc *src, const float *win, float *dst, int srcLen, int nfft, int segLen, double overlap);
DAXO_API DaxoStatus DAXOS_Pwelch_64fc(const Daxo64fc *src, const double *win, double *dst, int srcLen, int nfft, int segLen, double overlap);

/* Uniform (low + u (high - low)) and Gaussian (mean + z stdDev) generators on
 * the drand48 sequence of the state's seed. Note the seed's place: LAST in
 * the 8u and 16s Inits, SECOND (after pState) in the 32f and 64f Inits.
 * Release with the Release function of the same kind and type. A call does not move the
 * process-wide drand48 stream; one state gives the same vector every call.
 * Integer outputs truncate toward zero and saturate (NaN gives 0). */
DAXO_API DaxoStatus DAXOS_RandUniformInit_8u(DaxoRandState **pState, uint8_t low, uint8_t high, unsigned int seed);
DAXO_API DaxoStatus DAXOS_RandUniformInit_16s(DaxoRandState **pState, int16_t low, int16_t high, unsigned int seed);
DAXO_API DaxoStatus DAXOS_RandUniformInit_32f(DaxoRandState **pState, unsigned int seed, float low, float high);
DAXO_API DaxoStatus DAXOS_RandUniformInit_64f(DaxoRandState **pState, unsigned int seed, double low, double high);
DAXO_API DaxoStatus DAXOS_RandGaussInit_8u(DaxoRandState **pState, uint8_t mean, uint8_t stdDev, unsigned int seed);
DAXO_API DaxoStatus DAXOS_RandGaussInit_16s(DaxoRandState **pState, int16_t mean, int16_t stdDev, unsigned int seed);
DAXO_API DaxoStatus DAXOS_RandGaussInit_32f(DaxoRandState **pState, unsigned int seed, float mean, float stdDev);
DAXO_API DaxoStatus DAXOS_RandGaussInit_64f(DaxoRandState **pState, unsigned int seed, double mean, double stdDev);
DAXO_API DaxoStatus DAXOS_RandUniform_8u(uint8_t *dst, int len, const DaxoRandState *state);
DAXO_API DaxoStatus DAXOS_RandUniform_16s(int16_t *dst, int len, const DaxoRandState *state);
DAXO_API DaxoStatus DAXOS_RandUniform_32f(float *dst, int len, const DaxoRandState *state);
DAXO_API DaxoStatus DAXOS_RandUniform_64f(double *dst, int len, const DaxoRandState *state);
DAXO_API DaxoStatus DAXOS_RandGauss_8u(uint8_t *dst, int len, const DaxoRandState *state);
DAXO_API DaxoStatus DAXOS_RandGauss_16s(int16_t *dst, int len, const DaxoRandState *state);
DAXO_API DaxoStatus DAXOS_RandGauss_32f(float *dst, int len, const DaxoRandState *state);
DAXO_API DaxoStatus DAXOS_RandGauss_64f(double *dst, int len, const DaxoRandState *state);
DAXO_API DaxoStatus DAXOS_RandUniformRelease_8u(DaxoRandState *state);
DAXO_API DaxoStatus DAXOS_RandUniformRelease_16s(DaxoRandState *state);
DAXO_API DaxoStatus DAXOS_RandUniformRelease_32f(DaxoRandState *state);
DAXO_API DaxoStatus DAXOS_RandUniformRelease_64f(DaxoRandState *state);
DAXO_API DaxoStatus DAXOS_RandGaussRelease_8u(DaxoRandState *state);
DAXO_API DaxoStatus DAXOS_RandGaussRelease_16s(DaxoRandState *state);
DAXO_API DaxoStatus DAXOS_RandGaussRelease_32f(DaxoRandState *state);
DAXO_API DaxoStatus DAXOS_RandGaussRelease_64f(DaxoRandState *state);
/* ---- convolution, correlation, LMS adaptive and sparse FIR filters -------
 * Records are tagged: a record of another family or element type gives 21.
 * algType 2 (DAXO_ALG_FFT) selects the FFT method, 0 (DAXO_ALG_AUTO) chooses
 * by size, every other value the direct method. FFT records serve any lengths
 * with the FFT length (the smallest power of two holding the linear result)
 * they were made for, else 204. normType 1 biased, 2 unbiased, else none. */
typedef struct DaxoConvSpec DaxoConvSpec;
typedef struct DaxoCorrSpec DaxoCorrSpec;
typedef struct DaxoFirLmsState DaxoFirLmsState;
typedef struct DaxoFirSparseSpec DaxoFirSparseSpec;

/* Full linear convolution dst[n] = sum_k src1[k] src2[n - k], n < len1 + len2
 * - 1. Direct results are chains of fused multiply-adds in increasing k from
 * +0. ConvBiased writes outputs bias .. bias + dstLen - 1 (zeros outside).
 * dst overlapping src1 or src2, the same address included, gives 625
 * (DAXO_STS_IN_PLACE_ERR) with nothing written. */
DAXO_API DaxoStatus DAXOS_ConvInit_32f(int src1Len, int src2Len, DaxoAlgType algType, DaxoConvSpec **pSpec);
DAXO_API DaxoStatus DAXOS_ConvInit_64f(int src1Len, int src2Len, DaxoAlgType algType, DaxoConvSpec **pSpec);
DAXO_API DaxoStatus DAXOS_Convolve_32f(const float *src1, int len1, const float *src2, int len2, float *dst, DaxoConvSpec *spec);
DAXO_API DaxoStatus DAXOS_Convolve_64f(const double *src1, int len1, const double *src2, int len2, double *dst, DaxoConvSpec *spec);
DAXO_API DaxoStatus DAXOS_ConvBiased_32f(const float *src1, int len1, const float *src2, int len2, float *dst, int dstLen, int bias);
DAXO_API DaxoStatus DAXOS_ConvRelease_32f(DaxoConvSpec *spec);
DAXO_API DaxoStatus DAXOS_ConvRelease_64f(DaxoConvSpec *spec);

/* Auto-correlation r[k] = sum_n conj(x[n]) x[n + k], lags 0 .. dstLen - 1
 * (zero from srcLen on); its dst overlapping src, the same address
 * included, gives 625 (DAXO_STS_IN_PLACE_ERR) with nothing written.
 * Cross-correlation r[m] = sum_n conj(src1[n]) src2[n + m], dst[i] =
 * r[lowLag + i]; its dst overlapping src1 or src2, the same address
 * included, gives 625 with nothing written. Any CorrRelease frees any
 * correlation record. */
DAXO_API DaxoStatus DAXOS_AutoCorrInit_32f(int srcLen, int dstLen, DaxoAlgType algType, DaxoCorrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_AutoCorrInit_64f(int srcLen, int dstLen, DaxoAlgType algType, DaxoCorrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_AutoCorrInit_32fc(int srcLen, int dstLen, DaxoAlgType algType, DaxoCorrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_AutoCorrInit_64fc(int srcLen, int dstLen, DaxoAlgType algType, DaxoCorrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_AutoCorrNorm_32f(const float *src, int srcLen, float *dst, int dstLen, int normType, DaxoCorrSpec *spec);
DAXO_API DaxoStatus DAXOS_AutoCorrNorm_64f(const double *src, int srcLen, double *dst, int dstLen, int normType, DaxoCorrSpec *spec);
DAXO_API DaxoStatus DAXOS_AutoCorrNorm_32fc(const Daxo32fc *src, int srcLen, Daxo32fc *dst, int dstLen, int normType, DaxoCorrSpec *spec);
DAXO_API DaxoStatus DAXOS_AutoCorrNorm_64fc(const Daxo64fc *src, int srcLen, Daxo64fc *dst, int dstLen, int normType, DaxoCorrSpec *spec);
DAXO_API DaxoStatus DAXOS_CrossCorrInit_32f(int src1Len, int src2Len, int dstLen, int lowLag, DaxoAlgType algType, DaxoCorrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_CrossCorrInit_64f(int src1Len, int src2Len, int dstLen, int lowLag, DaxoAlgType algType, DaxoCorrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_CrossCorrInit_32fc(int src1Len, int src2Len, int dstLen, int lowLag, DaxoAlgType algType, DaxoCorrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_CrossCorrInit_64fc(int src1Len, int src2Len, int dstLen, int lowLag, DaxoAlgType algType, DaxoCorrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_CrossCorrNorm_32f(const float *src1, int len1, const float *src2, int len2, float *dst, int dstLen, int lowLag, int normType, DaxoCorrSpec *spec);
DAXO_API DaxoStatus DAXOS_CrossCorrNorm_64f(const double *src1, int len1, const double *src2, int len2, double *dst, int dstLen, int lowLag, int normType, DaxoCorrSpec *spec);
DAXO_API DaxoStatus DAXOS_CrossCorrNorm_32fc(const Daxo32fc *src1, int len1, const Daxo32fc *src2, int len2, Daxo32fc *dst, int dstLen, int lowLag, int normType, DaxoCorrSpec *spec);
DAXO_API DaxoStatus DAXOS_CrossCorrNorm_64fc(const Daxo64fc *src1, int len1, const Daxo64fc *src2, int len2, Daxo64fc *dst, int dstLen, int lowLag, int normType, DaxoCorrSpec *spec);
DAXO_API DaxoStatus DAXOS_CorrRelease_32f(DaxoCorrSpec *spec);
DAXO_API DaxoStatus DAXOS_CorrRelease_64f(DaxoCorrSpec *spec);
DAXO_API DaxoStatus DAXOS_CorrRelease_32fc(DaxoCorrSpec *spec);
DAXO_API DaxoStatus DAXOS_CorrRelease_64fc(DaxoCorrSpec *spec);

/* LMS adaptive FIR: y = sum taps[m] x[n - m], then taps[m] += 2 mu (ref - y)
 * x[n - m]. taps and dlyLine (tapsLen samples, circular from dlyIndex, which
 * is reduced modulo tapsLen) may be NULL for zeros. 16-bit outputs are
 * rounded to nearest-even and saturated (NaN gives 0); the error uses the
 * unrounded output. 403 for tapsLen < 1, 9 above 2^26 taps. FIRLMS: dst
 * == src filters in place and dst == ref writes the outputs over the
 * reference, each with the result of separate arrays; dst overlapping src
 * or ref otherwise gives 625 (DAXO_STS_IN_PLACE_ERR) with nothing written
 * and the state unchanged. src and ref may be one array. */
DAXO_API DaxoStatus DAXOS_FIRLMSInit_32f(DaxoFirLmsState **pState, const float *taps, int tapsLen, const float *dlyLine, int dlyIndex);
DAXO_API DaxoStatus DAXOS_FIRLMSInit32f_16s(DaxoFirLmsState **pState, const float *taps, int tapsLen, const int16_t *dlyLine, int dlyIndex);
DAXO_API DaxoStatus DAXOS_FIRLMS_32f(DaxoFirLmsState *state, const float *src, const float *ref, float *dst, int len, float mu);
DAXO_API DaxoStatus DAXOS_FIRLMS32f_16s(DaxoFirLmsState *state, const int16_t *src, const int16_t *ref, int16_t *dst, int len, float mu);
DAXO_API DaxoStatus DAXOS_FIRLMSGetTaps_32f(const DaxoFirLmsState *state, float *dstTaps);
DAXO_API DaxoStatus DAXOS_FIRLMSGetTaps32f_16s(const DaxoFirLmsState *state, float *dstTaps);
DAXO_API DaxoStatus DAXOS_FIRLMSGetDlyLine_32f(const DaxoFirLmsState *state, float *dstDlyLine, int *pDlyIndex);
DAXO_API DaxoStatus DAXOS_FIRLMSGetDlyLine32f_16s(const DaxoFirLmsState *state, int16_t *dstDlyLine, int *pDlyIndex);
DAXO_API DaxoStatus DAXOS_FIRLMSSetDlyLine_32f(DaxoFirLmsState *state, const float *srcDlyLine, int dlyIndex);
DAXO_API DaxoStatus DAXOS_FIRLMSSetDlyLine32f_16s(DaxoFirLmsState *state, const int16_t *srcDlyLine, int dlyIndex);
DAXO_API DaxoStatus DAXOS_FIRLMSRelease_32f(DaxoFirLmsState *state);
DAXO_API DaxoStatus DAXOS_FIRLMSRelease32f_16s(DaxoFirLmsState *state);

/* Sparse FIR: y[n] = sum_j nzTaps[j] x[n - nzTapPos[j]] (delays strictly
 * increasing from 0 up, else 404), one fused chain from the largest delay
 * down. The delay line holds D = nzTapPos[nzTapsLen - 1] samples, newest
 * first (NULL: zeros); with D = 0 a given delay line, Get and Set give 2.
 * dst == src filters in place; a partial overlap gives 625
 * (DAXO_STS_IN_PLACE_ERR) with nothing written. */
DAXO_API DaxoStatus DAXOS_FIRSparseInit_32f(const float *nzTaps, const int32_t *nzTapPos, int nzTapsLen, const float *dlyLine, DaxoFirSparseSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FIRSparse_32f(const float *src, float *dst, int len, DaxoFirSparseSpec *spec);
DAXO_API DaxoStatus DAXOS_FIRSparseGetDlyLine_32f(const DaxoFirSparseSpec *spec, float *dstDlyLine);
DAXO_API DaxoStatus DAXOS_FIRSparseSetDlyLine_32f(DaxoFirSparseSpec *spec, const float *srcDlyLine);
DAXO_API DaxoStatus DAXOS_FIRSparseRelease_32f(DaxoFirSparseSpec *spec);
/* ---- end convolution, correlation, LMS and sparse FIR -------------------- */
/* ==== end transforms ====================================================== */


/* ==== sampling up and down, median filter ================================= */

/* Sampling up: dst[phase + k*factor] = src[k], zeros elsewhere, srcLen*factor
 * outputs; *pPhase is only read. Sampling down: dst[i] = src[phase + i*factor]
 * and *pPhase becomes the offset of the next kept sample in the next block.
 * 400 for factor < 1 (or an up-sampled length past the int range), 401 for a
 * phase outside 0..factor-1. Sampling up: dst overlapping src, the same
 * address included, gives 625 (DAXO_STS_IN_PLACE_ERR) with nothing written.
 * Sampling down: dst == src works in place; dst overlapping src in part
 * gives 625 with nothing written (*pDstLen and *pPhase included). */
DAXO_API DaxoStatus DAXOS_SampleUp_16s(const int16_t *src, int srcLen, int16_t *dst, int *pDstLen, int factor, int *pPhase);
DAXO_API DaxoStatus DAXOS_SampleUp_32f(const float *src, int srcLen, float *dst, int *pDstLen, int factor, int *pPhase);
DAXO_API DaxoStatus DAXOS_SampleUp_64f(const double *src, int srcLen, double *dst, int *pDstLen, int factor, int *pPhase);
DAXO_API DaxoStatus DAXOS_SampleUp_16sc(const Daxo16sc *src, int srcLen, Daxo16sc *dst, int *pDstLen, int factor, int *pPhase);
DAXO_API DaxoStatus DAXOS_SampleUp_32fc(const Daxo32fc *src, int srcLen, Daxo32fc *dst, int *pDstLen, int factor, int *pPhase);
DAXO_API DaxoStatus DAXOS_SampleUp_64fc(const Daxo64fc *src, int srcLen, Daxo64fc *dst, int *pDstLen, int factor, int *pPhase);
DAXO_API DaxoStatus DAXOS_SampleDown_16s(const int16_t *src, int srcLen, int16_t *dst, int *pDstLen, int factor, int *pPhase);
DAXO_API DaxoStatus DAXOS_SampleDown_32f(const float *src, int srcLen, float *dst, int *pDstLen, int factor, int *pPhase);
DAXO_API DaxoStatus DAXOS_SampleDown_64f(const double *src, int srcLen, double *dst, int *pDstLen, int factor, int *pPhase);
DAXO_API DaxoStatus DAXOS_SampleDown_16sc(const Daxo16sc *src, int srcLen, Daxo16sc *dst, int *pDstLen, int factor, int *pPhase);
DAXO_API DaxoStatus DAXOS_SampleDown_32fc(const Daxo32fc *src, int srcLen, Daxo32fc *dst, int *pDstLen, int factor, int *pPhase);
DAXO_API DaxoStatus DAXOS_SampleDown_64fc(const Daxo64fc *src, int srcLen, Daxo64fc *dst, int *pDstLen, int factor, int *pPhase);

/* Running median over a causal window of maskSize samples (an even mask is
 * used as maskSize - 1 and gives the warning 307 with the whole result).
 * pDlySrc holds the t - 1 samples before src[0], oldest first (NULL: src[0]
 * repeated); pDlyDst receives the last t - 1 inputs in the same layout (NULL:
 * none). A window holding a NaN gives NaN; -0 orders below +0. The buffer
 * comes from DAXOS_FilterMedianInit for the same (or a larger) mask and data
 * type: it is taken on trust, its size cannot be checked. The in-place forms
 * take a temporary copy of srcDst (9 when it cannot be had), and so does an
 * out-of-place call with dst == src; a partial overlap gives 625
 * (DAXO_STS_IN_PLACE_ERR) with nothing written. So does pDlyDst sharing a
 * byte with src or dst, or pDlySrc sharing one with dst (srcDst for the
 * in-place forms), the same address included; pDlySrc over src and one
 * array as both delay lines are served. */
DAXO_API DaxoStatus DAXOS_FilterMedianInit(int maskSize, DaxoDataType dataType, uint8_t **pBuffer);
DAXO_API DaxoStatus DAXOS_FilterMedianRelease(uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_FilterMedian_8u(const uint8_t *src, uint8_t *dst, int len, int maskSize, const uint8_t *pDlySrc, uint8_t *pDlyDst, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_FilterMedian_16s(const int16_t *src, int16_t *dst, int len, int maskSize, const int16_t *pDlySrc, int16_t *pDlyDst, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_FilterMedian_32s(const int32_t *src, int32_t *dst, int len, int maskSize, const int32_t *pDlySrc, int32_t *pDlyDst, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_FilterMedian_32f(const float *src, float *dst, int len, int maskSize, const float *pDlySrc, float *pDlyDst, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_FilterMedian_64f(const double *src, double *dst, int len, int maskSize, const double *pDlySrc, double *pDlyDst, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_FilterMedian_8u_I(uint8_t *srcDst, int len, int maskSize, const uint8_t *pDlySrc, uint8_t *pDlyDst, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_FilterMedian_16s_I(int16_t *srcDst, int len, int maskSize, const int16_t *pDlySrc, int16_t *pDlyDst, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_FilterMedian_32s_I(int32_t *srcDst, int len, int maskSize, const int32_t *pDlySrc, int32_t *pDlyDst, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_FilterMedian_32f_I(float *srcDst, int len, int maskSize, const float *pDlySrc, float *pDlyDst, uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_FilterMedian_64f_I(double *srcDst, int len, int maskSize, const double *pDlySrc, double *pDlyDst, uint8_t *buffer);

/* ==== FIR filter design by the window method ============================== */

typedef int DaxoWinType;
enum {
    DAXO_WIN_BARTLETT = 0,
    DAXO_WIN_BLACKMAN_OPT = 1,
    DAXO_WIN_HAMMING = 2,
    DAXO_WIN_HANN = 3
};

/* Linear-phase taps[0..tapsLen-1] (tapsLen >= 5) of the windowed ideal
 * response; frequencies relative to the sampling rate (0 < f < 0.5, low below
 * high). normalize == 1 scales to unit gain at 0 (lowpass, bandstop), 0.5
 * (highpass) or the band centre (bandpass); a gain of exactly 0 leaves the
 * taps unnormalised and returns 300. 409 for an unknown window type (after
 * the buffer has been filled). The buffer comes from DAXOS_FIRGenInit_64f for
 * at least tapsLen taps: it is taken on trust, its size cannot be checked. */
DAXO_API DaxoStatus DAXOS_FIRGenInit_64f(int tapsLen, uint8_t **pBuffer);
DAXO_API DaxoStatus DAXOS_FIRGenRelease(uint8_t *buffer);
DAXO_API DaxoStatus DAXOS_FIRGenLowpass_64f(double *taps, int tapsLen, DaxoWinType windowType, int normalize, uint8_t *buffer, double cutoff);
DAXO_API DaxoStatus DAXOS_FIRGenHighpass_64f(double *taps, int tapsLen, DaxoWinType windowType, int normalize, uint8_t *buffer, double cutoff);
DAXO_API DaxoStatus DAXOS_FIRGenBandpass_64f(double *taps, int tapsLen, DaxoWinType windowType, int normalize, uint8_t *buffer, double lowCutoff, double highCutoff);
DAXO_API DaxoStatus DAXOS_FIRGenBandstop_64f(double *taps, int tapsLen, DaxoWinType windowType, int normalize, uint8_t *buffer, double lowCutoff, double highCutoff);

/* ==== polyphase resamplers ================================================ */

typedef struct DaxoResamplingPolyphaseSpec DaxoResamplingPolyphaseSpec;
typedef struct DaxoResamplingPolyphaseFixedSpec DaxoResamplingPolyphaseFixedSpec;

/* Arbitrary ratio: a Kaiser-windowed sinc (window input samples long, cut-off
 * rolloff x the input Nyquist frequency, Kaiser alpha as the usual beta:
 * I0(alpha sqrt(1 - (x/half)^2)) / I0(alpha)) tabulated step times
 * per input interval; 7 for window <= 2/step, rolloff outside (0, 1], alpha
 * below 1 or so large that I0(alpha) overflows (above about 713), or any of
 * them NaN (the fixed-ratio Inits check rolloff and alpha alike). The 16s Init with hint DAXO_HINT_ACCURATE makes
 * the float record of the 32f Init. The run produces the outputs at times
 * *pTime + i/factor (in input samples, src[0] at time 0) up to
 * floor(*pTime) + len, their number in *pOutLen (at most ceil(len*factor):
 * the room dst needs), and returns the next output's time in *pTime. With
 * g = floor(window*step/2) + 1 (the table's entries, from the Init's window
 * and step) and s = step*min(factor, 1), each output reads the source
 * samples less than g/s from its time: *pTime must be at least g/s (checked:
 * 7 otherwise), and the source must hold the samples up to
 * src[floor(*pTime) + len - 1 + ceil(g/s)] (not checked; the 16s run, which
 * adds 1/factor step by step, can carry its last time just past
 * floor(*pTime) + len by rounding, and that output may then read one sample
 * more). A dst sharing a byte with the samples from the first less than g/s
 * before *pTime up to that last one (or the one more, where a carried last
 * time reads it) gives 625 (DAXO_STS_IN_PLACE_ERR) with nothing written; a
 * dst that starts right after them is served. 7 for a non-positive or
 * non-finite factor or time, or counts out of range. */
DAXO_API DaxoStatus DAXOS_ResamplePolyphaseInit_32f(int step, DaxoHint hint, DaxoResamplingPolyphaseSpec **ppSpec, float window, float rolloff, float alpha);
DAXO_API DaxoStatus DAXOS_ResamplePolyphaseInit_16s(int step, DaxoHint hint, DaxoResamplingPolyphaseSpec **ppSpec, float window, float rolloff, float alpha);
DAXO_API DaxoStatus DAXOS_ResamplePolyphase_32f(const float *src, int len, float *dst, double *pTime, int *pOutLen, const DaxoResamplingPolyphaseSpec *spec, double factor, float outGain);
DAXO_API DaxoStatus DAXOS_ResamplePolyphase_16s(const int16_t *src, int len, int16_t *dst, double *pTime, int *pOutLen, const DaxoResamplingPolyphaseSpec *spec, double factor, float outGain);
DAXO_API DaxoStatus DAXOS_ResamplePolyphaseRelease_32f(DaxoResamplingPolyphaseSpec *spec);
DAXO_API DaxoStatus DAXOS_ResamplePolyphaseRelease_16s(DaxoResamplingPolyphaseSpec *spec);

/* Fixed ratio outRate/inRate, reduced to P/Q: P phase filters of n = len
 * rounded up to a multiple of 4 taps (phase 0 has n + 1), returned in *pLen
 * and *pHeight. 202 when a record would be too large or an input step
 * exceeds 32767. The run's times count input samples from src[0]: with
 * b = floor(*pTime) and h = floor(P*(*pTime - b) + 0.5) (the fraction taken
 * to the nearest 1/P; h may be P), the outputs are at times
 * b + h/P + i*Q/P, all those before b + len: ceil((P*len - h)/Q) of them (at
 * most ceil(len*P/Q), the room dst needs), their number in *pOutLen. *pTime
 * returns the next output's time (unchanged when there is none), so a
 * following call on the same src continues the stream; a caller that drops
 * samples from the front of src subtracts their number from *pTime. Each
 * output reads the samples at most n/2 from its time: the source must hold
 * src[b + (h != 0) - n/2] (checked: 7 when that index is negative) to
 * src[b + len - 1 + n/2] (not checked), and src[b + len + n/2] as well when
 * h != 0 in the 16s run with hint DAXO_HINT_ACCURATE, which converts the
 * whole range first; a dst sharing a byte with those samples gives 625
 * (DAXO_STS_IN_PLACE_ERR) with nothing written. Set/Get copy
 * min(stride, n + 4) elements per row between the caller's bank and the
 * phase slots. */
DAXO_API DaxoStatus DAXOS_ResamplePolyphaseFixedInit_32f(int inRate, int outRate, int len, DaxoHint hint, int *pLen, int *pHeight, DaxoResamplingPolyphaseFixedSpec **ppSpec, float rolloff, float alpha);
DAXO_API DaxoStatus DAXOS_ResamplePolyphaseFixedInit_16s(int inRate, int outRate, int len, DaxoHint hint, int *pLen, int *pHeight, DaxoResamplingPolyphaseFixedSpec **ppSpec, float rolloff, float alpha);
DAXO_API DaxoStatus DAXOS_ResamplePolyphaseFixed_32f(const float *src, int len, float *dst, double *pTime, int *pOutLen, const DaxoResamplingPolyphaseFixedSpec *spec, float outGain);
DAXO_API DaxoStatus DAXOS_ResamplePolyphaseFixed_16s(const int16_t *src, int len, int16_t *dst, double *pTime, int *pOutLen, const DaxoResamplingPolyphaseFixedSpec *spec, float outGain);
DAXO_API DaxoStatus DAXOS_ResamplePolyphaseSetFixedFilter_32f(const float *bank, int stride, int height, DaxoResamplingPolyphaseFixedSpec *spec);
DAXO_API DaxoStatus DAXOS_ResamplePolyphaseSetFixedFilter_16s(const int16_t *bank, int stride, int height, DaxoResamplingPolyphaseFixedSpec *spec);
DAXO_API DaxoStatus DAXOS_ResamplePolyphaseGetFixedFilter_32f(float *bank, int stride, int height, const DaxoResamplingPolyphaseFixedSpec *spec);
DAXO_API DaxoStatus DAXOS_ResamplePolyphaseGetFixedFilter_16s(int16_t *bank, int stride, int height, const DaxoResamplingPolyphaseFixedSpec *spec);
DAXO_API DaxoStatus DAXOS_ResamplePolyphaseFixedRelease_32f(DaxoResamplingPolyphaseFixedSpec *spec);
DAXO_API DaxoStatus DAXOS_ResamplePolyphaseFixedRelease_16s(DaxoResamplingPolyphaseFixedSpec *spec);

/* ==== end sampling, median, FIR design, resamplers ========================= */

/* ==== single-rate and multirate FIR filters ================================ */

typedef struct DaxoFirSrSpec DaxoFirSrSpec;
typedef struct DaxoFirMrSpec DaxoFirMrSpec;

/* Single rate: dst[n] = sum_k taps[k]*x[n-k]. The Init chooses the direct
 * form (algType 1) or FFT overlap-save (2); 0 chooses FFT for more than 95
 * real (31 complex) taps when maxLen > 5119. A direct specification takes
 * at most maxLen samples per call (2 otherwise, nothing written); the FFT
 * form takes any count. Delay lines hold tapsLen - 1 samples, oldest first
 * (NULL input: zeros); dlySrc and dlyDst may be one array. The 16-bit forms
 * filter in float with the taps of Init_32f (16s) or Init_32fc (16sc) and
 * round to nearest even with saturation, NaN giving 0. A specification from
 * another Init gives 21. Every output of the direct form is one fused
 * multiply-add chain in tap order, so blocks chained through the delay lines
 * equal one call bit for bit. dst == src filters in place (both forms, the
 * same result as separate arrays); a partial overlap gives 625
 * (DAXO_STS_IN_PLACE_ERR) with nothing written. So does dlyDst sharing a
 * byte with src or dst, or dlySrc sharing one with dst, the same address
 * included; dlySrc over src is served. */
DAXO_API DaxoStatus DAXOS_FIRSRInit_32f(const float *taps, int tapsLen, int maxLen, DaxoAlgType algType, DaxoFirSrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FIRSRInit_64f(const double *taps, int tapsLen, int maxLen, DaxoAlgType algType, DaxoFirSrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FIRSRInit_32fc(const Daxo32fc *taps, int tapsLen, int maxLen, DaxoAlgType algType, DaxoFirSrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FIRSRInit_64fc(const Daxo64fc *taps, int tapsLen, int maxLen, DaxoAlgType algType, DaxoFirSrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FIRSRInit32f_32fc(const float *taps, int tapsLen, int maxLen, DaxoAlgType algType, DaxoFirSrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FIRSRRelease_32f(DaxoFirSrSpec *spec);
DAXO_API DaxoStatus DAXOS_FIRSRRelease_64f(DaxoFirSrSpec *spec);
DAXO_API DaxoStatus DAXOS_FIRSRRelease_32fc(DaxoFirSrSpec *spec);
DAXO_API DaxoStatus DAXOS_FIRSRRelease_64fc(DaxoFirSrSpec *spec);
DAXO_API DaxoStatus DAXOS_FIRSRRelease32f_32fc(DaxoFirSrSpec *spec);
DAXO_API DaxoStatus DAXOS_FIRSR_32f(const float *src, float *dst, int numIters, DaxoFirSrSpec *spec, const float *dlySrc, float *dlyDst);
DAXO_API DaxoStatus DAXOS_FIRSR_64f(const double *src, double *dst, int numIters, DaxoFirSrSpec *spec, const double *dlySrc, double *dlyDst);
DAXO_API DaxoStatus DAXOS_FIRSR_32fc(const Daxo32fc *src, Daxo32fc *dst, int numIters, DaxoFirSrSpec *spec, const Daxo32fc *dlySrc, Daxo32fc *dlyDst);
DAXO_API DaxoStatus DAXOS_FIRSR_64fc(const Daxo64fc *src, Daxo64fc *dst, int numIters, DaxoFirSrSpec *spec, const Daxo64fc *dlySrc, Daxo64fc *dlyDst);
DAXO_API DaxoStatus DAXOS_FIRSR32f_32fc(const Daxo32fc *src, Daxo32fc *dst, int numIters, DaxoFirSrSpec *spec, const Daxo32fc *dlySrc, Daxo32fc *dlyDst);
DAXO_API DaxoStatus DAXOS_FIRSR_16s(const int16_t *src, int16_t *dst, int numIters, DaxoFirSrSpec *spec, const int16_t *dlySrc, int16_t *dlyDst);
DAXO_API DaxoStatus DAXOS_FIRSR_16sc(const Daxo16sc *src, Daxo16sc *dst, int numIters, DaxoFirSrSpec *spec, const Daxo16sc *dlySrc, Daxo16sc *dlyDst);

/* Multirate: up by upFactor U (zeros between samples, at upPhase), filter,
 * down by downFactor D (at downPhase), without forming the zero-stuffed
 * stream. One iteration reads D samples and writes U outputs; each output
 * is a chain of R = ceil(tapsLen / U) fused terms over a column of the
 * phase table, oldest sample first. Delay lines hold R samples, oldest
 * first (NULL input: zeros). 407 for factors below 1, 408 for phases out of
 * range, 202 for sizes past 31 bits; 16-bit outputs as for the single-rate
 * filters; a specification from another Init gives 21. Blocks chained
 * through the delay lines equal one call bit for bit. dst == src filters in
 * place (the same result as separate arrays); src (D samples an iteration)
 * and dst (U an iteration) overlapping otherwise gives 625
 * (DAXO_STS_IN_PLACE_ERR) with nothing written. So does dlyDst sharing a
 * byte with src or dst, or dlySrc sharing one with dst, the same address
 * included; dlySrc over src and one array as both delay lines are served. */
DAXO_API DaxoStatus DAXOS_FIRMRInit_32f(const float *taps, int tapsLen, int upFactor, int upPhase, int downFactor, int downPhase, DaxoFirMrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FIRMRInit_64f(const double *taps, int tapsLen, int upFactor, int upPhase, int downFactor, int downPhase, DaxoFirMrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FIRMRInit_32fc(const Daxo32fc *taps, int tapsLen, int upFactor, int upPhase, int downFactor, int downPhase, DaxoFirMrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FIRMRInit_64fc(const Daxo64fc *taps, int tapsLen, int upFactor, int upPhase, int downFactor, int downPhase, DaxoFirMrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FIRMRInit32f_32fc(const float *taps, int tapsLen, int upFactor, int upPhase, int downFactor, int downPhase, DaxoFirMrSpec **pSpec);
DAXO_API DaxoStatus DAXOS_FIRMRRelease_32f(DaxoFirMrSpec *spec);
DAXO_API DaxoStatus DAXOS_FIRMRRelease_64f(DaxoFirMrSpec *spec);
DAXO_API DaxoStatus DAXOS_FIRMRRelease_32fc(DaxoFirMrSpec *spec);
DAXO_API DaxoStatus DAXOS_FIRMRRelease_64fc(DaxoFirMrSpec *spec);
DAXO_API DaxoStatus DAXOS_FIRMRRelease32f_32fc(DaxoFirMrSpec *spec);
DAXO_API DaxoStatus DAXOS_FIRMR_32f(const float *src, float *dst, int numIters, DaxoFirMrSpec *spec, const float *dlySrc, float *dlyDst);
DAXO_API DaxoStatus DAXOS_FIRMR_64f(const double *src, double *dst, int numIters, DaxoFirMrSpec *spec, const double *dlySrc, double *dlyDst);
DAXO_API DaxoStatus DAXOS_FIRMR_32fc(const Daxo32fc *src, Daxo32fc *dst, int numIters, DaxoFirMrSpec *spec, const Daxo32fc *dlySrc, Daxo32fc *dlyDst);
DAXO_API DaxoStatus DAXOS_FIRMR_64fc(const Daxo64fc *src, Daxo64fc *dst, int numIters, DaxoFirMrSpec *spec, const Daxo64fc *dlySrc, Daxo64fc *dlyDst);
DAXO_API DaxoStatus DAXOS_FIRMR32f_32fc(const Daxo32fc *src, Daxo32fc *dst, int numIters, DaxoFirMrSpec *spec, const Daxo32fc *dlySrc, Daxo32fc *dlyDst);
DAXO_API DaxoStatus DAXOS_FIRMR_16s(const int16_t *src, int16_t *dst, int numIters, DaxoFirMrSpec *spec, const int16_t *dlySrc, int16_t *dlyDst);
DAXO_API DaxoStatus DAXOS_FIRMR_16sc(const Daxo16sc *src, Daxo16sc *dst, int numIters, DaxoFirMrSpec *spec, const Daxo16sc *dlySrc, Daxo16sc *dlyDst);

/* ==== end FIR filters ===================================================== */


#ifdef __cplusplus
}
#endif

#endif /* DAXO_SIGNAL_H */
