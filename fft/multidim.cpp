// Transforms of rank 2 and 3: two children, one over the trailing dimensions
// (a batch over dimension 0) and one over the leading dimension (a batch
// over the trailing ones), run one after the other.  Complex, real-to-complex
// and real-to-real problems go trailing dimensions first (the second pass in
// place on the output, over the half spectrum for r2c); complex-to-real
// problems go leading dimension first, the half spectrum held in the output
// itself when its rows are padded to 2h reals (direct form) and in a dense
// buffer W otherwise (bufferized form).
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
    plan->children = alloc_child_plans(2);
    if (!plan->children)
        return -1;
    plan->child_count = 2;
    FftPlan* c0 = &plan->children[0];
    FftPlan* c1 = &plan->children[1];
    copy_problem(plan, c0);
    copy_problem(plan, c1);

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
    c[1].execute(&c[1], in, out);
    c[0].execute(&c[0], out, out);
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
    // Direct form: real rows padded to 2h values (and every outer stride
    // even), so the half spectrum fits the output with halved strides.
    bool direct = d[R - 1].os == 1 && d[R - 2].os == 2 * h;
    for (int k = 0; k < R - 1; ++k)
        direct = direct && d[k].os % 2 == 0;
    Intermediate mid;
    if (direct) {
        mid.array = plan->out;
        for (int k = 0; k < R - 1; ++k)
            mid.stride[k] = d[k].os / 2;
        mid.stride[R - 1] = 1;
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
        plan->work = aligned_calloc(bytes);
        if (!plan->work)
            return -1;
        plan->work_size = bytes;
        mid.array = plan->work;
        plan->execute = execute_c2r_multidimension_bufferized;
        plan->executor_name = "execute_c2r_multidimension_bufferized";
    }
    return build_children(plan, &mid);
}
