// Split-array adapters: problems whose complex side keeps real and
// imaginary parts in two arrays.  No kernel reads such arrays, so
// solve_problem_dft_split copies the split side into a dense interleaved
// buffer B, runs an interleaved child on it and copies the result back;
// solve_problem_dft_many_split peels batch dimensions one at a time until the
// first adapter takes the innermost problem.  Rank-0 problems (pure moves)
// are copied by the adapter itself, through a buffer so that any aliasing of
// the four arrays is harmless.
//
// A single transform reads all of its input into B before it writes any
// output.  A batch does not: in place with an output laid out otherwise than
// the input, one transform's output can land on input that a later one has
// still to read.  Such a batch runs its transforms into a plan-owned copy of
// the output side (real parts, then imaginary parts) and copies the output
// elements from there at the end.
#include "fft/batch.h"
#include "fft/factor.h"
#include "fft/solvers.h"
#include "platform/simd.h"

#include <type_traits>

namespace split_detail {

namespace sv = daxo::simd;

// One line of last_len elements between the split arrays (stride s in reals)
// and B (stride d in complex elements); ToBuffer selects the direction.
// Unit strides move whole vectors: two vectors of real and imaginary parts
// interleaved into B by one store2, or taken apart by one load2.
template <bool ToBuffer>
using SplitPtr = std::conditional_t<ToBuffer, const fft_real*, fft_real*>;
template <bool ToBuffer>
using DensePtr = std::conditional_t<ToBuffer, fft_complex*, const fft_complex*>;

template <bool ToBuffer>
void move_line(int64_t last_len, int64_t s, int64_t d, SplitPtr<ToBuffer> re, SplitPtr<ToBuffer> im,
               DensePtr<ToBuffer> buf)
{
    using V = sv::Vec<fft_real>;
    constexpr int64_t lanes = V::lanes;
    int64_t j = 0;
    if (s == 1 && d == 1) {
        for (; j + lanes <= last_len; j += lanes) {
            if constexpr (ToBuffer) {
                sv::store2(&buf[j].re, sv::Vec2<fft_real>{{sv::load(re + j), sv::load(im + j)}});
            } else {
                const sv::Vec2<fft_real> v = sv::load2(&buf[j].re);
                sv::store(re + j, v.v[0]);
                sv::store(im + j, v.v[1]);
            }
        }
    }
    for (; j + 4 <= last_len; j += 4) {
        for (int u = 0; u < 4; ++u) {
            auto& b = buf[(j + u) * d];
            if constexpr (ToBuffer) {
                b.re = re[(j + u) * s];
                b.im = im[(j + u) * s];
            } else {
                re[(j + u) * s] = b.re;
                im[(j + u) * s] = b.im;
            }
        }
    }
    for (; j < last_len; ++j) {
        auto& b = buf[j * d];
        if constexpr (ToBuffer) {
            b.re = re[j * s];
            b.im = im[j * s];
        } else {
            re[j * s] = b.re;
            im[j * s] = b.im;
        }
    }
}

// Moves between split arrays (strides in reals, parent's layout) and the
// dense interleaved buffer (strides in complex elements), one level per
// dimension, the last dimension innermost.
template <bool ToBuffer>
void move_nd(const FftDim* dims, const int64_t* split_stride, const int64_t* dense_stride, int levels,
             int64_t last_len, SplitPtr<ToBuffer> re, SplitPtr<ToBuffer> im, DensePtr<ToBuffer> buf)
{
    if (levels == 1) {
        move_line<ToBuffer>(last_len, split_stride[0], dense_stride[0], re, im, buf);
        return;
    }
    for (int64_t i = 0; i < dims[0].n; ++i)
        move_nd<ToBuffer>(dims + 1, split_stride + 1, dense_stride + 1, levels - 1, last_len,
                          re + i * split_stride[0], im + i * split_stride[0], buf + i * dense_stride[0]);
}

// Split arrays into B, and B back into split arrays.
void interleave_split_nd(const FftDim* dims, const int64_t* split_stride, const int64_t* dense_stride, int levels,
                         int64_t last_len, const fft_real* re, const fft_real* im, fft_complex* buf)
{
    move_nd<true>(dims, split_stride, dense_stride, levels, last_len, re, im, buf);
}

void split_interleaved_nd(const FftDim* dims, const int64_t* split_stride, const int64_t* dense_stride, int levels,
                          int64_t last_len, fft_real* re, fft_real* im, const fft_complex* buf)
{
    move_nd<false>(dims, split_stride, dense_stride, levels, last_len, re, im, buf);
}

// Dense strides of B for `rank` dimensions whose last one holds last_len.
void dense_strides(const FftPlan* plan, int64_t last_len, int64_t* stride)
{
    const int rank = plan->rank;
    int64_t s = 1;
    for (int d = rank - 1; d >= 0; --d) {
        stride[d] = s;
        s *= d == rank - 1 ? last_len : plan->dims[d].n;
    }
}

// Elements of the complex side along the last dimension.
int64_t last_length(const FftPlan* plan)
{
    const int64_t n = plan->dims[plan->rank - 1].n;
    return plan->kind == FFT_KIND_C2C ? n : n / 2 + 1;
}

// Whether the complex elements of B fit 64 bits (in bytes, with the
// allocator's margin).
bool buffer_fits(const FftPlan* plan)
{
    uint64_t count = uint64_t(last_length(plan));
    for (int d = 0; d + 1 < plan->rank; ++d)
        if (__builtin_mul_overflow(count, uint64_t(plan->dims[d].n), &count))
            return false;
    uint64_t bytes;
    return !__builtin_mul_overflow(count, uint64_t(sizeof(fft_complex)), &bytes) && bytes < (uint64_t(1) << 62);
}

void execute_split(FftPlan* plan, fft_real* ri, fft_real* ii, fft_real* ro, fft_real* io)
{
    auto* B = static_cast<fft_complex*>(plan->work);
    FftPlan* child = plan->children;
    const int rank = plan->rank;
    const int64_t last = last_length(plan);
    int64_t dense[3], is[3], os[3];
    dense_strides(plan, last, dense);
    for (int d = 0; d < rank; ++d) {
        is[d] = plan->dims[d].is;
        os[d] = plan->dims[d].os;
    }
    switch (plan->kind) {
    case FFT_KIND_C2C:
        interleave_split_nd(plan->dims, is, dense, rank, last, ri, ii, B);
        child->execute(child, B, B);
        split_interleaved_nd(plan->dims, os, dense, rank, last, ro, io, B);
        break;
    case FFT_KIND_C2R:
        interleave_split_nd(plan->dims, is, dense, rank, last, ri, ii, B);
        child->execute(child, B, ro);
        break;
    default:  // r2c
        child->execute(child, ri, B);
        split_interleaved_nd(plan->dims, os, dense, rank, last, ro, io, B);
        break;
    }
}

// Rank 0: every element of the batch moved through B (dense in batch order).
void execute_split_move(FftPlan* plan, fft_real* ri, fft_real* ii, fft_real* ro, fft_real* io)
{
    auto* B = static_cast<fft_complex*>(plan->work);
    const int m = plan->howmany_rank;
    if (m == 0) {
        B[0] = {ri[0], ii[0]};
        ro[0] = B[0].re;
        io[0] = B[0].im;
        return;
    }
    int64_t dense[3], is[3], os[3];
    int64_t s = 1;
    for (int d = m - 1; d >= 0; --d) {
        dense[d] = s;
        s *= plan->howmany_dims[d].n;
        is[d] = plan->howmany_dims[d].is;
        os[d] = plan->howmany_dims[d].os;
    }
    const int64_t last = plan->howmany_dims[m - 1].n;
    interleave_split_nd(plan->howmany_dims, is, dense, m, last, ri, ii, B);
    split_interleaved_nd(plan->howmany_dims, os, dense, m, last, ro, io, B);
}

// Offsets an array that may be absent (the r2c input has no imaginary part,
// the c2r output none either).
fft_real* advance(fft_real* p, int64_t by)
{
    return p ? p + by : p;
}

// Does an output array coincide with an input array?  Only the arrays of
// the kind count: r2c has no imaginary input, c2r no imaginary output.
bool arrays_shared(const FftPlan* plan, const void* ri, const void* ii, const void* ro, const void* io)
{
    const bool has_ii = plan->kind != FFT_KIND_R2C, has_io = plan->kind != FFT_KIND_C2R;
    return ro == ri || (has_ii && ro == ii) || (has_io && (io == ri || (has_ii && io == ii)));
}

// Reals of one plane of the output copy.
uint64_t output_plane(const FftPlan* plan)
{
    return batch_output_span(plan) + 1;
}

void execute_many_split(FftPlan* plan, fft_real* ri, fft_real* ii, fft_real* ro, fft_real* io)
{
    FftPlan* child = plan->children;
    const FftDim& b = plan->howmany_dims[0];
    const bool buffered = plan->work_size != 0 && arrays_shared(plan, ri, ii, ro, io);
    auto* copy = static_cast<fft_real*>(plan->work);
    fft_real* wo = buffered ? copy : ro;
    fft_real* wio = buffered && io ? copy + output_plane(plan) : io;
    for (int64_t t = 0; t < b.n; ++t)
        child->execute_split(child, advance(ri, t * b.is), advance(ii, t * b.is), advance(wo, t * b.os),
                             advance(wio, t * b.os));
    if (!buffered)
        return;
    constexpr uint64_t element = sizeof(fft_real);
    copy_batch_output(plan, reinterpret_cast<const unsigned char*>(wo), reinterpret_cast<unsigned char*>(ro), element);
    if (io)
        copy_batch_output(plan, reinterpret_cast<const unsigned char*>(wio), reinterpret_cast<unsigned char*>(io),
                          element);
}

// The batch needs the output copy: an output array is an input array, and
// the two sides are not the same elements transform by transform.
bool needs_output_copy(const FftPlan* plan)
{
    if (!arrays_shared(plan, plan->in, plan->ii, plan->out, plan->io))
        return false;
    return !(batch_sides_coincide(plan) && plan->out == plan->in && plan->io == plan->ii);
}

// The plain execute call: the imaginary arrays are those of planning time.
void execute_split_stored(FftPlan* plan, void* in, void* out)
{
    plan->execute_split(plan, static_cast<fft_real*>(in), static_cast<fft_real*>(plan->ii),
                        static_cast<fft_real*>(out), static_cast<fft_real*>(plan->io));
}

bool is_split(const FftPlan* plan)
{
    return plan->layout == FFT_LAYOUT_SPLIT || plan->ii || plan->io;
}

int solve_rank0(FftPlan* plan)
{
    // Only complex elements move; a real-to-complex or complex-to-real
    // problem of rank 0 has no dimension to form a half spectrum over.
    if (plan->kind != FFT_KIND_C2C)
        return -1;
    uint64_t count = 1;
    for (int d = 0; d < plan->howmany_rank; ++d)
        if (__builtin_mul_overflow(count, uint64_t(plan->howmany_dims[d].n), &count))
            return -1;
    uint64_t bytes;
    if (__builtin_mul_overflow(count, uint64_t(sizeof(fft_complex)), &bytes) || bytes >= (uint64_t(1) << 62))
        return -1;
    if (!attach_work(plan, bytes))
        return -1;
    plan->execute = execute_split_stored;
    plan->execute_split = execute_split_move;
    plan->executor_name = "execute_split";
    return 0;
}

}  // namespace split_detail

int solve_problem_dft_split(FftPlan* plan)
{
    using namespace split_detail;
    if (!plan || !is_split(plan))
        return -1;
    if (plan->rank == 0)
        return solve_rank0(plan);
    if (plan->howmany_rank != 0 || plan->rank > 3)
        return -1;
    if (plan->kind != FFT_KIND_C2C && plan->kind != FFT_KIND_R2C && plan->kind != FFT_KIND_C2R)
        return -1;
    if (!buffer_fits(plan))
        return -1;
    const uint64_t bytes = split_buffer_size(plan);
    if (!attach_work(plan, bytes))
        return -1;
    plan->execute = execute_split_stored;
    plan->execute_split = execute_split;
    plan->executor_name = "execute_split";
    FftPlan* child = new_child_plan(plan);
    if (!child)
        return -1;
    plan->children = child;
    plan->child_count = 1;

    // The child works interleaved on B, with B's dense strides on the
    // complex side.  It is planned on the arrays it runs on: in place on B
    // for c2c, from the caller's real input into B for r2c, and from B into
    // the caller's real output for c2r.
    child->layout = FFT_LAYOUT_INTERLEAVED;
    child->ii = nullptr;
    child->io = nullptr;
    int64_t dense[3];
    dense_strides(plan, last_length(plan), dense);
    for (int d = 0; d < plan->rank; ++d) {
        if (plan->kind != FFT_KIND_R2C)
            child->dims[d].is = dense[d];
        if (plan->kind != FFT_KIND_C2R)
            child->dims[d].os = dense[d];
    }
    switch (plan->kind) {
    case FFT_KIND_C2C: child->in = child->out = plan->work; break;
    case FFT_KIND_C2R: child->in = plan->work; break;
    default: child->out = plan->work; break;
    }
    return plan_solve(child);
}

int solve_problem_dft_many_split(FftPlan* plan)
{
    using namespace split_detail;
    if (!plan || !is_split(plan) || plan->howmany_rank <= 0 || plan->howmany_rank > 3)
        return -1;
    plan->execute = execute_split_stored;
    plan->execute_split = execute_many_split;
    plan->executor_name = "execute_many_split";
    FftPlan* child = new_child_plan(plan);
    if (!child)
        return -1;
    plan->children = child;
    plan->child_count = 1;
    child->howmany_rank = plan->howmany_rank - 1;
    copy_dim_records(child->howmany_dims, plan->howmany_dims + 1, child->howmany_rank);
    if (needs_output_copy(plan)) {
        // One plane of reals per output array, each laid out as the output.
        const uint64_t planes = plan->kind == FFT_KIND_C2R ? 1 : 2;
        uint64_t bytes;
        if (__builtin_mul_overflow(output_plane(plan), planes * sizeof(fft_real), &bytes) ||
            !attach_work(plan, bytes))
            return -1;
        // The child runs out of place, into the copy.
        auto* copy = static_cast<fft_real*>(plan->work);
        child->out = copy;
        if (plan->kind != FFT_KIND_C2R)
            child->io = copy + output_plane(plan);
    }
    return plan_solve(child);
}
