// The flat and compound morphology records: the odd mask copy, its chords,
// the ladder of run lengths, the chord tables and the working buffer.
//
// One builder serves both records (the compound one runs the chord part for
// the mask and for its 180-degree rotation), one release frees any partly
// built record, and every block comes from morph_alloc, so a test can fail
// any single allocation. Every size is formed in 64 bits and refused with 9
// above INT_MAX before its allocation.
#include <algorithm>
#include <climits>
#include <cstring>

#include "daxo_core.h"
#include "daxo_signal.h"
#include "image/morph_engine/morph_engine.h"

namespace daxo::image::morph {

// ---- allocation ------------------------------------------------------------

namespace records_detail {
// The thread-local failure point and call counter let a test fail exactly one allocation on its
// own thread without affecting other threads. A failure point of 0 means no call fails.
thread_local int alloc_fail_at = 0;
thread_local int alloc_count = 0;
}  // namespace records_detail

// Arms a failure at the k-th following call of morph_alloc, counted from 1, and restarts the
// count. For example, k = 3 lets two allocations succeed and makes the third return null.
void morph_alloc_fail_at(int k) {
    records_detail::alloc_fail_at = k;
    records_detail::alloc_count = 0;
}
// The number of morph_alloc calls since the last morph_alloc_fail_at. A test can run a build once
// to learn how many allocations it makes, then fail each of them in turn.
int morph_alloc_count() { return records_detail::alloc_count; }

// The counter is raised before any check, so a request refused for its size still counts as a call
// and can be the one chosen to fail.
void* morph_alloc(std::int64_t bytes) {
    ++records_detail::alloc_count;
    if (records_detail::alloc_fail_at != 0 && records_detail::alloc_count == records_detail::alloc_fail_at)
        return nullptr;
    // Sizes below 1 or above INT_MAX give null without calling DAXO_Malloc, because DAXO_Malloc
    // takes an int.
    if (bytes < 1 || bytes > INT_MAX) return nullptr;
    return DAXO_Malloc(int(bytes));
}
void morph_free(void* p) { DAXO_Free(p); }

// ---- chord sets and tables ---------------------------------------------------

namespace records_detail {

// Element arrays sized through morph_checked_size. A negative result there means the byte count
// could not be formed, and this gives null instead of allocating.
template <class T>
T* alloc_array(std::int64_t n) {
    const std::int64_t bytes = morph_checked_size({n, std::int64_t(sizeof(T))});
    return bytes < 0 ? nullptr : static_cast<T*>(morph_alloc(bytes));
}

// Doubles an array of `cap` elements holding `used`; false on failure (the
// old array is kept).
template <class T>
bool grow(T*& arr, std::int32_t& cap, std::int32_t used) {
    // The new capacity is formed in 64 bits, so doubling a capacity near INT32_MAX gives an
    // oversized request that fails, rather than an overflowing int.
    T* bigger = alloc_array<T>(std::int64_t(cap) * 2);
    if (bigger == nullptr) return false;
    // Int32 arrays go through the 32-bit copy. Any other element type is copied as used ×
    // sizeof(T) bytes. Only the first `used` elements are moved, and the rest of the new array is
    // left unset.
    if constexpr (std::is_same_v<T, std::int32_t>) DAXOS_Copy_32s(arr, bigger, used);
    else DAXOS_Copy_8u(reinterpret_cast<const std::uint8_t*>(arr), reinterpret_cast<std::uint8_t*>(bigger),
                       int(std::int64_t(used) * std::int64_t(sizeof(T))));
    morph_free(arr);
    arr = bigger;
    cap *= 2;
    return true;
}

// Frees a set and everything it owns, then nulls the caller's pointer, so calling it twice or on a
// set that was never built does nothing.
void release_set(MorphChordSet*& s) {
    if (s == nullptr) return;
    s->count = s->capacity = s->ladderCount = 0;
    morph_free(s->chords);
    morph_free(s->ladder);
    morph_free(s);
    s = nullptr;
}

// Recovers the start of a table's block from whichever type slot is set. Each slot was stored as
// block − minY pointers. With minY = −2 and 8-byte pointers, slot = block + 16, and adding −2 × 8
// gives back the block.
void* table_block(const MorphChordTable& t) {
    for (void* slot : {t.rows8u, t.rows16u, t.rows16s, t.rows32f})
        if (slot != nullptr)
            return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(slot) +
                                           std::uintptr_t(std::intptr_t(t.minY)) * sizeof(void*));
    return nullptr;
}

// A table whose ladder is empty never got a block, so only the table itself is freed.
void release_table(MorphChordTable*& t) {
    if (t == nullptr) return;
    // A table with a ladder but no slot set, because its block allocation failed, gives null here.
    if (t->ladderCount != 0) morph_free(table_block(*t));
    morph_free(t);
    t = nullptr;
}

// Sorts chords by length, then by row and column. The ladder is built from this order, so equal
// lengths sit next to each other and each distinct length is met once in increasing order.
bool length_order(const MorphChord& a, const MorphChord& b) {
    if (a.length != b.length) return a.length < b.length;
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}
bool row_order(const MorphChord& a, const MorphChord& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

// Chords of the odd mask `m` (mw x mh, anchor in its centre), their ladder
// and order. The set is stored in *out before its first fallible step.
DaxoStatus build_chord_set(const std::uint8_t* m, int mw, int mh, MorphChordSet** out) {
    // The set starts with room for one chord, an empty ladder and bounds that any real chord will
    // replace. Storing it in *out at once lets release_record free it if a later step fails.
    auto* s = static_cast<MorphChordSet*>(morph_alloc(sizeof(MorphChordSet)));
    if (s == nullptr) return DAXO_STS_MEM_ALLOC_ERR;
    *s = MorphChordSet{nullptr, 0, 1, nullptr, 0, INT_MAX, INT_MIN, INT_MAX, INT_MIN};
    *out = s;
    s->chords = alloc_array<MorphChord>(1);
    if (s->chords == nullptr) return DAXO_STS_MEM_ALLOC_ERR;

    // The anchor is the centre cell, valid because the mask dimensions are odd. A chord's x and y
    // are offsets from the anchor.
    const int ax = mw / 2, ay = mh / 2;
    for (int r = 0; r < mh; ++r) {
        const std::uint8_t* row = m + std::int64_t(r) * mw;
        for (int c = 0; c < mw;) {
            if (row[c] == 0) {
                ++c;
                continue;
            }
            int end = c;
            while (end < mw && row[end] != 0) ++end;
            // The chord array doubles when full, so capacity runs 1, 2, 4 and so on. A failed
            // growth keeps the old array in the set, where the release still finds it.
            if (s->count == s->capacity && !grow(s->chords, s->capacity, s->count)) return DAXO_STS_MEM_ALLOC_ERR;
            // Each maximal run of nonzero bytes in a row becomes one chord. For the row 0 1 1 0 1
            // with mw = 5 (ax = 2), the runs are x = −1 with length 2 and x = 2 with length 1. The
            // ladder index is filled in later.
            const MorphChord ch{c - ax, r - ay, end - c, 0};
            s->chords[s->count++] = ch;
            s->minX = std::min(s->minX, ch.x);
            s->maxX = std::max(s->maxX, ch.x + ch.length - 1);
            s->minY = std::min(s->minY, ch.y);
            s->maxY = std::max(s->maxY, ch.y);
            c = end;
        }
    }
    // An all-zero mask leaves no chords and no ladder (ladderCount 0). build_chord_table checks
    // this to skip its block.
    if (s->count == 0) return DAXO_STS_NO_ERR;

    // Ladder: 1, then each distinct length preceded by the doublings of the
    // previous entry that stay below it, so each step at most doubles.
    std::sort(s->chords, s->chords + s->count, length_order);
    // The ladder array starts with room for one entry and grows by doubling through append.
    std::int32_t ladderCap = 1;
    s->ladder = alloc_array<std::int32_t>(ladderCap);
    if (s->ladder == nullptr) return DAXO_STS_MEM_ALLOC_ERR;
    s->ladder[0] = 1;
    s->ladderCount = 1;
    auto append = [&](std::int32_t v) {
        if (s->ladderCount == ladderCap && !grow(s->ladder, ladderCap, s->ladderCount)) return false;
        s->ladder[s->ladderCount++] = v;
        return true;
    };
    // h is the last ladder value reached. For sorted lengths 1, 3, 3, 7 the ladder becomes 1, 2,
    // 3, 6, 7. Length 3 is reached by doubling 1 to 2, and length 7 by doubling 3 to 6. Repeated
    // lengths add nothing.
    std::int32_t h = 1;
    for (int i = 0; i < s->count; ++i) {
        const std::int32_t len = s->chords[i].length;
        if (len == h) continue;
        // k is 64-bit so that doubling a large h cannot overflow before it is compared with len.
        for (std::int64_t k = 2 * std::int64_t(h); k < len; k *= 2)
            if (!append(std::int32_t(k))) return DAXO_STS_MEM_ALLOC_ERR;
        if (!append(len)) return DAXO_STS_MEM_ALLOC_ERR;
        h = len;
    }
    // Both the chords and the ladder are increasing, so one forward scan gives each chord the
    // index of its own length in the ladder. With the ladder above, lengths 1, 3 and 7 get indices
    // 0, 2 and 4.
    for (int i = 0, j = 0; i < s->count; ++i) {
        while (s->ladder[j] < s->chords[i].length) ++j;
        s->chords[i].ladderIndex = j;
    }
    // The chords go back into row-then-column order for use. Their ladder indices stay with them.
    std::sort(s->chords, s->chords + s->count, row_order);
    return DAXO_STS_NO_ERR;
}

// The table of `set` for `roiWidth` pixels of `channels` elements of
// `elemSize` bytes, in the slot of `dataType`; stored in *out first.
DaxoStatus build_chord_table(const MorphChordSet& set, int roiWidth, int channels, int dataType,
                             MorphChordTable** out) {
    // The table copies the set's row range and ladder size. xSpan is the horizontal reach from the
    // leftmost chord start to the rightmost chord end. It is stored in *out before anything else
    // can fail.
    auto* t = static_cast<MorphChordTable*>(morph_alloc(sizeof(MorphChordTable)));
    if (t == nullptr) return DAXO_STS_MEM_ALLOC_ERR;
    // An empty set has no extent (its bounds keep their start values).
    const std::int32_t xSpan = set.count > 0 ? set.maxX - set.minX : 0;
    *t = MorphChordTable{nullptr, nullptr, nullptr, nullptr, set.minY, set.maxY, set.ladderCount, roiWidth, xSpan};
    *out = t;
    // An empty ladder means no chords, so the table keeps all four slots null and owns no block.
    if (set.ladderCount == 0) return DAXO_STS_NO_ERR;

    const std::int64_t P = sizeof(void*);
    // M is the number of chord rows from minY to maxY. L is the number of ladder lengths. P is the
    // pointer size.
    const std::int64_t M = std::int64_t(set.maxY) - set.minY + 1;
    const std::int64_t L = set.ladderCount;
    // Each row holds roiWidth + xSpan pixels of `channels` elements of the type's size, so it
    // covers every chord's reach beyond the ROI.
    const std::int64_t rowBytes =
        morph_checked_size({std::int64_t(roiWidth) + t->xSpan, channels, morph_elem_size(dataType)});
    // Rows are padded to whole pointers so that every pointer array of the
    // block stays aligned.
    const std::int64_t padded = morph_checked_add(rowBytes, P - 1);
    // Rounds up to a multiple of P. With P = 8, M = 3, L = 2 and rowBytes = 13, the pitch is 16
    // and perY is 16 + 32 = 48. The total is 24 + 144 = 168 bytes.
    const std::int64_t pitch = padded < 0 ? -1 : padded / P * P;
    const std::int64_t perY = morph_checked_add(morph_checked_size({P, L}), morph_checked_size({pitch, L}));
    // A negative value from any checked step means an overflow, and the whole table is refused
    // before allocating.
    const std::int64_t total = morph_checked_add(morph_checked_size({P, M}), morph_checked_size({perY, M}));
    if (pitch < 0 || perY < 0 || total < 0) return DAXO_STS_MEM_ALLOC_ERR;
    auto* block = static_cast<unsigned char*>(morph_alloc(total));
    if (block == nullptr) return DAXO_STS_MEM_ALLOC_ERR;

    // M entry pointers, then per y its L row pointers and its L rows.
    unsigned char* p = block + P * M;
    // Entry e of the first array points at row y = minY + e's L row pointers. Those pointers are
    // followed directly by that y's L rows, one per ladder length, each pitch bytes apart.
    for (std::int64_t e = 0; e < M; ++e) {
        unsigned char** rowPtrs = reinterpret_cast<unsigned char**>(p);
        reinterpret_cast<unsigned char***>(block)[e] = rowPtrs;
        unsigned char* rows = p + P * L;
        for (std::int64_t k = 0; k < L; ++k) rowPtrs[k] = rows + k * pitch;
        p += perY;
    }
    // The slot is offset by −minY entries, so slot[y] gives the entry for chord row y directly,
    // with y running from minY to maxY.
    void* slot = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(block) -
                                         std::uintptr_t(std::intptr_t(set.minY)) * sizeof(void*));
    // Only the slot for this data type is set. Any type other than 1, 5 and 7 uses rows32f.
    // table_block and morph_table_view look for whichever slot is non-null.
    switch (dataType) {
        case 1: t->rows8u = slot; break;
        case 5: t->rows16u = slot; break;
        case 7: t->rows16s = slot; break;
        default: t->rows32f = slot; break;
    }
    return DAXO_STS_NO_ERR;
}

// ---- the record builder ----------------------------------------------------

template <class Rec>
constexpr bool is_compound = std::is_same_v<Rec, DaxoiMorphAdvSpec>;

// Frees any record, however far its build got. It relies on every owned pointer being null until
// it is allocated. The flat record has one set and one table, and the compound record also has the
// rotated pair.
template <class Rec>
DaxoStatus release_record(Rec* r) {
    if (r == nullptr) return DAXO_STS_NO_ERR;
    morph_free(r->mask);
    r->mask = nullptr;
    release_set(r->chordSet);
    if constexpr (is_compound<Rec>) release_set(r->chordSetRotated);
    release_table(r->chordTable);
    if constexpr (is_compound<Rec>) release_table(r->chordTableRotated);
    morph_free(r->buffer);
    r->buffer = nullptr;
    morph_free(r);
    return DAXO_STS_NO_ERR;
}

// Everything after the record and its buffer exist: mask copy, statistics,
// chord sets and tables.
template <class Rec>
DaxoStatus build_parts(Rec* rec, const std::uint8_t* pMask, int mw, int mh, int channels) {
    // MW and MH are the odd dimensions chosen by init_record. mw and mh are the caller's mask
    // size, at most one smaller in each dimension.
    const int MW = rec->maskWidth, MH = rec->maskHeight;
    const std::int64_t maskBytes = morph_checked_size({MW, MH});
    rec->mask = static_cast<std::uint8_t*>(morph_alloc(maskBytes));
    if (rec->mask == nullptr) return DAXO_STS_MEM_ALLOC_ERR;
    DAXOS_Zero_8u(rec->mask, int(maskBytes));
    // An even dimension leaves the first row or column of the copy zero.
    for (int r = 0; r < mh; ++r)
        std::memcpy(rec->mask + std::int64_t(MH - mh + r) * MW + (MW - mw), pMask + std::int64_t(r) * mw,
                    std::size_t(mw));
    // Counts the nonzero cells of the padded copy. The padding row and column are zero, so this is
    // the count of the caller's mask.
    std::int64_t nonzero = 0;
    for (std::int64_t i = 0; i < maskBytes; ++i) nonzero += rec->mask[i] != 0;
    rec->nonzeroCount = std::int32_t(nonzero);
    rec->maskEmpty = nonzero == 0;
    // Records whether the centre cell of the odd copy is set, which is the anchor that the chords
    // are measured from.
    rec->anchorSet = rec->mask[std::int64_t(rec->anchorY) * MW + rec->anchorX] != 0;

    DaxoStatus st = build_chord_set(rec->mask, MW, MH, &rec->chordSet);
    if (st != DAXO_STS_NO_ERR) return st;
    if constexpr (is_compound<Rec>) {
        // Reversing the bytes of the MW × MH mask rotates it by 180 degrees. Because both sides
        // are odd, the centre anchor maps to itself.
        auto* rot = static_cast<std::uint8_t*>(morph_alloc(maskBytes));
        if (rot == nullptr) return DAXO_STS_MEM_ALLOC_ERR;
        // The scratch copy is freed whether or not the rotated set was built. On failure the
        // partial rotated set stays in the record for the release.
        for (std::int64_t i = 0; i < maskBytes; ++i) rot[i] = rec->mask[maskBytes - 1 - i];
        st = build_chord_set(rot, MW, MH, &rec->chordSetRotated);
        morph_free(rot);
        if (st != DAXO_STS_NO_ERR) return st;
    }
    // The rotated table is built only after the first one succeeds. The first error is returned
    // and the caller releases the whole record.
    st = build_chord_table(*rec->chordSet, rec->roiWidth, channels, rec->dataType, &rec->chordTable);
    if constexpr (is_compound<Rec>) {
        if (st == DAXO_STS_NO_ERR)
            st = build_chord_table(*rec->chordSetRotated, rec->roiWidth, channels, rec->dataType,
                                   &rec->chordTableRotated);
    }
    return st;
}

// Shared initializer for the flat record (DaxoiMorphBorderSpec) and the compound record
// (DaxoiMorphAdvSpec). On any error after the record exists, *ppSpec is set back to null.
template <class Rec>
DaxoStatus init_record(DaxoiSize roi, const std::uint8_t* pMask, DaxoiSize maskSize, int dataType, int channels,
                       Rec** ppSpec, int bitImage) {
    // These argument errors return before *ppSpec is written, so the caller's pointer is left
    // untouched in these cases.
    if (ppSpec == nullptr || pMask == nullptr) return DAXO_STS_NULL_PTR_ERR;
    const int w = roi.width, h = roi.height, mw = maskSize.width, mh = maskSize.height;
    if (w < 1 || h < 1 || mw < 1 || mh < 1) return DAXO_STS_SIZE_ERR;
    if (morph_checked_size({w, h}) < 0 || morph_checked_size({mw, mh}) < 0) return DAXO_STS_SIZE_ERR;
    const int elemSize = morph_elem_size(dataType);
    if (elemSize == 0) return DAXO_STS_MODE_ERR;
    *ppSpec = nullptr;

    // Each mask side is rounded up to odd: mw = 4 gives MW = 5, and mw = 5 stays 5.
    const std::int64_t MW = mw | 1, MH = mh | 1;
    const std::int64_t bw = std::int64_t(w) + MW - 1, rows = std::int64_t(h) + MH - 1;
    const std::int64_t rowStride = morph_checked_size({channels, bw});
    // The buffer holds the ROI plus MW − 1 columns and MH − 1 rows of border. The compound record
    // doubles the buffer. rowStride counts elements, channels × bw, not bytes.
    const std::int64_t bufferBytes = morph_checked_size({is_compound<Rec> ? 2 : 1, bw, rows, channels, elemSize});
    if (bw > INT_MAX || rows > INT_MAX || rowStride < 0 || bufferBytes < 0) return DAXO_STS_MEM_ALLOC_ERR;
    if (morph_checked_size({MW, MH}) < 0) return DAXO_STS_MEM_ALLOC_ERR;

    auto* rec = static_cast<Rec*>(morph_alloc(sizeof(Rec)));
    if (rec == nullptr) return DAXO_STS_MEM_ALLOC_ERR;
    // Zeroing the record is what lets release_record free a partly built record safely.
    std::memset(rec, 0, sizeof(Rec));  // every owned pointer null
    *ppSpec = rec;
    rec->buffer = morph_alloc(bufferBytes);
    // Only the record exists at this point, so it is freed directly.
    if (rec->buffer == nullptr) {
        morph_free(rec);
        *ppSpec = nullptr;
        return DAXO_STS_MEM_ALLOC_ERR;
    }
    DAXOS_Zero_8u(static_cast<std::uint8_t*>(rec->buffer), int(bufferBytes));
    rec->roiWidth = w;
    rec->roiHeight = h;
    rec->maskWidth = std::int32_t(MW);
    rec->maskHeight = std::int32_t(MH);
    rec->anchorX = std::int32_t(MW / 2);
    rec->anchorY = std::int32_t(MH / 2);
    rec->rowStride = std::int32_t(rowStride);
    rec->bufferRows = std::int32_t(rows);
    rec->kind = is_compound<Rec> ? MORPH_KIND_COMPOUND : MORPH_KIND_FLAT;
    rec->dataType = dataType;
    rec->channels = channels;
    rec->bitImage = bitImage;

    // The mask copy, sets and tables are built last. On failure the release frees whatever
    // build_parts managed to store.
    const DaxoStatus st = build_parts(rec, pMask, mw, mh, channels);
    if (st != DAXO_STS_NO_ERR) {
        release_record(rec);
        *ppSpec = nullptr;
    }
    return st;
}

}  // namespace records_detail

// Both public entry points forward to the one template. The pointer type chooses flat or compound,
// and the type fixes which members the builder and release touch.
DaxoStatus morph_spec_init(DaxoiSize roi, const std::uint8_t* pMask, DaxoiSize maskSize, int dataType, int nChannels,
                           DaxoiMorphBorderSpec** ppSpec, int bitImage) {
    return records_detail::init_record(roi, pMask, maskSize, dataType, nChannels, ppSpec, bitImage);
}
DaxoStatus morph_spec_release(DaxoiMorphBorderSpec* pSpec) { return records_detail::release_record(pSpec); }
DaxoStatus morph_adv_spec_init(DaxoiSize roi, const std::uint8_t* pMask, DaxoiSize maskSize, int dataType,
                               int nChannels, DaxoiMorphAdvSpec** ppSpec, int bitImage) {
    return records_detail::init_record(roi, pMask, maskSize, dataType, nChannels, ppSpec, bitImage);
}
DaxoStatus morph_adv_spec_release(DaxoiMorphAdvSpec* pSpec) { return records_detail::release_record(pSpec); }

// A copy of table t that is indexed by target's row range. Its slots are shifted by t.minY −
// target.minY entries, so slot[target.minY] lands on t's first entry. The view owns nothing and
// must not be released.
MorphChordTable morph_table_view(const MorphChordTable& t, const MorphChordSet& target) {
    MorphChordTable v = t;
    const std::intptr_t shift = std::intptr_t(t.minY) - target.minY;  // entries
    for (void** slot : {&v.rows8u, &v.rows16u, &v.rows16s, &v.rows32f})
        if (*slot != nullptr)
            *slot = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(*slot) +
                                            std::uintptr_t(shift) * sizeof(void*));
    v.minY = target.minY;
    v.maxY = target.maxY;
    return v;
}

// ---- working-image descriptors ----------------------------------------------

namespace records_detail {
// Describes the record's own buffer as a working image: ROI rows, channels × width elements per
// row, and the record's element stride. A channel count below 1 is treated as 1.
template <class Rec>
void work_buffer_init(MorphWorkBuffer* out, const Rec* spec, DaxoiSize roi, int borderType, int fillKind,
                      int channels) {
    if (channels < 1) channels = 1;
    out->rows = roi.height;
    out->rowElements = std::int64_t(channels) * roi.width;
    out->stride = spec->rowStride;
    out->data = spec->buffer;
    out->borderType = borderType;
    out->fillKind = fillKind;
    out->channels = channels;
}
}  // namespace records_detail

void morph_work_buffer_init(MorphWorkBuffer* out, const DaxoiMorphBorderSpec* spec, DaxoiSize roi, int borderType,
                            int fillKind, int channels) {
    records_detail::work_buffer_init(out, spec, roi, borderType, fillKind, channels);
}
void morph_adv_work_buffer_init(MorphWorkBuffer* out, const DaxoiMorphAdvSpec* spec, DaxoiSize roi, int borderType,
                                int fillKind, int channels) {
    records_detail::work_buffer_init(out, spec, roi, borderType, fillKind, channels);
}
// The same description over caller-owned memory with a caller-given stride. The border type in
// *out is not written.
void morph_reconstruct_work_buffer_init(MorphWorkBuffer* out, DaxoiSize roi, std::int64_t stride, void* data,
                                        int fillKind, int channels) {
    if (channels < 1) channels = 1;
    out->rows = roi.height;
    out->rowElements = std::int64_t(channels) * roi.width;
    out->stride = stride;
    out->data = data;
    out->fillKind = fillKind;
    out->channels = channels;
}

}  // namespace daxo::image::morph

// ---- exports -----------------------------------------------------------------

using daxo::image::morph::morph_adv_spec_init;
using daxo::image::morph::morph_adv_spec_release;
using daxo::image::morph::morph_spec_init;
using daxo::image::morph::morph_spec_release;

namespace daxo::image::morph::records_detail {
// The type-generic initializers accept only 1, 3 or 4 channels. Anything else is refused before a
// record is touched.
DaxoStatus any_spec_init(DaxoiSize roi, const std::uint8_t* pMask, DaxoiSize maskSize, DaxoDataType dataType,
                         int nChannels, DaxoiMorphBorderSpec** ppSpec) {
    if (nChannels != 1 && nChannels != 3 && nChannels != 4) return DAXO_STS_CHANNELS_ERR;
    return morph_spec_init(roi, pMask, maskSize, dataType, nChannels, ppSpec);
}
}  // namespace daxo::image::morph::records_detail

extern "C" {

// Dilate, erode and morph all build the same flat record, and each has a matching release.
DAXO_API DaxoStatus DAXOI_DilateInit(DaxoiSize roiSize, const uint8_t* pMask, DaxoiSize maskSize,
                                     DaxoDataType dataType, int nChannels, DaxoiMorphBorderSpec** ppSpec) {
    return daxo::image::morph::records_detail::any_spec_init(roiSize, pMask, maskSize, dataType, nChannels, ppSpec);
}
DAXO_API DaxoStatus DAXOI_ErodeInit(DaxoiSize roiSize, const uint8_t* pMask, DaxoiSize maskSize,
                                    DaxoDataType dataType, int nChannels, DaxoiMorphBorderSpec** ppSpec) {
    return daxo::image::morph::records_detail::any_spec_init(roiSize, pMask, maskSize, dataType, nChannels, ppSpec);
}
DAXO_API DaxoStatus DAXOI_MorphInit(DaxoiSize roiSize, const uint8_t* pMask, DaxoiSize maskSize,
                                    DaxoDataType dataType, int nChannels, DaxoiMorphBorderSpec** ppSpec) {
    return daxo::image::morph::records_detail::any_spec_init(roiSize, pMask, maskSize, dataType, nChannels, ppSpec);
}
DAXO_API DaxoStatus DAXOI_DilateRelease(DaxoiMorphBorderSpec* pSpec) { return morph_spec_release(pSpec); }
DAXO_API DaxoStatus DAXOI_ErodeRelease(DaxoiMorphBorderSpec* pSpec) { return morph_spec_release(pSpec); }
DAXO_API DaxoStatus DAXOI_MorphRelease(DaxoiMorphBorderSpec* pSpec) { return morph_spec_release(pSpec); }

// Each suffix gets a flat and a compound init/release pair with its data type, channel count and
// bit flag fixed. The 1u variant shares type 1 with 8u and differs only in setting the bit flag to
// 1.
#define DAXO_MORPH_RECORDS(suffix, type, channels, bits)                                                          \
    DAXO_API DaxoStatus DAXOI_MorphologyBorderInit_##suffix(DaxoiSize roiSize, const uint8_t* pMask,              \
                                                            DaxoiSize maskSize, DaxoiMorphBorderSpec** ppSpec) {   \
        return morph_spec_init(roiSize, pMask, maskSize, type, channels, ppSpec, bits);                           \
    }                                                                                                             \
    DAXO_API DaxoStatus DAXOI_MorphologyBorderRelease_##suffix(DaxoiMorphBorderSpec* pSpec) {                     \
        return morph_spec_release(pSpec);                                                                         \
    }                                                                                                             \
    DAXO_API DaxoStatus DAXOI_MorphAdvInit_##suffix(DaxoiSize roiSize, const uint8_t* pMask, DaxoiSize maskSize,  \
                                                    DaxoiMorphAdvSpec** ppSpec) {                                 \
        return morph_adv_spec_init(roiSize, pMask, maskSize, type, channels, ppSpec, bits);                       \
    }                                                                                                             \
    DAXO_API DaxoStatus DAXOI_MorphAdvRelease_##suffix(DaxoiMorphAdvSpec* pSpec) {                                \
        return morph_adv_spec_release(pSpec);                                                                     \
    }

DAXO_MORPH_RECORDS(1u_C1R, 1, 1, 1)
DAXO_MORPH_RECORDS(8u_C1R, 1, 1, 0)
DAXO_MORPH_RECORDS(16u_C1R, 5, 1, 0)
DAXO_MORPH_RECORDS(16s_C1R, 7, 1, 0)
DAXO_MORPH_RECORDS(32f_C1R, 13, 1, 0)
DAXO_MORPH_RECORDS(8u_C3R, 1, 3, 0)
DAXO_MORPH_RECORDS(32f_C3R, 13, 3, 0)
DAXO_MORPH_RECORDS(8u_C4R, 1, 4, 0)
DAXO_MORPH_RECORDS(32f_C4R, 13, 4, 0)
#undef DAXO_MORPH_RECORDS

DAXO_API DaxoStatus DAXOI_MorphSetMode(int mode, DaxoiMorphAdvSpec* pSpec) {
    // Only a compound record carries a mode, which the kind field written by init_record
    // identifies.
    if (pSpec == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (pSpec->kind != daxo::image::morph::MORPH_KIND_COMPOUND) return DAXO_STS_SPEC_ID_ERR;  // not a compound record
    // Casting to unsigned turns a negative mode into a large value, so the only modes accepted are
    // 0, 1 and 4.
    if (unsigned(mode) > 1u && mode != 4) return DAXO_STS_MODE_ERR;
    pSpec->mode = mode;
    return DAXO_STS_NO_ERR;
}

}  // extern "C"
