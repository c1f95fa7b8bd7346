// Row kernels of the morphology engine: combine a row into another
// (minimum or maximum in place), a ladder step (element-wise minimum or
// maximum of two rows into a third) and a row copy. Element i of a result
// depends only on element i of the inputs, so one function serves every
// channel layout: a row of w pixels of C channels is passed as C x w elements.
//
// Aliasing: a combine may take the same row twice (the row stays as it is); a
// ladder step's output overlaps neither input, its inputs may overlap each
// other. No alignment is needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/simd.h"

namespace daxo::image::morph {

template <MorphOp op, class T>
inline simd::Vec<T> morph_pick(simd::Vec<T> a, simd::Vec<T> b) noexcept {
    if constexpr (op == MorphOp::min) return simd::min(a, b);
    else return simd::max(a, b);
}

// pDst[i] = op(pSrc1[i], pSrc2[i]) for 0 <= i < len. pDst may be pSrc1
// itself (the combine below), never a partial overlap.
template <class T, MorphOp op>
inline void morph_ladder_step(T* pDst, const T* pSrc1, const T* pSrc2, std::ptrdiff_t len) noexcept {
    using V = simd::Vec<T>;
    constexpr std::ptrdiff_t n = V::lanes;
    std::ptrdiff_t i = 0;
    for (; i + 4 * n <= len; i += 4 * n) {
        const V a0 = simd::load(pSrc1 + i), a1 = simd::load(pSrc1 + i + n);
        const V a2 = simd::load(pSrc1 + i + 2 * n), a3 = simd::load(pSrc1 + i + 3 * n);
        const V b0 = simd::load(pSrc2 + i), b1 = simd::load(pSrc2 + i + n);
        const V b2 = simd::load(pSrc2 + i + 2 * n), b3 = simd::load(pSrc2 + i + 3 * n);
        simd::store(pDst + i, morph_pick<op>(a0, b0));
        simd::store(pDst + i + n, morph_pick<op>(a1, b1));
        simd::store(pDst + i + 2 * n, morph_pick<op>(a2, b2));
        simd::store(pDst + i + 3 * n, morph_pick<op>(a3, b3));
    }
    for (; i + n <= len; i += n) simd::store(pDst + i, morph_pick<op>(simd::load(pSrc1 + i), simd::load(pSrc2 + i)));
    if (i >= len) return;
    if (len >= n) {
        // The last whole vector again: op(op(a, b), b) == op(a, b) element by
        // element, so recomputing elements already written in place is exact.
        const std::ptrdiff_t j = len - n;
        simd::store(pDst + j, morph_pick<op>(simd::load(pSrc1 + j), simd::load(pSrc2 + j)));
    } else {
        const int rest = int(len - i);
        simd::store_partial(pDst + i,
                            morph_pick<op>(simd::load_partial(pSrc1 + i, rest), simd::load_partial(pSrc2 + i, rest)),
                            rest);
    }
}

namespace rows_detail {

// morph_rows_reduce with Count rows (0: the count given at run time). A
// fixed count (three, the most common) keeps the row pointers in registers.
template <class T, MorphOp op, int Count>
inline void reduce(T* pDst, const T* const* rowsIn, int count, std::ptrdiff_t len) noexcept {
    using V = simd::Vec<T>;
    constexpr std::ptrdiff_t n = V::lanes;
    constexpr int kMax = Count > 0 ? Count : 1;
    const T* fixed[kMax];
    if constexpr (Count > 0) {
        for (int k = 0; k < Count; ++k) fixed[k] = rowsIn[k];
    }
    const T* const* rows = Count > 0 ? fixed : rowsIn;
    const int m = Count > 0 ? Count : count;
    std::ptrdiff_t i = 0;
    for (; i + 4 * n <= len; i += 4 * n) {
        const T* r0 = rows[0] + i;
        V a0 = simd::load(r0), a1 = simd::load(r0 + n), a2 = simd::load(r0 + 2 * n), a3 = simd::load(r0 + 3 * n);
        for (int k = 1; k < m; ++k) {
            const T* r = rows[k] + i;
            a0 = morph_pick<op>(a0, simd::load(r));
            a1 = morph_pick<op>(a1, simd::load(r + n));
            a2 = morph_pick<op>(a2, simd::load(r + 2 * n));
            a3 = morph_pick<op>(a3, simd::load(r + 3 * n));
        }
        simd::store(pDst + i, a0);
        simd::store(pDst + i + n, a1);
        simd::store(pDst + i + 2 * n, a2);
        simd::store(pDst + i + 3 * n, a3);
    }
    auto one = [&](std::ptrdiff_t j) {
        V a = simd::load(rows[0] + j);
        for (int k = 1; k < m; ++k) a = morph_pick<op>(a, simd::load(rows[k] + j));
        return a;
    };
    for (; i + n <= len; i += n) simd::store(pDst + i, one(i));
    if (i >= len) return;
    if (len >= n) {
        // The last whole vector again: when pDst is one of the rows, its
        // elements already written hold op over all rows, and op is idempotent.
        simd::store(pDst + len - n, one(len - n));
    } else {
        const int rest = int(len - i);
        V a = simd::load_partial(rows[0] + i, rest);
        for (int k = 1; k < m; ++k) a = morph_pick<op>(a, simd::load_partial(rows[k] + i, rest));
        simd::store_partial(pDst + i, a, rest);
    }
}

}  // namespace rows_detail

// pDst[i] = op over rows[k][i], 0 <= k < count (count >= 1), in one pass:
// the output stays in registers while every row is folded in. pDst may be
// one of the rows (at the same position), no other overlap.
template <class T, MorphOp op>
inline void morph_rows_reduce(T* pDst, const T* const* rows, int count, std::ptrdiff_t len) noexcept {
    if (count == 3) rows_detail::reduce<T, op, 3>(pDst, rows, count, len);
    else rows_detail::reduce<T, op, 0>(pDst, rows, count, len);
}

// Running extrema of one row in one pass, for windows of the lengths L...
// (increasing, each at least 2): out[k][p] = op over src[p + t x step],
// 0 <= t < L_k, for 0 <= p < len - (L_k - 1) x step. Every source vector is
// loaded once per block and the windows grow in registers, each stored as it
// is complete. False (nothing written) when the row is too short for one
// whole vector of the longest window.
template <class T, MorphOp op, int... L>
inline bool morph_row_windows(T* const* outIn, const T* src, std::ptrdiff_t len, std::ptrdiff_t step) noexcept {
    using V = simd::Vec<T>;
    constexpr std::ptrdiff_t n = V::lanes;
    constexpr int lengths[] = {L...};
    constexpr int count = sizeof...(L);
    constexpr int longest = lengths[count - 1];
    const std::ptrdiff_t span = std::ptrdiff_t(longest - 1) * step;
    if (len - span < n) return false;
    T* out[count];
    for (int k = 0; k < count; ++k) out[k] = outIn[k];
    constexpr auto index_of = [](int w) {
        for (int k = 0; k < count; ++k)
            if (lengths[k] == w) return k;
        return -1;
    };
    auto block = [&]<int... t>(std::ptrdiff_t p, std::integer_sequence<int, t...>) {
        V m = simd::load(src + p);
        auto grow = [&]<int w>(std::integral_constant<int, w>) {
            m = morph_pick<op>(m, simd::load(src + p + (w - 1) * step));
            if constexpr (index_of(w) >= 0) simd::store(out[index_of(w)] + p, m);
        };
        (grow(std::integral_constant<int, t + 2>{}), ...);
    };
    constexpr auto widths = std::make_integer_sequence<int, longest - 1>{};
    std::ptrdiff_t p = 0;
    for (; p + n + span <= len; p += n) block(p, widths);
    // The last vector of the longest window again, overlapping (op is
    // idempotent); the shorter windows reach further, by their own vectors
    // from p on, the last one overlapping.
    if (p + span < len) block(len - span - n, widths);
    for (int k = 0; k + 1 < count; ++k) {
        const std::ptrdiff_t last = len - std::ptrdiff_t(lengths[k] - 1) * step - n;
        for (std::ptrdiff_t q = p < last ? p : last;; q = q + n < last ? q + n : last) {
            V m = simd::load(src + q);
            for (int t = 1; t < lengths[k]; ++t) m = morph_pick<op>(m, simd::load(src + q + t * step));
            simd::store(out[k] + q, m);
            if (q == last) break;
        }
    }
    return true;
}

// pSrcDst[i] = op(pSrcDst[i], pSrc[i]) for 0 <= i < len.
template <class T, MorphOp op>
inline void morph_row_combine(T* pSrcDst, const T* pSrc, std::ptrdiff_t len) noexcept {
    morph_ladder_step<T, op>(pSrcDst, pSrcDst, pSrc, len);
}

// pDst[i] = pSrc[i] bit for bit; the rows do not overlap.
template <class T>
inline void morph_row_copy(T* pDst, const T* pSrc, std::ptrdiff_t len) noexcept {
    if (len > 0) std::memcpy(pDst, pSrc, std::size_t(len) * sizeof(T));
}

// The fused last step of the top-hat, black-hat and gradient: with
// m = op(pDst[i], pRow[i]), pDst[i] = m - pX[i] (reversed: pX[i] - m),
// saturated to the type: unsigned types stop at 0, 16s is clamped to
// -32768 .. 32767, floats are rounded and bounded below by `lower`
// (max(lower, difference) by the one rule; -infinity leaves them unbounded).
template <class T, MorphOp op, bool reversed>
inline void morph_combine_sub(T* pDst, const T* pRow, const T* pX, std::ptrdiff_t len, T lower) noexcept {
    using V = simd::Vec<T>;
    constexpr std::ptrdiff_t n = V::lanes;
    const V low = simd::dup(lower);
    auto step = [&](V d, V r, V x) {
        const V m = morph_pick<op>(d, r);
        if constexpr (std::is_floating_point_v<T>) return simd::max(low, reversed ? simd::sub(x, m) : simd::sub(m, x));
        else return reversed ? simd::subs(x, m) : simd::subs(m, x);
    };
    std::ptrdiff_t i = 0;
    for (; i + n <= len; i += n)
        simd::store(pDst + i, step(simd::load(pDst + i), simd::load(pRow + i), simd::load(pX + i)));
    if (i < len) {
        const int rest = int(len - i);
        simd::store_partial(pDst + i,
                            step(simd::load_partial(pDst + i, rest), simd::load_partial(pRow + i, rest),
                                 simd::load_partial(pX + i, rest)),
                            rest);
    }
}

// One element by the same rule: the IEEE 754-2019 minimum or maximum for
// floats (a NaN gives a NaN, -0 counts below +0), exact for integers.
template <MorphOp op, class T>
inline T morph_pick_scalar(T a, T b) noexcept {
    if constexpr (std::is_floating_point_v<T>) {
        if (a != a || b != b) return a + b;  // a NaN
        if (a == b) {
            // equal values differ only in the sign of a zero
            const bool aNeg = std::signbit(a);
            return (op == MorphOp::min) == aNeg ? a : b;
        }
    }
    if constexpr (op == MorphOp::min) return b < a ? b : a;
    else return b > a ? b : a;
}

}  // namespace daxo::image::morph
