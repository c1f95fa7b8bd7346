// Linear resize: Init's tables against a scalar model of the mapping, the
// resize against a per-pixel model of both formulas and of the interior and
// edge classification for random enlargements and reductions, every accepted
// border type and random tilings; the argument checks in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "image_harness.h"

using image_test::Plane;

namespace {

// Border types used for every tile. model_pixel reads 0x10 as top, 0x20 as bottom, 0x40 as left
// and 0x80 as right, each a side whose row or column outside the image is read from memory. All
// but 0xF0 have a low nibble of 1. Top with bottom alone (0x31) and left with right alone (0xC1)
// are not listed, and the argument test expects 610 for them.
const int kBorders[] = {0x01, 0x11, 0x21, 0x41, 0x81, 0x51, 0x61, 0x91, 0xA1, 0x71, 0xB1, 0xD1, 0xE1, 0xF1, 0xF0};

// For each destination index, index is the floor of its source coordinate and frac the fraction in
// units of 1/16384. first is the first index whose coordinate is not negative, and last is the
// first to reach src - 1, or dst when none does.
struct Axis {  // the model of one dimension
    std::vector<int32_t> index, frac;
    int32_t first = 0, last = 0;
};
// The coordinate is (d + 0.5) * src / dst - 0.5, with fma rounding once. For src 4 and dst 8 the
// scale is 0.5: d = 0 gives -0.25, so index -1, frac 12288 and first = 1. d = 6 gives 2.75 and d =
// 7 gives 3.25, so last = 7.
Axis model_axis(int src, int dst) {
    Axis a;
    a.last = dst;
    const double scale = double(src) / double(dst);
    for (int d = 0; d < dst; ++d) {
        const double s = std::fma(double(d) + 0.5, scale, -0.5);
        if (s < 0) a.first = d + 1;
        // Coordinates grow with d, and the a.last == dst test keeps only the first index to reach
        // src - 1.
        if (s >= src - 1 && a.last == dst) a.last = d;
        const double f = std::floor(s);
        a.index.push_back(int32_t(f));
        a.frac.push_back(int32_t(std::floor((s - f) * 16384.0)));
    }
    return a;
}

// Adds 8192, and one more when bit 14 (the lowest bit of the integer part) is set, then drops 14
// bits. So 8191 gives 0, 8192 gives 1, 24575 gives 2 and 40960 gives 3.
int r14(int a) { return (a + 8192 + ((a >> 14) & 1)) >> 14; }

// Source image with one row and column of memory on every side, so flagged
// sides can read row -1 / srcH and column -1 / srcW.
struct Source {
    Plane mem;
    int w, h, ch;
    Source(int w_, int h_, int ch_, std::mt19937& rng) : mem((w_ + 2) * ch_ + 5, h_ + 2, rng), w(w_), h(h_), ch(ch_) {}
    const uint8_t* origin() const { return mem.row(1) + ch; }
    // Source coordinates -1..h and -1..w map into mem, so the model can read the ring of memory
    // around the image, which origin() skips.
    int at(int y, int x, int c) const { return mem.row(y + 1)[(x + 1) * ch + c]; }
};

// Interior pixels blend horizontally in units of 16384 and drop 8 bits (+128). The vertical blend
// then drops the other 20 bits (+524288). Other pixels use r14 at each stage. For fx = 8192, fy =
// 0 and pixels 10 and 11, both formulas give 11: h0 = (172032 + 128) >> 8 = 672, then (16384 * 672
// + 524288) >> 20 = 11.
uint8_t model_pixel(const Source& s, const Axis& ax, const Axis& ay, int border, int row, int col, int c) {
    const bool top = border & 0x10, bottom = border & 0x20, left = border & 0x40, right = border & 0x80;
    // A pixel is interior when each side is either flagged or the pixel lies before last and from
    // first on that axis. A flagged side lets index -1 or the size itself be read directly.
    const bool interior = (top || row >= ay.first) && (bottom || row < ay.last) && (left || col >= ax.first) &&
                          (right || col < ax.last);
    int y0 = ay.index[row], y1 = y0 + 1, x0 = ax.index[col], x1 = x0 + 1;
    const int fy = ay.frac[row], fx = ax.frac[col];
    if (interior) {
        const int h0 = ((16384 - fx) * s.at(y0, x0, c) + fx * s.at(y0, x1, c) + 128) >> 8;
        const int h1 = ((16384 - fx) * s.at(y1, x0, c) + fx * s.at(y1, x1, c) + 128) >> 8;
        return uint8_t(((16384 - fy) * h0 + fy * h1 + 524288) >> 20);
    }
    // Only unflagged sides are clamped: y0 = -1 becomes 0 and y1 = h becomes h - 1, and columns
    // are handled the same way.
    if (!top && y0 < 0) y0 = 0;
    if (!bottom && y1 > s.h - 1) y1 = s.h - 1;
    if (!left && x0 < 0) x0 = 0;
    if (!right && x1 > s.w - 1) x1 = s.w - 1;
    const int h0 = r14((16384 - fx) * s.at(y0, x0, c) + fx * s.at(y0, x1, c));
    const int h1 = r14((16384 - fx) * s.at(y1, x0, c) + fx * s.at(y1, x1, c));
    return uint8_t(r14((16384 - fy) * h0 + fy * h1));
}

using ResizeFn = DaxoStatus (*)(const uint8_t*, int, uint8_t*, int, DaxoiPoint, DaxoiSize, DaxoiBorderType,
                                const uint8_t*, const DaxoiResizeLinearSpec*);

// Sizes range from 2 to 301 for the source and 1 to 300 for the destination, on each axis
// independently, so enlargements and reductions are mixed. Release also accepts null and returns
// 0.
TEST(ResizeLinearInit, TablesMatchModel) {
    std::mt19937 rng(130);
    for (int rep = 0; rep < 200; ++rep) {
        const DaxoiSize src{2 + int(rng() % 300), 2 + int(rng() % 300)}, dst{1 + int(rng() % 300), 1 + int(rng() % 300)};
        DaxoiResizeLinearSpec* spec = nullptr;
        ASSERT_EQ(DAXOI_ResizeLinearInit_8u(src, dst, &spec), 0);
        const Axis ax = model_axis(src.width, dst.width), ay = model_axis(src.height, dst.height);
        EXPECT_EQ(spec->xScale, double(src.width) / dst.width);
        EXPECT_EQ(spec->srcWidth, src.width);
        EXPECT_EQ(spec->dstHeight, dst.height);
        EXPECT_EQ(spec->firstCol, ax.first);
        EXPECT_EQ(spec->lastCol, ax.last);
        EXPECT_EQ(spec->firstRow, ay.first);
        EXPECT_EQ(spec->lastRow, ay.last);
        // The tables follow the header in one block, in this order.
        const auto* base = reinterpret_cast<const uint8_t*>(spec);
        // yIndex and xIndex hold 4-byte entries and yFrac 2-byte entries, all at byte distances
        // from the spec's address.
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(spec->yIndex), base + sizeof(DaxoiResizeLinearSpec));
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(spec->xIndex), base + sizeof(DaxoiResizeLinearSpec) + 4 * dst.height);
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(spec->yFrac), reinterpret_cast<const uint8_t*>(spec->xIndex) + 4 * dst.width);
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(spec->xWeights), reinterpret_cast<const uint8_t*>(spec->yFrac) + 2 * dst.height);
        for (int d = 0; d < dst.height; ++d) {
            ASSERT_EQ(spec->yIndex[d], ay.index[d]);
            ASSERT_EQ(spec->yFrac[d], ay.frac[d]);
        }
        for (int d = 0; d < dst.width; ++d) {
            ASSERT_EQ(spec->xIndex[d], ax.index[d]);
            // Each destination column stores the pair (16384 - frac, frac) twice.
            ASSERT_EQ(spec->xWeights[4 * d], 16384 - ax.frac[d]);
            ASSERT_EQ(spec->xWeights[4 * d + 1], ax.frac[d]);
            ASSERT_EQ(spec->xWeights[4 * d + 2], 16384 - ax.frac[d]);
            ASSERT_EQ(spec->xWeights[4 * d + 3], ax.frac[d]);
        }
        EXPECT_EQ(DAXOI_ResizeLinearRelease_8u(spec), 0);
    }
    EXPECT_EQ(DAXOI_ResizeLinearRelease_8u(nullptr), 0);
}

// Each case must return its status and leave the output pointer at the sentinel, which is only
// compared. A zero source width with a negative destination height gives 606, so zero is checked
// before negative (2). A source side of 1 gives 2. A null output pointer gives 1.
TEST(ResizeLinearInit, ChecksInOrder) {
    DaxoiResizeLinearSpec* const sentinel = reinterpret_cast<DaxoiResizeLinearSpec*>(uintptr_t(0x1234));
    struct Case { DaxoiSize src, dst; DaxoStatus want; };
    const Case cases[] = {
        {{0, 4}, {4, -1}, 606}, {{4, 4}, {0, 4}, 606}, {{-1, 4}, {4, 4}, 2}, {{4, 4}, {4, -3}, 2},
        {{1, 4}, {4, 4}, 2},    {{4, 1}, {4, 4}, 2},   {{4, 4}, {536870000, 876}, 608},
        // Past the limits: the sum w + h, a height and a width within that sum.
        {{4, 4}, {1, 536870875}, 608}, {{4, 4}, {1, 357913917}, 608}, {{4, 4}, {268435400, 1}, 608},
    };
    for (const auto& c : cases) {
        DaxoiResizeLinearSpec* spec = sentinel;
        EXPECT_EQ(DAXOI_ResizeLinearInit_8u(c.src, c.dst, &spec), c.want) << c.dst.width << "x" << c.dst.height;
        EXPECT_EQ(spec, sentinel);
    }
    EXPECT_EQ(DAXOI_ResizeLinearInit_8u({4, 4}, {4, 4}, nullptr), 1);
}

TEST(ResizeLinear, TilesMatchModelForEveryBorderType) {
    std::mt19937 rng(131);
    for (int rep = 0; rep < 60; ++rep) {
        const int ch = rep % 2 ? 4 : 3;
        const ResizeFn fn = ch == 3 ? DAXOI_ResizeLinear_8u_C3R : DAXOI_ResizeLinear_8u_C4R;
        const int sw = 2 + int(rng() % 30), sh = 2 + int(rng() % 30);
        const int dw = 1 + int(rng() % 40), dh = 1 + int(rng() % 40);
        Source src(sw, sh, ch, rng);
        DaxoiResizeLinearSpec* spec = nullptr;
        ASSERT_EQ(DAXOI_ResizeLinearInit_8u({sw, sh}, {dw, dh}, &spec), 0);
        const Axis ax = model_axis(sw, dw), ay = model_axis(sh, dh);
        for (int border : kBorders) {
            // Rows get 0 to 2 spare bytes. want starts as a copy, so those bytes must keep their
            // values.
            Plane dst(dw * ch + int(rng() % 3), dh, rng);
            Plane want = dst;
            for (int y = 0; y < dh; ++y)
                for (int x = 0; x < dw; ++x)
                    for (int c = 0; c < ch; ++c) want.row(y)[x * ch + c] = model_pixel(src, ax, ay, border, y, x, c);
            // A random tiling: column and row cuts.
            std::vector<int> xs{0, dw}, ys{0, dh};
            // Up to two cuts per axis. Duplicate cuts or a cut at 0 make empty tiles, which are
            // skipped below.
            for (int k = int(rng() % 3); k > 0; --k) xs.push_back(int(rng() % dw));
            for (int k = int(rng() % 3); k > 0; --k) ys.push_back(int(rng() % dh));
            std::sort(xs.begin(), xs.end());
            std::sort(ys.begin(), ys.end());
            // The model never reads this value. It only has to be non-null, since null gives 1.
            const uint8_t borderValue = 0;
            for (size_t i = 0; i + 1 < ys.size(); ++i)
                for (size_t j = 0; j + 1 < xs.size(); ++j) {
                    const int x0 = xs[j], y0 = ys[i], tw = xs[j + 1] - x0, th = ys[i + 1] - y0;
                    if (tw == 0 || th == 0) continue;
                    // The source pointer moves to pixel floor(x0 * sw / dw), floor(y0 * sh / dh),
                    // while {x0, y0} places the tile in the whole destination. The function must
                    // therefore read relative to that base. For x0 = 5, sw = 10, dw = 20 the
                    // pointer moves 2 pixels.
                    const int sx = int(std::floor(double(x0) * sw / dw)), sy = int(std::floor(double(y0) * sh / dh));
                    ASSERT_EQ(fn(src.origin() + std::ptrdiff_t(sy) * src.mem.step + sx * ch, src.mem.step,
                                 dst.row(y0) + x0 * ch, dst.step, {x0, y0}, {tw, th}, border, &borderValue, spec),
                              0);
                }
            // The whole plane is compared, so bytes outside the tiles and in the row padding must
            // be unchanged.
            ASSERT_EQ(image_test::first_difference(dst, want), image_test::kSame)
                << "C" << ch << " " << sw << "x" << sh << " -> " << dw << "x" << dh << " border " << std::hex << border;
        }
        DAXOI_ResizeLinearRelease_8u(spec);
    }
}

// With equal sizes every coordinate is d itself with fraction 0, so each byte returns unchanged.
// The last column is the first to reach src - 1, hence lastCol = w - 1.
TEST(ResizeLinear, EqualSizesReproduceTheSource) {
    std::mt19937 rng(5);
    for (int ch : {3, 4}) {
        const ResizeFn fn = ch == 3 ? DAXOI_ResizeLinear_8u_C3R : DAXOI_ResizeLinear_8u_C4R;
        const int w = 37, h = 23;
        Source src(w, h, ch, rng);
        DaxoiResizeLinearSpec* spec = nullptr;
        ASSERT_EQ(DAXOI_ResizeLinearInit_8u({w, h}, {w, h}, &spec), 0);
        EXPECT_EQ(spec->lastCol, w - 1);
        std::vector<uint8_t> dst(size_t(w) * h * ch);
        const uint8_t bv = 0;
        ASSERT_EQ(fn(src.origin(), src.mem.step, dst.data(), w * ch, {0, 0}, {w, h}, 0x01, &bv, spec), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * ch; ++x) ASSERT_EQ(dst[size_t(y) * w * ch + x], src.origin()[std::ptrdiff_t(y) * src.mem.step + x]);
        DAXOI_ResizeLinearRelease_8u(spec);
    }
}

// Coordinates 0.5 and 2.5 with fraction 8192 blend pixels 0 and 1, then 2 and 3, equally. Row 0 is
// interior with vertical fraction 0, so channel 0 of the second output is (200 + 255 + 1) >> 1 =
// 228.
TEST(ResizeLinear, HalvingAveragesNeighbours) {
    const uint8_t src[2][12] = {{0, 10, 20, 1, 11, 21, 200, 100, 7, 255, 0, 8}, {0, 10, 20, 1, 11, 21, 200, 100, 7, 255, 0, 8}};
    DaxoiResizeLinearSpec* spec = nullptr;
    ASSERT_EQ(DAXOI_ResizeLinearInit_8u({4, 2}, {2, 2}, &spec), 0);
    uint8_t dst[2][6];
    const uint8_t bv = 0;
    ASSERT_EQ(DAXOI_ResizeLinear_8u_C3R(&src[0][0], 12, &dst[0][0], 6, {0, 0}, {2, 2}, 0x01, &bv, spec), 0);
    for (int x = 0; x < 2; ++x)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(dst[0][3 * x + c], (src[0][6 * x + c] + src[0][6 * x + 3 + c] + 1) >> 1);
    DAXOI_ResizeLinearRelease_8u(spec);
}

// Source and tile in one arena: the source at `origin` with one row and
// column of memory on every side, the whole destination as one tile at
// origin + dstAt bytes. A tile sharing a byte with the source rows and
// columns it reads (a side flagged in memory adds its row or column) gives
// 625 with the arena unchanged; any other placement what separate arrays
// holding the same bytes give.
TEST(ResizeLinear, SourceAndTileInOneArena) {
    struct Case { const char* what; int ch, sw, sh, dw, dh, border, srcStep, dstStep; long dstAt; bool refused; };
    // For 3 channels, 5 x 3 pixels and step 21, offset 2 * 21 + 15 is the first byte after the
    // last pixel. A flagged right side adds column 5 (bytes 15 to 17), which lies in the tile. For
    // step 30 and 4 x 3 pixels, tile rows at 18 and 78, 12 bytes each, fill the gaps after source
    // rows 0 and 2. One byte further, the tile reaches byte 30, where row 1 starts.
    const Case cases[] = {
        {"4x4 to 8x8, pDst == pSrc", 3, 4, 4, 8, 8, 0x01, 24, 24, 0, true},
        {"4x4 to 8x8, pDst == pSrc", 4, 4, 4, 8, 8, 0x01, 32, 32, 0, true},
        {"6x2 to 9x2, pDst == pSrc", 3, 6, 2, 9, 2, 0x01, 27, 27, 0, true},
        {"the tile right after the last row", 3, 5, 3, 7, 4, 0x01, 21, 21, 2 * 21 + 15, false},
        {"there, the right side in memory", 3, 5, 3, 7, 4, 0x81, 21, 21, 2 * 21 + 15, true},
        {"the tile right after the last row, the bottom in memory", 4, 5, 3, 7, 4, 0x21, 28, 28, 2 * 28 + 20, true},
        {"the tile ending just before the source", 4, 3, 3, 6, 2, 0x01, 20, 24, -48, false},
        {"there, the left side in memory", 4, 3, 3, 6, 2, 0x41, 20, 24, -48, true},
        {"tile rows in the source's row gaps", 3, 4, 3, 4, 2, 0x01, 30, 60, 18, false},
        {"there, one byte further", 3, 4, 3, 4, 2, 0x01, 30, 60, 19, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ", C" << c.ch << ", border " << std::hex << c.border);
        const ResizeFn fn = c.ch == 3 ? DAXOI_ResizeLinear_8u_C3R : DAXOI_ResizeLinear_8u_C4R;
        DaxoiResizeLinearSpec* spec = nullptr;
        ASSERT_EQ(DAXOI_ResizeLinearInit_8u({c.sw, c.sh}, {c.dw, c.dh}, &spec), 0);
        std::vector<uint8_t> arena(1024);
        for (std::size_t i = 0; i < arena.size(); ++i) arena[i] = uint8_t(i * 37 + 11);
        const long origin = 400;
        const uint8_t bv = 0;
        const auto call = [&](const uint8_t* src, uint8_t* dst) {
            return fn(src, c.srcStep, dst, c.dstStep, {0, 0}, {c.dw, c.dh}, c.border, &bv, spec);
        };
        // Separate arrays: the source from a copy of the arena, the tile in
        // another copy.
        const std::vector<uint8_t> copy = arena;
        std::vector<uint8_t> want = arena;
        // The source is read from an untouched copy and the tile is written at the same offset of
        // want, giving what a non-overlapping call produces.
        ASSERT_EQ(call(copy.data() + origin, want.data() + origin + c.dstAt), 0);
        const DaxoStatus st = call(arena.data() + origin, arena.data() + origin + c.dstAt);
        if (c.refused) {
            EXPECT_EQ(st, DAXO_STS_IN_PLACE_ERR);
            EXPECT_EQ(arena, copy);
        } else {
            EXPECT_EQ(st, 0);
            EXPECT_EQ(arena, want);
        }
        DAXOI_ResizeLinearRelease_8u(spec);
    }
}

// dst must stay unchanged in every case. Status 1 for a null border value comes before 606 for a
// zero size. The border types 0x31 and 0xC1 (610) come before a negative size (2), and that before
// a step one byte short of a row (600). Steps come before an offset outside 6 x 5 (607). A tile
// running past the destination from offset 0 gives 309.
TEST(ResizeLinear, ChecksInOrderAndWriteNothing) {
    DaxoiResizeLinearSpec* spec = nullptr;
    ASSERT_EQ(DAXOI_ResizeLinearInit_8u({8, 8}, {6, 5}, &spec), 0);
    std::vector<uint8_t> src(8 * 8 * 4, 1), dst(6 * 5 * 4, 7);
    const uint8_t bv = 0;
    struct Case { bool nullBorderValue; int srcStep, dstStep; DaxoiPoint off; DaxoiSize size; int border; DaxoStatus want; };
    const Case cases[] = {
        {true, 32, 24, {0, 0}, {0, 5}, 0x01, 1},
        {false, 32, 24, {0, 0}, {0, -5}, 0x31, 606},
        {false, 32, 24, {0, 0}, {-1, 5}, 0x31, 610},
        {false, 32, 24, {0, 0}, {-1, 5}, 0xC1, 610},
        {false, 0, 24, {0, 0}, {-1, 5}, 0x01, 2},
        {false, 23, 24, {9, 0}, {6, 5}, 0x01, 600},
        {false, 24, 17, {9, 0}, {6, 5}, 0x01, 600},
        {false, 24, 18, {6, 0}, {7, 5}, 0x01, 607},
        {false, 24, 18, {0, 5}, {6, 5}, 0x01, 607},
        {false, 24, 18, {-1, 0}, {6, 5}, 0x01, 607},
        {false, 24, 18, {0, 0}, {7, 5}, 0x01, 309},
        {false, 24, 18, {0, 0}, {6, 6}, 0x01, 309},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> before = dst;
        EXPECT_EQ(DAXOI_ResizeLinear_8u_C3R(src.data(), c.srcStep, dst.data(), c.dstStep, c.off, c.size, c.border,
                                            c.nullBorderValue ? nullptr : &bv, spec),
                  c.want);
        EXPECT_EQ(dst, before);
    }
    EXPECT_EQ(DAXOI_ResizeLinear_8u_C4R(src.data(), 32, dst.data(), 24, {0, 0}, {6, 5}, 0x01, &bv, nullptr), 1);
    // A tile of the full size at a non-zero offset is clipped, not refused.
    EXPECT_EQ(DAXOI_ResizeLinear_8u_C3R(src.data(), 24, dst.data() + 18 + 3, 18, {1, 1}, {6, 5}, 0x01, &bv, spec), 0);
    DAXOI_ResizeLinearRelease_8u(spec);
}

}  // namespace
