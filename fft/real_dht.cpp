// One discrete Hartley transform of one dimension (registry row
// solve_problem_dht_1d): H[k] = Σ_j x[j]·(cos 2πjk/n + sin 2πjk/n) =
// Re X[k] - Im X[k].  Even n = 2N: a forward complex child of length N and
// the split pass writing Hartley values; odd n: a forward child of the full
// length, then H[k] = Re X[k] - Im X[k], H[n-k] = Re X[k] + Im X[k].
#include "fft/real_solver.h"
#include "fft/solvers.h"

static void execute_dht_1d(FftPlan* plan, void* in, void* out)
{
    real_solver::split_through_work<real_pass::HartleyOut>(plan, in, out, false);
}

static void execute_dht_1d_discrete(FftPlan* plan, void* in, void* out)
{
    real_solver::split_through_work<real_pass::HartleyOut>(plan, in, out, true);
}

static void execute_dht_1d_odd(FftPlan* plan, void* in, void* out)
{
    const fft_complex* X = real_solver::forward_full_length(plan, in);
    auto* H = static_cast<fft_real*>(out);
    const int64_t n = plan->dims[0].n, os = plan->dims[0].os;
    H[0] = X[0].re;
    for (int64_t k = 1; k <= (n - 1) / 2; ++k) {
        H[k * os] = X[k].re - X[k].im;
        H[(n - k) * os] = X[k].re + X[k].im;
    }
}

int solve_problem_dht_1d(FftPlan* plan)
{
    using namespace real_solver;
    if (!single_r2r(plan, 2))
        return -1;
    if (plan->dims[0].n % 2 == 1)
        return solve_full_length(plan, -1, execute_dht_1d_odd, "execute_dht_1d_odd");
    return solve_split(plan, execute_dht_1d, "execute_dht_1d", execute_dht_1d_discrete, "execute_dht_1d_discrete");
}
