// Frame of the colour-model conversions: argument checks as an ordered list
// of steps per export, column plans, the status rules, row walkers and the
// lane arithmetic in which every formula set is written once.
//
// A formula set is written as a template over its lane type: `std::int32_t`
// for one pixel at a time, `Vec<std::int32_t>` for four pixels of a vector
// block. Both evaluate the same integer expression with 32-bit wrapping
// arithmetic and arithmetic right shifts, so a set gives the same bytes in a
// block and one at a time, and only the column plan decides which set a
// pixel takes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "daxo_image.h"
#include "image/common/frame.h"
#include "platform/simd.h"

namespace daxo::image::colour {

namespace simd = daxo::simd;
using U8 = simd::Vec<std::uint8_t>;
using L4 = simd::Vec<std::int32_t>;  // four 32-bit lanes
using L8 = simd::Vec<std::int16_t>;  // eight 16-bit lanes, for the sets whose every value fits

// ---- lane arithmetic: one spelling for scalars and vectors -----------------

template <class V> inline V lit(std::int32_t c) {
    if constexpr (std::is_same_v<V, std::int32_t>) return c;
    else return simd::dup(static_cast<typename V::value_type>(c));
}
inline std::int32_t plus(std::int32_t a, std::int32_t b) { return static_cast<std::int32_t>(std::uint32_t(a) + std::uint32_t(b)); }
inline std::int32_t minus(std::int32_t a, std::int32_t b) { return static_cast<std::int32_t>(std::uint32_t(a) - std::uint32_t(b)); }
inline L4 plus(L4 a, L4 b) { return simd::add(a, b); }
inline L4 minus(L4 a, L4 b) { return simd::sub(a, b); }
inline L8 plus(L8 a, L8 b) { return simd::add(a, b); }
inline L8 minus(L8 a, L8 b) { return simd::sub(a, b); }
template <std::int32_t c> inline std::int32_t mulc(std::int32_t a) { return static_cast<std::int32_t>(std::uint32_t(a) * std::uint32_t(c)); }
template <std::int32_t c> inline L4 mulc(L4 a) { return simd::mul(a, simd::dup(std::int32_t{c})); }
template <std::int32_t c> inline L8 mulc(L8 a) {
    static_assert(c >= -32768 && c <= 32767);
    return simd::mul(a, simd::dup(static_cast<std::int16_t>(c)));
}
// Arithmetic right shift (toward minus infinity); n = 0 leaves the value.
template <int n> inline std::int32_t sr(std::int32_t a) { return a >> n; }
template <int n> inline L4 sr(L4 a) {
    if constexpr (n == 0) return a;
    else return simd::shr<n>(a);
}
template <int n> inline L8 sr(L8 a) {
    if constexpr (n == 0) return a;
    else return simd::shr<n>(a);
}
template <int n> inline std::int32_t sl(std::int32_t a) { return static_cast<std::int32_t>(std::uint32_t(a) << n); }
template <int n> inline L4 sl(L4 a) {
    if constexpr (n == 0) return a;
    else return simd::shl<n>(a);
}
template <int n> inline L8 sl(L8 a) {
    if constexpr (n == 0) return a;
    else return simd::shl<n>(a);
}
// (c x) >> s for a sample (or a sum of 2^(s-8) samples) 0 <= x < 2^(s-1)
// (x < 256 for s = 8). In 16-bit lanes this is the high half of
// (x << (16 - s)) * c, which is exact: the shifted x stays below 2^15
// (below 2^16 for s = 8 and c > 0, taken unsigned).
template <std::int32_t c, int s, class V> inline V mul_shr(V x) {
    if constexpr (std::is_same_v<V, L8>) {
        static_assert(s >= 8 && s <= 16);
        if constexpr (s == 8 && c > 0) {
            static_assert(c < 65536);
            const auto u = simd::reinterpret<std::uint16_t>(sl<8>(x));
            return simd::reinterpret<std::int16_t>(simd::mul_high(u, simd::dup(static_cast<std::uint16_t>(c))));
        } else {
            static_assert(s > 8 && c >= -32768 && c <= 32767);
            return simd::mul_high(sl<16 - s>(x), simd::dup(static_cast<std::int16_t>(c)));
        }
    } else {
        return sr<s>(mulc<c>(x));
    }
}
template <class V, class... R> inline V sum(V a, R... rest) {
    ((a = plus(a, rest)), ...);
    return a;
}

// Saturation to a byte, as the blocks narrow (32 -> signed 16 -> unsigned 8).
inline std::uint8_t sat8(std::int32_t v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// ---- vector blocks: 16 bytes <-> four lanes of 32 bits ---------------------

// Lanes 4q .. 4q+3 of a byte vector, zero-extended.
template <int q> inline L4 widen_quarter(U8 v) {
    const simd::Vec<std::uint16_t> h = q < 2 ? simd::widen_lo(v) : simd::widen_hi(v);
    return simd::reinterpret<std::int32_t>(q % 2 == 0 ? simd::widen_lo(h) : simd::widen_hi(h));
}
struct Lanes16 {
    L4 q[4];
};
inline Lanes16 widen16(U8 v) { return {{widen_quarter<0>(v), widen_quarter<1>(v), widen_quarter<2>(v), widen_quarter<3>(v)}}; }
// Sixteen lanes narrowed with saturation to signed 16 and then to 0..255.
inline U8 narrow16(const L4 (&q)[4]) {
    const auto lo = simd::narrow_sat_hi(simd::narrow_sat(q[0]), q[1]);
    const auto hi = simd::narrow_sat_hi(simd::narrow_sat(q[2]), q[3]);
    return simd::narrow_sat_unsigned_hi(simd::narrow_sat_unsigned(lo), hi);
}
// Eight lanes narrowed the same way into the low half of a byte vector.
inline U8 narrow8(L4 a, L4 b) { return simd::narrow_sat_unsigned(simd::narrow_sat_hi(simd::narrow_sat(a), b)); }

// Sixteen lanes held as four L4 or two L8 parts.
template <class V> inline constexpr int kParts = std::is_same_v<V, L8> ? 2 : 4;
template <class V> struct Parts {
    V q[kParts<V>];
};
template <class V> inline Parts<V> widen_parts(U8 v) {
    if constexpr (std::is_same_v<V, L8>) return {{simd::reinterpret<std::int16_t>(simd::widen_lo(v)), simd::reinterpret<std::int16_t>(simd::widen_hi(v))}};
    else return {{widen_quarter<0>(v), widen_quarter<1>(v), widen_quarter<2>(v), widen_quarter<3>(v)}};
}
template <class V> inline U8 narrow_parts(const Parts<V>& p) {
    if constexpr (std::is_same_v<V, L8>) return simd::narrow_sat_unsigned_hi(simd::narrow_sat_unsigned(p.q[0]), p.q[1]);
    else return narrow16(p.q);
}
// Sums of adjacent lanes: 8 values in the first half of the parts.
template <class V> inline Parts<V> pair_sums(const Parts<V>& p) {
    Parts<V> r = p;
    for (int i = 0; i < kParts<V> / 2; ++i) r.q[i] = simd::padd(p.q[2 * i], p.q[2 * i + 1]);
    return r;
}
// The first 8 lanes narrowed into the low half of a byte vector.
template <class V> inline U8 narrow_half(const Parts<V>& p) {
    if constexpr (std::is_same_v<V, L8>) return simd::narrow_sat_unsigned(p.q[0]);
    else return narrow8(p.q[0], p.q[1]);
}

// ---- argument checks ---------------------------------------------------------

// The tests an export may run; each export lists them in its own order.
enum class Check : std::uint8_t {
    pointers,       // 1: a pointer, a plane pointer or a step array is NULL
    late_pointers,  // 1: pointers tested after the first steps (the step array of one 4:2:0 form)
    size,           // 2: width or height below 1
    size2,          // 2: width or height below 2 (planar 4:2:0)
    steps,          // 600: a step below 1
    late_steps,     // 600: the steps read through late_pointers
    align,          // 602: a step not a multiple of its image's element size
    rows,           // 603: a step shorter than its image's row
    width1,         // 2: a width of exactly 1
};

// What the checks look at. Built before any check runs, so a step array is
// read only when its pointer is not NULL (its value is irrelevant then: the
// pointer test fails first).
struct CallShape {
    DaxoiSize roi{};
    const void* ptr[12]{};
    int nptr = 0;
    const void* late_ptr[4]{};
    int nlate_ptr = 0;
    int step[5]{};
    int nstep = 0;
    int late_step[4]{};
    int nlate_step = 0;
    struct Row {
        ImageShape img;
        std::int64_t width;  // pixels this image's row must hold
    } row[5]{};
    int nrow = 0;

    // A plane array: the array pointer, then its planes when it is not NULL.
    template <class T> static void push_planes(const void** to, int& n, T* const* p, int planes) {
        to[n++] = p;
        if (p != nullptr)
            for (int i = 0; i < planes; ++i) to[n++] = p[i];
    }
    CallShape& pointers(std::initializer_list<const void*> ps) {
        for (const void* p : ps) ptr[nptr++] = p;
        return *this;
    }
    template <class T> CallShape& planes(T* const* p, int n) {
        push_planes(ptr, nptr, p, n);
        return *this;
    }
    // Pointers and plane arrays tested after the first steps.
    CallShape& late_pointers(std::initializer_list<const void*> ps) {
        for (const void* p : ps) late_ptr[nlate_ptr++] = p;
        return *this;
    }
    template <class T> CallShape& late_planes(T* const* p, int n) {
        push_planes(late_ptr, nlate_ptr, p, n);
        return *this;
    }
    CallShape& steps(std::initializer_list<int> ss) {
        for (int s : ss) step[nstep++] = s;
        return *this;
    }
    // The three steps of a 4:2:2 or 4:2:0 planar destination, or nothing
    // (and a NULL pointer to fail on) when the array is missing.
    CallShape& step_array(const int* s, bool late = false) {
        if (late) late_ptr[nlate_ptr++] = s;
        else ptr[nptr++] = s;
        if (s != nullptr)
            for (int i = 0; i < 3; ++i) (late ? late_step[nlate_step++] : step[nstep++]) = s[i];
        return *this;
    }
    // A row of `width` pixels of `bytes` bytes (elements of `elem` bytes).
    CallShape& rows(int stepv, int bytes, std::int64_t width, int elem = 1) {
        row[nrow++] = {ImageShape{nullptr, stepv, elem, bytes / elem}, width};
        return *this;
    }
    // The planar 4:2:2 / 4:2:0 destinations: Y holds the width, the chroma
    // planes `chroma` samples (a row of the chroma plane, not of the image).
    CallShape& plane_rows(const int* s, std::int64_t width, std::int64_t chroma) {
        if (s != nullptr) rows(s[0], 1, width).rows(s[1], 1, chroma).rows(s[2], 1, chroma);
        return *this;
    }
};

namespace frame_detail {
inline DaxoStatus run_one(Check c, const CallShape& s) {
    const auto any = [](const auto* a, int n, auto&& bad) {
        for (int i = 0; i < n; ++i)
            if (bad(a[i])) return true;
        return false;
    };
    switch (c) {
    case Check::pointers:
        return any(s.ptr, s.nptr, [](const void* p) { return p == nullptr; }) ? DAXO_STS_NULL_PTR_ERR : DAXO_STS_NO_ERR;
    case Check::late_pointers:
        return any(s.late_ptr, s.nlate_ptr, [](const void* p) { return p == nullptr; }) ? DAXO_STS_NULL_PTR_ERR : DAXO_STS_NO_ERR;
    case Check::size: return check_sizes(s.roi);
    case Check::size2: return s.roi.width < 2 || s.roi.height < 2 ? DAXO_STS_SIZE_ERR : DAXO_STS_NO_ERR;
    case Check::steps: return any(s.step, s.nstep, [](int v) { return v < 1; }) ? DAXO_STS_STEP_ERR : DAXO_STS_NO_ERR;
    case Check::late_steps:
        return any(s.late_step, s.nlate_step, [](int v) { return v < 1; }) ? DAXO_STS_STEP_ERR : DAXO_STS_NO_ERR;
    case Check::align:
        return any(s.row, s.nrow, [](const CallShape::Row& r) { return check_step_alignment(r.img) != DAXO_STS_NO_ERR; })
                   ? DAXO_STS_STEP_ALIGN_ERR
                   : DAXO_STS_NO_ERR;
    case Check::rows:
        return any(s.row, s.nrow, [](const CallShape::Row& r) { return check_row_lengths(r.width, r.img) != DAXO_STS_NO_ERR; })
                   ? DAXO_STS_STEP_SIZE_ERR
                   : DAXO_STS_NO_ERR;
    case Check::width1: return s.roi.width == 1 ? DAXO_STS_SIZE_ERR : DAXO_STS_NO_ERR;
    }
    return DAXO_STS_NO_ERR;
}
}  // namespace frame_detail

// Runs an export's checks in its order; the first failure decides.
template <Check... order>
inline DaxoStatus run_checks(const CallShape& s) {
    DaxoStatus st = DAXO_STS_NO_ERR;
    (void)(((st = frame_detail::run_one(order, s)) == DAXO_STS_NO_ERR) && ...);
    return st;
}

// ---- column plans ------------------------------------------------------------

// Which units of a row (pixels, pairs or 2 x 2 quads) take which set:
// [0, lead) one at a time with the first set, [lead, vec_end) in vector
// blocks of the first set, [vec_end, first_end) one at a time with the first
// set, [first_end, count) with the second set, then the lone last pixel of
// an odd width when `lone`.
struct ColumnPlan {
    std::int64_t vec_end, first_end, count;
    bool lone;
    std::int64_t lead = 0;
};

// The first set covers g * floor(n / g) units; vector blocks of v units.
inline ColumnPlan plan_multiple(std::int64_t n, int g, int v, bool lone = false) {
    const std::int64_t first = n / g * g;
    return {first / v * v, first, n, lone};
}
// The pairs after 8-pair blocks: the first set takes the next 4 or 2 pairs
// while that many are left, the second set the rest (1 to 3 pairs).
inline ColumnPlan plan_block_then_m(std::int64_t pairs, bool lone) {
    const std::int64_t a = pairs / 8 * 8;
    std::int64_t m = a;
    if (pairs / 4 * 4 > a) m = pairs / 4 * 4;
    else if (pairs / 2 * 2 > a) m = pairs / 2 * 2;
    return {a, m, pairs, lone};
}

// ---- status after a complete conversion ---------------------------------------

enum class Warn : std::uint8_t {
    none,          // 0
    odd_width,     // 308 when the width is odd
    odd_size,      // 308 when the width or the height is odd
    odd_size_err,  // 601 when the width or the height is odd (the even part is converted)
    width_mod4,    // 308 when the width is not a multiple of 4
};
inline DaxoStatus final_status(Warn w, DaxoiSize roi) {
    const bool odd_w = roi.width % 2 != 0, odd_h = roi.height % 2 != 0;
    switch (w) {
    case Warn::none: return DAXO_STS_NO_ERR;
    case Warn::odd_width: return odd_w ? DAXO_STS_ODD_SIZE_WARN : DAXO_STS_NO_ERR;
    case Warn::odd_size: return odd_w || odd_h ? DAXO_STS_ODD_SIZE_WARN : DAXO_STS_NO_ERR;
    case Warn::odd_size_err: return odd_w || odd_h ? DAXO_STS_ODD_SIZE_ERR : DAXO_STS_NO_ERR;
    case Warn::width_mod4: return roi.width % 4 != 0 ? DAXO_STS_ODD_SIZE_WARN : DAXO_STS_NO_ERR;
    }
    return DAXO_STS_NO_ERR;
}

// ---- image layouts -------------------------------------------------------------

// A row of a packed image or of each plane of a planar image. Offsets are
// 64-bit: row y lies y * step bytes from the start.
template <class T, int N>
struct PlaneRows {
    T* p[N];
    std::int64_t step[N];
    PlaneRows row(std::int64_t y) const {
        PlaneRows r = *this;
        for (int i = 0; i < N; ++i) r.p[i] = row_at(p[i], step[i], y);
        return r;
    }
};

// RGB-ordered samples of 16 pixels, and of one pixel.
struct Rgb16 {
    U8 c[3];
    U8 alpha;
};
struct Rgb1 {
    std::int32_t c[3];
    std::uint8_t alpha;
};

// Packed source of K bytes per pixel (3, or 4 with an alpha byte never used
// in a result); `bgr` puts blue in the first byte.
template <int K, bool bgr = false>
struct PackedSource {
    using Rows = PlaneRows<const std::uint8_t, 1>;
    static constexpr int bytes = K;
    static Rows rows(const std::uint8_t* p, int step) { return {{p}, {step}}; }
    static Rgb16 load16(const Rows& r, std::int64_t x) {
        const std::uint8_t* s = r.p[0] + K * x;
        Rgb16 v;
        if constexpr (K == 3) {
            const auto t = simd::load3(s);
            v = {{t.v[0], t.v[1], t.v[2]}, simd::zero<std::uint8_t>()};
        } else {
            const auto t = simd::load4(s);
            v = {{t.v[0], t.v[1], t.v[2]}, t.v[3]};
        }
        if constexpr (bgr) std::swap(v.c[0], v.c[2]);
        return v;
    }
    static Rgb1 load1(const Rows& r, std::int64_t x) {
        const std::uint8_t* s = r.p[0] + K * x;
        const std::uint8_t a = K == 4 ? s[3] : 0;
        if constexpr (bgr) return {{s[2], s[1], s[0]}, a};
        else return {{s[0], s[1], s[2]}, a};
    }
};

// Three source planes R, G, B sharing one step.
struct PlanarSource {
    using Rows = PlaneRows<const std::uint8_t, 3>;
    static Rows rows(const std::uint8_t* const* p, int step) { return {{p[0], p[1], p[2]}, {step, step, step}}; }
    static Rgb16 load16(const Rows& r, std::int64_t x) {
        return {{simd::load(r.p[0] + x), simd::load(r.p[1] + x), simd::load(r.p[2] + x)}, simd::zero<std::uint8_t>()};
    }
    static Rgb1 load1(const Rows& r, std::int64_t x) { return {{r.p[0][x], r.p[1][x], r.p[2][x]}, 0}; }
};

// Widened channels of a 16-pixel block.
struct Block16 {
    Lanes16 c[3];
};
inline Block16 widen_block(const Rgb16& v) { return {{widen16(v.c[0]), widen16(v.c[1]), widen16(v.c[2])}}; }

// ---- row walkers -----------------------------------------------------------------

// Calls row(y) for every row of the region.
template <class F> inline void for_rows(std::int64_t height, F&& row) {
    for (std::int64_t y = 0; y < height; ++y) row(y);
}
// Calls pair(i) for the row pairs 2i, 2i + 1 of the even part of the height.
template <class F> inline void for_row_pairs(std::int64_t height, F&& pair) {
    for (std::int64_t i = 0; i < height / 2; ++i) pair(i);
}

}  // namespace daxo::image::colour
