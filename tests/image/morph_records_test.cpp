// The morphology records: the odd mask copy, chords, ladder and table
// layout of the flat and compound records, the rotated chord set against the
// chords of an independently rotated mask, the statuses of every Init in
// order, sizes that would wrap, and a failure of each allocation in turn.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "daxo_image.h"
#include "image/morph_engine/morph_engine.h"

namespace {

using namespace daxo::image::morph;

// Holds one chord's four fields by value, so whole chord sets can be compared with EXPECT_EQ. In
// every expectation below, ladderIndex is the position of the chord's length in the ladder: with
// ladder {1, 2, 3}, a chord of length 3 has index 2.
struct ChordV {
    int x, y, length, ladderIndex;
    bool operator==(const ChordV& o) const {
        return x == o.x && y == o.y && length == o.length && ladderIndex == o.ladderIndex;
    }
};
// Lets gtest print a ChordV when an expectation fails, as {x,y,length,ladderIndex}.
std::ostream& operator<<(std::ostream& os, const ChordV& c) {
    return os << "{" << c.x << "," << c.y << "," << c.length << "," << c.ladderIndex << "}";
}
// Copies the first count chords in stored order. A set with count 0 gives an empty vector, which
// is what the empty-mask cases expect.
std::vector<ChordV> chords_of(const MorphChordSet* s) {
    std::vector<ChordV> v;
    for (int i = 0; i < s->count; ++i)
        v.push_back({s->chords[i].x, s->chords[i].y, s->chords[i].length, s->chords[i].ladderIndex});
    return v;
}
// Builds the vector from the pointer range [ladder, ladder + ladderCount).
std::vector<int> ladder_of(const MorphChordSet* s) { return std::vector<int>(s->ladder, s->ladder + s->ladderCount); }

// One flat-record example: the mask, its size, and the chords, ladder, nonzero count and anchorSet
// that Init is expected to derive from it.
struct FlatCase {
    const char* name;
    int mw, mh;
    std::vector<std::uint8_t> mask;
    std::vector<ChordV> chords;
    std::vector<int> ladder;
    int nonzero, anchorSet;
};

// Chord x and y are offsets from the centre of the odd-width mask copy. In "off centre" the single
// set byte is at index 11 of a 5x3 mask, which is row 2, column 1, so its offset is (-1, 1). In
// each case, anchorSet is 1 exactly when the centre byte of the copy is nonzero. Any nonzero byte
// counts as set, as the value 5 in "one" shows.
TEST(MorphRecords, FlatExamples) {
    const FlatCase cases[] = {
        {"empty", 3, 3, std::vector<std::uint8_t>(9, 0), {}, {}, 0, 0},
        {"one", 1, 1, {5}, {{0, 0, 1, 0}}, {1}, 1, 1},
        {"square", 3, 3, std::vector<std::uint8_t>(9, 1), {{-1, -1, 3, 2}, {-1, 0, 3, 2}, {-1, 1, 3, 2}}, {1, 2, 3}, 9, 1},
        {"even", 2, 2, {1, 1, 1, 1}, {{0, 0, 2, 1}, {0, 1, 2, 1}}, {1, 2}, 4, 1},
        {"centre", 5, 3, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {{0, 0, 1, 0}}, {1}, 1, 1},
        {"off centre", 5, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, {{-1, 1, 1, 0}}, {1}, 1, 0},
        {"gap", 5, 1, {1, 1, 0, 1, 0}, {{-2, 0, 2, 1}, {1, 0, 1, 0}}, {1, 2}, 3, 0},
    };
    for (const FlatCase& c : cases) {
        DaxoiMorphBorderSpec* spec = nullptr;
        // The typed 16s Init records dataType 7 and one channel. Those two values are checked at
        // the end of the loop.
        ASSERT_EQ(DAXOI_MorphologyBorderInit_16s_C1R({7, 4}, c.mask.data(), {c.mw, c.mh}, &spec), 0) << c.name;
        // An even width is made odd: 2 becomes 3, and 5 stays 5.
        EXPECT_EQ(spec->maskWidth, c.mw | 1) << c.name;
        EXPECT_EQ(spec->nonzeroCount, c.nonzero) << c.name;
        EXPECT_EQ(spec->maskEmpty, c.nonzero == 0) << c.name;
        EXPECT_EQ(spec->anchorSet, c.anchorSet) << c.name;
        EXPECT_EQ(chords_of(spec->chordSet), c.chords) << c.name;
        // An empty mask gets no ladder and no table rows. A non-empty one fills the rows16s slot,
        // because the record was made by the 16s Init.
        if (c.ladder.empty()) {
            EXPECT_EQ(spec->chordSet->ladder, nullptr);
            EXPECT_EQ(spec->chordSet->ladderCount, 0);
            EXPECT_EQ(spec->chordTable->rows16s, nullptr);
        } else {
            EXPECT_EQ(ladder_of(spec->chordSet), c.ladder) << c.name;
            EXPECT_NE(spec->chordTable->rows16s, nullptr);
        }
        // Only the slot for the record's own element type is filled. The other three stay null in
        // every case.
        EXPECT_EQ(spec->chordTable->rows8u, nullptr);
        EXPECT_EQ(spec->chordTable->rows16u, nullptr);
        EXPECT_EQ(spec->chordTable->rows32f, nullptr);
        EXPECT_EQ(spec->kind, MORPH_KIND_FLAT);
        EXPECT_EQ(spec->dataType, 7);
        EXPECT_EQ(spec->channels, 1);
        EXPECT_EQ(DAXOI_MorphologyBorderRelease_16s_C1R(spec), 0);
    }
}

// A 2x2 mask is copied into a 3x3 copy whose top row and left column are zero, so the anchor (1,1)
// is the copy's centre.
TEST(MorphRecords, EvenMaskCopyAndGeometry) {
    const std::uint8_t ones[4] = {1, 1, 1, 1};
    DaxoiMorphBorderSpec* spec = nullptr;
    ASSERT_EQ(DAXOI_DilateInit({6, 5}, ones, {2, 2}, 13, 3, &spec), 0);
    const std::uint8_t want[9] = {0, 0, 0, 0, 1, 1, 0, 1, 1};
    EXPECT_EQ(std::memcmp(spec->mask, want, 9), 0);
    EXPECT_EQ(spec->anchorX, 1);
    EXPECT_EQ(spec->anchorY, 1);
    // 24 is the region width widened by maskWidth - 1, (6 + 2), times 3 channels. bufferRows 7 is
    // likewise 5 + 2. The loop below reads these as four-byte elements.
    EXPECT_EQ(spec->rowStride, 3 * 8);
    EXPECT_EQ(spec->bufferRows, 7);
    EXPECT_EQ(spec->roiWidth, 6);
    EXPECT_EQ(spec->roiHeight, 5);
    const auto* buf = static_cast<const std::uint8_t*>(spec->buffer);
    // Every byte of the working buffer is zero after Init.
    for (int i = 0; i < 7 * 24 * 4; ++i) ASSERT_EQ(buf[i], 0);
    EXPECT_EQ(DAXOI_DilateRelease(spec), 0);
}

// Chord lengths 1, 3, 7, 7, 20 give the ladder 1 2 3 6 7 14 20.
TEST(MorphRecords, LadderOfDistinctLengths) {
    // Each of the 5 rows holds a left-aligned run. With the centre at column 10, every chord
    // starts at x = -10, and the rows map to y = -2..2.
    std::vector<std::uint8_t> m(21 * 5, 0);
    const int lengths[5] = {20, 7, 1, 7, 3};
    for (int r = 0; r < 5; ++r)
        for (int i = 0; i < lengths[r]; ++i) m[r * 21 + i] = 1;
    DaxoiMorphBorderSpec* spec = nullptr;
    ASSERT_EQ(DAXOI_MorphologyBorderInit_8u_C1R({30, 2}, m.data(), {21, 5}, &spec), 0);
    EXPECT_EQ(ladder_of(spec->chordSet), (std::vector<int>{1, 2, 3, 6, 7, 14, 20}));
    const std::vector<ChordV> want = {
        {-10, -2, 20, 6}, {-10, -1, 7, 4}, {-10, 0, 1, 0}, {-10, 1, 7, 4}, {-10, 2, 3, 2}};
    EXPECT_EQ(chords_of(spec->chordSet), want);
    // maxX is the last covered offset of the widest chord: -10 + 20 - 1 = 9. xSpan is therefore 9
    // - (-10) = 19.
    EXPECT_EQ(spec->chordSet->minX, -10);
    EXPECT_EQ(spec->chordSet->maxX, 9);
    EXPECT_EQ(spec->chordTable->xSpan, 19);
    DAXOI_MorphologyBorderRelease_8u_C1R(spec);
}

// One block: M entry pointers, then per y its L row pointers and L rows of
// (w + xSpan) x C elements (each padded to a multiple of 8 bytes); the slot is biased by -minY entries.
TEST(MorphRecords, TableLayout) {
    // Each case gives a mask, a region width w, a channel count C and a type. The type selects
    // which row slot of the table is read below.
    struct Case {
        int mw, mh;
        std::vector<std::uint8_t> mask;
        int w, C, type;
    } cases[] = {
        {3, 3, std::vector<std::uint8_t>(9, 1), 5, 3, 13},
        {1, 1, {1}, 1, 4, 13},
        {3, 3, {0, 0, 0, 0, 0, 0, 1, 1, 0}, 4, 1, 1},  // minY = maxY = 1
        {5, 5, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}, 9, 1, 5},
    };
    for (const Case& c : cases) {
        DaxoiMorphBorderSpec* spec = nullptr;
        // The region height is 1 for the 1x1 case and 3 otherwise. The layout checked below
        // depends only on the width.
        ASSERT_EQ(DAXOI_MorphInit({c.w, c.w == 1 ? 1 : 3}, c.mask.data(), {c.mw, c.mh}, c.type, c.C, &spec), 0);
        const MorphChordSet& s = *spec->chordSet;
        const MorphChordTable& t = *spec->chordTable;
        EXPECT_EQ(t.minY, s.minY);
        EXPECT_EQ(t.maxY, s.maxY);
        EXPECT_EQ(t.ladderCount, s.ladderCount);
        EXPECT_EQ(t.roiWidth, c.w);
        EXPECT_EQ(t.xSpan, s.maxX - s.minX);
        // M is the number of y entries from minY to maxY, rows included even where they hold no
        // chord. L is the number of ladder lengths, one row per length. For the last case: rows 1
        // and 3 of the 5x5 mask give chords at y = -1 (x -2..2) and y = 1, so M = 3 and xSpan = 4.
        // Its 16u rows then take (9 + 4) x 2 = 26 bytes, which pads to a pitch of 32.
        const std::int64_t M = t.maxY - t.minY + 1, L = t.ladderCount;
        const std::int64_t rowBytes = (c.w + t.xSpan) * c.C * morph_elem_size(c.type);
        const std::int64_t pitch = (rowBytes + 7) / 8 * 8;  // rows padded to whole pointers
        void* slot = c.type == 1 ? t.rows8u : c.type == 5 ? t.rows16u : t.rows32f;
        // The slot points minY entries away from the block start, so adding minY * 8 bytes
        // recovers the start. A negative minY is carried through intptr_t, so the unsigned sum
        // wraps correctly. With minY = 1, as in the third case, the slot lies 8 bytes before the
        // block.
        const auto start = reinterpret_cast<std::uintptr_t>(slot) + std::uintptr_t(std::intptr_t(t.minY)) * 8;
        for (std::int64_t e = 0; e < M; ++e) {
            const std::uintptr_t* rows = reinterpret_cast<const std::uintptr_t* const*>(start)[e];
            // Entry e sits after the M entry pointers. Each earlier entry occupies L row pointers
            // plus L padded rows.
            const std::uintptr_t entry = start + 8 * M + e * (8 * L + pitch * L);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(rows), entry);
            for (std::int64_t k = 0; k < L; ++k) EXPECT_EQ(rows[k], entry + 8 * L + k * pitch);
        }
        // With a 1x1 region and a 1x1 mask, there is nothing to widen. The buffer and a table row
        // each hold exactly one pixel of four 4-byte elements.
        if (c.C == 4 && c.w == 1) {  // 1 x 1 region and mask of 32f C4: a 16-byte buffer, rows of 4 elements
            EXPECT_EQ(spec->rowStride * spec->bufferRows * 4, 16);
            EXPECT_EQ(rowBytes, 16);
        }
        DAXOI_MorphRelease(spec);
    }
}

// ---- compound records ------------------------------------------------------------

TEST(MorphRecords, CompoundExamplesAndMode) {
    // The rotated set is expected to be the chords of the odd copy turned by 180 degrees. In the
    // first case, mask row 0 {1,1,0} becomes row 2 {0,1,1}, which is a chord of length 2 at x = 0,
    // y = 1. The even case turns the lower-right ones of its 3x3 copy into an upper-left block.
    struct Case {
        int mw, mh;
        std::vector<std::uint8_t> mask;
        std::vector<ChordV> chords, rotated;
    } cases[] = {
        {3, 3, {1, 1, 0, 1, 0, 0, 0, 0, 0}, {{-1, -1, 2, 1}, {-1, 0, 1, 0}}, {{1, 0, 1, 0}, {0, 1, 2, 1}}},
        {3, 3, {1, 1, 1, 1, 1, 1, 0, 0, 0}, {{-1, -1, 3, 2}, {-1, 0, 3, 2}}, {{-1, 0, 3, 2}, {-1, 1, 3, 2}}},
        {2, 2, {1, 1, 1, 1}, {{0, 0, 2, 1}, {0, 1, 2, 1}}, {{-1, -1, 2, 1}, {-1, 0, 2, 1}}},
        {3, 3, std::vector<std::uint8_t>(9, 0), {}, {}},
    };
    for (const Case& c : cases) {
        DaxoiMorphAdvSpec* spec = nullptr;
        ASSERT_EQ(DAXOI_MorphAdvInit_8u_C1R({4, 4}, c.mask.data(), {c.mw, c.mh}, &spec), 0);
        EXPECT_EQ(chords_of(spec->chordSet), c.chords);
        EXPECT_EQ(chords_of(spec->chordSetRotated), c.rotated);
        EXPECT_EQ(spec->maskEmpty, c.chords.empty());
        EXPECT_EQ(spec->chordTableRotated->minY, spec->chordSetRotated->minY);
        EXPECT_EQ(spec->kind, MORPH_KIND_COMPOUND);
        if (c.chords.empty()) {
            EXPECT_EQ(spec->chordTable->rows8u, nullptr);
            EXPECT_EQ(spec->chordTableRotated->rows8u, nullptr);
        }
        // A new compound record starts in mode 0. Of the values tried, 0, 1 and 4 are accepted. 2
        // and -1 return the mode error and leave the stored mode unchanged.
        EXPECT_EQ(spec->mode, 0);
        EXPECT_EQ(DAXOI_MorphSetMode(4, spec), 0);
        EXPECT_EQ(spec->mode, 4);
        EXPECT_EQ(DAXOI_MorphSetMode(2, spec), DAXO_STS_MODE_ERR);
        EXPECT_EQ(DAXOI_MorphSetMode(-1, spec), DAXO_STS_MODE_ERR);
        EXPECT_EQ(spec->mode, 4);
        EXPECT_EQ(DAXOI_MorphSetMode(1, spec), 0);
        EXPECT_EQ(DAXOI_MorphSetMode(0, spec), 0);
        EXPECT_EQ(spec->mode, 0);
        EXPECT_EQ(DAXOI_MorphAdvRelease_32f_C4R(spec), 0);  // any release frees any compound record
    }
    // A null record gives the null-pointer status before anything is read through it.
    EXPECT_EQ(DAXOI_MorphSetMode(0, nullptr), DAXO_STS_NULL_PTR_ERR);
    {
        const std::uint8_t ones[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
        DaxoiMorphBorderSpec* flat = nullptr;
        ASSERT_EQ(DAXOI_MorphologyBorderInit_8u_C1R({4, 4}, ones, {3, 3}, &flat), 0);
        // A flat record passed through a compound pointer is refused with the spec-id status and
        // is not written to.
        EXPECT_EQ(DAXOI_MorphSetMode(1, reinterpret_cast<DaxoiMorphAdvSpec*>(flat)), DAXO_STS_SPEC_ID_ERR);
        DAXOI_MorphologyBorderRelease_8u_C1R(flat);
    }
    const std::uint8_t one[1] = {1};
    DaxoiMorphAdvSpec* spec = nullptr;
    ASSERT_EQ(DAXOI_MorphAdvInit_32f_C4R({1, 1}, one, {1, 1}, &spec), 0);
    // The compound record keeps two images. Each is one pixel of 4 floats (16 bytes), so the two
    // together take 32 bytes.
    EXPECT_EQ(2 * spec->rowStride * spec->bufferRows * 4, 32);
    DAXOI_MorphAdvRelease_8u_C1R(spec);
}

// chordSetRotated equals the chords of the odd copy turned independently.
TEST(MorphRecords, RotatedChordsEqualThoseOfTheRotatedMask) {
    // Sixty random masks of 1 to 9 on each side, about half of whose bytes are nonzero. The fixed
    // seed makes every run identical.
    std::mt19937 rng(5);
    for (int n = 0; n < 60; ++n) {
        const int mw = int(rng() % 9) + 1, mh = int(rng() % 9) + 1;
        std::vector<std::uint8_t> m(std::size_t(mw) * mh);
        for (auto& b : m) b = (rng() % 2) ? std::uint8_t(rng()) : 0;
        DaxoiMorphAdvSpec* adv = nullptr;
        ASSERT_EQ(DAXOI_MorphAdvInit_16u_C1R({5, 5}, m.data(), {mw, mh}, &adv), 0);
        // The rotation is applied to the record's own odd copy, not to the caller's mask. An even
        // mask therefore turns about the same centre that the compound record uses.
        const int MW = adv->maskWidth, MH = adv->maskHeight;
        std::vector<std::uint8_t> rot(std::size_t(MW) * MH);
        for (int r = 0; r < MH; ++r)
            for (int c = 0; c < MW; ++c) rot[r * MW + c] = adv->mask[(MH - 1 - r) * MW + (MW - 1 - c)];
        DaxoiMorphBorderSpec* flat = nullptr;
        // The turned copy already has odd sizes, so the flat Init takes it without padding it
        // again.
        ASSERT_EQ(DAXOI_MorphologyBorderInit_16u_C1R({5, 5}, rot.data(), {MW, MH}, &flat), 0);
        const MorphChordSet &a = *adv->chordSetRotated, &b = *flat->chordSet;
        EXPECT_EQ(chords_of(&a), chords_of(&b));
        // Ladder and bounds are compared only when there are chords, since an empty set has no
        // ladder.
        if (b.count > 0) {
            EXPECT_EQ(ladder_of(&a), ladder_of(&b));
            // A 180-degree turn keeps every run length, so the rotated ladder must equal the
            // unturned one.
            EXPECT_EQ(ladder_of(&a), ladder_of(adv->chordSet));
            EXPECT_EQ(a.minX, b.minX);
            EXPECT_EQ(a.maxX, b.maxX);
            EXPECT_EQ(a.minY, b.minY);
            EXPECT_EQ(a.maxY, b.maxY);
            // A 180-degree turn negates offsets, so the rotated minimum is the negated unturned
            // maximum.
            EXPECT_EQ(a.minX, -adv->chordSet->maxX);
            EXPECT_EQ(a.minY, -adv->chordSet->maxY);
        }
        DAXOI_MorphologyBorderRelease_16u_C1R(flat);
        DAXOI_MorphAdvRelease_16u_C1R(adv);
    }
}

// ---- statuses in order ------------------------------------------------------------

DaxoiMorphBorderSpec* const kUntouched = reinterpret_cast<DaxoiMorphBorderSpec*>(std::uintptr_t(0x1234));

// One Init call and what it must return. The pointer starts as a sentinel, so the case can tell
// whether Init wrote to it.
struct StatusCase {
    const char* name;
    bool nullOut, nullMask;
    DaxoiSize roi, mask;
    int type, channels;
    int status;
    bool outNull;  // *ppSpec null afterwards (else untouched)
};

// The rows are ordered so that each one fails exactly one check, with every earlier check passing.
// This pins the order of checks: channels first (even with null pointers and zero sizes), then
// null pointers, then sizes (including area products that exceed the int range), then type, then
// derived byte counts. Only these last size-arithmetic refusals (status 9) null the output
// pointer. For "buffer wraps 32 bits", 65536 x 16384 x 4 channels x 4 bytes is 2^34, which is 0
// modulo 2^32, so a 32-bit product would look empty.
const StatusCase kFlatStatus[] = {
    {"channels first", true, true, {0, 0}, {0, 0}, 9, 2, 611, false},
    {"null out", true, false, {4, 4}, {3, 3}, 1, 1, 1, false},
    {"null mask", false, true, {0, 4}, {3, 3}, 9, 1, 1, false},
    {"width 0", false, false, {0, 4}, {3, 3}, 9, 1, 2, false},
    {"mask height 0", false, false, {4, 4}, {3, 0}, 9, 1, 2, false},
    {"roi product", false, false, {65536, 32768}, {3, 3}, 9, 1, 2, false},
    {"mask product", false, false, {4, 4}, {65536, 32768}, 1, 1, 2, false},
    {"type", false, false, {4, 4}, {3, 3}, 9, 1, 605, false},
    {"type 64f", false, false, {4, 4}, {3, 3}, 19, 3, 605, false},
    {"bordered width", false, false, {INT_MAX, 1}, {3, 1}, 1, 1, 9, true},
    {"bordered height", false, false, {1, INT_MAX - 1}, {1, 3}, 1, 1, 9, true},
    {"buffer bytes", false, false, {40000, 40000}, {1, 1}, 13, 1, 9, true},
    {"four factors wrap 64 bits", false, false, {1 << 30, 1}, {1, (1 << 30) - 1}, 13, 4, 9, true},
    {"buffer wraps 32 bits", false, false, {65536, 16384}, {1, 1}, 13, 4, 9, true},
};

// morph_alloc_fail_at(0) is called before each Init. As this file uses it, this means no injected
// failure, and morph_alloc_count then counts only that Init's allocations.
TEST(MorphRecords, FlatStatusesInOrder) {
    const std::uint8_t mask[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (const StatusCase& c : kFlatStatus) {
        DaxoiMorphBorderSpec* out = kUntouched;
        morph_alloc_fail_at(0);
        const DaxoStatus st = DAXOI_ErodeInit(c.roi, c.nullMask ? nullptr : mask, c.mask, c.type, c.channels,
                                              c.nullOut ? nullptr : &out);
        EXPECT_EQ(st, c.status) << c.name;
        EXPECT_EQ(out, c.outNull ? nullptr : kUntouched) << c.name;
        EXPECT_EQ(morph_alloc_count(), 0) << c.name;  // refused before anything is allocated
    }
    // The typed Init functions never return 611; the compound ones test alike.
    DaxoiMorphBorderSpec* out = kUntouched;
    // The same byte limit is applied through a typed Init: 40000 x 40000 x 4 channels of floats is
    // far past 2^31 - 1 bytes.
    EXPECT_EQ(DAXOI_MorphologyBorderInit_32f_C4R({40000, 40000}, mask, {1, 1}, &out), 9);
    EXPECT_EQ(out, nullptr);
    // The compound Init gets the same table, with the same order and outputs. The channels row is
    // skipped, as the comment above explains.
    for (const StatusCase& c : kFlatStatus) {
        if (c.status == 611) continue;
        auto* adv = reinterpret_cast<DaxoiMorphAdvSpec*>(kUntouched);
        morph_alloc_fail_at(0);
        const DaxoStatus st = morph_adv_spec_init(c.roi, c.nullMask ? nullptr : mask, c.mask, c.type, c.channels,
                                                  c.nullOut ? nullptr : &adv);
        EXPECT_EQ(st, c.status) << "compound " << c.name;
        EXPECT_EQ(adv, c.outNull ? nullptr : reinterpret_cast<DaxoiMorphAdvSpec*>(kUntouched)) << c.name;
        EXPECT_EQ(morph_alloc_count(), 0) << c.name;
    }
    // The two-image buffer doubles the size: 32f C4, 16384 x 8191 is 2^31 - 2^18 bytes for one image.
    auto* adv = reinterpret_cast<DaxoiMorphAdvSpec*>(kUntouched);
    EXPECT_EQ(DAXOI_MorphAdvInit_32f_C4R({16384, 8191}, mask, {1, 1}, &adv), 9);
    EXPECT_EQ(adv, nullptr);
    // Releasing a null record returns 0 for the flat, the compound and the typed release
    // functions.
    EXPECT_EQ(DAXOI_DilateRelease(nullptr), 0);
    EXPECT_EQ(DAXOI_MorphologyBorderRelease_1u_C1R(nullptr), 0);
    EXPECT_EQ(DAXOI_MorphAdvRelease_1u_C1R(nullptr), 0);
}

// A table of more than 2^31 - 1 bytes: 1001 distinct run lengths on 1001
// rows over a region 2000 wide.
TEST(MorphRecords, TableTooLargeGivesNine) {
    // Row r holds r + 1 ones, so each run length from 1 to 1001 appears exactly once.
    const int n = 1001;
    std::vector<std::uint8_t> m(std::size_t(n) * n, 0);
    for (int r = 0; r < n; ++r)
        for (int i = 0; i <= r; ++i) m[std::size_t(r) * n + i] = 1;
    DaxoiMorphBorderSpec* out = kUntouched;
    EXPECT_EQ(DAXOI_MorphologyBorderInit_8u_C1R({2000, 1}, m.data(), {n, n}, &out), 9);
    EXPECT_EQ(out, nullptr);
}

// The grey state stores the region widened by mask size - 1: 4 + 3 - 1 = 6 by 3 + 3 - 1 = 5, and 4
// + 2 - 1 = 5 for the 2x2 mask. It keeps the caller's mask pointer itself, so that array must
// outlive the state.
TEST(MorphRecords, GreyStateStatusesAndGeometry) {
    const std::int32_t m8[9] = {};
    const float m32[9] = {};
    DaxoiMorphGrayState* s = nullptr;
    ASSERT_EQ(DAXOI_MorphGrayInit_8u_C1R(&s, {4, 3}, m8, {3, 3}, {1, 1}), 0);
    EXPECT_EQ(s->borderedWidth, 6);
    EXPECT_EQ(s->borderedHeight, 5);
    EXPECT_EQ(s->maskValues, m8);
    EXPECT_EQ(s->kind, MORPH_KIND_GRAY);
    EXPECT_EQ(s->dataType, 1);
    // The 32f release accepts an 8u state and the 8u release a 32f one, both returning 0.
    EXPECT_EQ(DAXOI_MorphGrayRelease_32f(s), 0);
    ASSERT_EQ(DAXOI_MorphGrayInit_32f_C1R(&s, {4, 3}, m32, {2, 2}, {1, 1}), 0);
    EXPECT_EQ(s->maskWidth, 2);
    EXPECT_EQ(s->borderedWidth, 5);
    EXPECT_EQ(s->dataType, 13);
    EXPECT_EQ(DAXOI_MorphGrayRelease_8u(s), 0);
    EXPECT_EQ(DAXOI_MorphGrayRelease_8u(nullptr), 0);

    // The order here is: null pointers, then zero sizes, then an anchor outside 0..size-1 on
    // either axis (status 624), then widened sizes or byte counts that do not fit (status 9).
    // 50000 x 50000 one-byte values is 2.5e9 bytes, which is over 2^31 - 1. Unlike the flat
    // records, these refusals leave the output untouched.
    auto* const untouched = reinterpret_cast<DaxoiMorphGrayState*>(std::uintptr_t(0x1234));
    struct Case {
        bool nullOut, nullMask;
        DaxoiSize roi, mask;
        DaxoiPoint anchor;
        bool wide;
        int status;
    } cases[] = {
        {true, false, {0, 0}, {0, 0}, {-1, -1}, false, 1},
        {false, true, {4, 4}, {3, 3}, {1, 1}, false, 1},
        {false, false, {4, 0}, {3, 3}, {9, 9}, false, 2},
        {false, false, {4, 4}, {0, 3}, {9, 9}, false, 2},
        {false, false, {4, 4}, {3, 3}, {3, 0}, false, 624},
        {false, false, {4, 4}, {3, 3}, {0, 3}, false, 624},
        {false, false, {4, 4}, {3, 3}, {-1, 0}, false, 624},
        {false, false, {4, 4}, {3, 3}, {0, -1}, false, 624},
        {false, false, {4, 4}, {3, 3}, {2, 2}, false, 0},
        {false, false, {INT_MAX, 1}, {2, 1}, {0, 0}, false, 9},
        {false, false, {1, INT_MAX}, {1, 2}, {0, 0}, false, 9},
        {false, false, {50000, 50000}, {1, 1}, {0, 0}, false, 9},
        {false, false, {30000, 30000}, {1, 1}, {0, 0}, true, 9},  // 3.6e9 bytes of floats
    };
    for (const Case& c : cases) {
        DaxoiMorphGrayState* out = untouched;
        morph_alloc_fail_at(0);
        const DaxoStatus st = c.wide ? DAXOI_MorphGrayInit_32f_C1R(c.nullOut ? nullptr : &out, c.roi,
                                                                   c.nullMask ? nullptr : m32, c.mask, c.anchor)
                                     : DAXOI_MorphGrayInit_8u_C1R(c.nullOut ? nullptr : &out, c.roi,
                                                                  c.nullMask ? nullptr : m8, c.mask, c.anchor);
        EXPECT_EQ(st, c.status) << c.roi.width << " " << c.anchor.x;
        // Only a successful Init has anything to release. On every refusal, the pointer and the
        // allocation count must be unchanged.
        if (st == 0) {
            DAXOI_MorphGrayRelease_8u(out);
        } else {
            EXPECT_EQ(out, untouched);
            EXPECT_EQ(morph_alloc_count(), 0);
        }
    }
}

// The order here is: a null output, then a zero size or zero channels (status 2), then unsupported
// channels (611), then an unsupported type (605), then capacity overflow. For the same arguments,
// the 32f capacity is four times the 8u one: 576 = 4 x 144 and 13824 = 4 x 3456.
TEST(MorphRecords, ReconstructBufferStatusesAndCapacity) {
    struct Case {
        bool nullOut;
        DaxoiSize roi;
        int type, channels;
        bool wide;
        int status;
        std::int64_t capacity;
    } cases[] = {
        {true, {0, 0}, 7, 0, false, 1, 0},
        {false, {0, 10}, 7, 2, false, 2, 0},
        {false, {10, 10}, 7, 0, false, 2, 0},
        {false, {10, 10}, 7, 2, false, 611, 0},
        {false, {10, 10}, 1, 5, false, 611, 0},
        {false, {10, 10}, 7, 1, false, 605, 0},
        {false, {10, 10}, 1, 1, false, 0, 144},
        {false, {10, 10}, 1, 1, true, 0, 576},
        {false, {10, 10}, 19, 3, false, 0, 3456},
        {false, {10, 10}, 19, 3, true, 0, 13824},
        {false, {10, 10}, 5, 4, false, 0, 1152},
        {false, {30000, 30000}, 1, 4, false, 9, 0},
        {false, {30000, 30000}, 1, 1, true, 9, 0},   // S fits, 4 S does not
        {false, {INT_MAX, INT_MAX}, 19, 4, true, 9, 0},  // would wrap 64 bits
    };
    auto* const untouched = reinterpret_cast<DaxoiMorphReconstructBuffer*>(std::uintptr_t(0x1234));
    for (const Case& c : cases) {
        DaxoiMorphReconstructBuffer* out = untouched;
        morph_alloc_fail_at(0);
        const DaxoStatus st = c.wide ? DAXOI_MorphReconstructInit_32f(c.roi, c.type, c.channels, c.nullOut ? nullptr : &out)
                                     : DAXOI_MorphReconstructInit_8u(c.roi, c.type, c.channels, c.nullOut ? nullptr : &out);
        EXPECT_EQ(st, c.status) << c.roi.width << " " << c.type << " " << c.channels;
        if (st == 0) {
            EXPECT_EQ(morph_reconstruct_capacity(out), c.capacity);
            EXPECT_EQ(out->kind, MORPH_KIND_RECONSTRUCT);
            // Filling the whole reported capacity checks that every byte of it belongs to the
            // allocation. The 32f release then frees a buffer made by either Init.
            std::memset(morph_reconstruct_data(out), 0xA5, std::size_t(c.capacity));  // the whole capacity is usable
            EXPECT_EQ(DAXOI_MorphReconstructRelease_32f(out), 0);
        } else {
            EXPECT_EQ(out, untouched);
            EXPECT_EQ(morph_alloc_count(), 0);
        }
    }
    EXPECT_EQ(DAXOI_MorphReconstructRelease_8u(nullptr), 0);
}

// ---- failing each allocation in turn -------------------------------------------------

template <class Init, class Release>
void fail_each_allocation(const std::string& what, Init init, Release release) {
    morph_alloc_fail_at(0);
    void* rec = nullptr;
    ASSERT_EQ(init(&rec), 0) << what;
    const int count = morph_alloc_count();
    release(rec);
    // Every Init must allocate at least once, or the loop below would test nothing.
    ASSERT_GT(count, 0);
    for (int k = 1; k <= count; ++k) {
        morph_alloc_fail_at(k);
        void* out = reinterpret_cast<void*>(std::uintptr_t(0x1234));
        EXPECT_EQ(init(&out), DAXO_STS_MEM_ALLOC_ERR) << what << " allocation " << k << " of " << count;
        EXPECT_EQ(out, nullptr) << what << " allocation " << k;
    }
    // Injection is switched off again, so later tests allocate normally.
    morph_alloc_fail_at(0);
}

TEST(MorphRecords, EveryAllocationFailureIsCleanedUp) {
    // Bytes in columns 1, 4 and 7 are zero in each 9-wide row, leaving runs of 1, 2, 2 and 1,
    // which is 28 chords in all. The second mask has six rows with six distinct run lengths.
    std::vector<std::uint8_t> many(9 * 7);  // many chords (array growth) and a long ladder
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = (i % 3 == 1) ? 0 : 1;
    std::vector<std::uint8_t> lengths(33 * 6, 0);
    const int runs[6] = {1, 2, 5, 9, 17, 33};
    for (int r = 0; r < 6; ++r)
        for (int i = 0; i < runs[r]; ++i) lengths[r * 33 + i] = 1;
    const std::vector<std::uint8_t> empty(4, 0);
    struct MaskCase {
        const char* name;
        const std::uint8_t* mask;
        DaxoiSize size;
    } masks[] = {
        {"empty", empty.data(), {2, 2}},
        {"many chords", many.data(), {9, 7}},
        {"long ladder", lengths.data(), {33, 6}},
    };
    // Each mask goes through both the flat and the compound Init. The empty mask covers the path
    // that builds no ladder or table rows.
    for (const MaskCase& m : masks) {
        fail_each_allocation(std::string("flat ") + m.name, [&](void** out) {
            return DAXOI_MorphologyBorderInit_32f_C3R({6, 4}, m.mask, m.size, reinterpret_cast<DaxoiMorphBorderSpec**>(out));
        }, [](void* p) { DAXOI_MorphologyBorderRelease_32f_C3R(static_cast<DaxoiMorphBorderSpec*>(p)); });
        fail_each_allocation(std::string("compound ") + m.name, [&](void** out) {
            return DAXOI_MorphAdvInit_16s_C1R({6, 4}, m.mask, m.size, reinterpret_cast<DaxoiMorphAdvSpec**>(out));
        }, [](void* p) { DAXOI_MorphAdvRelease_16s_C1R(static_cast<DaxoiMorphAdvSpec*>(p)); });
    }
    const std::int32_t m8[4] = {};
    // The grey and reconstruct Inits have no mask-dependent growth, so one call of each covers
    // their allocations.
    fail_each_allocation("grey", [&](void** out) {
        return DAXOI_MorphGrayInit_8u_C1R(reinterpret_cast<DaxoiMorphGrayState**>(out), {5, 5}, m8, {2, 2}, {0, 0});
    }, [](void* p) { DAXOI_MorphGrayRelease_8u(static_cast<DaxoiMorphGrayState*>(p)); });
    fail_each_allocation("reconstruct", [&](void** out) {
        return DAXOI_MorphReconstructInit_8u({5, 5}, 1, 1, reinterpret_cast<DaxoiMorphReconstructBuffer**>(out));
    }, [](void* p) { DAXOI_MorphReconstructRelease_8u(static_cast<DaxoiMorphReconstructBuffer*>(p)); });
}

}  // namespace
