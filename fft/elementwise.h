// Element-wise complex products over rows of a plan's tables (the Rader and
// Bluestein stages).  Every product is the twiddle product of the stage
// kernels: the first product of each component rounded on its own, the
// second fused onto it,
//     re = fl(fl(a.re·b.re) - a.im·b.im),  im = fl(fl(a.re·b.im) + a.im·b.re)
// (single precision: the first product formed as a fused multiply-add onto
// +0), so vector body and scalar tail give the same bits on every machine.
// conj and swap (exchange of the real and imaginary part) are exact.
// dst may equal a; nothing else may overlap.
#pragma once

#include <cstdint>

#include "fft/plan.h"

// dst[i] = a[i]·b[i]
void row_mul(fft_complex* dst, const fft_complex* a, const fft_complex* b, uint64_t n);
// dst[i] = conj(a[i]·b[i])
void row_mul_conj(fft_complex* dst, const fft_complex* a, const fft_complex* b, uint64_t n);
// dst[i] = swap(a[i]·b[i])
void row_mul_swap(fft_complex* dst, const fft_complex* a, const fft_complex* b, uint64_t n);
// dst[i] = swap(a[i])·b[i]
void row_swap_mul(fft_complex* dst, const fft_complex* a, const fft_complex* b, uint64_t n);
