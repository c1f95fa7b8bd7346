// One half-complex-to-real transform of one dimension (registry row
// solve_problem_hc2r_1d), the unnormalised inverse of the half-complex
// transform.  Even n = 2N: the merge pass and a backward complex child of
// length N, which writes x[2m] + i·x[2m+1] straight into a unit-stride
// output or into work, scattered from there.  Odd n: the full Hermitian
// spectrum and a backward child of length n.
#include "fft/real_solver.h"
#include "fft/solvers.h"
#include "fft/twiddle.h"

static void execute_hc2r_1d(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    auto* W = static_cast<fft_complex*>(plan->work);
    const int64_t N = plan->dims[0].n / 2;
    hc2r_pre_pass(W, static_cast<const fft_real*>(in), real_solver::twiddles(plan), N, plan->dims[0].is);
    if (real_solver::unit_strides(plan)) {
        child->execute(child, W, out);
    } else {
        child->execute(child, W, W);
        scatter_complex_to_real(W, static_cast<fft_real*>(out), N, 1, plan->dims[0].os);
    }
}

static void execute_hc2r_1d_odd(FftPlan* plan, void* in, void* out)
{
    auto* W = static_cast<fft_complex*>(plan->work);
    const auto* h = static_cast<const fft_real*>(in);
    const int64_t n = plan->dims[0].n;
    W[0] = {h[0], 0};
    real_pass::hermitian_fill(real_pass::HalfComplexIn{h, plan->dims[0].is, n / 2, n}, n, W);
    real_solver::backward_full_length(plan, out);
}

int solve_problem_hc2r_1d(FftPlan* plan)
{
    using namespace real_solver;
    if (!single_r2r(plan, 1))
        return -1;
    const int64_t n = plan->dims[0].n;
    if (n % 2 == 1)
        return solve_full_length(plan, 1, execute_hc2r_1d_odd, "execute_hc2r_1d_odd");
    const int64_t N = n / 2;
    fft_complex* tw = attach_pass_buffers(plan, uint64_t(n) + 2, uint64_t(N));
    if (!tw)
        return -1;
    twiddles_real_half(tw, uint64_t(N));
    plan->execute = execute_hc2r_1d;
    plan->executor_name = "execute_hc2r_1d";
    FftPlan* child = attach_complex_child(plan, N, 1, plan->work, unit_strides(plan) ? plan->out : plan->work);
    return child ? plan_solve(child) : -1;
}
