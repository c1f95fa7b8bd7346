// Image layouts of the YCbCr / YUV to RGB conversions: how each source and
// destination describes itself to the checks, how 16 pixels (8 pairs) or
// one pixel are read, and how R, G, B are written.
#pragma once

#include <cstdint>
#include <utility>

#include "image/colour/frame.h"

namespace daxo::image::colour::inverse {

// Luma of 16 pixels and chroma of 16 pixels (4:4:4) or of 8 pairs (low half).
struct Ycc16 {
    U8 y, cb, cr;
};
struct Ycc1 {
    std::int32_t y, cb, cr;
};
struct Pair1 {
    std::int32_t y0, y1, cb, cr;
};

// ---- 4:4:4 sources -------------------------------------------------------------------

// Packed Y, Cb, Cr (K = 3) or Y, Cb, Cr and a byte never read (K = 4).
template <int K>
struct PackedYcc {
    using Base = const std::uint8_t*;
    using Rows = PlaneRows<const std::uint8_t, 1>;
    static void describe(CallShape& c, Base p, int step, std::int64_t w) { c.pointers({p}).steps({step}).rows(step, K, w); }
    static Rows rows(Base p, int step) { return {{p}, {step}}; }
    static Ycc16 load16(const Rows& r, std::int64_t x) {
        if constexpr (K == 3) {
            const auto t = simd::load3(r.p[0] + 3 * x);
            return {t.v[0], t.v[1], t.v[2]};
        } else {
            const auto t = simd::load4(r.p[0] + 4 * x);
            return {t.v[0], t.v[1], t.v[2]};
        }
    }
    static Ycc1 load1(const Rows& r, std::int64_t x) {
        const std::uint8_t* s = r.p[0] + K * x;
        return {s[0], s[1], s[2]};
    }
};

// Planes Y, Cb, Cr sharing one step. `late`: the planes are tested after the
// size and the steps.
struct PlanarYcc {
    using Base = const std::uint8_t* const*;
    using Rows = PlaneRows<const std::uint8_t, 3>;
    static void describe(CallShape& c, Base p, int step, std::int64_t w, bool late = false) {
        if (late) c.late_planes(p, 3);
        else c.planes(p, 3);
        c.steps({step}).rows(step, 1, w);
    }
    static Rows rows(Base p, int step) { return {{p[0], p[1], p[2]}, {step, step, step}}; }
    static Ycc16 load16(const Rows& r, std::int64_t x) { return {simd::load(r.p[0] + x), simd::load(r.p[1] + x), simd::load(r.p[2] + x)}; }
    static Ycc1 load1(const Rows& r, std::int64_t x) { return {r.p[0][x], r.p[1][x], r.p[2][x]}; }
};

// ---- 4:2:2 sources (pairs) --------------------------------------------------------------

// Packed 4:2:2, four bytes per pair k at 4k: the positions of Y(2k),
// Y(2k+1), Cb and Cr in the group. A lone last pixel holds its Y and the
// chroma byte whose position is 0 or 1 (its own); the other component is
// the previous pair's, or neutral 128 in a row of one pixel: nothing before
// the row is read.
template <int iy0, int iy1, int icb, int icr>
struct Packed422Src {
    static_assert(iy1 == iy0 + 2 && icr != icb);
    using Base = const std::uint8_t*;
    using Rows = PlaneRows<const std::uint8_t, 1>;
    static void describe(CallShape& c, Base p, int step, std::int64_t w) { c.pointers({p}).steps({step}).rows(step, 2, w); }
    static Rows rows(Base p, int step) { return {{p}, {step}}; }
    static Ycc16 load8(const Rows& r, std::int64_t k) {
        const std::uint8_t* s = r.p[0] + 4 * k;
        const U8 a = simd::load(s), b = simd::load(s + 16);
        const U8 even = simd::uzp1(a, b), odd = simd::uzp2(a, b);
        const U8 y = iy0 == 0 ? even : odd, c = iy0 == 0 ? odd : even;
        const U8 lo = simd::uzp1(c, c), hi = simd::uzp2(c, c);  // chroma at group positions 0/1 and 2/3
        return icb < icr ? Ycc16{y, lo, hi} : Ycc16{y, hi, lo};
    }
    static Pair1 load_pair(const Rows& r, std::int64_t k) {
        const std::uint8_t* s = r.p[0] + 4 * k;
        return {s[iy0], s[iy1], s[icb], s[icr]};
    }
    static Ycc1 load_lone(const Rows& r, std::int64_t k) {
        const std::uint8_t* s = r.p[0] + 4 * k;
        constexpr bool own_cb = icb < 2;
        const std::int32_t own = s[own_cb ? icb : icr];
        const std::int32_t other = k > 0 ? s[(own_cb ? icr : icb) - 4] : 128;
        return own_cb ? Ycc1{s[iy0], own, other} : Ycc1{s[iy0], other, own};
    }
};
using SrcYCbCr422 = Packed422Src<0, 2, 1, 3>;  // Y0 Cb Y1 Cr (and YUV422: Y0 U Y1 V)
using SrcYCrCb422 = Packed422Src<0, 2, 3, 1>;  // Y0 Cr Y1 Cb
using SrcCbYCr422 = Packed422Src<1, 3, 0, 2>;  // Cb Y0 Cr Y1

// Planes Y, Cb, Cr with one step each; pair k reads chroma sample k. A lone
// last pixel reads its own chroma sample (`lone_own`, chroma rows of
// ceil(w / 2)) or the last pair's (chroma rows of floor(w / 2)).
template <bool lone_own>
struct Planar422Src {
    using Base = const std::uint8_t* const*;
    using Rows = PlaneRows<const std::uint8_t, 3>;
    static std::int64_t chroma_w(std::int64_t w) { return lone_own ? (w + 1) / 2 : w / 2; }
    static void describe(CallShape& c, Base p, const int* step, std::int64_t w) {
        c.planes(p, 3).step_array(step).plane_rows(step, w, chroma_w(w));
    }
    static Rows rows(Base p, const int* step) { return {{p[0], p[1], p[2]}, {step[0], step[1], step[2]}}; }
    static Rows rows(Base p, std::int64_t ystep, std::int64_t cstep) { return {{p[0], p[1], p[2]}, {ystep, cstep, cstep}}; }
    static Ycc16 load8(const Rows& r, std::int64_t k) {
        return {simd::load(r.p[0] + 2 * k), simd::load_lo(r.p[1] + k), simd::load_lo(r.p[2] + k)};
    }
    static Pair1 load_pair(const Rows& r, std::int64_t k) { return {r.p[0][2 * k], r.p[0][2 * k + 1], r.p[1][k], r.p[2][k]}; }
    static Ycc1 load_lone(const Rows& r, std::int64_t k) {
        const std::int64_t c = lone_own ? k : k - 1;
        return {r.p[0][2 * k], r.p[1][c], r.p[2][c]};
    }
};

// ---- destinations ------------------------------------------------------------------------

// What the fourth byte of a four-byte destination pixel receives.
enum class Fourth : std::uint8_t { none, keep, alpha };

// Packed R, G, B (or B, G, R), three or four bytes per pixel.
template <int K, bool bgr, Fourth fourth = K == 3 ? Fourth::none : Fourth::keep>
struct PackedRgb {
    static_assert((K == 3) == (fourth == Fourth::none));
    static constexpr int bytes = K;  // per pixel
    using Base = std::uint8_t*;
    struct Rows : PlaneRows<std::uint8_t, 1> {
        std::uint8_t alpha;
        Rows row(std::int64_t y) const { return {PlaneRows::row(y), alpha}; }
    };
    static void describe(CallShape& c, Base p, int step, std::int64_t w, bool late = false) {
        if (late) c.late_pointers({p});
        else c.pointers({p});
        c.steps({step}).rows(step, K, w);
    }
    static Rows rows(Base p, std::int64_t step, std::uint8_t alpha = 0) { return {{{p}, {step}}, alpha}; }
    static void store16(const Rows& r, std::int64_t x, U8 red, U8 green, U8 blue) {
        if constexpr (bgr) std::swap(red, blue);
        std::uint8_t* d = r.p[0] + K * x;
        if constexpr (K == 3) {
            simd::store3(d, simd::Vec3<std::uint8_t>{{red, green, blue}});
        } else {
            const U8 a = fourth == Fourth::keep ? simd::load4(d).v[3] : simd::dup(r.alpha);
            simd::store4(d, simd::Vec4<std::uint8_t>{{red, green, blue, a}});
        }
    }
    static void store1(const Rows& r, std::int64_t x, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        std::uint8_t* d = r.p[0] + K * x;
        if constexpr (bgr) std::swap(red, blue);
        d[0] = red, d[1] = green, d[2] = blue;
        if constexpr (fourth == Fourth::alpha) d[3] = r.alpha;
    }
};

// Planes R, G, B sharing one step.
struct PlanesRgb {
    static constexpr int bytes = 1;  // per pixel and plane
    using Base = std::uint8_t* const*;
    struct Rows : PlaneRows<std::uint8_t, 3> {
        Rows row(std::int64_t y) const { return {PlaneRows::row(y)}; }
    };
    static void describe(CallShape& c, Base p, int step, std::int64_t w, bool late = false) {
        if (late) c.late_planes(p, 3);
        else c.planes(p, 3);
        c.steps({step}).rows(step, 1, w);
    }
    static Rows rows(Base p, std::int64_t step, std::uint8_t = 0) { return {{{p[0], p[1], p[2]}, {step, step, step}}}; }
    static void store16(const Rows& r, std::int64_t x, U8 red, U8 green, U8 blue) {
        simd::store(r.p[0] + x, red), simd::store(r.p[1] + x, green), simd::store(r.p[2] + x, blue);
    }
    static void store1(const Rows& r, std::int64_t x, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        r.p[0][x] = red, r.p[1][x] = green, r.p[2][x] = blue;
    }
};

using DstRgb = PackedRgb<3, false>;
using DstBgr = PackedRgb<3, true>;
using DstRgba = PackedRgb<4, false, Fourth::alpha>;  // alpha: the caller's value, or 0
using DstBgra = PackedRgb<4, true, Fourth::alpha>;
using DstRgbKeep = PackedRgb<4, false, Fourth::keep>;

}  // namespace daxo::image::colour::inverse
