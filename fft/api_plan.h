// The common core of the public plan constructors: argument checks, the
// problem description and the call of the planner.
#pragma once

#include "fft/plan.h"

// Which batched constructor is speaking; decides the element kinds, the sign
// and the checks that apply.
enum class PlanFamily { C2C, R2C, C2R, R2R };

// Validates the arguments of a batched constructor in the documented order,
// builds the root record and plans it.  NULL when a check fails (nothing is
// allocated then), memory runs out or no solver accepts the problem.
// `sign` is read for C2C only, `kind` (one r2r kind per dimension) for R2R only.
FftPlan* plan_many(PlanFamily family, int rank, const int* n, int howmany, void* in,
                   const int* inembed, int istride, int idist, void* out, const int* onembed,
                   int ostride, int odist, int sign, const int* kind);

// The checks and problem description of plan_many alone: fills *problem
// (zeroed first) and returns true when every check passes; nothing is
// allocated.
bool describe_problem(FftPlan* problem, PlanFamily family, int rank, const int* n, int howmany,
                      void* in, const int* inembed, int istride, int idist, void* out,
                      const int* onembed, int ostride, int odist, int sign, const int* kind);

// Sets rank and dims of a record whose kind, in and out are already stored:
// each dimension's strides are istride (ostride) times the stored lengths of
// every dimension inside it.  False when a stride does not fit in 64 bits.
bool fill_problem_dims(FftPlan* plan, int rank, const int* n, const int* inembed, int istride,
                       const int* onembed, int ostride);

// True when two transforms of the batch {count, dist} share an element of
// the array described by the transform dimensions (input or output side).
bool batch_transforms_overlap(const FftDim* dims, int rank, bool input_side, int64_t count,
                              int64_t dist);
// The same for any number of batch dimensions: do two elements of different
// transforms lie at one place?  A layout too tangled to decide within a
// fixed amount of search counts as shared.
bool batch_elements_shared(const FftDim* dims, int rank, const FftDim* batch, int batch_rank,
                           bool input_side);

// The checks every constructor makes on a described problem: each element
// of both arrays is addressable in signed 64-bit byte offsets, and an
// in-place batch has no element shared by two transforms.
bool problem_layout_sound(const FftPlan& problem);

// Allocates the root record for a described problem and plans it; NULL
// (with nothing left allocated) when memory runs out or no solver accepts.
FftPlan* plan_described(const FftPlan& problem);
