// One real-to-half-complex transform of one dimension (registry row
// solve_problem_r2hc_1d): h[k] = Re X[k] (k <= n/2), h[n-k] = Im X[k].
// Even n = 2N: a forward complex child of length N and the split pass in
// half-complex order; odd n: a forward child of the full length.
#include "fft/real_solver.h"
#include "fft/solvers.h"

static void execute_r2hc_1d(FftPlan* plan, void* in, void* out)
{
    real_solver::split_through_work<real_pass::HalfComplexOut>(plan, in, out, false);
}

static void execute_r2hc_1d_discrete(FftPlan* plan, void* in, void* out)
{
    real_solver::split_through_work<real_pass::HalfComplexOut>(plan, in, out, true);
}

static void execute_1d_r2hc_odd(FftPlan* plan, void* in, void* out)
{
    const fft_complex* X = real_solver::forward_full_length(plan, in);
    auto* h = static_cast<fft_real*>(out);
    const int64_t n = plan->dims[0].n, os = plan->dims[0].os;
    h[0] = X[0].re;
    for (int64_t k = 1; k <= (n - 1) / 2; ++k) {
        h[k * os] = X[k].re;
        h[(n - k) * os] = X[k].im;
    }
}

int solve_problem_r2hc_1d(FftPlan* plan)
{
    using namespace real_solver;
    if (!single_r2r(plan, 0))
        return -1;
    if (plan->dims[0].n % 2 == 1)
        return solve_full_length(plan, -1, execute_1d_r2hc_odd, "execute_1d_r2hc_odd");
    return solve_split(plan, execute_r2hc_1d, "execute_r2hc_1d", execute_r2hc_1d_discrete,
                       "execute_r2hc_1d_discrete");
}
