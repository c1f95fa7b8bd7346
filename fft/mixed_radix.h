// Mixed-radix complex solver (registry row solve_problem_c2c_1d): the plan is
// a StagePlan in the auxiliary block, one Stockham stage per radix of the
// factor list, run stage after stage in ping-pong between the output array
// and a work buffer (unit strides) or between two work-buffer halves.
#pragma once

#include "fft/plan.h"
#include "fft/stage.h"

// Runs a stage whose kernel is NULL (the Rader or Bluestein stage of a
// plan): all its columns, from src to dst.
using NullStageFn = void (*)(FftPlan* plan, const StageDescriptor* stage, const fft_complex* src,
                             fft_complex* dst);

// The stage walk of every stage-plan executor, over the StagePlan at the
// start of plan->aux.  Stage 0 reads `in`, the last stage writes `out`; a
// stage with a kernel runs it, a stage without one runs `special`.
// `area` is the part of the work buffer the stages run in.  Unit strides:
// stage i writes `out` when c - 1 - i is even and `area` otherwise.
// Halves: the stages between run in the two halves of the area_bytes bytes
// at `area` (lower when c + i is even, upper when odd), so the caller's
// arrays are touched only by the first and the last stage.
void run_stages_unit(FftPlan* plan, const void* in, void* out, NullStageFn special, void* area);
void run_stages_halves(FftPlan* plan, const void* in, void* out, NullStageFn special, void* area,
                       uint64_t area_bytes);

// Unit strides: the stages alternate between out and the work buffer W,
// arranged from the end so that the last stage reads W and writes out.
void execute_1d(FftPlan* plan, void* in, void* out);
// Any strides: the caller's arrays are touched only by the first stage
// (reading in) and the last (writing out); between them the stages run
// contiguous in the two halves A and B of the work buffer.
void execute_1d_discrete(FftPlan* plan, void* in, void* out);

// Fills the StagePlan of a stage-plan solver: stage i gets radix
// radices[i], its remaining and prior products and the normalised sign; the
// kernels come from the stage lookups (the generic stage where a radix has
// none) and the twiddle tables of stages 1 … c-1 are written one after the
// other from `twiddles` (the interleaved layout only for a generated
// contiguous last kernel).  With special_first, stage 0 gets no kernel: the
// executor runs its special routine (Rader, Bluestein) there.  Stage 0
// reads with the problem's input stride, the last stage writes with its
// output stride; a pair-case plan (one batch dimension) uses stride 2
// between them.
void fill_stage_plan(const FftPlan* plan, StagePlan* sp, const uint64_t* radices, uint64_t c,
                     fft_complex* twiddles, bool special_first);

// Installs `unit` when both strides are 1, `any` otherwise.
void install_stage_executor(FftPlan* plan, FftExecuteFn unit, const char* unit_name, FftExecuteFn any,
                            const char* any_name);
