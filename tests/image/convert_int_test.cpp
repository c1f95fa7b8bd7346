// Plain integer depth conversions: exhaustive over 8- and 16-bit sources,
// boundary and random values for 32-bit sources, every layout, compared with
// a scalar model of the conversion table, with guard bytes, row gaps and
// destination alpha checked byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "image_harness.h"

using image_test::CheckCase;
using image_test::Plane;

namespace {

// F32 appears only as a destination in the table; read_int rejects it.
enum class Ty { U8, S8, U16, S16, U32, S32, F32 };

// The default covers U32, S32 and F32, which are all 4 bytes.
int size_of(Ty t) {
    switch (t) {
        case Ty::U8: case Ty::S8: return 1;
        case Ty::U16: case Ty::S16: return 2;
        default: return 4;
    }
}

// Zero- or sign-extends by type. F32 throws because no case reads a float source.
std::int64_t read_int(const Plane& p, int r, std::int64_t i, Ty t) {
    switch (t) {
        case Ty::U8: return p.get<std::uint8_t>(r, i);
        case Ty::S8: return p.get<std::int8_t>(r, i);
        case Ty::U16: return p.get<std::uint16_t>(r, i);
        case Ty::S16: return p.get<std::int16_t>(r, i);
        case Ty::U32: return p.get<std::uint32_t>(r, i);
        case Ty::S32: return p.get<std::int32_t>(r, i);
        default: throw std::logic_error("not an integer type");
    }
}

// The destination range of each integer type.
std::int64_t lowest(Ty t) {
    // Unsigned types fall to the default 0.
    switch (t) {
        case Ty::S8: return -128;
        case Ty::S16: return -32768;
        case Ty::S32: return std::int64_t{INT32_MIN};
        default: return 0;
    }
}
// The default serves S32; F32 never reaches it because write_expected returns first.
std::int64_t highest(Ty t) {
    switch (t) {
        case Ty::U8: return 255;
        case Ty::S8: return 127;
        case Ty::U16: return 65535;
        case Ty::S16: return 32767;
        case Ty::U32: return 4294967295LL;
        default: return 2147483647LL;
    }
}

// Scalar model of the conversion table: the value clamped to the destination
// range (which is also what "negative gives 0" amounts to for the Rs forms),
// or for a float destination the value rounded once to single precision
// (through double, which holds every 32-bit integer exactly).
void write_expected(Plane& p, int r, std::int64_t i, Ty t, std::int64_t v) {
    if (t == Ty::F32) {
        // Exact in double, then rounded once to float: 16777217 becomes 16777216.
        p.set<float>(r, i, static_cast<float>(static_cast<double>(v)));
        return;
    }
    // For example, -5 into U8 gives 0 and 70000 into S16 gives 32767.
    v = std::clamp(v, lowest(t), highest(t));
    switch (t) {
        case Ty::U8: p.set<std::uint8_t>(r, i, std::uint8_t(v)); break;
        case Ty::S8: p.set<std::int8_t>(r, i, std::int8_t(v)); break;
        case Ty::U16: p.set<std::uint16_t>(r, i, std::uint16_t(v)); break;
        case Ty::S16: p.set<std::int16_t>(r, i, std::int16_t(v)); break;
        case Ty::U32: p.set<std::uint32_t>(r, i, std::uint32_t(v)); break;
        default: p.set<std::int32_t>(r, i, std::int32_t(v)); break;
    }
}

// Keeps only the low bits for the source width. A slot value of 255 in an S8 source therefore
// reads back as -1, and values beyond 2^32 - 1 wrap.
void write_source(Plane& p, int r, std::int64_t i, Ty t, std::int64_t v) {
    switch (t) {
        case Ty::U8: case Ty::S8: p.set<std::uint8_t>(r, i, std::uint8_t(v)); break;
        case Ty::U16: case Ty::S16: p.set<std::uint16_t>(r, i, std::uint16_t(v)); break;
        default: p.set<std::uint32_t>(r, i, std::uint32_t(v)); break;
    }
}

using Erased = DaxoStatus (*)(const void*, int, void*, int, DaxoiSize);
// Types both pointers so the table can hold every source and destination pairing in one signature.
template <class S, class D, DaxoStatus (*F)(const S*, int, D*, int, DaxoiSize)>
DaxoStatus erased(const void* s, int ss, void* d, int ds, DaxoiSize roi) {
    return F(static_cast<const S*>(s), ss, static_cast<D*>(d), ds, roi);
}

struct ConvCase {
    const char* name;
    Erased fn;
    Ty src, dst;
    int ch;      // elements per pixel
    bool alpha;  // AC4: element 3 of each destination pixel is preserved
    // Elements written per pixel: 3 for AC4, otherwise ch.
    int moved() const { return alpha ? 3 : ch; }
};

// The source size picks each case's sweep: 1- and 2-byte sources go exhaustive, 4-byte sources get
// boundary and random values.
const ConvCase kConversions[] = {
    {"DAXOI_Convert_8u16u_C1R", erased<uint8_t, uint16_t, DAXOI_Convert_8u16u_C1R>, Ty::U8, Ty::U16, 1, false},
    {"DAXOI_Convert_8u16u_C3R", erased<uint8_t, uint16_t, DAXOI_Convert_8u16u_C3R>, Ty::U8, Ty::U16, 3, false},
    {"DAXOI_Convert_8u16u_C4R", erased<uint8_t, uint16_t, DAXOI_Convert_8u16u_C4R>, Ty::U8, Ty::U16, 4, false},
    {"DAXOI_Convert_8u16u_AC4R", erased<uint8_t, uint16_t, DAXOI_Convert_8u16u_AC4R>, Ty::U8, Ty::U16, 4, true},
    {"DAXOI_Convert_8u16s_C1R", erased<uint8_t, int16_t, DAXOI_Convert_8u16s_C1R>, Ty::U8, Ty::S16, 1, false},
    {"DAXOI_Convert_8u16s_C3R", erased<uint8_t, int16_t, DAXOI_Convert_8u16s_C3R>, Ty::U8, Ty::S16, 3, false},
    {"DAXOI_Convert_8u16s_C4R", erased<uint8_t, int16_t, DAXOI_Convert_8u16s_C4R>, Ty::U8, Ty::S16, 4, false},
    {"DAXOI_Convert_8u16s_AC4R", erased<uint8_t, int16_t, DAXOI_Convert_8u16s_AC4R>, Ty::U8, Ty::S16, 4, true},
    {"DAXOI_Convert_8u32s_C1R", erased<uint8_t, int32_t, DAXOI_Convert_8u32s_C1R>, Ty::U8, Ty::S32, 1, false},
    {"DAXOI_Convert_8u32s_C3R", erased<uint8_t, int32_t, DAXOI_Convert_8u32s_C3R>, Ty::U8, Ty::S32, 3, false},
    {"DAXOI_Convert_8u32s_C4R", erased<uint8_t, int32_t, DAXOI_Convert_8u32s_C4R>, Ty::U8, Ty::S32, 4, false},
    {"DAXOI_Convert_8u32s_AC4R", erased<uint8_t, int32_t, DAXOI_Convert_8u32s_AC4R>, Ty::U8, Ty::S32, 4, true},
    {"DAXOI_Convert_8u32f_C1R", erased<uint8_t, float, DAXOI_Convert_8u32f_C1R>, Ty::U8, Ty::F32, 1, false},
    {"DAXOI_Convert_8u32f_C3R", erased<uint8_t, float, DAXOI_Convert_8u32f_C3R>, Ty::U8, Ty::F32, 3, false},
    {"DAXOI_Convert_8u32f_C4R", erased<uint8_t, float, DAXOI_Convert_8u32f_C4R>, Ty::U8, Ty::F32, 4, false},
    {"DAXOI_Convert_8u32f_AC4R", erased<uint8_t, float, DAXOI_Convert_8u32f_AC4R>, Ty::U8, Ty::F32, 4, true},
    {"DAXOI_Convert_8s8u_C1Rs", erased<int8_t, uint8_t, DAXOI_Convert_8s8u_C1Rs>, Ty::S8, Ty::U8, 1, false},
    {"DAXOI_Convert_8s16s_C1R", erased<int8_t, int16_t, DAXOI_Convert_8s16s_C1R>, Ty::S8, Ty::S16, 1, false},
    {"DAXOI_Convert_8s16u_C1Rs", erased<int8_t, uint16_t, DAXOI_Convert_8s16u_C1Rs>, Ty::S8, Ty::U16, 1, false},
    {"DAXOI_Convert_8s32u_C1Rs", erased<int8_t, uint32_t, DAXOI_Convert_8s32u_C1Rs>, Ty::S8, Ty::U32, 1, false},
    {"DAXOI_Convert_8s32s_C1R", erased<int8_t, int32_t, DAXOI_Convert_8s32s_C1R>, Ty::S8, Ty::S32, 1, false},
    {"DAXOI_Convert_8s32s_C3R", erased<int8_t, int32_t, DAXOI_Convert_8s32s_C3R>, Ty::S8, Ty::S32, 3, false},
    {"DAXOI_Convert_8s32s_C4R", erased<int8_t, int32_t, DAXOI_Convert_8s32s_C4R>, Ty::S8, Ty::S32, 4, false},
    {"DAXOI_Convert_8s32s_AC4R", erased<int8_t, int32_t, DAXOI_Convert_8s32s_AC4R>, Ty::S8, Ty::S32, 4, true},
    {"DAXOI_Convert_8s32f_C1R", erased<int8_t, float, DAXOI_Convert_8s32f_C1R>, Ty::S8, Ty::F32, 1, false},
    {"DAXOI_Convert_8s32f_C3R", erased<int8_t, float, DAXOI_Convert_8s32f_C3R>, Ty::S8, Ty::F32, 3, false},
    {"DAXOI_Convert_8s32f_C4R", erased<int8_t, float, DAXOI_Convert_8s32f_C4R>, Ty::S8, Ty::F32, 4, false},
    {"DAXOI_Convert_8s32f_AC4R", erased<int8_t, float, DAXOI_Convert_8s32f_AC4R>, Ty::S8, Ty::F32, 4, true},
    {"DAXOI_Convert_16u8u_C1R", erased<uint16_t, uint8_t, DAXOI_Convert_16u8u_C1R>, Ty::U16, Ty::U8, 1, false},
    {"DAXOI_Convert_16u8u_C3R", erased<uint16_t, uint8_t, DAXOI_Convert_16u8u_C3R>, Ty::U16, Ty::U8, 3, false},
    {"DAXOI_Convert_16u8u_C4R", erased<uint16_t, uint8_t, DAXOI_Convert_16u8u_C4R>, Ty::U16, Ty::U8, 4, false},
    {"DAXOI_Convert_16u8u_AC4R", erased<uint16_t, uint8_t, DAXOI_Convert_16u8u_AC4R>, Ty::U16, Ty::U8, 4, true},
    {"DAXOI_Convert_16u32u_C1R", erased<uint16_t, uint32_t, DAXOI_Convert_16u32u_C1R>, Ty::U16, Ty::U32, 1, false},
    {"DAXOI_Convert_16u32s_C1R", erased<uint16_t, int32_t, DAXOI_Convert_16u32s_C1R>, Ty::U16, Ty::S32, 1, false},
    {"DAXOI_Convert_16u32s_C3R", erased<uint16_t, int32_t, DAXOI_Convert_16u32s_C3R>, Ty::U16, Ty::S32, 3, false},
    {"DAXOI_Convert_16u32s_C4R", erased<uint16_t, int32_t, DAXOI_Convert_16u32s_C4R>, Ty::U16, Ty::S32, 4, false},
    {"DAXOI_Convert_16u32s_AC4R", erased<uint16_t, int32_t, DAXOI_Convert_16u32s_AC4R>, Ty::U16, Ty::S32, 4, true},
    {"DAXOI_Convert_16u32f_C1R", erased<uint16_t, float, DAXOI_Convert_16u32f_C1R>, Ty::U16, Ty::F32, 1, false},
    {"DAXOI_Convert_16u32f_C3R", erased<uint16_t, float, DAXOI_Convert_16u32f_C3R>, Ty::U16, Ty::F32, 3, false},
    {"DAXOI_Convert_16u32f_C4R", erased<uint16_t, float, DAXOI_Convert_16u32f_C4R>, Ty::U16, Ty::F32, 4, false},
    {"DAXOI_Convert_16u32f_AC4R", erased<uint16_t, float, DAXOI_Convert_16u32f_AC4R>, Ty::U16, Ty::F32, 4, true},
    {"DAXOI_Convert_16s8u_C1R", erased<int16_t, uint8_t, DAXOI_Convert_16s8u_C1R>, Ty::S16, Ty::U8, 1, false},
    {"DAXOI_Convert_16s8u_C3R", erased<int16_t, uint8_t, DAXOI_Convert_16s8u_C3R>, Ty::S16, Ty::U8, 3, false},
    {"DAXOI_Convert_16s8u_C4R", erased<int16_t, uint8_t, DAXOI_Convert_16s8u_C4R>, Ty::S16, Ty::U8, 4, false},
    {"DAXOI_Convert_16s8u_AC4R", erased<int16_t, uint8_t, DAXOI_Convert_16s8u_AC4R>, Ty::S16, Ty::U8, 4, true},
    {"DAXOI_Convert_16s16u_C1Rs", erased<int16_t, uint16_t, DAXOI_Convert_16s16u_C1Rs>, Ty::S16, Ty::U16, 1, false},
    {"DAXOI_Convert_16s32u_C1Rs", erased<int16_t, uint32_t, DAXOI_Convert_16s32u_C1Rs>, Ty::S16, Ty::U32, 1, false},
    {"DAXOI_Convert_16s32s_C1R", erased<int16_t, int32_t, DAXOI_Convert_16s32s_C1R>, Ty::S16, Ty::S32, 1, false},
    {"DAXOI_Convert_16s32s_C3R", erased<int16_t, int32_t, DAXOI_Convert_16s32s_C3R>, Ty::S16, Ty::S32, 3, false},
    {"DAXOI_Convert_16s32s_C4R", erased<int16_t, int32_t, DAXOI_Convert_16s32s_C4R>, Ty::S16, Ty::S32, 4, false},
    {"DAXOI_Convert_16s32s_AC4R", erased<int16_t, int32_t, DAXOI_Convert_16s32s_AC4R>, Ty::S16, Ty::S32, 4, true},
    {"DAXOI_Convert_16s32f_C1R", erased<int16_t, float, DAXOI_Convert_16s32f_C1R>, Ty::S16, Ty::F32, 1, false},
    {"DAXOI_Convert_16s32f_C3R", erased<int16_t, float, DAXOI_Convert_16s32f_C3R>, Ty::S16, Ty::F32, 3, false},
    {"DAXOI_Convert_16s32f_C4R", erased<int16_t, float, DAXOI_Convert_16s32f_C4R>, Ty::S16, Ty::F32, 4, false},
    {"DAXOI_Convert_16s32f_AC4R", erased<int16_t, float, DAXOI_Convert_16s32f_AC4R>, Ty::S16, Ty::F32, 4, true},
    {"DAXOI_Convert_32u32f_C1R", erased<uint32_t, float, DAXOI_Convert_32u32f_C1R>, Ty::U32, Ty::F32, 1, false},
    {"DAXOI_Convert_32s8u_C1R", erased<int32_t, uint8_t, DAXOI_Convert_32s8u_C1R>, Ty::S32, Ty::U8, 1, false},
    {"DAXOI_Convert_32s8u_C3R", erased<int32_t, uint8_t, DAXOI_Convert_32s8u_C3R>, Ty::S32, Ty::U8, 3, false},
    {"DAXOI_Convert_32s8u_C4R", erased<int32_t, uint8_t, DAXOI_Convert_32s8u_C4R>, Ty::S32, Ty::U8, 4, false},
    {"DAXOI_Convert_32s8u_AC4R", erased<int32_t, uint8_t, DAXOI_Convert_32s8u_AC4R>, Ty::S32, Ty::U8, 4, true},
    {"DAXOI_Convert_32s8s_C1R", erased<int32_t, int8_t, DAXOI_Convert_32s8s_C1R>, Ty::S32, Ty::S8, 1, false},
    {"DAXOI_Convert_32s8s_C3R", erased<int32_t, int8_t, DAXOI_Convert_32s8s_C3R>, Ty::S32, Ty::S8, 3, false},
    {"DAXOI_Convert_32s8s_C4R", erased<int32_t, int8_t, DAXOI_Convert_32s8s_C4R>, Ty::S32, Ty::S8, 4, false},
    {"DAXOI_Convert_32s8s_AC4R", erased<int32_t, int8_t, DAXOI_Convert_32s8s_AC4R>, Ty::S32, Ty::S8, 4, true},
    {"DAXOI_Convert_32s32u_C1Rs", erased<int32_t, uint32_t, DAXOI_Convert_32s32u_C1Rs>, Ty::S32, Ty::U32, 1, false},
    {"DAXOI_Convert_32s32f_C1R", erased<int32_t, float, DAXOI_Convert_32s32f_C1R>, Ty::S32, Ty::F32, 1, false},
};

// Runs one conversion over a region whose converted source elements are
// given by `value(k)` for slot k = 0, 1, ... in row-major order (other source
// bytes stay random), and compares both images byte for byte with the model.
void run_conversion(const ConvCase& c, DaxoiSize roi, int ss, int ds, std::mt19937& rng,
                    const std::function<std::int64_t(std::int64_t)>& value) {
    Plane src(ss, roi.height, rng), dst(ds, roi.height, rng);
    // Slots are numbered row-major over the written elements only.
    std::int64_t k = 0;
    image_test::for_each_moved(roi, c.ch, c.moved(),
                               [&](int r, std::int64_t i) { write_source(src, r, i, c.src, value(k++)); });
    const Plane srcBefore = src;
    Plane want = dst;
    image_test::for_each_moved(roi, c.ch, c.moved(), [&](int r, std::int64_t i) {
        // The expected value comes from what was actually stored, so wrapping in write_source is
        // modelled too.
        write_expected(want, r, i, c.dst, read_int(src, r, i, c.src));
    });
    ASSERT_EQ(c.fn(src.origin(), ss, dst.origin(), ds, roi), DAXO_STS_NO_ERR) << c.name;
    const auto diff = image_test::first_difference(dst, want);
    EXPECT_EQ(diff, image_test::kSame) << c.name << " " << roi.width << "x" << roi.height << " steps " << ss << ","
                                       << ds;
    EXPECT_EQ(image_test::first_difference(src, srcBefore), image_test::kSame) << c.name;
}

// Row bytes with no gap; for example, width 5, C3, 16-bit gives 30.
int tight(const ConvCase& c, Ty t, int width) { return width * c.ch * size_of(t); }

// Every value of an 8- or 16-bit source passes through every conversion.
TEST(ImageConvertInt, ExhaustiveOverNarrowSources) {
    std::mt19937 rng(13101);
    for (const auto& c : kConversions) {
        if (size_of(c.src) == 4) continue;
        // 256 for 8-bit sources and 65536 for 16-bit ones.
        const std::int64_t count = std::int64_t{1} << (8 * size_of(c.src));
        const int width = 509;  // not a multiple of any block length
        // Rows rounded up: 65536 slots at width 509 need 129 rows. Slots past count get larger k,
        // which write_source wraps back into range.
        const int height = int((count + width * c.moved() - 1) / (width * c.moved()));
        // Two spare source elements and four spare destination elements per row.
        const int ss = tight(c, c.src, width) + 2 * size_of(c.src);
        const int ds = tight(c, c.dst, width) + 4 * size_of(c.dst);
        run_conversion(c, {width, height}, ss, ds, rng, [](std::int64_t k) { return k; });
    }
}

// 32-bit sources: the range limits of every destination type and their
// neighbours, then random values.
TEST(ImageConvertInt, BoundaryAndRandomWideSources) {
    const std::int64_t edges[] = {0, 1, -1, 126, 127, 128, -127, -128, -129, 254, 255, 256, 32767, 32768, -32768,
                                  -32769, 65535, 65536, (1 << 24) - 1, 1 << 24, (1 << 24) + 1, -(1 << 24) - 1,
                                  INT32_MAX, INT32_MIN, INT32_MIN + 1, INT32_MAX - 1, 0x7FFFFFC0, 0xFFFFFFFFLL,
                                  0x80000000LL, 0x80000001LL, 0xFFFFFF7FLL, 0xFFFFFF80LL};
    // 32 edges.
    const int nEdges = int(std::size(edges));
    std::mt19937 rng(42);
    for (const auto& c : kConversions) {
        if (size_of(c.src) != 4) continue;
        // Seeded once per conversion and shared across the widths, so each width continues the
        // sequence.
        std::mt19937 values(5);
        for (int width : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 64}) {
            // Enough rows to hold every edge; width 1 C1 gives 1 + 32 = 33 rows.
            const int height = 1 + nEdges / (width * c.moved());
            // Values above INT32_MAX keep their low 32 bits: 0xFFFFFFFF reads as -1 for S32 and
            // 4294967295 for U32.
            run_conversion(c, {width, height}, tight(c, c.src, width) + 4, tight(c, c.dst, width) + size_of(c.dst),
                           rng, [&](std::int64_t k) { return k < nEdges ? edges[k] : std::int64_t(values()); });
        }
    }
}

// Short rows with every width up to beyond the vector blocks, random steps.
TEST(ImageConvertInt, ShortRowsAndRandomSteps) {
    std::mt19937 rng(99);
    for (const auto& c : kConversions) {
        for (int width = 1; width <= 34; ++width) {
            const int ss = image_test::random_step(tight(c, c.src, width), size_of(c.src), rng);
            const int ds = image_test::random_step(tight(c, c.dst, width), size_of(c.dst), rng);
            // Seeded by width, so every conversion sees the same values at a given width.
            std::mt19937 values(width);
            run_conversion(c, {width, 3}, ss, ds, rng, [&](std::int64_t) { return std::int64_t(values()); });
        }
    }
}

// Buffers that end exactly with the last row's region: any read or write
// past it leaves the allocation (the sanitizer build reports it).
TEST(ImageConvertInt, ExactlySizedBuffersAreNotOverrun) {
    for (const auto& c : kConversions)
        for (int width = 1; width <= 17; ++width) {
            const int srow = tight(c, c.src, width), drow = tight(c, c.dst, width);
            // Exactly two rows per buffer; source elements are all byte 1.
            std::vector<std::uint8_t> src(std::size_t(2 * srow), 1), dst(std::size_t(2 * drow), 0);
            ASSERT_EQ(c.fn(src.data(), srow, dst.data(), drow, {width, 2}), DAXO_STS_NO_ERR) << c.name;
        }
}

TEST(ImageConvertInt, ExamplesFromTheTable) {
    // 32u and 32s to float round once to nearest, ties to even.
    const std::uint32_t u[3] = {16777217u, 4294967295u, 16777219u};
    float f[3];
    // Steps of 12 bytes: three 4-byte elements.
    ASSERT_EQ(DAXOI_Convert_32u32f_C1R(u, 12, f, 12, {3, 1}), DAXO_STS_NO_ERR);
    // 16777217 lies halfway between 16777216 and 16777218, and the tie goes to the even mantissa.
    EXPECT_EQ(f[0], 16777216.0f);
    EXPECT_EQ(f[1], 4294967296.0f);
    // 16777219 lies halfway between 16777218 and 16777220; the even choice is 16777220.
    EXPECT_EQ(f[2], 16777220.0f);
    const std::int32_t s[2] = {-16777217, INT32_MIN};
    ASSERT_EQ(DAXOI_Convert_32s32f_C1R(s, 8, f, 8, {2, 1}), DAXO_STS_NO_ERR);
    EXPECT_EQ(f[0], -16777216.0f);
    EXPECT_EQ(f[1], -2147483648.0f);
    const std::int32_t big[2] = {INT32_MAX, -5};
    std::uint32_t out[2];
    // The negative -5 comes out as 0.
    ASSERT_EQ(DAXOI_Convert_32s32u_C1Rs(big, 8, out, 8, {2, 1}), DAXO_STS_NO_ERR);
    EXPECT_EQ(out[0], 2147483647u);
    EXPECT_EQ(out[1], 0u);
}

// Integer-to-float conversion rounds in the processor's current mode.
TEST(ImageConvertInt, WideToFloatFollowsProcessorRoundingMode) {
    struct Row { int env; float u0, u1, s0; };  // results for 16777217u, 4294967295u, -16777219
    // 16777217 and -16777219 lie between adjacent floats, so each directed mode picks its side.
    // Downward and toward-zero turn 4294967295 into 4294967040 instead of 2^32.
    const Row rows[] = {
        {FE_TONEAREST, 16777216.0f, 4294967296.0f, -16777220.0f},
        {FE_UPWARD, 16777218.0f, 4294967296.0f, -16777218.0f},
        {FE_DOWNWARD, 16777216.0f, 4294967040.0f, -16777220.0f},
        {FE_TOWARDZERO, 16777216.0f, 4294967040.0f, -16777218.0f},
    };
    // 19 elements: vector blocks and a remainder both see each value.
    constexpr int n = 19;
    for (const Row& r : rows) {
        std::uint32_t u[n];
        std::int32_t s[n];
        for (int i = 0; i < n; ++i) {
            u[i] = i % 2 ? 4294967295u : 16777217u;
            s[i] = -16777219;
        }
        float fu[n], fs[n];
        std::fesetround(r.env);
        const DaxoStatus su = DAXOI_Convert_32u32f_C1R(u, 4 * n, fu, 4 * n, {n, 1});
        const DaxoStatus ss = DAXOI_Convert_32s32f_C1R(s, 4 * n, fs, 4 * n, {n, 1});
        // The mode is reset before the ASSERTs so a failure cannot leave it changed.
        std::fesetround(FE_TONEAREST);
        ASSERT_EQ(su, DAXO_STS_NO_ERR);
        ASSERT_EQ(ss, DAXO_STS_NO_ERR);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(fu[i], i % 2 ? r.u1 : r.u0) << "mode " << r.env << " element " << i;
            EXPECT_EQ(fs[i], r.s0) << "mode " << r.env << " element " << i;
        }
    }
}

// ---- argument checks ----------------------------------------------------

const ConvCase& find_conversion(const std::string& name) { return image_test::find_named(kConversions, name); }

// Each row is: function, null source, null destination, region, source step, destination step,
// expected status. For 8u16u at width 10 the tight steps are 10 and 20: odd 21 is misaligned, and
// 9 or 18 are too short.
const CheckCase kChecks[] = {
    {"DAXOI_Convert_8u16u_C1R", true, false, {0, 1}, 10, 20, DAXO_STS_NULL_PTR_ERR},
    {"DAXOI_Convert_8u16u_C1R", false, true, {10, 1}, 10, 20, DAXO_STS_NULL_PTR_ERR},
    {"DAXOI_Convert_8u16u_C1R", false, false, {0, 1}, 0, 20, DAXO_STS_SIZE_ERR},
    {"DAXOI_Convert_8u16u_C1R", false, false, {10, -4}, 10, 20, DAXO_STS_SIZE_ERR},
    {"DAXOI_Convert_8u16u_C1R", false, false, {10, 1}, 0, 21, DAXO_STS_STEP_ERR},
    {"DAXOI_Convert_8u16u_C1R", false, false, {10, 1}, 10, 21, DAXO_STS_STEP_ALIGN_ERR},
    {"DAXOI_Convert_8u16u_C1R", false, false, {10, 1}, 10, 20, DAXO_STS_NO_ERR},
    {"DAXOI_Convert_8u16u_C1R", false, false, {10, 1}, 9, 20, DAXO_STS_STEP_SIZE_ERR},
    {"DAXOI_Convert_8u16u_C1R", false, false, {10, 1}, 11, 18, DAXO_STS_STEP_SIZE_ERR},
    {"DAXOI_Convert_8s8u_C1Rs", false, false, {10, 2}, 11, 13, DAXO_STS_NO_ERR},  // no 602 at all
    {"DAXOI_Convert_8u32f_C1R", false, false, {4, 2}, 5, 16, DAXO_STS_NO_ERR},    // only dstStep is aligned
    {"DAXOI_Convert_8u32f_C1R", false, false, {4, 2}, 5, 18, DAXO_STS_STEP_ALIGN_ERR},
    {"DAXOI_Convert_16s8u_AC4R", false, false, {4, 2}, 33, 16, DAXO_STS_STEP_ALIGN_ERR},
    {"DAXOI_Convert_16s8u_AC4R", false, false, {4, 2}, 32, 15, DAXO_STS_STEP_SIZE_ERR},
    {"DAXOI_Convert_32s8s_C3R", false, false, {4, 2}, 46, 12, DAXO_STS_STEP_ALIGN_ERR},
    {"DAXOI_Convert_32s8s_C3R", false, false, {4, 2}, 44, 12, DAXO_STS_STEP_SIZE_ERR},
    {"DAXOI_Convert_16u32s_C4R", false, false, {4, 2}, 32, 64, DAXO_STS_NO_ERR},
    {"DAXOI_Convert_16u32s_C4R", false, false, {4, 2}, 32, 60, DAXO_STS_STEP_SIZE_ERR},
    // 2^30 pixels x 4 channels x 4 bytes wraps to 0 in 32 bits.
    {"DAXOI_Convert_8u32f_C4R", false, false, {1 << 30, 1}, INT32_MAX, INT32_MAX & ~3, DAXO_STS_STEP_SIZE_ERR},
};

TEST(ImageConvertInt, ChecksInOrderAndNothingWrittenOnFailure) {
    for (const auto& k : kChecks) {
        const ConvCase& c = find_conversion(k.fn);
        // Same planes for every row.
        std::mt19937 rng(2);
        Plane src(256, 2, rng), dst(256, 2, rng);
        const Plane before = dst;
        const DaxoStatus st = c.fn(k.nullSrc ? nullptr : src.origin(), k.srcStep, k.nullDst ? nullptr : dst.origin(),
                                   k.dstStep, k.roi);
        EXPECT_EQ(st, k.want) << k.fn << " " << k.roi.width << "x" << k.roi.height << " " << k.srcStep << ","
                              << k.dstStep;
        // Only failing calls have to leave the destination untouched.
        if (k.want != DAXO_STS_NO_ERR) {
            EXPECT_EQ(image_test::first_difference(dst, before), image_test::kSame) << k.fn;
        }
    }
}

// Every conversion ranks the checks alike.
TEST(ImageConvertInt, EveryConversionRanksChecksAlike) {
    for (const auto& c : kConversions) {
        std::mt19937 rng(3);
        Plane src(64, 1, rng), dst(64, 1, rng);
        const Plane before = dst;
        // Both null checks win even with a zero-sized region.
        EXPECT_EQ(c.fn(nullptr, 0, dst.origin(), 0, {0, 0}), DAXO_STS_NULL_PTR_ERR) << c.name;
        EXPECT_EQ(c.fn(src.origin(), 0, nullptr, 0, {0, 0}), DAXO_STS_NULL_PTR_ERR) << c.name;
        EXPECT_EQ(c.fn(src.origin(), 0, dst.origin(), 0, {1, 0}), DAXO_STS_SIZE_ERR) << c.name;
        // Step 0 or a negative step gives the step error before any length check.
        EXPECT_EQ(c.fn(src.origin(), 0, dst.origin(), 64, {1000, 1}), DAXO_STS_STEP_ERR) << c.name;
        EXPECT_EQ(c.fn(src.origin(), 64, dst.origin(), -1, {1000, 1}), DAXO_STS_STEP_ERR) << c.name;
        // 64 bytes is shorter than a 1000-pixel row for every conversion.
        EXPECT_EQ(c.fn(src.origin(), 64, dst.origin(), 64, {1000, 1}), DAXO_STS_STEP_SIZE_ERR) << c.name;
        // Byte elements accept any step, so 63 reaches the length check instead of the alignment
        // check.
        const bool srcAligned = size_of(c.src) > 1, dstAligned = size_of(c.dst) > 1;
        EXPECT_EQ(c.fn(src.origin(), 63, dst.origin(), 64, {1000, 1}),
                  srcAligned ? DAXO_STS_STEP_ALIGN_ERR : DAXO_STS_STEP_SIZE_ERR) << c.name;
        EXPECT_EQ(c.fn(src.origin(), 64, dst.origin(), 63, {1000, 1}),
                  dstAligned ? DAXO_STS_STEP_ALIGN_ERR : DAXO_STS_STEP_SIZE_ERR) << c.name;
        // None of these calls may write the destination.
        EXPECT_EQ(image_test::first_difference(dst, before), image_test::kSame) << c.name;
    }
}

}  // namespace
