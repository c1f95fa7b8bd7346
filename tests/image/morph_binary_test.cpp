// Binary (1u) morphology against its 8u twin run on the unpacked image (one
// byte 0 or 1 per pixel; the twin's bit 0 is the binary result), with bit
// offsets on both sides, sides in memory reaching into the bytes before a
// row, and every destination bit outside the region kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "daxo_image.h"

namespace {

using Bin = DaxoStatus (*)(const uint8_t*, int, int, uint8_t*, int, int, DaxoiSize, DaxoiBorderType, uint8_t, void*);
using Byte = DaxoStatus (*)(const uint8_t*, int, uint8_t*, int, DaxoiSize, DaxoiBorderType, uint8_t, void*);

// One morphology member in both forms: `bin` works on packed bits with a bit offset on each side,
// and `byte` is the 8u twin it is checked against. `compound` picks the advanced record instead of
// the border record, and admits mode 1 and the second-image sides 0xF00.
struct Member {
    const char* name;
    bool compound;
    Bin bin;
    Byte byte;
};

// The reinterpret_casts give all seven members one signature, with the record passed as void*. The
// record handed to a pair must be the kind its `compound` flag selects, and Records builds exactly
// that kind.
const Member kMembers[] = {
    {"dilate", false, reinterpret_cast<Bin>(DAXOI_DilateBorder_1u_C1R), reinterpret_cast<Byte>(DAXOI_DilateBorder_8u_C1R)},
    {"erode", false, reinterpret_cast<Bin>(DAXOI_ErodeBorder_1u_C1R), reinterpret_cast<Byte>(DAXOI_ErodeBorder_8u_C1R)},
    {"open", true, reinterpret_cast<Bin>(DAXOI_MorphOpenBorder_1u_C1R), reinterpret_cast<Byte>(DAXOI_MorphOpenBorder_8u_C1R)},
    {"close", true, reinterpret_cast<Bin>(DAXOI_MorphCloseBorder_1u_C1R), reinterpret_cast<Byte>(DAXOI_MorphCloseBorder_8u_C1R)},
    {"tophat", true, reinterpret_cast<Bin>(DAXOI_MorphTophatBorder_1u_C1R), reinterpret_cast<Byte>(DAXOI_MorphTophatBorder_8u_C1R)},
    {"blackhat", true, reinterpret_cast<Bin>(DAXOI_MorphBlackhatBorder_1u_C1R), reinterpret_cast<Byte>(DAXOI_MorphBlackhatBorder_8u_C1R)},
    {"gradient", true, reinterpret_cast<Bin>(DAXOI_MorphGradientBorder_1u_C1R), reinterpret_cast<Byte>(DAXOI_MorphGradientBorder_8u_C1R)},
};

// Both records of one comparison, built for the same region and mask and released together in the
// destructor. `compound_` decides which init and release pair applies, so it must match the member
// the records are handed to.
struct Records {
    void* bin = nullptr;
    void* byte = nullptr;
    Records(bool compound, DaxoiSize roi, const std::vector<std::uint8_t>& m, DaxoiSize ms, int mode) {
        if (compound) {
            EXPECT_EQ(DAXOI_MorphAdvInit_1u_C1R(roi, m.data(), ms, reinterpret_cast<DaxoiMorphAdvSpec**>(&bin)), 0);
            EXPECT_EQ(DAXOI_MorphAdvInit_8u_C1R(roi, m.data(), ms, reinterpret_cast<DaxoiMorphAdvSpec**>(&byte)), 0);
            // The same mode goes to both records, so the twins run their two passes the same way.
            DAXOI_MorphSetMode(mode, static_cast<DaxoiMorphAdvSpec*>(bin));
            DAXOI_MorphSetMode(mode, static_cast<DaxoiMorphAdvSpec*>(byte));
        } else {
            EXPECT_EQ(DAXOI_MorphologyBorderInit_1u_C1R(roi, m.data(), ms, reinterpret_cast<DaxoiMorphBorderSpec**>(&bin)), 0);
            EXPECT_EQ(DAXOI_MorphologyBorderInit_8u_C1R(roi, m.data(), ms, reinterpret_cast<DaxoiMorphBorderSpec**>(&byte)), 0);
        }
        compound_ = compound;
    }
    ~Records() {
        if (compound_) {
            DAXOI_MorphAdvRelease_1u_C1R(static_cast<DaxoiMorphAdvSpec*>(bin));
            DAXOI_MorphAdvRelease_8u_C1R(static_cast<DaxoiMorphAdvSpec*>(byte));
        } else {
            DAXOI_MorphologyBorderRelease_1u_C1R(static_cast<DaxoiMorphBorderSpec*>(bin));
            DAXOI_MorphologyBorderRelease_8u_C1R(static_cast<DaxoiMorphBorderSpec*>(byte));
        }
    }
    bool compound_;
};

struct MaskCase {
    int w, h;
    std::vector<std::uint8_t> m;
};

// Every mask, member, mode and pair of bit offsets is run against every border kind and side set.
// Inside the region the packed result must equal bit 0 of the twin, and every other destination
// bit must stay as it was.
TEST(MorphBinary, EqualsTheByteTwinOnTheUnpackedImage) {
    // A fixed seed makes the parents, border values and destinations the same on every run, so a
    // failing `what` can be replayed.
    std::mt19937 rng(41);
    const MaskCase masks[] = {
        {3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {4, 3, {0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0}},
        {1, 1, {1}},
        {3, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {5, 2, {1, 0, 0, 1, 1, 0, 1, 0, 0, 0}},
    };
    // Replicate, default, constant and mirror, by the values the other test asserts for the border
    // names.
    const int kinds[] = {1, 5, 6, 3};
    // Side sets: none, top, bottom and left, top and right, all four, the second image's bottom,
    // and all four of the second image.
    const int sides[] = {0, 0x10, 0x60, 0x90, 0xF0, 0x200, 0xF00};
    // W 37 from a bit offset of up to 13 spans up to seven bytes of a row. padRows whole rows
    // above and below, and padBytes bytes on the left, hold real bits for the in-memory sides to
    // read.
    const int W = 37, H = 4, step = 8, padRows = 3, padBytes = 2;  // rows past a 16-byte vector with a tail
    for (const MaskCase& mc : masks)
        for (const Member& m : kMembers)
            for (int mode : {0, 1})
                for (int srcOff : {0, 5, 13})
                    for (int dstOff : {0, 3}) {
                        // Only the compound records take a mode, so the flat members run once.
                        if (!m.compound && mode == 1) continue;
                        Records rec(m.compound, {W, H}, mc.m, {mc.w, mc.h}, mode);
                        // packed parent and its unpacked twin (pixel k of a row = bit k)
                        std::vector<std::uint8_t> packed(std::size_t(step) * (H + 2 * padRows));
                        for (auto& b : packed) b = std::uint8_t(rng());
                        std::vector<std::uint8_t> bytes(packed.size() * 8);
                        // Pixel i of the whole parent is bit i % 8 of byte i / 8, lowest bit
                        // first: a packed byte 0x06 unpacks to 0 1 1 0 0 0 0 0.
                        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = (packed[i / 8] >> (i % 8)) & 1;
                        const std::uint8_t* src = packed.data() + padRows * step + padBytes;
                        // This is the same pixel in the twin. Each packed row of step bytes
                        // becomes step * 8 bytes, so with srcOff 5 the region starts at 3 * 64 + 2
                        // * 8 + 5 = 213. Every pixel keeps the same neighbours in both layouts, so
                        // the in-memory sides read the same bits.
                        const std::uint8_t* src8 = bytes.data() + std::size_t(padRows) * step * 8 + padBytes * 8 + srcOff;
                        for (int kind : kinds)
                            for (int s : sides) {
                                const int bt = kind | s;
                                // Second-image side flags are only for the compound members, so
                                // those border types are skipped for dilate and erode.
                                if (!m.compound && (s & 0xF00)) continue;
                                const std::uint8_t value = std::uint8_t(rng() % 3);  // 0, 1 or 2 (taken as 1)
                                std::vector<std::uint8_t> dst(std::size_t(step) * H);
                                for (auto& b : dst) b = std::uint8_t(rng());
                                // `before` keeps the random destination, so bits outside the
                                // region, and the whole destination after a refusal, can be
                                // checked as unchanged.
                                const std::vector<std::uint8_t> before = dst;
                                // The twin writes one byte per pixel into tight rows of W bytes.
                                std::vector<std::uint8_t> twin(std::size_t(W) * H, 9);
                                const DaxoStatus st = m.bin(src, step, srcOff, dst.data(), step, dstOff, {W, H}, bt, value, rec.bin);
                                const std::string what = std::string(m.name) + " mask " + std::to_string(mc.w) + "x" +
                                                         std::to_string(mc.h) + " bt " + std::to_string(bt) + " offsets " +
                                                         std::to_string(srcOff) + "/" + std::to_string(dstOff) + " mode " +
                                                         std::to_string(mode);
                                // This is the same rule as the model in the other test: all four
                                // sides in memory, or for the compound members all four
                                // second-image sides, means no border is built.
                                const bool whole = (s & 0xF0) == 0xF0 || (m.compound && (s & 0xF00) == 0xF00);
                                const bool gradient = std::string(m.name) == "gradient";
                                // For the binary members, mirror is accepted only when no border
                                // is built and no second pass runs over an intermediate image.
                                // That leaves a flat member, or the gradient, with the whole
                                // border in memory.
                                if (kind == 3 && !(whole && (!m.compound || gradient))) {
                                    // mirror: refused (by the second pass of the two-pass operations
                                    // also when the first takes the whole border from memory)
                                    ASSERT_EQ(st, DAXO_STS_BORDER_TYPE_ERR) << what;
                                    ASSERT_EQ(dst, before) << what;
                                    continue;
                                }
                                // The gradient takes both its dilation and its erosion over one
                                // border, and the default kind has no single extreme for both. So
                                // the default kind is refused unless every side is in memory.
                                if (gradient && kind == 5 && !whole) {
                                    ASSERT_EQ(st, DAXO_STS_BORDER_TYPE_ERR) << what;
                                    continue;
                                }
                                ASSERT_EQ(st, 0) << what;
                                // An empty mask is checked against a 1 x 1 byte record for the
                                // same region and mode. `mc.w == 3` picks the only empty mask in
                                // the list.
                                const bool emptyMask = mc.m == std::vector<std::uint8_t>(mc.m.size(), 0);
                                if (emptyMask && mc.w == 3) {
                                    // the anchor alone: the byte twin of a 1 x 1 mask
                                    Records one(m.compound, {W, H}, {1}, {1, 1}, mode);
                                    ASSERT_EQ(m.byte(src8, step * 8, twin.data(), W, {W, H}, bt, value != 0, one.byte), 0) << what;
                                } else {
                                    ASSERT_EQ(m.byte(src8, step * 8, twin.data(), W, {W, H}, bt, value != 0, rec.byte), 0) << what;
                                }
                                // Every bit of each destination row is checked, inside the region
                                // or not. With dstOff 3 and W 37, bits 3 to 39 come from the twin,
                                // and bits 0 to 2 and 40 to 63 must match `before`.
                                for (int y = 0; y < H; ++y)
                                    for (int bit = 0; bit < step * 8; ++bit) {
                                        const int got = (dst[y * step + bit / 8] >> (bit % 8)) & 1;
                                        const int x = bit - dstOff;
                                        const int want = (x >= 0 && x < W) ? (twin[y * W + x] & 1)
                                                                           : (before[y * step + bit / 8] >> (bit % 8)) & 1;
                                        ASSERT_EQ(got, want) << what << " y " << y << " bit " << bit;
                                    }
                            }
                    }
}

// Status order and in-place runs of the binary members, using a cross-shaped 3 x 3 mask over a 16
// x 3 region.
TEST(MorphBinary, StatusesAndInPlace) {
    const std::uint8_t mask[9] = {0, 1, 0, 1, 1, 1, 0, 1, 0};
    DaxoiMorphBorderSpec* flat = nullptr;
    DaxoiMorphAdvSpec* adv = nullptr;
    ASSERT_EQ(DAXOI_MorphologyBorderInit_1u_C1R({16, 3}, mask, {3, 3}, &flat), 0);
    ASSERT_EQ(DAXOI_MorphAdvInit_1u_C1R({16, 3}, mask, {3, 3}, &adv), 0);
    std::vector<std::uint8_t> src(16 * 3, 0x5A), dst(16 * 3, 0);
    // W = 16 in a 2-byte step is accepted; 1 byte is refused
    EXPECT_EQ(DAXOI_DilateBorder_1u_C1R(src.data(), 2, 0, dst.data(), 2, 0, {16, 3}, 1, 0, flat), 0);
    EXPECT_EQ(DAXOI_DilateBorder_1u_C1R(src.data(), 1, 0, dst.data(), 2, 0, {16, 3}, 1, 0, flat), 603);
    EXPECT_EQ(DAXOI_DilateBorder_1u_C1R(src.data(), 1, 0, dst.data(), 2, 0, {15, 3}, 1, 0, flat), 2);  // region first
    // Given the same arguments, the opening reports the short row instead: the compound members
    // test the row length before the region.
    EXPECT_EQ(DAXOI_MorphOpenBorder_1u_C1R(src.data(), 1, 0, dst.data(), 2, 0, {15, 3}, 1, 0, adv), 603);
    // A bit offset is accepted while offset plus width fits the step: 112 + 16 = 128 bits = 16
    // bytes. 113 runs one bit past the step and -1 is negative, and both get the same refusal.
    EXPECT_EQ(DAXOI_DilateBorder_1u_C1R(src.data(), 16, 112, dst.data(), 16, 0, {16, 3}, 1, 0, flat), 0);
    EXPECT_EQ(DAXOI_DilateBorder_1u_C1R(src.data(), 16, 113, dst.data(), 16, 0, {16, 3}, 1, 0, flat), 600);
    EXPECT_EQ(DAXOI_DilateBorder_1u_C1R(src.data(), 16, -1, dst.data(), 16, 0, {16, 3}, 1, 0, flat), 600);
    EXPECT_EQ(DAXOI_DilateBorder_1u_C1R(src.data(), 16, 0, dst.data(), 16, 0, {16, 3}, 255, 0, flat), 610);
    // 0x105 is the default kind with only the second image's top side in memory, which the
    // gradient refuses.
    EXPECT_EQ(DAXOI_MorphGradientBorder_1u_C1R(src.data(), 16, 0, dst.data(), 16, 0, {16, 3}, 0x105, 0, adv), 610);
    // A flat member handed an advanced record gets its own status, distinct from the one for a
    // null record.
    EXPECT_EQ(DAXOI_ErodeBorder_1u_C1R(src.data(), 16, 0, dst.data(), 16, 0, {16, 3}, 1, 0,
                                       reinterpret_cast<DaxoiMorphBorderSpec*>(adv)), 21);
    // Each listed compound member run in place must match its out-of-place run bit for bit inside
    // the region. Both runs use bit offset 3 on source and destination, so the region is bits 3 to
    // 18 of each row.
    for (auto fn : {DAXOI_MorphOpenBorder_1u_C1R, DAXOI_MorphTophatBorder_1u_C1R, DAXOI_MorphGradientBorder_1u_C1R}) {
        std::vector<std::uint8_t> a(src.size(), 0), b = src;
        ASSERT_EQ(fn(src.data(), 16, 3, a.data(), 16, 3, {16, 3}, 1, 0, adv), 0);
        ASSERT_EQ(fn(b.data(), 16, 3, b.data(), 16, 3, {16, 3}, 1, 0, adv), 0);
        for (int y = 0; y < 3; ++y)
            for (int bit = 3; bit < 19; ++bit)
                EXPECT_EQ((a[y * 16 + bit / 8] >> (bit % 8)) & 1, (b[y * 16 + bit / 8] >> (bit % 8)) & 1);
    }
    DAXOI_MorphologyBorderRelease_1u_C1R(flat);
    DAXOI_MorphAdvRelease_1u_C1R(adv);
}

}  // namespace
