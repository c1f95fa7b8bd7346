// Bilinear resize of 8-bit images with three or four interleaved channels.
//
// Init builds one record (header and four tables in one block): for every
// destination row and column the source index and the weight of the next
// source row or column in units of 1/16384, from the pixel-centre mapping
// s = (d + 0.5) x scale - 0.5. The resize computes any tile of the
// destination from those tables. A pixel whose four samples all lie inside
// the source (or on sides the caller has in memory) is an interior pixel and
// goes through the 8-bit-shift formula; the others are edge pixels, whose
// samples are clamped into the source and which go through the 14-bit
// rounding formula. The two can differ by one for the same samples, so the
// classification is part of the result.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "daxo_image.h"
#include "daxo_signal.h"  // the record's block comes from DAXOS_Malloc_8u
#include "image/common/frame.h"
#include "platform/simd.h"

namespace daxo::image::resize_detail {

constexpr int kOne = 16384;  // weight unit

// Header then yIndex[dstH], xIndex[dstW], yFrac[dstH], xWeights[4 dstW].
inline std::int64_t record_bytes(std::int64_t w, std::int64_t h) {
    return 4 * (w + h) + 2 * h + 8 * w + 144;
}
static_assert(sizeof(DaxoiResizeLinearSpec) == 80, "record header layout");

// The block-size limits, in 64 bits: they keep the record within INT_MAX.
inline bool record_too_large(std::int64_t w, std::int64_t h) {
    if (w + h > 536870875) return true;
    const std::int64_t r = 2147483503 - 4 * (w + h);
    if (h > r / 2) return true;
    return w > (r - 2 * h) / 8;
}

// Source coordinate of destination index d, its floor and weight, and the
// edge bookkeeping of one dimension.
inline void map_dimension(std::int32_t dstLen, std::int32_t srcLen, double scale, std::int32_t* index,
                          std::int16_t* frac, int fracStride, std::int32_t& first, std::int32_t& last) {
    first = 0;
    last = dstLen;
    for (std::int32_t d = 0; d < dstLen; ++d) {
        const double t = double(d) + 0.5;
        const double s = std::fma(t, scale, -0.5);
        if (s < 0) first = d + 1;
        if (s >= double(srcLen - 1) && last == dstLen) last = d;
        const double fl = std::floor(s);
        const std::int32_t i0 = static_cast<std::int32_t>(fl);
        const std::int32_t f = static_cast<std::int32_t>(std::floor((s - fl) * 16384.0));
        index[d] = i0;
        if (fracStride == 1) {
            frac[d] = static_cast<std::int16_t>(f);
        } else {
            frac[4 * d + 0] = static_cast<std::int16_t>(kOne - f);
            frac[4 * d + 1] = static_cast<std::int16_t>(f);
            frac[4 * d + 2] = static_cast<std::int16_t>(kOne - f);
            frac[4 * d + 3] = static_cast<std::int16_t>(f);
        }
    }
}

inline DaxoStatus init(DaxoiSize srcSize, DaxoiSize dstSize, DaxoiResizeLinearSpec** ppSpec) {
    const simd::ScopedNearest nearest;  // the record never depends on the caller's rounding direction
    if (ppSpec == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (srcSize.width == 0 || srcSize.height == 0 || dstSize.width == 0 || dstSize.height == 0)
        return DAXO_STS_RESIZE_SIZE_ERR;
    if (srcSize.width < 0 || srcSize.height < 0 || dstSize.width < 0 || dstSize.height < 0 || srcSize.width == 1 ||
        srcSize.height == 1)
        return DAXO_STS_SIZE_ERR;
    const std::int32_t w = dstSize.width, h = dstSize.height;
    if (record_too_large(w, h)) return DAXO_STS_RESIZE_OVERFLOW_ERR;
    auto* block = DAXOS_Malloc_8u(static_cast<int>(record_bytes(w, h)));
    *ppSpec = reinterpret_cast<DaxoiResizeLinearSpec*>(block);
    if (block == nullptr) return DAXO_STS_MEM_ALLOC_ERR;
    DaxoiResizeLinearSpec& r = **ppSpec;
    r.srcWidth = srcSize.width;
    r.srcHeight = srcSize.height;
    r.dstWidth = w;
    r.dstHeight = h;
    std::uint8_t* p = block + sizeof(DaxoiResizeLinearSpec);
    r.yIndex = reinterpret_cast<std::int32_t*>(p);
    r.xIndex = reinterpret_cast<std::int32_t*>(p + 4 * std::int64_t{h});
    r.yFrac = reinterpret_cast<std::int16_t*>(p + 4 * (std::int64_t{h} + w));
    r.xWeights = reinterpret_cast<std::int16_t*>(p + 4 * (std::int64_t{h} + w) + 2 * std::int64_t{h});
    r.xScale = double(srcSize.width) / double(w);
    r.yScale = double(srcSize.height) / double(h);
    map_dimension(h, r.srcHeight, r.yScale, r.yIndex, r.yFrac, 1, r.firstRow, r.lastRow);
    map_dimension(w, r.srcWidth, r.xScale, r.xIndex, r.xWeights, 4, r.firstCol, r.lastCol);
    return DAXO_STS_NO_ERR;
}

inline bool accepted_border(int b) {
    switch (b) {
        case 0x01: case 0x11: case 0x21: case 0x41: case 0x81: case 0x51: case 0x61: case 0x91:
        case 0xA1: case 0x71: case 0xB1: case 0xD1: case 0xE1: case 0xF1: case 0xF0:
            return true;
        default:
            return false;
    }
}

inline std::int32_t round14(std::int32_t a) { return (a + 8192 + ((a >> 14) & 1)) >> 14; }

// Interior pixel: (wx0 P(y0, x0) + wx1 P(y0, x1) + 128) >> 8 per source row,
// then (wy0 h0 + wy1 h1 + 2^19) >> 20, for the channels of one pixel at once.
// The samples of a channel are paired with their weights (wx0, wx1 in the
// layout of xWeights; wy0, wy1) and each pair is multiplied and summed in one
// step. The eight bytes at x0 hold both samples of a row; for three channels
// two bytes of the next pixel ride along and are dropped by the lookup, so a
// three-channel pixel takes this path only while those bytes lie in the row.
template <int C>
inline void interior_pixel(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, const std::int16_t* xw,
                           simd::Vec<std::int16_t> wy) {
    using simd::reinterpret;
    // Row y0 then row y1: channel k of x0 beside channel k of x1.
    static constexpr std::uint8_t kPairs[16] = {0, C, 1, C + 1, 2, C + 2, C == 4 ? 3 : 0x80, C == 4 ? 7 : 0x80,
                                                8, 8 + C, 9, 9 + C, 10, 10 + C, C == 4 ? 11 : 0x80, C == 4 ? 15 : 0x80};
    const auto rows = simd::tbl(simd::combine(simd::load_lo(a), simd::load_lo(b)), simd::load(kPairs));
    const auto r0 = reinterpret<std::int16_t>(simd::widen_lo(rows)), r1 = reinterpret<std::int16_t>(simd::widen_hi(rows));
    const auto wlo = simd::load_lo(xw);
    const auto wx = simd::combine(wlo, wlo);  // wx0 wx1 wx0 wx1 ...
    const auto h0 = simd::rshr<8>(simd::mull_padd(r0, wx)), h1 = simd::rshr<8>(simd::mull_padd(r1, wx));
    // h0 and h1 are below 2^14; channel k of both side by side.
    const auto h = simd::zip1(simd::narrow(h0), simd::narrow(h1));
    const auto v = simd::rshr<20>(simd::mull_padd(h, wy));
    const auto px = simd::narrow(reinterpret<std::uint16_t>(simd::narrow(v)));
    std::uint8_t bytes[16];
    simd::store(bytes, px);
    std::memcpy(out, bytes, C);
}

// Edge pixel: samples clamped into the source on the sides not in memory,
// each sum rounded by R14.
template <int C>
inline void edge_pixel(const std::uint8_t* src0, const std::uint8_t* src1, std::uint8_t* out,
                       const DaxoiResizeLinearSpec& r, std::int32_t c, std::int32_t wy0, std::int32_t wy1,
                       bool clampLeft, bool clampRight) {
    std::int32_t x0 = r.xIndex[c], x1 = x0 + 1;
    const std::int32_t wx0 = r.xWeights[4 * c], wx1 = r.xWeights[4 * c + 1];
    if (clampLeft && x0 < 0) x0 = 0;
    if (clampRight && x1 > r.srcWidth - 1) x1 = r.srcWidth - 1;
    const std::int64_t o0 = std::int64_t{x0} * C, o1 = std::int64_t{x1} * C;
    for (int k = 0; k < C; ++k) {
        const std::int32_t h0 = round14(wx0 * src0[o0 + k] + wx1 * src0[o1 + k]);
        const std::int32_t h1 = round14(wx0 * src1[o0 + k] + wx1 * src1[o1 + k]);
        out[k] = static_cast<std::uint8_t>(round14(wy0 * h0 + wy1 * h1));
    }
}

// One destination row of the tile, columns c0 .. c1-1, from source rows y0
// and y1 (already clamped for an edge row). Columns colLo .. colHi-1 are
// interior columns; in an interior row they are interior pixels.
template <int C>
inline void resize_row(const std::uint8_t* src0, const std::uint8_t* src1, std::uint8_t* d, const DaxoiResizeLinearSpec& r,
                       std::int32_t fy, bool interiorRow, std::int32_t c0, std::int32_t c1, std::int32_t colLo,
                       std::int32_t colHi, bool clampLeft, bool clampRight) {
    const std::int32_t wy1 = fy, wy0 = kOne - fy;
    std::int32_t a = c1, b = c1;  // the interior run
    if (interiorRow) {
        a = std::max(c0, std::min(colLo, c1));
        b = std::max(a, std::min(colHi, c1));
    }
    for (std::int32_t c = c0; c < a; ++c) edge_pixel<C>(src0, src1, d + std::int64_t{c} * C, r, c, wy0, wy1, clampLeft, clampRight);
    const std::int16_t wyPairs[8] = {std::int16_t(wy0), std::int16_t(wy1), std::int16_t(wy0), std::int16_t(wy1),
                                     std::int16_t(wy0), std::int16_t(wy1), std::int16_t(wy0), std::int16_t(wy1)};
    const auto wy = simd::load(wyPairs);
    // Last x0 whose eight-byte load stays within the columns the pixel reads.
    const std::int32_t lastVectorX0 = C == 4 ? r.srcWidth : r.srcWidth - 3;
    for (std::int32_t c = a; c < b; ++c) {
        const std::int32_t x0 = r.xIndex[c];
        std::uint8_t* out = d + std::int64_t{c} * C;
        if (x0 <= lastVectorX0) {
            interior_pixel<C>(src0 + std::int64_t{x0} * C, src1 + std::int64_t{x0} * C, out, r.xWeights + 4 * c, wy);
        } else {
            const std::int32_t w0 = r.xWeights[4 * c], w1 = r.xWeights[4 * c + 1];
            const std::uint8_t* p = src0 + std::int64_t{x0} * C;
            const std::uint8_t* q = src1 + std::int64_t{x0} * C;
            for (int k = 0; k < C; ++k) {
                const std::int32_t h0 = (w0 * p[k] + w1 * p[C + k] + 128) >> 8;
                const std::int32_t h1 = (w0 * q[k] + w1 * q[C + k] + 128) >> 8;
                out[k] = static_cast<std::uint8_t>((wy0 * h0 + wy1 * h1 + 524288) >> 20);
            }
        }
    }
    for (std::int32_t c = b; c < c1; ++c) edge_pixel<C>(src0, src1, d + std::int64_t{c} * C, r, c, wy0, wy1, clampLeft, clampRight);
}

template <int C>
inline DaxoStatus resize(const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep, DaxoiPoint dstOffset,
                         DaxoiSize dstSize, DaxoiBorderType borderType, const std::uint8_t* pBorderValue,
                         const DaxoiResizeLinearSpec* pSpec) {
    if (pSrc == nullptr || pDst == nullptr || pBorderValue == nullptr || pSpec == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (dstSize.width == 0 || dstSize.height == 0) return DAXO_STS_RESIZE_SIZE_ERR;
    if (!accepted_border(borderType)) return DAXO_STS_BORDER_TYPE_ERR;
    if (dstSize.width < 0 || dstSize.height < 0) return DAXO_STS_SIZE_ERR;
    const DaxoiResizeLinearSpec& r = *pSpec;
    if (std::int64_t{srcStep} < std::int64_t{r.srcWidth} * C) return DAXO_STS_STEP_ERR;
    if (std::int64_t{dstStep} < std::int64_t{r.dstWidth} * C) return DAXO_STS_STEP_ERR;
    // A negative offset would place the tile before the destination's first pixel.
    if (dstOffset.x >= r.dstWidth || dstOffset.y >= r.dstHeight || dstOffset.x < 0 || dstOffset.y < 0)
        return DAXO_STS_RESIZE_OFFSET_ERR;
    if (dstSize.height > r.dstHeight || dstSize.width > r.dstWidth) return DAXO_STS_RESIZE_TILE_ERR;

    const bool top = borderType & DAXOI_BORDER_IN_MEM_TOP, bottom = borderType & DAXOI_BORDER_IN_MEM_BOTTOM;
    const bool left = borderType & DAXOI_BORDER_IN_MEM_LEFT, right = borderType & DAXOI_BORDER_IN_MEM_RIGHT;
    // Image origins: pSrc is the source pixel under the tile's first pixel.
    const std::int64_t sx = static_cast<std::int64_t>(std::floor(double(dstOffset.x) * double(r.srcWidth) / double(r.dstWidth)));
    const std::int64_t sy = static_cast<std::int64_t>(std::floor(double(dstOffset.y) * double(r.srcHeight) / double(r.dstHeight)));
    const std::uint8_t* src = pSrc - sy * srcStep - sx * C;
    std::uint8_t* dst = pDst - std::int64_t{dstOffset.y} * dstStep - std::int64_t{dstOffset.x} * C;
    const std::int32_t c0 = dstOffset.x, c1 = std::int32_t(std::min<std::int64_t>(r.dstWidth, std::int64_t{c0} + dstSize.width));
    const std::int32_t r0 = dstOffset.y, r1 = std::int32_t(std::min<std::int64_t>(r.dstHeight, std::int64_t{r0} + dstSize.height));
    const std::int32_t colLo = left ? 0 : r.firstCol, colHi = right ? r.dstWidth : r.lastCol;
    const std::int32_t rowLo = top ? 0 : r.firstRow, rowHi = bottom ? r.dstHeight : r.lastRow;
    // The source rows and columns the tile reads: the tables never decrease,
    // so the tile's first and last rows and columns bound them; a side not in
    // memory is clamped into the source. Pixels are written while later ones
    // still read the source, so a tile sharing a byte with them gives 625.
    const auto first_read = [](std::int32_t i, bool inMemory) { return inMemory ? i : std::max(i, 0); };
    const auto last_read = [](std::int32_t i, bool inMemory, std::int32_t n) { return inMemory ? i + 1 : std::min(i + 1, n - 1); };
    const std::int64_t yLo = first_read(r.yIndex[r0], top), yHi = last_read(r.yIndex[r1 - 1], bottom, r.srcHeight);
    const std::int64_t xLo = first_read(r.xIndex[c0], left), xHi = last_read(r.xIndex[c1 - 1], right, r.srcWidth);
    if (const DaxoStatus st = check_regions_apart(
            Region{pDst, dstStep, std::int64_t{c1 - c0} * C, r1 - r0},
            Region{src + yLo * srcStep + xLo * C, srcStep, (xHi - xLo + 1) * C, yHi - yLo + 1}))
        return st;
    for (std::int32_t row = r0; row < r1; ++row) {
        std::int32_t y0 = r.yIndex[row], y1 = y0 + 1;
        const bool interiorRow = row >= rowLo && row < rowHi;
        if (!interiorRow) {
            if (!top && y0 < 0) y0 = 0;
            if (!bottom && y1 > r.srcHeight - 1) y1 = r.srcHeight - 1;
        }
        resize_row<C>(row_at(src, srcStep, y0), row_at(src, srcStep, y1), row_at(dst, dstStep, row), r, r.yFrac[row],
                      interiorRow, c0, c1, colLo, colHi, !left, !right);
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::resize_detail
