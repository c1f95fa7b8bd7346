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
        T run = j[0] = morph_pick_scalar<bound_of<op>>(m[0], j[0]);
        for (std::ptrdiff_t x = 1; x < im.W; ++x) run = j[x] = morph_pick_scalar<bound_of<op>>(m[x], morph_pick_scalar<op>(j[x], run));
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
        T run = j[W - 1] = morph_pick_scalar<bound_of<op>>(m[W - 1], j[W - 1]);
        for (std::ptrdiff_t x = W - 2; x >= 0; --x) run = j[x] = morph_pick_scalar<bound_of<op>>(m[x], morph_pick_scalar<op>(j[x], run));
        const std::uint32_t base = std::uint32_t(y * W);
        for (std::ptrdiff_t x = 0; x < W; ++x) {
            const T v = j[x];
            bool pass_on = x + 1 < W && can_pass<op>(v, j[x + 1], m[x + 1]);
            if (below) {
                pass_on = pass_on || can_pass<op>(v, d[x], md[x]);
                if constexpr (square)
                    pass_on = pass_on || (x > 0 && can_pass<op>(v, d[x - 1], md[x - 1])) ||
                              (x + 1 < W && can_pass<op>(v, d[x + 1], md[x + 1]));
            }
            if (pass_on) queue.push(base + std::uint32_t(x));
        }
    }
}

// Empties the queue: each popped pixel passes its value to the neighbours it
// can change, which are queued in turn.
template <class T, MorphOp op, bool square>
void drain(const Images<T>& im, PixelQueue& queue) {
    const std::uint32_t W = std::uint32_t(im.W), H = std::uint32_t(im.H);
    while (!queue.empty()) {
        const std::uint32_t p = queue.pop(), y = p / W, x = p - y * W;
        const T v = im.j(y)[x];
        const std::uint32_t y0 = y > 0 ? y - 1 : y, y1 = y + 1 < H ? y + 1 : y;
        const std::uint32_t x0 = x > 0 ? x - 1 : x, x1 = x + 1 < W ? x + 1 : x;
        for (std::uint32_t yy = y0; yy <= y1; ++yy) {
            T* j = im.j(yy);
            const T* m = im.i(yy);
            for (std::uint32_t xx = x0; xx <= x1; ++xx) {
                if (!square && yy != y && xx != x) continue;
                if (can_pass<op>(v, j[xx], m[xx])) {
                    j[xx] = morph_pick_scalar<bound_of<op>>(m[xx], v);
                    queue.push(yy * W + xx);
                }
            }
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
