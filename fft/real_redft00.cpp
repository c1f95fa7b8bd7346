// One type-I discrete cosine transform of one dimension (registry row
// solve_problem_redft00_1d): with M = n - 1,
//     Y[k] = x[0] + (-1)^k·x[M] + 2·Σ_{j=1}^{M-1} x[j]·cos(πjk/M),  k = 0 .. M,
// the real spectrum of the even extension of x of length 2M, computed as a
// forward complex transform of length M and the split pass (real parts only).
#include "fft/real_solver.h"
#include "fft/solvers.h"
#include "fft/twiddle.h"

namespace real_redft00_detail {

// The even extension of length 2M read as M complex elements, transformed
// in place, then the split pass (real parts only) with the output stride.
inline void run(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    auto* W = static_cast<fft_complex*>(plan->work);
    const int64_t M = plan->dims[0].n - 1;
    redft00_even_extend(&W[0].re, static_cast<const fft_real*>(in), M, plan->dims[0].is);
    child->execute(child, W, W);
    real_pass::split_pass(W, 1, real_solver::twiddles(plan), M,
                          real_pass::EvenExtensionOut{static_cast<fft_real*>(out), plan->dims[0].os, M});
}

}  // namespace real_redft00_detail

static void execute_redft00_1d(FftPlan* plan, void* in, void* out)
{
    real_redft00_detail::run(plan, in, out);
}

// The same steps; only the output stride differs.
static void execute_redft00_1d_discrete(FftPlan* plan, void* in, void* out)
{
    real_redft00_detail::run(plan, in, out);
}

int solve_problem_redft00_1d(FftPlan* plan)
{
    using namespace real_solver;
    if (!single_r2r(plan, 3))
        return -1;
    const int64_t M = plan->dims[0].n - 1;
    fft_complex* tw = attach_pass_buffers(plan, uint64_t(M), uint64_t(M));
    if (!tw)
        return -1;
    FftPlan* child = attach_complex_child(plan, M, -1, plan->work, plan->work);
    if (!child || plan_solve(child) != 0)
        return -1;
    twiddles_real_half(tw, uint64_t(M));
    const bool unit = unit_strides(plan);
    plan->execute = unit ? execute_redft00_1d : execute_redft00_1d_discrete;
    plan->executor_name = unit ? "execute_redft00_1d" : "execute_redft00_1d_discrete";
    return 0;
}
