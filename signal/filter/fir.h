// fir.h - the filtering frame of the FIR families (single-rate and
// multirate): element types, the one fused chain every output follows, the
// 16-bit output conversion, staging from the input delay line and the output
// delay line, and the three engines behind them:
//   - the direct chain (single-rate, direct form): output n is the chain over
//     the reversed taps j = 0 ... L-1 and the staged samples n ... n+L-1;
//   - the phase-table columns (multirate): output n is the chain over rows
//     r = 0 ... R-1 of column n mod U and the samples q(n) ... q(n)+R-1;
//   - overlap-save (single-rate, FFT form): blocks of fftLen samples through
//     the record's plans and the filter spectrum.
//
// The chain of one output is fixed term by term: real data takes one fused
// multiply-add per term; complex data takes, per term, re += t.re*x.re, then
// re -= t.im*x.im, im += t.re*x.im, then im += t.im*x.re, each step fused;
// real taps on complex data fuse t*x.re and t*x.im. Blocks of 16 (float) or
// 8 (double) outputs keep their accumulators in registers, one output per
// lane, and the outputs after the last block run the same chain one by one,
// so an output never depends on where a block or a call boundary falls.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "daxo_signal.h"
#include "platform/simd.h"
#include "signal/arith/ops.h"
#include "signal/common/fft_plan.h"
#include "signal/common/record.h"

// The single-rate specification: one block with the reversed taps and (FFT
// form) the spectrum; the work buffer is a second block.
struct DaxoFirSrSpec {
    daxo::sig::rec::Header hdr;
    int32_t tapsLen;
    int32_t fftLen;   // FFT form only
    int32_t algType;  // DAXO_ALG_DIRECT or DAXO_ALG_FFT
    int32_t maxLen;   // the most samples a call on the direct form may pass
    void* taps;       // reversed: taps[j] = caller's taps[tapsLen - 1 - j]
    void* spectrum;   // FFT form: fftLen complex elements
    void* work;       // staging area (direct) or three transform areas (FFT)
    void* planForward;
    void* planInverse;
};

// The multirate specification: one block with the taps, the R row pointers
// and the R rows of the phase table; the staging buffer is a second block.
struct DaxoFirMrSpec {
    daxo::sig::rec::Header hdr;
    int32_t upFactor;
    int32_t upPhase;
    int32_t downFactor;
    int32_t downPhase;
    int32_t tapsLen;
    void* taps;         // the caller's taps in their order
    void** phaseTable;  // row r: taps of group R-1-r by column, then the row repeated
    void* work;         // staging: the delay line and the first source samples
};

namespace daxo::sig::fir {

using idx = std::ptrdiff_t;
template <class T> using V = simd::Vec<T>;

// ---------------------------------------------------------------------------
// Element types
// ---------------------------------------------------------------------------

// The element 16-bit data is filtered in.
template <class D> struct compute_of { using type = D; };
template <> struct compute_of<int16_t> { using type = float; };
template <> struct compute_of<Daxo16sc> { using type = Daxo32fc; };
template <class D> using compute_t = typename compute_of<D>::type;

template <class C> inline constexpr bool is_cplx = arith::is_complex_v<C>;
template <class C> using real_of = arith::part_type<C>;

// Outputs per block: 16 in float precision, 8 in double.
template <class P> inline constexpr int kBlock = sizeof(P) == 4 ? 16 : 8;

// A complex value as two lanes (scalars or registers) of parts.
template <class X> struct Cx { X re, im; };

// One element of C (or one register of them) as the chain sees it.
template <class C, class X> using lane_of = std::conditional_t<is_cplx<C>, Cx<X>, X>;

// ---------------------------------------------------------------------------
// The chain: one term at a time, every step fused
// ---------------------------------------------------------------------------

template <class P> inline P fma_(P acc, P a, P b) noexcept { return std::fma(a, b, acc); }
template <class P> inline P fms_(P acc, P a, P b) noexcept { return std::fma(-a, b, acc); }
template <class P> inline V<P> fma_(V<P> acc, V<P> a, V<P> b) noexcept { return simd::fmla(acc, a, b); }
template <class P> inline V<P> fms_(V<P> acc, V<P> a, V<P> b) noexcept { return simd::fmls(acc, a, b); }

template <class X> inline void term(X& acc, const X& t, const X& x) noexcept { acc = fma_(acc, t, x); }
template <class X> inline void term(Cx<X>& a, const Cx<X>& t, const Cx<X>& x) noexcept {
    a.re = fma_(a.re, t.re, x.re);
    a.re = fms_(a.re, t.im, x.im);
    a.im = fma_(a.im, t.re, x.im);
    a.im = fma_(a.im, t.im, x.re);
}
template <class X> inline void term(Cx<X>& a, const X& t, const Cx<X>& x) noexcept {
    a.re = fma_(a.re, t, x.re);
    a.im = fma_(a.im, t, x.im);
}

// Scalar lanes: load, zero, store.
template <class P, std::enable_if_t<!is_cplx<P>, int> = 0> inline P sload(const P* p) noexcept { return *p; }
template <class C, std::enable_if_t<is_cplx<C>, int> = 0>
inline Cx<real_of<C>> sload(const C* p) noexcept { return {p->re, p->im}; }
template <class C> inline lane_of<C, real_of<C>> szero() noexcept {
    if constexpr (is_cplx<C>) return {real_of<C>(0), real_of<C>(0)};
    else return C(0);
}
template <class P> inline void sstore(P* p, P v) noexcept { *p = v; }
template <class C, class P> inline void sstore(C* p, Cx<P> v) noexcept { *p = C{v.re, v.im}; }

// Register lanes: K = V<P>::lanes consecutive elements.
template <class P, std::enable_if_t<!is_cplx<P>, int> = 0> inline V<P> vload(const P* p) noexcept { return simd::load(p); }
template <class C, std::enable_if_t<is_cplx<C>, int> = 0>
inline Cx<V<real_of<C>>> vload(const C* p) noexcept {
    const auto v = simd::load2(&p->re);
    return {v.v[0], v.v[1]};
}
template <class P, std::enable_if_t<!is_cplx<P>, int> = 0> inline V<P> vdup(P t) noexcept { return simd::dup(t); }
template <class C, std::enable_if_t<is_cplx<C>, int> = 0>
inline Cx<V<real_of<C>>> vdup(const C& t) noexcept { return {simd::dup(t.re), simd::dup(t.im)}; }
template <class C> inline lane_of<C, V<real_of<C>>> vzero() noexcept {
    using P = real_of<C>;
    if constexpr (is_cplx<C>) return {simd::zero<P>(), simd::zero<P>()};
    else return simd::zero<P>();
}
template <class P> inline void vstore(P* p, V<P> v) noexcept { simd::store(p, v); }
template <class C, class P> inline void vstore(C* p, Cx<V<P>> v) noexcept {
    simd::Vec2<P> w;
    w.v[0] = v.re;
    w.v[1] = v.im;
    simd::store2(&p->re, w);
}

// ---------------------------------------------------------------------------
// Element conversions
// ---------------------------------------------------------------------------

// A data element in the compute element (16-bit data exactly to float).
template <class C> inline C widen(const C& x) noexcept { return x; }
inline float widen(int16_t x) noexcept { return float(x); }
inline Daxo32fc widen(const Daxo16sc& x) noexcept { return {float(x.re), float(x.im)}; }

// The one 16-bit output rule: round to nearest with ties to even, saturate
// to -32768 ... 32767, NaN gives 0 (a conversion to int32 that saturates and
// sends NaN to 0, then a saturating narrow). n floats in, n int16 out.
inline void to16(const float* v, int16_t* out, idx n) noexcept {
    idx i = 0;
    for (; i + 4 <= n; i += 4) simd::store_partial(out + i, simd::narrow_sat(simd::cvt_rn<int32_t>(simd::load(v + i))), 4);
    if (i < n) {
        const int r = int(n - i);
        simd::store_partial(out + i, simd::narrow_sat(simd::cvt_rn<int32_t>(simd::load_partial(v + i, r))), r);
    }
}

// Stores n computed outputs into the caller's elements.
template <class C> inline void emit(const C* v, C* out, idx n) noexcept { std::memcpy(out, v, sizeof(C) * std::size_t(n)); }
inline void emit(const float* v, int16_t* out, idx n) noexcept { to16(v, out, n); }
inline void emit(const Daxo32fc* v, Daxo16sc* out, idx n) noexcept { to16(&v->re, &out->re, 2 * n); }

// ---------------------------------------------------------------------------
// Checks and delay lines
// ---------------------------------------------------------------------------

// The first checks of every filtering call, in this order: src or dst NULL
// (1), numIters below 1 (2), no specification (1), a specification made by
// another Init (21).
template <class D>
inline DaxoStatus check_call(const D* src, const D* dst, int numIters, const void* spec, rec::Kind kind,
                             rec::Prec prec) noexcept {
    if (!src || !dst) return DAXO_STS_NULL_PTR_ERR;
    if (numIters <= 0) return DAXO_STS_SIZE_ERR;
    if (!spec) return DAXO_STS_NULL_PTR_ERR;
    return rec::check_tag(spec, kind, prec);
}

// work[0 .. keep) = the delay line (zeros for NULL), then src[0 .. m), then
// `zeros` zeros, all in the compute element.
template <class D, class C>
inline void stage(C* work, const D* dlySrc, idx keep, const D* src, idx m, idx zeros) noexcept {
    for (idx i = 0; i < keep; ++i) work[i] = dlySrc ? widen(dlySrc[i]) : C{};
    if constexpr (std::is_same_v<C, D>) {
        if (m > 0) std::memcpy(work + keep, src, sizeof(C) * std::size_t(m));
    } else {
        for (idx i = 0; i < m; ++i) work[keep + i] = widen(src[i]);
    }
    if (zeros > 0) std::memset(static_cast<void*>(work + keep + m), 0, sizeof(C) * std::size_t(zeros));
}

// dlyDst = the last `keep` samples of the delay line (zeros for NULL)
// followed by src[0 .. n). dlySrc and dlyDst may be the same array.
template <class D>
inline void delay_out(const D* src, idx n, const D* dlySrc, D* dlyDst, idx keep) noexcept {
    if (!dlyDst || keep <= 0) return;
    if (n >= keep) {
        std::memcpy(dlyDst, src + (n - keep), sizeof(D) * std::size_t(keep));
        return;
    }
    const std::size_t old = sizeof(D) * std::size_t(keep - n);
    if (dlySrc) std::memmove(dlyDst, dlySrc + n, old);
    else std::memset(static_cast<void*>(dlyDst), 0, old);
    std::memcpy(dlyDst + (keep - n), src, sizeof(D) * std::size_t(n));
}

// Stores a block of accumulators (G registers of K outputs) into out, or
// through blk and the 16-bit conversion.
template <class C, class D, class A, int G> inline void put_block(const A (&acc)[G], C* blk, D* out) noexcept {
    constexpr int K = V<real_of<C>>::lanes;
    if constexpr (std::is_same_v<C, D>) {
        for (int g = 0; g < G; ++g) vstore(out + g * K, acc[g]);
    } else {
        for (int g = 0; g < G; ++g) vstore(blk + g * K, acc[g]);
        emit(blk, out, G * K);
    }
}

// ---------------------------------------------------------------------------
// Engine 1: the direct chain
// ---------------------------------------------------------------------------

// W consecutive blocks of outputs from i on (W = 2 runs two blocks' chains
// side by side, which keeps both multiply-add pipes busy; each output's
// chain is the same).
template <int W, class C, class T, class D>
inline void direct_blocks(const T* t, idx L, const C* x, D* out, idx i, C* blk) noexcept {
    using P = real_of<C>;
    constexpr int K = V<P>::lanes, B = kBlock<P>, G = B / K;
    lane_of<C, V<P>> acc[W][G];
    for (int w = 0; w < W; ++w)
        for (int g = 0; g < G; ++g) acc[w][g] = vzero<C>();
    const C* xi = x + i;
    for (idx j = 0; j < L; ++j) {
        const auto tj = vdup(t[j]);
        for (int w = 0; w < W; ++w)
            for (int g = 0; g < G; ++g) term(acc[w][g], tj, vload(xi + j + w * B + g * K));
    }
    for (int w = 0; w < W; ++w) put_block(acc[w], blk, out + i + w * B);
}

// Outputs 0 ... n-1 of staged samples x (output i reads x[i ... i+L-1]) and
// reversed taps t, written through emit() into out.
template <class C, class T, class D>
inline void direct(const T* t, idx L, const C* x, D* out, idx n) noexcept {
    constexpr int B = kBlock<real_of<C>>;
    idx i = 0;
    C blk[B];
    for (; i + 2 * B <= n; i += 2 * B) direct_blocks<2>(t, L, x, out, i, blk);
    for (; i + B <= n; i += B) direct_blocks<1>(t, L, x, out, i, blk);
    for (; i < n; ++i) {
        auto acc = szero<C>();
        for (idx j = 0; j < L; ++j) term(acc, sload(t + j), sload(x + i + j));
        sstore(blk, acc);
        emit(blk, out + i, 1);
    }
}

// ---------------------------------------------------------------------------
// Engine 2: the phase-table columns
// ---------------------------------------------------------------------------

// The geometry of a multirate call: output n reads column n mod U of rows
// 0 ... R-1 and stream samples q(n) ... q(n)+R-1, q(n) = (c + n*D) / U.
struct Columns {
    int64_t U, D, c, R;
    int64_t q(int64_t n) const noexcept { return (c + n * D) / U; }
};

// Outputs first ... last-1; the stream sample i is at s[i - off] (read as S,
// converted to C). rows[r] holds U + 15 (or U + 7) entries of T.
template <class C, class T, class S, class D>
inline void columns(const T* const* rows, const Columns& g, const S* s, int64_t off, D* out, int64_t first,
                    int64_t last) noexcept {
    using P = real_of<C>;
    constexpr int K = V<P>::lanes, B = kBlock<P>, G = B / K;
    const idx R = idx(g.R);
    C blk[B];
    int64_t n = first;
    for (; n + B <= last; n += B) {
        const S* p[B];
        for (int k = 0; k < B; ++k) p[k] = s + (g.q(n + k) - off);
        const idx c0 = idx(n % g.U);
        lane_of<C, V<P>> acc[G];
        for (int h = 0; h < G; ++h) acc[h] = vzero<C>();
        for (idx r = 0; r < R; ++r) {
            for (int k = 0; k < B; ++k) blk[k] = widen(p[k][r]);
            const T* row = rows[r] + c0;
            for (int h = 0; h < G; ++h) term(acc[h], vload(row + h * K), vload(blk + h * K));
        }
        put_block(acc, blk, out + n);
    }
    for (; n < last; ++n) {
        const S* p = s + (g.q(n) - off);
        const idx col = idx(n % g.U);
        auto acc = szero<C>();
        for (idx r = 0; r < R; ++r) {
            const C x = widen(p[r]);
            term(acc, sload(rows[r] + col), sload(&x));
        }
        sstore(blk, acc);
        emit(blk, out + n, 1);
    }
}

}  // namespace daxo::sig::fir
