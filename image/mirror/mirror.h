// Image mirroring, out of place and in place, and the transposes of the
// one-channel forms.
//
// Mirrors only move whole pixels, so the row kernels work on bytes: a pixel
// is PB bytes (element size x channels), of which the first `colour` bytes
// move (all of them, or channels 0..2 for AC4). A vector block holds whole
// pixels: 16 bytes when PB divides 16, 48 bytes (three registers) for the
// three-channel pixels of 3, 6 or 12 bytes. Reversing the pixel order of a
// block is one byte-table lookup per register; a kept alpha channel is put
// back with a bitwise select. Rows that do not fill a block finish pixel by
// pixel; no block reaches outside the region's part of its row, and no access
// assumes an aligned pointer.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "image/common/frame.h"
#include "platform/simd.h"

namespace daxo::image::mirror_detail {

using Byte = std::uint8_t;
using ByteVec = simd::Vec<Byte>;

template <int PB> inline constexpr int kBlockBytes = 16 % PB == 0 ? 16 : 48;
template <int PB> inline constexpr int kVecs = kBlockBytes<PB> / 16;
template <int PB> inline constexpr std::int64_t kBlockPixels = kBlockBytes<PB> / PB;

// Byte g of a block with its pixels in reverse order comes from byte
// (n - 1 - g / PB) x PB + g % PB of the block.
template <int PB>
constexpr std::array<Byte, kBlockBytes<PB>> reverse_index() {
    std::array<Byte, kBlockBytes<PB>> t{};
    constexpr int n = kBlockBytes<PB> / PB;
    for (int g = 0; g < kBlockBytes<PB>; ++g) t[g] = Byte((n - 1 - g / PB) * PB + g % PB);
    return t;
}
// 0xFF on the bytes a pixel keeps (its alpha channel), 0 on the bytes that move.
template <int PB, int Colour>
constexpr std::array<Byte, 16> kept_bytes() {
    std::array<Byte, 16> t{};
    for (int g = 0; g < 16; ++g) t[g] = g % PB >= Colour ? 0xFF : 0x00;
    return t;
}

template <int PB>
struct Block {
    ByteVec v[kVecs<PB>];
};

template <int PB>
inline Block<PB> load_block(const Byte* p) {
    Block<PB> b;
    for (int i = 0; i < kVecs<PB>; ++i) b.v[i] = simd::load(p + 16 * i);
    return b;
}
template <int PB>
inline void store_block(Byte* p, const Block<PB>& b) {
    for (int i = 0; i < kVecs<PB>; ++i) simd::store(p + 16 * i, b.v[i]);
}

template <int PB>
inline Block<PB> reverse_block(const Block<PB>& b) {
    static constexpr auto kIndex = reverse_index<PB>();
    Block<PB> r;
    if constexpr (PB == 16) {
        r = b;  // one pixel per block
    } else if constexpr (kVecs<PB> == 1) {
        r.v[0] = simd::tbl(b.v[0], simd::load(kIndex.data()));
    } else {
        const simd::Vec3<Byte> t{{b.v[0], b.v[1], b.v[2]}};
        for (int i = 0; i < 3; ++i) r.v[i] = simd::tbl3(t, simd::load(kIndex.data() + 16 * i));
    }
    return r;
}

// The block `moved` with the kept bytes of `old` put back (AC4).
template <int PB, int Colour>
inline Block<PB> keep_alpha(const Block<PB>& moved, const Block<PB>& old) {
    if constexpr (Colour == PB) {
        return moved;
    } else {
        static_assert(kVecs<PB> == 1);
        static constexpr auto kKept = kept_bytes<PB, Colour>();
        return Block<PB>{{simd::bsl(simd::load(kKept.data()), old.v[0], moved.v[0])}};
    }
}

// Pixel x of `s` to pixel (Reverse ? w - 1 - x : x) of `d`, for x in 0..w-1.
template <int PB, int Colour, bool Reverse>
inline void move_row(const Byte* s, Byte* d, std::int64_t w) {
    if constexpr (!Reverse && Colour == PB) {
        std::memcpy(d, s, static_cast<std::size_t>(w * PB));
        return;
    }
    constexpr std::int64_t n = kBlockPixels<PB>;
    std::int64_t x = 0;
    for (; x + n <= w; x += n) {
        Byte* to = d + (Reverse ? w - x - n : x) * PB;
        Block<PB> b = load_block<PB>(s + x * PB);
        if constexpr (Reverse) b = reverse_block<PB>(b);
        if constexpr (Colour != PB) b = keep_alpha<PB, Colour>(b, load_block<PB>(to));
        store_block<PB>(to, b);
    }
    for (; x < w; ++x) std::memcpy(d + (Reverse ? w - 1 - x : x) * PB, s + x * PB, Colour);
}

// Exchanges pixel x of `a` with pixel (Reverse ? w - 1 - x : x) of `b` for x
// in 0..count-1. `a` and `b` may be the same row when the two ranges do not
// meet (count <= w / 2).
template <int PB, int Colour, bool Reverse>
inline void exchange_row(Byte* a, Byte* b, std::int64_t w, std::int64_t count) {
    constexpr std::int64_t n = kBlockPixels<PB>;
    std::int64_t x = 0;
    for (; x + n <= count; x += n) {
        Byte* pa = a + x * PB;
        Byte* pb = b + (Reverse ? w - x - n : x) * PB;
        const Block<PB> va = load_block<PB>(pa), vb = load_block<PB>(pb);
        Block<PB> na = vb, nb = va;
        if constexpr (Reverse) {
            na = reverse_block<PB>(vb);
            nb = reverse_block<PB>(va);
        }
        store_block<PB>(pa, keep_alpha<PB, Colour>(na, va));
        store_block<PB>(pb, keep_alpha<PB, Colour>(nb, vb));
    }
    for (; x < count; ++x) {
        Byte* pa = a + x * PB;
        Byte* pb = b + (Reverse ? w - 1 - x : x) * PB;
        Byte t[PB];
        std::memcpy(t, pa, Colour);
        std::memcpy(pa, pb, Colour);
        std::memcpy(pb, t, Colour);
    }
}

// Transposes of a one-channel region; `roi` is the destination's size and
// the source is read as w rows of h elements. Axis 3: dst(y, x) = src(x, y);
// axis 4: dst(y, x) = src(w - 1 - x, h - 1 - y).
//
// One-byte elements go in 8 x 8 register tiles: eight 8-byte source runs are
// interleaved in three rounds (bytes, 2-byte pairs, 4-byte quads), which
// leaves each source column as one 8-byte run; for axis 4 each run is also
// reversed. Element pairs outside the whole tiles, and wider elements, go one
// at a time in square blocks of a cache line.
template <class U>
inline void transpose_elements(const Byte* s, std::int64_t ss, Byte* d, std::int64_t ds, DaxoiSize roi, bool secondary,
                               std::int64_t tiledW, std::int64_t tiledH) {
    constexpr std::int64_t T = 64 / sizeof(U);
    const std::int64_t w = roi.width, h = roi.height;
    for (std::int64_t y0 = 0; y0 < h; y0 += T) {
        const std::int64_t y1 = y0 + T < h ? y0 + T : h;
        for (std::int64_t x0 = 0; x0 < w; x0 += T) {
            const std::int64_t x1 = x0 + T < w ? x0 + T : w;
            for (std::int64_t y = y0; y < y1; ++y) {
                Byte* drow = d + y * ds;
                for (std::int64_t x = x0; x < x1; ++x) {
                    const std::int64_t sr = secondary ? w - 1 - x : x;
                    const std::int64_t sc = secondary ? h - 1 - y : y;
                    if (sr < tiledW && sc < tiledH) continue;  // done by a register tile
                    U v;
                    std::memcpy(&v, s + sr * ss + sc * std::int64_t(sizeof(U)), sizeof(U));
                    std::memcpy(drow + x * std::int64_t(sizeof(U)), &v, sizeof(U));
                }
            }
        }
    }
}

inline void transpose_bytes(const Byte* s, std::int64_t ss, Byte* d, std::int64_t ds, DaxoiSize roi, bool secondary) {
    using simd::reinterpret;
    const std::int64_t w = roi.width, h = roi.height;
    const std::int64_t tiledW = w / 8 * 8, tiledH = h / 8 * 8;  // source rows, source columns
    static constexpr Byte kReverseRuns[16] = {7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8};
    const ByteVec reverse = simd::load(kReverseRuns);
    for (std::int64_t a = 0; a < tiledW; a += 8) {      // source rows a .. a+7
        for (std::int64_t b = 0; b < tiledH; b += 8) {  // source columns b .. b+7
            ByteVec r[8];
            for (int i = 0; i < 8; ++i) r[i] = simd::load_lo(s + (a + i) * ss + b);
            const simd::Vec<std::int16_t> a0 = reinterpret<std::int16_t>(simd::zip1(r[0], r[1]));
            const simd::Vec<std::int16_t> a1 = reinterpret<std::int16_t>(simd::zip1(r[2], r[3]));
            const simd::Vec<std::int16_t> a2 = reinterpret<std::int16_t>(simd::zip1(r[4], r[5]));
            const simd::Vec<std::int16_t> a3 = reinterpret<std::int16_t>(simd::zip1(r[6], r[7]));
            const auto b0 = reinterpret<float>(simd::zip1(a0, a1)), b1 = reinterpret<float>(simd::zip2(a0, a1));
            const auto b2 = reinterpret<float>(simd::zip1(a2, a3)), b3 = reinterpret<float>(simd::zip2(a2, a3));
            // Column pairs (0, 1), (2, 3), (4, 5), (6, 7) of the tile.
            ByteVec cols[4] = {reinterpret<Byte>(simd::zip1(b0, b2)), reinterpret<Byte>(simd::zip2(b0, b2)),
                               reinterpret<Byte>(simd::zip1(b1, b3)), reinterpret<Byte>(simd::zip2(b1, b3))};
            for (int k = 0; k < 4; ++k) {
                if (secondary) cols[k] = simd::tbl(cols[k], reverse);
                Byte run[16];
                simd::store(run, cols[k]);
                for (int half = 0; half < 2; ++half) {
                    const std::int64_t c = b + 2 * k + half;  // source column
                    Byte* to = secondary ? d + (h - 1 - c) * ds + (w - 8 - a) : d + c * ds + a;
                    std::memcpy(to, run + 8 * half, 8);
                }
            }
        }
    }
    transpose_elements<Byte>(s, ss, d, ds, roi, secondary, tiledW, tiledH);
}

template <class U>
inline void transpose(const Byte* s, std::int64_t ss, Byte* d, std::int64_t ds, DaxoiSize roi, bool secondary) {
    if constexpr (sizeof(U) == 1) transpose_bytes(s, ss, d, ds, roi, secondary);
    else transpose_elements<U>(s, ss, d, ds, roi, secondary, 0, 0);
}

// Element type T (bits only), C channels per pixel, Alpha: channel 3 kept.
template <class T, int C, bool Alpha>
struct Layout {
    static constexpr int es = sizeof(T);
    static constexpr int PB = es * C;
    static constexpr int colour = Alpha ? 3 * es : PB;
};

template <class T, int C, bool Alpha>
inline DaxoStatus mirror(const T* pSrc, int srcStep, T* pDst, int dstStep, DaxoiSize roi, int axis) {
    using L = Layout<T, C, Alpha>;
    const bool transposing = C == 1 && (axis == 3 || axis == 4);
    // A transpose reads w rows of h elements, so its source step is held to h.
    const std::int64_t srcRowPixels = transposing ? roi.height : roi.width;
    const ImageShape src{pSrc, srcStep, L::es, C}, dst{pDst, dstStep, L::es, C};
    const DaxoStatus st = first_failure(
        check_pointers(pSrc, pDst), check_sizes(roi), check_steps_positive(srcStep, dstStep),
        check_step_alignment(src, dst), check_row_lengths(srcRowPixels, src), check_row_lengths(roi.width, dst),
        (axis >= 0 && axis <= (C == 1 ? 4 : 2)) ? DAXO_STS_NO_ERR : DAXO_STS_AXIS_ERR);
    if (st != DAXO_STS_NO_ERR) return st;
    const Byte* s = reinterpret_cast<const Byte*>(pSrc);
    Byte* d = reinterpret_cast<Byte*>(pDst);
    if (transposing) {
        transpose<simd::unsigned_t<T>>(s, srcStep, d, dstStep, roi, axis == 4);
        return DAXO_STS_NO_ERR;
    }
    const std::int64_t h = roi.height;
    for (std::int64_t r = 0; r < h; ++r) {
        const Byte* sr = row_at(s, srcStep, r);
        Byte* dr = row_at(d, dstStep, axis == 1 ? r : h - 1 - r);
        if (axis == 0) move_row<L::PB, L::colour, false>(sr, dr, roi.width);
        else move_row<L::PB, L::colour, true>(sr, dr, roi.width);
    }
    return DAXO_STS_NO_ERR;
}

template <class T, int C, bool Alpha>
inline DaxoStatus mirror_inplace(T* pSrcDst, int srcDstStep, DaxoiSize roi, int axis) {
    using L = Layout<T, C, Alpha>;
    const ImageShape img{pSrcDst, srcDstStep, L::es, C};
    const DaxoStatus st = first_failure(check_pointers(pSrcDst), check_sizes(roi), check_steps_positive(srcDstStep),
                                        check_step_alignment(img), check_row_lengths(roi.width, img),
                                        (axis >= 0 && axis <= 2) ? DAXO_STS_NO_ERR : DAXO_STS_AXIS_ERR);
    if (st != DAXO_STS_NO_ERR) return st;
    Byte* p = reinterpret_cast<Byte*>(pSrcDst);
    const std::int64_t w = roi.width, h = roi.height;
    if (axis == 1) {
        for (std::int64_t r = 0; r < h; ++r) {
            Byte* row = row_at(p, srcDstStep, r);
            exchange_row<L::PB, L::colour, true>(row, row, w, w / 2);
        }
        return DAXO_STS_NO_ERR;
    }
    for (std::int64_t r = 0; r < h / 2; ++r) {
        Byte* top = row_at(p, srcDstStep, r);
        Byte* bottom = row_at(p, srcDstStep, h - 1 - r);
        if (axis == 0) exchange_row<L::PB, L::colour, false>(top, bottom, w, w);
        else exchange_row<L::PB, L::colour, true>(top, bottom, w, w);
    }
    if (axis == 2 && h % 2 == 1) {
        Byte* middle = row_at(p, srcDstStep, h / 2);
        exchange_row<L::PB, L::colour, true>(middle, middle, w, w / 2);
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::image::mirror_detail
