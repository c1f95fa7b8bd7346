// The planner and the solvers it tries, in the registry's order.
//
// A solver returns 0 when it accepts the problem (executor installed, buffers
// and child plans built) and -1 when it does not apply; on refusal it may
// leave whatever it attached in the record, and the planner releases it.
#pragma once

#include "fft/plan.h"

// One registry row.
struct SolverEntry {
    int (*solve)(FftPlan* plan);
    const char* name;
};

#if DAXO_FFT_DOUBLE
inline constexpr int kSolverCount = 36;  // no pair layout, so no parallel-pair row
#else
inline constexpr int kSolverCount = 37;
#endif

// The solvers in trial order; the first that accepts wins.
extern const SolverEntry solver_registry[kSolverCount];

// Plans a record whose problem part is filled: 0 when a solver accepted it,
// -1 when none did (the record then owns nothing) or plan is NULL.
int plan_solve(FftPlan* plan);

// Length-1 complex transforms: the identity, so the executor only copies.
int solve_problem_nop(FftPlan* plan);
void execute_nop(FftPlan* plan, void* in, void* out);

// Rows 0..36 (single-precision numbering).
int solve_problem_rearrange_inplace(FftPlan* plan);        // 0
int solve_problem_dft_split(FftPlan* plan);                // 1
int solve_problem_dft_many_split(FftPlan* plan);           // 2
/* solve_problem_nop                                           3 */
int solve_problem_c2r_multidimension_many(FftPlan* plan);  // 4
int solve_problem_r2c_multidimension_many(FftPlan* plan);  // 5
int solve_problem_dft_many_multithread(FftPlan* plan);     // 6
int solve_bufferized_problem(FftPlan* plan);               // 7
int solve_indirect_problem(FftPlan* plan);                 // 8
int solve_problem_dft_many_transpose(FftPlan* plan);       // 9
int solve_problem_dft_many_post_transpose(FftPlan* plan);  // 10
#if !DAXO_FFT_DOUBLE
int solve_problem_dft_many_parallel(FftPlan* plan);        // 11, single precision only
#endif
int solve_problem_c2r_direct(FftPlan* plan);               // 12
int solve_problem_r2c_direct(FftPlan* plan);               // 13
int solve_problem_r2hc_direct(FftPlan* plan);              // 14
int solve_problem_hc2r_direct(FftPlan* plan);              // 15
int solve_problem_dht_direct(FftPlan* plan);               // 16
int solve_problem_c2r_many(FftPlan* plan);                 // 17
int solve_problem_r2c_many(FftPlan* plan);                 // 18
int solve_problem_r2hc_many(FftPlan* plan);                // 19
int solve_problem_dft_many(FftPlan* plan);                 // 20
int solve_problem_c2c_1d_rader(FftPlan* plan);             // 21
int solve_problem_c2c_1d_bluestein(FftPlan* plan);         // 22
int solve_problem_c2c_1d_large(FftPlan* plan);             // 23
int solve_problem_dft_direct(FftPlan* plan);               // 24
int solve_problem_c2c_1d(FftPlan* plan);                   // 25, mixed radix
int solve_problem_r2c_1d(FftPlan* plan);                   // 26
int solve_problem_c2r_1d(FftPlan* plan);                   // 27
int solve_problem_r2hc_1d(FftPlan* plan);                  // 28
int solve_problem_hc2r_1d(FftPlan* plan);                  // 29
int solve_problem_dht_1d(FftPlan* plan);                   // 30
int solve_problem_redft00_1d(FftPlan* plan);               // 31
int solve_problem_r2r_1d(FftPlan* plan);                   // 32
// Row 32's path for the lengths its short algorithms do not cover: a cosine
// or sine kind (4 to 10, n >= 2) through the real-to-complex transform of
// its symmetric extension, whatever the length.
int plan_r2r_kind_extension(FftPlan* plan);
int solve_problem_multidimension(FftPlan* plan);           // 33
int solve_problem_c2r_multidimension(FftPlan* plan);       // 34
int solve_problem_rearrange_outplace(FftPlan* plan);       // 35
int solve_problem_dft_many_transpose_rotate(FftPlan* plan);  // 36

// The pair case of the single-precision build: two complex transforms of a
// length without a prime factor above 37, interleaved element by element
// (batch of exactly two at distance 1), computed together by rows 24/25.
// Taken only when the two transforms do not overlap (element strides >= 2).
bool is_pair_case(const FftPlan* plan);
