// Batch loop (registry row solve_problem_dft_many): one child for the
// problem without its first batch dimension, run once per transform of
// that dimension.
//
// In place, when an output may reach input that a later transform has still
// to read (element sizes, strides or distances differ between the sides),
// the children write into a plan-owned buffer laid out as the output, and
// the output elements are copied from there at the end.
#include "fft/batch.h"
#include "fft/solvers.h"

bool batch_sides_coincide(const FftPlan* plan)
{
    if (plan->kind == FFT_KIND_R2C || plan->kind == FFT_KIND_C2R)
        return false;
    for (int k = 0; k < plan->rank; ++k)
        if (plan->dims[k].is != plan->dims[k].os)
            return false;
    for (int k = 0; k < plan->howmany_rank; ++k)
        if (plan->howmany_dims[k].is != plan->howmany_dims[k].os)
            return false;
    return true;
}

void clear_unused_batch_dims(FftPlan* plan)
{
    for (int k = plan->howmany_rank < 0 ? 0 : plan->howmany_rank; k < 3; ++k)
        plan->howmany_dims[k] = {0, 0, 0};
}

void drop_first_batch_dim(FftPlan* child, const FftPlan* parent)
{
    child->howmany_rank = parent->howmany_rank - 1;
    copy_dim_records(child->howmany_dims, parent->howmany_dims + 1, child->howmany_rank);
    clear_unused_batch_dims(child);
}

namespace batch_many_detail {

// The output side's dimensions, batch first: {extent, stride}.
int output_axes(const FftPlan* plan, int64_t* n, int64_t* stride)
{
    int count = 0;
    for (int k = 0; k < plan->howmany_rank; ++k) {
        n[count] = plan->howmany_dims[k].n;
        stride[count++] = plan->howmany_dims[k].os;
    }
    for (int k = 0; k < plan->rank; ++k) {
        n[count] = plan->dims[k].n;
        if (k == plan->rank - 1 && plan->kind == FFT_KIND_R2C)
            n[count] = plan->dims[k].n / 2 + 1;  // half spectrum
        stride[count++] = plan->dims[k].os;
    }
    return count;
}

}  // namespace batch_many_detail

uint64_t batch_output_span(const FftPlan* plan)
{
    int64_t n[6], stride[6];
    const int axes = batch_many_detail::output_axes(plan, n, stride);
    uint64_t span = 0;
    for (int k = 0; k < axes; ++k)
        span += uint64_t(n[k] - 1) * uint64_t(stride[k]);  // addressable: checked when made
    return span;
}

void copy_batch_output(const FftPlan* plan, const unsigned char* buffer, unsigned char* out, uint64_t element)
{
    int64_t n[6], stride[6], index[6] = {};
    const int axes = batch_many_detail::output_axes(plan, n, stride);
    for (;;) {
        int64_t offset = 0;
        for (int k = 0; k < axes; ++k)
            offset += index[k] * stride[k];
        const uint64_t at = uint64_t(offset) * element;
        for (uint64_t b = 0; b < element; ++b)
            out[at + b] = buffer[at + b];
        int k = axes - 1;
        while (k >= 0 && ++index[k] == n[k])
            index[k--] = 0;
        if (k < 0)
            return;
    }
}

static void execute_many(FftPlan* plan, void* in, void* out)
{
    uint64_t ib, ob;
    kind_element_sizes(plan->kind, &ib, &ob);
    FftPlan* child = plan->children;
    const FftDim& b = plan->howmany_dims[0];
    const bool buffered = plan->work_size != 0 && in == out;
    auto* src = static_cast<unsigned char*>(in);
    auto* dst = static_cast<unsigned char*>(buffered ? plan->work : out);
    for (int64_t t = 0; t < b.n; ++t)
        child->execute(child, src + t * b.is * int64_t(ib), dst + t * b.os * int64_t(ob));
    if (buffered)
        copy_batch_output(plan, static_cast<const unsigned char*>(plan->work), static_cast<unsigned char*>(out), ob);
}

int solve_problem_dft_many(FftPlan* plan)
{
    if (plan->rank < 1 || plan->howmany_rank < 1)
        return -1;
    if (is_pair_case(plan))
        return -1;  // the pair-layout solvers compute it as one transform
    if (plan->kind > FFT_KIND_R2R)
        return -1;  // rotate batches belong to the rotate-transpose solver
    plan->execute = execute_many;
    plan->executor_name = "execute_many";
    plan->child_count = 1;
    plan->children = new_child_plan(plan);
    if (!plan->children)
        return -1;
    FftPlan* child = plan->children;
    drop_first_batch_dim(child, plan);

    if (plan->in == plan->out && !batch_sides_coincide(plan)) {
        uint64_t ib, ob;
        kind_element_sizes(plan->kind, &ib, &ob);
        if (!attach_work(plan, (batch_output_span(plan) + 1) * ob))
            return -1;
        child->out = plan->work;  // the child runs out of place, into the buffer
    }
    return plan_solve(child);
}
