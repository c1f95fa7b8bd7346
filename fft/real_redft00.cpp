// One type-I discrete cosine transform of one dimension (registry row
// solve_problem_redft00_1d): with M = n - 1,
//     Y[k] = x[0] + (-1)^k·x[M] + 2·Σ_{j=1}^{M-1} x[j]·cos(πjk/M),  k = 0 .. M,
// the real spectrum of the even extension of x of length 2M, computed as a
// forward complex transform of length M and the split pass (real parts only).
#include "fft/real_pass.h"
#include "fft/real_solver.h"
#include "fft/solvers.h"
#include "fft/twiddle.h"

namespace real_redft00_detail {

inline fft_complex* extend_and_transform(FftPlan* plan, void* in)
{
    FftPlan* child = plan->children;
    auto* W = static_cast<fft_complex*>(plan->work);
    redft00_even_extend(&W[0].re, static_cast<const fft_real*>(in), plan->dims[0].n - 1, plan->dims[0].is);
    child->execute(child, W, W);
    return W;
}

}  // namespace real_redft00_detail

static void execute_redft00_1d(FftPlan* plan, void* in, void* out)
{
    const fft_complex* Z = real_redft00_detail::extend_and_transform(plan, in);
    redft00_post_pass(static_cast<fft_real*>(out), Z, static_cast<const fft_complex*>(plan->aux),
                      plan->dims[0].n - 1);
}

static void execute_redft00_1d_discrete(FftPlan* plan, void* in, void* out)
{
    const fft_complex* Z = real_redft00_detail::extend_and_transform(plan, in);
    redft00_post_pass_strided(static_cast<fft_real*>(out), Z, static_cast<const fft_complex*>(plan->aux),
                              plan->dims[0].n - 1, plan->dims[0].os);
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
