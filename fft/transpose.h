// Transpose and copy kernels: move matrices of FFT elements between
// layouts.  A transpose writes source element (i, j) to destination element
// (j, i): dst[j * dst_stride + i] = src[i * src_stride + j].  Strides count
// elements of the kernel's kind, except that the wide kernels count complex
// elements (a wide element is 16 bytes: two complex floats in the float
// build, one complex double in the double build).  Source and destination
// never overlap, except in the two square in-place kernels.  None of them
// allocates, fails or keeps state.
#pragma once

#include <cstdint>

#include "fft/plan.h"

// rows * cols adjacent real elements (nothing when the signed product is 0
// or negative).
void copy_contiguous_fp(const fft_real* src, fft_real* dst, int64_t rows, int64_t cols);

// One tile of 8 source rows of 64 bytes of real elements.
void transpose_fp_tile(const fft_real* src, fft_real* dst, uint64_t src_stride, uint64_t dst_stride);
// Real transposes in 8-row and 64-row bands.
void transpose_fp_bands8(const fft_real* src, fft_real* dst, uint64_t rows, uint64_t cols,
                         uint64_t src_stride, uint64_t dst_stride);
void transpose_fp_bands64(const fft_real* src, fft_real* dst, uint64_t rows, uint64_t cols,
                          uint64_t src_stride, uint64_t dst_stride);

// Complex transposes (by tiles; the "halving" form is the whole-matrix
// entry of the rank-0 plans).
void transpose_cpx_band(uint64_t steps, uint64_t row_quads, const fft_complex* src,
                        uint64_t src_stride, fft_complex* dst, uint64_t dst_stride);
void transpose_cpx_tile(const fft_complex* src, uint64_t src_stride, fft_complex* dst,
                        uint64_t dst_stride);
void transpose_cpx_tiled(const fft_complex* src, fft_complex* dst, uint64_t rows, uint64_t cols,
                         uint64_t src_stride, uint64_t dst_stride);
void transpose_cpx_halving(const fft_complex* src, fft_complex* dst, uint64_t rows, uint64_t cols,
                           uint64_t src_stride, uint64_t dst_stride);
// The same with the last two arguments swapped.
void transpose_cpx_recursive(const fft_complex* src, fft_complex* dst, uint64_t rows,
                             uint64_t cols, uint64_t dst_stride, uint64_t src_stride);

// Whole-matrix transposes whose destination is far larger than the caches
// and not read back soon: the same placement, the destination streamed
// past the caches (non-temporal stores where the processor has them).
void transpose_cpx_streamed(const fft_complex* src, fft_complex* dst, uint64_t rows,
                            uint64_t cols, uint64_t src_stride, uint64_t dst_stride);
void transpose_fp_streamed(const fft_real* src, fft_real* dst, uint64_t rows, uint64_t cols,
                           uint64_t src_stride, uint64_t dst_stride);

// Wide elements, plain and multiplied by a twiddle matrix laid out as the
// source.
void transpose_wide_block(const fft_complex* src, fft_complex* dst, uint64_t src_stride,
                          uint64_t dst_stride);
void transpose_wide_recursive(const fft_complex* src, fft_complex* dst, uint64_t rows,
                              uint64_t cols, uint64_t src_stride, uint64_t dst_stride);
void transpose_wide_twiddled_recursive(const fft_complex* src, fft_complex* dst,
                                       const fft_complex* tw, uint64_t rows, uint64_t cols,
                                       uint64_t src_stride, uint64_t dst_stride);

// Batch-interleaved columns (element k of transform t at src[k * src_stride
// + t]) to the pair layout (float build: pair p at dst + 2 * dst_len * p,
// an odd last transform alone at dst + (count - 1) * dst_len; double build:
// transform t as the row dst + t * dst_len), and back.  The twiddled form
// multiplies each element by the twiddle at its source position.
void transpose_pairs_c(const fft_complex* src, fft_complex* dst, uint64_t n, uint64_t count,
                       uint64_t dst_len, uint64_t src_stride);
void transpose_pairs_a(const fft_complex* src, fft_complex* dst, uint64_t count, uint64_t n,
                       uint64_t dst_stride, uint64_t src_len);
void transpose_pairs_twiddled(const fft_complex* src, fft_complex* dst, const fft_complex* tw,
                              uint64_t count, uint64_t n, uint64_t dst_stride, uint64_t src_len);

// n x n matrices with row stride `stride`, transposed in place.
void transpose_cpx_square_inplace(fft_complex* a, uint64_t n, uint64_t stride);
void transpose_fp_square_inplace(fft_real* a, uint64_t n, uint64_t stride);

// The complex products of the twiddled kernels, rounded in a fixed order.
// Vector path: the products s.re * w.re and s.re * w.im are rounded first,
// then re = p_re - s.im * w.im and im = p_im + s.im * w.re, each fused.
fft_complex twiddle_vector_path(fft_complex s, fft_complex w);
// Scalar path: s.im * w.im and s.im * w.re rounded first, then
// re = s.re * w.re - q_re and im = s.re * w.im + q_im, each fused.
fft_complex twiddle_scalar_path(fft_complex s, fft_complex w);
