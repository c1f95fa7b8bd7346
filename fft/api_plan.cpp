// Checks and problem description shared by the batched plan constructors.
#include "fft/api_plan.h"

#include <cstdlib>
#include <cstring>

#include "fft/solvers.h"

using i128 = __int128;

namespace {

// The stored sizes of the inner dimensions (rank 2 and 3) must hold the
// lengths; the innermost entry of a half-spectrum side holds n/2 + 1 complex
// elements.  The outermost stored size is never read.
bool embed_too_small(const int* embed, int rank, const int* n, bool half_spectrum)
{
    if (!embed || rank < 2)
        return false;
    const int L = rank - 1;
    const bool inner_short = half_spectrum ? embed[L] <= n[L] / 2 : embed[L] < n[L];
    return inner_short || (rank == 3 && embed[1] < n[1]);
}

// A strided in-place batch must either lie one transform after another (a
// distance beyond the span of one transform) or interleave (a stride that
// reaches over the whole batch).  A unit stride is exempt here; shared
// elements are then found by batch_transforms_overlap.
bool strided_batch_collides(int64_t stride, int64_t dist, int64_t count, i128 total)
{
    if (stride == 1)
        return false;
    return i128(stride) < i128(dist) * count && i128(dist) <= (total - 1) * stride;
}

// Largest offset of an element of one transform from its first element.
i128 max_offset(const FftDim* dims, int from, int rank, bool input_side)
{
    i128 span = 0;
    for (int k = from; k < rank; ++k)
        span += i128(dims[k].n - 1) * (input_side ? dims[k].is : dims[k].os);
    return span;
}

// Is v = sum over k >= from of e_k * stride_k with |e_k| <= n_k - 1?  The
// difference of two element offsets of one transform has this form.
bool offset_difference(i128 v, const FftDim* dims, int from, int rank, bool input_side)
{
    if (from == rank)
        return v == 0;
    const i128 s = input_side ? dims[from].is : dims[from].os;
    const i128 rest = max_offset(dims, from + 1, rank, input_side);
    const i128 top = dims[from].n - 1;
    // |v - e*s| <= rest bounds e to a short interval when the strides nest.
    auto floor_div = [](i128 a, i128 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    i128 lo = -floor_div(-(v - rest), s);  // ceil((v - rest) / s)
    i128 hi = floor_div(v + rest, s);
    if (lo < -top) lo = -top;
    if (hi > top) hi = top;
    for (i128 e = lo; e <= hi; ++e)
        if (offset_difference(v - e * s, dims, from + 1, rank, input_side))
            return true;
    return false;
}

}  // namespace

bool batch_transforms_overlap(const FftDim* dims, int rank, bool input_side, int64_t count,
                              int64_t dist)
{
    if (count <= 1)
        return false;
    const i128 span = max_offset(dims, 0, rank, input_side);
    if (dist > span)
        return false;  // one after another
    const int64_t inner = input_side ? dims[rank - 1].is : dims[rank - 1].os;
    bool nested = true;
    for (int k = 0; k < rank; ++k)
        nested = nested && (input_side ? dims[k].is : dims[k].os) % inner == 0;
    if (nested && i128(dist) * (count - 1) < inner)
        return false;  // the whole batch fits between two elements of a transform
    // Transforms t and t + d meet when d * dist is a difference of offsets.
    const i128 last = span / dist < count - 1 ? span / dist : i128(count - 1);
    for (i128 d = 1; d <= last; ++d)
        if (offset_difference(d * dist, dims, 0, rank, input_side))
            return true;
    return false;
}

bool fill_problem_dims(FftPlan* plan, int rank, const int* n, const int* inembed, int istride,
                       const int* onembed, int ostride)
{
    const int L = rank - 1;
    const int64_t m = n[L];
    const bool in_place = plan->in == plan->out;
    plan->rank = rank;
    plan->dims[L] = {m, istride, ostride};

    int64_t in_len = m, out_len = m;  // stored length of the innermost dimension
    if (plan->kind == FFT_KIND_C2R) {
        in_len = m / 2 + 1;
        out_len = in_place ? 2 * (m / 2 + 1) : m;
    } else if (plan->kind == FFT_KIND_R2C) {
        in_len = in_place ? 2 * (m / 2 + 1) : m;  // a real row padded to hold the result
        out_len = m / 2 + 1;
    }
    if (inembed) in_len = inembed[L];
    if (onembed) out_len = onembed[L];

    bool fits = true;
    for (int k = L - 1; k >= 0; --k) {
        plan->dims[k].n = n[k];
        fits &= !__builtin_mul_overflow(plan->dims[k + 1].is, in_len, &plan->dims[k].is);
        fits &= !__builtin_mul_overflow(plan->dims[k + 1].os, out_len, &plan->dims[k].os);
        in_len = inembed ? inembed[k] : n[k];
        out_len = onembed ? onembed[k] : n[k];
    }
    return fits;
}

bool describe_problem(FftPlan* problem, PlanFamily family, int rank, const int* n, int howmany,
                      void* in, const int* inembed, int istride, int idist, void* out,
                      const int* onembed, int ostride, int odist, int sign, const int* kind)
{
    if (!n || (family == PlanFamily::R2R && !kind))
        return false;
    if (family == PlanFamily::C2C && sign != -1 && sign != 1)
        return false;
    if (rank < 1 || rank > 3)
        return false;
    for (int i = 0; i < rank; ++i)
        if (n[i] <= 0)
            return false;
    if (embed_too_small(inembed, rank, n, family == PlanFamily::C2R) ||
        embed_too_small(onembed, rank, n, family == PlanFamily::R2C))
        return false;
    if (howmany <= 0 || istride <= 0 || ostride <= 0)
        return false;
    if (howmany != 1 && (idist <= 0 || odist <= 0))
        return false;
    // No solver handles a real-to-real kind outside R2HC..RODFT11.
    if (family == PlanFamily::R2R)
        for (int i = 0; i < rank; ++i)
            if (kind[i] < 0 || kind[i] > 10)
                return false;

    // The remaining checks read the dimensions, so the problem is described
    // first (in the caller's record, before anything is allocated).
    FftPlan& p = *problem;
    std::memset(&p, 0, sizeof p);
    switch (family) {
    case PlanFamily::C2C: p.kind = FFT_KIND_C2C; p.sign = sign; break;
    case PlanFamily::R2C: p.kind = FFT_KIND_R2C; p.sign = -1; break;
    case PlanFamily::C2R: p.kind = FFT_KIND_C2R; p.sign = 1; break;
    case PlanFamily::R2R: p.kind = FFT_KIND_R2R; p.sign = 0; break;
    }
    p.layout = FFT_LAYOUT_INTERLEAVED;
    p.in = in;
    p.out = out;
    p.nthreads = get_nthreads();
    // Strides beyond 64 bits describe no array that could exist.
    if (!fill_problem_dims(&p, rank, n, inembed, istride, onembed, ostride))
        return false;

    if (family == PlanFamily::C2C && in == out && howmany != 1) {
        i128 total = 1;
        for (int i = 0; i < rank; ++i)
            total *= n[i];
        if (rank == 2 && ((istride == 1 && idist < n[1]) || (ostride == 1 && odist < n[1])))
            return false;
        if (strided_batch_collides(istride, idist, howmany, total) ||
            strided_batch_collides(ostride, odist, howmany, total))
            return false;
        // Whatever the strides, transforms computed in place must not share
        // elements: the result would depend on the order of the work.
        if (batch_transforms_overlap(p.dims, rank, true, howmany, idist) ||
            batch_transforms_overlap(p.dims, rank, false, howmany, odist))
            return false;
    }

    if (howmany != 1) {
        p.howmany_rank = 1;
        p.howmany_dims[0] = {howmany, idist, odist};
    }
    if (family == PlanFamily::R2R)
        for (int i = 0; i < rank; ++i)
            p.r2r_kind[i] = kind[i];
    return true;
}

FftPlan* plan_many(PlanFamily family, int rank, const int* n, int howmany, void* in,
                   const int* inembed, int istride, int idist, void* out, const int* onembed,
                   int ostride, int odist, int sign, const int* kind)
{
    FftPlan p;
    if (!describe_problem(&p, family, rank, n, howmany, in, inembed, istride, idist, out,
                          onembed, ostride, odist, sign, kind))
        return nullptr;
    auto* plan = static_cast<FftPlan*>(std::calloc(1, sizeof(FftPlan)));
    if (!plan)
        return nullptr;
    *plan = p;
    if (plan_solve(plan) == 0)
        return plan;
    release_plan_tree(plan);
    std::free(plan);
    return nullptr;
}
