// Pieces shared by the image statistics and thresholds: layouts and the
// interleaved-lane arrangement of their vector blocks.
//
// The vector blocks of these functions never de-interleave: a block of K
// registers covers a whole number of pixels (K = 3 for three-element pixels,
// 1 otherwise), and lane i of register k holds channel (k * lanes + i) % C.
// Per-channel parameters are laid out in the same pattern, and per-lane
// accumulators are folded into per-channel results by the same rule.
#pragma once

#include <array>
#include <cstdint>

#include "image/common/frame.h"
#include "platform/simd.h"

namespace daxo::image::stats {

enum class Layout { C1, C3, AC4, C4 };

template <Layout L> inline constexpr int channels = L == Layout::C1 ? 1 : L == Layout::C3 ? 3 : 4;
// Channels that take part (AC4: the alpha element does not).
template <Layout L> inline constexpr int processed = L == Layout::C1 ? 1 : L == Layout::C4 ? 4 : 3;

// Registers per block of whole pixels.
template <int C> inline constexpr int regs_per_block = C == 3 ? 3 : 1;

// Channel of lane i of register k of a block.
template <int C, int Lanes>
constexpr int lane_channel(int k, int i) { return (k * Lanes + i) % C; }

// Vector lanes that count or sum in a narrow type are folded into wide
// totals before they can overflow: body(b0, b1) handles blocks [b0, b1) of
// at most `chunk` blocks, and flush() follows each such range.
template <class Body, class Flush>
inline void in_chunks(std::int64_t blocks, std::int64_t chunk, Body&& body, Flush&& flush) {
    for (std::int64_t b0 = 0; b0 < blocks; b0 += chunk) {
        body(b0, blocks - b0 < chunk ? blocks : b0 + chunk);
        flush();
    }
}

// Pointer arrays of the parameters: 1 when one is NULL.
template <class T, std::size_t N>
inline DaxoStatus check_params(const std::array<const T*, N>& args) {
    for (const T* p : args)
        if (p == nullptr) return DAXO_STS_NULL_PTR_ERR;
    return DAXO_STS_NO_ERR;
}

// Start of row r of an image whose rows need not be aligned to the element.
inline const unsigned char* byte_row(const void* base, int step, int r) {
    return static_cast<const unsigned char*>(base) + std::ptrdiff_t{step} * r;
}

// Counts every value of every channel of an 8u image: values[c][v] is the
// number of pixels whose channel c holds v. Four tables per channel take
// the pixels in turn, so that runs of equal values do not wait on one
// another's increments.
template <int C>
inline void count_values_8u(const std::uint8_t* pSrc, int srcStep, DaxoiSize roi, std::int64_t (*values)[256]) {
    std::int64_t sub[C][4][256] = {};
    for (int r = 0; r < roi.height; ++r) {
        const std::uint8_t* s = row_at(pSrc, srcStep, r);
        std::int64_t x = 0;
        for (; x + 4 <= roi.width; x += 4)
            for (int j = 0; j < 4; ++j)
                for (int c = 0; c < C; ++c) ++sub[c][j][s[(x + j) * C + c]];
        for (; x < roi.width; ++x)
            for (int c = 0; c < C; ++c) ++sub[c][0][s[x * C + c]];
    }
    for (int c = 0; c < C; ++c)
        for (int v = 0; v < 256; ++v) values[c][v] = sub[c][0][v] + sub[c][1][v] + sub[c][2][v] + sub[c][3][v];
}

}  // namespace daxo::image::stats
