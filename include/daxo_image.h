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

/* Copy the region of interest between images of one element type. C1R, C3R,
 * C4R copy every channel; AC4R copies channels 0..2 and leaves the
 * destination's channel 3 untouched; C3AC4R fills channels 0..2 of a
 * four-channel destination (channel 3 untouched); AC4C3R drops the source's
 * channel 3. 16s and 32f move bits exactly like 16u and 32s.
 * Status: 1 NULL pointer, 2 width or height < 1, 600 step < 1, 602 step not a
 * multiple of the element size (16- and 32-bit types), 603 step shorter than
 * a row of the region. */
DAXO_API DaxoStatus DAXOI_Copy_8u_C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_8u_C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_8u_C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_8u_AC4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_8u_C3AC4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_8u_AC4C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_C1R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_C3R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_C4R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_AC4R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_C3AC4R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_AC4C3R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_C1R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_C3R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_C4R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_AC4R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_C3AC4R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_AC4C3R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_C1R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_C3R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_C4R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_AC4R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_C3AC4R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_AC4C3R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_C3R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_C4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_AC4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_C3AC4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_AC4C3R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);

/* ==== end copy =========================================================== */

/* ==== convert: depth conversions ========================================= */

/* Depth conversions without scaling. Widening keeps the value; narrowing
 * saturates to the destination range; the C1Rs forms (signed to unsigned)
 * turn negative values into 0; 32s/32u to 32f round in the current mode.
 * AC4R converts channels 0..2 and leaves the destination's channel 3 as it was.
 * Status: 1 NULL pointer, 2 width or height < 1, 600 step < 1, 602 step not a
 * multiple of its image's element size (2- and 4-byte elements), 603 step
 * shorter than a row of the region. */
DAXO_API DaxoStatus DAXOI_Convert_8u16u_C1R(const uint8_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8u16u_C3R(const uint8_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8u16u_C4R(const uint8_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8u16u_AC4R(const uint8_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8u16s_C1R(const uint8_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8u16s_C3R(const uint8_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8u16s_C4R(const uint8_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8u16s_AC4R(const uint8_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8u32s_C1R(const uint8_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8u32s_C3R(const uint8_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8u32s_C4R(const uint8_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8u32s_AC4R(const uint8_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8u32f_C1R(const uint8_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8u32f_C3R(const uint8_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8u32f_C4R(const uint8_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8u32f_AC4R(const uint8_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8s8u_C1Rs(const int8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8s16s_C1R(const int8_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8s16u_C1Rs(const int8_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8s32u_C1Rs(const int8_t *pSrc, int srcStep, uint32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8s32s_C1R(const int8_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8s32s_C3R(const int8_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8s32s_C4R(const int8_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8s32s_AC4R(const int8_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8s32f_C1R(const int8_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8s32f_C3R(const int8_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8s32f_C4R(const int8_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_8s32f_AC4R(const int8_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16u8u_C1R(const uint16_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16u8u_C3R(const uint16_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16u8u_C4R(const uint16_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16u8u_AC4R(const uint16_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16u32u_C1R(const uint16_t *pSrc, int srcStep, uint32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16u32s_C1R(const uint16_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16u32s_C3R(const uint16_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16u32s_C4R(const uint16_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16u32s_AC4R(const uint16_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16u32f_C1R(const uint16_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16u32f_C3R(const uint16_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16u32f_C4R(const uint16_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16u32f_AC4R(const uint16_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16s8u_C1R(const int16_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16s8u_C3R(const int16_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16s8u_C4R(const int16_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16s8u_AC4R(const int16_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16s16u_C1Rs(const int16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16s32u_C1Rs(const int16_t *pSrc, int srcStep, uint32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16s32s_C1R(const int16_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16s32s_C3R(const int16_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16s32s_C4R(const int16_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16s32s_AC4R(const int16_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16s32f_C1R(const int16_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16s32f_C3R(const int16_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16s32f_C4R(const int16_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_16s32f_AC4R(const int16_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_32u32f_C1R(const uint32_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_32s8u_C1R(const int32_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_32s8u_C3R(const int32_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_32s8u_C4R(const int32_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_32s8u_AC4R(const int32_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_32s8s_C1R(const int32_t *pSrc, int srcStep, int8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_32s8s_C3R(const int32_t *pSrc, int srcStep, int8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_32s8s_C4R(const int32_t *pSrc, int srcStep, int8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_32s8s_AC4R(const int32_t *pSrc, int srcStep, int8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_32s32u_C1Rs(const int32_t *pSrc, int srcStep, uint32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Convert_32s32f_C1R(const int32_t *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);

/* 32f to integer with a rounding mode: 0 toward zero, 1 nearest with ties to
 * even, any other value nearest with ties away from zero. Values at or beyond
 * the destination range saturate (infinities included); NaN gives 0. The
 * checks are those of the plain conversions; roundMode is not checked. */
DAXO_API DaxoStatus DAXOI_Convert_32f8u_C1R(const float *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);
DAXO_API DaxoStatus DAXOI_Convert_32f8u_C3R(const float *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);
DAXO_API DaxoStatus DAXOI_Convert_32f8u_C4R(const float *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);
DAXO_API DaxoStatus DAXOI_Convert_32f8u_AC4R(const float *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);
DAXO_API DaxoStatus DAXOI_Convert_32f8s_C1R(const float *pSrc, int srcStep, int8_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);
DAXO_API DaxoStatus DAXOI_Convert_32f8s_C3R(const float *pSrc, int srcStep, int8_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);
DAXO_API DaxoStatus DAXOI_Convert_32f8s_C4R(const float *pSrc, int srcStep, int8_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);
DAXO_API DaxoStatus DAXOI_Convert_32f8s_AC4R(const float *pSrc, int srcStep, int8_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);
DAXO_API DaxoStatus DAXOI_Convert_32f16u_C1R(const float *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);
DAXO_API DaxoStatus DAXOI_Convert_32f16u_C3R(const float *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);
DAXO_API DaxoStatus DAXOI_Convert_32f16u_C4R(const float *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);
DAXO_API DaxoStatus DAXOI_Convert_32f16u_AC4R(const float *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);
DAXO_API DaxoStatus DAXOI_Convert_32f16s_C1R(const float *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);
DAXO_API DaxoStatus DAXOI_Convert_32f16s_C3R(const float *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);
DAXO_API DaxoStatus DAXOI_Convert_32f16s_C4R(const float *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);
DAXO_API DaxoStatus DAXOI_Convert_32f16s_AC4R(const float *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, int roundMode);

/* ==== end convert ======================================================== */

#ifdef __cplusplus
}
#endif

#endif /* DAXO_IMAGE_H */
