// reduce.h - the blocked reduction shared by the statistics family (sums,
// means, dot products, deviations, norms), plus the integer sums and the
// scaled-result step of its _S forms.
//
// Blocked reduction: a rule fixes a block size B, P partial sums held in
// registers, how an element enters its partial sum, the combining order of
// the partial sums and how each remaining element enters the combined
// value. The first len - len % B elements go round-robin into the partial
// sums (element i into partial sum i mod P, in increasing i); the rest, one
// at a time in index order, into the combined value. The registers hold the
// partial sums lane by lane (4 floats, or 2 doubles, per register), so the
// vector code IS the stated order and gives the same bits on every target.
//
// A rule is a small struct:
//   static constexpr idx B;            block size in elements
//   Partials start() const;            the P partial sums, all +0
//   void block(Partials&, idx i) const;    elements i ... i + B - 1
//   Sum combine(const Partials&) const;    the combining order
//   void tail(Sum&, idx i) const;          one remaining element
// and blocked(rule, len) runs it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "daxo_signal.h"
#include "platform/simd.h"
#include "signal/common/elements.h"
#include "signal/common/frame.h"
#include "signal/common/scale.h"

namespace daxo::sig::stats {

using idx = std::ptrdiff_t;
template <class T> using V = simd::Vec<T>;

template <class R>
inline auto blocked(const R& r, idx len) noexcept {
    auto p = r.start();
    const idx whole = len - len % R::B;
    for (idx i = 0; i < whole; i += R::B) r.block(p, i);
    auto s = r.combine(p);
    for (idx i = whole; i < len; ++i) r.tail(s, i);
    return s;
}

// ---- combining orders -------------------------------------------------------

// (p0 + p1) + (p2 + p3) for 4 floats; p0 + p1 for 2 doubles.
template <class T> inline T comb_tree(V<T> p) noexcept { return simd::addv(p); }

// Two registers of partial sums, lo = p0..p(n-1), hi = pn..p(2n-1):
//   floats:  ((p0 + p4) + (p2 + p6)) + ((p1 + p5) + (p3 + p7))
//   doubles: (p0 + p2) + (p1 + p3)
// (not addv's pairing for floats).
inline float comb_split(V<float> lo, V<float> hi) noexcept {
    const V<float> t = simd::add(lo, hi);               // p0+p4, p1+p5, p2+p6, p3+p7
    const V<float> u = simd::add(t, simd::ext<2>(t, t)); // (p0+p4)+(p2+p6), (p1+p5)+(p3+p7)
    return simd::get_lane<0>(u) + simd::get_lane<1>(u);
}
inline double comb_split(V<double> lo, V<double> hi) noexcept { return simd::addv(simd::add(lo, hi)); }

// ---- element parts -----------------------------------------------------------

// A complex record seen as N = 2 interleaved parts; a real element is N = 1.
template <class T> struct parts_of { using type = T; static constexpr int n = 1; };
template <> struct parts_of<Daxo32fc> { using type = float; static constexpr int n = 2; };
template <> struct parts_of<Daxo64fc> { using type = double; static constexpr int n = 2; };
template <> struct parts_of<Daxo16sc> { using type = int16_t; static constexpr int n = 2; };

template <class T> inline const typename parts_of<T>::type* parts(const T* p) noexcept {
    return reinterpret_cast<const typename parts_of<T>::type*>(p);
}

// N registers, one per part, of the lanes elements starting at p (N = 2 reads
// interleaved records and splits the parts).
template <class P, int N> struct Regs { V<P> v[N]; };
template <int N, class P> inline Regs<P, N> load_parts(const P* p) noexcept {
    Regs<P, N> r;
    if constexpr (N == 1) {
        r.v[0] = simd::load(p);
    } else {
        const auto t = simd::load2(p);
        r.v[0] = t.v[0];
        r.v[1] = t.v[1];
    }
    return r;
}

// ---- complex products -------------------------------------------------------
// The product of one element pair a·b as this family accumulates it:
//   re = a.re·b.re fused onto the rounded −(a.im·b.im)
//   im = a.re·b.im fused onto the rounded a.im·b.re
// (the element-wise multiply fuses the other term of the imaginary part).
template <class T> struct CProd { T re, im; };
template <class T> inline CProd<T> cprod(T ar, T ai, T br, T bi) noexcept {
    return {std::fma(ar, br, -(ai * bi)), std::fma(ar, bi, ai * br)};
}
template <class T> inline void cprod(V<T> ar, V<T> ai, V<T> br, V<T> bi, V<T>& re, V<T>& im) noexcept {
    re = simd::fmla(simd::neg(simd::mul(ai, bi)), ar, br);
    im = simd::fmla(simd::mul(ai, br), ar, bi);
}

// Squared magnitude re² + im²: re·re fused onto the rounded im·im.
template <class T> inline T sqmag(T re, T im) noexcept { return std::fma(re, re, im * im); }
template <class T> inline V<T> sqmag(V<T> re, V<T> im) noexcept { return simd::fmla(simd::mul(im, im), re, re); }

// ---- exact integer sums ----------------------------------------------------

// Sums of the N interleaved parts of n elements of int16 (N = 1 or 2), exactly:
// 32-bit lanes over chunks short enough not to overflow, then 64-bit.
template <int N, class T> struct ISums { int64_t s[N]; };

template <int N>
inline ISums<N, int16_t> isum16(const int16_t* x, idx n) noexcept {
    const idx total = n * N;               // int16 values
    constexpr idx lanes = 8;
    constexpr idx chunk = idx(1) << 15;    // vectors per 32-bit accumulation (<= 2^15 each lane)
    V<int64_t> w = simd::zero<int64_t>();  // lane j: values with index = j (mod 2) of the 32-bit lanes, summed
    V<int64_t> w2 = simd::zero<int64_t>();
    idx i = 0;
    const idx whole = total - total % lanes;
    while (i < whole) {
        V<int32_t> a = simd::zero<int32_t>(), b = a, a2 = a, b2 = a;
        const idx stop = (whole - i) / lanes > chunk ? i + chunk * lanes : whole;
        for (; i + 2 * lanes <= stop; i += 2 * lanes) {
            const V<int16_t> v = simd::load(x + i), w = simd::load(x + i + lanes);
            a = simd::add(a, simd::widen_lo(v));
            b = simd::add(b, simd::widen_hi(v));
            a2 = simd::add(a2, simd::widen_lo(w));
            b2 = simd::add(b2, simd::widen_hi(w));
        }
        for (; i < stop; i += lanes) {
            const V<int16_t> v = simd::load(x + i);
            a = simd::add(a, simd::widen_lo(v));
            b = simd::add(b, simd::widen_hi(v));
        }
        // 32-bit lanes hold parts 0,1,0,1 (N = 2) in every accumulator; each
        // lane of c gathers two values per vector, at most 2^16 values of
        // magnitude <= 2^15: within int32
        const V<int32_t> c = simd::add(simd::add(a, b), simd::add(a2, b2));
        w = simd::add(w, simd::widen_lo(c));
        w2 = simd::add(w2, simd::widen_hi(c));
    }
    const V<int64_t> t = simd::add(w, w2);  // lane 0: part 0, lane 1: part 1 (N = 2)
    ISums<N, int16_t> r;
    if constexpr (N == 1) {
        r.s[0] = simd::get_lane<0>(t) + simd::get_lane<1>(t);
    } else {
        r.s[0] = simd::get_lane<0>(t);
        r.s[1] = simd::get_lane<1>(t);
    }
    for (; i < total; ++i) r.s[i % N] += x[i];
    return r;
}

inline int64_t isum32(const int32_t* x, idx n) noexcept {
    V<int64_t> a = simd::zero<int64_t>(), b = simd::zero<int64_t>();
    idx i = 0;
    for (; i + 4 <= n; i += 4) {
        const V<int32_t> v = simd::load(x + i);
        a = simd::add(a, simd::widen_lo(v));
        b = simd::add(b, simd::widen_hi(v));
    }
    int64_t s = simd::addv(simd::add(a, b));
    for (; i < n; ++i) s += x[i];
    return s;
}

// ---- scaled results ----------------------------------------------------------

// Scales below 2^-960 would overflow the double steps of the _S forms; there
// the result is exact instead: zero stays 0, anything else saturates by its
// sign.
inline bool scale_overflows(const Scale& s) noexcept { return s.k < -960; }

template <class D> inline D saturate_by_sign(int sign) noexcept {
    return sign == 0 ? D(0) : (sign > 0 ? Bounds<D>::hi : Bounds<D>::lo);
}
template <class T> inline int sign_of(T v) noexcept { return (v > 0) - (v < 0); }

// (v · 2^-k) / div rounded by the rule and saturated to D; v is the value the
// reduction produced in double (exact or rounded as its Part says).
template <class D>
inline D scaled(double v, const Scale& s, RoundRule rule, double div = 1.0) noexcept {
    if (scale_overflows(s)) return saturate_by_sign<D>(sign_of(v));
    return round_sat<D>((v * s.mul) / div, rule);
}

}  // namespace daxo::sig::stats
