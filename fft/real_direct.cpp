// Direct real-data solvers (registry rows solve_problem_c2r_direct,
// solve_problem_r2c_direct, solve_problem_r2hc_direct,
// solve_problem_hc2r_direct and solve_problem_dht_direct): short real
// transforms, single or batched, by one call of a generated straight-line
// kernel covering the whole batch.
//
// A forward kernel reads x[2i] at real0[real_off[i]] and x[2i+1] at
// real1[real_off[i]] and writes Re X[k] to spec_re[re_off[k]] (k <= n/2) and
// Im X[k] to spec_im[im_off[k]] (0 < k < n/2); a backward kernel the other
// way round.  The offsets and base pointers alone decide the arrangement
// (interleaved half spectrum or half-complex order).  After each transform
// the input side's pointers advance by in_dist, the output side's by
// out_dist.  Every kernel loads all inputs of a transform before its first
// store.
//
// Direct block (the plan's aux): {n; im_base; kernel; real_off[n];
// re_off[n]; im_off[n]}, offsets in reals.
#include <cmath>
#include <initializer_list>

#include "fft/real_solver.h"
#include "fft/solvers.h"

using RealDirectKernelFn = void (*)(fft_real* real0, fft_real* real1, fft_real* spec_re, fft_real* spec_im,
                                    const int64_t* real_off, const int64_t* re_off, const int64_t* im_off,
                                    uint64_t howmany, int64_t in_dist, int64_t out_dist);

struct RealKernelEntry {
    int64_t n;
    RealDirectKernelFn kernel;
};

struct RealKernelEntry3 {
    int64_t n;
    const void* unused;  // NULL in every row
    RealDirectKernelFn kernel;
};

namespace real_direct_kernels {
#include "fft/kernels/real_direct_kernels.inc"
}  // namespace real_direct_kernels

namespace real_direct_detail {

struct Block {
    int64_t n;
    int64_t im_base;
    RealDirectKernelFn kernel;
    int64_t offsets[1];  // real_off[n], re_off[n], im_off[n]

    const int64_t* real_off() const { return offsets; }
    const int64_t* re_off() const { return offsets + n; }
    const int64_t* im_off() const { return offsets + 2 * n; }
};

template <class Entry, size_t rows>
RealDirectKernelFn lookup(const Entry (&table)[rows], int64_t n)
{
    for (const Entry& e : table)
        if (e.n == n)
            return e.kernel;
    return nullptr;
}

// Would the transforms of an in-place batch, run in order, overwrite input
// that a later transform has still to read?  Transform t reads from
// t·idist on and writes [t·odist, t·odist + out_span] (in reals of one
// array); each transform loads its own input before storing, so only later
// transforms' inputs matter: for every t, the last write of t must lie
// below the first read of t + 1.
bool in_order_overwrites(int64_t count, int64_t idist, int64_t odist, int64_t out_span)
{
    if (count <= 1)
        return false;
    if (idist < 0 || odist < 0)
        return true;
    // t·odist + out_span < (t + 1)·idist for t = 0 .. count-2 (linear in t:
    // checked at both ends, in 128-bit arithmetic).
    for (int64_t t : {int64_t(0), count - 2}) {
        const __int128 last_write = __int128(t) * odist + out_span;
        const __int128 first_read = __int128(t + 1) * idist;
        if (last_write >= first_read)
            return true;
    }
    return false;
}

// Checks the shape, finds the kernel and attaches the block; the offsets
// are filled by the caller.  NULL when refused.
template <class Entry, size_t rows>
Block* attach_block(FftPlan* plan, const Entry (&table)[rows])
{
    const int64_t n = plan->dims[0].n;
    RealDirectKernelFn kernel = lookup(table, n);
    if (!kernel)
        return nullptr;
    if (plan->howmany_rank == 0)
        plan->howmany_dims[0].n = 1;  // a single transform runs as a batch of one
    uint64_t bytes;
    if (!real_solver::checked_bytes(uint64_t(n), 24, &bytes))
        return nullptr;
    bytes += 24;
    void* aux = attach_aux(plan, bytes);
    if (!aux)
        return nullptr;
    auto* b = static_cast<Block*>(aux);
    b->n = n;
    b->kernel = kernel;
    return b;
}

inline int64_t* offsets(Block* b, int which) { return b->offsets + which * b->n; }

inline bool shape_ok(const FftPlan* plan, FftKind kind)
{
    return plan->kind == kind && plan->rank == 1 && plan->howmany_rank >= 0 && plan->howmany_rank <= 1;
}

inline bool r2r_shape_ok(const FftPlan* plan, int32_t r2r_kind)
{
    return shape_ok(plan, FFT_KIND_R2R) && plan->r2r_kind[0] == r2r_kind;
}

inline const Block* block(const FftPlan* plan) { return static_cast<const Block*>(plan->aux); }

}  // namespace real_direct_detail

// ---- Complex to real.

static void execute_c2r_direct(FftPlan* plan, void* in, void* out)
{
    const auto* b = real_direct_detail::block(plan);
    auto* x = static_cast<fft_real*>(out);
    auto* X = static_cast<fft_real*>(in);
    b->kernel(x, x + plan->dims[0].os, X, X + 1, b->real_off(), b->re_off(), b->im_off(),
              uint64_t(plan->howmany_dims[0].n), 2 * plan->howmany_dims[0].is, plan->howmany_dims[0].os);
}

int solve_problem_c2r_direct(FftPlan* plan)
{
    using namespace real_direct_detail;
    if (!shape_ok(plan, FFT_KIND_C2R))
        return -1;
    const int64_t n = plan->dims[0].n, is = plan->dims[0].is, os = plan->dims[0].os;
    if (plan->howmany_rank == 1 && plan->in == plan->out) {
        // Transform t reads reals from 2t·idist on, writes from t·odist on.
        const FftDim& d = plan->howmany_dims[0];
        if (d.os > 2 * d.is || in_order_overwrites(d.n, 2 * d.is, d.os, (n - 1) * os))
            return -1;
    }
    Block* b = attach_block(plan, real_direct_kernels::c2r_direct_kernels);
    if (!b)
        return -1;
    for (int64_t i = 0; i < n; ++i) {
        offsets(b, 0)[i] = 2 * i * os;
        offsets(b, 1)[i] = offsets(b, 2)[i] = 2 * i * is;
    }
    plan->execute = execute_c2r_direct;
    plan->executor_name = "execute_c2r_direct";
    return 0;
}

// ---- Real to complex.

static void execute_r2c_direct(FftPlan* plan, void* in, void* out)
{
    const auto* b = real_direct_detail::block(plan);
    auto* x = static_cast<fft_real*>(in);
    auto* X = static_cast<fft_real*>(out);
    const int64_t count = plan->howmany_dims[0].n, odist = 2 * plan->howmany_dims[0].os;
    b->kernel(x, x + plan->dims[0].is, X, X + 1, b->real_off(), b->re_off(), b->im_off(), uint64_t(count),
              plan->howmany_dims[0].is, odist);
    // The imaginary parts of X[0] and X[n/2] are exact zeros.
    const int64_t last = b->n * plan->dims[0].os + 1;
    for (int64_t t = 0; t < count; ++t) {
        X[t * odist + 1] = 0;
        X[t * odist + last] = 0;
    }
}

int solve_problem_r2c_direct(FftPlan* plan)
{
    using namespace real_direct_detail;
    if (!shape_ok(plan, FFT_KIND_R2C))
        return -1;
    const int64_t n = plan->dims[0].n, is = plan->dims[0].is, os = plan->dims[0].os;
    if (plan->howmany_rank == 1 && plan->in == plan->out) {
        // Transform t reads reals from t·idist on, writes from 2t·odist on.
        const FftDim& d = plan->howmany_dims[0];
        if (d.is < 2 * d.os || in_order_overwrites(d.n, d.is, 2 * d.os, n * os + 1))
            return -1;
    }
    Block* b = attach_block(plan, real_direct_kernels::r2c_direct_kernels);
    if (!b)
        return -1;
    for (int64_t i = 0; i < n; ++i) {
        offsets(b, 0)[i] = 2 * i * is;
        offsets(b, 1)[i] = offsets(b, 2)[i] = 2 * i * os;
    }
    plan->execute = execute_r2c_direct;
    plan->executor_name = "execute_r2c_direct";
    return 0;
}

// ---- Real to real: half-complex order (Re X[k] at k, Im X[k] at n - k).

namespace real_direct_detail {

// The half-complex block: real_off[i] = 2i·real_stride, re_off[k] =
// k·hc_stride, im_off[k] = -k·hc_stride, im_base = n·hc_stride.  In place,
// only batches whose transforms, run in order, never overwrite unread input.
template <size_t rows>
int solve_half_complex(FftPlan* plan, int32_t r2r_kind, const RealKernelEntry3 (&table)[rows],
                       bool hc_is_input, FftExecuteFn execute, const char* name)
{
    if (!r2r_shape_ok(plan, r2r_kind))
        return -1;
    const int64_t n = plan->dims[0].n, is = plan->dims[0].is, os = plan->dims[0].os;
    if (plan->howmany_rank == 1 && plan->in == plan->out) {
        const FftDim& d = plan->howmany_dims[0];
        const bool equal = is == os && d.is == d.os;
        if (!equal && in_order_overwrites(d.n, d.is, d.os, (n - 1) * os))
            return -1;
    }
    Block* b = attach_block(plan, table);
    if (!b)
        return -1;
    const int64_t real_stride = hc_is_input ? os : is, hc_stride = hc_is_input ? is : os;
    b->im_base = n * hc_stride;
    for (int64_t i = 0; i < n; ++i) {
        offsets(b, 0)[i] = 2 * i * real_stride;
        offsets(b, 1)[i] = i * hc_stride;
        offsets(b, 2)[i] = -i * hc_stride;
    }
    plan->execute = execute;
    plan->executor_name = name;
    return 0;
}

inline void run_forward_hc(FftPlan* plan, void* in, void* out)
{
    const auto* b = block(plan);
    auto* x = static_cast<fft_real*>(in);
    auto* h = static_cast<fft_real*>(out);
    b->kernel(x, x + plan->dims[0].is, h, h + b->im_base, b->real_off(), b->re_off(), b->im_off(),
              uint64_t(plan->howmany_dims[0].n), plan->howmany_dims[0].is, plan->howmany_dims[0].os);
}

}  // namespace real_direct_detail

static void execute_r2hc_direct(FftPlan* plan, void* in, void* out)
{
    real_direct_detail::run_forward_hc(plan, in, out);
}

static void execute_hc2r_direct(FftPlan* plan, void* in, void* out)
{
    const auto* b = real_direct_detail::block(plan);
    auto* h = static_cast<fft_real*>(in);
    auto* x = static_cast<fft_real*>(out);
    b->kernel(x, x + plan->dims[0].os, h, h + b->im_base, b->real_off(), b->re_off(), b->im_off(),
              uint64_t(plan->howmany_dims[0].n), plan->howmany_dims[0].is, plan->howmany_dims[0].os);
}

// The half-complex result turned into the Hartley transform in place:
// H[k] = Re X[k] - Im X[k], H[n-k] = Re X[k] + Im X[k].
static void execute_dht_direct(FftPlan* plan, void* in, void* out)
{
    real_direct_detail::run_forward_hc(plan, in, out);
    const int64_t n = plan->dims[0].n, os = plan->dims[0].os;
    const int64_t count = plan->howmany_dims[0].n, odist = plan->howmany_dims[0].os;
    auto* H = static_cast<fft_real*>(out);
    for (int64_t t = 0; t < count; ++t) {
        fft_real* h = H + t * odist;
        for (int64_t k = 1; k < n / 2; ++k) {
            const fft_real r = h[k * os], s = h[(n - k) * os];
            h[k * os] = r - s;
            h[(n - k) * os] = r + s;
        }
    }
}

int solve_problem_r2hc_direct(FftPlan* plan)
{
    return real_direct_detail::solve_half_complex(plan, 0, real_direct_kernels::r2hc_direct_kernels, false, execute_r2hc_direct,
                                                  "execute_r2hc_direct");
}

int solve_problem_hc2r_direct(FftPlan* plan)
{
    return real_direct_detail::solve_half_complex(plan, 1, real_direct_kernels::hc2r_direct_kernels, true, execute_hc2r_direct,
                                                  "execute_hc2r_direct");
}

int solve_problem_dht_direct(FftPlan* plan)
{
    if (plan->kind == FFT_KIND_R2R && plan->r2r_kind[0] == 2 && plan->dims[0].is != 1)
        return -1;
    return real_direct_detail::solve_half_complex(plan, 2, real_direct_kernels::dht_direct_kernels, false, execute_dht_direct,
                                                  "execute_dht_direct");
}
