// One real-to-complex transform of one dimension (registry row
// solve_problem_r2c_1d).  Even n = 2N: a forward complex child of length N
// reads the input as z[m] = x[2m] + i·x[2m+1] and the split pass turns its
// result into the half spectrum X[0 .. N].  Odd n: a forward complex child
// of the full length on the input widened to complex.
//
// Buffers: odd n, work of n complex elements; even n, the twiddle table of
// N elements in aux, plus work of N elements when a stride is not 1.
#include "fft/real_pass.h"
#include "fft/real_solver.h"
#include "fft/solvers.h"
#include "fft/twiddle.h"

namespace real_r2c_detail {

inline const fft_complex* twiddles(const FftPlan* plan)
{
    return static_cast<const fft_complex*>(plan->aux);
}

}  // namespace real_r2c_detail

static void execute_1d_r2c(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    auto* X = static_cast<fft_complex*>(out);
    child->execute(child, in, out);
    r2c_post_pass(X, X, real_r2c_detail::twiddles(plan), plan->dims[0].n / 2);
}

static void execute_1d_r2c_multithread(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    auto* X = static_cast<fft_complex*>(out);
    child->execute(child, in, out);
    r2c_post_pass_parallel(X, X, real_r2c_detail::twiddles(plan), plan->dims[0].n / 2, 1, 1,
                           uint64_t(plan->nthreads));
}

static void execute_1d_r2c_discrete(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    auto* W = static_cast<fft_complex*>(plan->work);
    const int64_t N = plan->dims[0].n / 2;
    gather_real_pairs(static_cast<const fft_real*>(in), W, N, plan->dims[0].is, 1);
    child->execute(child, W, W);
    r2c_post_pass_strided(W, static_cast<fft_complex*>(out), real_r2c_detail::twiddles(plan), N, 1,
                          plan->dims[0].os);
}

static void execute_1d_r2c_odd(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    auto* W = static_cast<fft_complex*>(plan->work);
    auto* X = static_cast<fft_complex*>(out);
    const int64_t n = plan->dims[0].n, os = plan->dims[0].os;
    real_pass::widen_real(static_cast<const fft_real*>(in), plan->dims[0].is, n, W);
    child->execute(child, W, W);
    for (int64_t k = 0; k <= (n - 1) / 2; ++k)
        X[k * os] = W[k];
}

int solve_problem_r2c_1d(FftPlan* plan)
{
    using namespace real_solver;
    if (!single_1d(plan, FFT_KIND_R2C))
        return -1;
    const int64_t n = plan->dims[0].n;
    if (n <= 0)
        return -1;
    if (n % 2 == 1) {
        if (!attach_complex_work(plan, uint64_t(n)))
            return -1;
        plan->execute = execute_1d_r2c_odd;
        plan->executor_name = "execute_1d_r2c_odd";
        FftPlan* child = attach_complex_child(plan, n, -1, plan->work, plan->work);
        return child ? plan_solve(child) : -1;
    }
    const int64_t N = n / 2;
    const bool unit = unit_strides(plan);
    if (!unit && !attach_complex_work(plan, uint64_t(N)))
        return -1;
    fft_complex* tw = attach_half_twiddles(plan, uint64_t(N));
    if (!tw)
        return -1;
    FftPlan* child = unit ? attach_complex_child(plan, N, -1, plan->in, plan->out)
                          : attach_complex_child(plan, N, -1, plan->work, plan->work);
    if (!child || plan_solve(child) != 0)
        return -1;
    twiddles_real_half(tw, uint64_t(N));
    if (!unit) {
        plan->execute = execute_1d_r2c_discrete;
        plan->executor_name = "execute_1d_r2c_discrete";
    } else if (uint64_t(plan->nthreads) > 1 && uint64_t(n) > 16383) {
        plan->execute = execute_1d_r2c_multithread;
        plan->executor_name = "execute_1d_r2c_multithread";
    } else {
        plan->execute = execute_1d_r2c;
        plan->executor_name = "execute_1d_r2c";
    }
    return 0;
}
