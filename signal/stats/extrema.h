// extrema.h - largest and smallest values of a vector, shared by the value
// reductions (Max, Min, MaxAbs, MinAbs, MinMax), the infinity norms and the
// searches that also report an index.
//
// Every element follows one rule wherever it stands: the maximum and minimum
// are the platform's max/min (for floating point the NaN-propagating
// FMAX/FMIN: any NaN gives NaN, max(+0, -0) = +0, min(+0, -0) = -0), applied
// to every element, tail included. These operations are associative and
// commutative, so the lanes and unrolled registers may combine in any order.
//
// A source gives the value of element i (the element, its magnitude, the
// magnitude of a difference, a squared complex magnitude, ...) both as a
// register of `step` consecutive elements and as a scalar.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "signal/stats/reduce.h"

namespace daxo::sig::stats {

// ---- operations ---------------------------------------------------------------

struct MaxOp {
    template <class T> static V<T> vec(V<T> a, V<T> b) noexcept { return simd::max(a, b); }
    template <class T> static T across(V<T> a) noexcept { return simd::maxv(a); }
    template <class T> static T one(T a, T b) noexcept { return simd::get_lane<0>(simd::max(simd::dup(a), simd::dup(b))); }
};
struct MinOp {
    template <class T> static V<T> vec(V<T> a, V<T> b) noexcept { return simd::min(a, b); }
    template <class T> static T across(V<T> a) noexcept { return simd::minv(a); }
    template <class T> static T one(T a, T b) noexcept { return simd::get_lane<0>(simd::min(simd::dup(a), simd::dup(b))); }
};

// ---- sources ------------------------------------------------------------------

template <class T> struct Plain {
    using value_type = T;
    static constexpr idx step = V<T>::lanes;
    const T* x;
    V<T> vec(idx i) const noexcept { return simd::load(x + i); }
    T at(idx i) const noexcept { return x[i]; }
};

// Magnitude: sign bit cleared for floating point, saturating for signed
// integers (the most negative value gives the largest positive one).
template <class T> inline V<T> magnitude(V<T> v) noexcept {
    if constexpr (std::is_floating_point_v<T>) return simd::abs(v);
    else return simd::qabs(v);
}
template <class T> inline T magnitude(T v) noexcept { return simd::get_lane<0>(magnitude(simd::dup(v))); }

template <class Src> struct Mag {
    using value_type = typename Src::value_type;
    static constexpr idx step = Src::step;
    Src s;
    V<value_type> vec(idx i) const noexcept { return magnitude(s.vec(i)); }
    value_type at(idx i) const noexcept { return magnitude(s.at(i)); }
};

// ---- the fold -----------------------------------------------------------------

template <class T> struct Extremes { T lo, hi; };

// Folds every element of src into start with Op (one value), or with MinOp
// and MaxOp together (Both: lo and hi in one pass).
template <class Op, class Src>
inline typename Src::value_type fold(const Src& src, idx n, typename Src::value_type start) noexcept {
    using T = typename Src::value_type;
    constexpr idx S = Src::step;
    V<T> a0 = simd::dup(start), a1 = a0, a2 = a0, a3 = a0;
    idx i = 0;
    for (; i + 4 * S <= n; i += 4 * S) {
        a0 = Op::vec(a0, src.vec(i));
        a1 = Op::vec(a1, src.vec(i + S));
        a2 = Op::vec(a2, src.vec(i + 2 * S));
        a3 = Op::vec(a3, src.vec(i + 3 * S));
    }
    for (; i + S <= n; i += S) a0 = Op::vec(a0, src.vec(i));
    T r = Op::across(Op::vec(Op::vec(a0, a1), Op::vec(a2, a3)));
    for (; i < n; ++i) r = Op::one(r, src.at(i));
    return r;
}

// Ahead > 0 (plain sources only): a streaming prefetch that many bytes in
// front of each step of two registers.
template <class Src, int Ahead = 0>
inline Extremes<typename Src::value_type> fold_both(const Src& src, idx n, typename Src::value_type start) noexcept {
    using T = typename Src::value_type;
    constexpr idx S = Src::step;
    V<T> l0 = simd::dup(start), l1 = l0, h0 = l0, h1 = l0;
    idx i = 0;
    for (; i + 2 * S <= n; i += 2 * S) {
        if constexpr (Ahead > 0) simd::prefetch_stream_l1(reinterpret_cast<std::uintptr_t>(src.x + i) + Ahead);
        const V<T> v0 = src.vec(i), v1 = src.vec(i + S);
        l0 = simd::min(l0, v0);
        h0 = simd::max(h0, v0);
        l1 = simd::min(l1, v1);
        h1 = simd::max(h1, v1);
    }
    for (; i + S <= n; i += S) {
        const V<T> v = src.vec(i);
        l0 = simd::min(l0, v);
        h0 = simd::max(h0, v);
    }
    Extremes<T> r{simd::minv(simd::min(l0, l1)), simd::maxv(simd::max(h0, h1))};
    for (; i < n; ++i) {
        r.lo = MinOp::one(r.lo, src.at(i));
        r.hi = MaxOp::one(r.hi, src.at(i));
    }
    return r;
}

// ---- first index ----------------------------------------------------------------

template <class T> inline bool is_nan_value(T v) noexcept {
    if constexpr (std::is_floating_point_v<T>) return v != v;
    else return false;
}

// The first i whose value compares equal to v (ordered: -0 equals +0; a NaN
// v looks for the first NaN). Block by block with vector compares, then lane
// by lane inside the first block that holds a match, then the tail. v must
// occur (the fold produced it from these values).
template <class Src>
inline idx first_equal(const Src& src, idx n, typename Src::value_type v) noexcept {
    using T = typename Src::value_type;
    using M = simd::mask_t<T>;
    constexpr idx S = Src::step;
    const bool nan = is_nan_value(v);
    const V<T> target = simd::dup(v);
    idx i = 0;
    for (; i + S <= n; i += S) {
        const V<T> x = src.vec(i);
        // NaN: x != x; otherwise x == v
        const V<M> hit = nan ? simd::not_(simd::cmeq(x, x)) : simd::cmeq(x, target);
        if (simd::maxv(hit) != 0) break;
    }
    for (; i < n; ++i) {
        const T x = src.at(i);
        if (nan ? is_nan_value(x) : x == v) return i;
    }
    return n - 1;  // not reached for values taken from the source
}

}  // namespace daxo::sig::stats
