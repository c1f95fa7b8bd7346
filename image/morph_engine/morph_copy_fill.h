// Source copies into a working image and the border fills around it.
//
// A working image is `top` + rows + `bottom` rows of `stride` elements; the
// border is, for every interior row, the left strip (C x left elements before
// the interior) and the right strip (C x right after it), plus the whole top
// and bottom rows (so the corners belong to the top and bottom rows). Every
// fill writes border elements only.
//
// Steps: element steps for every type (a byte step for 8u and for packed
// 1-bit rows is the same number).
#pragma once

#include <bit>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/simd.h"

namespace daxo::image::morph {

// ---- the working image of a record -------------------------------------------

struct MorphWorkImage {
    void* data;               // first element of the first border row
    std::ptrdiff_t stride;    // elements between row starts
    std::int64_t width;       // interior pixels per row
    std::int64_t height;      // interior rows
};

inline MorphWorkImage morph_work_image(const DaxoiMorphBorderSpec* s) {
    return {s->buffer, s->rowStride, s->roiWidth, s->roiHeight};
}
// The first of the two images of a compound record.
inline MorphWorkImage morph_work_image(const DaxoiMorphAdvSpec* s) {
    return {s->buffer, s->rowStride, s->roiWidth, s->roiHeight};
}
inline MorphWorkImage morph_work_image(const DaxoiMorphGrayState* s) {
    return {s->buffer, s->borderedWidth, s->roiWidth, s->roiHeight};
}

// ---- source copies ---------------------------------------------------------

// Copies the record's roiHeight rows of channels x roiWidth elements from
// src (srcStep elements between rows) into the interior of its working image.
template <class T, class Record>
inline void morph_copy_src(const T* src, const Record* rec, const MorphBorderWidths* w, std::ptrdiff_t srcStep,
                           int channels) noexcept {
    const MorphWorkImage img = morph_work_image(rec);
    T* dst = static_cast<T*>(img.data) + w->top * img.stride + w->left * channels;
    const std::ptrdiff_t len = std::ptrdiff_t(img.width) * channels;
    for (std::int64_t r = 0; r < img.height; ++r) morph_row_copy(dst + r * img.stride, src + r * srcStep, len);
}

// Pixel x of a packed 1-bit row (x may be negative): bit p mod 8 of byte
// floor(p / 8), p = bitOffset + x, as 0 or 1.
inline std::uint8_t morph_bit_at(const std::uint8_t* row, std::int64_t bitOffset, std::int64_t x) noexcept {
    const std::int64_t p = bitOffset + x;
    return std::uint8_t((row[p >> 3] >> (p & 7)) & 1);  // >> on a negative p rounds toward minus infinity
}

// The eight bits of b as eight bytes 0 or 1, bit k in byte k of the result
// as stored (little-endian): the halves, quarters and single bits move apart
// by shifts.
inline std::uint64_t morph_spread_bits(std::uint8_t b) noexcept {
    std::uint64_t x = b;
    x = (x | (x << 28)) & 0x0000000F0000000Fu;
    x = (x | (x << 14)) & 0x0003000300030003u;
    return (x | (x << 7)) & 0x0101010101010101u;
}

// Pixels p0 .. p0 + n - 1 of a packed 1-bit row (p0 may be negative: those
// bits lie in the bytes before the row start) as bytes 0 or 1 at d: bit by
// bit up to a byte boundary, then eight pixels from each whole byte, then the
// last bits. Only the bytes holding those bits are read.
inline void morph_unpack_bits(const std::uint8_t* row, std::int64_t p0, std::int64_t n, std::uint8_t* d) noexcept {
    std::int64_t i = 0;
    for (; i < n && ((p0 + i) & 7) != 0; ++i) d[i] = morph_bit_at(row, p0, i);
    for (; i + 8 <= n; i += 8) {
        static_assert(std::endian::native == std::endian::little);
        const std::uint64_t bytes = morph_spread_bits(row[(p0 + i) >> 3]);
        std::memcpy(d + i, &bytes, sizeof bytes);
    }
    for (; i < n; ++i) d[i] = morph_bit_at(row, p0, i);
}

// Unpacks roiWidth bits per row from bit `bitOffset` on, one byte (0 or 1)
// per pixel. Only the bytes that hold the row's bits are read.
template <class Record>
inline void morph_copy_src_1u(const std::uint8_t* src, int bitOffset, const Record* rec, const MorphBorderWidths* w,
                              std::ptrdiff_t srcStep) noexcept {
    const MorphWorkImage img = morph_work_image(rec);
    std::uint8_t* dst = static_cast<std::uint8_t*>(img.data) + w->top * img.stride + w->left;
    for (std::int64_t r = 0; r < img.height; ++r) morph_unpack_bits(src + r * srcStep, bitOffset, img.width, dst + r * img.stride);
}

// ---- fill helpers ----------------------------------------------------------

namespace fills_detail {

// `pixels` pixels of C elements at p, each set to value[0 .. C-1]: a run of
// at least one block is stored in blocks of Vec<T>::lanes pixels (C
// registers holding the interleaved pixels; memset for a long run whose bytes
// are all alike), and the rest pixel by pixel.
template <class T, int C>
inline void fill_pixels(T* p, std::int64_t pixels, const T* value) noexcept {
    using V = simd::Vec<T>;
    constexpr std::int64_t L = V::lanes;
    constexpr std::int64_t kMemsetBytes = 64;
    std::int64_t i = 0;
    if (pixels >= L) {
        unsigned char bytes[C * sizeof(T)];
        std::memcpy(bytes, value, sizeof bytes);
        bool alike = true;
        for (unsigned char b : bytes) alike = alike && b == bytes[0];
        const std::size_t runBytes = std::size_t(pixels) * sizeof bytes;
        if (alike && runBytes >= kMemsetBytes) {
            std::memset(p, bytes[0], runBytes);
            return;
        }
        V v[C];
        if constexpr (C == 1) {
            v[0] = simd::dup(value[0]);
        } else {
            T pattern[C * L];
            for (std::int64_t j = 0; j < C * L; ++j) pattern[j] = value[j % C];
            for (int k = 0; k < C; ++k) v[k] = simd::load(pattern + k * L);
        }
        for (; i + L <= pixels; i += L)
            for (int k = 0; k < C; ++k) simd::store(p + i * C + k * L, v[k]);
    }
    for (; i < pixels; ++i)
        for (int c = 0; c < C; ++c) p[i * C + c] = value[c];
}

template <class T>
inline T* image_row(const MorphWorkBuffer* wb, std::int64_t i) noexcept {
    return static_cast<T*>(wb->data) + i * wb->stride;
}

// Every border pixel set to value[0 .. C-1]: the strips row by row, then the
// top rows, then the bottom rows.
template <class T, int C>
inline void fill_border(const MorphBorderWidths* w, const MorphWorkBuffer* wb, const T* value) noexcept {
    for (std::int64_t r = 0; r < wb->rows; ++r) {
        T* row = image_row<T>(wb, w->top + r);
        fill_pixels<T, C>(row, w->left, value);
        fill_pixels<T, C>(row + C * w->left + wb->rowElements, w->right, value);
    }
    const std::int64_t rowPixels = wb->stride / C;
    for (std::int64_t t = 0; t < w->top; ++t) fill_pixels<T, C>(image_row<T>(wb, t), rowPixels, value);
    for (std::int64_t b = 0; b < w->bottom; ++b)
        fill_pixels<T, C>(image_row<T>(wb, w->top + wb->rows + b), rowPixels, value);
}

}  // namespace fills_detail

// ---- default and constant fills -------------------------------------------

// The value that never wins a pass: the type minimum before a dilation
// (MORPH_FILL_MIN), the maximum before an erosion (MORPH_FILL_MAX); the
// finite float extremes for 32f.
template <class T>
constexpr T morph_type_extreme(MorphFillKind kind) noexcept {
    if constexpr (std::is_floating_point_v<T>) return kind == MORPH_FILL_MIN ? -std::numeric_limits<T>::max()
                                                                            : std::numeric_limits<T>::max();
    else return kind == MORPH_FILL_MIN ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// Default fill: the whole border takes the extreme of `kind` in every channel.
template <class T, int C, MorphFillKind kind>
inline void morph_border_fill_default(const MorphBorderWidths* w, const MorphWorkBuffer* wb) noexcept {
    T value[C];
    for (int c = 0; c < C; ++c) value[c] = morph_type_extreme<T>(kind);
    fills_detail::fill_border<T, C>(w, wb, value);
}

// Constant fill: channel c of every border pixel takes value[c].
template <class T, int C>
inline void morph_border_const(const MorphBorderWidths* w, const T* value, const MorphWorkBuffer* wb) noexcept {
    fills_detail::fill_border<T, C>(w, wb, value);
}

// Border values of the one-channel constant fills: the low 8 or 16 bits of
// an int; for a 1-bit image 1 when those 8 bits are not all zero.
inline std::uint8_t morph_const_value_1u(int v) noexcept { return (v & 0xFF) != 0 ? 1 : 0; }
inline std::uint8_t morph_const_value_8u(int v) noexcept { return std::uint8_t(v & 0xFF); }
inline std::uint16_t morph_const_value_16u(int v) noexcept { return std::uint16_t(v & 0xFFFF); }
inline std::int16_t morph_const_value_16s(int v) noexcept { return std::int16_t(std::uint16_t(v & 0xFFFF)); }

// ---- replicate fills -----------------------------------------------------------

namespace fills_detail {

// Strips from edge(r, &first, &last) (pointers to the C elements of the
// first and last interior pixel of row r), then top and bottom rows as
// copies of the first and last interior image row.
template <class T, int C, class Edge>
inline void replicate(const MorphBorderWidths* w, const MorphWorkBuffer* wb, Edge edge) noexcept {
    if (wb->rows < 1) return;
    for (std::int64_t r = 0; r < wb->rows; ++r) {
        T* row = image_row<T>(wb, w->top + r);
        const T* first;
        const T* last;
        edge(r, row + C * w->left, &first, &last);
        T v0[C], v1[C];
        for (int c = 0; c < C; ++c) {
            v0[c] = first[c];
            v1[c] = last[c];
        }
        fill_pixels<T, C>(row, w->left, v0);
        fill_pixels<T, C>(row + C * w->left + wb->rowElements, w->right, v1);
    }
    const std::size_t rowBytes = std::size_t(wb->stride) * sizeof(T);
    const T* firstRow = image_row<T>(wb, w->top);
    const T* lastRow = image_row<T>(wb, w->top + wb->rows - 1);
    for (std::int64_t t = 0; t < w->top; ++t) std::memcpy(image_row<T>(wb, t), firstRow, rowBytes);
    for (std::int64_t b = 0; b < w->bottom; ++b)
        std::memcpy(image_row<T>(wb, w->top + wb->rows + b), lastRow, rowBytes);
}

template <class T, int C>
inline void replicate_interior(const MorphBorderWidths* w, const MorphWorkBuffer* wb) noexcept {
    replicate<T, C>(w, wb, [wb](std::int64_t, const T* interior, const T** first, const T** last) {
        *first = interior;
        *last = interior + wb->rowElements - C;
    });
}

}  // namespace fills_detail

// Replicate fill: every border pixel repeats the nearest interior pixel;
// the channel count comes from the descriptor (1, 3 or 4).
template <class T>
inline void morph_border_replicate(const MorphBorderWidths* w, const MorphWorkBuffer* wb) noexcept {
    switch (wb->channels) {
        case 3: fills_detail::replicate_interior<T, 3>(w, wb); break;
        case 4: fills_detail::replicate_interior<T, 4>(w, wb); break;
        default: fills_detail::replicate_interior<T, 1>(w, wb); break;
    }
}

// The double one-channel form: the strip values of interior row r come from
// the source row r (srcStep elements apart) instead of the working image.
inline void morph_border_replicate_64f(const double* src, const MorphBorderWidths* w, std::ptrdiff_t srcStep,
                                       const MorphWorkBuffer* wb) noexcept {
    fills_detail::replicate<double, 1>(w, wb, [=](std::int64_t r, const double*, const double** first,
                                                  const double** last) {
        *first = src + r * srcStep;
        *last = src + r * srcStep + wb->rowElements - 1;
    });
}

// ---- in-memory fills -----------------------------------------------------------

namespace fills_detail {

// The flagged sides, in the order left, right, top, bottom. copy(y, x0, n, d)
// copies source pixels x0 .. x0 + n - 1 of source row y (relative to the
// region; negative values reach outside it) to the working-image elements d.
template <class T, int C, class Copy>
inline void inmem(const MorphBorderWidths* w, int flags, const MorphWorkBuffer* wb, Copy copy) noexcept {
    const bool L = flags & 0x40, R = flags & 0x80, Tp = flags & 0x10, B = flags & 0x20;
    const std::int64_t width = wb->rowElements / C;
    for (std::int64_t r = 0; r < wb->rows; ++r) {
        T* row = image_row<T>(wb, w->top + r);
        if (L && w->left > 0) copy(r, -w->left, w->left, row);
        if (R && w->right > 0) copy(r, width, w->right, row + C * w->left + wb->rowElements);
    }
    const std::int64_t x0 = L ? -w->left : 0;
    const std::int64_t x1 = R ? width + w->right : width;  // one past the span
    if (Tp)
        for (std::int64_t t = 0; t < w->top; ++t) copy(t - w->top, x0, x1 - x0, image_row<T>(wb, t) + C * (w->left + x0));
    if (B)
        for (std::int64_t b = 0; b < w->bottom; ++b)
            copy(wb->rows + b, x0, x1 - x0, image_row<T>(wb, w->top + wb->rows + b) + C * (w->left + x0));
}

}  // namespace fills_detail

// In-memory fill: the flagged sides (bits 0x10 top, 0x20 bottom, 0x40 left,
// 0x80 right of `flags`; other bits ignored) come from the caller's image
// around the region, whose first pixel is at src (srcStep elements between
// rows). A top or bottom row spans the left or right border only when that
// side is flagged too.
template <class T, int C>
inline void morph_border_inmem(const T* src, const MorphBorderWidths* w, std::ptrdiff_t srcStep, int flags,
                               const MorphWorkBuffer* wb) noexcept {
    fills_detail::inmem<T, C>(w, flags, wb, [=](std::int64_t y, std::int64_t x0, std::int64_t n, T* d) {
        morph_row_copy(d, src + y * srcStep + x0 * C, n * C);
    });
}

// The packed 1-bit form: pixel x of row y is bit bitOffset + x of that row
// (bits left of the row start lie in the bytes before it).
inline void morph_border_inmem_1u(const std::uint8_t* src, int bitOffset, const MorphBorderWidths* w,
                                  std::ptrdiff_t srcStep, int flags, const MorphWorkBuffer* wb) noexcept {
    fills_detail::inmem<std::uint8_t, 1>(w, flags, wb,
                                         [=](std::int64_t y, std::int64_t x0, std::int64_t n, std::uint8_t* d) {
                                             morph_unpack_bits(src + y * srcStep, bitOffset + x0, n, d);
                                         });
}

}  // namespace daxo::image::morph
