// Registry rows whose solvers are not built yet.  Each refuses every
// problem, so the planner moves on to the next row; a problem that only such
// a solver could take gets no plan (the constructor returns NULL) rather than
// a wrong one.
#include "fft/solvers.h"

static int refuse(FftPlan*)
{
    return -1;
}

// Four-step solver for large powers of two.
int solve_problem_c2c_1d_large(FftPlan* plan) { return refuse(plan); }

// The four-step solver's rotate-transpose child.
int solve_problem_dft_many_transpose_rotate(FftPlan* plan) { return refuse(plan); }
