// Bufferized batch (registry row solve_bufferized_problem): long complex
// transforms stored column-wise (element k of transform t at in[t + k*is],
// is = n or n/2 + 1, batch distances 1) are computed m at a time through a
// row buffer.  The child reads m transforms into the buffer's rows and
// transforms them there (the indirect solver takes it); the buffer is then
// transposed into the output.
//
// The buffer and a second child for the count mod m transforms of the last
// chunk are made with the plan, so an execution neither allocates nor
// changes the plan tree.
#include "fft/factor.h"
#include "fft/solvers.h"
#include "fft/transpose.h"

namespace batch_bufferized_detail {

constexpr int64_t kCsize = int64_t(sizeof(fft_complex));
// Rows start on 64-byte boundaries.
constexpr int64_t kPitchUnit = 64 / kCsize;

// The number of transforms per chunk: as many as fit the cache budget of
// the whole batch's size, in multiples of 8; 0 when not even 8 fit.
int64_t chunk_count(int64_t n, int64_t count, int64_t nt)
{
    if (count <= 255 && nt == 1)
        return count;
    const __int128 W = __int128(n) * nt * count * kCsize;
    int64_t L;
    if (W <= 524288)
        L = 65536;
    else if (W <= 134217727)
        L = nt <= 32 ? 524288 : 65536;
    else
        L = nt <= 16 ? 3145728 : 524288;
    int64_t m = (L / (n * kCsize)) / 8 * 8;
    if (m > count / 8 * 8)
        m = count / 8 * 8;
    return m;
}

void make_child(const FftPlan* plan, FftPlan* child, int64_t chunk, int64_t pitch, int64_t rest,
                void* buffer)
{
    copy_problem(plan, child);
    copy_dim_records(child->dims, plan->dims, 1);
    copy_dim_records(child->howmany_dims, plan->howmany_dims, 1);
    child->rank = 1;
    child->howmany_rank = 1;
    child->dims[0].os = 1;
    child->howmany_dims[0].n = chunk;
    child->howmany_dims[0].os = pitch;
    child->out = buffer;
    child->buf_total = int32_t(plan->howmany_dims[0].n);
    child->buf_idist = int32_t(plan->howmany_dims[0].is);
    child->buf_odist = int32_t(plan->howmany_dims[0].os);
    child->buf_pitch = int32_t(pitch);
    child->buf_rest = int32_t(rest);
    child->buf_child = 1;
}

}  // namespace batch_bufferized_detail

static void execute_bufferization(FftPlan* plan, void* in, void* out)
{
    FftPlan* full = &plan->children[0];
    const int64_t m = full->howmany_dims[0].n;
    const int64_t n = plan->dims[0].n, os = plan->dims[0].os;
    const int64_t count = full->buf_total, rest = full->buf_rest, pitch = full->buf_pitch;
    auto* buffer = static_cast<fft_complex*>(plan->work);
    auto* src = static_cast<fft_complex*>(in);
    auto* dst = static_cast<fft_complex*>(out);
    for (int64_t c = 0; c < count / m; ++c) {
        full->execute(full, src, buffer);
        transpose_cpx_tiled(buffer, dst, uint64_t(m), uint64_t(n), uint64_t(pitch), uint64_t(os));
        src += m;  // batch distances are 1
        dst += m;
    }
    if (rest) {
        FftPlan* last = &plan->children[1];
        last->execute(last, src, buffer);
        transpose_cpx_tiled(buffer, dst, uint64_t(rest), uint64_t(n), uint64_t(pitch),
                            uint64_t(os));
    }
}

int solve_bufferized_problem(FftPlan* plan)
{
    using namespace batch_bufferized_detail;
    if (plan->howmany_rank != 1 || plan->rank != 1 || plan->kind != FFT_KIND_C2C)
        return -1;
    const int64_t n = plan->dims[0].n, is = plan->dims[0].is, os = plan->dims[0].os;
    const int64_t count = plan->howmany_dims[0].n;
    if (n < 256)
        return -1;
    // The chunks are read and written side by side: batch distances of 1.
    if (plan->howmany_dims[0].is != 1 || plan->howmany_dims[0].os != 1)
        return -1;
    const bool half_rows = is == n / 2 + 1 && os == is;  // rows of a half spectrum
    if (half_rows) {
        if (n < 4096)
            return -1;
    } else {
        if (is != n || os != n)
            return -1;
        if (has_factor_above_37(uint64_t(n)) && __int128(2) * n * count * kCsize <= 134217727)
            return -1;
    }
    if (count > INT32_MAX)
        return -1;  // the child's bookkeeping is 32-bit
    int64_t m = chunk_count(n, count, get_nthreads());
    if (half_rows && m > 16)
        m /= 2;
    if (m <= 0)
        return -1;
    const int64_t pitch = (n + kPitchUnit - 1) / kPitchUnit * kPitchUnit;
    if (pitch > INT32_MAX)
        return -1;
    const int64_t rest = count % m;

    plan->execute = execute_bufferization;
    plan->executor_name = "execute_bufferization";
    const uint64_t bytes = uint64_t(m) * uint64_t(pitch) * sizeof(fft_complex);
    if (!attach_work(plan, bytes))
        return -1;
    plan->child_count = rest ? 2 : 1;
    plan->children = alloc_child_plans(plan->child_count);
    if (!plan->children)
        return -1;
    make_child(plan, &plan->children[0], m, pitch, rest, plan->work);
    if (plan_solve(&plan->children[0]) != 0)
        return -1;
    if (rest) {
        make_child(plan, &plan->children[1], rest, pitch, rest, plan->work);
        if (plan_solve(&plan->children[1]) != 0)
            return -1;
    }
    return 0;
}
