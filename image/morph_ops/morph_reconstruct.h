// The hybrid reconstruction method over a marker already on the mask's side:
// a raster and an anti-raster scan, then a FIFO of the pixels that can still
// change a neighbour (see morph_reconstruct.cpp for the whole operation). The
// queue takes whatever scratch memory it is given; too little only costs
// extra scan rounds.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "image/morph_engine/morph_engine.h"

namespace daxo::image::morph::reconstruct_detail {

template <class P>
P* row_at(P* base, std::ptrdiff_t step, std::ptrdiff_t r) {
    using Byte = std::conditional_t<std::is_const_v<P>, const unsigned char, unsigned char>;
    return reinterpret_cast<P*>(reinterpret_cast<Byte*>(base) + r * step);
}

// The marker (read and written) and the mask, rows `step` bytes apart.
template <class T>
struct Images {
    T* marker;
    const T* mask;
    std::ptrdiff_t markerStep, maskStep, W, H;
    T* j(std::ptrdiff_t y) const { return row_at(marker, markerStep, y); }
    const T* i(std::ptrdiff_t y) const { return row_at(mask, maskStep, y); }
};

// a lies strictly beyond b in op's direction (NaN-free operands).
template <MorphOp op, class T>
inline bool beyond(T a, T b) noexcept {
    if constexpr (std::is_floating_point_v<T>)
        if (a == b) return std::signbit(op == MorphOp::max ? b : a) && !std::signbit(op == MorphOp::max ? a : b);
    return op == MorphOp::max ? b < a : a < b;
}

// v can change neighbour t whose mask value is lim: t lies short of both.
template <MorphOp op, class T>
inline bool can_pass(T v, T t, T lim) noexcept {
    return beyond<op>(v, t) && beyond<op>(lim, t);
}

template <MorphOp op>
constexpr MorphOp bound_of = op == MorphOp::max ? MorphOp::min : MorphOp::max;

// The value op never prefers: the lowest for max, the highest for min.
template <MorphOp op, class T>
constexpr T neutral_of() noexcept {
    using L = std::numeric_limits<T>;
    if constexpr (std::is_floating_point_v<T>) return op == MorphOp::max ? -L::infinity() : L::infinity();
    else return op == MorphOp::max ? L::min() : L::max();
}

// beyond lane by lane: all ones where a lies strictly beyond b.
template <MorphOp op, class T>
inline simd::Vec<simd::mask_t<T>> beyond_lanes(simd::Vec<T> a, simd::Vec<T> b) noexcept {
    const simd::Vec<T> hi = op == MorphOp::max ? a : b, lo = op == MorphOp::max ? b : a;
    const auto above = simd::cmgt(hi, lo);
    if constexpr (std::is_floating_point_v<T>) {
        // equal zeros: +0 lies above -0
        using U = simd::mask_t<T>;
        const auto lowNegative = simd::bic(simd::reinterpret<U>(lo), simd::reinterpret<U>(hi));
        const auto zeros = simd::and_(simd::cmeq(hi, lo), simd::cmtst(lowNegative, simd::dup(U(U(1) << (8 * sizeof(U) - 1)))));
        return simd::or_(above, zeros);
    } else {
        return above;
    }
}

template <MorphOp op, class T>
inline simd::Vec<simd::mask_t<T>> can_pass_lanes(simd::Vec<T> v, simd::Vec<T> t, simd::Vec<T> lim) noexcept {
    return simd::and_(beyond_lanes<op>(v, t), beyond_lanes<op>(lim, t));
}

// ---- the in-row recurrence on whole vectors ----------------------------------------------
//
// Along a row the scans compute j[x] = bound(m[x], op(j[x], j[x - 1])) (or
// j[x + 1] going leftwards). Element x maps the value z arriving from its
// predecessor to bound(hi, op(lo, z)) with lo = bound(j[x], m[x]) and
// hi = m[x], a clamp of z to the range lo .. hi in op's order, and clamps
// compose into clamps: first (lo1, hi1) then (lo2, hi2) is
// (bound(hi2, op(lo2, lo1)), bound(hi2, op(lo2, hi1))). A block of lanes is
// folded into prefix clamps in log2(lanes) steps, each lane taking its
// predecessors `s` lanes away (the identity clamp shifted in), and is then
// applied to the value carried in from the previous block. Min and max are
// exact, so the result is the recurrence's bit for bit.

template <int s, bool rightwards, class V>
inline V lanes_from_predecessors(V v, V fill) noexcept {
    if constexpr (rightwards) return simd::ext<V::lanes - s>(fill, v);
    else return simd::ext<s>(v, fill);
}

template <int s, bool rightwards, MorphOp op, class V>
inline void prefix_clamps(V& lo, V& hi, V fillLo, V fillHi) noexcept {
    if constexpr (s < V::lanes) {
        const V pLo = lanes_from_predecessors<s, rightwards>(lo, fillLo);
        const V pHi = lanes_from_predecessors<s, rightwards>(hi, fillHi);
        const V newLo = morph_pick<bound_of<op>>(hi, morph_pick<op>(lo, pLo));
        hi = morph_pick<bound_of<op>>(hi, morph_pick<op>(lo, pHi));
        lo = newLo;
        prefix_clamps<2 * s, rightwards, op>(lo, hi, fillLo, fillHi);
    }
}

// The recurrence over a row, left to right (rightwards) or right to left.
template <class T, MorphOp op, bool rightwards>
void row_recurrence(T* j, const T* m, std::ptrdiff_t W) {
    using V = simd::Vec<T>;
    constexpr std::ptrdiff_t n = V::lanes;
    constexpr MorphOp bound = bound_of<op>;
    const V fillLo = simd::dup(neutral_of<op, T>()), fillHi = simd::dup(neutral_of<bound, T>());
    T carry = neutral_of<op, T>();
    std::ptrdiff_t done = 0;
    for (; done + n <= W; done += n) {
        const std::ptrdiff_t x = rightwards ? done : W - done - n;
        const V mv = simd::load(m + x);
        V lo = morph_pick<bound>(simd::load(j + x), mv), hi = mv;
        prefix_clamps<1, rightwards, op>(lo, hi, fillLo, fillHi);
        simd::store(j + x, morph_pick<bound>(hi, morph_pick<op>(lo, simd::dup(carry))));
        carry = j[rightwards ? x + n - 1 : x];
    }
    for (; done < W; ++done) {
        const std::ptrdiff_t x = rightwards ? done : W - 1 - done;
        carry = j[x] = morph_pick_scalar<bound>(m[x], morph_pick_scalar<op>(j[x], carry));
    }
}

// ---- hybrid: scans and queue ---------------------------------------------------------

// FIFO of pixel indices: a ring of `cap` entries and one bit per pixel set
// while the pixel waits in it. A push into a full ring is dropped and noted.
class PixelQueue {
public:
    PixelQueue(void* data, std::int64_t bytes, std::int64_t pixels) {
        const std::int64_t words = (pixels + 63) / 64;
        queued_ = static_cast<std::uint64_t*>(data);
        std::memset(queued_, 0, std::size_t(words) * 8);
        ring_ = reinterpret_cast<std::uint32_t*>(queued_ + words);
        cap_ = (bytes - words * 8) / 4;
    }
    bool empty() const { return count_ == 0; }
    bool lost() const { return lost_; }
    void clear_lost() { lost_ = false; }
    void push(std::uint32_t p) {
        std::uint64_t& w = queued_[p >> 6];
        const std::uint64_t bit = std::uint64_t(1) << (p & 63);
        if (w & bit) return;
        if (count_ == cap_) {
            lost_ = true;
            return;
        }
        w |= bit;
        std::int64_t tail = head_ + count_;
        if (tail >= cap_) tail -= cap_;
        ring_[tail] = p;
        ++count_;
    }
    std::uint32_t pop() {
        const std::uint32_t p = ring_[head_];
        if (++head_ == cap_) head_ = 0;
        --count_;
        queued_[p >> 6] &= ~(std::uint64_t(1) << (p & 63));
        return p;
    }

private:
    std::uint64_t* queued_;
    std::uint32_t* ring_;
    std::int64_t cap_, head_ = 0, count_ = 0;
    bool lost_ = false;
};

// row[x] = extreme of row[x] and the neighbours of x in the adjacent
// (finished) row `near`: x - 1, x, x + 1 for the square, x for the cross.
template <class T, MorphOp op, bool square>
void fold_adjacent_row(T* row, const T* near, std::ptrdiff_t W) {
    if (!square || W < 3) {
        morph_row_combine<T, op>(row, near, W);
        if (square && W == 2) {
            row[0] = morph_pick_scalar<op>(row[0], near[1]);
            row[1] = morph_pick_scalar<op>(row[1], near[0]);
        }
        return;
    }
    const T first = morph_pick_scalar<op>(morph_pick_scalar<op>(row[0], near[0]), near[1]);
    const T last = morph_pick_scalar<op>(morph_pick_scalar<op>(row[W - 1], near[W - 1]), near[W - 2]);
    const T* rows[4] = {row + 1, near, near + 1, near + 2};
    morph_rows_reduce<T, op>(row + 1, rows, 4, W - 2);
    row[0] = first;
    row[W - 1] = last;
}

// The raster scan.
template <class T, MorphOp op, bool square>
void forward_scan(const Images<T>& im) {
    for (std::ptrdiff_t y = 0; y < im.H; ++y) {
        T* j = im.j(y);
        const T* m = im.i(y);
        if (y > 0) fold_adjacent_row<T, op, square>(j, im.j(y - 1), im.W);
        row_recurrence<T, op, true>(j, m, im.W);
    }
}

// The anti-raster scan; queues the pixels that can change a neighbour the
// scan visited before them.
template <class T, MorphOp op, bool square>
void backward_scan(const Images<T>& im, PixelQueue& queue) {
    const std::ptrdiff_t W = im.W;
    for (std::ptrdiff_t y = im.H - 1; y >= 0; --y) {
        T* j = im.j(y);
        const T* m = im.i(y);
        const bool below = y + 1 < im.H;
        const T* d = below ? im.j(y + 1) : nullptr;
        const T* md = below ? im.i(y + 1) : nullptr;
        if (below) fold_adjacent_row<T, op, square>(j, d, W);
        row_recurrence<T, op, false>(j, m, W);
        const std::uint32_t base = std::uint32_t(y * W);
        auto check = [&](std::ptrdiff_t x) {
            const T v = j[x];
            bool pass_on = x + 1 < W && can_pass<op>(v, j[x + 1], m[x + 1]);
            if (below) {
                pass_on = pass_on || can_pass<op>(v, d[x], md[x]);
                if constexpr (square)
                    pass_on = pass_on || (x > 0 && can_pass<op>(v, d[x - 1], md[x - 1])) ||
                              (x + 1 < W && can_pass<op>(v, d[x + 1], md[x + 1]));
            }
            if (pass_on) queue.push(base + std::uint32_t(x));
        };
        // Whole vectors where x - 1 and x + 1 lie in the row; a block with a
        // lane that can pass its value on is gone through one pixel at a time.
        using V = simd::Vec<T>;
        constexpr std::ptrdiff_t n = V::lanes;
        check(0);
        std::ptrdiff_t x = 1;
        for (; x + n < W; x += n) {
            const V v = simd::load(j + x);
            auto any = can_pass_lanes<op>(v, simd::load(j + x + 1), simd::load(m + x + 1));
            if (below) {
                any = simd::or_(any, can_pass_lanes<op>(v, simd::load(d + x), simd::load(md + x)));
                if constexpr (square) {
                    any = simd::or_(any, can_pass_lanes<op>(v, simd::load(d + x - 1), simd::load(md + x - 1)));
                    any = simd::or_(any, can_pass_lanes<op>(v, simd::load(d + x + 1), simd::load(md + x + 1)));
                }
            }
            if (simd::maxv(any) != 0)
                for (std::ptrdiff_t k = x; k < x + n; ++k) check(k);
        }
        for (; x < W; ++x) check(x);
    }
}

// Empties the queue: each popped pixel passes its value to the neighbours it
// can change, which are queued in turn.
template <class T, MorphOp op, bool square>
void drain(const Images<T>& im, PixelQueue& queue) {
    const std::uint32_t W = std::uint32_t(im.W), H = std::uint32_t(im.H);
    while (!queue.empty()) {
        const std::uint32_t p = queue.pop(), y = p / W, x = p - y * W;
        T* const jc = im.j(y) + x;
        const T* const mc = im.i(y) + x;
        const T v = *jc;
        // neighbour t with mask value at lim, pixel index p + delta
        auto visit = [&](T* t, const T* lim, std::ptrdiff_t delta) {
            if (can_pass<op>(v, *t, *lim)) {
                *t = morph_pick_scalar<bound_of<op>>(*lim, v);
                queue.push(std::uint32_t(std::ptrdiff_t(p) + delta));
            }
        };
        const std::ptrdiff_t w = std::ptrdiff_t(W);
        if (y - 1 < H - 2 && x - 1 < W - 2) {  // 0 < y < H - 1 and 0 < x < W - 1 (unsigned wrap)
            T* const ju = row_at(jc, im.markerStep, -1);
            T* const jd = row_at(jc, im.markerStep, 1);
            const T* const mu = row_at(mc, im.maskStep, -1);
            const T* const md = row_at(mc, im.maskStep, 1);
            visit(ju, mu, -w), visit(jc - 1, mc - 1, -1), visit(jc + 1, mc + 1, 1), visit(jd, md, w);
            if constexpr (square)
                visit(ju - 1, mu - 1, -w - 1), visit(ju + 1, mu + 1, 1 - w), visit(jd - 1, md - 1, w - 1),
                    visit(jd + 1, md + 1, w + 1);
            continue;
        }
        for (std::ptrdiff_t dy = -1; dy <= 1; ++dy)
            for (std::ptrdiff_t dx = -1; dx <= 1; ++dx) {
                const bool inside = std::uint32_t(std::ptrdiff_t(y) + dy) < H && std::uint32_t(std::ptrdiff_t(x) + dx) < W;
                if (inside && (dy != 0 || dx != 0) && (square || dy == 0 || dx == 0))
                    visit(row_at(jc, im.markerStep, dy) + dx, row_at(mc, im.maskStep, dy) + dx, dy * w + dx);
            }
    }
}

template <class T, MorphOp op, bool square>
void hybrid(const Images<T>& im, void* scratch, std::int64_t bytes) {
    PixelQueue queue(scratch, bytes, im.W * im.H);
    do {
        queue.clear_lost();
        forward_scan<T, op, square>(im);
        backward_scan<T, op, square>(im, queue);
        drain<T, op, square>(im, queue);
    } while (queue.lost());
}

}  // namespace daxo::image::morph::reconstruct_detail
