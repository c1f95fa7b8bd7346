// Image layouts of the RGB to YCbCr / YUV conversions: how each source and
// destination describes itself to the checks, and how a block of 16 pixels
// or a single pixel is read and written.
#pragma once

#include <cstdint>

#include "image/colour/frame.h"

namespace daxo::image::colour {

// ---- sources: the checks -------------------------------------------------------

template <int K, bool bgr = false>
struct Packed : PackedSource<K, bgr> {
    using Base = const std::uint8_t*;
    static void describe(CallShape& c, Base p, int step, std::int64_t w) { c.pointers({p}).steps({step}).rows(step, K, w); }
};
struct Planar : PlanarSource {
    using Base = const std::uint8_t* const*;
    static void describe(CallShape& c, Base p, int step, std::int64_t w) { c.planes(p, 3).steps({step}).rows(step, 1, w); }
};

// ---- 4:4:4 destinations ----------------------------------------------------------

// Packed Y, U, V (K = 3) or Y, U, V and a fourth byte that keeps its value.
template <int K>
struct Packed444 {
    using Base = std::uint8_t*;
    using Rows = PlaneRows<std::uint8_t, 1>;
    static void describe(CallShape& c, Base p, int step, std::int64_t w) { c.pointers({p}).steps({step}).rows(step, K, w); }
    static Rows rows(Base p, int step) { return {{p}, {step}}; }
    static void store16(const Rows& r, std::int64_t x, U8 y, U8 u, U8 v, U8) {
        std::uint8_t* d = r.p[0] + K * x;
        if constexpr (K == 3) {
            simd::store3(d, simd::Vec3<std::uint8_t>{{y, u, v}});
        } else {
            const U8 keep = simd::load4(d).v[3];
            simd::store4(d, simd::Vec4<std::uint8_t>{{y, u, v, keep}});
        }
    }
    static void store1(const Rows& r, std::int64_t x, std::uint8_t y, std::uint8_t u, std::uint8_t v, std::uint8_t) {
        std::uint8_t* d = r.p[0] + K * x;
        d[0] = y, d[1] = u, d[2] = v;
    }
};

// Planes Y, U, V sharing one step; a fourth plane receives the source alpha.
template <int N>
struct Planar444 {
    using Base = std::uint8_t* const*;
    using Rows = PlaneRows<std::uint8_t, N>;
    static void describe(CallShape& c, Base p, int step, std::int64_t w) { c.planes(p, N).steps({step}).rows(step, 1, w); }
    static Rows rows(Base p, int step) {
        Rows r;
        for (int i = 0; i < N; ++i) r.p[i] = p[i], r.step[i] = step;
        return r;
    }
    static void store16(const Rows& r, std::int64_t x, U8 y, U8 u, U8 v, U8 a) {
        simd::store(r.p[0] + x, y), simd::store(r.p[1] + x, u), simd::store(r.p[2] + x, v);
        if constexpr (N == 4) simd::store(r.p[3] + x, a);
    }
    static void store1(const Rows& r, std::int64_t x, std::uint8_t y, std::uint8_t u, std::uint8_t v, std::uint8_t a) {
        r.p[0][x] = y, r.p[1][x] = u, r.p[2][x] = v;
        if constexpr (N == 4) r.p[3][x] = a;
    }
};

// ---- 4:2:2 destinations (pairs) -------------------------------------------------

// Packed 4:2:2: pair k in the four bytes at 4k; the template gives the
// position of Y(2k), Y(2k+1), U and V in the group. A lone last pixel writes
// the two bytes at 2(w - 1): its Y and the chroma whose position is 0 or 1.
template <int iy0, int iy1, int iu, int iv>
struct Packed422 {
    using Base = std::uint8_t*;
    using Rows = PlaneRows<std::uint8_t, 1>;
    static void describe(CallShape& c, Base p, int step, std::int64_t w) { c.pointers({p}).steps({step}).rows(step, 2, w); }
    static Rows rows(Base p, int step) { return {{p}, {step}}; }
    // Eight pairs from pair k on: luma of 16 pixels, chroma in the low halves.
    static void store8(const Rows& r, std::int64_t k, U8 y, U8 u, U8 v) {
        U8 ch[4];
        ch[iy0] = simd::uzp1(y, y), ch[iy1] = simd::uzp2(y, y), ch[iu] = u, ch[iv] = v;
        const auto lo = simd::reinterpret<std::int16_t>(simd::zip1(ch[0], ch[1]));
        const auto hi = simd::reinterpret<std::int16_t>(simd::zip1(ch[2], ch[3]));
        std::uint8_t* d = r.p[0] + 4 * k;
        simd::store(d, simd::reinterpret<std::uint8_t>(simd::zip1(lo, hi)));
        simd::store(d + 16, simd::reinterpret<std::uint8_t>(simd::zip2(lo, hi)));
    }
    static void store_pair(const Rows& r, std::int64_t k, std::uint8_t y0, std::uint8_t y1, std::uint8_t u, std::uint8_t v) {
        std::uint8_t* d = r.p[0] + 4 * k;
        d[iy0] = y0, d[iy1] = y1, d[iu] = u, d[iv] = v;
    }
    static void store_lone(const Rows& r, std::int64_t k, std::uint8_t y, std::uint8_t u, std::uint8_t v) {
        std::uint8_t* d = r.p[0] + 4 * k;
        d[iy0] = y;
        if constexpr (iu < 2) d[iu] = u;
        if constexpr (iv < 2) d[iv] = v;
    }
};
using YCbCr422 = Packed422<0, 2, 1, 3>;  // Y0 Cb Y1 Cr (also YUV422: Y0 U Y1 V)
using YCrCb422 = Packed422<0, 2, 3, 1>;  // Y0 Cr Y1 Cb
using CbYCr422 = Packed422<1, 3, 0, 2>;  // Cb Y0 Cr Y1

// Planar 4:2:2 or 4:2:0 with one step per plane. `lone_chroma`: the lone last
// pixel of an odd width gets chroma entries of its own at column floor(w/2).
// Chroma rows hold `chroma_w(w)` samples for the row checks.
template <bool lone_chroma>
struct Planes3 {
    using Base = std::uint8_t* const*;
    using Rows = PlaneRows<std::uint8_t, 3>;
    static std::int64_t chroma_w(std::int64_t w) { return lone_chroma ? (w + 1) / 2 : w / 2; }
    static void describe(CallShape& c, Base p, const int* step, std::int64_t w, bool late_steps = false) {
        c.planes(p, 3).step_array(step, late_steps).plane_rows(step, w, chroma_w(w));
    }
    static Rows rows(Base p, const int* step) { return {{p[0], p[1], p[2]}, {step[0], step[1], step[2]}}; }
    static Rows rows(Base p, std::int64_t ystep, std::int64_t cstep) { return {{p[0], p[1], p[2]}, {ystep, cstep, cstep}}; }
    static void store8(const Rows& r, std::int64_t k, U8 y, U8 u, U8 v) {
        simd::store(r.p[0] + 2 * k, y);
        simd::store_lo(r.p[1] + k, u), simd::store_lo(r.p[2] + k, v);
    }
    static void store_pair(const Rows& r, std::int64_t k, std::uint8_t y0, std::uint8_t y1, std::uint8_t u, std::uint8_t v) {
        r.p[0][2 * k] = y0, r.p[0][2 * k + 1] = y1, r.p[1][k] = u, r.p[2][k] = v;
    }
    static void store_lone(const Rows& r, std::int64_t k, std::uint8_t y, std::uint8_t u, std::uint8_t v) {
        r.p[0][2 * k] = y;
        if constexpr (lone_chroma) r.p[1][k] = u, r.p[2][k] = v;
    }
};

}  // namespace daxo::image::colour
