// The morphology operations with border: argument checks in each member's
// order, the border drivers (single pass, first and second pass of the
// compound operations) and the chord-engine passes.
//
// Every operation copies the source region into the record's first
// bordered image, completes its border, and runs the chord engine row by
// row; the compound operations then border the intermediate image and run
// a second pass. Nothing is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "daxo_image.h"
#include "image/morph_engine/morph_engine.h"

namespace daxo::image::morph {

// ---- border drivers ------------------------------------------------------------

enum class BorderPass {
    single,  // dilation and erosion: side flags 0xF0
    first,   // compound operations, image 1: sides of 0xF0 and 0xF00 combined
    second,  // compound operations, intermediate image: every side made
};

namespace ops_detail {

// Index of x within lo .. hi by replication (clamp) or by periodic mirror
// about the end pixels (which are not repeated).
inline std::int64_t clamp_index(std::int64_t x, std::int64_t lo, std::int64_t hi) {
    return x < lo ? lo : x > hi ? hi : x;
}
inline std::int64_t mirror_index(std::int64_t x, std::int64_t lo, std::int64_t hi) {
    const std::int64_t n = hi - lo + 1;
    if (n == 1) return lo;
    const std::int64_t p = 2 * n - 2;
    std::int64_t m = (x - lo) % p;
    if (m < 0) m += p;
    return m < n ? lo + m : lo + p - m;
}

// Makes every border pixel outside the data range (the region widened by the
// sides flagged in memory) from the data range: first along each data row,
// then whole rows.
template <class T, int C, bool mirror>
void extend_border(const MorphBorderWidths* w, const MorphWorkBuffer* wb, int sides) {
    auto map = [](std::int64_t x, std::int64_t lo, std::int64_t hi) {
        return mirror ? mirror_index(x, lo, hi) : clamp_index(x, lo, hi);
    };
    const std::int64_t H = wb->rows, W = wb->rowElements / C;
    const std::int64_t loR = (sides & 0x10) ? -w->top : 0, hiR = (sides & 0x20) ? H - 1 + w->bottom : H - 1;
    const std::int64_t loC = (sides & 0x40) ? -w->left : 0, hiC = (sides & 0x80) ? W - 1 + w->right : W - 1;
    T* data = static_cast<T*>(wb->data);
    auto row = [&](std::int64_t r) { return data + (r + w->top) * wb->stride + w->left * C; };
    for (std::int64_t r = loR; r <= hiR; ++r) {
        T* p = row(r);
        for (std::int64_t c = -w->left; c < loC; ++c) std::memcpy(p + c * C, p + map(c, loC, hiC) * C, sizeof(T) * C);
        for (std::int64_t c = hiC + 1; c < W + w->right; ++c)
            std::memcpy(p + c * C, p + map(c, loC, hiC) * C, sizeof(T) * C);
    }
    const std::size_t rowBytes = std::size_t(wb->stride) * sizeof(T);
    for (std::int64_t r = -w->top; r < loR; ++r) std::memcpy(row(r) - w->left * C, row(map(r, loR, hiR)) - w->left * C, rowBytes);
    for (std::int64_t r = hiR + 1; r < H + w->bottom; ++r)
        std::memcpy(row(r) - w->left * C, row(map(r, loR, hiR)) - w->left * C, rowBytes);
}

template <class T, int C>
int fill_default(const MorphBorderWidths* w, const MorphWorkBuffer* wb) {
    if (wb->fillKind == MORPH_FILL_MIN) morph_border_fill_default<T, C, MORPH_FILL_MIN>(w, wb);
    else if (wb->fillKind == MORPH_FILL_MAX) morph_border_fill_default<T, C, MORPH_FILL_MAX>(w, wb);
    else return DAXO_STS_BORDER_TYPE_ERR;
    return DAXO_STS_NO_ERR;
}

}  // namespace ops_detail

// Completes the border of the working image `wb` by its border type.
// inmem(sides) copies the sides flagged in `sides` (bits 0x10..0x80) from the
// caller's image; `value` holds the C border values of the constant kind.
// The binary images take no mirror (withMirror false). Returns 0 or 610
// (nothing written).
template <class T, int C, BorderPass pass, bool withMirror = true, class InMem>
int morph_border_apply_with(InMem inmem, const MorphBorderWidths* w, const MorphWorkBuffer* wb, const T* value) {
    const int t = wb->borderType;
    int sides = 0;
    if constexpr (pass == BorderPass::second) {
        if (t == 0xF0 || t == 0xF00) return ops_detail::fill_default<T, C>(w, wb);
    } else {
        sides = t & 0xF0;
        if constexpr (pass == BorderPass::first) sides |= (t & 0xF00) >> 4;
        const bool whole = (t & 0xF0) == 0xF0 || (pass == BorderPass::first && (t & 0xF00) == 0xF00);
        if (whole) {
            inmem(0xF0);
            return DAXO_STS_NO_ERR;
        }
    }
    auto from_memory = [&] {
        if (sides != 0) inmem(sides);
    };
    switch (t & 0xF) {
        case 1:
            from_memory();
            ops_detail::extend_border<T, C, false>(w, wb, sides);
            return DAXO_STS_NO_ERR;
        case 3:
            if (!withMirror) return DAXO_STS_BORDER_TYPE_ERR;
            from_memory();
            ops_detail::extend_border<T, C, true>(w, wb, sides);
            return DAXO_STS_NO_ERR;
        case 5: {
            const int st = ops_detail::fill_default<T, C>(w, wb);
            if (st == DAXO_STS_NO_ERR) from_memory();
            return st;
        }
        case 6:
            morph_border_const<T, C>(w, value, wb);
            from_memory();
            return DAXO_STS_NO_ERR;
        default:
            return DAXO_STS_BORDER_TYPE_ERR;
    }
}

// The drivers of the element images: sides in memory around `src` (srcStep
// elements between rows; not read by the second pass).
template <class T, int C, BorderPass pass>
int morph_border_apply(const T* src, const MorphBorderWidths* w, std::ptrdiff_t srcStep, const MorphWorkBuffer* wb,
                       const T* value) {
    return morph_border_apply_with<T, C, pass>(
        [&](int sides) { morph_border_inmem<T, C>(src, w, srcStep, sides, wb); }, w, wb, value);
}

// ---- chord-engine pass ------------------------------------------------------------

// One erosion or dilation of the bordered image `img` (stride elements per
// row, region at top/left) into `width` x `height` pixels at dst.
template <class T, int C, MorphOp op>
void morph_chord_pass(const T* img, std::ptrdiff_t stride, const MorphBorderWidths& w, MorphChordTable* table,
                      const MorphChordSet* set, T* dst, std::ptrdiff_t dstStride, int width, int height) {
    if (morph_rect_pass<T, C, op>(img, stride, w.top, w.left, table, set, dst, dstStride, width, height)) return;
    morph_chord_build<T, C, op>(table, img, set, 0, width, stride, w.top, w.left);
    morph_chord_emit<T, C, op>(dst, table, set, 0, width, dstStride);
    for (int r = 1; r < height; ++r) {
        morph_chord_roll<T, C, op>(img, table, set, r, width, stride, w.top, w.left);
        morph_chord_emit<T, C, op>(dst, table, set, r, width, dstStride);
    }
}

// ---- checks ----------------------------------------------------------------------

// The member checks that follow the record's pointer test, in each member's
// own order.
enum class MorphCheck : std::uint8_t {
    rowFits,    // 603: a region row longer than either step
    roiMatch,   // 2: the region differs from the record's (width, then height)
    stepAlign,  // 602: a step that is not a whole number of elements
    value,      // 1: a NULL border-value array
};

struct MorphCheckOrder {
    MorphCheck check[4];
    int count;
};

// 8u one-channel members test 603 first, except the flat erosion; the other
// members test the region, 603, then the border values (three and four
// channels) and the alignment (wider than a byte).
template <class T, int C>
constexpr MorphCheckOrder morph_check_order(bool rowFitsFirst) {
    using K = MorphCheck;
    if (sizeof(T) == 1 && C == 1)
        return rowFitsFirst ? MorphCheckOrder{{K::rowFits, K::roiMatch}, 2} : MorphCheckOrder{{K::roiMatch, K::rowFits}, 2};
    if (C == 1) return {{K::roiMatch, K::rowFits, K::stepAlign}, 3};
    if (sizeof(T) == 1) return {{K::roiMatch, K::rowFits, K::value}, 3};
    return {{K::roiMatch, K::rowFits, K::value, K::stepAlign}, 4};
}

template <class T> constexpr int morph_data_type() {
    if constexpr (sizeof(T) == 1) return 1;
    else if constexpr (std::is_same_v<T, std::uint16_t>) return 5;
    else if constexpr (std::is_same_v<T, std::int16_t>) return 7;
    else return 13;
}

// The record (1), its kind (21), its pointers (1), its type and channels (21).
inline DaxoStatus morph_check_record(const DaxoiMorphBorderSpec* s, int dataType, int channels) {
    if (s == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (s->kind != MORPH_KIND_FLAT) return DAXO_STS_SPEC_ID_ERR;
    if (s->mask == nullptr || s->chordSet == nullptr || s->chordTable == nullptr || s->buffer == nullptr)
        return DAXO_STS_NULL_PTR_ERR;
    if (s->dataType != dataType || s->channels != channels) return DAXO_STS_SPEC_ID_ERR;
    return DAXO_STS_NO_ERR;
}
inline DaxoStatus morph_check_record(const DaxoiMorphAdvSpec* s, int dataType, int channels,
                                     bool needRotated = true) {
    if (s == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (s->kind != MORPH_KIND_COMPOUND) return DAXO_STS_SPEC_ID_ERR;
    if (s->mask == nullptr || s->chordSet == nullptr || s->chordTable == nullptr || s->chordTableRotated == nullptr ||
        s->buffer == nullptr || (needRotated && s->chordSetRotated == nullptr))
        return DAXO_STS_NULL_PTR_ERR;
    if (s->dataType != dataType || s->channels != channels) return DAXO_STS_SPEC_ID_ERR;
    return DAXO_STS_NO_ERR;
}

// Checks of a morphology operation with border, up to the trivial-mask test.
// needRotated: the record's rotated chord set is tested too (its rotated
// table always is).
template <class T, int C, class Rec>
DaxoStatus morph_check_args(const T* pSrc, int srcStep, const T* pDst, int dstStep, DaxoiSize roi, const T* value,
                            const Rec* spec, MorphCheckOrder order, bool needRotated = true) {
    if (pSrc == nullptr || pDst == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (roi.width < 1 || roi.height < 1) return DAXO_STS_SIZE_ERR;
    if (srcStep < 1 || dstStep < 1) return DAXO_STS_STEP_ERR;
    DaxoStatus recordStatus;
    if constexpr (std::is_same_v<Rec, DaxoiMorphAdvSpec>)
        recordStatus = morph_check_record(spec, morph_data_type<T>(), C, needRotated);
    else
        recordStatus = morph_check_record(spec, morph_data_type<T>(), C);
    if (recordStatus != DAXO_STS_NO_ERR) return recordStatus;
    const std::int64_t rowBytes = std::int64_t(roi.width) * C * std::int64_t(sizeof(T));
    for (int i = 0; i < order.count; ++i) {
        switch (order.check[i]) {
            case MorphCheck::rowFits:
                if (rowBytes > srcStep || rowBytes > dstStep) return DAXO_STS_STEP_SIZE_ERR;
                break;
            case MorphCheck::roiMatch:
                if (spec->roiWidth != roi.width || spec->roiHeight != roi.height) return DAXO_STS_SIZE_ERR;
                break;
            case MorphCheck::stepAlign:
                if (srcStep % int(sizeof(T)) != 0 || dstStep % int(sizeof(T)) != 0) return DAXO_STS_STEP_ALIGN_ERR;
                break;
            case MorphCheck::value:
                if (value == nullptr) return DAXO_STS_NULL_PTR_ERR;
                break;
        }
    }
    return DAXO_STS_NO_ERR;
}

template <class Rec>
bool morph_mask_trivial(const Rec* s) {
    return s->maskEmpty != 0 || (s->nonzeroCount == 1 && s->anchorSet != 0);
}

template <class Rec>
MorphBorderWidths morph_record_widths(const Rec* s) {
    MorphBorderWidths w;
    morph_border_widths(&w, s->anchorY, s->maskHeight - 1 - s->anchorY, s->anchorX, s->maskWidth - 1 - s->anchorX);
    return w;
}

// The region copy of a trivial mask (the exported copies).
DaxoStatus morph_copy_region(const std::uint8_t* s, int ss, std::uint8_t* d, int ds, DaxoiSize roi, int channels);
DaxoStatus morph_copy_region(const std::uint16_t* s, int ss, std::uint16_t* d, int ds, DaxoiSize roi, int channels);
DaxoStatus morph_copy_region(const std::int16_t* s, int ss, std::int16_t* d, int ds, DaxoiSize roi, int channels);
DaxoStatus morph_copy_region(const float* s, int ss, float* d, int ds, DaxoiSize roi, int channels);

// ---- operations ---------------------------------------------------------------------

constexpr MorphFillKind morph_fill_before(MorphOp op) {
    return op == MorphOp::max ? MORPH_FILL_MIN : MORPH_FILL_MAX;
}
constexpr MorphOp morph_other(MorphOp op) { return op == MorphOp::max ? MorphOp::min : MorphOp::max; }

// Dilation (op = max) or erosion (op = min) with border.
template <class T, int C, MorphOp op>
DaxoStatus morph_flat_border(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roi, int borderType,
                             const T* value, DaxoiMorphBorderSpec* spec, MorphCheckOrder order) {
    DaxoStatus st = morph_check_args<T, C>(pSrc, srcStep, pDst, dstStep, roi, value, spec, order);
    if (st != DAXO_STS_NO_ERR) return st;
    if (morph_mask_trivial(spec)) return morph_copy_region(pSrc, srcStep, pDst, dstStep, roi, C);
    const MorphBorderWidths w = morph_record_widths(spec);
    const std::ptrdiff_t srcStride = srcStep / std::ptrdiff_t(sizeof(T));
    morph_copy_src(pSrc, spec, &w, srcStride, C);
    if (unsigned(borderType) - 1u > 253u) return DAXO_STS_BORDER_TYPE_ERR;
    MorphWorkBuffer wb;
    morph_work_buffer_init(&wb, spec, roi, borderType, morph_fill_before(op), C);
    st = morph_border_apply<T, C, BorderPass::single>(pSrc, &w, srcStride, &wb, value);
    if (st != DAXO_STS_NO_ERR) return st;
    morph_chord_pass<T, C, op>(static_cast<const T*>(spec->buffer), spec->rowStride, w, spec->chordTable,
                               spec->chordSet, pDst, dstStep / std::ptrdiff_t(sizeof(T)), roi.width, roi.height);
    return DAXO_STS_NO_ERR;
}

// Image 1 of a compound record: source copy, border-type range test and the
// first-pass border (fill kind `fill`).
template <class T, int C>
DaxoStatus morph_compound_border(const T* pSrc, int srcStep, DaxoiSize roi, int borderType, const T* value,
                                 DaxoiMorphAdvSpec* spec, const MorphBorderWidths& w, MorphFillKind fill,
                                 MorphWorkBuffer* wb) {
    const std::ptrdiff_t srcStride = srcStep / std::ptrdiff_t(sizeof(T));
    morph_copy_src(pSrc, spec, &w, srcStride, C);
    if (unsigned(borderType) - 1u > 4093u) return DAXO_STS_BORDER_TYPE_ERR;
    morph_adv_work_buffer_init(wb, spec, roi, borderType, fill, C);
    return morph_border_apply<T, C, BorderPass::first>(pSrc, &w, srcStride, wb, value);
}

// The second image of a compound record (the intermediate image).
template <class T>
T* morph_second_image(DaxoiMorphAdvSpec* spec) {
    return static_cast<T*>(spec->buffer) + std::ptrdiff_t(spec->bufferRows) * spec->rowStride;
}

// The first pass of the two-pass operations: checks done, image 1 bordered
// for `first`, which writes the intermediate region; the intermediate image
// is then bordered for a pass of the other operation.
template <class T, int C, MorphOp first>
DaxoStatus morph_compound_first(const T* pSrc, int srcStep, DaxoiSize roi, int borderType, const T* value,
                                DaxoiMorphAdvSpec* spec, const MorphBorderWidths& w) {
    MorphWorkBuffer wb;
    DaxoStatus st =
        morph_compound_border<T, C>(pSrc, srcStep, roi, borderType, value, spec, w, morph_fill_before(first), &wb);
    if (st != DAXO_STS_NO_ERR) return st;
    T* img2 = morph_second_image<T>(spec);
    morph_chord_pass<T, C, first>(static_cast<const T*>(spec->buffer), spec->rowStride, w, spec->chordTable,
                                  spec->chordSet, img2 + w.top * spec->rowStride + w.left * C, spec->rowStride,
                                  roi.width, roi.height);
    wb.data = img2;
    wb.fillKind = morph_fill_before(morph_other(first));
    return morph_border_apply<T, C, BorderPass::second>(nullptr, &w, 0, &wb, value);
}

// Opening (first = min) or closing (first = max) with border.
template <class T, int C, MorphOp first>
DaxoStatus morph_open_close(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roi, int borderType,
                            const T* value, DaxoiMorphAdvSpec* spec, MorphCheckOrder order) {
    DaxoStatus st = morph_check_args<T, C>(pSrc, srcStep, pDst, dstStep, roi, value, spec, order);
    if (st != DAXO_STS_NO_ERR) return st;
    if (morph_mask_trivial(spec)) return morph_copy_region(pSrc, srcStep, pDst, dstStep, roi, C);
    const MorphBorderWidths w = morph_record_widths(spec);
    st = morph_compound_first<T, C, first>(pSrc, srcStep, roi, borderType, value, spec, w);
    if (st != DAXO_STS_NO_ERR) return st;
    const bool rotated = spec->mode == 0;
    morph_chord_pass<T, C, morph_other(first)>(morph_second_image<T>(spec), spec->rowStride, w,
                                               rotated ? spec->chordTableRotated : spec->chordTable,
                                               rotated ? spec->chordSetRotated : spec->chordSet, pDst,
                                               dstStep / std::ptrdiff_t(sizeof(T)), roi.width, roi.height);
    return DAXO_STS_NO_ERR;
}

// The destination region set to zero (the result of a trivial mask for the
// top-hat, black-hat and gradient).
template <class T, int C>
DaxoStatus morph_zero_rows(T* pDst, int dstStep, DaxoiSize roi) {
    for (int r = 0; r < roi.height; ++r)
        std::memset(reinterpret_cast<unsigned char*>(pDst) + std::ptrdiff_t(r) * dstStep, 0,
                    std::size_t(roi.width) * C * sizeof(T));
    return DAXO_STS_NO_ERR;
}

// The lowest result of a top-hat or black-hat element: 0 for the unsigned
// types, -32768 for 16s, and for 32f +0 or, in mode 4, -FLT_MAX.
template <class T>
T morph_hat_lower(int mode) {
    if constexpr (std::is_floating_point_v<T>) return mode == 4 ? -std::numeric_limits<T>::max() : T(0);
    else return std::numeric_limits<T>::min();
}

// Black-hat (first = max: closing minus source) or top-hat (first = min:
// source minus opening) with border. The source elements come from image 1,
// so the destination may be the source.
template <class T, int C, MorphOp first>
DaxoStatus morph_hat(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roi, int borderType, const T* value,
                     DaxoiMorphAdvSpec* spec, MorphCheckOrder order) {
    DaxoStatus st = morph_check_args<T, C>(pSrc, srcStep, pDst, dstStep, roi, value, spec, order);
    if (st != DAXO_STS_NO_ERR) return st;
    if (morph_mask_trivial(spec)) return morph_zero_rows<T, C>(pDst, dstStep, roi);
    const MorphBorderWidths w = morph_record_widths(spec);
    st = morph_compound_first<T, C, first>(pSrc, srcStep, roi, borderType, value, spec, w);
    if (st != DAXO_STS_NO_ERR) return st;
    // Integer members: mode 0 reflects the second pass. 32f: modes 0 and 4
    // reflect it, and mode 4 keeps negative differences.
    const int mode = spec->mode;
    const bool rotated = std::is_floating_point_v<T> ? (mode == 0 || mode == 4) : mode == 0;
    const T lower = morph_hat_lower<T>(mode);
    constexpr MorphOp second = morph_other(first);
    const T* img1 = static_cast<const T*>(spec->buffer);
    const T* img2 = morph_second_image<T>(spec);
    MorphChordTable* table = rotated ? spec->chordTableRotated : spec->chordTable;
    const MorphChordSet* set = rotated ? spec->chordSetRotated : spec->chordSet;
    const std::ptrdiff_t stride = spec->rowStride, dstStride = dstStep / std::ptrdiff_t(sizeof(T));
    const T* source = img1 + w.top * stride + w.left * C;  // the source region as copied
    for (int r = 0; r < roi.height; ++r) {
        if (r == 0) morph_chord_build<T, C, second>(table, img2, set, 0, roi.width, stride, w.top, w.left);
        else morph_chord_roll<T, C, second>(img2, table, set, r, roi.width, stride, w.top, w.left);
        const T* x = source + r * stride;
        morph_chord_emit<T, C, second>(pDst, table, set, r, roi.width, dstStride,
                                       [x, lower](T* d, const T* row, std::ptrdiff_t n) {
                                           // black-hat: closing - source; top-hat: source - opening
                                           morph_combine_sub<T, second, first == MorphOp::min>(d, row, x, n, lower);
                                       });
    }
    return DAXO_STS_NO_ERR;
}

// Gradient with border: dilation minus erosion with the mask itself, both
// from image 1 bordered once. The erosion runs on a view of the rotated
// table re-based to the mask's chords, so the record stays as Init made it.
// (The last template parameter only keeps the members' one-line form.)
template <class T, int C, MorphOp = MorphOp::max>
DaxoStatus morph_gradient(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roi, int borderType,
                          const T* value, DaxoiMorphAdvSpec* spec, MorphCheckOrder order) {
    DaxoStatus st = morph_check_args<T, C>(pSrc, srcStep, pDst, dstStep, roi, value, spec, order, false);
    if (st != DAXO_STS_NO_ERR) return st;
    if (morph_mask_trivial(spec)) return morph_zero_rows<T, C>(pDst, dstStep, roi);
    const MorphBorderWidths w = morph_record_widths(spec);
    MorphWorkBuffer wb;
    st = morph_compound_border<T, C>(pSrc, srcStep, roi, borderType, value, spec, w, MORPH_FILL_NONE, &wb);
    if (st != DAXO_STS_NO_ERR) return st;
    MorphChordTable erosion = morph_table_view(*spec->chordTableRotated, *spec->chordSet);
    const T* img1 = static_cast<const T*>(spec->buffer);
    T* scratch = morph_second_image<T>(spec);
    const MorphChordSet* set = spec->chordSet;
    const std::ptrdiff_t stride = spec->rowStride, dstStride = dstStep / std::ptrdiff_t(sizeof(T));
    const T unbounded = std::is_floating_point_v<T> ? -std::numeric_limits<T>::infinity() : T(0);
    for (int r = 0; r < roi.height; ++r) {
        if (r == 0) {
            morph_chord_build<T, C, MorphOp::max>(spec->chordTable, img1, set, 0, roi.width, stride, w.top, w.left);
            morph_chord_build<T, C, MorphOp::min>(&erosion, img1, set, 0, roi.width, stride, w.top, w.left);
        } else {
            morph_chord_roll<T, C, MorphOp::max>(img1, spec->chordTable, set, r, roi.width, stride, w.top, w.left);
            morph_chord_roll<T, C, MorphOp::min>(img1, &erosion, set, r, roi.width, stride, w.top, w.left);
        }
        morph_chord_emit<T, C, MorphOp::min>(scratch, &erosion, set, r, roi.width, stride);
        const T* e = scratch + r * stride;
        morph_chord_emit<T, C, MorphOp::max>(pDst, spec->chordTable, set, r, roi.width, dstStride,
                                             [e, unbounded](T* d, const T* row, std::ptrdiff_t n) {
                                                 morph_combine_sub<T, MorphOp::max, false>(d, row, e, n, unbounded);
                                             });
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::morph
