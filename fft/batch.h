// Shared facts about batch problems.
#pragma once

#include "fft/plan.h"

// Do the input and output of an in-place batch lie at the same bytes,
// element for element?  Then each transform reads and writes only its own
// elements, and transforms may run in any order, or at once.
bool batch_sides_coincide(const FftPlan* plan);

// Gives the child the parent's batch without its first dimension; the
// entries beyond the child's batch rank are cleared, as in a fresh record
// (solvers that look at the first entry must find nothing there).
void drop_first_batch_dim(FftPlan* child, const FftPlan* parent);
// Clears the batch entries beyond the record's batch rank.
void clear_unused_batch_dims(FftPlan* plan);
