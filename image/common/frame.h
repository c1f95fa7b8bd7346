// Argument-check frame and row addressing shared by the image primitives.
//
// Every image function validates its arguments in one fixed order before it
// touches memory: pointers (1), region size (2), steps below one byte (600),
// steps that are not a whole number of elements (602), steps shorter than a
// row of the region (603). The first failing test decides the status.
//
// Row lengths and row offsets are formed in 64 bits: width x channels x
// element size can exceed INT_MAX for a hostile width, and row r of an image
// lies r x step bytes from its start, which wraps in 32 bits for large images.
#pragma once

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

// Bytes one row of the region occupies in an image of the given shape.
inline std::int64_t row_bytes(DaxoiSize roi, const ImageShape& img) {
    return std::int64_t{roi.width} * img.channels * img.elem_size;
}

// The checks of a one-source, one-destination image function, in order.
// The alignment test (602) applies to each step on its own, against the
// element size of its own image; one-byte images are never tested there.
inline DaxoStatus check_src_dst(const ImageShape& src, const ImageShape& dst, DaxoiSize roi) {
    if (src.ptr == nullptr || dst.ptr == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (roi.width < 1 || roi.height < 1) return DAXO_STS_SIZE_ERR;
    if (src.step < 1 || dst.step < 1) return DAXO_STS_STEP_ERR;
    if ((src.elem_size > 1 && src.step % src.elem_size != 0) ||
        (dst.elem_size > 1 && dst.step % dst.elem_size != 0))
        return DAXO_STS_STEP_ALIGN_ERR;
    if (std::int64_t{src.step} < row_bytes(roi, src) || std::int64_t{dst.step} < row_bytes(roi, dst))
        return DAXO_STS_STEP_SIZE_ERR;
    return DAXO_STS_NO_ERR;
}

// Start of row r of an image; the offset is computed in 64 bits.
template <class T>
inline T* row_at(T* base, int step, int r) {
    using Byte = std::conditional_t<std::is_const_v<T>, const unsigned char, unsigned char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(base) + std::ptrdiff_t{step} * r);
}

// Calls row(srcRow, dstRow) for rows 0 .. height-1 in order.
template <class S, class D, class RowFn>
inline void for_each_row(const S* src, int srcStep, D* dst, int dstStep, DaxoiSize roi, RowFn&& row) {
    for (int r = 0; r < roi.height; ++r) row(row_at(src, srcStep, r), row_at(dst, dstStep, r));
}

}  // namespace daxo::image
