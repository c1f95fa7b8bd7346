// Post-transposed batch (registry row solve_problem_dft_many_post_transpose):
// contiguous complex transforms (input distance n), planned in place, whose
// output is transposed (element k of transform j at out[j + k*os]).  Each
// transform is computed in place in the input, which the plan may use as
// scratch, and groups of 16 are transposed into the output.  The four-step
// solver's second child is such a batch, run from its work buffer into the
// caller's output.
//
// Executed in place, the transposed output would overwrite transforms not
// yet read: then every transform is computed in place, the batch copied to
// the plan's work buffer and transposed from there.
#include "fft/batch.h"
#include "fft/solvers.h"
#include "fft/transpose.h"

namespace batch_post_transpose_detail {

constexpr int64_t kCsize = int64_t(sizeof(fft_complex));
// n * os * csize must exceed this many bytes.
constexpr int64_t kMinBytes = sizeof(fft_real) == 4 ? 65535 : 32767;
constexpr uint64_t kGroup = 16;

}  // namespace batch_post_transpose_detail

static void execute_many_post_transpose(FftPlan* plan, void* in, void* out)
{
    using namespace batch_post_transpose_detail;
    FftPlan* child = plan->children;
    const uint64_t n = uint64_t(plan->dims[0].n), os = uint64_t(plan->dims[0].os),
                   count = uint64_t(plan->howmany_dims[0].n);
    auto* src = static_cast<fft_complex*>(in);
    auto* dst = static_cast<fft_complex*>(out);
    if (in == out) {
        auto* work = static_cast<fft_complex*>(plan->work);
        for (uint64_t j = 0; j < count; ++j)
            child->execute(child, src + j * n, src + j * n);
        copy_contiguous_fp(&src->re, &work->re, int64_t(count), int64_t(2 * n));
        transpose_cpx_recursive(work, dst, count, n, os, n);
        return;
    }
    for (uint64_t g = 0; g < count; g += kGroup) {
        const uint64_t size = count - g < kGroup ? count - g : kGroup;
        for (uint64_t j = g; j < g + size; ++j)
            child->execute(child, src + j * n, src + j * n);
        transpose_cpx_recursive(src + g * n, dst + g, size, n, os, n);
    }
}

int solve_problem_dft_many_post_transpose(FftPlan* plan)
{
    using namespace batch_post_transpose_detail;
    if (plan->kind != FFT_KIND_C2C || plan->rank != 1 || plan->howmany_rank != 1)
        return -1;
    const int64_t n = plan->dims[0].n, os = plan->dims[0].os;
    const FftDim& b = plan->howmany_dims[0];
    if (plan->dims[0].is != 1 || b.os != 1 || b.is != n)
        return -1;
    if (__int128(n) * os * kCsize <= kMinBytes)
        return -1;
    if (!plan->in || plan->out != plan->in)
        return -1;
    // The work buffer serves in-place runs only, which a record planned
    // for distinct arrays never sees.
    const uint64_t bytes = uint64_t(n) * uint64_t(b.n) * uint64_t(kCsize);  // addressable
    if (!plan->arrays_distinct && !attach_work(plan, bytes))
        return -1;
    plan->execute = execute_many_post_transpose;
    plan->executor_name = "execute_many_post_transpose";
    plan->child_count = 1;
    plan->children = new_child_plan(plan);
    if (!plan->children)
        return -1;
    FftPlan* child = plan->children;
    child->howmany_rank = 0;
    clear_unused_batch_dims(child);
    child->dims[0].is = 1;
    child->dims[0].os = 1;
    return plan_solve(child);
}
