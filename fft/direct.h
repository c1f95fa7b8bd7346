// Single-kernel solver (registry row solve_problem_dft_direct, solvers.h):
// one kernel of direct_kernel_table runs the whole transform.
#pragma once

#include "fft/kernels/direct_kernels.h"
#include "fft/plan.h"

// The kernel for dims[0].n, the plan's sign (-1 forward, anything else
// backward) and layout: contiguous for unit strides, pair for the pair case,
// strided otherwise; NULL when the length has no row.
DirectKernelFn lookup_direct_kernel(const FftPlan* plan);

// Builds and attaches the auxiliary block (kernel at byte 0, twiddle tables
// from byte 64); on allocation failure the plan is left unchanged.
void setup_direct_kernel(FftPlan* plan);

// The executor: one call of the kernel stored in the auxiliary block.
void execute_dft_direct(FftPlan* plan, void* in, void* out);
