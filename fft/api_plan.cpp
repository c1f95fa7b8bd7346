// Checks and problem description shared by the batched plan constructors.
#include "fft/api_plan.h"

#include <cstdlib>
#include <cstring>
#include <utility>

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

}  // namespace

namespace api_plan_detail {

// One axis of the search below: a transform or batch dimension seen as
// {extent, stride}.
struct Axis {
    i128 n;
    i128 stride;
    bool batch;
};

// Is v = sum of e_k * stride_k over the axes from `from` on, with
// |e_k| <= n_k - 1 and (unless `batch_moved` already) some batch e_k != 0?
// The axes are sorted by falling stride; rest[k] is the largest |offset|
// the axes from k on can reach, which bounds each e_k to a short interval
// when the strides nest.  Each visited node costs one unit of `budget`; an
// exhausted budget answers yes (the caller then refuses a layout too
// tangled to decide, which is safe).
bool reaches(i128 v, const Axis* axes, const i128* rest, int from, int count, bool batch_moved,
             int64_t& budget)
{
    if (--budget < 0)
        return true;
    if (from == count)
        return v == 0 && batch_moved;
    const Axis& a = axes[from];
    auto floor_div = [](i128 x, i128 y) { return x >= 0 ? x / y : -((-x + y - 1) / y); };
    i128 lo = -floor_div(-(v - rest[from + 1]), a.stride);  // ceil((v - rest) / s)
    i128 hi = floor_div(v + rest[from + 1], a.stride);
    if (lo < -(a.n - 1)) lo = -(a.n - 1);
    if (hi > a.n - 1) hi = a.n - 1;
    for (i128 e = lo; e <= hi; ++e)
        if (reaches(v - e * a.stride, axes, rest, from + 1, count, batch_moved || (a.batch && e != 0),
                    budget))
            return true;
    return false;
}

}  // namespace api_plan_detail

bool batch_elements_shared(const FftDim* dims, int rank, const FftDim* batch, int batch_rank,
                           bool input_side)
{
    using api_plan_detail::Axis;
    Axis axes[6];
    int count = 0;
    bool any_batch = false;
    auto add = [&](const FftDim& d, bool is_batch) {
        if (d.n <= 1)
            return;  // an extent of one moves nothing
        axes[count++] = {d.n, input_side ? d.is : d.os, is_batch};
        any_batch = any_batch || is_batch;
    };
    for (int k = 0; k < rank; ++k)
        add(dims[k], false);
    for (int k = 0; k < batch_rank; ++k)
        add(batch[k], true);
    if (!any_batch)
        return false;
    for (int i = 1; i < count; ++i)  // falling strides
        for (int j = i; j > 0 && axes[j].stride > axes[j - 1].stride; --j)
            std::swap(axes[j], axes[j - 1]);
    i128 rest[7];
    rest[count] = 0;
    for (int k = count - 1; k >= 0; --k)
        rest[k] = rest[k + 1] + (axes[k].n - 1) * axes[k].stride;
    int64_t budget = 1 << 20;
    return api_plan_detail::reaches(0, axes, rest, 0, count, false, budget);
}

bool batch_transforms_overlap(const FftDim* dims, int rank, bool input_side, int64_t count,
                              int64_t dist)
{
    const FftDim batch = {count, dist, dist};
    return batch_elements_shared(dims, rank, &batch, 1, input_side);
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
    }

    if (howmany != 1) {
        p.howmany_rank = 1;
        p.howmany_dims[0] = {howmany, idist, odist};
    }
    if (!problem_layout_sound(p))
        return false;
    if (family == PlanFamily::R2R)
        for (int i = 0; i < rank; ++i)
            p.r2r_kind[i] = kind[i];
    return true;
}

bool problem_layout_sound(const FftPlan& p)
{
    // The half-spectrum side of a real transform holds n/2 + 1 elements of
    // its innermost dimension.
    FftDim in_dims[3], out_dims[3];
    for (int k = 0; k < p.rank; ++k)
        in_dims[k] = out_dims[k] = p.dims[k];
    if (p.rank > 0 && p.kind == FFT_KIND_C2R)
        in_dims[p.rank - 1].n = p.dims[p.rank - 1].n / 2 + 1;
    if (p.rank > 0 && p.kind == FFT_KIND_R2C)
        out_dims[p.rank - 1].n = p.dims[p.rank - 1].n / 2 + 1;

    // Every element must be addressable: the largest byte offset on each
    // side fits a signed 64-bit value.
    uint64_t in_bytes, out_bytes;
    kind_element_sizes(p.kind, &in_bytes, &out_bytes);
    i128 in_span = 0, out_span = 0;
    for (int k = 0; k < p.rank; ++k) {
        in_span += i128(in_dims[k].n - 1) * in_dims[k].is;
        out_span += i128(out_dims[k].n - 1) * out_dims[k].os;
    }
    for (int k = 0; k < p.howmany_rank; ++k) {
        in_span += i128(p.howmany_dims[k].n - 1) * p.howmany_dims[k].is;
        out_span += i128(p.howmany_dims[k].n - 1) * p.howmany_dims[k].os;
    }
    const i128 limit = INT64_MAX;
    if ((in_span + 1) * i128(in_bytes) > limit || (out_span + 1) * i128(out_bytes) > limit)
        return false;
    // Transforms computed in place must not share elements, whatever the
    // kind: the result would depend on the order of the work.
    if (p.in == p.out && p.howmany_rank > 0 &&
        (batch_elements_shared(in_dims, p.rank, p.howmany_dims, p.howmany_rank, true) ||
         batch_elements_shared(out_dims, p.rank, p.howmany_dims, p.howmany_rank, false)))
        return false;
    return true;
}

FftPlan* plan_described(const FftPlan& problem)
{
    auto* plan = static_cast<FftPlan*>(std::calloc(1, sizeof(FftPlan)));
    if (!plan)
        return nullptr;
    *plan = problem;
    if (plan_solve(plan) == 0)
        return plan;
    release_plan_tree(plan);
    std::free(plan);
    return nullptr;
}

FftPlan* plan_many(PlanFamily family, int rank, const int* n, int howmany, void* in,
                   const int* inembed, int istride, int idist, void* out, const int* onembed,
                   int ostride, int odist, int sign, const int* kind)
{
    FftPlan p;
    if (!describe_problem(&p, family, rank, n, howmany, in, inembed, istride, idist, out,
                          onembed, ostride, odist, sign, kind))
        return nullptr;
    return plan_described(p);
}
