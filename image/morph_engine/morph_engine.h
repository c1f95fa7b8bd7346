// The morphology engine: the records that the morphology Init functions
// build (flat, compound, grey-level and reconstruction), the chord
// decomposition of a flat mask, the row kernels, the chord table kernels, the
// working-image descriptors, the source copies and the border fills.
//
// Nothing here is exported; the morphology operations include this header and
// drive the engine in this order for every image: border widths, source copy,
// descriptor, border fills, then build + emit for output row 0 and roll + emit
// for every further row.
//
// One rule for every float element: the IEEE 754-2019 minimum and maximum
// (a NaN in either operand gives a NaN, -0 counts below +0), the platform's
// min/max, in the vector blocks and in the tails alike. Integer elements take
// the exact minimum or maximum.
//
// Element offsets, strides and lengths are 64-bit (ptrdiff_t); widths, `top`
// and `left` count pixels and are multiplied by the channel count inside.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "daxo_image.h"

namespace daxo::image::morph {

// ---- records ---------------------------------------------------------------

// One maximal horizontal run of non-zero bytes of the odd mask copy.
struct MorphChord {
    std::int32_t x;            // first column minus anchorX
    std::int32_t y;            // row minus anchorY
    std::int32_t length;       // bytes in the run, at least 1
    std::int32_t ladderIndex;  // ladder[ladderIndex] == length
};

struct MorphChordSet {
    MorphChord* chords;        // sorted by (y, x)
    std::int32_t count;
    std::int32_t capacity;
    std::int32_t* ladder;      // null while the set has no chord
    std::int32_t ladderCount;  // 0 for an empty mask
    std::int32_t minX, maxX;   // smallest x, largest x + length - 1
    std::int32_t minY, maxY;
};

// Rows of running extrema per mask row. Only the slot of the record's element
// type is set (and only when ladderCount > 0): S = slot as T***, S[y] for
// minY <= y <= maxY is the array of ladderCount row pointers of mask row y and
// S[y][k] a row of (roiWidth + xSpan) x channels elements. The slot holds the
// block start moved back by minY pointer positions.
struct MorphChordTable {
    void* rows8u;
    void* rows16u;
    void* rows16s;
    void* rows32f;
    std::int32_t minY, maxY;
    std::int32_t ladderCount;
    std::int32_t roiWidth;
    std::int32_t xSpan;
};

// What a record was built for, so an operation can refuse a record of
// another member.
enum MorphRecordKind : std::int32_t {
    MORPH_KIND_FLAT = 0x4D464C54,      // DaxoiMorphBorderSpec
    MORPH_KIND_COMPOUND = 0x4D414456,  // DaxoiMorphAdvSpec
    MORPH_KIND_GRAY = 0x4D475259,      // DaxoiMorphGrayState
    MORPH_KIND_RECONSTRUCT = 0x4D524543,
};

enum MorphFillKind : std::int32_t { MORPH_FILL_NONE = 0, MORPH_FILL_MIN = 1, MORPH_FILL_MAX = 2 };

enum class MorphOp { min, max };  // erosion, dilation

}  // namespace daxo::image::morph

// The public records (incomplete types in daxo_image.h).
// Every record starts with its kind, so a record of another kind (or another
// library's record) is refused before any other field is read.
struct DaxoiMorphBorderSpec {
    std::int32_t kind;                   // MORPH_KIND_FLAT
    std::int32_t roiWidth, roiHeight;
    std::int32_t maskWidth, maskHeight;  // the caller's sizes OR 1
    std::uint8_t* mask;                  // odd copy; an even mask lies bottom-right
    daxo::image::morph::MorphChordSet* chordSet;
    daxo::image::morph::MorphChordTable* chordTable;
    std::int32_t anchorX, anchorY;       // maskWidth / 2, maskHeight / 2
    std::int32_t rowStride;              // channels x (roiWidth + maskWidth - 1)
    std::int32_t bufferRows;             // roiHeight + maskHeight - 1
    std::int32_t maskEmpty, anchorSet, nonzeroCount;
    void* buffer;                        // bufferRows x rowStride elements, zeroed
    // What the record was built for.
    std::int32_t dataType;               // 1, 5, 7 or 13
    std::int32_t channels;               // 1, 3 or 4
    std::int32_t bitImage;               // 1 when made by the 1u Init
};

struct DaxoiMorphAdvSpec {
    std::int32_t kind;                   // MORPH_KIND_COMPOUND
    std::int32_t roiWidth, roiHeight;
    std::int32_t maskWidth, maskHeight;
    std::uint8_t* mask;
    daxo::image::morph::MorphChordSet* chordSet;
    daxo::image::morph::MorphChordSet* chordSetRotated;  // the mask turned by 180 degrees
    daxo::image::morph::MorphChordTable* chordTable;
    daxo::image::morph::MorphChordTable* chordTableRotated;
    std::int32_t mode;                   // 0, 1 or 4
    std::int32_t anchorX, anchorY;
    std::int32_t rowStride;
    std::int32_t bufferRows;
    std::int32_t maskEmpty, anchorSet, nonzeroCount;
    void* buffer;                        // two images of bufferRows x rowStride elements
    std::int32_t dataType;
    std::int32_t channels;
    std::int32_t bitImage;
};

struct DaxoiMorphGrayState {
    std::int32_t kind;                   // MORPH_KIND_GRAY
    std::int32_t roiWidth, roiHeight;
    std::int32_t maskWidth, maskHeight;  // the caller's, even sizes kept
    const void* maskValues;              // caller's int32 (8u) or float (32f) values, kept by address
    void* buffer;                        // borderedWidth x borderedHeight elements
    DaxoiPoint anchor;
    std::int32_t borderedWidth;          // roiWidth + maskWidth - 1, the row stride
    std::int32_t borderedHeight;         // roiHeight + maskHeight - 1
    std::int32_t dataType;               // 1 or 13
};

// A reconstruction buffer: this header, then the data from byte
// kMorphReconstructHeader on. `capacity` is the usable size in bytes.
struct DaxoiMorphReconstructBuffer {
    std::int32_t kind;                   // MORPH_KIND_RECONSTRUCT
    std::int32_t reserved;
    std::int64_t capacity;
};

namespace daxo::image::morph {

constexpr std::int64_t kMorphReconstructHeader = 64;

inline void* morph_reconstruct_data(DaxoiMorphReconstructBuffer* b) {
    return reinterpret_cast<unsigned char*>(b) + kMorphReconstructHeader;
}
inline std::int64_t morph_reconstruct_capacity(const DaxoiMorphReconstructBuffer* b) { return b->capacity; }

// ---- sizes and allocation ------------------------------------------------

// Product of non-negative factors, or -1 when it exceeds INT_MAX (tested
// step by step, so no intermediate product can wrap).
inline std::int64_t morph_checked_size(std::initializer_list<std::int64_t> factors) {
    std::int64_t p = 1;
    for (std::int64_t f : factors) {
        if (f < 0) return -1;
        if (f != 0 && p > INT_MAX / f) return -1;
        p *= f;
    }
    return p;
}
// a + b, or -1 when the sum exceeds INT_MAX or either is -1.
inline std::int64_t morph_checked_add(std::int64_t a, std::int64_t b) {
    if (a < 0 || b < 0 || a > INT_MAX - b) return -1;
    return a + b;
}

// Every allocation of the morphology Init functions goes through here. A
// size outside 1 .. INT_MAX gives null.
void* morph_alloc(std::int64_t bytes);
void morph_free(void* p);

// Test hook (calling thread only): make the k-th allocation from now fail
// (k >= 1; 0 switches the hook off). morph_alloc_count() counts the
// allocations since the hook was last set.
void morph_alloc_fail_at(int k);
int morph_alloc_count();

// Element size in bytes of the data types the flat and compound records take
// (1, 5, 7, 13), else 0.
inline int morph_elem_size(int dataType) {
    switch (dataType) {
        case 1: return 1;
        case 5: case 7: return 2;
        case 13: return 4;
        default: return 0;
    }
}

// Builders and releases (the exports are thin calls of these).
DaxoStatus morph_spec_init(DaxoiSize roi, const std::uint8_t* pMask, DaxoiSize maskSize, int dataType,
                           int nChannels, DaxoiMorphBorderSpec** ppSpec, int bitImage = 0);
DaxoStatus morph_spec_release(DaxoiMorphBorderSpec* pSpec);
DaxoStatus morph_adv_spec_init(DaxoiSize roi, const std::uint8_t* pMask, DaxoiSize maskSize, int dataType,
                               int nChannels, DaxoiMorphAdvSpec** ppSpec, int bitImage = 0);
DaxoStatus morph_adv_spec_release(DaxoiMorphAdvSpec* pSpec);

// ---- chord table addressing ----------------------------------------------

template <class T>
inline void* const& morph_slot_ref(const MorphChordTable& t) {
    if constexpr (sizeof(T) == 1) return t.rows8u;
    else if constexpr (std::is_same_v<T, std::uint16_t>) return t.rows16u;
    else if constexpr (std::is_same_v<T, std::int16_t>) return t.rows16s;
    else return t.rows32f;
}

// S[y]: the ladder row pointers of mask row y (minY <= y <= maxY).
template <class T>
inline T** morph_table_entry(const MorphChordTable& t, std::ptrdiff_t y) {
    // The slot is biased by -minY entries; it is formed and read back as an
    // address so that the bias itself never makes an out-of-object pointer.
    const auto base = reinterpret_cast<std::uintptr_t>(morph_slot_ref<T>(t));
    T** entry;
    std::memcpy(&entry, reinterpret_cast<const void*>(base + std::uintptr_t(y) * sizeof(void*)), sizeof entry);
    return entry;
}
template <class T>
inline void morph_table_set_entry(MorphChordTable& t, std::ptrdiff_t y, T** entry) {
    const auto base = reinterpret_cast<std::uintptr_t>(morph_slot_ref<T>(t));
    std::memcpy(reinterpret_cast<void*>(base + std::uintptr_t(y) * sizeof(void*)), &entry, sizeof entry);
}

// A copy of table `t` that serves chord set `target`, which must have the
// same ladder, the same number of rows (maxY - minY) and the same x span as
// the set `t` was built for (a set and its 180-degree rotation qualify). The
// view shares the rows of `t`; `t` itself is not changed.
MorphChordTable morph_table_view(const MorphChordTable& t, const MorphChordSet& target);

// ---- working images ---------------------------------------------------------

// Border around the interior: rows above and below, pixels left and right.
struct MorphBorderWidths {
    std::int64_t top, bottom, left, right;
};

inline void morph_border_widths(MorphBorderWidths* out, std::int64_t top, std::int64_t bottom, std::int64_t left,
                                std::int64_t right) {
    out->top = top;
    out->bottom = bottom;
    out->left = left;
    out->right = right;
}

// Descriptor of one working image. Interior element e of interior row r is
// data[(top + r) x stride + channels x left + e].
struct MorphWorkBuffer {
    std::int64_t rows;         // interior rows
    std::int64_t rowElements;  // channels x interior width
    std::int64_t stride;       // elements between row starts
    void* data;                // first element of the first border row
    std::int32_t borderType;
    std::int32_t fillKind;     // MorphFillKind
    std::int32_t channels;     // 1, 3 or 4; never below 1
};

void morph_work_buffer_init(MorphWorkBuffer* out, const DaxoiMorphBorderSpec* spec, DaxoiSize roi, int borderType,
                            int fillKind, int channels);
void morph_adv_work_buffer_init(MorphWorkBuffer* out, const DaxoiMorphAdvSpec* spec, DaxoiSize roi, int borderType,
                                int fillKind, int channels);
// Leaves out->borderType as it was.
void morph_reconstruct_work_buffer_init(MorphWorkBuffer* out, DaxoiSize roi, std::int64_t stride, void* data,
                                        int fillKind, int channels);

}  // namespace daxo::image::morph

#include "image/morph_engine/morph_rows.h"
#include "image/morph_engine/morph_chords.h"
#include "image/morph_engine/morph_copy_fill.h"
