// Plan-building helpers shared by the real-data solvers.
#include "fft/real_solver.h"

namespace real_solver {

bool checked_bytes(uint64_t count, uint64_t unit, uint64_t* bytes)
{
    return !__builtin_mul_overflow(count, unit, bytes);
}

bool attach_work(FftPlan* plan, uint64_t bytes)
{
    void* w = aligned_calloc(bytes);
    if (!w)
        return false;
    plan->work = w;
    plan->work_size = bytes;
    return true;
}

bool attach_complex_work(FftPlan* plan, uint64_t count)
{
    uint64_t bytes;
    return checked_bytes(count, sizeof(fft_complex), &bytes) && attach_work(plan, bytes);
}

fft_complex* attach_half_twiddles(FftPlan* plan, uint64_t N)
{
    uint64_t bytes;
    if (!checked_bytes(N, sizeof(fft_complex), &bytes))
        return nullptr;
    void* tw = aligned_calloc(bytes);
    if (!tw)
        return nullptr;
    plan->aux = tw;
    plan->aux_size = bytes;
    plan->aux_owned = 1;
    return static_cast<fft_complex*>(tw);
}

FftPlan* attach_complex_child(FftPlan* plan, int64_t length, int64_t sign, void* in, void* out)
{
    plan->child_count = 1;
    plan->children = new_child_plan(plan);
    FftPlan* child = plan->children;
    if (!child)
        return nullptr;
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
    child->ii = child->io = nullptr;
    return child;
}

}  // namespace real_solver

namespace real_solver {

fft_complex* attach_pass_buffers(FftPlan* plan, uint64_t units, uint64_t N)
{
    uint64_t bytes;
    if (!checked_bytes(units, 16, &bytes) || bytes < N * sizeof(fft_complex) || !attach_work(plan, bytes))
        return nullptr;
    return attach_half_twiddles(plan, N);
}

}  // namespace real_solver
