// Complex vectors of the stage kernels.
//
// Each type holds `lanes` complex values ({re, im} per lane) and offers the
// few operations the butterflies and the stage loops use; every operation
// rounds exactly as written, lane by lane, so the result does not depend on
// the vector width:
//   add, sub           component-wise, one rounding each
//   add_ipos(a, b)     a + i·b  = (a.re - b.im, a.im + b.re)   exact exchange
//   add_ineg(a, b)     a - i·b  = (a.re + b.im, a.im - b.re)
//   scale(c, b)        (fl(c·b.re), fl(c·b.im))
//   fmac(a, c, b)      (fl(a.re + c·b.re), fl(a.im + c·b.im)), fused
//   fmsc(a, c, b)      (fl(a.re - c·b.re), fl(a.im - c·b.im)), fused; the
//                      same value as fmac(a, c, -b) or fmac(a, -c, b)
//   twiddle(x, w)      x·w, the first product of each component rounded on
//                      its own (float build: fused onto +0), the second fused:
//                      re = fl(fl(x.re·w.re) - x.im·w.im)
//                      im = fl(fl(x.re·w.im) + x.im·w.re)
#pragma once

#include <type_traits>

#include "fft/plan.h"
#include "platform/simd.h"

namespace sv = daxo::simd;

namespace cvec {

#if !DAXO_FFT_DOUBLE

// Two complex floats in one 128-bit register: two adjacent positions (first
// and middle contiguous kernels), two adjacent groups (last contiguous), or
// the same position of two interleaved transforms (pair layout).
struct C2 {
    static constexpr int lanes = 2;
    sv::Vec<float> v;

    static C2 load(const fft_complex* p) { return {sv::load(&p->re)}; }
    static void store(fft_complex* p, C2 a) { sv::store(&p->re, a.v); }
    // The same input of two groups.
    static C2 load_split(const fft_complex* lo, const fft_complex* hi)
    {
        return {sv::combine(sv::load_lo(&lo->re), sv::load_lo(&hi->re))};
    }
    // Two groups' entries of an interleaved table (see W256).
    static C2 load_paired(const fft_complex* p, int64_t) { return load(p); }
    static C2 broadcast(const fft_complex* p)
    {
        const auto half = sv::load_lo(&p->re);
        return {sv::combine(half, half)};
    }
    static C2 add(C2 a, C2 b) { return {sv::add(a.v, b.v)}; }
    static C2 sub(C2 a, C2 b) { return {sv::sub(a.v, b.v)}; }
    static C2 add_ipos(C2 a, C2 b) { return {sv::fcadd<90>(a.v, b.v)}; }
    static C2 add_ineg(C2 a, C2 b) { return {sv::fcadd<270>(a.v, b.v)}; }
    static C2 scale(float c, C2 b) { return {sv::mul(sv::dup(c), b.v)}; }
    static C2 fmac(C2 a, float c, C2 b) { return {sv::fmla(a.v, sv::dup(c), b.v)}; }
    static C2 fmsc(C2 a, float c, C2 b) { return {sv::fmls(a.v, sv::dup(c), b.v)}; }
    static C2 twiddle(C2 x, C2 w)
    {
        const auto first = sv::fcmla<0>(sv::dup(0.0f), x.v, w.v);
        return {sv::fcmla<90>(first, x.v, w.v)};
    }
};

// One complex float in the low 64 bits: strided kernels and odd tails.  The
// high half is zero and never stored.
struct C1 {
    static constexpr int lanes = 1;
    sv::Vec<float> v;

    static C1 load(const fft_complex* p) { return {sv::load_lo(&p->re)}; }
    static void store(fft_complex* p, C1 a) { sv::store_lo(&p->re, a.v); }
    // Elements p[0] and p[1] in one 16-byte access (LDP / STP of d registers).
    static void load_two(const fft_complex* p, C1& a, C1& b)
    {
        const auto r = sv::load_lo_pair(&p->re);
        a.v = r.v[0];
        b.v = r.v[1];
    }
    static void store_two(fft_complex* p, C1 a, C1 b) { sv::store_lo_pair(&p->re, a.v, b.v); }
    static C1 broadcast(const fft_complex* p) { return load(p); }
    static C1 add(C1 a, C1 b) { return {sv::add(a.v, b.v)}; }
    static C1 sub(C1 a, C1 b) { return {sv::sub(a.v, b.v)}; }
    static C1 add_ipos(C1 a, C1 b) { return {sv::fcadd<90>(a.v, b.v)}; }
    static C1 add_ineg(C1 a, C1 b) { return {sv::fcadd<270>(a.v, b.v)}; }
    static C1 scale(float c, C1 b) { return {sv::mul(sv::dup(c), b.v)}; }
    static C1 fmac(C1 a, float c, C1 b) { return {sv::fmla(a.v, sv::dup(c), b.v)}; }
    static C1 fmsc(C1 a, float c, C1 b) { return {sv::fmls(a.v, sv::dup(c), b.v)}; }
    static C1 twiddle(C1 x, C1 w)
    {
        const auto first = sv::fcmla<0>(sv::dup(0.0f), x.v, w.v);
        return {sv::fcmla<90>(first, x.v, w.v)};
    }
};

using Wide = C2;
using Narrow = C1;
using Pair = C2;

#else

// One complex double per 128-bit register, in every kernel of the double
// build.  The first products of a twiddle multiplication are plain products.
struct D1 {
    static constexpr int lanes = 1;
    sv::Vec<double> v;

    static D1 load(const fft_complex* p) { return {sv::load(&p->re)}; }
    static void store(fft_complex* p, D1 a) { sv::store(&p->re, a.v); }
    // Elements p[0] and p[1] in one 32-byte access (LDP / STP of q registers).
    static void load_two(const fft_complex* p, D1& a, D1& b)
    {
        const auto r = sv::load_pair(&p->re);
        a.v = r.v[0];
        b.v = r.v[1];
    }
    static void store_two(fft_complex* p, D1 a, D1 b) { sv::store_pair(&p->re, a.v, b.v); }
    static D1 load_split(const fft_complex* lo, const fft_complex*) { return load(lo); }
    static D1 broadcast(const fft_complex* p) { return load(p); }
    static D1 add(D1 a, D1 b) { return {sv::add(a.v, b.v)}; }
    static D1 sub(D1 a, D1 b) { return {sv::sub(a.v, b.v)}; }
    static D1 add_ipos(D1 a, D1 b) { return {sv::fcadd<90>(a.v, b.v)}; }
    static D1 add_ineg(D1 a, D1 b) { return {sv::fcadd<270>(a.v, b.v)}; }
    static D1 scale(double c, D1 b) { return {sv::mul(sv::dup(c), b.v)}; }
    static D1 fmac(D1 a, double c, D1 b) { return {sv::fmla(a.v, sv::dup(c), b.v)}; }
    static D1 fmsc(D1 a, double c, D1 b) { return {sv::fmls(a.v, sv::dup(c), b.v)}; }
    static D1 twiddle(D1 x, D1 w)
    {
        // (x.re·w.re, x.re·w.im) rounded, then the x.im terms fused in.
        const auto first = sv::mul(sv::dup_lane<0>(x.v), w.v);
        return {sv::fcmla<90>(first, x.v, w.v)};
    }
};

using Wide = D1;
using Narrow = D1;

#endif

// Twice the lanes of H (C2 or D1) in a register pair (sv::Vec256): four
// complex floats or two complex doubles, adjacent positions (first and
// middle contiguous kernels) or adjacent groups (last contiguous), lane by
// lane the operations of H.  The contiguous kernels of the power-of-two
// radices take it where the pair is one register (sv::kVec256Native); the
// other radices keep H, whose butterflies are compiled once.
template <class H>
struct W256 {
    using T = typename decltype(H::v)::value_type;
    static constexpr int lanes = 2 * H::lanes;
    sv::Vec256<T> v;

    static W256 load(const fft_complex* p) { return {sv::load256(&p->re)}; }
    static void store(fft_complex* p, W256 a) { sv::store256(&p->re, a.v); }
    // The same input of `lanes` groups: the elements at lo, hi and on at the
    // same distance.
    static W256 load_split(const fft_complex* lo, const fft_complex* hi)
    {
        if constexpr (lanes == 2) {
            return {sv::join(H::load(lo).v, H::load(hi).v)};
        } else {
            const int64_t d = hi - lo;
            return {sv::join(H::load_split(lo, hi).v, H::load_split(lo + 2 * d, hi + 2 * d).v)};
        }
    }
    // Four lanes: inputs p (a) and p + 1 (b) of four groups, the elements
    // at lo, hi and on at the same distance, read two by two and exchanged.
    static void load_split_two(const fft_complex* lo, const fft_complex* hi, W256& a, W256& b)
    {
        static_assert(lanes == 4);
        const int64_t d = hi - lo;
        const auto first = sv::join(H::load(lo).v, H::load(lo + 2 * d).v);
        const auto second = sv::join(H::load(hi).v, H::load(hi + 2 * d).v);
        a.v = sv::combine(first, second);
        b.v = sv::combine_high(first, second);
    }
    // The entries of `lanes` groups in a table interleaved pair by pair:
    // one pair at p, the next (if any) `step` values on.
    static W256 load_paired(const fft_complex* p, int64_t step)
    {
        if constexpr (lanes == 2)
            return load(p);
        else
            return {sv::join(H::load(p).v, H::load(p + step).v)};
    }
    static W256 broadcast(const fft_complex* p)
    {
        if constexpr (lanes == 4) {
            return {sv::load256_dup64(&p->re)};
        } else {
            const auto half = H::broadcast(p).v;
            return {sv::join(half, half)};
        }
    }
    static W256 add(W256 a, W256 b) { return {sv::add(a.v, b.v)}; }
    static W256 sub(W256 a, W256 b) { return {sv::sub(a.v, b.v)}; }
    static W256 add_ipos(W256 a, W256 b) { return {sv::fcadd<90>(a.v, b.v)}; }
    static W256 add_ineg(W256 a, W256 b) { return {sv::fcadd<270>(a.v, b.v)}; }
    static W256 scale(T c, W256 b) { return {sv::mul(sv::dup256(c), b.v)}; }
    static W256 fmac(W256 a, T c, W256 b) { return {sv::fmla(a.v, sv::dup256(c), b.v)}; }
    static W256 fmsc(W256 a, T c, W256 b) { return {sv::fmls(a.v, sv::dup256(c), b.v)}; }
    static W256 twiddle(W256 x, W256 w)
    {
        // The first products rounded as H rounds them.
        sv::Vec256<T> first;
        if constexpr (std::is_same_v<T, float>)
            first = sv::fcmla<0>(sv::dup256(0.0f), x.v, w.v);
        else
            first = sv::mul(sv::dup_lane<0>(x.v), w.v);
        return {sv::fcmla<90>(first, x.v, w.v)};
    }
};

using WidePow2 = std::conditional_t<sv::kVec256Native<fft_real>, W256<Wide>, Wide>;

// The vector of half the lanes of VW: what takes the positions or groups
// past the last whole VW.
template <class VW>
using HalfOf = std::conditional_t<std::is_same_v<VW, W256<Wide>>, Wide, VW>;

// The wide vector of the contiguous kernels of radix F.
inline constexpr bool is_pow2_radix(int F)
{
    return F > 0 && (F & (F - 1)) == 0;
}
template <int F>
using WideOf = std::conditional_t<is_pow2_radix(F), WidePow2, Wide>;

}  // namespace cvec
