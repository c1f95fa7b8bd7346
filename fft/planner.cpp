// The planner: the registry of solvers in trial order, the first accepting
// solver wins.  There is no cost model; the order alone decides.
#include <cstring>

#include "fft/factor.h"
#include "fft/solvers.h"

const SolverEntry solver_registry[kSolverCount] = {
    {solve_problem_rearrange_inplace, "solve_problem_rearrange_inplace"},
    {solve_problem_dft_split, "solve_problem_dft_split"},
    {solve_problem_dft_many_split, "solve_problem_dft_many_split"},
    {solve_problem_nop, "solve_problem_nop"},
    {solve_problem_c2r_multidimension_many, "solve_problem_c2r_multidimension_many"},
    {solve_problem_r2c_multidimension_many, "solve_problem_r2c_multidimension_many"},
    {solve_problem_dft_many_multithread, "solve_problem_dft_many_multithread"},
    {solve_bufferized_problem, "solve_bufferized_problem"},
    {solve_indirect_problem, "solve_indirect_problem"},
    {solve_problem_dft_many_transpose, "solve_problem_dft_many_transpose"},
    {solve_problem_dft_many_post_transpose, "solve_problem_dft_many_post_transpose"},
#if !DAXO_FFT_DOUBLE
    {solve_problem_dft_many_parallel, "solve_problem_dft_many_parallel"},
#endif
    {solve_problem_c2r_direct, "solve_problem_c2r_direct"},
    {solve_problem_r2c_direct, "solve_problem_r2c_direct"},
    {solve_problem_r2hc_direct, "solve_problem_r2hc_direct"},
    {solve_problem_hc2r_direct, "solve_problem_hc2r_direct"},
    {solve_problem_dht_direct, "solve_problem_dht_direct"},
    {solve_problem_c2r_many, "solve_problem_c2r_many"},
    {solve_problem_r2c_many, "solve_problem_r2c_many"},
    {solve_problem_r2hc_many, "solve_problem_r2hc_many"},
    {solve_problem_dft_many, "solve_problem_dft_many"},
    {solve_problem_c2c_1d_rader, "solve_problem_c2c_1d_rader"},
    {solve_problem_c2c_1d_bluestein, "solve_problem_c2c_1d_bluestein"},
    {solve_problem_c2c_1d_large, "solve_problem_c2c_1d_large"},
    {solve_problem_dft_direct, "solve_problem_dft_direct"},
    {solve_problem_c2c_1d, "solve_problem_c2c_1d"},
    {solve_problem_r2c_1d, "solve_problem_r2c_1d"},
    {solve_problem_c2r_1d, "solve_problem_c2r_1d"},
    {solve_problem_r2hc_1d, "solve_problem_r2hc_1d"},
    {solve_problem_hc2r_1d, "solve_problem_hc2r_1d"},
    {solve_problem_dht_1d, "solve_problem_dht_1d"},
    {solve_problem_redft00_1d, "solve_problem_redft00_1d"},
    {solve_problem_r2r_1d, "solve_problem_r2r_1d"},
    {solve_problem_multidimension, "solve_problem_multidimension"},
    {solve_problem_c2r_multidimension, "solve_problem_c2r_multidimension"},
    {solve_problem_rearrange_outplace, "solve_problem_rearrange_outplace"},
    {solve_problem_dft_many_transpose_rotate, "solve_problem_dft_many_transpose_rotate"},
};

int plan_solve(FftPlan* plan)
{
    if (!plan)
        return -1;
    // A batch of one is planned as a single transform (the entry keeps its values).
    if (plan->howmany_rank == 1 && plan->howmany_dims[0].n == 1)
        plan->howmany_rank = 0;
    // Split arrays are read only by the split adapters, which hand their
    // work to interleaved children; every other solver reads interleaved
    // arrays, so a split record is offered to the adapters alone.
    const bool split = plan->layout == FFT_LAYOUT_SPLIT;
    for (const SolverEntry& row : solver_registry) {
        if (split && row.solve != solve_problem_dft_split && row.solve != solve_problem_dft_many_split)
            continue;
        if (row.solve(plan) == 0)
            return 0;
        release_plan_tree(plan);  // whatever the refusing solver attached
    }
    return -1;
}

int solve_problem_nop(FftPlan* plan)
{
    if (plan->howmany_rank > 1)
        return -1;
    // A complex transform of length 1, or one element (rank 0) of a complex
    // or real-to-real problem: the identity.
    const bool unit_complex = plan->kind == FFT_KIND_C2C && plan->rank == 1 && plan->dims[0].n == 1;
    const bool element = plan->rank == 0 && (plan->kind == FFT_KIND_C2C || plan->kind == FFT_KIND_R2R);
    if (!unit_complex && !element)
        return -1;
    plan->execute = execute_nop;
    plan->executor_name = "execute_nop";
    return 0;
}

namespace planner_detail {

template <class T>
void move_elements(const FftPlan* plan, void* in, void* out)
{
    auto* src = static_cast<const T*>(in);
    auto* dst = static_cast<T*>(out);
    if (plan->howmany_rank == 0) {
        if (in != out)
            *dst = *src;
        return;
    }
    const int64_t count = plan->howmany_dims[0].n;
    const int64_t idist = plan->howmany_dims[0].is, odist = plan->howmany_dims[0].os;
    if (in == out && idist == odist)
        return;
    if (idist == 1 && odist == 1) {
        if (count > 0)
            std::memmove(dst, src, size_t(count) * sizeof(T));
        return;
    }
    // In place with different distances the batch is gathered or spread
    // within one array: walk in the direction that reads every element
    // before it can be overwritten (as memmove does).
    if (odist <= idist) {
        for (int64_t i = 0; i < count; ++i)
            dst[i * odist] = src[i * idist];
    } else {
        for (int64_t i = count - 1; i >= 0; --i)
            dst[i * odist] = src[i * idist];
    }
}

}  // namespace planner_detail

// The identity: each transform moves one element.
void execute_nop(FftPlan* plan, void* in, void* out)
{
    if (plan->kind == FFT_KIND_R2R)
        planner_detail::move_elements<fft_real>(plan, in, out);
    else
        planner_detail::move_elements<fft_complex>(plan, in, out);
}

bool is_pair_case(const FftPlan* plan)
{
#if DAXO_FFT_DOUBLE
    (void)plan;
    return false;
#else
    if (plan->kind != FFT_KIND_C2C && plan->kind != FFT_KIND_C2C_ROTATE)
        return false;
    if (plan->rank != 1 || plan->howmany_rank != 1)
        return false;
    const FftDim& b = plan->howmany_dims[0];
    if (b.n != 2 || b.is != 1 || b.os != 1)
        return false;
    // With element strides of 1 the two transforms would share elements.
    if (plan->dims[0].is < 2 || plan->dims[0].os < 2)
        return false;
    return plan->dims[0].n > 0 && !has_factor_above_37(uint64_t(plan->dims[0].n));
#endif
}
