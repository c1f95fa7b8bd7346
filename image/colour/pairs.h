// The 4:2:2 template: each horizontal pair of pixels shares its chroma.
// A row is walked in blocks of 8 pairs (16 pixels), then pairs one at a time
// with the first set up to the plan's first_end and with the second set
// after it, then the lone last pixel of an odd width with its own set.
#pragma once

#include "image/colour/layouts.h"
#include "image/colour/sets.h"

namespace daxo::image::colour::pairs {

template <class Set, class Src, class Dst>
inline void block8(const typename Src::Rows& s, const typename Dst::Rows& d, std::int64_t k) {
    using V = LanesOf<Set>;
    const Rgb16 px = Src::load16(s, 2 * k);
    Parts<V> c[3] = {widen_parts<V>(px.c[0]), widen_parts<V>(px.c[1]), widen_parts<V>(px.c[2])}, y, aux;
    for (int q = 0; q < kParts<V>; ++q) {
        for (auto& ch : c) ch.q[q] = Set::prep(ch.q[q]);
        const Px<V> p = Set::pixel(c[0].q[q], c[1].q[q], c[2].q[q]);
        y.q[q] = p.y, aux.q[q] = p.aux;
    }
    const Parts<V> r = pair_sums(c[0]), g = pair_sums(c[1]), b = pair_sums(c[2]), a = pair_sums(aux);
    Parts<V> u, v;
    for (int h = 0; h < kParts<V> / 2; ++h) Set::chroma(r.q[h], g.q[h], b.q[h], a.q[h], u.q[h], v.q[h]);
    Dst::store8(d, k, narrow_parts(y), narrow_half(u), narrow_half(v));
}

template <class Set, class Src>
struct OnePixel {
    std::int32_t r, g, b;
    Px<std::int32_t> p;
    OnePixel(const typename Src::Rows& s, std::int64_t x) {
        const Rgb1 px = Src::load1(s, x);
        r = Set::prep(px.c[0]), g = Set::prep(px.c[1]), b = Set::prep(px.c[2]);
        p = Set::pixel(r, g, b);
    }
};

template <class Set, class Src, class Dst>
inline void pair1(const typename Src::Rows& s, const typename Dst::Rows& d, std::int64_t k) {
    const OnePixel<Set, Src> a(s, 2 * k), c(s, 2 * k + 1);
    std::int32_t u, v;
    Set::chroma(a.r + c.r, a.g + c.g, a.b + c.b, plus(a.p.aux, c.p.aux), u, v);
    Dst::store_pair(d, k, sat8(a.p.y), sat8(c.p.y), sat8(u), sat8(v));
}

template <class Set, class Src, class Dst>
inline void lone1(const typename Src::Rows& s, const typename Dst::Rows& d, std::int64_t k) {
    const OnePixel<Set, Src> a(s, 2 * k);
    std::int32_t u, v;
    Set::chroma(a.r, a.g, a.b, a.p.aux, u, v);
    Dst::store_lone(d, k, sat8(a.p.y), sat8(u), sat8(v));
}

// Units of the plan are pairs; `plan.lone` adds the pixel after the last pair.
template <class Src, class Dst, class First, class Second, class Lone>
inline void convert_rows(const typename Src::Rows& src, const typename Dst::Rows& dst, std::int64_t height, const ColumnPlan& plan) {
    for_rows(height, [&](std::int64_t y) {
        const auto s = src.row(y);
        const auto d = dst.row(y);
        std::int64_t k = 0;
        for (; k < plan.vec_end; k += 8) block8<First, Src, Dst>(s, d, k);
        for (; k < plan.first_end; ++k) pair1<First, Src, Dst>(s, d, k);
        for (; k < plan.count; ++k) pair1<Second, Src, Dst>(s, d, k);
        if (plan.lone) lone1<Lone, Src, Dst>(s, d, k);
    });
}

}  // namespace daxo::image::colour::pairs
