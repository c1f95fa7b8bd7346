// One complex-to-real transform of one dimension (registry row
// solve_problem_c2r_1d).  Even n = 2N: the merge pass turns the half
// spectrum into a complex sequence of length N whose backward transform is
// z[m] = x[2m] + i·x[2m+1]; the child computes it in place in the output.
// Odd n: the full Hermitian spectrum and a backward child of length n.
//
// The unit-stride, strided and multithreaded paths evaluate the merge pass
// in different (fixed) orders, so their results may differ in the last bit
// (see real_pass.h); each is reproducible bit for bit on every processor.
#include "fft/real_solver.h"
#include "fft/solvers.h"

static void execute_1d_c2r(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    c2r_pre_pass(static_cast<const fft_complex*>(in), static_cast<fft_complex*>(out),
                 real_solver::twiddles(plan), plan->dims[0].n / 2);
    child->execute(child, out, out);
}

static void execute_1d_c2r_multithread(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    c2r_pre_pass_parallel(static_cast<const fft_complex*>(in), static_cast<fft_complex*>(out),
                          real_solver::twiddles(plan), plan->dims[0].n / 2, 1, 1,
                          uint64_t(plan->nthreads));
    child->execute(child, out, out);
}

static void execute_1d_c2r_discrete(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    auto* W = static_cast<fft_complex*>(plan->work);
    const int64_t N = plan->dims[0].n / 2;
    c2r_pre_pass_strided(static_cast<const fft_complex*>(in), W, real_solver::twiddles(plan), N,
                         plan->dims[0].is, 1);
    child->execute(child, W, W);
    scatter_complex_to_real(W, static_cast<fft_real*>(out), N, 1, plan->dims[0].os);
}

static void execute_1d_c2r_odd(FftPlan* plan, void* in, void* out)
{
    auto* W = static_cast<fft_complex*>(plan->work);
    const auto* X = static_cast<const fft_complex*>(in);
    const int64_t n = plan->dims[0].n;
    W[0] = X[0];  // both parts as stored
    real_pass::hermitian_fill(real_pass::HalfSpectrumIn{X, plan->dims[0].is, n / 2}, n, W);
    real_solver::backward_full_length(plan, out);
}

int solve_problem_c2r_1d(FftPlan* plan)
{
    using namespace real_solver;
    if (!single_1d(plan, FFT_KIND_C2R))
        return -1;
    const int64_t n = plan->dims[0].n;
    if (n <= 0)
        return -1;
    if (n % 2 == 1)
        return solve_full_length(plan, 1, execute_1d_c2r_odd, "execute_1d_c2r_odd");
    return solve_half_length(plan, 1, plan->out, plan->out, {execute_1d_c2r, "execute_1d_c2r"},
                             {execute_1d_c2r_multithread, "execute_1d_c2r_multithread"},
                             {execute_1d_c2r_discrete, "execute_1d_c2r_discrete"});
}
