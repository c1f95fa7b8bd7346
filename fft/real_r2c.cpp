// One real-to-complex transform of one dimension (registry row
// solve_problem_r2c_1d).  Even n = 2N: a forward complex child of length N
// reads the input as z[m] = x[2m] + i·x[2m+1] and the split pass turns its
// result into the half spectrum X[0 .. N].  Odd n: a forward complex child
// of the full length on the input widened to complex.
//
// Buffers: odd n, work of n complex elements; even n, the twiddle table of
// N elements in aux, plus work of N elements when a stride is not 1.
#include <cstring>

#include "fft/real_solver.h"
#include "fft/solvers.h"

namespace real_r2c_detail {

// The half-length child runs in place in the output: the input's n reals
// are copied there first (the complex stages run markedly faster in place
// than from a separate array; the values are the same).
inline void transform_in_output(FftPlan* plan, void* in, void* out)
{
    if (in != out)
        std::memmove(out, in, sizeof(fft_real) * size_t(plan->dims[0].n));
    plan->children->execute(plan->children, out, out);
}

}  // namespace real_r2c_detail

static void execute_1d_r2c(FftPlan* plan, void* in, void* out)
{
    auto* X = static_cast<fft_complex*>(out);
    real_r2c_detail::transform_in_output(plan, in, out);
    r2c_post_pass(X, X, real_solver::twiddles(plan), plan->dims[0].n / 2);
}

static void execute_1d_r2c_multithread(FftPlan* plan, void* in, void* out)
{
    auto* X = static_cast<fft_complex*>(out);
    real_r2c_detail::transform_in_output(plan, in, out);
    r2c_post_pass_parallel(X, X, real_solver::twiddles(plan), plan->dims[0].n / 2, 1, 1,
                           uint64_t(plan->nthreads));
}

static void execute_1d_r2c_discrete(FftPlan* plan, void* in, void* out)
{
    real_solver::split_through_work<real_pass::HalfSpectrumOut>(plan, in, out, true);
}

static void execute_1d_r2c_odd(FftPlan* plan, void* in, void* out)
{
    const fft_complex* W = real_solver::forward_full_length(plan, in);
    auto* X = static_cast<fft_complex*>(out);
    const int64_t os = plan->dims[0].os;
    for (int64_t k = 0; k <= (plan->dims[0].n - 1) / 2; ++k)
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
    if (n % 2 == 1)
        return solve_full_length(plan, -1, execute_1d_r2c_odd, "execute_1d_r2c_odd");
    return solve_half_length(plan, -1, plan->out, plan->out, {execute_1d_r2c, "execute_1d_r2c"},
                             {execute_1d_r2c_multithread, "execute_1d_r2c_multithread"},
                             {execute_1d_r2c_discrete, "execute_1d_r2c_discrete"});
}
