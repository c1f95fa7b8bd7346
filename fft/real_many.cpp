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

namespace real_many_detail {

// What differs between the three batch kinds: how a pair is packed into
// one complex sequence, how the two results are taken apart, and how the
// odd last transform's input is copied into work.  Elements are counted in
// the side's own type (In, Out).
struct C2rPairs {
    using In = fft_complex;
    using Out = fft_real;
    static constexpr int64_t slot_factor = 2;  // complex elements per pair slot, times n
    static void pack(fft_complex* Y, const Batch& b, const In* t0, const In* t1)
    {
        c2r_pair_pack(Y, t0, t1, b.n, b.is);
    }
    static void unpack(const fft_complex* Y, const Batch& b, Out* t0, Out* t1)
    {
        split_pair_real(Y, t0, t1, b.n, 1, b.os);
    }
    static void* copy_last(fft_complex* rest, const Batch& b, const In* t)
    {
        for (int64_t k = 0; k <= b.n / 2; ++k)
            rest[k] = t[k * b.is];
        return rest;
    }
};

struct R2cPairs {
    using In = fft_real;
    using Out = fft_complex;
    static constexpr int64_t slot_factor = 2;
    static void pack(fft_complex* Y, const Batch& b, const In* t0, const In* t1)
    {
        r2c_pair_interleave(t0, t1, Y, b.n, b.is, 1);
    }
    static void unpack(const fft_complex* Y, const Batch& b, Out* t0, Out* t1)
    {
        r2c_pair_unpack(t0, t1, Y, b.n, b.os);
    }
    static void* copy_last(fft_complex* rest, const Batch& b, const In* t)
    {
        auto* r = &rest[0].re;
        for (int64_t j = 0; j < b.n; ++j)
            r[j] = t[j * b.is];
        return r;
    }
};

struct R2hcPairs : R2cPairs {
    using Out = fft_real;
    static constexpr int64_t slot_factor = 1;
    static void unpack(const fft_complex* Y, const Batch& b, Out* t0, Out* t1)
    {
        r2hc_pair_unpack(t0, t1, Y, b.n, b.os);
    }
};

// Pair after pair through the first n elements of work; the odd last
// transform through child 1 straight from the arrays.
template <class Ops>
void run_pairs(FftPlan* plan, void* in, void* out)
{
    const Batch b(plan);
    FftPlan* pair = &plan->children[0];
    auto* W = static_cast<fft_complex*>(plan->work);
    auto* src = static_cast<typename Ops::In*>(in);
    auto* dst = static_cast<typename Ops::Out*>(out);
    for (int64_t p = 0; p < b.count / 2; ++p) {
        Ops::pack(W, b, src + 2 * p * b.idist, src + (2 * p + 1) * b.idist);
        pair->execute(pair, W, W);
        Ops::unpack(W, b, dst + 2 * p * b.odist, dst + (2 * p + 1) * b.odist);
    }
    if (b.count % 2) {
        FftPlan* last = &plan->children[1];
        last->execute(last, src + (b.count - 1) * b.idist, dst + (b.count - 1) * b.odist);
    }
}

// In place: every pair packed into its own slot of work (and the odd last
// transform's input copied after them) before the first output is written.
template <class Ops>
void run_pairs_bufferized(FftPlan* plan, void* in, void* out)
{
    const Batch b(plan);
    FftPlan* pair = &plan->children[0];
    auto* W = static_cast<fft_complex*>(plan->work);
    auto* src = static_cast<typename Ops::In*>(in);
    auto* dst = static_cast<typename Ops::Out*>(out);
    const int64_t pairs = b.count / 2, slot = Ops::slot_factor * b.n;
    for (int64_t p = 0; p < pairs; ++p)
        Ops::pack(W + slot * p, b, src + 2 * p * b.idist, src + (2 * p + 1) * b.idist);
    void* rest = b.count % 2 ? Ops::copy_last(W + slot * pairs, b, src + (b.count - 1) * b.idist) : nullptr;
    for (int64_t p = 0; p < pairs; ++p) {
        pair->execute(pair, W + slot * p, W + slot * p);
        Ops::unpack(W + slot * p, b, dst + 2 * p * b.odist, dst + (2 * p + 1) * b.odist);
    }
    if (rest) {
        FftPlan* last = &plan->children[1];
        last->execute(last, rest, dst + (b.count - 1) * b.odist);
    }
}

}  // namespace real_many_detail

// ---- Complex to real.

static void execute_c2r_many(FftPlan* plan, void* in, void* out)
{
    real_many_detail::run_pairs<real_many_detail::C2rPairs>(plan, in, out);
}

static void execute_c2r_many_bufferized(FftPlan* plan, void* in, void* out)
{
    real_many_detail::run_pairs_bufferized<real_many_detail::C2rPairs>(plan, in, out);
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
    real_many_detail::run_pairs<real_many_detail::R2cPairs>(plan, in, out);
}

static void execute_r2c_many_bufferized(FftPlan* plan, void* in, void* out)
{
    real_many_detail::run_pairs_bufferized<real_many_detail::R2cPairs>(plan, in, out);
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
    real_many_detail::run_pairs<real_many_detail::R2hcPairs>(plan, in, out);
}

// In place with unequal layouts a pair could overwrite input of later
// transforms: the whole batch is read into work first.
static void execute_r2hc_many_bufferized(FftPlan* plan, void* in, void* out)
{
    real_many_detail::run_pairs_bufferized<real_many_detail::R2hcPairs>(plan, in, out);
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
