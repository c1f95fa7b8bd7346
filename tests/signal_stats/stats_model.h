// stats_model.h - scalar models and data for the statistics tests.
//
// The blocked-summation model adds element i into partial sum i mod P over
// the first len - len % B elements, combines the partial sums in the stated
// order and adds the rest one at a time: written plainly, element by element,
// independent of the library's registers.
#pragma once

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "daxo_signal.h"

namespace sm {

using idx = std::ptrdiff_t;
__extension__ typedef __int128 i128;

// ---- comparisons ---------------------------------------------------------------
template <class T> inline bool same(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    } else {
        return a == b;
    }
}
template <class T> inline std::string show(T v) {
    char b[64];
    if constexpr (std::is_floating_point_v<T>) std::snprintf(b, sizeof b, "%a", double(v));
    else std::snprintf(b, sizeof b, "%lld", (long long)v);
    return b;
}
#define EXPECT_SAME(a, b) EXPECT_TRUE(sm::same(a, b)) << #a << " = " << sm::show(a) << ", " << #b << " = " << sm::show(b)

// ---- blocked summation model ---------------------------------------------------
template <class Acc>
inline Acc blocked(idx len, int B, int P, const std::function<void(Acc&, idx)>& enter,
                   const std::function<Acc(const std::vector<Acc>&)>& combine,
                   const std::function<void(Acc&, idx)>& tail) {
    std::vector<Acc> p(P, Acc(0));
    const idx L = len - len % B;
    for (idx i = 0; i < L; ++i) enter(p[i % P], i);
    Acc s = combine(p);
    for (idx i = L; i < len; ++i) tail(s, i);
    return s;
}
template <class A> inline A comb2(const std::vector<A>& p) { return p[0] + p[1]; }
template <class A> inline A comb4(const std::vector<A>& p) { return (p[0] + p[1]) + (p[2] + p[3]); }
template <class A> inline A comb4x(const std::vector<A>& p) { return (p[0] + p[2]) + (p[1] + p[3]); }
template <class A> inline A comb8(const std::vector<A>& p) {
    return ((p[0] + p[4]) + (p[2] + p[6])) + ((p[1] + p[5]) + (p[3] + p[7]));
}

// ---- data ------------------------------------------------------------------------
// Random values of mixed magnitudes and signs, with cancellation pairs.
template <class T> inline std::vector<T> randv(idx n, uint64_t seed, double mag = 100) {
    std::mt19937_64 g(seed);
    std::vector<T> v(n);
    for (idx i = 0; i < n; ++i) {
        if constexpr (std::is_floating_point_v<T>) {
            std::uniform_real_distribution<double> u(-1, 1);
            const int e = int(g() % 40) - 20;
            v[i] = T(u(g) * mag * std::ldexp(1.0, e / 4));
            if (g() % 9 == 0 && i > 0) v[i] = -v[i - 1] * T(1 + 1e-7);  // cancellation
        } else {
            v[i] = T(g());
            if (g() % 5 == 0) v[i] = std::numeric_limits<T>::min();
            if (g() % 7 == 0) v[i] = std::numeric_limits<T>::max();
        }
    }
    return v;
}

// Special floating-point values to plant in block and tail positions.
template <class T> inline std::vector<T> specials() {
    using L = std::numeric_limits<T>;
    return {T(0), -T(0), L::infinity(), -L::infinity(), L::quiet_NaN(), L::denorm_min(), -L::denorm_min() * 3,
            L::min(), L::max(), -L::max()};
}

// Lengths 1 ... 70 and a few long ones around block multiples.
inline std::vector<idx> lengths() {
    std::vector<idx> l;
    for (idx i = 1; i <= 70; ++i) l.push_back(i);
    for (idx i : {255, 256, 257, 1000, 4099}) l.push_back(i);
    return l;
}

// Float data sets for one length: plain random, and random with a special
// value planted at the start, in the middle and at the end.
template <class T> inline std::vector<std::vector<T>> datasets(idx n, uint64_t seed) {
    std::vector<std::vector<T>> out;
    out.push_back(randv<T>(n, seed));
    const auto sp = specials<T>();
    for (std::size_t s = 0; s < sp.size(); ++s) {
        auto v = randv<T>(n, seed * 31 + s);
        const idx pos = idx((seed + s) % 3 == 0 ? 0 : (seed + s) % 3 == 1 ? n / 2 : n - 1);
        v[pos] = sp[s];
        out.push_back(v);
    }
    // subnormal-only and large-only data
    std::vector<T> sub(n), big(n);
    for (idx i = 0; i < n; ++i) {
        sub[i] = std::numeric_limits<T>::denorm_min() * T(i % 7 + 1) * T(i % 2 ? -1 : 1);
        big[i] = std::numeric_limits<T>::max() / T(4) * T(i % 3 ? 1 : -1);
    }
    out.push_back(sub);
    out.push_back(big);
    return out;
}

// ---- exact integer scaling -----------------------------------------------------
// round(n / d) with ties to even (or truncated toward zero), d > 0.
inline i128 div_round(i128 n, i128 d, bool trunc) {
    i128 q = n / d, r = n % d;  // truncated
    if (trunc || r == 0) return q;
    const i128 ar = r < 0 ? -r : r;
    if (2 * ar > d || (2 * ar == d && (q % 2 != 0))) q += (n < 0 ? -1 : 1);
    return q;
}
template <class D> inline D clampi(i128 v) {
    if (v > i128(std::numeric_limits<D>::max())) return std::numeric_limits<D>::max();
    if (v < i128(std::numeric_limits<D>::min())) return std::numeric_limits<D>::min();
    return D(v);
}
// k of a scale: log2 truncated toward zero.
inline int shift_of(double scale) {
    int e;
    const double m = std::frexp(scale, &e);
    return (e > 0 || m == 0.5) ? e - 1 : e;
}
// Exact v·2^-k / div, rounded, saturated; |v| < 2^62, div < 2^31.
template <class D> inline D scaled_exact(i128 v, int k, i128 div = 1, bool trunc = false) {
    if (v == 0) return D(0);
    if (k < -64) return v > 0 ? std::numeric_limits<D>::max() : std::numeric_limits<D>::min();
    if (k > 100) return D(0);
    if (k <= 0) return clampi<D>(div_round(v << -k, div, trunc));
    // v / (div·2^k): split the power so it fits
    if (k > 60) {
        // |v| / (div * 2^k) < 2^62 / 2^61 / div <= 2: compare with halves
        const long double q = (long double)v / (long double)div / std::ldexp(1.0L, k);
        return clampi<D>(i128(trunc ? std::trunc(q) : std::nearbyint(q)));  // |q| < 2: exact enough
    }
    return clampi<D>(div_round(v, div << k, trunc));
}

inline std::vector<double> scales() {
    return {1.0, 2.0, 3.0, 0.5, 0.75, 0.001, 1024.0, 1e6, 0x1p40, 0x1p-20, 0x1p-33, 1e-300, 1e300, DBL_MIN, 4.9e-324};
}

}  // namespace sm
