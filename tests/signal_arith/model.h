// model.h - independent reference models for the arithmetic tests.
//
// The integer model works on exact 128-bit values with plain division and
// comparison (no shifts-and-sticky-bits as the library uses), and reads the
// scale shift straight from the bits of the double.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <limits>
#include <random>
#include <type_traits>

#include "daxo_signal.h"

namespace model {

__extension__ typedef __int128 i128;

enum class Mode { Zero, Even, HalfUp };

// k = binary logarithm of the scale truncated toward zero, from the IEEE
// fields: scale = 1.f * 2^e (normal) or f * 2^-1074 (subnormal).
inline int shift_of(double scale) {
    const uint64_t bits = std::bit_cast<uint64_t>(scale);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t frac = bits & ((uint64_t(1) << 52) - 1);
    int e;
    bool power_of_two;
    if (biased == 0) {
        const int top = 63 - std::countl_zero(frac);
        e = top - 1074;
        power_of_two = (frac & (frac - 1)) == 0;
    } else {
        e = biased - 1023;
        power_of_two = frac == 0;
    }
    if (e >= 0 || power_of_two) return e;
    return e + 1; // truncation toward zero of a negative, non-integral log2
}

inline i128 pow2(int n) { return i128(1) << n; }

// v / 2^k rounded by the mode, as an exact integer (k > 0), |v| <= 2^126.
inline i128 div_round(i128 v, int k, Mode m) {
    if (k >= 127) {
        // |v| / 2^k <= 1/2, a tie only for |v| = 2^126 at k = 127
        const bool tie = k == 127 && (v == pow2(126) || v == -pow2(126));
        if (tie && m == Mode::HalfUp && v > 0) return 1;
        return 0;
    }
    const i128 d = pow2(k);
    i128 q = v / d; // toward zero
    i128 r = v - q * d;
    if (r < 0) { q -= 1; r += d; } // floor
    // v / d = q + r/d with 0 <= r < d
    const i128 twice = 2 * r;
    switch (m) {
    case Mode::Zero: return (v < 0 && r != 0) ? q + 1 : q;
    case Mode::Even: return (twice > d || (twice == d && (q % 2 != 0))) ? q + 1 : q;
    case Mode::HalfUp: return twice >= d ? q + 1 : q;
    }
    return q;
}

template <class D> constexpr i128 lo() { return i128(std::numeric_limits<D>::min()); }
template <class D> constexpr i128 hi() { return i128(std::numeric_limits<D>::max()); }

template <class D> D clamp(i128 v) { return D(v < lo<D>() ? lo<D>() : v > hi<D>() ? hi<D>() : v); }

// saturate(round(v * 2^-k)) for an exact integer v.
template <class D> D scaled(i128 v, int k, Mode m = Mode::Even) {
    if (k > 0) return clamp<D>(div_round(v, k, m));
    if (v == 0) return D(0);
    const int s = -k;
    if (s >= 70) return v > 0 ? std::numeric_limits<D>::max() : std::numeric_limits<D>::min();
    // |v| < 2^127 / 2^70 cannot overflow; beyond that it saturates anyway
    const i128 cap = pow2(126 - s);
    if (v >= cap) return std::numeric_limits<D>::max();
    if (v <= -cap) return std::numeric_limits<D>::min();
    return clamp<D>(v * pow2(s));
}

// x * val * 2^-k exactly, from the IEEE fields of val: val = +-m * 2^e.
inline int64_t mul64f_exact(int64_t x, double val, int k) {
    if (std::isnan(val)) return 0;
    if (std::isinf(val)) {
        if (x == 0) return 0;
        return ((x < 0) != (val < 0)) ? INT64_MIN : INT64_MAX;
    }
    uint64_t bits;
    std::memcpy(&bits, &val, 8);
    const int biased = int((bits >> 52) & 0x7FF);
    i128 m = i128(bits & ((uint64_t(1) << 52) - 1));
    int e = -1074;
    if (biased != 0) {
        m += i128(1) << 52;
        e = biased - 1075;
    }
    if (bits >> 63) m = -m;
    return scaled<int64_t>(i128(x) * m, k - e);
}

// The nearest value of at most 53 significant bits (ties to even): what
// converting v to double gives.
inline i128 to53(i128 v) {
    const i128 a = v < 0 ? -v : v;
    int bits = 0;
    while (bits < 127 && (a >> bits) != 0) ++bits;
    if (bits <= 53) return v;
    const int drop = bits - 53;
    return div_round(v, drop, Mode::Even) * pow2(drop);
}

// ---- random elements ----------------------------------------------------------

using Rng = std::mt19937_64;

template <class T> T edge_or_random(Rng& g) {
    using L = std::numeric_limits<T>;
    const T edges[] = {L::min(), L::max(), T(0), T(1), T(L::max() - 1), T(L::min() + 1), T(L::max() / 2),
                       T(std::is_signed_v<T> ? -1 : 2)};
    if (g() % 4 == 0) return edges[g() % std::size(edges)];
    // a random magnitude class, so small and large values both appear
    const int bits = 1 + int(g() % (8 * sizeof(T)));
    uint64_t r = g();
    if (bits < 64) r &= (uint64_t(1) << bits) - 1;
    T x;
    std::memcpy(&x, &r, sizeof(T));
    if constexpr (std::is_signed_v<T>) {
        if (bits < int(8 * sizeof(T)) && (g() & 1)) x = T(-x);
    }
    return x;
}

template <class F> F float_random(Rng& g) {
    const F specials[] = {F(0), -F(0), std::numeric_limits<F>::infinity(), -std::numeric_limits<F>::infinity(),
                          std::numeric_limits<F>::quiet_NaN(), std::numeric_limits<F>::denorm_min(),
                          std::numeric_limits<F>::max(), F(1), F(-1), F(0.5)};
    if (g() % 8 == 0) return specials[g() % std::size(specials)];
    std::uniform_real_distribution<F> mant(F(-2), F(2));
    const int e = int(g() % 40) - 20;
    return std::ldexp(mant(g), e);
}

template <class T> T random(Rng& g) {
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return float_random<T>(g);
    } else if constexpr (std::is_integral_v<T>) {
        return edge_or_random<T>(g);
    } else {
        using P = decltype(T{}.re);
        return T{random<P>(g), random<P>(g)};
    }
}

// ---- comparison ----------------------------------------------------------------

template <class T> bool same(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (a != a) return b != b; // NaN payloads are not compared
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    } else if constexpr (std::is_integral_v<T>) {
        return a == b;
    } else {
        return same(a.re, b.re) && same(a.im, b.im);
    }
}

template <class T> std::string str(const T& a) {
    if constexpr (std::is_floating_point_v<T>) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", static_cast<double>(a));
        return buf;
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(a);
    } else {
        std::string s = "{";
        s.append(str(a.re)).append(", ").append(str(a.im)).append("}");
        return s;
    }
}

} // namespace model
