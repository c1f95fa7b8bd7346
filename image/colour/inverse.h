// Row walkers of the YCbCr / YUV to RGB conversions: full-resolution chroma,
// pairs sharing their chroma (4:2:2) and 2 x 2 squares (4:2:0). A set's
// chroma terms are computed once per chroma sample and added to the luma
// term of every pixel the sample serves; the column plan decides which set
// a unit takes.
#pragma once

#include <type_traits>
#include <utility>

#include "image/colour/inverse_layouts.h"
#include "image/colour/inverse_sets.h"
#include "image/colour/sets.h"

namespace daxo::image::colour::inverse {

// The term type of a set in lanes V: V, or Two<V> for the split Sum sets.
template <class Set, class V> using TermOf = decltype(Set::chroma(std::declval<V>(), std::declval<V>()).c[0]);

// Each lane twice: the low or high half of a term's lanes, in pairs.
template <class V> inline V twice_lo(V a) { return simd::zip1(a, a); }
template <class V> inline V twice_hi(V a) { return simd::zip2(a, a); }
template <class V> inline Two<V> twice_lo(Two<V> a) { return {twice_lo(a.q), twice_lo(a.r)}; }
template <class V> inline Two<V> twice_hi(Two<V> a) { return {twice_hi(a.q), twice_hi(a.r)}; }

// Chroma terms of 16 pixels, per output channel.
template <class Set, class V = LanesOf<Set>> struct Terms16 {
    using T = std::remove_cvref_t<TermOf<Set, V>>;
    T c[3][kParts<V>];
};

// From 16 samples, one per pixel.
template <class Set, class V = LanesOf<Set>>
[[gnu::always_inline]] inline Terms16<Set> terms_each(U8 cb, U8 cr) {
    const Parts<V> u = widen_parts<V>(cb), v = widen_parts<V>(cr);
    Terms16<Set> t;
    for (int q = 0; q < kParts<V>; ++q) {
        const auto c = Set::chroma(u.q[q], v.q[q]);
        for (int ch = 0; ch < 3; ++ch) t.c[ch][q] = c.c[ch];
    }
    return t;
}
// From 8 samples in the low half, each serving two adjacent pixels.
template <class Set, class V = LanesOf<Set>>
[[gnu::always_inline]] inline Terms16<Set> terms_pairs(U8 cb, U8 cr) {
    const Parts<V> u = widen_parts<V>(cb), v = widen_parts<V>(cr);
    Terms16<Set> t;
    for (int h = 0; h < kParts<V> / 2; ++h) {
        const auto c = Set::chroma(u.q[h], v.q[h]);
        for (int ch = 0; ch < 3; ++ch) {
            t.c[ch][2 * h] = twice_lo(c.c[ch]);
            t.c[ch][2 * h + 1] = twice_hi(c.c[ch]);
        }
    }
    return t;
}

// R, G, B of 16 pixels from their luma and chroma terms, stored. The block
// helpers are always inlined: as calls they pass their terms through memory.
template <class Set, class Dst, class V = LanesOf<Set>>
[[gnu::always_inline]] inline void store_block(const typename Dst::Rows& d, std::int64_t x, U8 y, const Terms16<Set>& t) {
    const Parts<V> yl = widen_parts<V>(y);
    Parts<V> out[3];
    for (int q = 0; q < kParts<V>; ++q) {
        const auto l = Set::luma(yl.q[q]);
        for (int ch = 0; ch < 3; ++ch) out[ch].q[q] = Set::out(l, t.c[ch][q]);
    }
    Dst::store16(d, x, narrow_parts(out[0]), narrow_parts(out[1]), narrow_parts(out[2]));
}

// One pixel from its Y and the chroma terms it takes.
template <class Set, class Dst, class T>
inline void store_pixel(const typename Dst::Rows& d, std::int64_t x, std::int32_t y, const Terms<T>& t) {
    const auto l = Set::luma(y);
    Dst::store1(d, x, sat8(Set::out(l, t.c[0])), sat8(Set::out(l, t.c[1])), sat8(Set::out(l, t.c[2])));
}

// ---- 4:4:4 ------------------------------------------------------------------------------

template <class Set, class Src, class Dst>
inline void pixel444(const typename Src::Rows& s, const typename Dst::Rows& d, std::int64_t x) {
    const Ycc1 p = Src::load1(s, x);
    store_pixel<Set, Dst>(d, x, p.y, Set::chroma(p.cb, p.cr));
}

// Units are pixels. Every block reads its 16 pixels before it writes, so an
// exact in-place call (same pointer and step) gives the out-of-place result.
template <class Src, class Dst, class First, class Second>
inline void rows444(const typename Src::Rows& src, const typename Dst::Rows& dst, std::int64_t height, const ColumnPlan& plan) {
    for_rows(height, [&](std::int64_t row) {
        const auto s = src.row(row);
        const auto d = dst.row(row);
        std::int64_t x = 0;
        for (; x < plan.lead; ++x) pixel444<First, Src, Dst>(s, d, x);
        for (; x < plan.vec_end; x += 16) {
            const Ycc16 p = Src::load16(s, x);
            store_block<First, Dst>(d, x, p.y, terms_each<First>(p.cb, p.cr));
        }
        for (; x < plan.first_end; ++x) pixel444<First, Src, Dst>(s, d, x);
        for (; x < plan.count; ++x) pixel444<Second, Src, Dst>(s, d, x);
    });
}

// ---- 4:2:2 ------------------------------------------------------------------------------

template <class Set, class Src, class Dst>
inline void pair422(const typename Src::Rows& s, const typename Dst::Rows& d, std::int64_t k) {
    const Pair1 p = Src::load_pair(s, k);
    const auto t = Set::chroma(p.cb, p.cr);
    store_pixel<Set, Dst>(d, 2 * k, p.y0, t);
    store_pixel<Set, Dst>(d, 2 * k + 1, p.y1, t);
}

// Units are pairs; `plan.lone` adds the last pixel of an odd width, which
// takes `Lone`, or `LoneAlone` when it is the row's only pixel.
// Streaming hints for the 4:2:2 block loop at pair k: a packed source 256
// bytes ahead and its packed destination 384; planar sources 256 bytes ahead
// in Y and 128 in U and V, with the destination (each plane) 256 ahead.
template <class Src, class Dst>
[[gnu::always_inline]] inline void prefetch422(const typename Src::Rows& s, const typename Dst::Rows& d, std::int64_t k) {
    constexpr int srcPlanes = int(std::extent_v<decltype(Src::Rows::p)>);
    constexpr int dstPlanes = int(std::extent_v<decltype(Dst::Rows::p)>);
    auto at = [](const std::uint8_t* p, std::int64_t bytes) { return reinterpret_cast<std::uintptr_t>(p) + std::uintptr_t(bytes); };
    const std::int64_t dstAhead = srcPlanes == 1 ? 384 : 256;
    if constexpr (srcPlanes == 1) {
        simd::prefetch_stream_l1(at(s.p[0], 4 * k + 256));
    } else {
        simd::prefetch_stream_l1(at(s.p[0], 2 * k + 256));
        simd::prefetch_stream_l1(at(s.p[1], k + 128));
        simd::prefetch_stream_l1(at(s.p[2], k + 128));
    }
    for (int i = 0; i < dstPlanes; ++i) simd::prefetch_stream_store_l1(at(d.p[i], 2 * Dst::bytes * k + dstAhead));
}

// `ahead`: the block loop issues the streaming hints of prefetch422.
template <class Src, class Dst, class First, class Second, class Lone, class LoneAlone = Lone, bool ahead = false>
inline void rows422(const typename Src::Rows& src, const typename Dst::Rows& dst, std::int64_t height, const ColumnPlan& plan) {
    for_rows(height, [&](std::int64_t row) {
        const auto s = src.row(row);
        const auto d = dst.row(row);
        std::int64_t k = 0;
        for (; k < plan.vec_end; k += 8) {
            if constexpr (ahead) prefetch422<Src, Dst>(s, d, k);
            const Ycc16 p = Src::load8(s, k);
            store_block<First, Dst>(d, 2 * k, p.y, terms_pairs<First>(p.cb, p.cr));
        }
        for (; k < plan.first_end; ++k) pair422<First, Src, Dst>(s, d, k);
        for (; k < plan.count; ++k) pair422<Second, Src, Dst>(s, d, k);
        if (plan.lone) {
            const Ycc1 p = Src::load_lone(s, k);
            if (k == 0) store_pixel<LoneAlone, Dst>(d, 0, p.y, LoneAlone::chroma(p.cb, p.cr));
            else store_pixel<Lone, Dst>(d, 2 * k, p.y, Lone::chroma(p.cb, p.cr));
        }
    });
}

// ---- 4:2:0 ------------------------------------------------------------------------------

// Units are 2 x 2 squares over the row pairs of the even part of the
// height: luma rows 2i and 2i + 1 share chroma row i.
template <class Dst, class First, class Second>
inline void rows420(const Planar422Src<true>::Rows& src, const typename Dst::Rows& dst, std::int64_t height, const ColumnPlan& plan) {
    using Src = Planar422Src<true>;
    for_row_pairs(height, [&](std::int64_t i) {
        auto s0 = src.row(2 * i);
        const auto s1 = src.row(2 * i + 1);
        const auto c = src.row(i);
        s0.p[1] = c.p[1], s0.p[2] = c.p[2];
        const auto d0 = dst.row(2 * i), d1 = dst.row(2 * i + 1);
        std::int64_t k = 0;
        for (; k < plan.vec_end; k += 8) {
            const Ycc16 p = Src::load8(s0, k);
            const U8 y1 = simd::load(s1.p[0] + 2 * k);
            const auto t = terms_pairs<First>(p.cb, p.cr);
            store_block<First, Dst>(d0, 2 * k, p.y, t);
            store_block<First, Dst>(d1, 2 * k, y1, t);
        }
        const auto quad = [&](auto set, std::int64_t q) {
            using Set = decltype(set);
            const Pair1 p = Src::load_pair(s0, q);
            const auto t = Set::chroma(p.cb, p.cr);
            store_pixel<Set, Dst>(d0, 2 * q, p.y0, t);
            store_pixel<Set, Dst>(d0, 2 * q + 1, p.y1, t);
            store_pixel<Set, Dst>(d1, 2 * q, s1.p[0][2 * q], t);
            store_pixel<Set, Dst>(d1, 2 * q + 1, s1.p[0][2 * q + 1], t);
        };
        for (; k < plan.first_end; ++k) quad(First{}, k);
        for (; k < plan.count; ++k) quad(Second{}, k);
    });
}

// ---- column plans -------------------------------------------------------------------------

// Pixels: the first set below g * floor(w / g), in blocks of 16 while they fit.
template <int g> inline ColumnPlan by_pixels(std::int64_t w) { return plan_multiple(w, g, 16); }
// Pixels of a row whose width mod 16 has bit 2 (bit 3) set: the first 4 (8)
// one at a time with the first set, then blocks of 16, then the second set.
inline ColumnPlan lead_pixels(std::int64_t w) {
    const std::int64_t r = w % 16;
    const std::int64_t lead = (r & 4) != 0 ? 4 : (r & 8) != 0 ? 8 : 0;
    const std::int64_t end = lead + (w - lead) / 16 * 16;
    return {end, end, w, false, lead};
}
// Pairs (and the lone pixel of an odd width): the first set below
// g * floor(pairs / g), in blocks of 8 pairs while they fit.
template <int g> inline ColumnPlan by_pairs(std::int64_t w) { return plan_multiple(w / 2, g, 8, w % 2 != 0); }
// 2 x 2 squares of the even part of the width.
template <int g> inline ColumnPlan by_squares(std::int64_t w) { return plan_multiple(w / 2, g, 8); }

using PlanFn = ColumnPlan (*)(std::int64_t);

}  // namespace daxo::image::colour::inverse
