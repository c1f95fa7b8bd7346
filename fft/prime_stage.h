// Rader and Bluestein solvers: stage plans whose first stage has as radix
// the part of n above 37 (the largest radix with generated kernels) and is
// computed through a forward child plan of a smooth length, the later
// stages by generated stage kernels.
//
// Auxiliary block of a Rader plan (radix p, c stages, element size E), a
// table block (see attach_table), read only once planned:
//   byte 0                      stage count c
//   byte 8                      c stage descriptors
//   byte 8 + 64c                Rader sequence B, p - 1 elements
//   then                        P[i] = g^i mod p, p - 1 uint64
//   then                        Q[i] = g^-i mod p, p - 1 uint64
//   then                        twiddles of stages 1 … c-1 (n - p elements)
// Auxiliary block of a Bluestein plan (radix r, convolution length M):
//   byte 0 c, byte 8 the descriptors, byte 8 + 64c the chirp C (r elements),
//   then K (M elements), the twiddles (n - r elements).
// Work buffer of both: the stage area (none for a single stage, else n
// elements, 2n when a stride is not 1), then the scratch row S (p - 1 or M
// elements).  The work buffer is written by every execution: one plan is
// never run by two threads at once.
#pragma once

#include <cstdint>

#include "fft/plan.h"
#include "fft/stage.h"

// a^b mod c for a < c (exact 128-bit products).
uint64_t mod_pow(uint64_t a, uint64_t b, uint64_t c);

// The smallest primitive root of the prime p (p - 1 37-smooth).
uint64_t rader_generator(uint64_t p);

// Executors: unit strides (ping-pong between out and the work buffer) and
// any strides (between the two halves of the work buffer).
void execute_1d_rader(FftPlan* plan, void* in, void* out);
void execute_1d_rader_discrete(FftPlan* plan, void* in, void* out);
void execute_1d_prime_bluestein(FftPlan* plan, void* in, void* out);
void execute_1d_prime_bluestein_discrete(FftPlan* plan, void* in, void* out);

// One Rader stage: every column of `stage` (a descriptor inside the plan's
// aux block), from src to dst; src == dst is allowed when the strides agree.
// S is the scratch row (p - 1 elements).
void rader_kernel(const void* aux, fft_complex* S, FftPlan* child, fft_complex* dst, const fft_complex* src,
                  const StageDescriptor* stage);
// One Bluestein stage; S is the scratch row (M elements), c the plan's
// stage count.
void bluestein_kernel(FftPlan* child, fft_complex* S, const fft_complex* src, fft_complex* dst,
                      const StageDescriptor* stage, uint64_t c);

// Convolution length of a Bluestein stage of radix r: the first rung of the
// ladder 48 … 256 within [2r, 4r - 3], else the smallest 11-smooth length
// not below 2r - 1; 0 when that does not fit in 64 bits.
uint64_t bluestein_length(uint64_t r);

// ---- shared planning steps of the two solvers ------------------------------

// The radix list of a single complex transform with a prime factor above 37,
// its cofactor first: 0 when the problem is not such a transform (a batch,
// another kind or rank, a length without such a factor).
uint64_t special_stage_radices(const FftPlan* plan, uint64_t* radices);

// The key of a Rader or Bluestein table block: the length, the normalised
// sign and the strides decide every table of the plan.
TableKey special_table_key(const FftPlan* plan, TableKind table);

// Attaches the work buffer (the stage area for c stages and a scratch row of
// child_n elements), the table block of aux_bytes under `key` (*filled as
// attach_table sets it) and the forward child of length child_n, planned:
// false when an allocation or the child's planning fails (what was attached
// stays for the planner to release).
bool attach_special_parts(FftPlan* plan, const TableKey& key, uint64_t aux_bytes, uint64_t child_n,
                          uint64_t c, bool* filled);

// The scratch row of `row` elements at the end of the work buffer, and the
// bytes of the stage area before it.
fft_complex* special_row(const FftPlan* plan, uint64_t row);
uint64_t special_area_bytes(const FftPlan* plan, uint64_t row);

// a·b + c in 64 bits: false on overflow.
bool checked_mul_add(uint64_t a, uint64_t b, uint64_t c, uint64_t* result);
