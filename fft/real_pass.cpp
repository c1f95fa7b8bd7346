// Split and merge passes of the real-to-complex and complex-to-real solvers,
// the real/complex gathers and scatters and the two-transform pair passes
// (the arithmetic is in real_pass.h).
#include "fft/real_pass.h"

#include "platform/simd.h"

using namespace real_pass;

// Vector forms of the contiguous passes: one load2 takes `lanes` complex
// elements as a vector of real parts and one of imaginary parts; the
// mirrored elements N-k are loaded as a block and reversed lane by lane.
// Every lane computes exactly the scalar formulas of real_pass.h, and each
// step loads everything before it stores.
namespace real_pass_vector {

namespace sv = daxo::simd;
using V = sv::Vec<fft_real>;
using V2 = sv::Vec2<fft_real>;
// Vector width in reals; the block loops below advance k by this many steps at a time.
constexpr int64_t lanes = V::lanes;

// Reverses lane order, so lane i moves to lane lanes-1-i; a block loaded from N-k-lanes+1 then
// lines up lane by lane with the block of k, k+1, … loaded from k.
inline V reversed(V v)
{
#if DAXO_FFT_DOUBLE
    return sv::ext<1>(v, v);
#else
    const V r = sv::rev64(v);
    return sv::ext<2>(r, r);
#endif
}

// load2 splits `lanes` interleaved complex elements into a vector of real parts and a vector of
// imaginary parts; store2 interleaves them back.
inline V2 load(const fft_complex* p) { return sv::load2(&p->re); }
inline void store(fft_complex* p, V re, V im) { sv::store2(&p->re, V2{{re, im}}); }

// The lane operations of the split step (see real_pass::Scalar).
struct Lanes {
    using V = real_pass_vector::V;
    static V add(V a, V b) { return sv::add(a, b); }
    static V sub(V a, V b) { return sv::sub(a, b); }
    static V mul(V a, V b) { return sv::mul(a, b); }
    static V neg(V a) { return sv::neg(a); }
    static V fmla(V acc, V a, V b) { return sv::fmla(acc, a, b); }
    // Multiplies by a splat of kHalf, as Scalar::half does, so vector and scalar steps round
    // alike.
    static V half(V a) { return sv::mul(sv::dup(kHalf), a); }
    // Mirrored lane i belongs to index at - i, so the reversed vector is stored from at - lanes +
    // 1; with two lanes and at = 7 it is stored at 6..7, lane 0 landing at 7.
    static void put(fft_real* p, int64_t at, V v, bool mirrored)
    {
        if (mirrored)
            sv::store(p + (at - lanes + 1), reversed(v));
        else
            sv::store(p + at, v);
    }
    // The same mirroring for complex results: both the real and the imaginary vector are reversed
    // before the interleaving store.
    static void put2(fft_complex* p, int64_t at, V re, V im, bool mirrored)
    {
        if (mirrored)
            store(p + (at - lanes + 1), reversed(re), reversed(im));
        else
            store(p + at, re, im);
    }
};

// Split steps on whole blocks of k from k on; returns the first k left.
template <class Out>
int64_t split_blocks(const fft_complex* Z, const fft_complex* tw, int64_t N, int64_t k, int64_t last,
                     const Out& out)
{
    // Runs only while a whole block k .. k+lanes-1 stays within last; with two lanes, k = 1 and
    // last = 5, it does {1,2} and {3,4} and returns 5 for the scalar tail.
    for (; k + lanes - 1 <= last; k += lanes) {
        // Bm covers N-k-lanes+1 .. N-k, which is the mirrored partner of each lane once reversed;
        // w_k sits at tw[k-1], so the block of twiddles starts there.
        const V2 A = load(Z + k), Bm = load(Z + (N - k - lanes + 1)), w = load(tw + (k - 1));
        const auto t = split_terms<Lanes>(A.v[0], A.v[1], reversed(Bm.v[0]), reversed(Bm.v[1]), w.v[0], w.v[1]);
        // Every load of the block is done above, so the stores of this step cannot change its own
        // inputs when the pass runs in place.
        out.template pair<Lanes>(k, t);
    }
    return k;
}

// Merge steps in vector order, k = first .. while a whole block fits below `last`.
inline int64_t merge_blocks(fft_complex* Z, const fft_complex* X, const fft_complex* tw, int64_t N, int64_t k,
                            int64_t last)
{
    // Same block bound as split_blocks; the indices left over go to the scalar merge_range.
    for (; k + lanes - 1 <= last; k += lanes) {
        const V2 A = load(X + k), Bm = load(X + (N - k - lanes + 1)), w = load(tw + (k - 1));
        const V bre = reversed(Bm.v[0]), bim = reversed(Bm.v[1]);
        const V dr = sv::sub(A.v[0], bre), di = sv::add(A.v[1], bim);
        // These are the vector-order formulas of real_pass.h, G = fma(-dr, w.im, di·w.re) and H =
        // fma(di, w.im, dr·w.re); swapping them for the scalar order would change last bits.
        const V G = sv::fmls(sv::mul(di, w.v[0]), dr, w.v[1]);
        const V H = sv::fmla(sv::mul(dr, w.v[0]), di, w.v[1]);
        const V s = sv::add(A.v[0], bre), e = sv::sub(A.v[1], bim);
        // Stores follow all loads of the block, as in-place use needs; the N-k block is reversed
        // back to ascending memory order.
        store(Z + k, sv::sub(s, G), sv::add(e, H));
        store(Z + (N - k - lanes + 1), reversed(sv::add(s, G)), reversed(sv::sub(H, e)));
    }
    return k;
}

}  // namespace real_pass_vector

// Vector blocks from `first`, then the leftover k on the scalar path; both compute the same
// formulas, so where the split falls does not change the results.
template <class Out>
void real_pass::split_range_contig(const fft_complex* Z, const fft_complex* tw, int64_t N, int64_t first,
                                   int64_t last, const Out& out)
{
    const int64_t k = real_pass_vector::split_blocks(Z, tw, N, first, last, out);
    split_range(Z, 1, tw, N, k, last, out);
}

// The template is defined only in this file, so each Out policy used elsewhere needs one of these
// explicit instantiations, or the call will not link.
template void real_pass::split_range_contig(const fft_complex*, const fft_complex*, int64_t, int64_t, int64_t,
                                            const HalfSpectrumOut&);
template void real_pass::split_range_contig(const fft_complex*, const fft_complex*, int64_t, int64_t, int64_t,
                                            const HalfComplexOut&);
template void real_pass::split_range_contig(const fft_complex*, const fft_complex*, int64_t, int64_t, int64_t,
                                            const HartleyOut&);
template void real_pass::split_range_contig(const fft_complex*, const fft_complex*, int64_t, int64_t, int64_t,
                                            const EvenExtensionOut&);
template void real_pass::split_range_contig(const fft_complex*, const fft_complex*, int64_t, int64_t, int64_t,
                                            const OddExtensionOut&);

// ---- Real-to-complex split pass.

void r2c_post_pass_contig_range(fft_complex* X, const fft_complex* Z, const fft_complex* tw, int64_t N,
                                int64_t first, int64_t last)
{
    // Stride 1 on both sides, so the vector path applies.
    split_range_contig(Z, tw, N, first, last, HalfSpectrumOut{X, 1, N});
}

void r2c_post_pass(const fft_complex* Z, fft_complex* X, const fft_complex* tw, int64_t N)
{
    // Z[0] is copied before the ends are written, because X may be the same array as Z; e.g. Z[0]
    // = (3, 1) gives X[0] = 4 and X[N] = 2.
    const fft_complex z0 = Z[0];
    HalfSpectrumOut{X, 1, N}.ends(z0.re + z0.im, z0.re - z0.im);
    // Steps k = 1 .. N/2; with N = 1 the range is empty and only the ends are written.
    r2c_post_pass_contig_range(X, Z, tw, N, 1, N / 2);
}

void r2c_post_pass_range(fft_complex* X, const fft_complex* Z, const fft_complex* tw, int64_t N,
                         int64_t first, int64_t last, int64_t in_stride, int64_t out_stride)
{
    // Strided arrays always take the scalar loop.
    split_range(Z, in_stride, tw, N, first, last, HalfSpectrumOut{X, out_stride, N});
}

namespace real_pass_detail {

// Steps of one task: k = chunk·index + 1 .. min(chunk·(index + 1), N/2).
inline bool task_range(const PoolTask* task, const RealPassArgs* a, int64_t* first, int64_t* last)
{
    // Tasks count steps from 0 while k starts at 1; with chunk 4 and total 10, task 2 gets k = 9
    // .. 10 and task 3 has nothing to do.
    const uint64_t total = a->half / 2;
    const uint64_t lo = task->chunk * task->index;
    if (lo >= total)
        return false;
    const uint64_t hi = task->chunk * (task->index + 1);
    *first = int64_t(lo + 1);
    *last = int64_t(hi < total ? hi : total);
    return true;
}

// Granularity of the parallel passes: 128-byte chunks once every thread has
// more than that much to do.
inline uint64_t granularity(uint64_t nthreads, uint64_t total)
{
    // Complex elements per 128 bytes; chunks of one step are used when each thread would have that
    // much or less.
    constexpr uint64_t unit = 128 / sizeof(fft_complex);
    return nthreads * unit < total ? unit : 1;
}

}  // namespace real_pass_detail

void r2c_post_pass_task(PoolTask* task)
{
    const auto* a = static_cast<const RealPassArgs*>(task->data);
    int64_t first, last;
    // Tasks past the end of the range return without touching the arrays.
    if (!real_pass_detail::task_range(task, a, &first, &last))
        return;
    r2c_post_pass_range(static_cast<fft_complex*>(a->out), static_cast<const fft_complex*>(a->in), a->tw,
                        int64_t(a->half), first, last, int64_t(a->in_stride), int64_t(a->out_stride));
}

void r2c_post_pass_parallel(const fft_complex* Z, fft_complex* X, const fft_complex* tw, int64_t N,
                            int64_t in_stride, int64_t out_stride, uint64_t nthreads)
{
    // With a null array the pass writes nothing.
    if (!Z || !X || !tw)
        return;
    const fft_complex z0 = Z[0];
    // The ends are written on the calling thread before any task starts, after Z[0] has been read.
    HalfSpectrumOut{X, out_stride, N}.ends(z0.re + z0.im, z0.re - z0.im);
    RealPassArgs args = {Z, X, tw, uint64_t(N), uint64_t(in_stride), uint64_t(out_stride)};
    const uint64_t total = uint64_t(N / 2);
    pool_spawn(total, nthreads, real_pass_detail::granularity(nthreads, total), r2c_post_pass_task, &args);
}

// ---- Complex-to-real merge pass.

void c2r_pre_pass_contig_range(fft_complex* Z, const fft_complex* X, const fft_complex* tw, int64_t N,
                               int64_t first, int64_t last)
{
    const HalfSpectrumIn in{X, 1, N};
#if DAXO_FFT_DOUBLE
    // In the double build every k uses the vector order: vector blocks first, then the rest
    // through merge_range in vector order.
    const int64_t k = real_pass_vector::merge_blocks(Z, X, tw, N, first, last);
    merge_range<MergeOrder::vector>(in, Z, 1, tw, k, last);
#else
    // k in pairs in vector order (blocks of two pairs, then a last pair), a
    // last odd k on its own in scalar order.
    const int64_t pairs_end = first + (last - first + 1) / 2 * 2 - 1;
    const int64_t k = real_pass_vector::merge_blocks(Z, X, tw, N, first, pairs_end);
    merge_range<MergeOrder::vector>(in, Z, 1, tw, k, pairs_end);
    merge_range<MergeOrder::scalar>(in, Z, 1, tw, pairs_end + 1, last);
#endif
}

void c2r_pre_pass(const fft_complex* X, fft_complex* Z, const fft_complex* tw, int64_t N)
{
    // merge_ends reads only the real parts of X[0] and X[N] and writes Z[0] before the steps run.
    merge_ends(HalfSpectrumIn{X, 1, N}, Z);
    c2r_pre_pass_contig_range(Z, X, tw, N, 1, N / 2);
}

void c2r_pre_pass_range(fft_complex* Z, const fft_complex* X, const fft_complex* tw, int64_t N,
                        int64_t first, int64_t last, int64_t in_stride, int64_t out_stride)
{
    merge_range<MergeOrder::scalar>(HalfSpectrumIn{X, in_stride, N}, Z, out_stride, tw, first, last);
}

void c2r_pre_pass_strided(const fft_complex* X, fft_complex* Z, const fft_complex* tw, int64_t N,
                          int64_t in_stride, int64_t out_stride)
{
    merge_ends(HalfSpectrumIn{X, in_stride, N}, Z);
    // The strided path uses the scalar order throughout, so it may differ from the contiguous path
    // in the last bit.
    c2r_pre_pass_range(Z, X, tw, N, 1, N / 2, in_stride, out_stride);
}

void c2r_pre_pass_task(PoolTask* task)
{
    const auto* a = static_cast<const RealPassArgs*>(task->data);
    int64_t first, last;
    if (!real_pass_detail::task_range(task, a, &first, &last))
        return;
    c2r_pre_pass_range(static_cast<fft_complex*>(a->out), static_cast<const fft_complex*>(a->in), a->tw,
                       int64_t(a->half), first, last, int64_t(a->in_stride), int64_t(a->out_stride));
}

void c2r_pre_pass_parallel(const fft_complex* X, fft_complex* Z, const fft_complex* tw, int64_t N,
                           int64_t in_stride, int64_t out_stride, uint64_t nthreads)
{
    if (!X || !Z || !tw)
        return;
    // As in the split pass, Z[0] is written by the calling thread; the tasks cover k = 1 .. N/2 in
    // scalar order.
    merge_ends(HalfSpectrumIn{X, in_stride, N}, Z);
    RealPassArgs args = {X, Z, tw, uint64_t(N), uint64_t(in_stride), uint64_t(out_stride)};
    const uint64_t total = uint64_t(N / 2);
    pool_spawn(total, nthreads, real_pass_detail::granularity(nthreads, total), c2r_pre_pass_task, &args);
}

// ---- Gathers and scatters.

void gather_real_pairs(const fft_real* x, fft_complex* Z, int64_t count, int64_t in_stride,
                       int64_t out_stride)
{
    // A null array or a count of zero or less leaves Z untouched.
    if (!x || !Z || count <= 0)
        return;
    for (int64_t m = 0; m < count; ++m)
        Z[m * out_stride] = {x[2 * m * in_stride], x[(2 * m + 1) * in_stride]};
}

void scatter_complex_to_real(const fft_complex* Z, fft_real* x, int64_t count, int64_t in_stride,
                             int64_t out_stride)
{
    if (!Z || !x || count <= 0)
        return;
    for (int64_t m = 0; m < count; ++m) {
        // Each element is read once and its two parts stored at even and odd real positions.
        const fft_complex z = Z[m * in_stride];
        x[2 * m * out_stride] = z.re;
        x[(2 * m + 1) * out_stride] = z.im;
    }
}

// ---- Pair passes.

void r2c_pair_interleave(const fft_real* x1, const fft_real* x2, fft_complex* y, int64_t n,
                         int64_t in_stride, int64_t out_stride)
{
    // After the forward transform of y, r2c_pair_unpack separates the two spectra.
    if (!x1 || !x2 || !y || n <= 0)
        return;
    for (int64_t j = 0; j < n; ++j)
        y[j * out_stride] = {x1[j * in_stride], x2[j * in_stride]};
}

namespace real_pass_detail {

// Y = transform of x1 + i·x2: X1[k] = ½(Y[k] + conj Y[n-k]),
// X2[k] = -i/2 (Y[k] - conj Y[n-k]); `put(k, X1, X2)` stores bin k.
template <class Put>
void unpack_pair(const fft_complex* Y, int64_t n, Put put)
{
    // Bin 0 (and bin n/2 for even n) of both real signals is real, so the real part of Y goes to
    // X1 and the imaginary part to X2.
    put(0, fft_complex{Y[0].re, 0}, fft_complex{Y[0].im, 0});
    if (n % 2 == 0)
        put(n / 2, fft_complex{Y[n / 2].re, 0}, fft_complex{Y[n / 2].im, 0});
    // k runs below n/2; for n = 6 that is k = 1, 2 (k = 3 done above), for n = 5 k = 1, 2, and no
    // bin above n/2 is produced.
    for (int64_t k = 1; k < (n + 1) / 2; ++k) {
        const fft_complex A = Y[k], B = Y[n - k];
        // X2 = -i/2·(A - conj B) expands to (½(A.im + B.im), ½(B.re - A.re)).
        put(k, fft_complex{kHalf * (A.re + B.re), kHalf * (A.im - B.im)},
            fft_complex{kHalf * (B.im + A.im), kHalf * (B.re - A.re)});
    }
}

}  // namespace real_pass_detail

void r2c_pair_unpack(fft_complex* X1, fft_complex* X2, const fft_complex* Y, int64_t n, int64_t out_stride)
{
    if (!X1 || !X2 || !Y)
        return;
    // Writes bins 0 .. floor(n/2) of each spectrum, stride out_stride.
    real_pass_detail::unpack_pair(Y, n, [&](int64_t k, fft_complex a, fft_complex b) {
        X1[k * out_stride] = a;
        X2[k * out_stride] = b;
    });
}

void r2hc_pair_unpack(fft_real* h1, fft_real* h2, const fft_complex* Y, int64_t n, int64_t out_stride)
{
    if (!h1 || !h2 || !Y)
        return;
    real_pass_detail::unpack_pair(Y, n, [&](int64_t k, fft_complex a, fft_complex b) {
        h1[k * out_stride] = a.re;
        h2[k * out_stride] = b.re;
        // Bin 0 and bin n/2 have no imaginary slot in half-complex order; for n = 4, k = 1 fills
        // h[1] and h[3], k = 2 fills only h[2].
        if (k != 0 && 2 * k != n) {
            h1[(n - k) * out_stride] = a.im;
            h2[(n - k) * out_stride] = b.im;
        }
    });
}

void c2r_pair_pack(fft_complex* Y, const fft_complex* X1, const fft_complex* X2, int64_t n,
                   int64_t in_stride)
{
    if (!Y || !X1 || !X2)
        return;
    // Only real parts of bins 0 and n/2 are read; their imaginary parts are taken to be zero.
    Y[0] = {X1[0].re, X2[0].re};
    if (n % 2 == 0)
        Y[n / 2] = {X1[n / 2 * in_stride].re, X2[n / 2 * in_stride].re};
    for (int64_t k = 1; k < (n + 1) / 2; ++k) {
        const fft_complex a = X1[k * in_stride], b = X2[k * in_stride];
        // Y[k] = X1[k] + i·X2[k], and Y[n-k] = conj X1[k] + i·conj X2[k], which rebuilds the full
        // Hermitian pair of spectra from the half.
        Y[k] = {a.re - b.im, a.im + b.re};
        Y[n - k] = {a.re + b.im, b.re - a.im};
    }
}

void split_pair_real(const fft_complex* y, fft_real* out1, fft_real* out2, int64_t n, int64_t in_stride,
                     int64_t out_stride)
{
    if (!y || !out1 || !out2 || n <= 0)
        return;
    // After the backward transform y = x1 + i·x2, so the real parts are x1 and the imaginary parts
    // x2.
    for (int64_t j = 0; j < n; ++j) {
        const fft_complex v = y[j * in_stride];
        out1[j * out_stride] = v.re;
        out2[j * out_stride] = v.im;
    }
}

// ---- Half-complex merge and the even extension of the cosine transform.

void hc2r_pre_pass(fft_complex* Z, const fft_real* h, const fft_complex* tw, int64_t N, int64_t in_stride)
{
    // The half-complex array has n = 2N reals; at(k) pairs h[k] with h[n-k].
    const HalfComplexIn in{h, in_stride, N, 2 * N};
    merge_ends(in, Z);
    // Always the vector order, whatever the stride.
    merge_range<MergeOrder::vector>(in, Z, 1, tw, 1, N / 2);
}

void redft00_even_extend(fft_real* e, const fft_real* x, int64_t M, int64_t in_stride)
{
    if (!e || !x)
        return;
    // e has 2M reals with e[2M-j] = e[j]; for M = 3 it holds x0 x1 x2 x3 x2 x1.
    e[0] = x[0];
    e[M] = x[M * in_stride];
    for (int64_t j = 1; j < M; ++j)
        e[j] = e[2 * M - j] = x[j * in_stride];
}

void rodft00_post_pass(fft_real* y, int64_t os, const fft_complex* Z, const fft_complex* tw, int64_t M)
{
    // With M below 2 there is no output element, so nothing is written.
    if (!y || !Z || M < 2)
        return;
    const OddExtensionOut out{y, os, M};
    // Z is always read with unit stride; only the output stride decides whether the vector path
    // can be used.
    if (os == 1)
        split_range_contig(Z, tw, M, 1, M / 2, out);
    else
        split_range(Z, 1, tw, M, 1, M / 2, out);
}
