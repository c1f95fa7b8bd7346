// One complex-to-real transform of one dimension (registry row
// solve_problem_c2r_1d).  Even n = 2N: the merge pass turns the half
// spectrum into a complex sequence of length N whose backward transform is
// z[m] = x[2m] + i·x[2m+1]; the child computes it in place in the output.
// Odd n: the full Hermitian spectrum and a backward child of length n.
//
// The unit-stride, strided and multithreaded paths evaluate the merge pass
// in different (fixed) orders, so their results may differ in the last bit
// (see real_pass.h); each is reproducible bit for bit on every processor.
#include "fft/real_pass.h"
#include "fft/real_solver.h"
#include "fft/solvers.h"
#include "fft/twiddle.h"

namespace real_c2r_detail {

inline const fft_complex* twiddles(const FftPlan* plan)
{
    return static_cast<const fft_complex*>(plan->aux);
}

}  // namespace real_c2r_detail

static void execute_1d_c2r(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    c2r_pre_pass(static_cast<const fft_complex*>(in), static_cast<fft_complex*>(out),
                 real_c2r_detail::twiddles(plan), plan->dims[0].n / 2);
    child->execute(child, out, out);
}

static void execute_1d_c2r_multithread(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    c2r_pre_pass_parallel(static_cast<const fft_complex*>(in), static_cast<fft_complex*>(out),
                          real_c2r_detail::twiddles(plan), plan->dims[0].n / 2, 1, 1,
                          uint64_t(plan->nthreads));
    child->execute(child, out, out);
}

static void execute_1d_c2r_discrete(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    auto* W = static_cast<fft_complex*>(plan->work);
    const int64_t N = plan->dims[0].n / 2;
    c2r_pre_pass_strided(static_cast<const fft_complex*>(in), W, real_c2r_detail::twiddles(plan), N,
                         plan->dims[0].is, 1);
    child->execute(child, W, W);
    scatter_complex_to_real(W, static_cast<fft_real*>(out), N, 1, plan->dims[0].os);
}

static void execute_1d_c2r_odd(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    auto* W = static_cast<fft_complex*>(plan->work);
    const auto* X = static_cast<const fft_complex*>(in);
    const int64_t n = plan->dims[0].n;
    W[0] = X[0];  // both parts as stored
    real_pass::hermitian_fill(real_pass::HalfSpectrumIn{X, plan->dims[0].is, n / 2}, n, W);
    child->execute(child, W, W);
    real_pass::store_real_parts(W, n, static_cast<fft_real*>(out), plan->dims[0].os);
}

int solve_problem_c2r_1d(FftPlan* plan)
{
    using namespace real_solver;
    if (!single_1d(plan, FFT_KIND_C2R))
        return -1;
    const int64_t n = plan->dims[0].n;
    if (n <= 0)
        return -1;
    if (n % 2 == 1) {
        if (!attach_complex_work(plan, uint64_t(n)))
            return -1;
        plan->execute = execute_1d_c2r_odd;
        plan->executor_name = "execute_1d_c2r_odd";
        FftPlan* child = attach_complex_child(plan, n, 1, plan->work, plan->work);
        return child ? plan_solve(child) : -1;
    }
    const int64_t N = n / 2;
    const bool unit = unit_strides(plan);
    if (!unit && !attach_complex_work(plan, uint64_t(N)))
        return -1;
    fft_complex* tw = attach_half_twiddles(plan, uint64_t(N));
    if (!tw)
        return -1;
    FftPlan* child = unit ? attach_complex_child(plan, N, 1, plan->out, plan->out)
                          : attach_complex_child(plan, N, 1, plan->work, plan->work);
    if (!child || plan_solve(child) != 0)
        return -1;
    twiddles_real_half(tw, uint64_t(N));
    if (!unit) {
        plan->execute = execute_1d_c2r_discrete;
        plan->executor_name = "execute_1d_c2r_discrete";
    } else if (uint64_t(plan->nthreads) > 1 && uint64_t(n) > 16383) {
        plan->execute = execute_1d_c2r_multithread;
        plan->executor_name = "execute_1d_c2r_multithread";
    } else {
        plan->execute = execute_1d_c2r;
        plan->executor_name = "execute_1d_c2r";
    }
    return 0;
}
