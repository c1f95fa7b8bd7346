// Plain image copy between channel layouts.
//
// Copies only move bits, so one template per element width serves every
// element type of that width (16s travels as 16u, 32f as 32s). The layouts
// differ in the channel counts of the two images and in whether a fourth
// (alpha) channel of the destination is preserved.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "image/common/frame.h"
#include "platform/simd.h"

namespace daxo::image {

enum class CopyLayout { C1, C3, C4, AC4, C3AC4, AC4C3 };

template <CopyLayout L> struct CopyChannels;
template <> struct CopyChannels<CopyLayout::C1>    { static constexpr int src = 1, dst = 1; };
template <> struct CopyChannels<CopyLayout::C3>    { static constexpr int src = 3, dst = 3; };
template <> struct CopyChannels<CopyLayout::C4>    { static constexpr int src = 4, dst = 4; };
template <> struct CopyChannels<CopyLayout::AC4>   { static constexpr int src = 4, dst = 4; };
template <> struct CopyChannels<CopyLayout::C3AC4> { static constexpr int src = 3, dst = 4; };
template <> struct CopyChannels<CopyLayout::AC4C3> { static constexpr int src = 4, dst = 3; };

// Channels 0..2 of the pixels from `first` to the end of the row, element
// by element: the remainder after the block loops of the three-channel copies.
template <int SrcCh, int DstCh, class T>
inline void copy_three_channels(const T* s, T* d, std::int64_t first, std::int64_t width) {
    for (std::int64_t x = first; x < width; ++x) {
        d[DstCh * x + 0] = s[SrcCh * x + 0];
        d[DstCh * x + 1] = s[SrcCh * x + 1];
        d[DstCh * x + 2] = s[SrcCh * x + 2];
    }
}

// Blocks of the table-lookup copies between 3- and 4-channel rows: each takes
// or gives 12 bytes of the 3-channel row but reads or stores 16, so blocks
// stop where those 16 bytes would pass the end of that row.
inline std::int64_t three_channel_blocks(std::int64_t width, int es) {
    const std::int64_t rowBytes = width * 3 * es;
    return rowBytes < 16 ? 0 : (rowBytes - 16) / 12 + 1;
}

// AC4R: each destination pixel becomes (s0, s1, s2, d3). The row is handled
// in 64-bit words: two pixels per word for 8u, one for 16u, and one pixel in
// two words for 32s. Each destination word is merged with the source word
// under a mask that selects the destination's alpha bytes (both targets are
// little-endian, so channel 3 holds the most significant bytes of each
// pixel): the alpha is read and stored back unchanged, and the compiler keeps
// the whole-word loads and stores in vector registers.
template <class T>
inline void copy_ac4_row(const T* s, T* d, std::int64_t width) {
    static_assert(std::endian::native == std::endian::little);
    using Word = std::uint64_t;
    constexpr Word kAlpha = sizeof(T) == 1 ? 0xFF000000FF000000u
                          : sizeof(T) == 2 ? 0xFFFF000000000000u
                                           : 0xFFFFFFFF00000000u;  // in a pixel's last word
    constexpr std::int64_t kWordsPerPixel = sizeof(T) == 4 ? 2 : 1;
    constexpr std::int64_t kPixelsPerWord = sizeof(T) == 1 ? 2 : 1;
    if (s == d) return;  // same region: every written element already holds its value
    const unsigned char* __restrict sb = reinterpret_cast<const unsigned char*>(s);
    unsigned char* __restrict db = reinterpret_cast<unsigned char*>(d);
    const std::int64_t words = width / kPixelsPerWord * kWordsPerPixel;
    for (std::int64_t i = 0; i < words; ++i) {
        Word a, b;
        std::memcpy(&a, sb + 8 * i, sizeof(Word));
        std::memcpy(&b, db + 8 * i, sizeof(Word));
        const Word keep = (kWordsPerPixel == 1 || (i & 1) != 0) ? kAlpha : Word{0};
        a = (a & ~keep) | (b & keep);
        std::memcpy(db + 8 * i, &a, sizeof(Word));
    }
    copy_three_channels<4, 4>(s, d, words / kWordsPerPixel * kPixelsPerWord, width);
}

// Byte tables of the C3AC4R blocks: 16 destination bytes (4, 2 or 1 pixels
// of 1-, 2- or 4-byte elements) take their channels 0..2 from the first 12
// bytes of a 16-byte source block; the alpha bytes take nothing from the
// table (an index of 0x80 yields 0) and are filled from the destination.
template <int ES>
constexpr std::array<std::uint8_t, 16> c3_to_c4_index() {
    std::array<std::uint8_t, 16> t{};
    for (int j = 0; j < 16; ++j) {
        const int pixel = j / (4 * ES), channel = (j / ES) % 4, byte = j % ES;
        t[j] = channel == 3 ? std::uint8_t{0x80} : std::uint8_t(pixel * 3 * ES + channel * ES + byte);
    }
    return t;
}
template <int ES>
constexpr std::array<std::uint8_t, 16> c4_alpha_bytes() {
    std::array<std::uint8_t, 16> t{};
    for (int j = 0; j < 16; ++j) t[j] = (j / ES) % 4 == 3 ? 0xFF : 0x00;
    return t;
}

// C3AC4R: each destination pixel becomes (s0, s1, s2, d3), 16 destination
// bytes per block through a table lookup. A block reads 16 source bytes of
// which it uses 12, so blocks stop where those 16 would pass the end of the
// source row; the remaining pixels go element by element.
template <class T>
inline void copy_c3_ac4_row(const T* s, T* d, std::int64_t width) {
    constexpr int es = static_cast<int>(sizeof(T));
    static constexpr auto kIndex = c3_to_c4_index<es>();
    static constexpr auto kAlpha = c4_alpha_bytes<es>();
    const simd::Vec<std::uint8_t> index = simd::load(kIndex.data());
    const simd::Vec<std::uint8_t> alpha = simd::load(kAlpha.data());
    const std::uint8_t* sb = reinterpret_cast<const std::uint8_t*>(s);
    std::uint8_t* db = reinterpret_cast<std::uint8_t*>(d);
    const std::int64_t blocks = three_channel_blocks(width, es);
    for (std::int64_t b = 0; b < blocks; ++b) {
        const auto rgb = simd::tbl(simd::load(sb + 12 * b), index);
        const auto kept = simd::and_(simd::load(db + 16 * b), alpha);
        simd::store(db + 16 * b, simd::or_(rgb, kept));
    }
    copy_three_channels<3, 4>(s, d, blocks * (4 / es), width);
}

// Byte table of the AC4C3R blocks: 12 destination bytes (4, 2 or 1 pixels)
// take channels 0..2 of a 16-byte source block; the last 4 bytes of the
// 16-byte result are 0 and are overwritten by the next block.
template <int ES>
constexpr std::array<std::uint8_t, 16> c4_to_c3_index() {
    std::array<std::uint8_t, 16> t{};
    for (int j = 0; j < 16; ++j) {
        const int pixel = j / (3 * ES), channel = (j / ES) % 3, byte = j % ES;
        t[j] = j >= 12 ? std::uint8_t{0x80} : std::uint8_t(pixel * 4 * ES + channel * ES + byte);
    }
    return t;
}

// AC4C3R: channels 0..2 of each pixel; the source's channel 3 is skipped.
// Blocks of 16 source bytes give 12 destination bytes, stored as 16 bytes
// whose last 4 the next block (or the remainder loop) overwrites; blocks
// stop where such a store would pass the end of the destination row, and the
// remaining pixels go element by element.
template <class T>
inline void copy_drop_alpha_row(const T* s, T* d, std::int64_t width) {
    constexpr int es = static_cast<int>(sizeof(T));
    static constexpr auto kIndex = c4_to_c3_index<es>();
    const simd::Vec<std::uint8_t> index = simd::load(kIndex.data());
    const std::uint8_t* sb = reinterpret_cast<const std::uint8_t*>(s);
    std::uint8_t* db = reinterpret_cast<std::uint8_t*>(d);
    const std::int64_t blocks = three_channel_blocks(width, es);
    for (std::int64_t b = 0; b < blocks; ++b) simd::store(db + 12 * b, simd::tbl(simd::load(sb + 16 * b), index));
    copy_three_channels<4, 3>(s, d, blocks * (4 / es), width);
}

template <class T, CopyLayout L>
inline void copy_row(const T* s, T* d, std::int64_t width) {
    if constexpr (L == CopyLayout::C1 || L == CopyLayout::C3 || L == CopyLayout::C4) {
        // memmove: a call with the source region equal to the destination is valid.
        std::memmove(d, s, static_cast<std::size_t>(width) * CopyChannels<L>::src * sizeof(T));
    } else if constexpr (L == CopyLayout::AC4) {
        copy_ac4_row(s, d, width);
    } else if constexpr (L == CopyLayout::C3AC4) {
        copy_c3_ac4_row(s, d, width);
    } else {
        copy_drop_alpha_row(s, d, width);
    }
}

template <class T, CopyLayout L>
inline DaxoStatus copy_image(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roi) {
    constexpr int es = static_cast<int>(sizeof(T));
    const DaxoStatus st = check_src_dst({pSrc, srcStep, es, CopyChannels<L>::src},
                                        {pDst, dstStep, es, CopyChannels<L>::dst}, roi);
    if (st != DAXO_STS_NO_ERR) return st;
    for_each_row(pSrc, srcStep, pDst, dstStep, roi,
                 [&](const T* s, T* d) { copy_row<T, L>(s, d, roi.width); });
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image
