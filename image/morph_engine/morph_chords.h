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

// The ladders of the common small masks (a 2-, 3- or 5-pixel run) in one
// pass over ladder row 0; false for any other ladder or a row too short.
template <class T, int C, MorphOp op>
inline bool ladder_windows(T** entry, const MorphChordSet& set, std::ptrdiff_t rowLen) noexcept {
    const std::int32_t* l = set.ladder;
    switch (set.ladderCount) {
        case 2:
            if (l[1] == 2) return morph_row_windows<T, op, 2>(entry + 1, entry[0], rowLen, C);
            break;
        case 3:
            if (l[1] == 2 && l[2] == 3) return morph_row_windows<T, op, 2, 3>(entry + 1, entry[0], rowLen, C);
            break;
        case 4:
            if (l[1] == 2 && l[2] == 4 && l[3] == 5) return morph_row_windows<T, op, 2, 4, 5>(entry + 1, entry[0], rowLen, C);
            break;
        default: break;
    }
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
