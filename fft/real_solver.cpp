// Plan-building helpers shared by the real-data solvers.
#include "fft/real_solver.h"

namespace real_solver {

// Uses __builtin_mul_overflow, which stores the product in *bytes and reports whether it wrapped.
// The result is true only when count·unit fits in 64 bits, so callers may read *bytes only after a
// true return.
bool checked_bytes(uint64_t count, uint64_t unit, uint64_t* bytes)
{
    return !__builtin_mul_overflow(count, unit, bytes);
}

bool attach_complex_work(FftPlan* plan, uint64_t count)
{
    uint64_t bytes;
    // Short-circuits, so no work is attached when the byte count overflows.
    return checked_bytes(count, sizeof(fft_complex), &bytes) && attach_work(plan, bytes);
}

fft_complex* attach_half_twiddles(FftPlan* plan, uint64_t N)
{
    uint64_t bytes;
    if (!checked_bytes(N, sizeof(fft_complex), &bytes))
        return nullptr;
    // The table comes back unfilled. Callers fill it with twiddles_real_half only after the child
    // has planned.
    return static_cast<fft_complex*>(attach_aux(plan, bytes));
}

FftPlan* attach_complex_child(FftPlan* plan, int64_t length, int64_t sign, void* in, void* out)
{
    plan->child_count = 1;
    plan->children = new_child_plan(plan);
    FftPlan* child = plan->children;
    if (!child)
        return nullptr;
    // Every problem field is rewritten here: a single unbatched complex transform of rank 1 with
    // unit strides. The child therefore describes only the inner transform, not the parent's batch
    // or kind.
    child->kind = FFT_KIND_C2C;
    child->sign = sign;
    child->layout = FFT_LAYOUT_INTERLEAVED;
    child->rank = 1;
    child->dims[0] = {length, 1, 1};
    child->r2r_kind[0] = 0;
    child->howmany_rank = 0;
    for (FftDim& d : child->howmany_dims)
        d = {0, 0, 0};
    child->in = in;
    child->out = out;
    // Interleaved, so the child has no separate imaginary arrays.
    child->ii = child->io = nullptr;
    return child;
}

}  // namespace real_solver

namespace real_solver {

fft_complex* attach_pass_buffers(FftPlan* plan, uint64_t units, uint64_t N)
{
    uint64_t bytes;
    // Refuses when units·16 bytes cannot hold N complex elements. The work must also serve the
    // child's in-place transform.
    if (!checked_bytes(units, 16, &bytes) || bytes < N * sizeof(fft_complex) || !attach_work(plan, bytes))
        return nullptr;
    return attach_half_twiddles(plan, N);
}

}  // namespace real_solver

#include "fft/solvers.h"
#include "fft/twiddle.h"

namespace real_solver {

fft_complex* forward_full_length(FftPlan* plan, void* in)
{
    FftPlan* child = plan->children;
    auto* W = static_cast<fft_complex*>(plan->work);
    // The strided real input becomes n complex elements of work, which the child then transforms
    // in place.
    real_pass::widen_real(static_cast<const fft_real*>(in), plan->dims[0].is, plan->dims[0].n, W);
    child->execute(child, W, W);
    return W;
}

void backward_full_length(FftPlan* plan, void* out)
{
    FftPlan* child = plan->children;
    auto* W = static_cast<fft_complex*>(plan->work);
    child->execute(child, W, W);
    // Only the real parts of the inverse go out, with the output stride.
    real_pass::store_real_parts(W, plan->dims[0].n, static_cast<fft_real*>(out), plan->dims[0].os);
}

int solve_full_length(FftPlan* plan, int64_t sign, FftExecuteFn execute, const char* name)
{
    const int64_t n = plan->dims[0].n;
    // The work holds the whole length-n complex sequence.
    if (!attach_complex_work(plan, uint64_t(n)))
        return -1;
    // The executor is set before the child plans. If the child refuses, the -1 return makes the
    // planner release what was attached.
    plan->execute = execute;
    plan->executor_name = name;
    FftPlan* child = attach_complex_child(plan, n, sign, plan->work, plan->work);
    return child ? plan_solve(child) : -1;
}

int solve_split(FftPlan* plan, FftExecuteFn unit, const char* unit_name, FftExecuteFn strided,
                const char* strided_name)
{
    const int64_t n = plan->dims[0].n, N = n / 2;
    // Example: n = 10 gives N = 5, work of 12 units, a 5-point child and a twiddle table of 5.
    fft_complex* tw = attach_pass_buffers(plan, uint64_t(n) + 2, uint64_t(N));
    if (!tw)
        return -1;
    const bool direct = unit_strides(plan);
    FftPlan* child = attach_complex_child(plan, N, -1, plan->work, plan->work);
    if (!child || plan_solve(child) != 0)
        return -1;
    twiddles_real_half(tw, uint64_t(N));
    plan->execute = direct ? unit : strided;
    plan->executor_name = direct ? unit_name : strided_name;
    return 0;
}

int solve_half_length(FftPlan* plan, int64_t sign, void* unit_in, void* unit_out, Executor unit,
                      Executor threaded, Executor strided)
{
    const int64_t n = plan->dims[0].n, N = n / 2;
    const bool direct = unit_strides(plan);
    // With unit strides no work is needed, because the child runs directly on unit_in and
    // unit_out.
    if (!direct && !attach_complex_work(plan, uint64_t(N)))
        return -1;
    fft_complex* tw = attach_half_twiddles(plan, uint64_t(N));
    if (!tw)
        return -1;
    FftPlan* child = direct ? attach_complex_child(plan, N, sign, unit_in, unit_out)
                            : attach_complex_child(plan, N, sign, plan->work, plan->work);
    if (!child || plan_solve(child) != 0)
        return -1;
    twiddles_real_half(tw, uint64_t(N));
    // Thread counts compare unsigned (0 behaves like 1).
    const Executor chosen = !direct ? strided
                            : uint64_t(plan->nthreads) > 1 && uint64_t(n) > 16383 ? threaded
                                                                                   : unit;
    // Example: unit strides, 4 threads and n = 16384 pick the threaded executor. With n = 16382 or
    // one thread, the unit executor is picked instead.
    plan->execute = chosen.fn;
    plan->executor_name = chosen.name;
    return 0;
}

}  // namespace real_solver
