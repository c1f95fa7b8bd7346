/*
 * daxo_image.h - DAXO two-dimensional image primitives (libDAXO_image).
 *
 * Images are given as a pointer to the first pixel of the region, a row step
 * in bytes, and the region size (DaxoiSize {width, height} in pixels, passed
 * by value); only the region is read or written, so a region of a larger
 * image is passed by pointing at its first pixel with the larger image's
 * step. Checks run before anything is written: NULL pointer (1), region
 * size (2), steps (600, 602, 603), then the operation's own arguments.
 * Layouts: C1R/C3R/C4R interleaved channels, AC4R four channels of which the
 * fourth (alpha) is left alone, P3R/P4R planes (arrays of plane pointers),
 * IR in place (one pointer and step for source and destination), MR with an
 * 8-bit mask. Records (specifications, states, work buffers) are made by an
 * Init function and freed by the matching Release function (NULL accepted);
 * each serves one call at a time, except the resize record, which is only
 * read. Every function runs on the calling thread; calls on different data
 * may run on several threads at once.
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

/* ==== copy: masked, channel and planar copies ============================ */

/* Masked copies: within the region, only pixels whose mask byte (8u image,
 * one byte per pixel) is non-zero are copied; AC4MR copies channels 0..2 and
 * never changes the destination's channel 3. Status: 1 NULL pSrc/pDst, 2 size,
 * 600 srcStep/dstStep < 1, 1 NULL pMask, 600 maskStep < 1, 602 srcStep or
 * dstStep not a multiple of the element size, 603 a step shorter than its row
 * (the mask row is width bytes). */
DAXO_API DaxoStatus DAXOI_Copy_8u_C1MR(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_8u_C3MR(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_8u_C4MR(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_8u_AC4MR(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_16u_C1MR(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_16u_C3MR(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_16u_C4MR(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_16u_AC4MR(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_16s_C1MR(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_16s_C3MR(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_16s_C4MR(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_16s_AC4MR(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_32s_C1MR(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_32s_C3MR(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_32s_C4MR(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_32s_AC4MR(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_32f_C1MR(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_32f_C3MR(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_32f_C4MR(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);
DAXO_API DaxoStatus DAXOI_Copy_32f_AC4MR(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, const uint8_t *pMask, int maskStep);

/* Channel copies. The multi-channel side is given by a pointer to the
 * selected channel of the region's first pixel (C3CR/C4CR: both sides);
 * C3C1R/C4C1R extract that channel into a one-channel image, C1C3R/C1C4R
 * insert a one-channel image into it; other channels are unchanged. Status as
 * the plain copies; the 16- and 32-bit C3C1R forms first give 603 when
 * srcStep < 3 x width or dstStep < width (in bytes), before testing 602. */
DAXO_API DaxoStatus DAXOI_Copy_8u_C3CR(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_8u_C4CR(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_8u_C3C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_8u_C4C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_8u_C1C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_8u_C1C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_C3CR(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_C4CR(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_C3C1R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_C4C1R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_C1C3R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_C1C4R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_C3CR(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_C4CR(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_C3C1R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_C4C1R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_C1C3R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_C1C4R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_C3CR(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_C4CR(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_C3C1R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_C4C1R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_C1C3R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_C1C4R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_C3CR(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_C4CR(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_C3C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_C4C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_C1C3R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_C1C4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);

/* Planar copies: C3P3R/C4P4R split an interleaved image into 3 or 4 planes
 * sharing one step; P3C3R/P4C4R interleave them. Status: 1 NULL pSrc/pDst, 2
 * size, 600 step < 1, 1 NULL plane pointer (tested first, after pSrc/pDst, in
 * the 32-bit C4P4R forms), 602 alignment, 603 a step shorter than its row. */
DAXO_API DaxoStatus DAXOI_Copy_8u_C3P3R(const uint8_t *pSrc, int srcStep, uint8_t *const pDst[3], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_8u_C4P4R(const uint8_t *pSrc, int srcStep, uint8_t *const pDst[4], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_8u_P3C3R(const uint8_t *const pSrc[3], int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_8u_P4C4R(const uint8_t *const pSrc[4], int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_C3P3R(const uint16_t *pSrc, int srcStep, uint16_t *const pDst[3], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_C4P4R(const uint16_t *pSrc, int srcStep, uint16_t *const pDst[4], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_P3C3R(const uint16_t *const pSrc[3], int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16u_P4C4R(const uint16_t *const pSrc[4], int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_C3P3R(const int16_t *pSrc, int srcStep, int16_t *const pDst[3], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_C4P4R(const int16_t *pSrc, int srcStep, int16_t *const pDst[4], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_P3C3R(const int16_t *const pSrc[3], int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_16s_P4C4R(const int16_t *const pSrc[4], int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_C3P3R(const int32_t *pSrc, int srcStep, int32_t *const pDst[3], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_C4P4R(const int32_t *pSrc, int srcStep, int32_t *const pDst[4], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_P3C3R(const int32_t *const pSrc[3], int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32s_P4C4R(const int32_t *const pSrc[4], int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_C3P3R(const float *pSrc, int srcStep, float *const pDst[3], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_C4P4R(const float *pSrc, int srcStep, float *const pDst[4], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_P3C3R(const float *const pSrc[3], int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Copy_32f_P4C4R(const float *const pSrc[4], int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);

/* ==== end copy: masked, channel and planar copies ======================== */

/* ==== mirror: flips and transposes ======================================= */

/* Mirror selector: 0 reverses the order of the rows, 1 reverses each row, 2
 * does both, 3 transposes about the main diagonal (dst(y, x) = src(x, y)), 4
 * about the secondary diagonal (dst(y, x) = src(w-1-x, h-1-y)); 3 and 4 only
 * for the out-of-place C1R forms, where roiSize is the destination's size and
 * the source has w rows of h pixels. */
typedef int DaxoiAxis;

/* Out-of-place mirrors (source and destination must not overlap). AC4R
 * leaves the destination's channel 3 unchanged. Status: 1, 2, 600, 602; 603
 * when a step is shorter than its row (the source row is h pixels for axes 3
 * and 4); then 627 for an axis the form does not accept. */
DAXO_API DaxoStatus DAXOI_Mirror_8u_C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_8u_C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_8u_C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_8u_AC4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16u_C1R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16u_C3R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16u_C4R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16u_AC4R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16s_C1R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16s_C3R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16s_C4R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16s_AC4R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32s_C1R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32s_C3R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32s_C4R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32s_AC4R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32f_C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32f_C3R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32f_C4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32f_AC4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiAxis axis);

/* In-place mirrors (axes 0 to 2): the pixels are exchanged inside the image;
 * any pointer alignment. Status: 1, 2, 600, 602, 603, then 627. */
DAXO_API DaxoStatus DAXOI_Mirror_8u_C1IR(uint8_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_8u_C3IR(uint8_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_8u_C4IR(uint8_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_8u_AC4IR(uint8_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16u_C1IR(uint16_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16u_C3IR(uint16_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16u_C4IR(uint16_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16u_AC4IR(uint16_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16s_C1IR(int16_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16s_C3IR(int16_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16s_C4IR(int16_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_16s_AC4IR(int16_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32s_C1IR(int32_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32s_C3IR(int32_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32s_C4IR(int32_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32s_AC4IR(int32_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32f_C1IR(float *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32f_C3IR(float *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32f_C4IR(float *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);
DAXO_API DaxoStatus DAXOI_Mirror_32f_AC4IR(float *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiAxis axis);

/* ==== end mirror ========================================================= */

/* ==== swap: channel reordering ========================================== */

/* Destination channel i of each pixel = source channel dstOrder[i] of the
 * same pixel (dstOrder is read at every call; repeats allowed). AC4R keeps
 * the destination's channel 3; C4C3R drops to three channels; C3C4R: index 3
 * writes val, 4 or more keeps the destination channel. Status: 1, 2, 600, 1
 * for a NULL dstOrder, 602, 603 (source, then destination), 628 for an index
 * out of range (tested as unsigned: C3R/AC4R/C3IR 0..2; C4R/C4IR/C4C3R 0..3;
 * C3C4R refuses only negative indices). */
DAXO_API DaxoStatus DAXOI_SwapChannels_8u_C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_8u_AC4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_8u_C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_8u_C4C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_8u_C3C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder, uint8_t val);
DAXO_API DaxoStatus DAXOI_SwapChannels_16u_C3R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_16u_AC4R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_16u_C4R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_16u_C4C3R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_16u_C3C4R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder, uint16_t val);
DAXO_API DaxoStatus DAXOI_SwapChannels_16s_C3R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_16s_AC4R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_16s_C4R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_16s_C4C3R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_16s_C3C4R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder, int16_t val);
DAXO_API DaxoStatus DAXOI_SwapChannels_32s_C3R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_32s_AC4R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_32s_C4R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_32s_C4C3R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_32s_C3C4R(const int32_t *pSrc, int srcStep, int32_t *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder, int32_t val);
DAXO_API DaxoStatus DAXOI_SwapChannels_32f_C3R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_32f_AC4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_32f_C4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_32f_C4C3R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_32f_C3C4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, const int32_t *dstOrder, float val);
DAXO_API DaxoStatus DAXOI_SwapChannels_8u_C3IR(uint8_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, const int32_t *dstOrder);
DAXO_API DaxoStatus DAXOI_SwapChannels_8u_C4IR(uint8_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, const int32_t *dstOrder);

/* ==== end swap =========================================================== */

/* ==== border: copy with a wrapped border ================================= */

/* Destination pixel (x, y) = source pixel ((x - left) mod srcW, (y - top) mod
 * srcH). In place, pSrcDst points at the source, which lies at (left, top)
 * of the destination with the same step; only the border is written. Status:
 * 1; 2 for a size below 1, a negative border, srcW + left > dstW or srcH +
 * top > dstH; 600 step <= 0; 602 step not a multiple of 4; 603 a step shorter
 * than its row. Out of place, a pSrc lying exactly where the in-place form
 * keeps it (pDst + top rows + left pixels, srcStep == dstStep) gives the
 * in-place result; a destination region sharing any other byte with the
 * source region gives 625 (DAXO_STS_IN_PLACE_ERR) with nothing written. */
DAXO_API DaxoStatus DAXOI_CopyWrapBorder_32s_C1R(const int32_t *pSrc, int srcStep, DaxoiSize srcRoiSize, int32_t *pDst, int dstStep, DaxoiSize dstRoiSize, int topBorderHeight, int leftBorderWidth);
DAXO_API DaxoStatus DAXOI_CopyWrapBorder_32s_C1IR(int32_t *pSrcDst, int srcDstStep, DaxoiSize srcRoiSize, DaxoiSize dstRoiSize, int topBorderHeight, int leftBorderWidth);
DAXO_API DaxoStatus DAXOI_CopyWrapBorder_32f_C1R(const float *pSrc, int srcStep, DaxoiSize srcRoiSize, float *pDst, int dstStep, DaxoiSize dstRoiSize, int topBorderHeight, int leftBorderWidth);
DAXO_API DaxoStatus DAXOI_CopyWrapBorder_32f_C1IR(float *pSrcDst, int srcDstStep, DaxoiSize srcRoiSize, DaxoiSize dstRoiSize, int topBorderHeight, int leftBorderWidth);

/* ==== end border ========================================================= */

/* ==== resize: bilinear resize of 8-bit colour images ===================== */

/* Offset of a destination tile (x a column, y a row). */
typedef struct { int x; int y; } DaxoiPoint;

/* Border types of the resize: replicate the edge, except on the sides flagged
 * as present in memory, whose rows or columns just outside the source are
 * read. Accepted: 0x01, 0x11, 0x21, 0x41, 0x81, 0x51, 0x61, 0x91, 0xA1, 0x71,
 * 0xB1, 0xD1, 0xE1, 0xF1 and 0xF0 (all sides, same as 0xF1). */
enum {
    DAXOI_BORDER_REPLICATE     = 0x01,
    DAXOI_BORDER_IN_MEM_TOP    = 0x10,
    DAXOI_BORDER_IN_MEM_BOTTOM = 0x20,
    DAXOI_BORDER_IN_MEM_LEFT   = 0x40,
    DAXOI_BORDER_IN_MEM_RIGHT  = 0x80,
    DAXOI_BORDER_IN_MEM        = 0xF0
};

/* Resize record: header, then the tables yIndex, xIndex, yFrac, xWeights in
 * the same block. Weights are in units of 1/16384; xWeights holds 16384 - fx,
 * fx, 16384 - fx, fx per column. Made by the Init function, only read by the
 * resize, freed by the Release function. */
typedef struct DaxoiResizeLinearSpec {
    double xScale;           /* srcWidth / dstWidth */
    double yScale;           /* srcHeight / dstHeight */
    int32_t srcWidth, srcHeight;
    int32_t dstWidth, dstHeight;
    int32_t firstCol;        /* first column whose source coordinate is >= 0 */
    int32_t firstRow;
    int32_t lastCol;         /* first column whose coordinate is >= srcWidth - 1 */
    int32_t lastRow;
    int32_t *yIndex;         /* [dstHeight] source row y0 */
    int32_t *xIndex;         /* [dstWidth] source column x0 */
    int16_t *yFrac;          /* [dstHeight] weight of row y0 + 1 */
    int16_t *xWeights;       /* [4 * dstWidth] */
} DaxoiResizeLinearSpec;

/* Status: 1 NULL ppSpec; 606 a size of 0; 2 a negative size or a source one
 * pixel wide or high; 608 a destination too large for the record; 9 failed
 * allocation (*ppSpec NULL). */
DAXO_API DaxoStatus DAXOI_ResizeLinearInit_8u(DaxoiSize srcSize, DaxoiSize dstSize, DaxoiResizeLinearSpec **ppSpec);

/* Computes the tile of dstSize at dstOffset of the record's destination
 * (clipped at its right and bottom edges). pDst points at the tile's first
 * pixel, pSrc at source pixel (floor(x * srcW / dstW), floor(y * srcH / dstH))
 * of the offset. pBorderValue must not be NULL but is not read. Status: 1;
 * 606 a tile size of 0; 610 border type; 2 negative tile size; 600 a step
 * shorter than the record's source or destination row; 607 an offset outside
 * the destination (negative included); 309 a tile larger than the
 * destination; 625 (DAXO_STS_IN_PLACE_ERR) with nothing written when the
 * tile shares a byte with the source rectangle from the first to the last
 * row and column it reads (one row or column outside the source included
 * on the sides flagged as in memory), the rows and columns between those it
 * reads included: an 8x8 to 2x2 resize reads rows 1, 2, 5 and 6, and a tile
 * over rows 3 and 4 gets 625. */
DAXO_API DaxoStatus DAXOI_ResizeLinear_8u_C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiPoint dstOffset, DaxoiSize dstSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, const DaxoiResizeLinearSpec *pSpec);
DAXO_API DaxoStatus DAXOI_ResizeLinear_8u_C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiPoint dstOffset, DaxoiSize dstSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, const DaxoiResizeLinearSpec *pSpec);
/* Frees a record (NULL accepted); returns 0. */
DAXO_API DaxoStatus DAXOI_ResizeLinearRelease_8u(DaxoiResizeLinearSpec *pSpec);

/* ==== end resize ========================================================= */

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

/* ==== stats: thresholds, extremes, means, histograms ===================== */

/* Histogram specification (DAXOI_HistogramInit / UniformInit), held by pointer. */
typedef struct DaxoiHistogramSpec DaxoiHistogramSpec;
#define DAXOI_HISTOGRAM_SPEC_ID 0x14CD9762

/* Thresholds. GT / LT clamp every colour element above (below) its channel's
 * threshold to the threshold; GTVal / LTVal replace it by the channel's value;
 * LTValGTVal replaces values below thresholdLT by valueLT and values above
 * thresholdGT by valueGT; with one level for both (thresholdLT ==
 * thresholdGT) values equal to the level keep their value, so the result is
 * not two-valued. 32f compares are ordered: a NaN element (or a NaN
 * threshold) always takes the replacement, equal zeros keep their sign. AC4
 * forms never read or change alpha (out of place the destination's alpha
 * stays as it was). C3/AC4 parameter arrays hold 3 values, C4 arrays 4.
 * In place means pSrc == pDst with equal steps; other overlaps are undefined.
 * The dispatchers take a DaxoCmpOp last: DAXO_CMP_LESS calls the LT form,
 * DAXO_CMP_GREATER the GT form, anything else returns 605 at once.
 * Status: 1 NULL pointer, 2 width or height < 1, 600 step < 1, 1 NULL
 * parameter array, 602 step not a multiple of the element size, 5 (two-sided)
 * thresholdLT above thresholdGT in some channel, 603 step shorter than a row;
 * in this order, except that the 8u C1R and C3R two-sided forms test 603
 * before 5. */
DAXO_API DaxoStatus DAXOI_Threshold_GT_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, uint8_t threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, uint8_t threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_16u_C1R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, uint16_t threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_16u_C1R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, uint16_t threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int16_t threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int16_t threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_32f_C1R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_32f_C1R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_16u_C3R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_16u_C3R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_16s_C3R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_16s_C3R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_32f_C3R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_32f_C3R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_8u_AC4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_8u_AC4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_16u_AC4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_16u_AC4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_16s_AC4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_16s_AC4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_32f_AC4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_32f_AC4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_8u_C1IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, uint8_t threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_8u_C1IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, uint8_t threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_16u_C1IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, uint16_t threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_16u_C1IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, uint16_t threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_16s_C1IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, int16_t threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_16s_C1IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, int16_t threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_32f_C1IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, float threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_32f_C1IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, float threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_8u_C3IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_8u_C3IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_16u_C3IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_16u_C3IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_16s_C3IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_16s_C3IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_32f_C3IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_32f_C3IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_8u_AC4IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_8u_AC4IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_16u_AC4IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_16u_AC4IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_16s_AC4IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_16s_AC4IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GT_32f_AC4IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_LT_32f_AC4IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* threshold);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, uint8_t threshold, uint8_t value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, uint8_t threshold, uint8_t value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16u_C1R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, uint16_t threshold, uint16_t value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16u_C1R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, uint16_t threshold, uint16_t value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int16_t threshold, int16_t value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int16_t threshold, int16_t value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_32f_C1R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float threshold, float value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_32f_C1R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float threshold, float value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16u_C3R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16u_C3R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16s_C3R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16s_C3R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_32f_C3R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* threshold, const float* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_32f_C3R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* threshold, const float* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_8u_AC4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_8u_AC4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16u_AC4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16u_AC4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16s_AC4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16s_AC4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_32f_AC4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* threshold, const float* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_32f_AC4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* threshold, const float* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_8u_C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_8u_C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16u_C4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16u_C4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16s_C4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16s_C4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_32f_C4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* threshold, const float* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_32f_C4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* threshold, const float* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_8u_C1IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, uint8_t threshold, uint8_t value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_8u_C1IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, uint8_t threshold, uint8_t value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16u_C1IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, uint16_t threshold, uint16_t value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16u_C1IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, uint16_t threshold, uint16_t value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16s_C1IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, int16_t threshold, int16_t value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16s_C1IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, int16_t threshold, int16_t value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_32f_C1IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, float threshold, float value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_32f_C1IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, float threshold, float value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_8u_C3IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_8u_C3IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16u_C3IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16u_C3IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16s_C3IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16s_C3IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_32f_C3IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* threshold, const float* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_32f_C3IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* threshold, const float* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_8u_AC4IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_8u_AC4IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16u_AC4IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16u_AC4IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16s_AC4IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16s_AC4IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_32f_AC4IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* threshold, const float* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_32f_AC4IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* threshold, const float* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_8u_C4IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_8u_C4IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16u_C4IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16u_C4IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_16s_C4IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_16s_C4IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value);
DAXO_API DaxoStatus DAXOI_Threshold_GTVal_32f_C4IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* threshold, const float* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTVal_32f_C4IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* threshold, const float* value);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, uint8_t thresholdLT, uint8_t valueLT, uint8_t thresholdGT, uint8_t valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_16u_C1R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, uint16_t thresholdLT, uint16_t valueLT, uint16_t thresholdGT, uint16_t valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int16_t thresholdLT, int16_t valueLT, int16_t thresholdGT, int16_t valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_32f_C1R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float thresholdLT, float valueLT, float thresholdGT, float valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* thresholdLT, const uint8_t* valueLT, const uint8_t* thresholdGT, const uint8_t* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_16u_C3R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* thresholdLT, const uint16_t* valueLT, const uint16_t* thresholdGT, const uint16_t* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_16s_C3R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* thresholdLT, const int16_t* valueLT, const int16_t* thresholdGT, const int16_t* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_32f_C3R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* thresholdLT, const float* valueLT, const float* thresholdGT, const float* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_8u_AC4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* thresholdLT, const uint8_t* valueLT, const uint8_t* thresholdGT, const uint8_t* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_16u_AC4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* thresholdLT, const uint16_t* valueLT, const uint16_t* thresholdGT, const uint16_t* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_16s_AC4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* thresholdLT, const int16_t* valueLT, const int16_t* thresholdGT, const int16_t* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_32f_AC4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* thresholdLT, const float* valueLT, const float* thresholdGT, const float* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_8u_C1IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, uint8_t thresholdLT, uint8_t valueLT, uint8_t thresholdGT, uint8_t valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_16u_C1IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, uint16_t thresholdLT, uint16_t valueLT, uint16_t thresholdGT, uint16_t valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_16s_C1IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, int16_t thresholdLT, int16_t valueLT, int16_t thresholdGT, int16_t valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_32f_C1IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, float thresholdLT, float valueLT, float thresholdGT, float valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_8u_C3IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* thresholdLT, const uint8_t* valueLT, const uint8_t* thresholdGT, const uint8_t* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_16u_C3IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* thresholdLT, const uint16_t* valueLT, const uint16_t* thresholdGT, const uint16_t* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_16s_C3IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* thresholdLT, const int16_t* valueLT, const int16_t* thresholdGT, const int16_t* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_32f_C3IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* thresholdLT, const float* valueLT, const float* thresholdGT, const float* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_8u_AC4IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* thresholdLT, const uint8_t* valueLT, const uint8_t* thresholdGT, const uint8_t* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_16u_AC4IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* thresholdLT, const uint16_t* valueLT, const uint16_t* thresholdGT, const uint16_t* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_16s_AC4IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* thresholdLT, const int16_t* valueLT, const int16_t* thresholdGT, const int16_t* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_LTValGTVal_32f_AC4IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* thresholdLT, const float* valueLT, const float* thresholdGT, const float* valueGT);
DAXO_API DaxoStatus DAXOI_Threshold_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, uint8_t threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_16u_C1R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, uint16_t threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int16_t threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_32f_C1R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_16u_C3R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_16s_C3R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_32f_C3R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_8u_AC4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_16u_AC4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_16s_AC4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_32f_AC4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_8u_C1IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, uint8_t threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_16u_C1IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, uint16_t threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_16s_C1IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, int16_t threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_32f_C1IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, float threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_8u_C3IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_16u_C3IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_16s_C3IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_32f_C3IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_8u_AC4IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_16u_AC4IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_16s_AC4IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_32f_AC4IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* threshold, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, uint8_t threshold, uint8_t value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_16u_C1R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, uint16_t threshold, uint16_t value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int16_t threshold, int16_t value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_32f_C1R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float threshold, float value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_16u_C3R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_16s_C3R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_32f_C3R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* threshold, const float* value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_8u_AC4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_16u_AC4R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_16s_AC4R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_32f_AC4R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, const float* threshold, const float* value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_8u_C1IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, uint8_t threshold, uint8_t value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_16u_C1IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, uint16_t threshold, uint16_t value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_16s_C1IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, int16_t threshold, int16_t value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_32f_C1IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, float threshold, float value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_8u_C3IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_16u_C3IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_16s_C3IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_32f_C3IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* threshold, const float* value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_8u_AC4IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint8_t* threshold, const uint8_t* value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_16u_AC4IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const uint16_t* threshold, const uint16_t* value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_16s_AC4IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, const int16_t* threshold, const int16_t* value, DaxoCmpOp cmpOp);
DAXO_API DaxoStatus DAXOI_Threshold_Val_32f_AC4IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, const float* threshold, const float* value, DaxoCmpOp cmpOp);

/* Per-channel maximum / minimum of the region (AC4: channels 0..2). 32f skips
 * NaN pixels and orders -0 below +0; the result starts from -FLT_MAX (Max) or
 * +FLT_MAX (Min), so an all-NaN or all-infinite image gives that start value,
 * except DAXOI_Min_32f_C4R, where a NaN pixel makes its channel NaN.
 * Status: 1, 2, 600, 602 (16-bit and 32f), 603. */
DAXO_API DaxoStatus DAXOI_Max_8u_C1R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, uint8_t* pMax);
DAXO_API DaxoStatus DAXOI_Max_16u_C1R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, uint16_t* pMax);
DAXO_API DaxoStatus DAXOI_Max_16s_C1R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, int16_t* pMax);
DAXO_API DaxoStatus DAXOI_Max_32f_C1R(const float* pSrc, int srcStep, DaxoiSize roiSize, float* pMax);
DAXO_API DaxoStatus DAXOI_Max_8u_C3R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, uint8_t* pMax);
DAXO_API DaxoStatus DAXOI_Max_16u_C3R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, uint16_t* pMax);
DAXO_API DaxoStatus DAXOI_Max_16s_C3R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, int16_t* pMax);
DAXO_API DaxoStatus DAXOI_Max_32f_C3R(const float* pSrc, int srcStep, DaxoiSize roiSize, float* pMax);
DAXO_API DaxoStatus DAXOI_Max_8u_AC4R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, uint8_t* pMax);
DAXO_API DaxoStatus DAXOI_Max_16u_AC4R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, uint16_t* pMax);
DAXO_API DaxoStatus DAXOI_Max_16s_AC4R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, int16_t* pMax);
DAXO_API DaxoStatus DAXOI_Max_32f_AC4R(const float* pSrc, int srcStep, DaxoiSize roiSize, float* pMax);
DAXO_API DaxoStatus DAXOI_Max_8u_C4R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, uint8_t* pMax);
DAXO_API DaxoStatus DAXOI_Max_16u_C4R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, uint16_t* pMax);
DAXO_API DaxoStatus DAXOI_Max_16s_C4R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, int16_t* pMax);
DAXO_API DaxoStatus DAXOI_Max_32f_C4R(const float* pSrc, int srcStep, DaxoiSize roiSize, float* pMax);
DAXO_API DaxoStatus DAXOI_Min_8u_C1R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, uint8_t* pMin);
DAXO_API DaxoStatus DAXOI_Min_16u_C1R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, uint16_t* pMin);
DAXO_API DaxoStatus DAXOI_Min_16s_C1R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, int16_t* pMin);
DAXO_API DaxoStatus DAXOI_Min_32f_C1R(const float* pSrc, int srcStep, DaxoiSize roiSize, float* pMin);
DAXO_API DaxoStatus DAXOI_Min_8u_C3R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, uint8_t* pMin);
DAXO_API DaxoStatus DAXOI_Min_16u_C3R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, uint16_t* pMin);
DAXO_API DaxoStatus DAXOI_Min_16s_C3R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, int16_t* pMin);
DAXO_API DaxoStatus DAXOI_Min_32f_C3R(const float* pSrc, int srcStep, DaxoiSize roiSize, float* pMin);
DAXO_API DaxoStatus DAXOI_Min_8u_AC4R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, uint8_t* pMin);
DAXO_API DaxoStatus DAXOI_Min_16u_AC4R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, uint16_t* pMin);
DAXO_API DaxoStatus DAXOI_Min_16s_AC4R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, int16_t* pMin);
DAXO_API DaxoStatus DAXOI_Min_32f_AC4R(const float* pSrc, int srcStep, DaxoiSize roiSize, float* pMin);
DAXO_API DaxoStatus DAXOI_Min_8u_C4R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, uint8_t* pMin);
DAXO_API DaxoStatus DAXOI_Min_16u_C4R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, uint16_t* pMin);
DAXO_API DaxoStatus DAXOI_Min_16s_C4R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, int16_t* pMin);
DAXO_API DaxoStatus DAXOI_Min_32f_C4R(const float* pSrc, int srcStep, DaxoiSize roiSize, float* pMin);

/* Means, one double per channel (C3R 3, C4R 4). The 32f plain means sum in
 * single precision unless hint is DAXO_HINT_ACCURATE. C1MR averages the pixels
 * whose mask byte is non-zero; C3CMR channel coi (1..3) of those pixels. A
 * masked mean with no selected pixel returns status 0 with NaN (8u, 16u) or
 * +0.0 (32f). C3CMR requires maskStep >= 3 x width.
 * Status: 1, 2, 600, 602, 604 (coi), 603, in this order. */
/* Histograms. Bin k of channel c counts the values v with level[k] <= v <
 * level[k+1]. Init copies the given levels (integer types: rounded up);
 * UniformInit spaces nLevels levels from lower to upper. The specification is
 * working storage: one histogram call at a time per specification. A bin that
 * would pass 2^31 - 1 stays there. Histogram_*: 611 when the specification has
 * fewer channels than the layout, 21 when pSpec is no histogram
 * specification. Init status: 22 type, 611 channels, 1 NULL, 612 fewer than 2
 * levels, 18 decreasing levels or lower > upper, 202 more than 50,000,000
 * levels, 9 allocation. */
/* CountInRange adds to counts[c] the pixels with lower[c] <= v <= upper[c]
 * (a counter stops at 2^31 - 1); 18 when a lower bound is above its upper one.
 * Otsu writes the level maximising the between-class variance; when no level
 * gives a positive variance (e.g. a single-valued region) *pThreshold is left
 * as it was and the status is 0. */
DAXO_API DaxoStatus DAXOI_Mean_8u_C1R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean);
DAXO_API DaxoStatus DAXOI_Mean_8u_C3R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean);
DAXO_API DaxoStatus DAXOI_Mean_8u_C4R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean);
DAXO_API DaxoStatus DAXOI_Mean_16u_C1R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean);
DAXO_API DaxoStatus DAXOI_Mean_16u_C3R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean);
DAXO_API DaxoStatus DAXOI_Mean_16u_C4R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean);
DAXO_API DaxoStatus DAXOI_Mean_16s_C1R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean);
DAXO_API DaxoStatus DAXOI_Mean_16s_C3R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean);
DAXO_API DaxoStatus DAXOI_Mean_16s_C4R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, double* pMean);
DAXO_API DaxoStatus DAXOI_Mean_32f_C1R(const float* pSrc, int srcStep, DaxoiSize roiSize, double* pMean, DaxoHint hint);
DAXO_API DaxoStatus DAXOI_Mean_32f_C3R(const float* pSrc, int srcStep, DaxoiSize roiSize, double* pMean, DaxoHint hint);
DAXO_API DaxoStatus DAXOI_Mean_32f_C4R(const float* pSrc, int srcStep, DaxoiSize roiSize, double* pMean, DaxoHint hint);
DAXO_API DaxoStatus DAXOI_Mean_8u_C1MR(const uint8_t* pSrc, int srcStep, const uint8_t* pMask, int maskStep, DaxoiSize roiSize, double* pMean);
DAXO_API DaxoStatus DAXOI_Mean_8u_C3CMR(const uint8_t* pSrc, int srcStep, const uint8_t* pMask, int maskStep, DaxoiSize roiSize, int coi, double* pMean);
DAXO_API DaxoStatus DAXOI_Mean_16u_C1MR(const uint16_t* pSrc, int srcStep, const uint8_t* pMask, int maskStep, DaxoiSize roiSize, double* pMean);
DAXO_API DaxoStatus DAXOI_Mean_16u_C3CMR(const uint16_t* pSrc, int srcStep, const uint8_t* pMask, int maskStep, DaxoiSize roiSize, int coi, double* pMean);
DAXO_API DaxoStatus DAXOI_Mean_32f_C1MR(const float* pSrc, int srcStep, const uint8_t* pMask, int maskStep, DaxoiSize roiSize, double* pMean);
DAXO_API DaxoStatus DAXOI_Mean_32f_C3CMR(const float* pSrc, int srcStep, const uint8_t* pMask, int maskStep, DaxoiSize roiSize, int coi, double* pMean);
DAXO_API DaxoStatus DAXOI_HistogramInit(DaxoDataType dataType, const float* const* pLevels, const int* nLevels, int nChannels, DaxoiHistogramSpec** ppSpec);
DAXO_API DaxoStatus DAXOI_HistogramUniformInit(DaxoDataType dataType, const float* lowerLevel, const float* upperLevel, const int* nLevels, int nChannels, DaxoiHistogramSpec** ppSpec);
DAXO_API DaxoStatus DAXOI_HistogramGetLevels(const DaxoiHistogramSpec* pSpec, float* const* pLevels);
DAXO_API DaxoStatus DAXOI_HistogramRelease(DaxoiHistogramSpec* pSpec);
DAXO_API DaxoStatus DAXOI_Histogram_8u_C1R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* pHist, DaxoiHistogramSpec* pSpec);
DAXO_API DaxoStatus DAXOI_Histogram_16u_C1R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* pHist, DaxoiHistogramSpec* pSpec);
DAXO_API DaxoStatus DAXOI_Histogram_16s_C1R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* pHist, DaxoiHistogramSpec* pSpec);
DAXO_API DaxoStatus DAXOI_Histogram_32f_C1R(const float* pSrc, int srcStep, DaxoiSize roiSize, int32_t* pHist, DaxoiHistogramSpec* pSpec);
DAXO_API DaxoStatus DAXOI_Histogram_8u_C3R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec);
DAXO_API DaxoStatus DAXOI_Histogram_16u_C3R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec);
DAXO_API DaxoStatus DAXOI_Histogram_16s_C3R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec);
DAXO_API DaxoStatus DAXOI_Histogram_32f_C3R(const float* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec);
DAXO_API DaxoStatus DAXOI_Histogram_8u_C4R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec);
DAXO_API DaxoStatus DAXOI_Histogram_16u_C4R(const uint16_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec);
DAXO_API DaxoStatus DAXOI_Histogram_16s_C4R(const int16_t* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec);
DAXO_API DaxoStatus DAXOI_Histogram_32f_C4R(const float* pSrc, int srcStep, DaxoiSize roiSize, int32_t* const* pHist, DaxoiHistogramSpec* pSpec);
DAXO_API DaxoStatus DAXOI_CountInRange_8u_C1R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, int* counts, uint8_t lowerBound, uint8_t upperBound);
DAXO_API DaxoStatus DAXOI_CountInRange_8u_C3R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, int* counts, const uint8_t* lowerBound, const uint8_t* upperBound);
DAXO_API DaxoStatus DAXOI_CountInRange_8u_AC4R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, int* counts, const uint8_t* lowerBound, const uint8_t* upperBound);
DAXO_API DaxoStatus DAXOI_CountInRange_32f_C1R(const float* pSrc, int srcStep, DaxoiSize roiSize, int* counts, float lowerBound, float upperBound);
DAXO_API DaxoStatus DAXOI_CountInRange_32f_C3R(const float* pSrc, int srcStep, DaxoiSize roiSize, int* counts, const float* lowerBound, const float* upperBound);
DAXO_API DaxoStatus DAXOI_CountInRange_32f_AC4R(const float* pSrc, int srcStep, DaxoiSize roiSize, int* counts, const float* lowerBound, const float* upperBound);
DAXO_API DaxoStatus DAXOI_ComputeThreshold_Otsu_8u_C1R(const uint8_t* pSrc, int srcStep, DaxoiSize roiSize, uint8_t* pThreshold);

/* ==== end stats ========================================================== */

/* ==== colour: RGB to YCbCr, YUV and grey ================================= */

/* RGB (or BGR) to BT.601 studio-range YCbCr and to analog YUV, 4:4:4, 4:2:2
 * and 4:2:0, and between colour and grey. Every byte of the result is fixed:
 * vector blocks and the remaining pixels of a row may use formulas that differ
 * in the last bit, and each function fixes which columns take which. Planar
 * images are arrays of plane pointers; the 4:2:2 and 4:2:0 planar forms take
 * one step per plane (Y, then the two chroma planes, whose rows need only the
 * chroma samples: floor(w/2), or ceil(w/2) where a lone last pixel gets its
 * own). Forms without the final R take no steps: contiguous images.
 * AC4 sources: the fourth byte is not read; AC4 destinations keep it.
 * Status: 1 NULL pointer, 2 size too small (below 1, below 2 for planar
 * 4:2:0, a width of 1 for the BGR 4:2:2 forms), 600 step < 1, 602 step not a
 * multiple of the sample size, 603 step shorter than a row; the order of the
 * tests differs by family. Odd sizes: 308 (ODD_SIZE_WARN) or, for BGR to
 * YCbCr 4:2:0, 601 after the even part was converted. */
DAXO_API DaxoStatus DAXOI_RGBToYCbCr_8u_C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToYCbCr_8u_AC4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToYCbCr_8u_C3P3R(const uint8_t *pSrc, int srcStep, uint8_t *const pDst[3], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToYCbCr_8u_AC4P3R(const uint8_t *pSrc, int srcStep, uint8_t *const pDst[3], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToYCbCr_8u_P3R(const uint8_t *const pSrc[3], int srcStep, uint8_t *const pDst[3], int dstStep, DaxoiSize roiSize);

DAXO_API DaxoStatus DAXOI_RGBToYCbCr422_8u_C3C2R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToYCbCr422_8u_C3P3R(const uint8_t *pSrc, int srcStep, uint8_t *const pDst[3], const int dstStep[3], DaxoiSize roiSize);
/* P3C2R: a destination region sharing a byte with a plane's region gives 625
 * (DAXO_STS_IN_PLACE_ERR) with nothing written, after the other checks. */
DAXO_API DaxoStatus DAXOI_RGBToYCbCr422_8u_P3C2R(const uint8_t *const pSrc[3], int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToYCrCb422_8u_C3C2R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
/* P3C2R: as RGBToYCbCr422_8u_P3C2R, 625 for a destination over a plane. */
DAXO_API DaxoStatus DAXOI_RGBToYCrCb422_8u_P3C2R(const uint8_t *const pSrc[3], int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_BGRToYCbCr422_8u_C3C2R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_BGRToYCbCr422_8u_AC4C2R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
/* BGR to YCbCr 4:2:0 exists for BGR sources only (no RGB form): Y of every
 * pixel, Cb and Cr of each 2x2 quad from the quad's mean colour, planes with
 * one step each (chroma rows of floor(w/2) samples). An odd width or height
 * converts the even part and then returns 601 (DAXO_STS_ODD_SIZE_ERR). */
DAXO_API DaxoStatus DAXOI_BGRToYCbCr420_8u_C3P3R(const uint8_t *pSrc, int srcStep, uint8_t *const pDst[3], const int dstStep[3], DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_BGRToYCbCr420_8u_AC4P3R(const uint8_t *pSrc, int srcStep, uint8_t *const pDst[3], const int dstStep[3], DaxoiSize roiSize);
/* Co-sited CbYCr 4:2:2 (Cb Y0 Cr Y1) with a [1 2 1]/4 chroma filter; the
 * Gamma form first maps every byte through the BT.709 transfer curve. */
DAXO_API DaxoStatus DAXOI_RGBToCbYCr422_8u_C3C2R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToCbYCr422Gamma_8u_C3C2R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);

DAXO_API DaxoStatus DAXOI_RGBToYUV_8u_C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToYUV_8u_AC4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToYUV_8u_C3P3R(const uint8_t *pSrc, int srcStep, uint8_t *const pDst[3], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToYUV_8u_AC4P4R(const uint8_t *pSrc, int srcStep, uint8_t *const pDst[4], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToYUV_8u_P3R(const uint8_t *const pSrc[3], int srcStep, uint8_t *const pDst[3], int dstStep, DaxoiSize roiSize);

DAXO_API DaxoStatus DAXOI_RGBToYUV420_8u_P3R(const uint8_t *const pSrc[3], int srcStep, uint8_t *const pDst[3], const int dstStep[3], DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToYUV420_8u_P3(const uint8_t *const pSrc[3], uint8_t *const pDst[3], DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToYUV420_8u_C3P3R(const uint8_t *pSrc, int srcStep, uint8_t *const pDst[3], const int dstStep[3], DaxoiSize roiSize);
/* A plane sharing a byte with the packed source gives 625 (DAXO_STS_IN_PLACE_ERR)
 * with nothing written, after the other checks. */
DAXO_API DaxoStatus DAXOI_RGBToYUV420_8u_C3P3(const uint8_t *pSrc, uint8_t *const pDst[3], DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_BGRToYUV420_8u_AC4P3R(const uint8_t *pSrc, int srcStep, uint8_t *const pDst[3], const int dstStep[3], DaxoiSize roiSize);

DAXO_API DaxoStatus DAXOI_RGBToYUV422_8u_C3C2R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
/* C3P3R takes one pair of arithmetic forms when srcStep and all three
 * dstStep are multiples of 16 and another otherwise, so the same pixels can
 * give other bytes with other padding: Y and U can differ by one, V by one
 * and rarely by two. Each form is the prescribed one for its case. */
DAXO_API DaxoStatus DAXOI_RGBToYUV422_8u_C3P3R(const uint8_t *pSrc, int srcStep, uint8_t *const pDst[3], const int dstStep[3], DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToYUV422_8u_C3P3(const uint8_t *pSrc, uint8_t *const pDst[3], DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToYUV422_8u_P3R(const uint8_t *const pSrc[3], int srcStep, uint8_t *const pDst[3], const int dstStep[3], DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToYUV422_8u_P3(const uint8_t *const pSrc[3], uint8_t *const pDst[3], DaxoiSize roiSize);

/* YCbCr (BT.601 studio range; _709CSC: BT.709) and analog YUV back to RGB,
 * BGR and grey, from 4:4:4, 4:2:2 (packed byte orders Y0 Cb Y1 Cr, Y0 Cr Y1
 * Cb, Cb Y0 Cr Y1, and planes with one step each) and 4:2:0 planes, and
 * from one contiguous I420 frame. Every byte is fixed: the vector blocks
 * and the rest of a row may use formulas that differ by one, each function
 * fixes which columns take which. A 4:2:2 row of odd width converts its
 * last pixel too: from packed sources with its own chroma byte and the other
 * component of the previous pair (neutral 128 in a one-pixel row; nothing
 * before the row is read), from planar YCbCr with the last pair's chroma.
 * Chroma plane steps need only the chroma samples of a row: floor(w/2) for
 * YCbCr 4:2:2 and YUV 4:2:0, ceil(w/2) for YUV 4:2:2. P3C4R / C2C4R /
 * C3C4R forms write `alpha` into the fourth byte; the AC4R forms of the
 * 4:4:4 conversions keep it, the YUV420/YUV422 P3AC4R forms write 0 into it.
 * Status 1, 2, 600, 603 in each family's order. An odd 4:2:2 width returns
 * 308 from the YCrCb422, CbYCr422 and YCbCr422ToBGR packed forms and the
 * YCrCb422 planes form, 0 elsewhere; YCbCr422ToBGR_C2C3R/C2C4R and the
 * planar YCbCr 4:2:2 forms refuse a width of 1 (2). YUV 4:2:0 converts the
 * even part of an odd size and returns 308; the I420 forms refuse an odd
 * size with 601 before converting. Source and
 * destination must not overlap, except an exact in-place call (same pointer
 * and step) of the packed 4:4:4 C3R and AC4R forms. */
DAXO_API DaxoStatus DAXOI_YCbCrToRGB_8u_P3C3R(const uint8_t *const pSrc[3], int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YCbCrToRGB_8u_C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YCbCrToRGB_8u_AC4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YCbCrToRGB_8u_P3R(const uint8_t *const pSrc[3], int srcStep, uint8_t *const pDst[3], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YCbCrToRGB_8u_P3C4R(const uint8_t *const pSrc[3], int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha);
DAXO_API DaxoStatus DAXOI_YCbCrToBGR_8u_P3C3R(const uint8_t *const pSrc[3], int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YCbCrToBGR_8u_P3C4R(const uint8_t *const pSrc[3], int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha);
DAXO_API DaxoStatus DAXOI_YCbCrToBGR_709CSC_8u_P3C3R(const uint8_t *const pSrc[3], int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YCbCrToBGR_709CSC_8u_P3C4R(const uint8_t *const pSrc[3], int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha);

DAXO_API DaxoStatus DAXOI_YCbCr422ToBGR_8u_C2C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YCbCr422ToBGR_8u_C2C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha);
DAXO_API DaxoStatus DAXOI_YCbCr422ToBGR_8u_P3C3R(const uint8_t *const pSrc[3], const int srcStep[3], uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YCbCr422ToGray_8u_C2C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YCbCr422ToRGB_8u_C2C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YCbCr422ToRGB_8u_C2C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha);
DAXO_API DaxoStatus DAXOI_YCbCr422ToRGB_8u_C2P3R(const uint8_t *pSrc, int srcStep, uint8_t *const pDst[3], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YCbCr422ToRGB_8u_P3C3R(const uint8_t *const pSrc[3], const int srcStep[3], uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YCrCb422ToBGR_8u_C2C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YCrCb422ToBGR_8u_C2C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha);
DAXO_API DaxoStatus DAXOI_YCrCb422ToRGB_8u_C2C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YCrCb422ToRGB_8u_C2C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha);
DAXO_API DaxoStatus DAXOI_YCrCb422ToRGB_8u_C2P3R(const uint8_t *pSrc, int srcStep, uint8_t *const pDst[3], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_CbYCr422ToRGB_8u_C2C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);

DAXO_API DaxoStatus DAXOI_YCbCrI420ToBGR24_8u(const uint8_t *pSrc, uint8_t *pDst, int width, int height);
DAXO_API DaxoStatus DAXOI_YCbCrI420ToRGB24_8u(const uint8_t *pSrc, uint8_t *pDst, int width, int height);

DAXO_API DaxoStatus DAXOI_YUVToRGB_8u_C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YUVToRGB_8u_AC4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YUVToRGB_8u_C3C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, uint8_t alpha);
DAXO_API DaxoStatus DAXOI_YUVToRGB_8u_P3C3R(const uint8_t *const pSrc[3], int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YUVToRGB_8u_P3R(const uint8_t *const pSrc[3], int srcStep, uint8_t *const pDst[3], int dstStep, DaxoiSize roiSize);

DAXO_API DaxoStatus DAXOI_YUV420ToBGR_8u_P3C3R(const uint8_t *const pSrc[3], const int srcStep[3], uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YUV420ToRGB_8u_P3C3R(const uint8_t *const pSrc[3], const int srcStep[3], uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YUV420ToRGB_8u_P3C3(const uint8_t *const pSrc[3], uint8_t *pDst, DaxoiSize roiSize);
/* Writes 0 into the fourth byte of every pixel. */
DAXO_API DaxoStatus DAXOI_YUV420ToRGB_8u_P3AC4R(const uint8_t *const pSrc[3], const int srcStep[3], uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YUV420ToRGB_8u_P3R(const uint8_t *const pSrc[3], const int srcStep[3], uint8_t *const pDst[3], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YUV420ToRGB_8u_P3(const uint8_t *const pSrc[3], uint8_t *const pDst[3], DaxoiSize roiSize);

DAXO_API DaxoStatus DAXOI_YUV422ToRGB_8u_C2C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YUV422ToRGB_8u_P3C3R(const uint8_t *const pSrc[3], const int srcStep[3], uint8_t *pDst, int dstStep, DaxoiSize roiSize);
/* Writes 0 into the fourth byte of every pixel. */
DAXO_API DaxoStatus DAXOI_YUV422ToRGB_8u_P3AC4R(const uint8_t *const pSrc[3], const int srcStep[3], uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YUV422ToRGB_8u_P3R(const uint8_t *const pSrc[3], const int srcStep[3], uint8_t *const pDst[3], int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YUV422ToRGB_8u_P3(const uint8_t *const pSrc[3], uint8_t *const pDst[3], DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_YUV422ToRGB_8u_P3C3(const uint8_t *const pSrc[3], uint8_t *pDst, DaxoiSize roiSize);

/* Grey: Y = 0.299 R + 0.587 G + 0.114 B (fixed point for 8u, single
 * precision for the others); grey to RGB copies the sample into three
 * channels, the C1C4R forms write alpha (its low 8 or 16 bits, or the float
 * bit for bit) into the fourth. Status: 1, 2, 600, 602, 603 in this order;
 * then grey to RGB gives 625 (DAXO_STS_IN_PLACE_ERR), with nothing written,
 * when the destination region shares a byte with the source region. */
DAXO_API DaxoStatus DAXOI_RGBToGray_8u_C3C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToGray_8u_AC4C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToGray_16u_C3C1R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToGray_16u_AC4C1R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToGray_16s_C3C1R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToGray_16s_AC4C1R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToGray_32f_C3C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_RGBToGray_32f_AC4C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_GrayToRGB_8u_C1C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_GrayToRGB_8u_C1C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, int alpha);
DAXO_API DaxoStatus DAXOI_GrayToRGB_16u_C1C3R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_GrayToRGB_16u_C1C4R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, int alpha);
DAXO_API DaxoStatus DAXOI_GrayToRGB_32f_C1C3R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_GrayToRGB_32f_C1C4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, float alpha);

/* ==== end colour ========================================================= */

/* ==== scaled depth conversions, full-range and linear scaling ============ */

/* Scaled conversions (_S): every element is v * 2^-c rounded by roundMode
 * (0 toward zero, 1 nearest-even, 2 nearest with ties away) and saturated;
 * c is the scale's power-of-two exponent (scale 2^k gives k, a scale in
 * (0.5, 2) gives 0, 0, +-inf and NaN give 0, -0.5 gives 0). Status: 1, 2,
 * 600, 602, 603, then 605 for a bad mode (integer sources only when c > 0;
 * 32u32s tests the mode for every scale, between 600 and 602).
 * Scale: full-range maps (16u/16s/32s -> 8u: hint 2 nearest, otherwise the
 * integer approximation); 1, 2, 600, 602, 20 (unless vMin < vMax), 603.
 * ScaleC: value * mVal + aVal as one fused multiply-add in double, rounded
 * to nearest-even and saturated; hint 0 or 2 (7 otherwise);
 * 1, 2, 600, 602, 603, 7. */
DAXO_API DaxoStatus DAXOI_Convert_8u8s_C1R_S(const uint8_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_16u8s_C1R_S(const uint16_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_16u16s_C1R_S(const uint16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_16s8s_C1R_S(const int16_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_32u8u_C1R_S(const uint32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_32u8s_C1R_S(const uint32_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_32u16u_C1R_S(const uint32_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_32u16s_C1R_S(const uint32_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_32u32s_C1R_S(const uint32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_32s16u_C1R_S(const int32_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_32s16s_C1R_S(const int32_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_32f32u_C1R_S(const float* pSrc, int srcStep, uint32_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_32f32s_C1R_S(const float* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_64f8u_C1R_S(const double* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_64f8s_C1R_S(const double* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_64f16u_C1R_S(const double* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_64f16s_C1R_S(const double* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_32f8u_C1R_S(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_32f8s_C1R_S(const float* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_32f16u_C1R_S(const float* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_32f16s_C1R_S(const float* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_32f32u_C1IR_S(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, int roundMode, double scale);
DAXO_API DaxoStatus DAXOI_Convert_8s64f_C1R(const int8_t* pSrc, int srcStep, double* pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Scale_8u16u_C1R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Scale_8u16u_C3R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Scale_8u16u_C4R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Scale_8u16u_AC4R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Scale_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Scale_8u16s_C3R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Scale_8u16s_C4R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Scale_8u16s_AC4R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Scale_8u32s_C1R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Scale_8u32s_C3R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Scale_8u32s_C4R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Scale_8u32s_AC4R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Scale_8u32f_C1R(const uint8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax);
DAXO_API DaxoStatus DAXOI_Scale_8u32f_C3R(const uint8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax);
DAXO_API DaxoStatus DAXOI_Scale_8u32f_C4R(const uint8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax);
DAXO_API DaxoStatus DAXOI_Scale_16u8u_C1R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint);
DAXO_API DaxoStatus DAXOI_Scale_16u8u_C3R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint);
DAXO_API DaxoStatus DAXOI_Scale_16u8u_C4R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint);
DAXO_API DaxoStatus DAXOI_Scale_16u8u_AC4R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint);
DAXO_API DaxoStatus DAXOI_Scale_16s8u_C1R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint);
DAXO_API DaxoStatus DAXOI_Scale_16s8u_C3R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint);
DAXO_API DaxoStatus DAXOI_Scale_16s8u_C4R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint);
DAXO_API DaxoStatus DAXOI_Scale_16s8u_AC4R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint);
DAXO_API DaxoStatus DAXOI_Scale_32s8u_C1R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint);
DAXO_API DaxoStatus DAXOI_Scale_32s8u_C3R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint);
DAXO_API DaxoStatus DAXOI_Scale_32s8u_C4R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint);
DAXO_API DaxoStatus DAXOI_Scale_32s8u_AC4R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint);
DAXO_API DaxoStatus DAXOI_Scale_32f8u_C1R(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax);
DAXO_API DaxoStatus DAXOI_Scale_32f8u_C3R(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax);
DAXO_API DaxoStatus DAXOI_Scale_32f8u_C4R(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, float vMin, float vMax);
DAXO_API DaxoStatus DAXOI_ScaleC_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_8u8s_C1R(const uint8_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_8u16u_C1R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_8u32s_C1R(const uint8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_8u32f_C1R(const uint8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_8u64f_C1R(const uint8_t* pSrc, int srcStep, double* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_8s8u_C1R(const int8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_8s_C1R(const int8_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_8s16u_C1R(const int8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_8s16s_C1R(const int8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_8s32s_C1R(const int8_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_8s32f_C1R(const int8_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_8s64f_C1R(const int8_t* pSrc, int srcStep, double* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16u8u_C1R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16u8s_C1R(const uint16_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16u_C1R(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16u16s_C1R(const uint16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16u32s_C1R(const uint16_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16u32f_C1R(const uint16_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16u64f_C1R(const uint16_t* pSrc, int srcStep, double* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16s8u_C1R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16s8s_C1R(const int16_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16s16u_C1R(const int16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16s32s_C1R(const int16_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16s32f_C1R(const int16_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16s64f_C1R(const int16_t* pSrc, int srcStep, double* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32s8u_C1R(const int32_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32s8s_C1R(const int32_t* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32s16u_C1R(const int32_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32s16s_C1R(const int32_t* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32s_C1R(const int32_t* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32s32f_C1R(const int32_t* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32s64f_C1R(const int32_t* pSrc, int srcStep, double* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32f8u_C1R(const float* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32f8s_C1R(const float* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32f16u_C1R(const float* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32f16s_C1R(const float* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32f32s_C1R(const float* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32f_C1R(const float* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32f64f_C1R(const float* pSrc, int srcStep, double* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_64f8u_C1R(const double* pSrc, int srcStep, uint8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_64f8s_C1R(const double* pSrc, int srcStep, int8_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_64f16u_C1R(const double* pSrc, int srcStep, uint16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_64f16s_C1R(const double* pSrc, int srcStep, int16_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_64f32s_C1R(const double* pSrc, int srcStep, int32_t* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_64f32f_C1R(const double* pSrc, int srcStep, float* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_64f_C1R(const double* pSrc, int srcStep, double* pDst, int dstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_8u_C1IR(uint8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_8s_C1IR(int8_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16u_C1IR(uint16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_16s_C1IR(int16_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32s_C1IR(int32_t* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_32f_C1IR(float* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);
DAXO_API DaxoStatus DAXOI_ScaleC_64f_C1IR(double* pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoHint hint, double mVal, double aVal);

/* ==== end scaled depth conversions ======================================= */

/* ==== morphology records ================================================= */

/* Records of the morphology operations, held by pointer only. A record
 * serves one call at a time (it holds working storage).
 * - DaxoiMorphBorderSpec: one flat structuring mask (non-zero bytes are
 *   members) for one region size, data type and channel count; made by
 *   DAXOI_DilateInit / ErodeInit / MorphInit (data type 1, 5, 7 or 13 and 1, 3
 *   or 4 channels) or DAXOI_MorphologyBorderInit_* (the pair of the name).
 *   An even mask size grows by one; the anchor is the centre of the grown
 *   mask, that is column (mw - 1) / 2 and row (mh - 1) / 2 of the caller's.
 * - DaxoiMorphAdvSpec: the same for opening, closing, top-hat, black-hat and
 *   gradient, with the mask turned by 180 degrees and a mode (0 after Init).
 * - DaxoiMorphGrayState: a grey-level mask (mw x mh values, kept by address:
 *   the caller keeps them alive and unchanged) with its anchor.
 * - DaxoiMorphReconstructBuffer: working storage of reconstruction.
 * Status of the flat and compound Init functions: 611 a channel count other
 * than 1, 3 or 4 (DilateInit, ErodeInit, MorphInit, tested first); 1 NULL
 * pointer; 2 a size below 1 or w x h or mw x mh above 2^31 - 1; 605 a data
 * type other than 1, 5, 7, 13; 9 a working size above 2^31 - 1 bytes or a
 * failed allocation (*ppSpec is then NULL). Releases accept NULL. */
typedef struct DaxoiMorphBorderSpec DaxoiMorphBorderSpec;
typedef struct DaxoiMorphAdvSpec DaxoiMorphAdvSpec;
typedef struct DaxoiMorphGrayState DaxoiMorphGrayState;
typedef struct DaxoiMorphReconstructBuffer DaxoiMorphReconstructBuffer;

/* Second pass of opening, closing, top-hat and black-hat: 0 uses the mask
 * turned by 180 degrees, 1 and 4 the mask as given. */
typedef int DaxoiMorphMode;

DAXO_API DaxoStatus DAXOI_DilateInit(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoDataType dataType, int nChannels, DaxoiMorphBorderSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_ErodeInit(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoDataType dataType, int nChannels, DaxoiMorphBorderSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphInit(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoDataType dataType, int nChannels, DaxoiMorphBorderSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_DilateRelease(DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_ErodeRelease(DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphRelease(DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderInit_1u_C1R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphBorderSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderRelease_1u_C1R(DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderInit_8u_C1R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphBorderSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderRelease_8u_C1R(DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderInit_16u_C1R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphBorderSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderRelease_16u_C1R(DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderInit_16s_C1R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphBorderSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderRelease_16s_C1R(DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderInit_32f_C1R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphBorderSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderRelease_32f_C1R(DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderInit_8u_C3R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphBorderSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderRelease_8u_C3R(DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderInit_32f_C3R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphBorderSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderRelease_32f_C3R(DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderInit_8u_C4R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphBorderSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderRelease_8u_C4R(DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderInit_32f_C4R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphBorderSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphologyBorderRelease_32f_C4R(DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvInit_1u_C1R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphAdvSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvRelease_1u_C1R(DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvInit_8u_C1R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphAdvSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvRelease_8u_C1R(DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvInit_16u_C1R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphAdvSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvRelease_16u_C1R(DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvInit_16s_C1R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphAdvSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvRelease_16s_C1R(DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvInit_32f_C1R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphAdvSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvRelease_32f_C1R(DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvInit_8u_C3R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphAdvSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvRelease_8u_C3R(DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvInit_32f_C3R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphAdvSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvRelease_32f_C3R(DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvInit_8u_C4R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphAdvSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvRelease_8u_C4R(DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvInit_32f_C4R(DaxoiSize roiSize, const uint8_t *pMask, DaxoiSize maskSize, DaxoiMorphAdvSpec **ppSpec);
DAXO_API DaxoStatus DAXOI_MorphAdvRelease_32f_C4R(DaxoiMorphAdvSpec *pSpec);
/* Status: 1 NULL pSpec; 21 a record of another kind; 605 a mode other than
 * 0, 1 or 4 (record unchanged). */
DAXO_API DaxoStatus DAXOI_MorphSetMode(int mode, DaxoiMorphAdvSpec *pSpec);

/* Grey-level state, the out-pointer first. Status: 1 NULL; 2 a size below 1;
 * 624 an anchor outside the mask; 9 a bordered size above 2^31 - 1 (bytes) or
 * a failed allocation (*ppState NULL after a failed allocation). */
DAXO_API DaxoStatus DAXOI_MorphGrayInit_8u_C1R(DaxoiMorphGrayState **ppState, DaxoiSize roiSize, const int32_t *pMask, DaxoiSize maskSize, DaxoiPoint anchor);
DAXO_API DaxoStatus DAXOI_MorphGrayInit_32f_C1R(DaxoiMorphGrayState **ppState, DaxoiSize roiSize, const float *pMask, DaxoiSize maskSize, DaxoiPoint anchor);
DAXO_API DaxoStatus DAXOI_MorphGrayRelease_8u(DaxoiMorphGrayState *pState);
DAXO_API DaxoStatus DAXOI_MorphGrayRelease_32f(DaxoiMorphGrayState *pState);

/* Reconstruction buffer for nChannels x elemSize x (w + 2) x (h + 2) bytes
 * (elemSize 1, 2, 4, 8 for data types 1, 5, 13, 19; the 32f form four times as
 * much). Status: 1 NULL ppBuf; 2 a size or channel count below 1; 611 a
 * channel count of 2 or above 4; 605 another data type; 9 above 2^31 - 1
 * bytes or a failed allocation (*ppBuf NULL after a failed allocation). */
DAXO_API DaxoStatus DAXOI_MorphReconstructInit_8u(DaxoiSize roiSize, DaxoDataType dataType, int nChannels, DaxoiMorphReconstructBuffer **ppBuf);
DAXO_API DaxoStatus DAXOI_MorphReconstructInit_32f(DaxoiSize roiSize, DaxoDataType dataType, int nChannels, DaxoiMorphReconstructBuffer **ppBuf);
DAXO_API DaxoStatus DAXOI_MorphReconstructRelease_8u(DaxoiMorphReconstructBuffer *pBuf);
DAXO_API DaxoStatus DAXOI_MorphReconstructRelease_32f(DaxoiMorphReconstructBuffer *pBuf);

/* ==== end morphology records ============================================= */

/* ==== morphology with border ============================================== */

/* Border rules of the morphology operations, passed as a DaxoiBorderType
 * (an int, daxo_core.h): the low four bits give the kind, bits 0x10..0x80
 * sides of the source present in memory around the region; the compound
 * operations (opening, closing, top-hat, black-hat, gradient) also take the
 * same sides in bits 0x100..0x800. Dilation and erosion accept 1 to 254, the
 * compound operations 1 to 4094; other values give 610, and so does a kind
 * that the function does not take:
 * - dilation and erosion take 1, 3, 5 and 6; with all four sides in memory
 *   (bits 0xF0 set) the whole border is read from memory and they take
 *   every kind, 0 to 14;
 * - the gradient takes 1, 3 and 6; with all four sides of either set in
 *   memory (bits 0xF0 or 0xF00 set) it takes every kind whose value stays
 *   within 1 to 4094;
 * - opening, closing, top-hat and black-hat take 1, 3, 5 and 6 whatever the
 *   sides, and kind 0 only as exactly 0xF0 or 0xF00 (all four sides of one
 *   set in memory, none of the other), where the intermediate image is
 *   bordered as by the default kind; kinds 2, 4 and 7 to 15 give 610 even
 *   with every side in memory (0xFF0);
 * - binary (1u) images take no mirror (3) wherever the kind is used: in
 *   opening, closing, top-hat and black-hat never, in the others only with
 *   the sides in memory that make every kind acceptable.
 * The kinds and the sides have two sets of names of the same values, and a
 * caller may pass either, to these functions as to the resize and the
 * Laplacian filters: DAXO_BORDER_REPL (1), DAXO_BORDER_MIRROR (3),
 * DAXO_BORDER_DEFAULT (5), DAXO_BORDER_CONST (6) and DAXO_BORDER_IN_MEM_*
 * (0x10..0xF0) in daxo_core.h; DAXOI_BORDER_REPLICATE (1) and
 * DAXOI_BORDER_IN_MEM_* (0x10..0xF0), declared with the resize above, and
 * DAXOI_BORDER_MIRROR, DAXOI_BORDER_DEFAULT and DAXOI_BORDER_CONST below. The
 * sides of the compound operations' bits 0x100..0x800 are named only here,
 * DAXOI_BORDER_IN_MEM2_* below. Combine names of one set: C++ warns when two
 * enumerations meet in an expression. The other functions that take a
 * border: grey-level dilation and erosion exactly 1; the Laplacian filters
 * 1, 3 and 6 with sides 0x10..0x80; the resize 1 with sides (its list
 * above). Reconstruction takes no border rule: it replicates the region's
 * edge pixels. */
enum {
    DAXOI_BORDER_MIRROR         = 0x03,  /* reflection about the edge pixel, not repeated */
    DAXOI_BORDER_DEFAULT        = 0x05,  /* the type extreme that never wins */
    DAXOI_BORDER_CONST          = 0x06,  /* the caller's border value */
    DAXOI_BORDER_IN_MEM2_TOP    = 0x100,
    DAXOI_BORDER_IN_MEM2_BOTTOM = 0x200,
    DAXOI_BORDER_IN_MEM2_LEFT   = 0x400,
    DAXOI_BORDER_IN_MEM2_RIGHT  = 0x800,
    DAXOI_BORDER_IN_MEM2        = 0xF00
};

/* Dilation (maximum over the mask), erosion (minimum), opening (erosion, then
 * dilation with the mask turned by 180 degrees in mode 0, with the mask
 * itself in modes 1 and 4) and closing (dilation, then erosion) of the
 * region, the border completed by borderType. The record must have been made
 * for the same element type and channel count (else 21) and region size
 * (else 2). A trivial mask (empty, or the anchor alone) copies the region.
 * pDst may equal pSrc. Status order: 1 image pointers, 2 size, 600 steps,
 * 1 record, 21 record of another member, then per member the region (2), a
 * row longer than a step (603; before the region test in the 8u one-channel
 * dilation, opening and closing), a NULL border-value array (1) and a step
 * not a multiple of the element size (602); then 610 for the border type. */
DAXO_API DaxoStatus DAXOI_DilateBorder_8u_C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, uint8_t borderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_DilateBorder_16u_C1R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, uint16_t borderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_DilateBorder_16s_C1R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, int16_t borderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_DilateBorder_32f_C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, float borderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_DilateBorder_8u_C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_DilateBorder_8u_C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_DilateBorder_32f_C3R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const float *pBorderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_DilateBorder_32f_C4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const float *pBorderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_ErodeBorder_8u_C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, uint8_t borderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_ErodeBorder_16u_C1R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, uint16_t borderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_ErodeBorder_16s_C1R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, int16_t borderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_ErodeBorder_32f_C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, float borderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_ErodeBorder_8u_C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_ErodeBorder_8u_C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_ErodeBorder_32f_C3R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const float *pBorderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_ErodeBorder_32f_C4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const float *pBorderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphOpenBorder_8u_C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, uint8_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphOpenBorder_16u_C1R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, uint16_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphOpenBorder_16s_C1R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, int16_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphOpenBorder_32f_C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, float borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphOpenBorder_8u_C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphOpenBorder_8u_C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphOpenBorder_32f_C3R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const float *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphOpenBorder_32f_C4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const float *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphCloseBorder_8u_C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, uint8_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphCloseBorder_16u_C1R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, uint16_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphCloseBorder_16s_C1R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, int16_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphCloseBorder_32f_C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, float borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphCloseBorder_8u_C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphCloseBorder_8u_C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphCloseBorder_32f_C3R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const float *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphCloseBorder_32f_C4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const float *pBorderValue, DaxoiMorphAdvSpec *pSpec);

/* Black-hat (closing minus source), top-hat (source minus opening) and
 * gradient (dilation minus erosion, both with the mask itself) with border.
 * Differences saturate: 8u and 16u at 0, 16s to -32768..32767; 32f black-hat
 * and top-hat give at least +0 (mode 4: the reflected second pass as in mode 0
 * and negative differences kept, down to -FLT_MAX), the 32f gradient is not
 * bounded. A trivial mask gives a zero region. The gradient refuses the
 * default border kind (610). Statuses as for opening and closing, except that
 * the gradient tests the region before 603 in every member. */
DAXO_API DaxoStatus DAXOI_MorphBlackhatBorder_8u_C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, uint8_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphBlackhatBorder_16u_C1R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, uint16_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphBlackhatBorder_16s_C1R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, int16_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphBlackhatBorder_32f_C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, float borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphBlackhatBorder_8u_C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphBlackhatBorder_8u_C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphBlackhatBorder_32f_C3R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const float *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphBlackhatBorder_32f_C4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const float *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphTophatBorder_8u_C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, uint8_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphTophatBorder_16u_C1R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, uint16_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphTophatBorder_16s_C1R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, int16_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphTophatBorder_32f_C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, float borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphTophatBorder_8u_C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphTophatBorder_8u_C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphTophatBorder_32f_C3R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const float *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphTophatBorder_32f_C4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const float *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphGradientBorder_8u_C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, uint8_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphGradientBorder_16u_C1R(const uint16_t *pSrc, int srcStep, uint16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, uint16_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphGradientBorder_16s_C1R(const int16_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, int16_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphGradientBorder_32f_C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, float borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphGradientBorder_8u_C3R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphGradientBorder_8u_C4R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const uint8_t *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphGradientBorder_32f_C3R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const float *pBorderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphGradientBorder_32f_C4R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, const float *pBorderValue, DaxoiMorphAdvSpec *pSpec);

/* Binary images (1u): eight pixels a byte, pixel k of a row at bit
 * (bitOffset + k) mod 8 of byte (bitOffset + k) / 8, least significant bit
 * first. Records from the 1u (or 8u one-channel) Init functions. Mirror
 * borders give 610; the constant border is 1 for a non-zero borderValue. An
 * empty mask acts as the anchor alone. Only the region's bits of the
 * destination are written. Status order: 1, 2, 600, 1 (record), 21, then
 * the region (2) and a step of fewer bits than the width (603) (603 first in
 * the compound operations), a negative bit offset or a row passing the step
 * (600), then 610. */
DAXO_API DaxoStatus DAXOI_DilateBorder_1u_C1R(const uint8_t *pSrc, int srcStep, int srcBitOffset, uint8_t *pDst, int dstStep, int dstBitOffset, DaxoiSize roiSize, DaxoiBorderType borderType, uint8_t borderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_ErodeBorder_1u_C1R(const uint8_t *pSrc, int srcStep, int srcBitOffset, uint8_t *pDst, int dstStep, int dstBitOffset, DaxoiSize roiSize, DaxoiBorderType borderType, uint8_t borderValue, DaxoiMorphBorderSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphOpenBorder_1u_C1R(const uint8_t *pSrc, int srcStep, int srcBitOffset, uint8_t *pDst, int dstStep, int dstBitOffset, DaxoiSize roiSize, DaxoiBorderType borderType, uint8_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphCloseBorder_1u_C1R(const uint8_t *pSrc, int srcStep, int srcBitOffset, uint8_t *pDst, int dstStep, int dstBitOffset, DaxoiSize roiSize, DaxoiBorderType borderType, uint8_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphTophatBorder_1u_C1R(const uint8_t *pSrc, int srcStep, int srcBitOffset, uint8_t *pDst, int dstStep, int dstBitOffset, DaxoiSize roiSize, DaxoiBorderType borderType, uint8_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphBlackhatBorder_1u_C1R(const uint8_t *pSrc, int srcStep, int srcBitOffset, uint8_t *pDst, int dstStep, int dstBitOffset, DaxoiSize roiSize, DaxoiBorderType borderType, uint8_t borderValue, DaxoiMorphAdvSpec *pSpec);
DAXO_API DaxoStatus DAXOI_MorphGradientBorder_1u_C1R(const uint8_t *pSrc, int srcStep, int srcBitOffset, uint8_t *pDst, int dstStep, int dstBitOffset, DaxoiSize roiSize, DaxoiBorderType borderType, uint8_t borderValue, DaxoiMorphAdvSpec *pSpec);

/* Grey-level dilation and erosion: every mask position's value is added to
 * the pixel under it (erosion adds it too) before the maximum or minimum; 8u
 * sums are clamped to 0..255. Replicate border only (borderType exactly 1,
 * else 610); pSrc equal to pDst gives 625; a region other than the state's
 * gives 2 and a state of the other type 21. Status order: 1, 2, 600, 1
 * (state), 21, 2, then 8u: 603, 610, 625; 32f: 602, 610, 625, 603. */
DAXO_API DaxoStatus DAXOI_GrayDilateBorder_8u_C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, DaxoiMorphGrayState *pState);
DAXO_API DaxoStatus DAXOI_GrayErodeBorder_8u_C1R(const uint8_t *pSrc, int srcStep, uint8_t *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, DaxoiMorphGrayState *pState);
DAXO_API DaxoStatus DAXOI_GrayDilateBorder_32f_C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, DaxoiMorphGrayState *pState);
DAXO_API DaxoStatus DAXOI_GrayErodeBorder_32f_C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, DaxoiBorderType borderType, DaxoiMorphGrayState *pState);

/* 3x3 maximum or minimum of a double image read from the caller's memory:
 * the neighbours at a negative offset from pSrc (the row above the region,
 * the element left of its first pixel) are left out, all others are read,
 * row H and column W included (the caller guarantees them). Status: 1, 2,
 * 600, 625 (pSrc equal to pDst), 602 (steps not multiples of 8), 603 (a step
 * of fewer than W + 2 elements). */
DAXO_API DaxoStatus DAXOI_Dilate3x3_64f_C1R(const double *pSrc, int srcStep, double *pDst, int dstStep, DaxoiSize roiSize);
DAXO_API DaxoStatus DAXOI_Erode3x3_64f_C1R(const double *pSrc, int srcStep, double *pDst, int dstStep, DaxoiSize roiSize);

/* Neighbourhood of the reconstruction: the 3x3 square or the cross. */
typedef int DaxoiNorm;
enum { DAXOI_NORM_SQUARE = 0, DAXOI_NORM_CROSS = 1 };

/* Reconstruction of the marker pSrcDst by dilation under (erosion above) the
 * mask pSrc, repeated to a fixed point. The buffer comes from
 * DAXOI_MorphReconstructInit_* for at least this region and type. Status: 1,
 * 2, 600, 1 (pBuf), 626 (norm), 602, 603, 2 (buffer too small), 625, 7 (32f
 * and 64f: a NaN in the marker).
 * The mask may be the marker itself (pSrc == pSrcDst with srcStep ==
 * srcDstStep): the result and status are those of the same values in two
 * arrays (the image unchanged with 0, or 7 after one pass where it holds a
 * NaN). Regions that share a byte otherwise give 625 with nothing written;
 * rows interleaved with the other image's rows without a shared byte are
 * apart.
 * 32f and 64f: after a pass the whole new marker is tested for NaN, and the
 * first pass whose marker holds one ends the call with 7, pSrcDst holding
 * that pass's values. The maximum and minimum pass a NaN on, so a NaN
 * anywhere in the region of either image ends the call after the first pass
 * (pSrcDst then holds one pass of the neighbourhood rule over the marker
 * given). A call that returns 0 leaves no NaN in pSrcDst.
 * Without a NaN the result is the true fixed point of the pass, -0 counting
 * below +0: where a plateau mixes -0 and +0, the signs of its zeros may
 * differ from those left by passes repeated until one changes no value as
 * compared with == (which takes -0 for +0). */
DAXO_API DaxoStatus DAXOI_MorphReconstructDilate_8u_C1IR(const uint8_t *pSrc, int srcStep, uint8_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiMorphReconstructBuffer *pBuf, DaxoiNorm norm);
DAXO_API DaxoStatus DAXOI_MorphReconstructDilate_16u_C1IR(const uint16_t *pSrc, int srcStep, uint16_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiMorphReconstructBuffer *pBuf, DaxoiNorm norm);
DAXO_API DaxoStatus DAXOI_MorphReconstructDilate_32f_C1IR(const float *pSrc, int srcStep, float *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiMorphReconstructBuffer *pBuf, DaxoiNorm norm);
DAXO_API DaxoStatus DAXOI_MorphReconstructDilate_64f_C1IR(const double *pSrc, int srcStep, double *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiMorphReconstructBuffer *pBuf, DaxoiNorm norm);
DAXO_API DaxoStatus DAXOI_MorphReconstructErode_8u_C1IR(const uint8_t *pSrc, int srcStep, uint8_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiMorphReconstructBuffer *pBuf, DaxoiNorm norm);
DAXO_API DaxoStatus DAXOI_MorphReconstructErode_16u_C1IR(const uint16_t *pSrc, int srcStep, uint16_t *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiMorphReconstructBuffer *pBuf, DaxoiNorm norm);
DAXO_API DaxoStatus DAXOI_MorphReconstructErode_32f_C1IR(const float *pSrc, int srcStep, float *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiMorphReconstructBuffer *pBuf, DaxoiNorm norm);
DAXO_API DaxoStatus DAXOI_MorphReconstructErode_64f_C1IR(const double *pSrc, int srcStep, double *pSrcDst, int srcDstStep, DaxoiSize roiSize, DaxoiMorphReconstructBuffer *pBuf, DaxoiNorm norm);

/* Laplacian filters, 3x3 (maskSize 0) and 5x5 (maskSize 1), with the masks
 *   3x3: 2  0  2      5x5: 2  4   4  4  2
 *        0 -8  0           4  0  -8  0  4
 *        2  0  2           4 -8 -24 -8  4
 *                          4  0  -8  0  4
 *                          2  4   4  4  2
 * The work buffer
 * (a byte block) comes from the Init function of the same type, made for a
 * region at least as large and the same or the larger mask; it records what
 * it holds, and a buffer too small gives 2. One buffer serves one call at a
 * time (it holds the bordered copy of the region): give each thread its own.
 * Free it with DAXOI_FilterLaplacianRelease. borderType: kind 1 replicate,
 * 3 mirror about the edge pixel, 6 constant, with the side flags 0x10..0x80
 * reading r rows or columns beyond that side from the source; other kinds
 * give 7. Init status: 1 NULL ppBuffer, 2 a region below 1, 9 too large or
 * no memory. Filter status: 1 (pSrc, pDst, pBuffer), 2, 600, 602 (dstStep of
 * 8u16s odd; 32f steps not multiples of 4), 603, 7 (maskSize), 603 (mirror
 * of a region no larger than the radius on a side not in memory), 7 (kind),
 * 2 (buffer). */
DAXO_API DaxoStatus DAXOI_FilterLaplacianInit_8u16s_C1R(DaxoiSize roiSize, int maskSize, uint8_t **ppBuffer);
DAXO_API DaxoStatus DAXOI_FilterLaplacianInit_32f_C1R(DaxoiSize roiSize, int maskSize, uint8_t **ppBuffer);
DAXO_API DaxoStatus DAXOI_FilterLaplacianBorder_8u16s_C1R(const uint8_t *pSrc, int srcStep, int16_t *pDst, int dstStep, DaxoiSize roiSize, int maskSize, int borderType, uint8_t borderValue, uint8_t *pBuffer);
DAXO_API DaxoStatus DAXOI_FilterLaplacianBorder_32f_C1R(const float *pSrc, int srcStep, float *pDst, int dstStep, DaxoiSize roiSize, int maskSize, int borderType, float borderValue, uint8_t *pBuffer);
DAXO_API DaxoStatus DAXOI_FilterLaplacianRelease(uint8_t *pBuffer);

/* ==== end morphology with border ========================================= */

#ifdef __cplusplus
}
#endif

#endif /* DAXO_IMAGE_H */
