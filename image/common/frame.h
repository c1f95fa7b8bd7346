// Argument-check frame and row addressing shared by the image primitives.
//
// Every image function validates its arguments in a fixed order before it
// touches memory. The usual order is: pointers (1), region size (2), steps
// below one byte (600), steps that are not a whole number of elements (602),
// steps shorter than a row of the region (603). Each of these tests is a step
// of its own below, so that a family whose order differs (an extra pointer
// tested between 600 and 602, an operation argument tested after 600, ...)
// lists the steps in its own order through first_failure() and inserts its
// own tests where they belong. The first failing test decides the status.
//
// Row lengths and row offsets are formed in 64 bits: width x channels x
// element size can exceed INT_MAX for a hostile width, and row r of an image
// lies r x step bytes from its start, which wraps in 32 bits for large images.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "daxo_image.h"

namespace daxo::image {

// Description of one image argument as the checks see it.
struct ImageShape {
    const void* ptr;     // first element of the region
    int step;            // bytes between row starts
    int elem_size;       // bytes per element (1, 2 or 4)
    int channels;        // elements per pixel in this image's layout
};

// Bytes one row of `width` pixels occupies in an image of the given shape.
inline std::int64_t row_bytes(std::int64_t width, const ImageShape& img) {
    return width * img.channels * img.elem_size;
}
inline std::int64_t row_bytes(DaxoiSize roi, const ImageShape& img) { return row_bytes(roi.width, img); }

// ---- the check steps -------------------------------------------------------

// Pointers: 1 when any of them is NULL.
template <class... P>
inline DaxoStatus check_pointers(const P*... p) {
    return ((p == nullptr) || ...) ? DAXO_STS_NULL_PTR_ERR : DAXO_STS_NO_ERR;
}

// Size: 2 when a width or height of any of the sizes is below 1.
template <class... S>
inline DaxoStatus check_sizes(const S&... size) {
    return ((size.width < 1 || size.height < 1) || ...) ? DAXO_STS_SIZE_ERR : DAXO_STS_NO_ERR;
}

// Steps below one byte: 600.
template <class... I>
inline DaxoStatus check_steps_positive(I... step) {
    static_assert((std::is_same_v<I, int> && ...));
    return ((step < 1) || ...) ? DAXO_STS_STEP_ERR : DAXO_STS_NO_ERR;
}

// Alignment: 602 when a step is not a multiple of its own image's element
// size. One-byte images are never refused here.
template <class... I>
inline DaxoStatus check_step_alignment(const I&... img) {
    return ((img.elem_size > 1 && img.step % img.elem_size != 0) || ...) ? DAXO_STS_STEP_ALIGN_ERR
                                                                            : DAXO_STS_NO_ERR;
}

// Row length: 603 when a step is shorter than a row of `width` pixels of its
// image. The products are formed in 64 bits.
template <class... I>
inline DaxoStatus check_row_lengths(std::int64_t width, const I&... img) {
    return ((std::int64_t{img.step} < row_bytes(width, img)) || ...) ? DAXO_STS_STEP_SIZE_ERR
                                                                       : DAXO_STS_NO_ERR;
}

// Runs the checks in the order given and returns the first failing status,
// or 0. A check is either a status already computed (the simple tests have
// no side effect and cannot fault, so they may be evaluated up front) or a
// callable returning a status, which runs only when every earlier check has
// passed: use that form for a test that dereferences an argument (a plane
// pointer array, a channel-order array), which must not run while its own
// pointer is still unchecked.
namespace frame_detail {
template <class C>
inline DaxoStatus run_check(C&& c) {
    if constexpr (std::is_invocable_v<C>) return c();
    else return c;
}
}  // namespace frame_detail

template <class... C>
inline DaxoStatus first_failure(C&&... check) {
    DaxoStatus st = DAXO_STS_NO_ERR;
    (void)(((st = frame_detail::run_check(check)) == DAXO_STS_NO_ERR) && ...);
    return st;
}

// The checks of a one-source, one-destination image function, in the usual
// order.
inline DaxoStatus check_src_dst(const ImageShape& src, const ImageShape& dst, DaxoiSize roi) {
    return first_failure(check_pointers(src.ptr, dst.ptr), check_sizes(roi),
                         check_steps_positive(src.step, dst.step), check_step_alignment(src, dst),
                         check_row_lengths(roi.width, src, dst));
}

// ---- regions that share memory ---------------------------------------------

// The bytes an image region covers: `rows` rows of `row` bytes, `step` bytes
// apart, from `ptr` (every count at least 1).
struct Region {
    const void* ptr;
    std::int64_t step, row, rows;
};

// True when two regions share a byte. The test is exact: each row of `a` is
// matched by division against the rows of `b` that could reach it, so rows
// interleaved in each other's gaps are apart. Offsets are 64-bit.
inline bool regions_meet(const Region& a, const Region& b) {
    const std::int64_t d = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(b.ptr) -
                                                     reinterpret_cast<std::uintptr_t>(a.ptr));  // b's start, from a's
    if (d >= (a.rows - 1) * a.step + a.row || -d >= (b.rows - 1) * b.step + b.row) return false;
    const auto floor_div = [](std::int64_t x, std::int64_t y) { return x / y - ((x % y != 0) && ((x < 0) != (y < 0))); };
    for (std::int64_t i = 0; i < a.rows; ++i) {
        const std::int64_t x0 = i * a.step, x1 = x0 + a.row;  // row i of a
        // rows j of b with d + j * b.step < x1 and d + j * b.step + b.row > x0
        const std::int64_t lo = floor_div(x0 - d - b.row, b.step) + 1, hi = floor_div(x1 - d - 1, b.step);
        if (std::max<std::int64_t>(lo, 0) <= std::min(hi, b.rows - 1)) return true;
    }
    return false;
}

// 625 when the destination region shares a byte with any of the sources.
template <class... R>
inline DaxoStatus check_regions_apart(const Region& dst, const R&... src) {
    return (regions_meet(dst, src) || ...) ? DAXO_STS_IN_PLACE_ERR : DAXO_STS_NO_ERR;
}

// ---- row addressing --------------------------------------------------------

// Start of row r of an image; the offset is computed in 64 bits.
template <class T>
inline T* row_at(T* base, std::int64_t step, std::int64_t r) {
    using Byte = std::conditional_t<std::is_const_v<T>, const unsigned char, unsigned char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(base) + step * r);
}

// Calls row(srcRow, dstRow) for rows 0 .. height-1 in order.
template <class S, class D, class RowFn>
inline void for_each_row(const S* src, int srcStep, D* dst, int dstStep, DaxoiSize roi, RowFn&& row) {
    for (int r = 0; r < roi.height; ++r) row(row_at(src, srcStep, r), row_at(dst, dstStep, r));
}

}  // namespace daxo::image
