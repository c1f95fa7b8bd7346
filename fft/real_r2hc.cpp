// One real-to-half-complex transform of one dimension (registry row
// solve_problem_r2hc_1d): h[k] = Re X[k] (k <= n/2), h[n-k] = Im X[k].
// Even n = 2N: a forward complex child of length N and the split pass in
// half-complex order; odd n: a forward child of the full length.
#include "fft/real_pass.h"
#include "fft/real_solver.h"
#include "fft/solvers.h"
#include "fft/twiddle.h"

static void execute_r2hc_1d(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    auto* W = static_cast<fft_complex*>(plan->work);
    child->execute(child, in, W);
    r2hc_post_pass(W, static_cast<fft_real*>(out), static_cast<const fft_complex*>(plan->aux),
                   plan->dims[0].n / 2);
}

static void execute_r2hc_1d_discrete(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    auto* W = static_cast<fft_complex*>(plan->work);
    const int64_t N = plan->dims[0].n / 2;
    gather_real_pairs(static_cast<const fft_real*>(in), W, N, plan->dims[0].is, 1);
    child->execute(child, W, W);
    r2hc_post_pass_strided(W, static_cast<fft_real*>(out), static_cast<const fft_complex*>(plan->aux), N,
                           plan->dims[0].os);
}

static void execute_1d_r2hc_odd(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    auto* W = static_cast<fft_complex*>(plan->work);
    auto* h = static_cast<fft_real*>(out);
    const int64_t n = plan->dims[0].n, os = plan->dims[0].os;
    real_pass::widen_real(static_cast<const fft_real*>(in), plan->dims[0].is, n, W);
    child->execute(child, W, W);
    h[0] = W[0].re;
    for (int64_t k = 1; k <= (n - 1) / 2; ++k) {
        h[k * os] = W[k].re;
        h[(n - k) * os] = W[k].im;
    }
}

int solve_problem_r2hc_1d(FftPlan* plan)
{
    using namespace real_solver;
    if (!single_r2r(plan, 0))
        return -1;
    const int64_t n = plan->dims[0].n;
    if (n % 2 == 1) {
        if (!attach_complex_work(plan, uint64_t(n)))
            return -1;
        plan->execute = execute_1d_r2hc_odd;
        plan->executor_name = "execute_1d_r2hc_odd";
        FftPlan* child = attach_complex_child(plan, n, -1, plan->work, plan->work);
        return child ? plan_solve(child) : -1;
    }
    const int64_t N = n / 2;
    fft_complex* tw = attach_pass_buffers(plan, uint64_t(n) + 2, uint64_t(N));
    if (!tw)
        return -1;
    const bool unit = unit_strides(plan);
    FftPlan* child = attach_complex_child(plan, N, -1, unit ? plan->in : plan->work, plan->work);
    if (!child || plan_solve(child) != 0)
        return -1;
    twiddles_real_half(tw, uint64_t(N));
    plan->execute = unit ? execute_r2hc_1d : execute_r2hc_1d_discrete;
    plan->executor_name = unit ? "execute_r2hc_1d" : "execute_r2hc_1d_discrete";
    return 0;
}
