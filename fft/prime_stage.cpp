// Planning steps shared by the Rader and Bluestein solvers.
#include "fft/prime_stage.h"

#include "fft/factor.h"
#include "fft/solvers.h"

bool checked_mul_add(uint64_t a, uint64_t b, uint64_t c, uint64_t* result)
{
    uint64_t product;
    if (__builtin_mul_overflow(a, b, &product)) return false;
    return !__builtin_add_overflow(product, c, result);
}

uint64_t special_stage_radices(const FftPlan* plan, uint64_t* radices)
{
    // Batches (the pair layout included) are never taken here: the batch
    // solvers plan one single transform per child.
    if (plan->kind != FFT_KIND_C2C || plan->howmany_rank != 0 || plan->rank != 1) return 0;
    if (plan->dims[0].n <= 0) return 0;
    const uint64_t n = static_cast<uint64_t>(plan->dims[0].n);
    if (!has_factor_above_37(n)) return 0;
    uint64_t factors[kMaxFactors];
    const uint64_t c = factorize(n, factors);
    if (c == 0) return 0;
    // The cofactor above 37 comes last from factorize and runs first here;
    // the other radices keep their order.
    radices[0] = factors[c - 1];
    for (uint64_t i = 0; i + 1 < c; ++i) radices[i + 1] = factors[i];
    return c;
}

TableKey special_table_key(const FftPlan* plan, TableKind table)
{
    return {{table, plan->dims[0].n, plan->sign == -1 ? -1 : 1, plan->dims[0].is, plan->dims[0].os, 0}};
}

bool attach_special_parts(FftPlan* plan, const TableKey& key, uint64_t aux_bytes, uint64_t child_n,
                          uint64_t c, bool* filled)
{
    const uint64_t n = static_cast<uint64_t>(plan->dims[0].n);
    const bool unit = plan->dims[0].is == 1 && plan->dims[0].os == 1;
    // A single stage reads the input and writes the output directly.
    const uint64_t area = c > 1 ? (unit ? 1 : 2) : 0;
    uint64_t area_bytes, work_bytes;
    if (!checked_mul_add(n, area * sizeof(fft_complex), 0, &area_bytes) ||
        !checked_mul_add(child_n, sizeof(fft_complex), area_bytes, &work_bytes))
        return false;
    if (!attach_work(plan, work_bytes))
        return false;

    if (attach_table(plan, key, aux_bytes, filled) == nullptr) return false;

    if (child_n > static_cast<uint64_t>(INT64_MAX)) return false;
    plan->children = alloc_child_plans(1);
    if (plan->children == nullptr) return false;
    plan->child_count = 1;
    FftPlan* child = plan->children;
    child->kind = FFT_KIND_C2C;
    child->rank = 1;
    child->dims[0] = {static_cast<int64_t>(child_n), 1, 1};
    child->sign = -1;  // always forward, whatever the plan's sign
    child->howmany_rank = 0;
    child->layout = plan->layout;
    child->nthreads = plan->nthreads;
    return plan_solve(child) == 0;
}

fft_complex* special_row(const FftPlan* plan, uint64_t row)
{
    return reinterpret_cast<fft_complex*>(static_cast<unsigned char*>(plan->work) + special_area_bytes(plan, row));
}

uint64_t special_area_bytes(const FftPlan* plan, uint64_t row)
{
    return plan->work_size - row * sizeof(fft_complex);
}
