// Transposed batch (registry row solve_problem_dft_many_transpose): a large
// batch of complex transforms interleaved element by element (batch
// distances 1) is gathered into a plan-owned work buffer, transformed there
// and scattered into the output.  The single-precision build gathers pairs
// of transforms into the pair layout, whose solvers compute two transforms
// at once; the double-precision build gathers 16 transforms at a time into
// contiguous rows.
#include "fft/batch.h"
#include "fft/factor.h"
#include "fft/solvers.h"
#include "fft/transpose.h"

namespace batch_transpose_detail {

constexpr int64_t kCsize = int64_t(sizeof(fft_complex));
constexpr bool kPairs = sizeof(fft_real) == 4;
constexpr int64_t kGroup = 16;

}  // namespace batch_transpose_detail

static void execute_many_transpose(FftPlan* plan, void* in, void* out)
{
    using namespace batch_transpose_detail;
    const uint64_t n = uint64_t(plan->dims[0].n), is = uint64_t(plan->dims[0].is),
                   os = uint64_t(plan->dims[0].os), count = uint64_t(plan->howmany_dims[0].n);
    auto* work = static_cast<fft_complex*>(plan->work);
    auto* src = static_cast<const fft_complex*>(in);
    auto* dst = static_cast<fft_complex*>(out);
    if (kPairs) {
        transpose_pairs_c(src, work, n, count, n, is);
        FftPlan* pair = &plan->children[0];
        for (uint64_t p = 0; p < count / 2; ++p)
            pair->execute(pair, work + 2 * n * p, work + 2 * n * p);
        if (count % 2) {
            FftPlan* single = &plan->children[1];
            single->execute(single, work + (count - 1) * n, work + (count - 1) * n);
        }
        transpose_pairs_a(work, dst, count, n, os, n);
        return;
    }
    FftPlan* row = plan->children;
    for (uint64_t g = 0; g < count; g += kGroup) {
        const uint64_t size = count - g < uint64_t(kGroup) ? count - g : uint64_t(kGroup);
        fft_complex* part = work + g * n;
        transpose_pairs_c(src + g, part, n, size, n, is);
        for (uint64_t t = 0; t < size; ++t)
            row->execute(row, part + t * n, part + t * n);
        transpose_pairs_a(part, dst + g, size, n, os, n);
    }
}

int solve_problem_dft_many_transpose(FftPlan* plan)
{
    using namespace batch_transpose_detail;
    if (plan->kind != FFT_KIND_C2C || plan->rank != 1 || plan->howmany_rank != 1)
        return -1;
    const int64_t n = plan->dims[0].n, is = plan->dims[0].is;
    const FftDim& b = plan->howmany_dims[0];
    if (b.is != 1 || b.os != 1 || b.n <= (kPairs ? 2 : 1) || has_factor_above_37(uint64_t(n)))
        return -1;
    const __int128 span = __int128(n) * is * kCsize;
    if (span <= 44739243 && !(span > 524288 && is_power_of_two(uint64_t(is))))
        return -1;
    const __int128 bytes = __int128(b.n) * n * kCsize;
    if (bytes > INT64_MAX)
        return -1;
    if (!attach_work(plan, uint64_t(bytes)))
        return -1;
    plan->execute = execute_many_transpose;
    plan->executor_name = "execute_many_transpose";

    const bool odd = kPairs && b.n % 2 == 1;
    plan->child_count = odd ? 2 : 1;
    plan->children = alloc_child_plans(plan->child_count);
    if (!plan->children)
        return -1;
    for (int i = 0; i < plan->child_count; ++i) {
        FftPlan* c = &plan->children[i];
        copy_problem(plan, c);
        c->kind = FFT_KIND_C2C;
        c->rank = 1;
        c->in = c->out = plan->work;  // in place in the work buffer
        // Child 0 (single precision): one pair in the pair layout; child 1,
        // and the double-precision child: one contiguous transform.
        const bool pair = kPairs && i == 0;
        c->dims[0] = {n, pair ? 2 : 1, pair ? 2 : 1};
        c->howmany_rank = pair ? 1 : 0;
        c->howmany_dims[0] = {2, 1, 1};
        clear_unused_batch_dims(c);
        if (plan_solve(c) != 0)
            return -1;
    }
    return 0;
}
