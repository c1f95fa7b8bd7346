// Copy with a wrapped border: destination pixel (x, y) takes source pixel
// ((x - L) mod srcW, (y - T) mod srcH), the source tiling the plane. Each
// destination row of the source band is the periodic extension of its source
// row, written as whole runs of the source row (the first run starts at the
// phase of column 0); the rows above and below are copies of finished rows of
// that band. The in-place forms find the source already at (L, T) and write
// only around it.
#pragma once

#include <cstdint>
#include <cstring>

#include "image/common/frame.h"

namespace daxo::image::wrap_border_detail {

using Byte = std::uint8_t;

// Destination row of `dstW` elements of `es` bytes from one source row of
// `srcW` elements placed at column `left`; with `skipSource` the columns
// left .. left + srcW - 1 already hold it and are not written.
inline void wrap_row(const Byte* s, Byte* d, std::int64_t srcW, std::int64_t dstW, std::int64_t left, int es,
                     bool skipSource) {
    std::int64_t x = 0;
    std::int64_t phase = ((-left) % srcW + srcW) % srcW;
    while (x < dstW) {
        const std::int64_t run = srcW - phase < dstW - x ? srcW - phase : dstW - x;
        if (!(skipSource && x == left)) std::memcpy(d + x * es, s + phase * es, static_cast<std::size_t>(run * es));
        x += run;
        phase = 0;
    }
}

template <class T>
inline DaxoStatus check_wrap(const void* pSrc, int srcStep, const void* pDst, int dstStep, DaxoiSize srcRoi,
                             DaxoiSize dstRoi, int top, int left) {
    constexpr int es = sizeof(T);
    const ImageShape src{pSrc, srcStep, es, 1}, dst{pDst, dstStep, es, 1};
    return first_failure(
        check_pointers(pSrc, pDst), check_sizes(srcRoi, dstRoi),
        (top < 0 || left < 0) ? DAXO_STS_SIZE_ERR : DAXO_STS_NO_ERR,
        std::int64_t{srcRoi.width} + left > dstRoi.width ? DAXO_STS_SIZE_ERR : DAXO_STS_NO_ERR,
        std::int64_t{srcRoi.height} + top > dstRoi.height ? DAXO_STS_SIZE_ERR : DAXO_STS_NO_ERR,
        check_steps_positive(srcStep, dstStep), check_step_alignment(src, dst),
        check_row_lengths(dstRoi.width, dst), check_row_lengths(srcRoi.width, src));
}

// `s` is the source's first pixel; `d` the destination's. In place, `s`
// lies inside `d` at (left, top) with the same step.
template <class T>
inline void wrap_image(const Byte* s, int srcStep, Byte* d, int dstStep, DaxoiSize srcRoi, DaxoiSize dstRoi, int top,
                       int left, bool inPlace) {
    constexpr int es = sizeof(T);
    for (std::int64_t j = 0; j < srcRoi.height; ++j)
        wrap_row(row_at(s, srcStep, j), row_at(d, dstStep, top + j), srcRoi.width, dstRoi.width, left, es, inPlace);
    const std::size_t rowBytes = static_cast<std::size_t>(std::int64_t{dstRoi.width} * es);
    const std::int64_t srcH = srcRoi.height;
    for (std::int64_t y = 0; y < dstRoi.height; ++y) {
        if (y >= top && y < top + srcH) continue;
        const std::int64_t from = top + (((y - top) % srcH) + srcH) % srcH;
        std::memcpy(row_at(d, dstStep, y), row_at(d, dstStep, from), rowBytes);
    }
}

// Out of place. A source lying exactly where the in-place form keeps it (at
// (left, top) of the destination, one step) is served as that form; any other
// destination sharing a byte with the source gives 625, since the rows are
// written while later ones still read it.
template <class T>
inline DaxoStatus copy_wrap_border(const T* pSrc, int srcStep, DaxoiSize srcRoi, T* pDst, int dstStep,
                                   DaxoiSize dstRoi, int top, int left) {
    const DaxoStatus st = check_wrap<T>(pSrc, srcStep, pDst, dstStep, srcRoi, dstRoi, top, left);
    if (st != DAXO_STS_NO_ERR) return st;
    constexpr std::int64_t es = sizeof(T);
    const auto at = reinterpret_cast<std::uintptr_t>(pDst) + std::uintptr_t(std::int64_t{top} * dstStep + left * es);
    const bool inPlace = srcStep == dstStep && reinterpret_cast<std::uintptr_t>(pSrc) == at;
    if (!inPlace)
        if (const DaxoStatus ov = check_regions_apart(Region{pDst, dstStep, dstRoi.width * es, dstRoi.height},
                                                      Region{pSrc, srcStep, srcRoi.width * es, srcRoi.height}))
            return ov;
    wrap_image<T>(reinterpret_cast<const Byte*>(pSrc), srcStep, reinterpret_cast<Byte*>(pDst), dstStep, srcRoi, dstRoi,
                  top, left, inPlace);
    return DAXO_STS_NO_ERR;
}

template <class T>
inline DaxoStatus copy_wrap_border_inplace(T* pSrcDst, int step, DaxoiSize srcRoi, DaxoiSize dstRoi, int top,
                                           int left) {
    const DaxoStatus st = check_wrap<T>(pSrcDst, step, pSrcDst, step, srcRoi, dstRoi, top, left);
    if (st != DAXO_STS_NO_ERR) return st;
    Byte* s = reinterpret_cast<Byte*>(pSrcDst);
    Byte* d = s - std::int64_t{top} * step - std::int64_t{left} * std::int64_t{sizeof(T)};
    wrap_image<T>(s, step, d, step, srcRoi, dstRoi, top, left, true);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::wrap_border_detail
