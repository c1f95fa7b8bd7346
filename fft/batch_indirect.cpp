// Indirect batch (registry row solve_indirect_problem): a batch whose input
// is stored column-wise (element j of transform t at in[t + j*n]) and whose
// output is contiguous is transposed into the output and transformed there
// in place.  Every child of the bufferized solver comes here too: it reads
// its chunk from the caller's input into the row buffer.
//
// Complex data only.  A problem of its own made in place cannot be
// transposed onto itself, so it is transposed into a plan-owned buffer and
// the child transforms from there into the output.
#include "fft/solvers.h"
#include "fft/transpose.h"

static void execute_indirect_before(FftPlan* plan, void* in, void* out)
{
    FftPlan* child = plan->children;
    const int64_t n = plan->dims[0].n, is = plan->dims[0].is;
    const int64_t count = plan->howmany_dims[0].n, odist = plan->howmany_dims[0].os;
    const bool buffered = plan->work_size != 0 && in == out;
    auto* stage = static_cast<fft_complex*>(buffered ? plan->work : out);
    transpose_cpx_tiled(static_cast<const fft_complex*>(in), stage, uint64_t(n), uint64_t(count),
                        uint64_t(is), uint64_t(odist));
    child->execute(child, stage, out);
}

int solve_indirect_problem(FftPlan* plan)
{
    const bool from_bufferized = plan->buf_child == 1;
    if (!from_bufferized) {
        if (plan->howmany_rank != 1 || plan->rank != 1 || plan->kind != FFT_KIND_C2C)
            return -1;
        const int64_t n = plan->dims[0].n;
        const FftDim& b = plan->howmany_dims[0];
        if (plan->dims[0].is != n || b.os != n || plan->dims[0].os != 1 || b.is != 1 || n == 1)
            return -1;
    }
    plan->execute = execute_indirect_before;
    plan->executor_name = "execute_indirect_before";
    plan->child_count = 1;
    plan->children = alloc_child_plans(1);
    if (!plan->children)
        return -1;
    FftPlan* child = plan->children;
    copy_problem(plan, child);
    copy_dim_records(child->dims, plan->dims, 1);
    copy_dim_records(child->howmany_dims, plan->howmany_dims, 1);
    child->dims[0].is = child->dims[0].os;
    child->howmany_dims[0].is = child->howmany_dims[0].os;
    child->in = plan->out;  // transformed in place where the transpose put it
    if (!from_bufferized && plan->in == plan->out) {
        const uint64_t bytes =
            uint64_t(plan->howmany_dims[0].n) * uint64_t(plan->dims[0].n) * sizeof(fft_complex);
        if (!attach_work(plan, bytes))
            return -1;
        child->in = plan->work;  // from the buffer into the output
    }
    return plan_solve(child);
}
