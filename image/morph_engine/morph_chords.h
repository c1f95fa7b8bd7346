// Chord table kernels: a flat-mask erosion (op = min) or dilation (op = max)
// one output row at a time over a bordered working image.
//
// Table invariant after build or roll for output row r: for every y in
// [minY, maxY] and ladder row k, S[y][k][p x C + c] is op over the ladder[k]
// image elements (r + top + y, left + minX + p + t, c), 0 <= t < ladder[k],
// for 0 <= p <= width + xSpan - ladder[k]. Emit then gives output pixel
// (x, r) as op over every chord of the table value at (c.y, c.ladderIndex,
// x + c.x - minX). Ladder row 0 is the image row itself (no copy).
//
// The image element (i, j, c) lies at pSrc + i x srcStride + j x C + c; strides
// count elements, width/top/left count pixels. Callers guarantee a non-empty
// chord set, a table built for the same element type with the set's ladder,
// row count and x span, width <= the table's roiWidth, and a working image
// that covers every row and column read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace daxo::image::morph {

namespace chords_detail {

// The ladder of a 3-pixel run (1, 2, 3) in one pass over ladder row 0; false
// for any other ladder or a row too short.
template <class T, int C, MorphOp op>
inline bool ladder_windows(T** entry, const MorphChordSet& set, std::ptrdiff_t rowLen) noexcept {
    if (set.ladderCount == 3 && set.ladder[1] == 2 && set.ladder[2] == 3)
        return morph_row_windows<T, op, 2, 3>(entry + 1, entry[0], rowLen, C);
    return false;
}

// Ladder rows of one mask row from the image row at `src` (pixel left + minX).
// Ladder row 0 is that image row itself (the entry points at the working
// image, so a roll copies nothing), or with ownRow0 a copy in the entry's own
// row of the table block, which directly follows its ladderCount pointers
// (for a caller that writes its output rows into the working image).
template <class T, int C, MorphOp op, bool ownRow0>
inline void fill_entry(T** entry, const T* src, const MorphChordSet& set, std::ptrdiff_t rowLen) noexcept {
    if constexpr (ownRow0) {
        entry[0] = reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(entry) + sizeof(T*) * set.ladderCount);
        morph_row_copy(entry[0], src, rowLen);
    } else {
        entry[0] = const_cast<T*>(src);
    }
    if (ladder_windows<T, C, op>(entry, set, rowLen)) return;
    for (int k = 1; k < set.ladderCount; ++k) {
        const std::ptrdiff_t d = std::ptrdiff_t(set.ladder[k] - set.ladder[k - 1]) * C;
        morph_ladder_step<T, op>(entry[k], entry[k - 1], entry[k - 1] + d, rowLen - d);
    }
}

template <class T, int C>
inline const T* image_row(const T* pSrc, const MorphChordSet& set, std::ptrdiff_t imageRow, std::ptrdiff_t srcStride,
                          std::ptrdiff_t left) noexcept {
    return pSrc + imageRow * srcStride + (left + set.minX) * C;
}

}  // namespace chords_detail

// Fills every table row for output row `row`.
template <class T, int C, MorphOp op, bool ownRow0 = false>
inline void morph_chord_build(MorphChordTable* pTable, const T* pSrc, const MorphChordSet* pChords, int row, int width,
                              std::ptrdiff_t srcStride, std::ptrdiff_t top, std::ptrdiff_t left) noexcept {
    const std::ptrdiff_t rowLen = (std::ptrdiff_t(width) + pTable->xSpan) * C;
    for (std::ptrdiff_t y = pTable->minY; y <= pTable->maxY; ++y) {
        const T* src = chords_detail::image_row<T, C>(pSrc, *pChords, row + y + top, srcStride, left);
        chords_detail::fill_entry<T, C, op, ownRow0>(morph_table_entry<T>(*pTable, y), src, *pChords, rowLen);
    }
}

// Moves a table filled for row - 1 on to `row`: the entries rotate by
// pointer and only the newly covered image row is laddered.
template <class T, int C, MorphOp op, bool ownRow0 = false>
inline void morph_chord_roll(const T* pSrc, MorphChordTable* pTable, const MorphChordSet* pChords, int row, int width,
                             std::ptrdiff_t srcStride, std::ptrdiff_t top, std::ptrdiff_t left) noexcept {
    const std::ptrdiff_t minY = pTable->minY, maxY = pTable->maxY;
    T** recycled = morph_table_entry<T>(*pTable, minY);
    for (std::ptrdiff_t y = minY; y < maxY; ++y) morph_table_set_entry<T>(*pTable, y, morph_table_entry<T>(*pTable, y + 1));
    morph_table_set_entry<T>(*pTable, maxY, recycled);
    const std::ptrdiff_t rowLen = (std::ptrdiff_t(width) + pTable->xSpan) * C;
    const T* src = chords_detail::image_row<T, C>(pSrc, *pChords, row + maxY + top, srcStride, left);
    chords_detail::fill_entry<T, C, op, ownRow0>(recycled, src, *pChords, rowLen);
}

// ---- rectangles ---------------------------------------------------------------

// The run length of a rectangle: every mask row from minY to maxY holds one
// chord, all starting at minX with one length. 0 for any other set.
inline int morph_rect_length(const MorphChordSet& s) noexcept {
    if (s.count < 1 || s.count != s.maxY - s.minY + 1) return 0;
    const int len = s.chords[0].length;
    for (int i = 0; i < s.count; ++i)
        if (s.chords[i].x != s.minX || s.chords[i].length != len || s.chords[i].y != s.minY + i) return 0;
    return len;
}

namespace chords_detail {

// Output rows 0 .. height-1 of a Len x M rectangle, roll and emit fused: the
// table keeps, in a ring of M rows (the last ladder row of each entry), the
// Len-pixel extrema of the M image rows around the output row; each output
// row pushes the new image row through the window in registers, stores it
// over the oldest ring row and combines it with the other M - 1 in the same
// pass. False (nothing written) when a row is shorter than one vector.
template <class T, MorphOp op, int Len>
inline simd::Vec<T> rect_window(const T* s) noexcept {
    simd::Vec<T> m = simd::load(s);
    for (int t = 1; t < Len; ++t) m = morph_pick<op>(m, simd::load(s + t));
    return m;
}

template <class T, MorphOp op, int Len, int M>
inline bool rect_pass(const T* img, std::ptrdiff_t stride, std::ptrdiff_t top, std::ptrdiff_t left,
                      MorphChordTable* table, const MorphChordSet* set, T* dst, std::ptrdiff_t dstStride, int width,
                      int height) noexcept {
    constexpr std::ptrdiff_t n = simd::Vec<T>::lanes;
    const std::ptrdiff_t len = width;
    if (len < n) return false;
    const std::ptrdiff_t last = len - n;  // every vector of a row, the last one overlapping (each step is idempotent)
    T* ring[M];
    for (int j = 0; j < M; ++j) ring[j] = morph_table_entry<T>(*table, set->minY + j)[set->ladderCount - 1];
    const T* src = image_row<T, 1>(img, *set, set->minY + top, stride, left);
    for (int j = 0; j + 1 < M; ++j, src += stride)
        for (std::ptrdiff_t p = 0;; p = p + n < last ? p + n : last) {
            simd::store(ring[j] + p, rect_window<T, op, Len>(src + p));
            if (p == last) break;
        }
    for (int r = 0; r < height; ++r, src += stride) {
        T* fresh = ring[(r + M - 1) % M];
        const T* others[M - 1];
        for (int k = 0; k + 1 < M; ++k) others[k] = ring[(r + k) % M];
        T* d = dst + std::ptrdiff_t(r) * dstStride;
        for (std::ptrdiff_t p = 0;; p = p + n < last ? p + n : last) {
            simd::Vec<T> m = rect_window<T, op, Len>(src + p);
            simd::store(fresh + p, m);
            for (int k = 0; k + 1 < M; ++k) m = morph_pick<op>(m, simd::load(others[k] + p));
            simd::store(d + p, m);
            if (p == last) break;
        }
    }
    return true;
}

}  // namespace chords_detail

// The 3 x 3 rectangle of one-channel images by the fused pass; false for
// other sets and layouts.
template <class T, int C, MorphOp op>
inline bool morph_rect_pass(const T* img, std::ptrdiff_t stride, std::ptrdiff_t top, std::ptrdiff_t left,
                            MorphChordTable* table, const MorphChordSet* set, T* dst, std::ptrdiff_t dstStride,
                            int width, int height) noexcept {
    if constexpr (C == 1) {
        if (set->count == 3 && morph_rect_length(*set) == 3)
            return chords_detail::rect_pass<T, op, 3, 3>(img, stride, top, left, table, set, dst, dstStride, width,
                                                         height);
    }
    return false;
}

// The plain last step of an emit: combine the last chord's row into the
// output row.
struct MorphCombineLast {};

// Writes output row `row`: `width` pixels at pDst + row x dstStride. With a
// `last` other than MorphCombineLast, last(D, R, len) folds the last chord's
// table row R into the output row D instead of the plain combine (the fused
// subtraction of the top-hat, black-hat and gradient).
template <class T, int C, MorphOp op, class Last = MorphCombineLast>
inline void morph_chord_emit(T* pDst, const MorphChordTable* pTable, const MorphChordSet* pChords, int row, int width,
                             std::ptrdiff_t dstStride, Last last = {}) noexcept {
    T* dst = pDst + std::ptrdiff_t(row) * dstStride;
    const std::ptrdiff_t len = std::ptrdiff_t(width) * C;
    const MorphChord* c = pChords->chords;
    const int n = pChords->count;
    auto table_row = [&](const MorphChord& ch) {
        return morph_table_entry<T>(*pTable, ch.y)[ch.ladderIndex] + std::ptrdiff_t(ch.x - pChords->minX) * C;
    };
    constexpr bool plain = std::is_same_v<Last, MorphCombineLast>;
    // The chords before the last one (all of them for the plain emit), folded
    // in groups in one pass each; a later group takes the row so far as input.
    const int body = plain ? n : n - 1;
    constexpr int kGroup = 24;
    const T* rows[kGroup + 1];
    int done = 0;
    while (done < (body > 0 ? body : 1)) {
        int k = 0;
        if (done > 0) rows[k++] = dst;
        const int take = std::min(kGroup, (body > 0 ? body : 1) - done);
        for (int i = 0; i < take; ++i) rows[k++] = table_row(c[done + i]);
        morph_rows_reduce<T, op>(dst, rows, k, len);
        done += take;
    }
    if constexpr (!plain) last(dst, table_row(c[n - 1]), len);
}

}  // namespace daxo::image::morph
