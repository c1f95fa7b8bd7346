// Rank-0 problems: no transform, only batch dimensions, so every element
// moves from in[sum i_k is_k] to out[sum i_k os_k].  Complex (kind 0) and
// real-to-real (kind 3) problems are taken; the kind selects the element.
// In place, a square transpose runs on the array itself; anything else is
// copied into a dense buffer B by one child and moved from B to the output
// by a second, so every input layout (padded or not) fits B.
#include "fft/solvers.h"
#include "fft/transpose.h"

namespace rearrange_detail {

bool takes(const FftPlan* plan)
{
    return (plan->kind == FFT_KIND_C2C || plan->kind == FFT_KIND_R2R) && plan->howmany_rank > 0 &&
           plan->howmany_rank <= 3 && plan->rank == 0;
}

// Input rows of n_1 adjacent elements become output columns.
bool is_transposition(const FftPlan* plan)
{
    return plan->howmany_rank == 2 && plan->howmany_dims[1].is == 1 && plan->howmany_dims[0].os == 1;
}

// One level per batch dimension, the last innermost (unrolled by 4).
template <class T>
void copy_recursive(const FftDim* d, int levels, const T* in, T* out)
{
    const int64_t n = d[0].n, is = d[0].is, os = d[0].os;
    if (levels == 1) {
        const int64_t lead = n % 4;
        for (int64_t i = 0; i < lead; ++i)
            out[i * os] = in[i * is];
        for (int64_t i = lead; i < n; i += 4) {
            out[i * os] = in[i * is];
            out[(i + 1) * os] = in[(i + 1) * is];
            out[(i + 2) * os] = in[(i + 2) * is];
            out[(i + 3) * os] = in[(i + 3) * is];
        }
        return;
    }
    for (int64_t i = 0; i < n; ++i)
        copy_recursive(d + 1, levels - 1, in + i * is, out + i * os);
}

void execute_copy_cpx(FftPlan* plan, void* in, void* out)
{
    copy_recursive(plan->howmany_dims, plan->howmany_rank, static_cast<const fft_complex*>(in),
                   static_cast<fft_complex*>(out));
}

void execute_copy_fp(FftPlan* plan, void* in, void* out)
{
    const FftDim* d = plan->howmany_dims;
    if (plan->howmany_rank == 2) {
        const bool rows = d[1].is == 1 && d[1].os == 1 && d[0].is == d[1].n && d[0].os == d[1].n;
        const bool cols = d[0].is == 1 && d[0].os == 1 && d[1].is == d[0].n && d[1].os == d[0].n;
        if (rows || cols) {
            copy_contiguous_fp(static_cast<const fft_real*>(in), static_cast<fft_real*>(out), d[0].n, d[1].n);
            return;
        }
    }
    copy_recursive(d, plan->howmany_rank, static_cast<const fft_real*>(in), static_cast<fft_real*>(out));
}

// A transposed output of at least this many bytes is streamed past the
// caches: far more than the outer caches hold, so it would not be found
// there afterwards, and writing it through them costs a read of every line.
constexpr uint64_t kStreamedBytes = uint64_t(16) << 20;

bool streams(const FftDim* d, uint64_t element_bytes)
{
    return uint64_t(d[0].n) * uint64_t(d[1].n) * element_bytes >= kStreamedBytes;
}

void execute_trans_cpx(FftPlan* plan, void* in, void* out)
{
    const FftDim* d = plan->howmany_dims;
    auto* kernel = streams(d, sizeof(fft_complex)) ? transpose_cpx_streamed : transpose_cpx_halving;
    kernel(static_cast<const fft_complex*>(in), static_cast<fft_complex*>(out), uint64_t(d[0].n),
           uint64_t(d[1].n), uint64_t(d[0].is), uint64_t(d[1].os));
}

void execute_trans_fp(FftPlan* plan, void* in, void* out)
{
    const FftDim* d = plan->howmany_dims;
    auto* kernel = streams(d, sizeof(fft_real)) ? transpose_fp_streamed : transpose_fp_bands64;
    kernel(static_cast<const fft_real*>(in), static_cast<fft_real*>(out), uint64_t(d[0].n),
           uint64_t(d[1].n), uint64_t(d[0].is), uint64_t(d[1].os));
}

// The square plans were made in place; a call with two arrays still gets
// the transpose, out of place.
void execute_trans_cpx_square_matrix(FftPlan* plan, void* in, void* out)
{
    const FftDim* d = plan->howmany_dims;
    if (in != out)
        execute_trans_cpx(plan, in, out);
    else
        transpose_cpx_square_inplace(static_cast<fft_complex*>(out), uint64_t(d[0].n), uint64_t(d[0].is));
}

void execute_trans_fp_square_matrix(FftPlan* plan, void* in, void* out)
{
    const FftDim* d = plan->howmany_dims;
    if (in != out)
        execute_trans_fp(plan, in, out);
    else
        transpose_fp_square_inplace(static_cast<fft_real*>(out), uint64_t(d[0].n), uint64_t(d[0].is));
}

void execute_rearrange_inplace(FftPlan* plan, void* in, void* out)
{
    FftPlan* c = plan->children;
    c[0].execute(&c[0], in, plan->work);
    c[1].execute(&c[1], plan->work, out);
}

}  // namespace rearrange_detail

int solve_problem_rearrange_inplace(FftPlan* plan)
{
    using namespace rearrange_detail;
    if (!plan || !takes(plan) || plan->in != plan->out)
        return -1;
    const FftDim* d = plan->howmany_dims;
    const int m = plan->howmany_rank;
    if (is_transposition(plan) && d[0].n == d[1].n && d[0].is == d[1].os) {
        const bool cpx = plan->kind == FFT_KIND_C2C;
        plan->execute = cpx ? execute_trans_cpx_square_matrix : execute_trans_fp_square_matrix;
        plan->executor_name = cpx ? "execute_trans_cpx_square_matrix" : "execute_trans_fp_square_matrix";
        return 0;
    }
    // B holds the elements densely, the last batch dimension adjacent.
    uint64_t in_bytes, out_bytes;
    kind_element_sizes(plan->kind, &in_bytes, &out_bytes);
    uint64_t bytes = in_bytes;
    int64_t dense[3];
    for (int k = m - 1; k >= 0; --k) {
        dense[k] = int64_t(bytes / in_bytes);
        if (__builtin_mul_overflow(bytes, uint64_t(d[k].n), &bytes))
            return -1;
    }
    if (bytes >= (uint64_t(1) << 62))
        return -1;
    FftPlan* c = attach_problem_copies(plan, 2);
    if (!c || !attach_work(plan, bytes))
        return -1;
    c[0].out = plan->work;
    c[1].in = plan->work;
    for (int k = 0; k < m; ++k) {
        c[0].howmany_dims[k].os = dense[k];
        c[1].howmany_dims[k].is = dense[k];
    }
    plan->execute = execute_rearrange_inplace;
    plan->executor_name = "execute_rearrange_inplace";
    if (plan_solve(&c[0]) != 0)
        return -1;
    return plan_solve(&c[1]);
}

int solve_problem_rearrange_outplace(FftPlan* plan)
{
    using namespace rearrange_detail;
    if (!plan || !takes(plan))
        return -1;
    const bool cpx = plan->kind == FFT_KIND_C2C;
    if (is_transposition(plan)) {
        plan->execute = cpx ? execute_trans_cpx : execute_trans_fp;
        plan->executor_name = cpx ? "execute_trans_cpx" : "execute_trans_fp";
    } else {
        plan->execute = cpx ? execute_copy_cpx : execute_copy_fp;
        plan->executor_name = cpx ? "execute_copy_cpx" : "execute_copy_fp";
    }
    return 0;
}
