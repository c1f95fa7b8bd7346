// convert_scaled.h - the loops of the scaled conversions to integers
// (floating-point and integer sources alike).
//
// Every element follows the scalar rule of convert.h, p = v * 2^-k rounded
// by the mode and saturated, wherever it lies in the vector. The blocks
// compute it on registers with a working type V in which every product is
// exact (or rounds to the same integer): the conversion instruction of the
// mode turns p into integers of V's width (saturated there, NaN to 0), which
// are then narrowed with saturation one halving at a time. Integer sources
// scaled up (k <= 0) need no product at all: a saturating shift left by -k
// and the same narrowing.
#pragma once

#include <algorithm>
#include <limits>
#include <type_traits>

#include "platform/simd.h"
#include "signal/common/convert.h"
#include "signal/common/frame.h"

namespace daxo::sig {

// ---- register pieces --------------------------------------------------------

// The vector conversion of a rounding rule: float lanes to signed integer
// lanes of the same width (binary16 -> int16, float -> int32, double ->
// int64), rounded by the rule, saturated at that width, NaN to 0 (FCVT?S),
// which is the scalar rule's result wherever it fits that width.
template <RoundRule R, class F>
inline auto cvt_by_rule(simd::Vec<F> p) noexcept {
    if constexpr (R == RoundRule::Zero) return simd::cvt_rz(p);
    else if constexpr (R == RoundRule::HalfAway) return simd::cvt_ra(p);
    else return simd::cvt_rn(p);
}

// One saturating halving of the lane width, two registers into one (or one
// into the low half): signed lanes headed for an unsigned type U go through
// SQXTUN, all others keep their signedness (SQXTN, UQXTN).
template <bool U, class I>
inline auto halve_sat(simd::Vec<I> a, simd::Vec<I> b) noexcept {
    if constexpr (U && std::is_signed_v<I>) return simd::narrow_sat_unsigned_hi(simd::narrow_sat_unsigned(a), b);
    else return simd::narrow_sat_hi(simd::narrow_sat(a), b);
}
template <bool U, class I>
inline auto halve_sat(simd::Vec<I> a) noexcept {
    if constexpr (U && std::is_signed_v<I>) return simd::narrow_sat_unsigned(a);
    else return simd::narrow_sat(a);
}

// N registers of integer lanes, each exact or saturated at its own width,
// stored as N * lanes elements of the integer type D with saturation.
template <class D, int N, class I>
inline void store_sat(D* d, const simd::Vec<I>* r) noexcept {
    using namespace simd;
    if constexpr (sizeof(I) == sizeof(D)) {
        for (int j = 0; j < N; ++j) {
            Vec<I> v = r[j];
            if constexpr (std::is_unsigned_v<I> && std::is_signed_v<D>)
                v = min(v, simd::dup(I(std::numeric_limits<D>::max())));
            store(d + j * Vec<D>::lanes, reinterpret<D>(v));
        }
    } else if constexpr (N == 1) {
        static_assert(sizeof(I) == 2 * sizeof(D), "a single register narrows once");
        store_lo(d, reinterpret<D>(halve_sat<std::is_unsigned_v<D>>(r[0])));
    } else {
        using H = typename decltype(halve_sat<std::is_unsigned_v<D>>(r[0], r[1]))::value_type;
        Vec<H> h[N / 2];
        for (int j = 0; j < N / 2; ++j) h[j] = halve_sat<std::is_unsigned_v<D>>(r[2 * j], r[2 * j + 1]);
        store_sat<D, N / 2>(d, h);
    }
}

// Sixteen 32-bit lanes (four registers) inside the 24-bit range as 48
// packed bytes: the three low bytes of each lane in lane order. Each
// register's twelve bytes are gathered by one table lookup at the places
// where two neighbours join by one byte extraction into 16 output bytes:
//   a -> [. . . . a0..a11]   b -> [b0..b3 . . . . b4..b11]
//   c -> [c0..c7 . . . . c8..c11]   d -> [d0..d11 . . . .]
// out 0..15 = a0..a11 b0..b3, 16..31 = b4..b11 c0..c7, 32..47 = c8..c11 d0..d11.
template <class I>
inline void store_packed24(void* d, const simd::Vec<I>* r) noexcept {
    using namespace simd;
    constexpr uint8_t z = 255;  // out of range: a zero byte
    alignas(16) static constexpr uint8_t idx[4][16] = {
        {z, z, z, z, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14},
        {0, 1, 2, 4, z, z, z, z, 5, 6, 8, 9, 10, 12, 13, 14},
        {0, 1, 2, 4, 5, 6, 8, 9, z, z, z, z, 10, 12, 13, 14},
        {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, z, z, z, z}};
    Vec<uint8_t> g[4];
    for (int j = 0; j < 4; ++j) g[j] = tbl(reinterpret<uint8_t>(r[j]), load(idx[j]));
    auto* p = static_cast<uint8_t*>(d);
    store(p, ext<4>(g[0], g[1]));
    store(p + 16, ext<8>(g[1], g[2]));
    store(p + 32, ext<12>(g[2], g[3]));
}

template <class Dest>
inline constexpr bool is_packed24 = !std::is_same_v<typename Dest::value, typename Dest::store>;

// Registers of integer lanes (exact or saturated at their width) into
// N * lanes elements of Dest: saturating narrowing for integer destinations;
// 32-bit lanes clamped with integer minimum and maximum and packed for the
// 24-bit ones (64-bit lanes are first narrowed to 32 bits with saturation).
template <class Dest, int N, class I>
inline void store_dest(typename Dest::store* d, const simd::Vec<I>* r) noexcept {
    using namespace simd;
    if constexpr (!is_packed24<Dest>) {
        store_sat<typename Dest::store, N>(d, r);
    } else if constexpr (sizeof(I) == 8) {
        static_assert(std::is_signed_v<I>);
        Vec<int32_t> w[N / 2];
        for (int j = 0; j < N / 2; ++j) w[j] = halve_sat<false>(r[2 * j], r[2 * j + 1]);
        store_dest<Dest, N / 2>(d, w);
    } else {
        static_assert(sizeof(I) == 4 && N % 4 == 0);
        for (int j = 0; j < N; j += 4) {
            Vec<I> c[4];
            for (int i = 0; i < 4; ++i) {
                c[i] = min(r[j + i], simd::dup(I(Dest::hi)));
                if constexpr (std::is_signed_v<I>) c[i] = max(c[i], simd::dup(I(Dest::lo)));
            }
            store_packed24(d + 4 * j, c);
        }
    }
}

// G elements of S from s as registers of the working type V, exactly (a
// 64-bit integer is rounded to double as static_cast does).
template <class V, int G, class S>
inline void load_as(const S* s, simd::Vec<V>* out) noexcept {
    using namespace simd;
    constexpr int L = Vec<S>::lanes;
    static_assert(G % L == 0, "whole source registers");
    for (int j = 0; j < G / L; ++j) {
        const Vec<S> v = load(s + j * L);
        if constexpr (std::is_same_v<S, V>) {
            out[j] = v;
        } else if constexpr (sizeof(S) == sizeof(V)) {  // 64-bit integers to double
            out[j] = cvt_fp(v);
        } else {  // 8 -> binary16, 16 -> float, 32 -> double: widen, then exact
            static_assert(2 * sizeof(S) == sizeof(V));
            out[2 * j] = cvt_fp(widen_lo(v));
            out[2 * j + 1] = cvt_fp(widen_hi(v));
        }
    }
}

// Elements per vector step: whole registers of the source, of the working
// type and of the destination (sixteen for the packed 24-bit types).
template <class S, class V, class Dest>
inline constexpr int block_of = [] {
    const int dst = is_packed24<Dest> ? 1 : int(sizeof(typename Dest::store));
    return std::max(4, 16 / std::min({int(sizeof(S)), int(sizeof(V)), dst}));
}();

// Streaming prefetch distance of the packed 24-bit destinations.
template <class Dest>
inline constexpr int ahead_of = is_packed24<Dest> ? 1024 : 0;

// ---- element rules ------------------------------------------------------------

// One element: p = v * 2^-k in W (the pair of factors keeps it exact), then
// rounded by R and saturated into Dest.
template <class S, class Dest, RoundRule R, class W>
struct ScaleRoundOp {
    W m1, m2;
    typename Dest::store operator()(S x) const noexcept {
        const W p = static_cast<W>(x) * m1 * m2;
        return Dest::put(round_saturate<Dest, R>(p));
    }
};

// The same rule with a vector block: p = v * mv in the working type V, where
// mv is the scalar rule's multiplier (m2 is 1) or one that gives the same
// integers (see scale_round).
template <class S, class Dest, RoundRule R, class W, class V>
struct ScaleRoundBlockOp : ScaleRoundOp<S, Dest, R, W> {
    V mv;
    static constexpr int block = block_of<S, V, Dest>;
    static constexpr int ahead = ahead_of<Dest>;
    void block_op(const S* s, typename Dest::store* d) const noexcept {
        constexpr int NV = block * int(sizeof(V)) / 16;
        simd::Vec<V> w[NV];
        load_as<V, block>(s, w);
        const simd::Vec<V> m = simd::dup(mv);
        decltype(cvt_by_rule<R>(w[0])) q[NV];
        for (int j = 0; j < NV; ++j) q[j] = cvt_by_rule<R>(simd::mul(w[j], m));
        store_dest<Dest, NV>(d, q);
    }
};

// An integer source scaled up or not at all (k <= 0): every product is an
// integer, so the mode plays no part; the block shifts left by -k with
// saturation (Shift; `count` is -k capped at the lane width) and narrows.
// The packed 24-bit form, a short body with a streaming hint per 64 source
// bytes, runs four blocks a loop step, which saves more loop instructions
// than the hints take.
template <class S, class Dest, bool Shift>
struct ShiftSatOp : ScaleRoundOp<S, Dest, RoundRule::NearestEven, double> {
    int count;
    static constexpr int block = block_of<S, S, Dest> * (is_packed24<Dest> ? 2 : 1);  // a short body: unrolled
    static constexpr int unroll = is_packed24<Dest> ? 4 : 1;
    static constexpr int ahead = ahead_of<Dest>;
    void block_op(const S* s, typename Dest::store* d) const noexcept {
        using namespace simd;
        constexpr int NS = block * int(sizeof(S)) / 16;
        Vec<S> v[NS];
        for (int j = 0; j < NS; ++j) v[j] = load(s + j * Vec<S>::lanes);
        if constexpr (Shift) {
            const Vec<signed_t<S>> c = simd::dup(signed_t<S>(count));
            for (auto& x : v) x = qshl(x, c);
        }
        store_dest<Dest, NS>(d, v);
    }
};

// ---- loops ----------------------------------------------------------------------

// The rounding rule as a template argument of f.
template <class F>
inline void with_rule(RoundRule r, F&& f) {
    switch (r) {
    case RoundRule::Zero: f.template operator()<RoundRule::Zero>(); break;
    case RoundRule::HalfAway: f.template operator()<RoundRule::HalfAway>(); break;
    case RoundRule::HalfUp: f.template operator()<RoundRule::HalfUp>(); break;
    case RoundRule::NearestEven: f.template operator()<RoundRule::NearestEven>(); break;
    }
}

// The working type of a source's vector block: single precision for float
// and 16-bit sources, binary16 for 8-bit sources (products of an 8-bit
// value and 2^-k, 1 <= k <= 24, are exact there), double otherwise.
template <class S>
using vec_work_t = std::conditional_t<std::is_same_v<S, float> || sizeof(S) == 2, float,
                                      std::conditional_t<sizeof(S) == 1, simd::half, double>>;

// Scale, round and saturate len elements.
//
// A float source is multiplied in single precision while 2^-k is a normal
// float (-126 <= k <= 126), where every product is exact or decides the same
// integer (a product that overflows saturates, one that underflows is far
// below one half); every other case runs in double with the exact factor
// pair, so multipliers that single precision would turn into infinity or
// zero never arise (a zero element stays 0, a tiny scale saturates every
// other one). A double source runs its block while 2^-k is one normal
// double (|k| <= 1022), the element rule beyond.
//
// An integer source with k <= 0 shifts; with k > 0 it multiplies in its
// working type: double holds every 32-bit product exactly and rounds a
// 64-bit source as the scalar rule does; a 16-bit source in float with 2^-k
// capped at 2^-126 (beyond, every product lies below one half either way);
// an 8-bit one in binary16 with 2^-k, which is 0 from k = 25 on, where
// every product rounds to 0 anyway.
template <class S, class Dest>
void scale_round(const S* src, typename Dest::store* dst, int len, RoundRule r, int k) noexcept {
    using V = vec_work_t<S>;
    const Pow2 m(k);
    if constexpr (std::is_integral_v<S>) {
        if (k <= 0) {
            const int count = std::min(-k, int(8 * sizeof(S)));
            if (k == 0) frame::for_each_unary(src, dst, len, ShiftSatOp<S, Dest, false>{{m.m1, m.m2}, 0});
            else frame::for_each_unary(src, dst, len, ShiftSatOp<S, Dest, true>{{m.m1, m.m2}, count});
            return;
        }
    }
    if constexpr (std::is_same_v<S, float>) {
        if (k >= -126 && k <= 126) {
            const float mf = std::ldexp(1.0f, -k);
            with_rule(r, [&]<RoundRule R>() {
                if constexpr (R == RoundRule::HalfUp)
                    frame::for_each_unary(src, dst, len, ScaleRoundOp<S, Dest, R, float>{mf, 1.0f});
                else
                    frame::for_each_unary(src, dst, len, ScaleRoundBlockOp<S, Dest, R, float, float>{{mf, 1.0f}, mf});
            });
            return;
        }
    } else {
        if (m.m2 == 1.0) {
            V mv;
            if constexpr (std::is_same_v<V, double>) mv = m.m1;
            else if constexpr (std::is_same_v<V, float>) mv = std::ldexp(1.0f, -std::min(k, 126));
            else mv = simd::half_from_float(scale_mul_f16(k), simd::RoundMode::nearest);
            with_rule(r, [&]<RoundRule R>() {
                if constexpr (R == RoundRule::HalfUp)
                    frame::for_each_unary(src, dst, len, ScaleRoundOp<S, Dest, R, double>{m.m1, m.m2});
                else
                    frame::for_each_unary(src, dst, len, ScaleRoundBlockOp<S, Dest, R, double, V>{{m.m1, m.m2}, mv});
            });
            return;
        }
    }
    with_rule(r, [&]<RoundRule R>() {
        frame::for_each_unary(src, dst, len, ScaleRoundOp<S, Dest, R, double>{m.m1, m.m2});
    });
}

// The mode argument of the conversions: 0, 1 or 2, tested as an unsigned
// number so that negative values are invalid too.
inline DaxoStatus check_mode(int mode, DaxoStatus invalid) noexcept {
    return static_cast<unsigned>(mode) > 2u ? invalid : DAXO_STS_NO_ERR;
}

// The complete scaled conversion: checks (pointers, length, mode, scale),
// then one pass. `bad_mode` is the status of an invalid mode (0 when the
// function takes no mode argument and `mode` is fixed).
template <class S, class Dest>
DaxoStatus convert_scaled(const S* src, typename Dest::store* dst, int len, int mode,
                          DaxoStatus bad_mode, double scale) noexcept {
    if (DaxoStatus st = frame::first_error(frame::check_vectors(len, src, dst),
                                           bad_mode ? check_mode(mode, bad_mode) : DAXO_STS_NO_ERR,
                                           check_scale(scale)))
        return st;
    scale_round<S, Dest>(src, dst, len, static_cast<RoundRule>(mode), scale_shift(scale));
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig
