// Vector blocks of the plain integer depth conversions.
//
// A block holds 16 / (smaller element size) elements, so that it fills whole
// 128-bit registers on both sides. Widening conversions extend the source
// lanes (zero or sign extension by the source type) to the destination
// width, apply the lower bound 0 where a signed source meets an unsigned
// destination, and reinterpret or convert to float. Narrowing conversions
// clamp in the source type to the destination range and then halve the lane
// width with saturating narrows, which keep the in-range values exactly. The
// result equals saturate_to element for element.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/simd.h"

namespace daxo::image::detail {

template <class S, class D>
inline constexpr int int_block = 16 / static_cast<int>(sizeof(S) < sizeof(D) ? sizeof(S) : sizeof(D));

// Lane type a widening conversion works in: the destination width with the
// source's signedness (zero or sign extension), or for a float destination
// signed 32-bit lanes, which hold every 8- and 16-bit value (a 32u source
// keeps its unsigned lanes).
template <class S, class D>
using widened_t = std::conditional_t<
    std::is_floating_point_v<D>,
    std::conditional_t<std::is_same_v<S, std::uint32_t>, std::uint32_t, std::int32_t>,
    typename simd::int_of_size<sizeof(D), std::is_signed_v<S>>::type>;

// One source register to the widened registers it yields, in lane order.
// The extension follows the source's signedness.
template <class W, class S>
inline void widen_all(simd::Vec<S> v, simd::Vec<W>* out) {
    if constexpr (sizeof(W) == sizeof(S)) {
        out[0] = simd::reinterpret<W>(v);  // zero-extended values fit a signed W
    } else {
        widen_all<W>(simd::widen_lo(v), out);
        widen_all<W>(simd::widen_hi(v), out + sizeof(W) / sizeof(S) / 2);
    }
}

// Clamps lanes of type V (holding values of type S) to the range of D where
// the source can leave it.
template <class S, class D, class V>
inline simd::Vec<V> clamp_to(simd::Vec<V> v) {
    if constexpr (!std::is_floating_point_v<D>) {
        using SL = std::numeric_limits<S>;
        using DL = std::numeric_limits<D>;
        if constexpr (std::int64_t{DL::min()} > std::int64_t{SL::min()})
            v = simd::max(v, simd::dup(static_cast<V>(DL::min())));
        if constexpr (std::uint64_t{DL::max()} < std::uint64_t{SL::max()})
            v = simd::min(v, simd::dup(static_cast<V>(DL::max())));
    }
    return v;
}

// Two registers of signed lanes (values in the range of D) to one register
// of half-width lanes: signed, or unsigned at the last step to an unsigned D.
template <class D, class W>
inline auto narrow_pair(simd::Vec<W> a, simd::Vec<W> b) {
    if constexpr (sizeof(W) == 2 * sizeof(D) && std::is_unsigned_v<D>)
        return simd::narrow_sat_unsigned_hi(simd::narrow_sat_unsigned(a), b);
    else
        return simd::narrow_sat_hi(simd::narrow_sat(a), b);
}

// `count` registers of signed lanes down to registers of D.
template <class D, class W>
inline void narrow_all(const simd::Vec<W>* in, int count, simd::Vec<D>* out) {
    using N = decltype(narrow_pair<D>(in[0], in[0]));
    if constexpr (std::is_same_v<N, simd::Vec<D>>) {
        for (int k = 0; k < count / 2; ++k) out[k] = narrow_pair<D>(in[2 * k], in[2 * k + 1]);
    } else {
        N half[4];
        for (int k = 0; k < count / 2; ++k) half[k] = narrow_pair<D>(in[2 * k], in[2 * k + 1]);
        narrow_all<D>(half, count / 2, out);
    }
}

// Lanes holding element 3 of each four-element pixel.
template <class D>
inline simd::Vec<simd::mask_t<D>> pixel_alpha_lanes() {
    using M = simd::mask_t<D>;
    constexpr int lanes = 16 / static_cast<int>(sizeof(D));
    M m[lanes] = {};
    for (int i = 3; i < lanes; i += 4) m[i] = static_cast<M>(~M{0});
    return simd::load(m);
}

// Converts one block of int_block<S, D> elements. With KeepAlpha, every
// fourth destination element keeps its value (read and stored back).
template <class S, class D, bool KeepAlpha>
inline void convert_int_block(const S* s, D* d, simd::Vec<simd::mask_t<D>> alpha) {
    constexpr int n = int_block<S, D>;
    constexpr int perS = 16 / static_cast<int>(sizeof(S));
    constexpr int perD = 16 / static_cast<int>(sizeof(D));
    simd::Vec<D> out[n / perD];
    if constexpr (std::is_floating_point_v<D> || sizeof(S) <= sizeof(D)) {
        using W = widened_t<S, D>;
        simd::Vec<W> wide[n / perD];
        for (int k = 0; k < n / perS; ++k) widen_all<W>(simd::load(s + perS * k), wide + k * (perS / perD));
        for (int k = 0; k < n / perD; ++k) {
            const auto v = clamp_to<S, D>(wide[k]);
            if constexpr (std::is_floating_point_v<D>) out[k] = simd::cvt_fp(v);
            else out[k] = simd::reinterpret<D>(v);
        }
    } else {
        using SS = std::make_signed_t<S>;
        simd::Vec<SS> in[n / perS];
        for (int k = 0; k < n / perS; ++k) in[k] = simd::reinterpret<SS>(clamp_to<S, D>(simd::load(s + perS * k)));
        narrow_all<D>(in, n / perS, out);
    }
    for (int k = 0; k < n / perD; ++k) {
        if constexpr (KeepAlpha) out[k] = simd::bsl(alpha, simd::load(d + perD * k), out[k]);
        simd::store(d + perD * k, out[k]);
    }
}

}  // namespace daxo::image::detail
