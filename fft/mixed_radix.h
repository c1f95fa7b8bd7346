// Mixed-radix complex solver (registry row solve_problem_c2c_1d): the plan is
// a StagePlan in the auxiliary block, one Stockham stage per radix of the
// factor list, run stage after stage in ping-pong between the output array
// and a work buffer (unit strides) or between two work-buffer halves.
#pragma once

#include "fft/plan.h"

// Unit strides: the stages alternate between out and the work buffer W,
// arranged from the end so that the last stage reads W and writes out.
void execute_1d(FftPlan* plan, void* in, void* out);
// Any strides: the caller's arrays are touched only by the first stage
// (reading in) and the last (writing out); between them the stages run
// contiguous in the two halves A and B of the work buffer.
void execute_1d_discrete(FftPlan* plan, void* in, void* out);
