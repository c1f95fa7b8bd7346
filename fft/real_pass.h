// Passes of the real-data solvers: a real transform of even length n = 2N is
// a complex transform of half length N of z[m] = x[2m] + i·x[2m+1] followed by
// a split pass (forward), or preceded by a merge pass (backward), with the
// twiddles w_k = e^(-2πi·k/n) of twiddles_real_half (w_k at tw[k-1]).
//
// The arithmetic of each pass is written once below; what differs between
// the real-to-complex, half-complex, Hartley and type-I cosine transforms is
// only where the results go (the Out policies) or where the spectrum comes
// from (the In policies).
//
// Floating-point evaluation, fixed so that results are reproducible bit for
// bit on every processor:
//  - split (forward) pass, for A = Z[k], B = Z[N-k], w = w_k:
//        dr = B.re - A.re, di = A.im + B.im, s = A.re + B.re, e = A.im - B.im
//        h = fma(di, w.re, -(dr·w.im)),  c = fma(di, w.im, dr·w.re)
//    the factor ½ applied last (a multiplication by 0.5);
//  - merge (backward) pass, for A = X[k], B = X[N-k]:
//        dr = A.re - B.re, di = A.im + B.im
//        scalar order:  G = fma(di, w.re, -(dr·w.im)), H = fma(dr, w.re, di·w.im)
//        vector order:  G = fma(-dr, w.im, di·w.re),   H = fma(di, w.im, dr·w.re)
//        Z[k] = (s - G, e + H), Z[N-k] = (s + G, H - e)
//    The contiguous complex-to-real pass and the half-complex merge use the
//    vector order (the float build's contiguous complex-to-real pass takes k
//    two at a time that way and a last odd k in scalar order); the strided
//    and multithreaded complex-to-real passes use the scalar order.  The two
//    orders may differ in the last bit, so the unit-stride, strided and
//    multithreaded complex-to-real paths may differ in the last bit from
//    each other; each of them is the same on every processor.
//
// Every step reads A and B before it writes, and touches only k and N-k, so
// the passes run in place.
#pragma once

#include <cmath>
#include <cstdint>

#include "fft/plan.h"
#include "fft/pool.h"

namespace real_pass {

inline constexpr fft_real kHalf = fft_real(0.5);

// The arithmetic of one step on one value (Scalar) or on a vector of
// consecutive k (real_pass_vector::Lanes, contiguous arrays only).  put
// stores a result for index `at`; `mirrored` results belong to decreasing
// indices at, at - 1, ... (lane i to at - i).
struct Scalar {
    using V = fft_real;
    static V add(V a, V b) { return a + b; }
    static V sub(V a, V b) { return a - b; }
    static V mul(V a, V b) { return a * b; }
    static V neg(V a) { return -a; }
    static V fmla(V acc, V a, V b) { return std::fma(a, b, acc); }  // acc + a·b, one rounding
    static V half(V a) { return kHalf * a; }
    static void put(fft_real* p, int64_t at, V v, bool) { p[at] = v; }
    static void put2(fft_complex* p, int64_t at, V re, V im, bool) { p[at] = {re, im}; }
};

// The four quantities of one step of the split pass.
template <class L = Scalar>
struct SplitTerms {
    typename L::V s, e, h, c;
};

template <class L = Scalar>
inline SplitTerms<L> split_terms(typename L::V are, typename L::V aim, typename L::V bre, typename L::V bim,
                                 typename L::V wre, typename L::V wim)
{
    const auto dr = L::sub(bre, are);
    const auto di = L::add(aim, bim);
    const auto h = L::fmla(L::neg(L::mul(dr, wim)), di, wre);
    const auto c = L::fmla(L::mul(dr, wre), di, wim);
    return {L::add(are, bre), L::sub(aim, bim), h, c};
}

inline SplitTerms<> split_terms(fft_complex A, fft_complex B, fft_complex w)
{
    return split_terms<Scalar>(A.re, A.im, B.re, B.im, w.re, w.im);
}

// ---- Where the split pass writes (n = 2N reals of input).

// Half spectrum X[0 .. N], complex, stride os.
struct HalfSpectrumOut {
    using element = fft_complex;
    fft_complex* X;
    int64_t os;
    int64_t N;
    void ends(fft_real r0, fft_real rN) const
    {
        X[0] = {r0, 0};
        X[N * os] = {rN, 0};
    }
    template <class L = Scalar>
    void pair(int64_t k, const SplitTerms<L>& t) const
    {
        L::put2(X, k * os, L::half(L::add(t.s, t.h)), L::half(L::add(t.c, t.e)), false);
        L::put2(X, (N - k) * os, L::half(L::sub(t.s, t.h)), L::half(L::sub(t.c, t.e)), true);
    }
};

// A line of reals with stride os holding the results 0 .. N and, for the
// arrangements that use them, N + 1 .. 2N - 1: the ends are stored alike.
struct RealLineOut {
    using element = fft_real;
    fft_real* y;
    int64_t os;
    int64_t N;
    void ends(fft_real r0, fft_real rN) const
    {
        y[0] = r0;
        y[N * os] = rN;
    }
};

// Half-complex order h[k] = Re X[k], h[n-k] = Im X[k], reals, stride os.
struct HalfComplexOut : RealLineOut {
    template <class L = Scalar>
    void pair(int64_t k, const SplitTerms<L>& t) const
    {
        L::put(y, k * os, L::half(L::add(t.s, t.h)), false);
        L::put(y, (2 * N - k) * os, L::half(L::add(t.c, t.e)), true);
        L::put(y, (N - k) * os, L::half(L::sub(t.s, t.h)), true);
        L::put(y, (N + k) * os, L::half(L::sub(t.c, t.e)), false);
    }
};

// Hartley transform H[k] = Re X[k] - Im X[k], reals, stride os.
struct HartleyOut : RealLineOut {
    template <class L = Scalar>
    void pair(int64_t k, const SplitTerms<L>& t) const
    {
        const auto p = L::add(t.s, t.h), q = L::add(t.c, t.e), u = L::sub(t.s, t.h), v = L::sub(t.c, t.e);
        L::put(y, k * os, L::half(L::sub(p, q)), false);
        L::put(y, (2 * N - k) * os, L::half(L::add(p, q)), true);
        L::put(y, (N - k) * os, L::half(L::sub(u, v)), true);
        L::put(y, (N + k) * os, L::half(L::add(u, v)), false);
    }
};

// Type-I cosine transform Y[0 .. M] of an even extension of length 2M (the
// spectrum is real: only real parts are formed); here N stands for M.
struct EvenExtensionOut : RealLineOut {
    template <class L = Scalar>
    void pair(int64_t k, const SplitTerms<L>& t) const
    {
        L::put(y, k * os, L::half(L::add(t.s, t.h)), false);
        L::put(y, (N - k) * os, L::half(L::sub(t.s, t.h)), true);
    }
};

// Type-I sine transform Y[0 .. M−2] of an odd extension of length 2M (the
// spectrum is imaginary): Y[k−1] = −Im X[k] and Y[M−k−1] = −Im X[M−k]; no
// ends.  Here N stands for M.
struct OddExtensionOut {
    fft_real* y;
    int64_t os;
    int64_t N;
    void ends(fft_real, fft_real) const {}
    template <class L = Scalar>
    void pair(int64_t k, const SplitTerms<L>& t) const
    {
        L::put(y, (k - 1) * os, L::neg(L::half(L::add(t.c, t.e))), false);
        L::put(y, (N - k - 1) * os, L::neg(L::half(L::sub(t.c, t.e))), true);
    }
};

// Steps k = first .. last of the split pass; Z read with stride zs.
template <class Out>
void split_range(const fft_complex* Z, int64_t zs, const fft_complex* tw, int64_t N, int64_t first,
                 int64_t last, const Out& out)
{
    for (int64_t k = first; k <= last; ++k) {
        const fft_complex A = Z[k * zs], B = Z[(N - k) * zs];
        out.pair(k, split_terms(A, B, tw[k - 1]));
    }
}

// Steps k = first .. last with contiguous Z and output (stride 1), blocks of
// k on vectors first; returns nothing, every step done.  Instantiated for
// the four arrangements in real_pass.cpp.
template <class Out>
void split_range_contig(const fft_complex* Z, const fft_complex* tw, int64_t N, int64_t first, int64_t last,
                        const Out& out);

// The whole split pass: the ends from Z[0] (read before anything is
// written), then k = 1 .. floor(N/2).
template <class Out>
void split_pass(const fft_complex* Z, int64_t zs, const fft_complex* tw, int64_t N, const Out& out)
{
    const fft_complex z0 = Z[0];
    out.ends(z0.re + z0.im, z0.re - z0.im);
    if (zs == 1 && out.os == 1)
        split_range_contig(Z, tw, N, 1, N / 2, out);
    else
        split_range(Z, zs, tw, N, 1, N / 2, out);
}

// ---- Where the merge pass reads (a spectrum of n = 2N reals).

// Half spectrum X[0 .. N], complex, stride is.
struct HalfSpectrumIn {
    const fft_complex* X;
    int64_t is;
    int64_t N;
    fft_real r0() const { return X[0].re; }
    fft_real rN() const { return X[N * is].re; }
    fft_complex at(int64_t k) const { return X[k * is]; }
};

// Half-complex order of a length-n array, reals, stride is (N = n/2).
struct HalfComplexIn {
    const fft_real* h;
    int64_t is;
    int64_t N;
    int64_t n;
    fft_real r0() const { return h[0]; }
    fft_real rN() const { return h[N * is]; }
    fft_complex at(int64_t k) const { return {h[k * is], h[(n - k) * is]}; }
};

enum class MergeOrder { scalar, vector };

template <MergeOrder order>
inline void merge_step(fft_complex A, fft_complex B, fft_complex w, fft_complex* zk, fft_complex* znk)
{
    const fft_real dr = A.re - B.re;
    const fft_real di = A.im + B.im;
    fft_real G, H;
    if constexpr (order == MergeOrder::scalar) {
        G = std::fma(di, w.re, -(dr * w.im));
        H = std::fma(dr, w.re, di * w.im);
    } else {
        G = std::fma(-dr, w.im, di * w.re);
        H = std::fma(di, w.im, dr * w.re);
    }
    const fft_real s = A.re + B.re, e = A.im - B.im;
    *zk = {s - G, e + H};
    *znk = {s + G, H - e};
}

// Steps k = first .. last of the merge pass into Z (stride zs).
template <MergeOrder order, class In>
void merge_range(const In& in, fft_complex* Z, int64_t zs, const fft_complex* tw, int64_t first,
                 int64_t last)
{
    const int64_t N = in.N;
    for (int64_t k = first; k <= last; ++k) {
        const fft_complex A = in.at(k), B = in.at(N - k);
        merge_step<order>(A, B, tw[k - 1], &Z[k * zs], &Z[(N - k) * zs]);
    }
}

// Z[0] from the ends (the imaginary parts of X[0] and X[N] are not read).
template <class In>
void merge_ends(const In& in, fft_complex* Z)
{
    const fft_real a = in.r0(), b = in.rN();
    Z[0] = {a + b, a - b};
}

// ---- Full-length paths of odd lengths.

// W[j] = (x[j·is], 0), j < n.
inline void widen_real(const fft_real* x, int64_t is, int64_t n, fft_complex* W)
{
    for (int64_t j = 0; j < n; ++j)
        W[j] = {x[j * is], 0};
}

// W[k] = X[k], W[n-k] = conj X[k] for k = 1 .. (n-1)/2 (n odd); W[0] is the
// caller's.
template <class In>
void hermitian_fill(const In& in, int64_t n, fft_complex* W)
{
    for (int64_t k = 1; k <= (n - 1) / 2; ++k) {
        const fft_complex v = in.at(k);
        W[k] = v;
        W[n - k] = {v.re, -v.im};
    }
}

// x[j·os] = W[j].re, j < n.
inline void store_real_parts(const fft_complex* W, int64_t n, fft_real* x, int64_t os)
{
    for (int64_t j = 0; j < n; ++j)
        x[j * os] = W[j].re;
}

// ---- Arguments of the multithreaded passes (PoolTask.data).
struct RealPassArgs {
    const void* in;
    void* out;
    const fft_complex* tw;
    uint64_t half;        // N
    uint64_t in_stride;   // complex elements
    uint64_t out_stride;
};

}  // namespace real_pass

// Named pass routines (arrays of complex elements; N the half length).
void r2c_post_pass(const fft_complex* Z, fft_complex* X, const fft_complex* tw, int64_t N);
void r2c_post_pass_contig_range(fft_complex* X, const fft_complex* Z, const fft_complex* tw, int64_t N,
                                int64_t first, int64_t last);
void r2c_post_pass_range(fft_complex* X, const fft_complex* Z, const fft_complex* tw, int64_t N,
                         int64_t first, int64_t last, int64_t in_stride, int64_t out_stride);
void r2c_post_pass_parallel(const fft_complex* Z, fft_complex* X, const fft_complex* tw, int64_t N,
                            int64_t in_stride, int64_t out_stride, uint64_t nthreads);
void r2c_post_pass_task(PoolTask* task);

void c2r_pre_pass(const fft_complex* X, fft_complex* Z, const fft_complex* tw, int64_t N);
void c2r_pre_pass_contig_range(fft_complex* Z, const fft_complex* X, const fft_complex* tw, int64_t N,
                               int64_t first, int64_t last);
void c2r_pre_pass_strided(const fft_complex* X, fft_complex* Z, const fft_complex* tw, int64_t N,
                          int64_t in_stride, int64_t out_stride);
void c2r_pre_pass_range(fft_complex* Z, const fft_complex* X, const fft_complex* tw, int64_t N,
                        int64_t first, int64_t last, int64_t in_stride, int64_t out_stride);
void c2r_pre_pass_parallel(const fft_complex* X, fft_complex* Z, const fft_complex* tw, int64_t N,
                           int64_t in_stride, int64_t out_stride, uint64_t nthreads);
void c2r_pre_pass_task(PoolTask* task);

// Z[m·out_stride] = (x[2m·in_stride], x[(2m+1)·in_stride]), m < count
// (in_stride in reals, out_stride in complex elements).
void gather_real_pairs(const fft_real* x, fft_complex* Z, int64_t count, int64_t in_stride,
                       int64_t out_stride);
// x[2m·out_stride] = Z[m·in_stride].re, x[(2m+1)·out_stride] = Z[m·in_stride].im.
void scatter_complex_to_real(const fft_complex* Z, fft_real* x, int64_t count, int64_t in_stride,
                             int64_t out_stride);

// Two real transforms through one complex transform of y = x1 + i·x2.
void r2c_pair_interleave(const fft_real* x1, const fft_real* x2, fft_complex* y, int64_t n,
                         int64_t in_stride, int64_t out_stride);
void r2c_pair_unpack(fft_complex* X1, fft_complex* X2, const fft_complex* Y, int64_t n,
                     int64_t out_stride);
void c2r_pair_pack(fft_complex* Y, const fft_complex* X1, const fft_complex* X2, int64_t n,
                   int64_t in_stride);
void split_pair_real(const fft_complex* y, fft_real* out1, fft_real* out2, int64_t n, int64_t in_stride,
                     int64_t out_stride);
void r2hc_pair_unpack(fft_real* h1, fft_real* h2, const fft_complex* Y, int64_t n, int64_t out_stride);

// Merge of a half-complex array of n = 2N reals (stride in_stride) into Z;
// the products in vector order at every k.
void hc2r_pre_pass(fft_complex* Z, const fft_real* h, const fft_complex* tw, int64_t N, int64_t in_stride);
// y[0 .. M−2] (stride os) from the spectrum Z of the odd extension of
// length 2M, read as M complex values.
void rodft00_post_pass(fft_real* y, int64_t os, const fft_complex* Z, const fft_complex* tw, int64_t M);
// e[0 .. 2M-1] = the even extension of x[0 .. M] (stride in_stride).
void redft00_even_extend(fft_real* e, const fft_real* x, int64_t M, int64_t in_stride);
