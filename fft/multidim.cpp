// Transforms of rank 2 and 3: two children, one over the trailing dimensions
// (a batch over dimension 0) and one over the leading dimension (a batch
// over the trailing ones), run one after the other.  Complex, real-to-complex
// and real-to-real problems go trailing dimensions first (the second pass in
// place on the output, over the half spectrum for r2c); complex-to-real
// problems go leading dimension first, the half spectrum held in the input
// itself when the problem is in place with rows padded to 2h reals (direct
// form) and in a dense buffer W otherwise (bufferized form).
//
// Each child is planned on the arrays it runs on (the second pass in place on
// the output or on W), so no solver sees an out-of-place problem that later
// runs in place.
#include "fft/solvers.h"

namespace multidim_detail {

// Where the half spectrum of the complex-to-real split lives: strides (in
// complex elements) of dimensions 0 .. R-1 on the intermediate array.
struct Intermediate {
    void* array;
    int64_t stride[3];
};

// Builds the two children.  trailing_first: child 0 covers dims 1..R-1 over
// a batch of dim 0, child 1 covers dim 0 over a batch of dims 1..R-1.  For
// c2r the roles are the same but the leading pass runs first, reading the
// parent's input and writing `mid`; the trailing pass reads `mid`.
int build_children(FftPlan* plan, const Intermediate* mid)
{
    const int R = plan->rank;
    const int64_t h = plan->dims[R - 1].n / 2 + 1;
    FftPlan* c0 = attach_problem_copies(plan, 2);
    if (!c0)
        return -1;
    FftPlan* c1 = c0 + 1;

    // Child 0: the trailing dimensions, a batch over dimension 0.
    c0->rank = R - 1;
    copy_dim_records(c0->dims, plan->dims + 1, R - 1);
    update_child_dims(c0->r2r_kind, plan->r2r_kind + 1, R - 1);
    c0->howmany_rank = 1;
    c0->howmany_dims[0] = plan->dims[0];

    // Child 1: the leading dimension, a batch over the trailing ones.
    c1->rank = 1;
    c1->dims[0] = plan->dims[0];
    update_child_dims(c1->r2r_kind, plan->r2r_kind, 1);
    c1->howmany_rank = R - 1;
    copy_dim_records(c1->howmany_dims, plan->dims + 1, R - 1);
    if (plan->kind == FFT_KIND_R2C || plan->kind == FFT_KIND_C2R) {
        c1->kind = FFT_KIND_C2C;
        c1->howmany_dims[R - 2].n = h;
    }

    if (!mid) {
        // Child 1 in place on the output.
        c1->dims[0].is = c1->dims[0].os;
        for (int k = 0; k < R - 1; ++k)
            c1->howmany_dims[k].is = c1->howmany_dims[k].os;
        c1->in = c1->out = plan->out;
    } else {
        // Child 1 writes the half spectrum into mid; child 0 reads it.
        c1->dims[0].os = mid->stride[0];
        for (int k = 1; k < R; ++k)
            c1->howmany_dims[k - 1].os = mid->stride[k];
        c1->out = mid->array;
        c0->howmany_dims[0].is = mid->stride[0];
        for (int k = 1; k < R; ++k)
            c0->dims[k - 1].is = mid->stride[k];
        c0->in = mid->array;
    }
    if (plan_solve(c0) != 0)
        return -1;
    return plan_solve(c1);
}

void execute_multidimension(FftPlan* plan, void* in, void* out)
{
    FftPlan* c = plan->children;
    c[0].execute(&c[0], in, out);
    c[1].execute(&c[1], out, out);
}

void execute_c2r_multidimension(FftPlan* plan, void* in, void* out)
{
    FftPlan* c = plan->children;
    c[1].execute(&c[1], in, in);
    c[0].execute(&c[0], in, out);
}

void execute_c2r_multidimension_bufferized(FftPlan* plan, void* in, void* out)
{
    FftPlan* c = plan->children;
    c[1].execute(&c[1], in, plan->work);
    c[0].execute(&c[0], plan->work, out);
}

}  // namespace multidim_detail

int solve_problem_multidimension(FftPlan* plan)
{
    using namespace multidim_detail;
    if (!plan || plan->kind == FFT_KIND_C2R || plan->howmany_rank != 0 || plan->rank < 2 || plan->rank > 3)
        return -1;
    if (plan->kind != FFT_KIND_C2C && plan->kind != FFT_KIND_R2C && plan->kind != FFT_KIND_R2R)
        return -1;
    plan->execute = execute_multidimension;
    plan->executor_name = "execute_multidimension";
    return build_children(plan, nullptr);
}

int solve_problem_c2r_multidimension(FftPlan* plan)
{
    using namespace multidim_detail;
    if (!plan || plan->kind != FFT_KIND_C2R || plan->howmany_rank != 0 || plan->rank < 2 || plan->rank > 3)
        return -1;
    const int R = plan->rank;
    const FftDim* d = plan->dims;
    const int64_t h = d[R - 1].n / 2 + 1;
    // Direct form: in place, real rows padded to 2h values, and the complex
    // input laid out exactly as the half spectrum in the output (each real
    // stride twice the complex one).  The intermediate then occupies the
    // input's own elements: the leading pass runs in place on the input and
    // the trailing pass reads it, so nothing is written outside the input's
    // extent even when the plan runs on two arrays (a padded real layout
    // ends before the last row's padding, which only the input covers).
    bool direct = plan->in == plan->out && d[R - 1].is == 1 && d[R - 1].os == 1 && d[R - 2].os == 2 * h;
    for (int k = 0; k < R - 1; ++k)
        direct = direct && d[k].os == 2 * d[k].is;
    Intermediate mid;
    if (direct) {
        mid.array = plan->in;
        for (int k = 0; k < R; ++k)
            mid.stride[k] = d[k].is;
        plan->execute = execute_c2r_multidimension;
        plan->executor_name = "execute_c2r_multidimension";
    } else {
        // W holds the dense half spectrum [n_0][n_1 (R = 3)][h].
        uint64_t count = uint64_t(h), bytes;
        int64_t s = h;
        mid.stride[R - 1] = 1;
        for (int k = R - 2; k >= 0; --k) {
            mid.stride[k] = s;
            if (__builtin_mul_overflow(count, uint64_t(d[k].n), &count))
                return -1;
            s = int64_t(count);
        }
        if (__builtin_mul_overflow(count, uint64_t(sizeof(fft_complex)), &bytes) || bytes >= (uint64_t(1) << 62))
            return -1;
        if (!attach_work(plan, bytes))
            return -1;
        mid.array = plan->work;
        plan->execute = execute_c2r_multidimension_bufferized;
        plan->executor_name = "execute_c2r_multidimension_bufferized";
    }
    return build_children(plan, &mid);
}

// In-place batches of 2-D real transforms whose batch index moves fastest
// (distance 1 on both sides).  The transforms share their rows, so one
// side goes through W, laid out as the complex side of the batch and sized
// by that layout's extent: r2c runs every row pass into W, then every column
// pass from W to the output; c2r runs every column pass from the input to
// W, then every row pass from W to the output (the whole input is read
// before the first output is written).
namespace multidim_detail {

bool takes_real_many(const FftPlan* plan, FftKind kind)
{
    return plan && plan->kind == kind && plan->in == plan->out && plan->howmany_rank == 1 && plan->rank == 2 &&
           plan->howmany_dims[0].is == 1 && plan->howmany_dims[0].os == 1;
}

// W for the complex side {dims with the last count h, strides of `side`};
// true when allocated.
bool attach_many_buffer(FftPlan* plan, bool input_side)
{
    const FftDim* d = plan->dims;
    const int64_t h = d[1].n / 2 + 1;
    const int64_t s0 = input_side ? d[0].is : d[0].os, s1 = input_side ? d[1].is : d[1].os;
    __int128 last = __int128(d[0].n - 1) * s0 + __int128(h - 1) * s1 + (plan->howmany_dims[0].n - 1);
    const __int128 bytes = (last + 1) * __int128(sizeof(fft_complex));
    if (bytes >= (__int128(1) << 62))
        return false;
    return attach_work(plan, uint64_t(bytes));
}

int build_real_many(FftPlan* plan)
{
    const bool r2c = plan->kind == FFT_KIND_R2C;
    if (!attach_many_buffer(plan, !r2c))
        return -1;
    FftPlan* c0 = attach_problem_copies(plan, 2);
    if (!c0)
        return -1;
    FftPlan* c1 = c0 + 1;
    const FftDim* d = plan->dims;
    const int64_t h = d[1].n / 2 + 1;
    // Child 0: the real rows (length n_1) of one transform.
    c0->rank = 1;
    c0->dims[0] = d[1];
    c0->howmany_rank = 1;
    c0->howmany_dims[0] = d[0];
    // Child 1: the complex columns (length n_0) over h columns, in the
    // layout of the complex side.
    const int64_t s0 = r2c ? d[0].os : d[0].is, s1 = r2c ? d[1].os : d[1].is;
    c1->kind = FFT_KIND_C2C;
    c1->rank = 1;
    c1->dims[0] = {d[0].n, s0, s0};
    c1->howmany_rank = 1;
    c1->howmany_dims[0] = {h, s1, s1};
    if (r2c) {
        c0->out = plan->work;
        c1->in = plan->work;
    } else {
        c1->out = plan->work;
        c0->in = plan->work;
    }
    if (plan_solve(c0) != 0)
        return -1;
    return plan_solve(c1);
}

// Every transform's first pass, then every transform's second pass:
// R2C runs child 0 (rows, real input into W) then child 1 (columns, W into
// the output); c2r child 1 (columns, input into W) then child 0 (rows, W
// into the real output).  `In` and `Out` are the element types of the
// caller's arrays.
template <class In, class Out, int First>
void execute_real_many(FftPlan* plan, void* in, void* out)
{
    FftPlan* c = plan->children;
    auto* src = static_cast<In*>(in);
    auto* dst = static_cast<Out*>(out);
    auto* W = static_cast<fft_complex*>(plan->work);
    const int64_t count = plan->howmany_dims[0].n;
    for (int64_t t = 0; t < count; ++t)
        c[First].execute(&c[First], src + t, W + t);
    for (int64_t t = 0; t < count; ++t)
        c[1 - First].execute(&c[1 - First], W + t, dst + t);
}

void execute_r2c_multidimension_many(FftPlan* plan, void* in, void* out)
{
    execute_real_many<fft_real, fft_complex, 0>(plan, in, out);
}

void execute_c2r_multidimension_many(FftPlan* plan, void* in, void* out)
{
    execute_real_many<fft_complex, fft_real, 1>(plan, in, out);
}

}  // namespace multidim_detail

int solve_problem_r2c_multidimension_many(FftPlan* plan)
{
    using namespace multidim_detail;
    if (!takes_real_many(plan, FFT_KIND_R2C))
        return -1;
    plan->execute = execute_r2c_multidimension_many;
    plan->executor_name = "execute_r2c_multidimension_many";
    return build_real_many(plan);
}

int solve_problem_c2r_multidimension_many(FftPlan* plan)
{
    using namespace multidim_detail;
    if (!takes_real_many(plan, FFT_KIND_C2R))
        return -1;
    plan->execute = execute_c2r_multidimension_many;
    plan->executor_name = "execute_c2r_multidimension_many";
    return build_real_many(plan);
}
