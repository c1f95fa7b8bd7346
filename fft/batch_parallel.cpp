// Paired batch (registry row solve_problem_dft_many_parallel, single
// precision only): complex transforms interleaved element by element (batch
// distances 1) are computed two at a time by one pair child, and an odd last
// one by a single child.
//
// The pairs run one after another on the caller's arrays, so an in-place
// batch is taken only when each transform's output lies on its own input
// (equal strides); otherwise a pair's output could overwrite a later pair's
// input, and the batch is left to the buffered batch loop.
#include "fft/batch.h"
#include "fft/factor.h"
#include "fft/solvers.h"

#if !DAXO_FFT_DOUBLE

static void execute_many_parallel(FftPlan* plan, void* in, void* out)
{
    uint64_t ib, ob;
    kind_element_sizes(plan->kind, &ib, &ob);
    const FftDim& b = plan->howmany_dims[0];
    auto* src = static_cast<unsigned char*>(in);
    auto* dst = static_cast<unsigned char*>(out);
    int64_t left = b.n;
    FftPlan* pair = &plan->children[0];
    for (; left >= 2; left -= 2) {
        pair->execute(pair, src, dst);
        src += 2 * b.is * int64_t(ib);
        dst += 2 * b.os * int64_t(ob);
    }
    if (left == 1)
        plan->children[1].execute(&plan->children[1], src, dst);
}

int solve_problem_dft_many_parallel(FftPlan* plan)
{
    if (plan->rank != 1 || plan->howmany_rank != 1 || plan->kind != FFT_KIND_C2C)
        return -1;
    const FftDim& b = plan->howmany_dims[0];
    if (b.n <= 2 || has_factor_above_37(uint64_t(plan->dims[0].n)) || b.is != 1 || b.os != 1)
        return -1;
    if (plan->in == plan->out && !batch_sides_coincide(plan) && !plan->arrays_distinct)
        return -1;
    plan->execute = execute_many_parallel;
    plan->executor_name = "execute_many_parallel";
    const bool odd = b.n % 2 == 1;
    plan->child_count = odd ? 2 : 1;
    plan->children = alloc_child_plans(plan->child_count);
    if (!plan->children)
        return -1;
    for (int i = 0; i < plan->child_count; ++i) {
        copy_problem(plan, &plan->children[i]);
        plan->children[i].howmany_dims[0].n = i == 0 ? 2 : 1;  // a pair; the odd last one
        if (plan_solve(&plan->children[i]) != 0)
            return -1;
    }
    return 0;
}

#endif
