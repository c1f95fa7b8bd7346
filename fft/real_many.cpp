// Batches of real transforms computed two at a time (registry rows
// solve_problem_c2r_many, solve_problem_r2c_many, solve_problem_r2hc_many):
// two real signals x1, x2 of length n are packed into y = x1 + i·x2, one
// complex transform of length n (child 0) serves both, and a pair pass
// separates the two results.  An odd last transform goes to a single real
// plan (child 1).  In place, the bufferized executors read the whole batch
// into the work buffer before the first output is written.
//
// Children are filled field by field; their thread count stays 0, so they
// never use the worker pool.
#include "fft/real_pass.h"
#include "fft/real_solver.h"
#include "fft/solvers.h"

namespace real_many_detail {

inline bool batch_1d(const FftPlan* plan, FftKind kind)
{
    return plan->kind == kind && plan->rank == 1 && plan->howmany_rank == 1;
}

inline void make_pair_child(FftPlan* child, int64_t n, int64_t sign)
{
    child->kind = FFT_KIND_C2C;
    child->sign = sign;
    child->layout = FFT_LAYOUT_INTERLEAVED;
    child->rank = 1;
    child->dims[0] = {n, 1, 1};
}

inline void make_single_child(FftPlan* child, const FftPlan* plan, int64_t sign, int64_t is)
{
    child->kind = plan->kind;
    child->sign = sign;
    child->layout = FFT_LAYOUT_INTERLEAVED;
    child->rank = 1;
    child->r2r_kind[0] = plan->r2r_kind[0];
    child->dims[0] = {plan->dims[0].n, is, plan->dims[0].os};
}

// The two children (child 1 with input stride `is1`), planned in order,
// then the work buffer of `work_count` complex elements.
int plan_children(FftPlan* plan, int64_t sign, int64_t is1, uint64_t work_count)
{
    plan->child_count = 2;
    plan->children = alloc_child_plans(2);
    if (!plan->children)
        return -1;
    make_pair_child(&plan->children[0], plan->dims[0].n, sign);
    make_single_child(&plan->children[1], plan, sign, is1);
    if (plan_solve(&plan->children[0]) != 0 || plan_solve(&plan->children[1]) != 0)
        return -1;
    return real_solver::attach_complex_work(plan, work_count) ? 0 : -1;
}

// count·n complex elements, checked.
inline bool batch_elements(const FftPlan* plan, uint64_t* count)
{
    return !__builtin_mul_overflow(uint64_t(plan->howmany_dims[0].n), uint64_t(plan->dims[0].n), count);
}

struct Batch {
    int64_t n, is, os, count, idist, odist;
    explicit Batch(const FftPlan* p)
        : n(p->dims[0].n), is(p->dims[0].is), os(p->dims[0].os), count(p->howmany_dims[0].n),
          idist(p->howmany_dims[0].is), odist(p->howmany_dims[0].os)
    {
    }
};

}  // namespace real_many_detail

using real_many_detail::Batch;

// ---- Complex to real.

static void execute_c2r_many(FftPlan* plan, void* in, void* out)
{
    const Batch b(plan);
    FftPlan* pair = &plan->children[0];
    auto* W = static_cast<fft_complex*>(plan->work);
    const auto* X = static_cast<const fft_complex*>(in);
    auto* x = static_cast<fft_real*>(out);
    for (int64_t p = 0; p < b.count / 2; ++p) {
        c2r_pair_pack(W, X + 2 * p * b.idist, X + (2 * p + 1) * b.idist, b.n, b.is);
        pair->execute(pair, W, W);
        split_pair_real(W, x + 2 * p * b.odist, x + (2 * p + 1) * b.odist, b.n, 1, b.os);
    }
    if (b.count % 2) {
        FftPlan* last = &plan->children[1];
        last->execute(last, const_cast<fft_complex*>(X) + (b.count - 1) * b.idist, x + (b.count - 1) * b.odist);
    }
}

static void execute_c2r_many_bufferized(FftPlan* plan, void* in, void* out)
{
    const Batch b(plan);
    FftPlan* pair = &plan->children[0];
    auto* W = static_cast<fft_complex*>(plan->work);
    const auto* X = static_cast<const fft_complex*>(in);
    auto* x = static_cast<fft_real*>(out);
    const int64_t pairs = b.count / 2, slot = 2 * b.n;
    for (int64_t p = 0; p < pairs; ++p)
        c2r_pair_pack(W + slot * p, X + 2 * p * b.idist, X + (2 * p + 1) * b.idist, b.n, b.is);
    fft_complex* rest = W + slot * pairs;
    if (b.count % 2)
        for (int64_t k = 0; k <= b.n / 2; ++k)
            rest[k] = X[(b.count - 1) * b.idist + k * b.is];
    for (int64_t p = 0; p < pairs; ++p) {
        pair->execute(pair, W + slot * p, W + slot * p);
        split_pair_real(W + slot * p, x + 2 * p * b.odist, x + (2 * p + 1) * b.odist, b.n, 1, b.os);
    }
    if (b.count % 2) {
        FftPlan* last = &plan->children[1];
        last->execute(last, rest, x + (b.count - 1) * b.odist);
    }
}

int solve_problem_c2r_many(FftPlan* plan)
{
    using namespace real_many_detail;
    if (!batch_1d(plan, FFT_KIND_C2R) || plan->howmany_dims[0].is != 1)
        return -1;
    const bool in_place = plan->in == plan->out;
    uint64_t work = 2 * uint64_t(plan->dims[0].n);
    if (in_place && !batch_elements(plan, &work))
        return -1;
    if (plan_children(plan, 1, in_place ? 1 : plan->dims[0].is, work) != 0)
        return -1;
    plan->execute = in_place ? execute_c2r_many_bufferized : execute_c2r_many;
    plan->executor_name = in_place ? "execute_c2r_many_bufferized" : "execute_c2r_many";
    return 0;
}

// ---- Real to complex.

static void execute_r2c_many(FftPlan* plan, void* in, void* out)
{
    const Batch b(plan);
    FftPlan* pair = &plan->children[0];
    auto* W = static_cast<fft_complex*>(plan->work);
    const auto* x = static_cast<const fft_real*>(in);
    auto* X = static_cast<fft_complex*>(out);
    for (int64_t p = 0; p < b.count / 2; ++p) {
        r2c_pair_interleave(x + 2 * p * b.idist, x + (2 * p + 1) * b.idist, W, b.n, b.is, 1);
        pair->execute(pair, W, W);
        r2c_pair_unpack(X + 2 * p * b.odist, X + (2 * p + 1) * b.odist, W, b.n, b.os);
    }
    if (b.count % 2) {
        FftPlan* last = &plan->children[1];
        last->execute(last, const_cast<fft_real*>(x) + (b.count - 1) * b.idist, X + (b.count - 1) * b.odist);
    }
}

static void execute_r2c_many_bufferized(FftPlan* plan, void* in, void* out)
{
    const Batch b(plan);
    FftPlan* pair = &plan->children[0];
    auto* W = static_cast<fft_complex*>(plan->work);
    const auto* x = static_cast<const fft_real*>(in);
    auto* X = static_cast<fft_complex*>(out);
    const int64_t pairs = b.count / 2, slot = 2 * b.n;
    for (int64_t p = 0; p < pairs; ++p)
        r2c_pair_interleave(x + 2 * p * b.idist, x + (2 * p + 1) * b.idist, W + slot * p, b.n, b.is, 1);
    auto* rest = reinterpret_cast<fft_real*>(W + slot * pairs);
    if (b.count % 2)
        for (int64_t j = 0; j < b.n; ++j)
            rest[j] = x[(b.count - 1) * b.idist + j * b.is];
    for (int64_t p = 0; p < pairs; ++p) {
        pair->execute(pair, W + slot * p, W + slot * p);
        r2c_pair_unpack(X + 2 * p * b.odist, X + (2 * p + 1) * b.odist, W + slot * p, b.n, b.os);
    }
    if (b.count % 2) {
        FftPlan* last = &plan->children[1];
        last->execute(last, rest, X + (b.count - 1) * b.odist);
    }
}

int solve_problem_r2c_many(FftPlan* plan)
{
    using namespace real_many_detail;
    if (!batch_1d(plan, FFT_KIND_R2C) || plan->howmany_dims[0].is != 1 || plan->dims[0].n == 1)
        return -1;
    const bool in_place = plan->in == plan->out;
    uint64_t work = 2 * uint64_t(plan->dims[0].n);
    if (in_place && !batch_elements(plan, &work))
        return -1;
    if (plan_children(plan, -1, in_place ? 1 : plan->dims[0].is, work) != 0)
        return -1;
    plan->execute = in_place ? execute_r2c_many_bufferized : execute_r2c_many;
    plan->executor_name = in_place ? "execute_r2c_many_bufferized" : "execute_r2c_many";
    return 0;
}

// ---- Real to half-complex.

static void execute_r2hc_many(FftPlan* plan, void* in, void* out)
{
    const Batch b(plan);
    FftPlan* pair = &plan->children[0];
    auto* W = static_cast<fft_complex*>(plan->work);
    const auto* x = static_cast<const fft_real*>(in);
    auto* h = static_cast<fft_real*>(out);
    for (int64_t p = 0; p < b.count / 2; ++p) {
        r2c_pair_interleave(x + 2 * p * b.idist, x + (2 * p + 1) * b.idist, W, b.n, b.is, 1);
        pair->execute(pair, W, W);
        r2hc_pair_unpack(h + 2 * p * b.odist, h + (2 * p + 1) * b.odist, W, b.n, b.os);
    }
    if (b.count % 2) {
        FftPlan* last = &plan->children[1];
        last->execute(last, const_cast<fft_real*>(x) + (b.count - 1) * b.idist, h + (b.count - 1) * b.odist);
    }
}

// In place with unequal layouts a pair could overwrite input of later
// transforms: the whole batch is read into work first (slot p of n complex
// elements per pair, the odd last transform's n reals after them).
static void execute_r2hc_many_bufferized(FftPlan* plan, void* in, void* out)
{
    const Batch b(plan);
    FftPlan* pair = &plan->children[0];
    auto* W = static_cast<fft_complex*>(plan->work);
    const auto* x = static_cast<const fft_real*>(in);
    auto* h = static_cast<fft_real*>(out);
    const int64_t pairs = b.count / 2;
    for (int64_t p = 0; p < pairs; ++p)
        r2c_pair_interleave(x + 2 * p * b.idist, x + (2 * p + 1) * b.idist, W + b.n * p, b.n, b.is, 1);
    auto* rest = reinterpret_cast<fft_real*>(W + b.n * pairs);
    if (b.count % 2)
        for (int64_t j = 0; j < b.n; ++j)
            rest[j] = x[(b.count - 1) * b.idist + j * b.is];
    for (int64_t p = 0; p < pairs; ++p) {
        pair->execute(pair, W + b.n * p, W + b.n * p);
        r2hc_pair_unpack(h + 2 * p * b.odist, h + (2 * p + 1) * b.odist, W + b.n * p, b.n, b.os);
    }
    if (b.count % 2) {
        FftPlan* last = &plan->children[1];
        last->execute(last, rest, h + (b.count - 1) * b.odist);
    }
}

int solve_problem_r2hc_many(FftPlan* plan)
{
    using namespace real_many_detail;
    if (!batch_1d(plan, FFT_KIND_R2R) || plan->r2r_kind[0] != 0)
        return -1;
    const FftDim& d = plan->howmany_dims[0];
    const bool buffered = plan->in == plan->out && !(plan->dims[0].is == plan->dims[0].os && d.is == d.os);
    uint64_t work;
    if (!batch_elements(plan, &work) || !real_solver::attach_complex_work(plan, work))
        return -1;
    plan->execute = buffered ? execute_r2hc_many_bufferized : execute_r2hc_many;
    plan->executor_name = buffered ? "execute_r2hc_many_bufferized" : "execute_r2hc_many";
    plan->child_count = 2;
    plan->children = alloc_child_plans(2);
    if (!plan->children)
        return -1;
    make_pair_child(&plan->children[0], plan->dims[0].n, -1);
    make_single_child(&plan->children[1], plan, -1, buffered ? 1 : plan->dims[0].is);
    if (plan_solve(&plan->children[0]) != 0 || plan_solve(&plan->children[1]) != 0)
        return -1;
    return 0;
}
