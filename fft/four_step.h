// Four-step solver for long powers of two (registry row
// solve_problem_c2c_1d_large) and its rotate-transpose child (the last
// registry row, solve_problem_dft_many_transpose_rotate).
//
// n = R·C is viewed as R rows of C: child 0, a FFT_KIND_C2C_ROTATE batch,
// computes the C column transforms of length R, multiplies the results by
// the twiddle matrix T(j, k) = ω_n(s·j·k) (C rows of R, owned by the plan,
// lent to child 0) and writes them transposed into the work buffer; child
// 1 computes the R row transforms of length C into the output.
//
// Twiddle matrix layout: single precision, rows j, j + 1 (j even) share the
// 2R elements from j·R, T(j, k) at j·R + 2k and T(j + 1, k) at j·R + 2k + 1
// (a plain last row when C is odd); double precision, plain rows.
#pragma once

#include "fft/plan.h"

void execute_c2c_1d_large(FftPlan* plan, void* in, void* out);
void execute_many_transpose_rotate(FftPlan* plan, void* in, void* out);
