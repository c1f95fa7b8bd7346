// The morphology engine's kernels: row primitives against a scalar model of
// the one min/max rule, the chord table (copy, replicate fill, build, roll,
// emit) against a brute-force window minimum or maximum, and the source
// copies and border fills against scalar models of each fill.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "image/morph_engine/morph_engine.h"
#include "image/morph_test_model.h"

namespace {

using namespace daxo::image::morph;

// ---- scalar model of the rule ------------------------------------------------

template <class T, MorphOp op>
T model(T a, T b) {
    // Every kernel result in this file is checked against this two-operand rule; the flag selects
    // the maximum branch for MorphOp::max and the minimum branch otherwise.
    return morph_test::ieee_pick(a, b, op == MorphOp::max);
}
using morph_test::same;

template <class T>
T random_value(std::mt19937& rng) {
    // Float draws hit each special value one time in 16: quiet NaN, +0, -0 or +infinity. The rest
    // are quarters from -25 to 24.75, since int(rng() % 200) - 100 spans -100..99 before the
    // division by 4.
    if constexpr (std::is_floating_point_v<T>) {
        switch (rng() % 16) {
            case 0: return std::numeric_limits<T>::quiet_NaN();
            case 1: return T(0);
            case 2: return -T(0);
            case 3: return std::numeric_limits<T>::infinity();
            default: return T(int(rng() % 200) - 100) / T(4);
        }
    } else {
        // Integer draws narrow the 32-bit generator output to T, so the low bits of each draw
        // become the value.
        return T(rng());
    }
}

// ---- row primitives ------------------------------------------------------------

template <class T, MorphOp op>
void check_rows_one(std::mt19937& rng) {
    // Each row gets one sentinel element before it and one after it, so any write outside the len
    // elements shows up as a changed 77.
    const T sentinel = T(77);
    // Every length from 0 to 70 is tested, including the empty row, plus 1037, which runs the
    // kernels over many blocks.
    std::vector<int> lengths;
    for (int n = 0; n <= 70; ++n) lengths.push_back(n);
    lengths.push_back(1037);
    for (int len : lengths) {
        // Specials (NaN in either operand, zeros of opposite signs) at every
        // position in turn for the float rows; random values otherwise.
        const int variants = std::is_floating_point_v<T> ? 4 : 1;
        // For float rows up to 70 long, the special pair is planted at each position in turn. For
        // length 0 the loop still runs once, but the len > 0 guard skips planting. Integer rows
        // and the long row get one pass.
        const int positions = (std::is_floating_point_v<T> && len <= 70) ? std::max(len, 1) : 1;
        for (int pos = 0; pos < positions; ++pos)
            for (int v = 0; v < variants; ++v) {
                // Each row is allocated len + 2 elements, and the kernels get data() + 1, so index
                // i of a vector is element i - 1 of the row.
                std::vector<T> a(len + 2, sentinel), b(len + 2, sentinel), d(len + 2, sentinel);
                for (int i = 1; i <= len; ++i) {
                    a[i] = random_value<T>(rng);
                    b[i] = random_value<T>(rng);
                }
                if constexpr (std::is_floating_point_v<T>) {
                    if (len > 0) {
                        const T nan = std::numeric_limits<T>::quiet_NaN();
                        T& x = a[pos + 1];
                        T& y = b[pos + 1];
                        // The four variants are NaN first, NaN second, +0 against -0, and -0
                        // against +0. Both operand orders are covered because the rule may pick a
                        // zero by position.
                        if (v == 0) x = nan, y = T(1);
                        if (v == 1) x = T(1), y = nan;
                        if (v == 2) x = T(0), y = -T(0);
                        if (v == 3) x = -T(0), y = T(0);
                    }
                }
                // ladder step into a separate row
                morph_ladder_step<T, op>(d.data() + 1, a.data() + 1, b.data() + 1, len);
                // combine in place
                std::vector<T> c = a;
                // c starts as a copy of a, so this combines a and b in place into c, and its
                // result must match the separate ladder step d.
                morph_row_combine<T, op>(c.data() + 1, b.data() + 1, len);
                // copy
                std::vector<T> k(len + 2, sentinel);
                // k starts all sentinel, so a short copy or an overrun shows up at the ends.
                morph_row_copy(k.data() + 1, a.data() + 1, len);
                for (int i = 0; i < len + 2; ++i) {
                    const bool in = i >= 1 && i <= len;
                    // Outside the row the expected value is the untouched sentinel; inside it is
                    // the model applied to the same pair.
                    const T want = in ? model<T, op>(a[i], b[i]) : sentinel;
                    ASSERT_TRUE(same(d[i], want)) << "step len " << len << " i " << i;
                    ASSERT_TRUE(same(c[i], in ? want : sentinel)) << "combine len " << len << " i " << i;
                    // The copy is compared bytewise, because == fails on NaN and cannot tell +0
                    // from -0.
                    ASSERT_EQ(std::memcmp(&k[i], &a[i], sizeof(T)), 0) << "copy len " << len << " i " << i;
                }
                // the same row twice: unchanged
                std::vector<T> s = a;
                // Passing the same pointer as both operands checks that full aliasing leaves every
                // element as it was.
                morph_row_combine<T, op>(s.data() + 1, s.data() + 1, len);
                for (int i = 0; i < len + 2; ++i) ASSERT_TRUE(same(s[i], a[i])) << "alias len " << len;
            }
    }
}

template <class T>
void check_rows(unsigned seed) {
    // One generator feeds both the min and max passes, so the max pass sees different rows than
    // the min pass.
    std::mt19937 rng(seed);
    check_rows_one<T, MorphOp::min>(rng);
    check_rows_one<T, MorphOp::max>(rng);
}

TEST(MorphRows, MatchTheRuleForEveryLength) {
    check_rows<std::uint8_t>(1);
    check_rows<std::uint16_t>(2);
    check_rows<std::int16_t>(3);
    check_rows<float>(4);
}

TEST(MorphRows, ExtremesOfEachType) {
    // A -1 against 1 minimum fails if the int16 lanes are compared as unsigned.
    std::int16_t s[2] = {-1, 1}, s2[2] = {1, -1};
    morph_row_combine<std::int16_t, MorphOp::min>(s, s2, 2);
    EXPECT_EQ(s[0], -1);
    EXPECT_EQ(s[1], -1);
    // 65535 against 1 fails if uint16 is compared as signed: 65535 read as signed is -1, so it
    // would wrongly be picked as the minimum.
    std::uint16_t u[1] = {65535}, u2[1] = {1};
    morph_row_combine<std::uint16_t, MorphOp::min>(u, u2, 1);
    EXPECT_EQ(u[0], 1);
    // Likewise 200 read as a signed byte is -56, so a signed max would return 100 instead of 200.
    std::uint8_t b[1] = {200}, b2[1] = {100};
    morph_row_combine<std::uint8_t, MorphOp::max>(b, b2, 1);
    EXPECT_EQ(b[0], 200);
    // A NaN wins in a tail as in a block, whatever the position.
    float f[5] = {5, 5, 5, 5, 5};
    const float g[5] = {NAN, 1, 1, 1, NAN};
    morph_row_combine<float, MorphOp::min>(f, g, 5);
    EXPECT_TRUE(std::isnan(f[0]));
    // f[1] is min(5, 1) = 1; positions 0 and 4 hold NaN in g and must come out NaN.
    EXPECT_EQ(f[1], 1.0f);
    EXPECT_TRUE(std::isnan(f[4]));
}

// ---- chord kernels driven over a replicated border -------------------------------

struct Mask {
    // Mask dimensions plus w * h bytes in row-major order.
    int w, h;
    std::vector<std::uint8_t> bytes;
};

std::vector<Mask> test_masks(std::mt19937& rng) {
    std::vector<Mask> m;
    // A full rectangle: every byte of the w x h mask is 1.
    auto rect = [](int w, int h) { return Mask{w, h, std::vector<std::uint8_t>(std::size_t(w) * h, 1)}; };
    m.push_back(rect(3, 3));
    m.push_back(rect(1, 1));
    m.push_back(rect(2, 2));        // even: held bottom-right in the odd copy
    m.push_back(rect(5, 1));        // one row
    m.push_back(rect(1, 4));        // one column, even
    m.push_back({3, 3, {0, 0, 0, 0, 0, 1, 0, 0, 0}});  // one pixel right of the anchor
    m.push_back({3, 3, {1, 1, 0, 1, 0, 0, 0, 0, 0}});  // asymmetric
    m.push_back({3, 3, {1, 1, 1, 1, 1, 1, 0, 0, 0}});  // top two rows
    m.push_back({5, 5, {1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1}});  // holes
    m.push_back({5, 4, {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}});  // empty rows between
    Mask checker{9, 9, std::vector<std::uint8_t>(81)};  // 41 chords: the emit folds them in several groups
    // (i % 2) == 0 sets indices 0, 2, ..., 80, which is 41 bytes. Because 9 is odd, the pattern
    // shifts by one each row.
    for (int i = 0; i < 81; ++i) checker.bytes[i] = (i % 2) == 0;
    m.push_back(checker);
    for (int i = 0; i < 6; ++i) {
        // Random masks are 1 to 7 wide and 1 to 6 high. About two thirds of their bytes are
        // nonzero, with values 1 to 255 rather than only 1.
        Mask r{int(rng() % 7) + 1, int(rng() % 6) + 1, {}};
        r.bytes.resize(std::size_t(r.w) * r.h);
        for (auto& b : r.bytes) b = (rng() % 3) != 0 ? std::uint8_t(rng() % 255 + 1) : 0;
        r.bytes[rng() % r.bytes.size()] = 1;  // never empty
        m.push_back(r);
    }
    return m;
}

// Maps each element type to the type code that morph_adv_spec_init takes. Any other type, float
// here, gets 13, the same code LongRunsOnAWideImage passes for float.
template <class T> constexpr int data_type_of() {
    if constexpr (sizeof(T) == 1) return 1;
    else if constexpr (std::is_same_v<T, std::uint16_t>) return 5;
    else if constexpr (std::is_same_v<T, std::int16_t>) return 7;
    else return 13;
}

// Runs one pass with chord set `set` and table `table` over the record's
// first working image and compares with op over the odd mask `mask`
// (anchored at its centre) of the region replicated at its edges.
template <class T, int C, MorphOp op>
void run_and_compare(DaxoiMorphAdvSpec* spec, const MorphChordSet* set, MorphChordTable* table,
                     const std::vector<std::uint8_t>& mask, const std::vector<T>& src, int W, int H,
                     const std::string& what) {
    // The widths are the mask extent around the anchor: rows above, rows below, columns left,
    // columns right. For a 3 x 3 mask anchored at (1, 1) all four are 1.
    MorphBorderWidths bw;
    morph_border_widths(&bw, spec->anchorY, spec->maskHeight - 1 - spec->anchorY, spec->anchorX,
                        spec->maskWidth - 1 - spec->anchorX);
    // The source is tightly packed at W * C elements per row, and it lands in the interior of
    // spec->buffer offset by the border widths.
    morph_copy_src(src.data(), spec, &bw, std::ptrdiff_t(W) * C, C);
    MorphWorkBuffer wb;
    // The fill kind argument differs between min and max. The replicate fill that follows
    // overwrites the whole border anyway, which is what lets the brute-force model clamp
    // coordinates.
    morph_adv_work_buffer_init(&wb, spec, DaxoiSize{W, H}, 1, op == MorphOp::min ? 2 : 1, C);
    morph_border_replicate<T>(&bw, &wb);

    // Five extra elements after each output row are pre-set to 33; the check at the end proves the
    // emit writes exactly W * C elements per row.
    const std::ptrdiff_t dstStride = std::ptrdiff_t(W) * C + 5;
    std::vector<T> dst(std::size_t(dstStride) * H + 5, T(33));
    const T* img = static_cast<const T*>(spec->buffer);
    // The test drives the kernels in this order: build the table for row 0, then one roll per
    // following row, each followed by an emit of that row.
    morph_chord_build<T, C, op>(table, img, set, 0, W, spec->rowStride, bw.top, bw.left);
    morph_chord_emit<T, C, op>(dst.data(), table, set, 0, W, dstStride);
    for (int r = 1; r < H; ++r) {
        morph_chord_roll<T, C, op>(img, table, set, r, W, spec->rowStride, bw.top, bw.left);
        morph_chord_emit<T, C, op>(dst.data(), table, set, r, W, dstStride);
    }
    // The brute-force value is op over every nonzero tap of the spec's odd mask, anchored at
    // anchorX/anchorY. Source coordinates are clamped into the image, which is what the replicate
    // border holds.
    const int MW = spec->maskWidth, MH = spec->maskHeight;
    for (int r = 0; r < H; ++r)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < C; ++c) {
                bool first = true;
                T want{};
                for (int my = 0; my < MH; ++my)
                    for (int mx = 0; mx < MW; ++mx) {
                        if (!mask[std::size_t(my) * MW + mx]) continue;
                        // For example, the 2 x 2 rectangle sits in the bottom-right of a 3 x 3
                        // copy anchored at (1, 1). Pixel (r, x) then takes rows r..r+1 and columns
                        // x..x+1, and on the last row r + 1 clamps back to H - 1.
                        const int sy = std::clamp(r + my - spec->anchorY, 0, H - 1);
                        const int sx = std::clamp(x + mx - spec->anchorX, 0, W - 1);
                        const T v = src[(std::size_t(sy) * W + sx) * C + c];
                        // The first tap initialises want, so no identity value is needed; every
                        // mask has at least one tap.
                        want = first ? v : model<T, op>(want, v);
                        first = false;
                    }
                const T got = dst[std::size_t(r) * dstStride + std::size_t(x) * C + c];
                ASSERT_TRUE(same(got, want)) << what << " W " << W << " H " << H << " r " << r << " x " << x
                                             << " c " << c << " got " << double(got) << " want " << double(want);
            }
    for (int r = 0; r < H; ++r)  // the gap after each row stays
        for (std::ptrdiff_t e = std::ptrdiff_t(W) * C; e < dstStride; ++e)
            ASSERT_EQ(dst[std::size_t(r * dstStride + e)], T(33));
}

template <class T, int C>
void check_driver(unsigned seed) {
    std::mt19937 rng(seed);
    const auto masks = test_masks(rng);
    // The sizes include a single pixel and single rows and columns, where most taps clamp onto the
    // edge.
    const int sizes[][2] = {{1, 1}, {1, 5}, {6, 1}, {4, 3}, {9, 7}, {23, 4}};
    for (const Mask& m : masks)
        for (const auto& s : sizes) {
            const int W = s[0], H = s[1];
            std::vector<T> src(std::size_t(W) * H * C);
            for (auto& v : src) v = random_value<T>(rng);
            DaxoiMorphAdvSpec* spec = nullptr;
            // A zero return means the record was set up; every later access depends on it.
            ASSERT_EQ(morph_adv_spec_init({W, H}, m.bytes.data(), {m.w, m.h}, data_type_of<T>(), C, &spec), 0);
            const int MW = spec->maskWidth, MH = spec->maskHeight;
            // copy is the spec's odd mask. Reversing the bytes of a row-major array flips both
            // axes, so rot is that mask turned 180 degrees, which the rotated chord set must
            // reproduce.
            std::vector<std::uint8_t> copy(spec->mask, spec->mask + MW * MH), rot(copy.rbegin(), copy.rend());
            const std::string what = "mask " + std::to_string(m.w) + "x" + std::to_string(m.h);
            run_and_compare<T, C, MorphOp::min>(spec, spec->chordSet, spec->chordTable, copy, src, W, H, what);
            run_and_compare<T, C, MorphOp::max>(spec, spec->chordSet, spec->chordTable, copy, src, W, H, what);
            run_and_compare<T, C, MorphOp::min>(spec, spec->chordSetRotated, spec->chordTableRotated, rot, src, W, H,
                                                what + " rotated");
            run_and_compare<T, C, MorphOp::max>(spec, spec->chordSetRotated, spec->chordTableRotated, rot, src, W, H,
                                                what + " rotated");
            // The rotated table viewed for the mask's own chords serves them
            // and leaves the record's table as it was.
            const MorphChordTable before = *spec->chordTableRotated;
            // The view pairs the rotated record's table with the unrotated chord set. It is run as
            // a min pass, and then the record's rotated table is compared bytewise with its
            // earlier copy.
            MorphChordTable view = morph_table_view(*spec->chordTableRotated, *spec->chordSet);
            run_and_compare<T, C, MorphOp::min>(spec, spec->chordSet, &view, copy, src, W, H, what + " view");
            EXPECT_EQ(std::memcmp(&before, spec->chordTableRotated, sizeof before), 0);
            // The record is released on every iteration, because a new one is made for each mask
            // and size.
            morph_adv_spec_release(spec);
            // An ASSERT inside run_and_compare only returns from that helper, so the loop checks
            // for a fatal failure here and stops instead of piling up failures.
            if (::testing::Test::HasFatalFailure()) return;
        }
}

// Each instantiation has its own seed, so the element types see different random images and masks.
TEST(MorphChords, MatchBruteForce_8u_C1) { check_driver<std::uint8_t, 1>(11); }
TEST(MorphChords, MatchBruteForce_16u_C1) { check_driver<std::uint16_t, 1>(12); }
TEST(MorphChords, MatchBruteForce_16s_C1) { check_driver<std::int16_t, 1>(13); }
TEST(MorphChords, MatchBruteForce_32f_C1) { check_driver<float, 1>(14); }
TEST(MorphChords, MatchBruteForce_8u_C3) { check_driver<std::uint8_t, 3>(15); }
TEST(MorphChords, MatchBruteForce_8u_C4) { check_driver<std::uint8_t, 4>(16); }
TEST(MorphChords, MatchBruteForce_32f_C3) { check_driver<float, 3>(17); }
TEST(MorphChords, MatchBruteForce_32f_C4) { check_driver<float, 4>(18); }

// A long run: the ladder doubles up to 20 and the rows run many blocks.
TEST(MorphChords, LongRunsOnAWideImage) {
    std::mt19937 rng(19);
    const int W = 333, H = 3;
    // In the 21 x 5 mask, row r has its first lengths[r] bytes set, giving runs of 1, 3, 7, 7 and
    // 20. Both dimensions are odd, so the spec's mask keeps 21 * 5 bytes.
    Mask m{21, 5, std::vector<std::uint8_t>(21 * 5, 0)};
    const int lengths[5] = {1, 3, 7, 7, 20};
    for (int r = 0; r < 5; ++r)
        for (int i = 0; i < lengths[r]; ++i) m.bytes[r * 21 + i] = 1;
    std::vector<float> src(std::size_t(W) * H * 3);
    for (auto& v : src) v = random_value<float>(rng);
    DaxoiMorphAdvSpec* spec = nullptr;
    ASSERT_EQ(morph_adv_spec_init({W, H}, m.bytes.data(), {m.w, m.h}, 13, 3, &spec), 0);
    std::vector<std::uint8_t> copy(spec->mask, spec->mask + 21 * 5), rot(copy.rbegin(), copy.rend());
    // The plain set is checked with max and the rotated set with min, over 333 pixels of three
    // float channels.
    run_and_compare<float, 3, MorphOp::max>(spec, spec->chordSet, spec->chordTable, copy, src, W, H, "long");
    run_and_compare<float, 3, MorphOp::min>(spec, spec->chordSetRotated, spec->chordTableRotated, rot, src, W, H,
                                            "long rotated");
    morph_adv_spec_release(spec);
}

// ---- descriptors and source copies ---------------------------------------------

TEST(MorphWork, DescriptorOfAThreeByThreeMaskOnA5x4RegionOf8uC3) {
    const std::uint8_t ones[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    DaxoiMorphBorderSpec* spec = nullptr;
    // The call returns 0 on success, after which the record holds the anchor, mask size and
    // working buffer used below.
    ASSERT_EQ(morph_spec_init({5, 4}, ones, {3, 3}, 1, 3, &spec), 0);
    MorphBorderWidths w;
    morph_border_widths(&w, spec->anchorY, spec->maskHeight - 1 - spec->anchorY, spec->anchorX,
                        spec->maskWidth - 1 - spec->anchorX);
    EXPECT_EQ(w.top, 1);
    EXPECT_EQ(w.bottom, 1);
    EXPECT_EQ(w.left, 1);
    EXPECT_EQ(w.right, 1);
    MorphWorkBuffer wb;
    // stride is 3 * (1 + 5 + 1) = 21 elements for one border pixel each side of 5 pixels with 3
    // channels, and rowElements is 5 * 3 = 15.
    morph_work_buffer_init(&wb, spec, {5, 4}, 0x15, 2, 3);
    EXPECT_EQ(wb.stride, 21);
    EXPECT_EQ(wb.rows, 4);
    EXPECT_EQ(wb.rowElements, 15);
    EXPECT_EQ(wb.data, spec->buffer);
    EXPECT_EQ(wb.borderType, 0x15);
    EXPECT_EQ(wb.fillKind, 2);
    std::vector<std::uint8_t> src(4 * 15);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = std::uint8_t(i + 1);
    // The source rows are 15 bytes apart, with no padding.
    morph_copy_src(src.data(), spec, &w, 15, 3);
    const auto* buf = static_cast<const std::uint8_t*>(spec->buffer);
    for (int i = 0; i < spec->bufferRows * spec->rowStride; ++i) {
        // One border row above and one border pixel (3 bytes) at the left shift the interior. For
        // example, i = 24 gives r = 0 and e = 0, so it holds src[0] = 1.
        const int r = i / 21 - 1, e = i % 21 - 3;
        const bool interior = r >= 0 && r < 4 && e >= 0 && e < 15;
        EXPECT_EQ(buf[i], interior ? src[r * 15 + e] : 0) << i;  // the border keeps Init's zeros
    }
    // A channel count of 0 is expected to come back as 1, so rowElements is just the width, 5.
    morph_work_buffer_init(&wb, spec, {5, 4}, 0, 1, 0);
    EXPECT_EQ(wb.channels, 1);
    EXPECT_EQ(wb.rowElements, 5);
    MorphWorkBuffer rb;
    // The preset 0x1234 detects whether the reconstruct initialiser writes borderType; it must
    // not.
    rb.borderType = 0x1234;
    int data = 0;
    morph_reconstruct_work_buffer_init(&rb, {10, 3}, 12, &data, 1, -2);
    EXPECT_EQ(rb.borderType, 0x1234);
    EXPECT_EQ(rb.channels, 1);
    EXPECT_EQ(rb.stride, 12);
    EXPECT_EQ(rb.rowElements, 10);
    EXPECT_EQ(rb.data, &data);
    morph_spec_release(spec);
}

TEST(MorphWork, OneBitCopyUnpacksFromTheBitOffset) {
    const std::uint8_t one[1] = {1};
    // Bits are read least significant first from the byte holding bitOffset. For example, offset 6
    // in 0xC0 reads bits 6 and 7, both set, giving {1, 1}.
    struct Case {
        int bitOffset, width;
        std::vector<std::uint8_t> row;
        std::vector<std::uint8_t> want;
    } cases[] = {
        {0, 8, {0xA5}, {1, 0, 1, 0, 0, 1, 0, 1}},
        {6, 2, {0xC0}, {1, 1}},
        {6, 3, {0x40, 0x01}, {1, 0, 1}},
        {13, 4, {0x00, 0xA0, 0x01}, {1, 0, 1, 1}},  // starts at bit 5 of the second byte
    };
    for (const Case& c : cases) {
        DaxoiMorphBorderSpec* spec = nullptr;
        ASSERT_EQ(morph_spec_init({c.width, 2}, one, {1, 1}, 1, 1, &spec, 1), 0);
        // With zero border widths, the buffer is the plain region at one byte per pixel, width
        // bytes per row.
        MorphBorderWidths w{0, 0, 0, 0};
        std::vector<std::uint8_t> src(c.row);
        // The second row starts exactly one source stride later, so the per-row advance is checked
        // too.
        src.insert(src.end(), c.row.begin(), c.row.end());  // two identical rows
        morph_copy_src_1u(src.data(), c.bitOffset, spec, &w, std::ptrdiff_t(c.row.size()));
        const auto* buf = static_cast<const std::uint8_t*>(spec->buffer);
        for (int r = 0; r < 2; ++r)
            for (int x = 0; x < c.width; ++x) EXPECT_EQ(buf[r * c.width + x], c.want[x]) << c.bitOffset << " " << x;
        morph_spec_release(spec);
    }
}

// ---- border fills ------------------------------------------------------------------

// A working image of W x H interior pixels with border widths w, inside guard
// elements, filled with a sentinel pattern.
template <class T, int C>
struct Work {
    // w holds the border widths. W and H are the interior size in pixels, stride is in elements,
    // and rows includes the border rows.
    MorphBorderWidths w;
    std::int64_t W, H, stride, rows;
    std::vector<T> mem;
    static constexpr std::int64_t guard = 16;
    MorphWorkBuffer wb;
    Work(MorphBorderWidths w_, std::int64_t W_, std::int64_t H_) : w(w_), W(W_), H(H_) {
        // Each padded row holds left + W + right pixels of C channels.
        stride = C * (w.left + W + w.right);
        rows = w.top + H + w.bottom;
        // Sixteen guard elements before and after the image catch writes that run past either end.
        mem.resize(std::size_t(stride * rows + 2 * guard));
        // The pattern 100 + i % 50 makes untouched elements recognisable, so any fill that skips
        // an element is detected.
        for (std::size_t i = 0; i < mem.size(); ++i) mem[i] = T(100 + i % 50);
        // wb.data points at the first border element of the padded image, not at the interior.
        wb = MorphWorkBuffer{H, C * W, stride, mem.data() + guard, 0, 0, C};
    }
    // i and j are padded coordinates, where row 0 and column 0 are the top-left border element.
    T& at(std::int64_t i, std::int64_t j, int c) { return mem[std::size_t(guard + i * stride + j * C + c)]; }
    bool border(std::int64_t i, std::int64_t j) const {
        return i < w.top || i >= w.top + H || j < w.left || j >= w.left + W;
    }
};

// The widths cover no border, a uniform one-pixel border, asymmetric widths with zero sides, and
// widths up to 9.
const MorphBorderWidths kWidths[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 0, 3, 1}, {0, 3, 0, 2}, {3, 2, 9, 4}};

// Every border element equals model(i, j, c); everything else is unchanged.
template <class T, int C, class Model>
void expect_fill(Work<T, C>& before, Work<T, C>& after, Model model, const std::string& what) {
    // Both guard runs must be unchanged.
    for (std::size_t k = 0; k < std::size_t(Work<T, C>::guard); ++k) {
        ASSERT_TRUE(same(after.mem[k], before.mem[k])) << what << " guard";
        ASSERT_TRUE(same(after.mem[after.mem.size() - 1 - k], before.mem[before.mem.size() - 1 - k])) << what;
    }
    for (std::int64_t i = 0; i < after.rows; ++i)
        for (std::int64_t j = 0; j < after.stride / C; ++j)
            for (int c = 0; c < C; ++c) {
                // The model gets the element's old value, so a fill that leaves a side alone can
                // be described by returning it.
                const T want = after.border(i, j) ? model(i, j, c, before.at(i, j, c)) : before.at(i, j, c);
                ASSERT_TRUE(same(after.at(i, j, c), want)) << what << " i " << i << " j " << j << " c " << c;
            }
}

template <class T, int C>
void check_value_fills() {
    for (const auto& w : kWidths)
        for (int H : {1, 3})
            for (int W : {1, 5, 20, 60}) {  // 60: rows of whole blocks, long enough for memset
                // Copying a copies wb.data as well, which still points into a's memory. Each
                // copy's pointer is therefore reset before its fill, so a stays the before image.
                Work<T, C> a(w, W, H), b = a;
                b.wb.data = b.mem.data() + b.guard;
                morph_border_fill_default<T, C, MORPH_FILL_MIN>(&b.w, &b.wb);
                expect_fill(a, b, [](auto, auto, int, T) { return morph_type_extreme<T>(MORPH_FILL_MIN); }, "min");
                Work<T, C> d = a;
                d.wb.data = d.mem.data() + d.guard;
                morph_border_fill_default<T, C, MORPH_FILL_MAX>(&d.w, &d.wb);
                expect_fill(a, d, [](auto, auto, int, T) { return morph_type_extreme<T>(MORPH_FILL_MAX); }, "max");
                T value[C];
                // Channel c gets 7 + 11c, so values 7, 18, 29 and 40 show whether channels are
                // swapped.
                for (int c = 0; c < C; ++c) value[c] = T(7 + 11 * c);
                Work<T, C> e = a;
                e.wb.data = e.mem.data() + e.guard;
                morph_border_const<T, C>(&e.w, value, &e.wb);
                expect_fill(a, e, [&](auto, auto, int c, T) { return value[c]; }, "const");
                // replicate: the nearest interior pixel
                Work<T, C> f = a;
                f.wb.data = f.mem.data() + f.guard;
                morph_border_replicate<T>(&f.w, &f.wb);
                expect_fill(a, f, [&](std::int64_t i, std::int64_t j, int c, T) {
                    // Clamping into the interior makes each corner take the nearest corner pixel
                    // and each side the pixel straight across.
                    const std::int64_t ii = std::clamp<std::int64_t>(i, w.top, w.top + H - 1);
                    const std::int64_t jj = std::clamp<std::int64_t>(j, w.left, w.left + W - 1);
                    return a.at(ii, jj, c);
                }, "replicate");
                if (::testing::Test::HasFatalFailure()) return;
            }
}

TEST(MorphFills, DefaultConstantAndReplicate) {
    check_value_fills<std::uint8_t, 1>();
    check_value_fills<std::uint16_t, 1>();
    check_value_fills<std::int16_t, 1>();
    check_value_fills<float, 1>();
    check_value_fills<std::uint8_t, 3>();
    check_value_fills<std::uint8_t, 4>();
    check_value_fills<float, 3>();
    check_value_fills<float, 4>();
    // The float minimum fill is -FLT_MAX rather than -infinity.
    EXPECT_EQ(morph_type_extreme<std::int16_t>(MORPH_FILL_MAX), 32767);
    EXPECT_EQ(morph_type_extreme<float>(MORPH_FILL_MIN), -FLT_MAX);
    EXPECT_EQ(morph_const_value_1u(256), 0);
    EXPECT_EQ(morph_const_value_1u(2), 1);
    EXPECT_EQ(morph_const_value_8u(0x1FF), 0xFF);
    // 0x18000 becomes -32768, which is what keeping the low 16 bits gives, not the 32767 that
    // clamping would give.
    EXPECT_EQ(morph_const_value_16s(0x18000), -32768);
}

TEST(MorphFills, DoubleReplicateTakesTheStripsFromTheSource) {
    for (const auto& w : kWidths) {
        const int W = 4, H = 3;
        // The source rows are 6 elements apart for a 4-pixel region, so the fill must honour the
        // source stride rather than W.
        Work<double, 1> a(w, W, H), b = a;
        b.wb.data = b.mem.data() + b.guard;
        std::vector<double> src(std::size_t(H) * 6);
        for (std::size_t i = 0; i < src.size(); ++i) src[i] = double(i) + 0.5;
        for (int r = 0; r < H; ++r)  // the interior holds the same source, as reconstruction copies it
            for (int x = 0; x < W; ++x) a.at(w.top + r, w.left + x, 0) = b.at(w.top + r, w.left + x, 0) = src[r * 6 + x];
        // The border strips come from src, not from the interior copy; the model indexes src with
        // clamped coordinates.
        morph_border_replicate_64f(src.data(), &b.w, 6, &b.wb);
        expect_fill(a, b, [&](std::int64_t i, std::int64_t j, int, double) {
            const std::int64_t r = std::clamp<std::int64_t>(i - w.top, 0, H - 1);
            const std::int64_t x = std::clamp<std::int64_t>(j - w.left, 0, W - 1);
            return src[std::size_t(r * 6 + x)];
        }, "64f");
    }
}

// The caller's image: a parent with `pad` pixels around the region.
template <class T, int C>
void check_inmem() {
    std::mt19937 rng(21);
    for (const auto& w : kWidths)
        for (int sides = 0; sides < 16; ++sides) {
            // A pad of 10 exceeds every width in kWidths, so every border element read from the
            // parent stays inside parent.
            const int W = 5, H = 3, pad = 10, PW = W + 2 * pad;
            std::vector<T> parent(std::size_t(PW) * (H + 2 * pad) * C);
            for (auto& v : parent) v = random_value<T>(rng);
            const T* src = parent.data() + (std::size_t(pad) * PW + pad) * C;
            // Bits 4 to 7 of the flags are the sides, read by the model as top, bottom, left and
            // right.
            const int flags = (sides << 4) | 0x5 | 0xF00;  // other bits are ignored
            Work<T, C> a(w, W, H), b = a;
            b.wb.data = b.mem.data() + b.guard;
            morph_border_inmem<T, C>(src, &b.w, std::ptrdiff_t(PW) * C, flags, &b.wb);
            const bool T_ = sides & 1, B = sides & 2, L = sides & 4, R = sides & 8;
            expect_fill(a, b, [&](std::int64_t i, std::int64_t j, int c, T old) {
                const std::int64_t y = i - w.top, x = j - w.left;
                // A border element is taken from the parent only when both its row and its column
                // are inside or on an enabled side. With sides = 1, the top strip over the
                // interior columns is copied but its corners stay old until left or right is also
                // set.
                const bool rowOk = (y >= 0 && y < H) || (y < 0 && T_) || (y >= H && B);
                const bool colOk = (x >= 0 && x < W) || (x < 0 && L) || (x >= W && R);
                if (!rowOk || !colOk) return old;
                return src[(y * PW + x) * C + c];
            }, "inmem sides " + std::to_string(sides));
            if (::testing::Test::HasFatalFailure()) return;
        }
}

TEST(MorphFills, InMemoryEverySideSet) {
    check_inmem<std::uint8_t, 1>();
    check_inmem<std::uint16_t, 1>();
    check_inmem<std::int16_t, 1>();
    check_inmem<float, 1>();
    check_inmem<std::uint8_t, 3>();
    check_inmem<std::uint8_t, 4>();
    check_inmem<float, 3>();
    check_inmem<float, 4>();
}

TEST(MorphFills, InMemoryOneBitReachesIntoThePreviousBytes) {
    std::mt19937 rng(22);
    for (const auto& w : kWidths)
        for (int bitOffset : {0, 3, 7, 8, 13})
            for (int sides = 0; sides < 16; ++sides) {
                const int W = 6, H = 2, padBytes = 3, stepBytes = 8;
                // The parent has 8-byte rows and the region starts four rows and three bytes in,
                // so every enabled side reads inside parent.
                std::vector<std::uint8_t> parent(std::size_t(stepBytes) * (H + 8));
                for (auto& v : parent) v = std::uint8_t(rng());
                const std::uint8_t* src = parent.data() + 4 * stepBytes + padBytes;  // four rows above
                auto bit = [&](std::int64_t y, std::int64_t x) {
                    // Bits are counted from the parent row start, so a negative x reaches back
                    // into earlier bytes. For example, bitOffset 0 and x = -3 give p = 21, which
                    // is bit 5 of byte 2.
                    const std::int64_t p = bitOffset + x + 8 * padBytes;  // from the parent row start
                    return std::uint8_t((parent[std::size_t((y + 4) * stepBytes + p / 8)] >> (p % 8)) & 1);
                };
                Work<std::uint8_t, 1> a(w, W, H), b = a;
                b.wb.data = b.mem.data() + b.guard;
                morph_border_inmem_1u(src, bitOffset, &b.w, stepBytes, sides << 4, &b.wb);
                const bool T_ = sides & 1, B = sides & 2, L = sides & 4, R = sides & 8;
                expect_fill(a, b, [&](std::int64_t i, std::int64_t j, int, std::uint8_t old) {
                    const std::int64_t y = i - w.top, x = j - w.left;
                    const bool rowOk = (y >= 0 && y < H) || (y < 0 && T_) || (y >= H && B);
                    const bool colOk = (x >= 0 && x < W) || (x < 0 && L) || (x >= W && R);
                    return (rowOk && colOk) ? bit(y, x) : old;
                }, "1u offset " + std::to_string(bitOffset) + " sides " + std::to_string(sides));
                if (::testing::Test::HasFatalFailure()) return;
            }
}

// A 3 x 3 border, default then top in memory: the top corners keep the extreme.
TEST(MorphFills, DefaultThenTopInMemoryKeepsTheCorners) {
    const MorphBorderWidths w{1, 1, 1, 1};
    // The padded image is 5 x 4 with a one-pixel border, and every parent element is 9.
    Work<std::uint8_t, 1> b(w, 3, 2);
    std::vector<std::uint8_t> parent(5 * 4, 9);
    // The maximum fill sets every border element to 255.
    morph_border_fill_default<std::uint8_t, 1, MORPH_FILL_MAX>(&b.w, &b.wb);
    // The region starts one row and one column into the 5-wide parent. Bits 4 to 7 of 0x15 give
    // sides = 1, top only, so the top strip over columns 1 to 3 becomes 9 and both top corners
    // keep 255.
    morph_border_inmem<std::uint8_t, 1>(parent.data() + 5 + 1, &b.w, 5, 0x15, &b.wb);
    EXPECT_EQ(b.at(0, 0, 0), 255);
    EXPECT_EQ(b.at(0, 4, 0), 255);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(b.at(0, j, 0), 9);
    // 0x55 gives sides = 5, top plus left, so only the top-left corner now comes from the parent;
    // the top-right corner still needs right.
    morph_border_inmem<std::uint8_t, 1>(parent.data() + 5 + 1, &b.w, 5, 0x55, &b.wb);
    EXPECT_EQ(b.at(0, 0, 0), 9);
    EXPECT_EQ(b.at(0, 4, 0), 255);
}

}  // namespace
