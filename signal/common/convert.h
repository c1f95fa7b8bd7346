// convert.h - element rules of the scaled conversions to integers:
// exact power-of-two scaling, rounding by a compile-time rule, saturation.
//
// Every element follows one rule wherever it lies in the vector:
//   result = saturate(round(v * 2^-k))
// with v the source element as the function's working precision holds it,
// the product exact (or, where it is not representable, rounded to a value
// that rounds and saturates to the same integer), the rounding rules of
// scale.h (RoundRule) and its scale check and shift. Rounding never reads
// the floating-point environment.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "signal/common/pack24.h"
#include "signal/common/scale.h"

namespace daxo::sig {

// 2^-k as a pair of normal double factors whose successive products are
// exact, or overflow (the result saturates) or underflow (only when the
// result is far below one half, or for a floating-point result, rounded
// once at the second product): one factor while 2^-k is a normal double,
// two halves beyond, so 2^-k never overflows (0 * inf would be NaN) and never
// is a subnormal that a flush-to-zero mode would read as 0.
struct Pow2 {
    double m1 = 1.0, m2 = 1.0;
    explicit Pow2(int k) noexcept {
        if (k >= -1022 && k <= 1022) {
            m1 = std::ldexp(1.0, -k);
        } else {
            const int h = k / 2;
            m1 = std::ldexp(1.0, -h);
            m2 = std::ldexp(1.0, h - k);
        }
    }
    double operator()(double v) const noexcept { return v * m1 * m2; }
};

// Destination descriptions: the integer range and how a result is stored.
template <class D>
struct IntDest {
    using value = D;
    using store = D;
    static constexpr D lo = std::numeric_limits<D>::min();
    static constexpr D hi = std::numeric_limits<D>::max();
    static store put(value v) noexcept { return v; }
};
template <class E, class R24>
struct Packed24Dest {
    using value = int32_t;
    using store = E;
    static constexpr int32_t lo = R24::lo;
    static constexpr int32_t hi = R24::hi;
    static store put(value v) noexcept { return make24<E>(v); }
};
using Dest24u = Packed24Dest<Daxo24u, Range24u>;
using Dest24s = Packed24Dest<Daxo24s, Range24s>;

// Saturate-and-round of a product p held in W. p at or above the upper
// bound (as W rounds it: 2^31 for a 32-bit bound in float, 2^63 for a
// 64-bit bound in double) gives the bound, at or below the lower bound the
// lower bound, NaN gives 0; anything in between rounds into the range.
//
// Written with selects rather than branches: p is clamped into the range
// (the largest W not above the bound where the bound itself is not a W),
// truncated by the integer conversion, and the exact fraction q - t decides
// the rounding step. Truncating conversions and exact differences never
// depend on the floating-point rounding direction.
template <class Dest, RoundRule R, class W>
inline typename Dest::value round_saturate(W p) noexcept {
    using V = typename Dest::value;
    using I = std::conditional_t<(sizeof(V) < 8), int32_t, int64_t>;
    constexpr W lo = static_cast<W>(Dest::lo);
    constexpr W hi = static_cast<W>(Dest::hi);  // may round up to 2^31 / 2^63
    constexpr bool hi_exact = static_cast<long double>(hi) == static_cast<long double>(Dest::hi);
    constexpr W hi_in = hi_exact ? hi : hi - hi * std::numeric_limits<W>::epsilon() / 2;
    W q = (p == p) ? p : W(0);
    q = q < lo ? lo : q;
    q = q > hi_in ? hi_in : q;
    const I t = static_cast<I>(q);
    const W f = q - static_cast<W>(t);  // exact, in (-1, 1)
    I step;
    if constexpr (R == RoundRule::Zero) {
        step = 0;
    } else if constexpr (R == RoundRule::HalfAway) {
        step = I(f >= W(0.5)) - I(f <= W(-0.5));
    } else if constexpr (R == RoundRule::HalfUp) {
        step = I(f >= W(0.5)) - I(f < W(-0.5));
    } else {
        const bool odd = (t & 1) != 0;
        step = I((f > W(0.5)) | ((f == W(0.5)) & odd)) - I((f < W(-0.5)) | ((f == W(-0.5)) & odd));
    }
    I r = t + step;
    if constexpr (!hi_exact) r = (p >= hi) ? I(Dest::hi) : r;
    return static_cast<V>(r);
}

}  // namespace daxo::sig
