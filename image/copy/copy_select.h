// Copies that select what they move: under a mask (C1MR, C3MR, C4MR, AC4MR),
// one channel at a time (C3CR, C4CR, C3C1R, C4C1R, C1C3R, C1C4R), and
// between interleaved and planar images (C3P3R, C4P4R, P3C3R, P4C4R).
//
// All of them only move bits, so each template runs on the unsigned element
// of the width (16s as 16u, 32s and 32f as 32u). Rows go in vector blocks of
// whole pixels through the processor layer and finish pixel by pixel; a block
// never reaches past the part of its row that belongs to the region.
#pragma once

#include <array>
#include <cstdint>

#include "image/common/frame.h"
#include "platform/simd.h"

namespace daxo::image::copy_select_detail {

template <class T> using Bits = simd::unsigned_t<T>;

template <class T> inline const Bits<T>* bits(const T* p) { return reinterpret_cast<const Bits<T>*>(p); }
template <class T> inline Bits<T>* bits(T* p) { return reinterpret_cast<Bits<T>*>(p); }

// Pixels per vector block: 16 for 1-byte elements, 8 otherwise.
template <class U> inline constexpr std::int64_t kBlock = sizeof(U) == 1 ? 16 : 8;
// Pixels per de-interleaving load of C channels: one register per channel.
template <class U> inline constexpr std::int64_t kLanes = 16 / sizeof(U);

template <int C, class U>
inline simd::VecArray<U, C> load_pixels(const U* p) {
    static_assert(C == 3 || C == 4);
    if constexpr (C == 3) return simd::load3(p);
    else return simd::load4(p);
}
template <int C, class U>
inline void store_pixels(U* p, const simd::VecArray<U, C>& v) {
    if constexpr (C == 3) simd::store3(p, v);
    else simd::store4(p, v);
}

// ---- masked copy -------------------------------------------------------------

// Byte tables that spread a block's mask bytes over its pixel bytes: byte j
// of register v of the block belongs to pixel (16 v + j) / (C x ES); a byte
// of a kept alpha channel takes index 0x80, which the lookup turns into 0
// ("keep the destination").
template <int ES, int C, bool KeepAlpha, int V>
constexpr std::array<std::uint8_t, 16 * V> mask_spread_index() {
    std::array<std::uint8_t, 16 * V> t{};
    for (int g = 0; g < 16 * V; ++g) {
        const int pixel = g / (C * ES), channel = (g / ES) % C;
        t[g] = KeepAlpha && channel == 3 ? std::uint8_t{0x80} : std::uint8_t(pixel);
    }
    return t;
}

// One row: destination pixel x takes source pixel x where mask byte x is
// non-zero (channels 0..2 only when KeepAlpha). A block takes every byte of
// its pixels by bitwise select between source and destination.
template <class U, int C, bool KeepAlpha>
inline void masked_row(const U* s, U* d, const std::uint8_t* m, std::int64_t width) {
    constexpr int es = sizeof(U);
    constexpr std::int64_t P = kBlock<U>;
    constexpr int V = int(P * C * es / 16);
    static constexpr auto kIndex = mask_spread_index<es, C, KeepAlpha, V>();
    const auto* sb = reinterpret_cast<const std::uint8_t*>(s);
    auto* db = reinterpret_cast<std::uint8_t*>(d);
    const auto zero = simd::dup(std::uint8_t{0});
    std::int64_t x = 0;
    for (; x + P <= width; x += P) {
        const auto mb = P == 16 ? simd::load(m + x) : simd::load_lo(m + x);
        const auto take = simd::not_(simd::cmeq(mb, zero));
        const std::int64_t off = x * C * es;
        for (int v = 0; v < V; ++v) {
            const auto sel = simd::tbl(take, simd::load(kIndex.data() + 16 * v));
            const auto r = simd::bsl(sel, simd::load(sb + off + 16 * v), simd::load(db + off + 16 * v));
            simd::store(db + off + 16 * v, r);
        }
    }
    constexpr int moved = KeepAlpha ? 3 : C;
    for (; x < width; ++x)
        if (m[x] != 0)
            for (int c = 0; c < moved; ++c) d[C * x + c] = s[C * x + c];
}

template <class T, int C, bool KeepAlpha>
inline DaxoStatus copy_masked(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roi,
                              const std::uint8_t* pMask, int maskStep) {
    constexpr int es = sizeof(T);
    const ImageShape src{pSrc, srcStep, es, C}, dst{pDst, dstStep, es, C}, mask{pMask, maskStep, 1, 1};
    const DaxoStatus st = first_failure(
        check_pointers(pSrc, pDst), check_sizes(roi), check_steps_positive(srcStep, dstStep),
        check_pointers(pMask), check_steps_positive(maskStep), check_step_alignment(src, dst),
        check_row_lengths(roi.width, src, dst, mask));
    if (st != DAXO_STS_NO_ERR) return st;
    for (int r = 0; r < roi.height; ++r)
        masked_row<Bits<T>, C, KeepAlpha>(bits(row_at(pSrc, srcStep, r)), bits(row_at(pDst, dstStep, r)),
                                          row_at(pMask, maskStep, r), roi.width);
    return DAXO_STS_NO_ERR;
}

// ---- channel copies ----------------------------------------------------------

// Which side of a channel copy is addressed through a channel pointer into a
// C-channel image (the other side is the same kind of image, or one channel).
enum class ChannelCopy { Same, Extract, Insert };

// One row. A channel pointer may point at any channel k of its first pixel,
// so a block that starts there spans k elements of the pixel after its last
// one; blocks therefore end at least one pixel before the row's end, which
// keeps every block inside the row's region whatever k is.
template <class U, int C, ChannelCopy K>
inline void channel_row(const U* s, U* d, std::int64_t width) {
    constexpr std::int64_t P = kLanes<U>;
    constexpr int sc = K == ChannelCopy::Insert ? 1 : C;
    constexpr int dc = K == ChannelCopy::Extract ? 1 : C;
    std::int64_t x = 0;
    for (; x + P <= width - 1; x += P) {
        if constexpr (K == ChannelCopy::Extract) {
            simd::store(d + x, load_pixels<C>(s + C * x).v[0]);
        } else {
            auto px = load_pixels<C>(d + C * x);
            if constexpr (K == ChannelCopy::Insert) px.v[0] = simd::load(s + x);
            else px.v[0] = load_pixels<C>(s + C * x).v[0];
            store_pixels<C>(d + C * x, px);
        }
    }
    for (; x < width; ++x) d[dc * x] = s[sc * x];
}

template <class T, int C, ChannelCopy K>
inline DaxoStatus copy_channel(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roi) {
    constexpr int es = sizeof(T);
    constexpr int sc = K == ChannelCopy::Insert ? 1 : C;
    constexpr int dc = K == ChannelCopy::Extract ? 1 : C;
    const ImageShape src{pSrc, srcStep, es, sc}, dst{pDst, dstStep, es, dc};
    // The three-channel extraction of wider elements also compares each step,
    // in bytes, with the row's element count before the alignment test.
    constexpr bool elementCountTest = K == ChannelCopy::Extract && C == 3 && es > 1;
    const DaxoStatus st = first_failure(
        check_pointers(pSrc, pDst), check_sizes(roi), check_steps_positive(srcStep, dstStep),
        elementCountTest ? check_row_lengths(roi.width, ImageShape{pSrc, srcStep, 1, 3},
                                             ImageShape{pDst, dstStep, 1, 1})
                         : DAXO_STS_NO_ERR,
        check_step_alignment(src, dst), check_row_lengths(roi.width, src, dst));
    if (st != DAXO_STS_NO_ERR) return st;
    for_each_row(pSrc, srcStep, pDst, dstStep, roi,
                 [&](const T* s, T* d) { channel_row<Bits<T>, C, K>(bits(s), bits(d), roi.width); });
    return DAXO_STS_NO_ERR;
}

// ---- planar copies -----------------------------------------------------------

template <class U, int C>
inline void split_row(const U* s, U* const* planes, std::int64_t rowOffset, std::int64_t width) {
    constexpr std::int64_t P = kLanes<U>;
    U* d[C];
    for (int c = 0; c < C; ++c) d[c] = row_at(planes[c], 1, rowOffset);
    std::int64_t x = 0;
    for (; x + P <= width; x += P) {
        const auto px = load_pixels<C>(s + C * x);
        for (int c = 0; c < C; ++c) simd::store(d[c] + x, px.v[c]);
    }
    for (; x < width; ++x)
        for (int c = 0; c < C; ++c) d[c][x] = s[C * x + c];
}

template <class U, int C>
inline void merge_row(const U* const* planes, std::int64_t rowOffset, U* d, std::int64_t width) {
    constexpr std::int64_t P = kLanes<U>;
    const U* s[C];
    for (int c = 0; c < C; ++c) s[c] = row_at(planes[c], 1, rowOffset);
    std::int64_t x = 0;
    for (; x + P <= width; x += P) {
        simd::VecArray<U, C> px;
        for (int c = 0; c < C; ++c) px.v[c] = simd::load(s[c] + x);
        store_pixels<C>(d + C * x, px);
    }
    for (; x < width; ++x)
        for (int c = 0; c < C; ++c) d[C * x + c] = s[c][x];
}

// The plane pointers in order 0..C-1: 1 when one is NULL. Runs only after the
// array pointer itself has been tested.
template <int C, class P>
inline DaxoStatus check_planes(P* const* planes) {
    for (int c = 0; c < C; ++c)
        if (planes[c] == nullptr) return DAXO_STS_NULL_PTR_ERR;
    return DAXO_STS_NO_ERR;
}

// The order of the planar checks: the plane pointers are tested after the
// steps, except in the four-channel split of 32-bit elements, which tests them
// right after the array pointer.
template <class T, int C, class S, class D>
inline DaxoStatus check_planar(const S* pSrc, int srcStep, const D* pDst, int dstStep, DaxoiSize roi,
                               bool srcPlanar, bool planesFirst) {
    constexpr int es = sizeof(T);
    const ImageShape src{pSrc, srcStep, es, srcPlanar ? 1 : C}, dst{pDst, dstStep, es, srcPlanar ? C : 1};
    auto planes = [&] { return srcPlanar ? check_planes<C>(reinterpret_cast<const T* const*>(pSrc))
                                         : check_planes<C>(reinterpret_cast<T* const*>(pDst)); };
    const DaxoStatus ptrs = check_pointers(pSrc, pDst);
    return first_failure(ptrs, [&] { return planesFirst ? planes() : DAXO_STS_NO_ERR; }, check_sizes(roi),
                         check_steps_positive(srcStep, dstStep),
                         [&] { return planesFirst ? DAXO_STS_NO_ERR : planes(); },
                         check_step_alignment(src, dst), check_row_lengths(roi.width, src, dst));
}

template <class T, int C>
inline DaxoStatus copy_split(const T* pSrc, int srcStep, T* const pDst[C], int dstStep, DaxoiSize roi) {
    constexpr bool planesFirst = C == 4 && sizeof(T) == 4;
    const DaxoStatus st = check_planar<T, C>(pSrc, srcStep, pDst, dstStep, roi, false, planesFirst);
    if (st != DAXO_STS_NO_ERR) return st;
    for (int r = 0; r < roi.height; ++r)
        split_row<Bits<T>, C>(bits(row_at(pSrc, srcStep, r)), reinterpret_cast<Bits<T>* const*>(pDst),
                              std::int64_t{dstStep} * r, roi.width);
    return DAXO_STS_NO_ERR;
}

template <class T, int C>
inline DaxoStatus copy_merge(const T* const pSrc[C], int srcStep, T* pDst, int dstStep, DaxoiSize roi) {
    const DaxoStatus st = check_planar<T, C>(pSrc, srcStep, pDst, dstStep, roi, true, false);
    if (st != DAXO_STS_NO_ERR) return st;
    for (int r = 0; r < roi.height; ++r)
        merge_row<Bits<T>, C>(reinterpret_cast<const Bits<T>* const*>(pSrc), std::int64_t{srcStep} * r,
                              bits(row_at(pDst, dstStep, r)), roi.width);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::copy_select_detail
