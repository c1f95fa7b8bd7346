// Twiddle tables: roots of unity computed once per plan, each on its own in
// double precision by octant reduction and one sincos call, rounded once to
// the element type.
#pragma once

#include <cstdint>

#include "fft/plan.h"

// out = (cos 2πk/n, sin 2πk/n) in double precision; any k, n >= 1.
void twiddle_one(int64_t k, int64_t n, double out[2]);

// Stage table of a stage of radix F with D groups and remaining product m in a
// length-n transform of sign s: w(j, p) = ω_n(p·j·m·s), p = 1 … F-1, group
// after group.
void twiddles_stage_plain(fft_complex* tw, int64_t n, uint64_t F, uint64_t D, uint64_t m, int64_t s);

// The layout a stage's kernel reads: last stages (m = 1) of a radix with
// kernels whose contiguous wide vector holds two or more complex values
// (every radix of the float build; the power-of-two radices of the double
// build where a register pair is one register) take two groups per vector
// (or two pairs of groups), so their twiddles are interleaved pair by pair;
// everything else is plain.
void twiddles_stage(fft_complex* tw, int64_t n, uint64_t F, uint64_t D, uint64_t m, int64_t s);

// Whether twiddles_stage interleaves the last-stage tables of radix F.
bool twiddles_last_paired(uint64_t F);

void twiddles_stage_interleaved(fft_complex* tw, int64_t n, uint64_t F, uint64_t D, uint64_t m, int64_t s);

// Tables of the real-data solvers.
void twiddles_real_half(fft_complex* tw, uint64_t len);    // ω_2len(-k), k = 1 … ⌈len/2⌉
void twiddles_quarter_wave(fft_complex* tw, uint64_t n);   // ω_4n(-i), i < n
void twiddles_odd_offset(fft_complex* tw, uint64_t n);     // ω_16n(2i + 1), i < n

// 1/√h rounded to the nearest double (h >= 1), the same on every processor:
// a first estimate corrected by exact integer comparisons with the midpoints.
double inv_sqrt_nearest(uint64_t h);
