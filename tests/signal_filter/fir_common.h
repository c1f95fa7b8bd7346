// Shared pieces of the FIR tests: element helpers, random data, the scalar
// model of one output's fused chain and the 16-bit output rule.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "daxo_signal.h"

namespace firtest {

template <class T> inline constexpr bool cplx = std::is_same_v<T, Daxo32fc> || std::is_same_v<T, Daxo64fc> || std::is_same_v<T, Daxo16sc>;
template <class D> struct calc { using type = D; };
template <> struct calc<int16_t> { using type = float; };
template <> struct calc<Daxo16sc> { using type = Daxo32fc; };
template <class D> using calc_t = typename calc<D>::type;

template <class T> struct part { using type = T; };
template <> struct part<Daxo32fc> { using type = float; };
template <> struct part<Daxo64fc> { using type = double; };
template <> struct part<Daxo16sc> { using type = int16_t; };
template <class T> using part_t = typename part<T>::type;

using LC = std::complex<long double>;
template <class T> LC ld(const T& v) {
    if constexpr (cplx<T>) return LC((long double)v.re, (long double)v.im);
    else return LC((long double)v, 0.0L);
}
template <class T> long double mag(const T& v) { return std::abs(ld(v)); }

// Random taps and samples: floats in [-1, 1]; 16-bit samples in +-amp.
template <class T> T rnd(std::mt19937& g, int amp = 1000) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::uniform_int_distribution<int> i(-amp, amp);
    if constexpr (std::is_same_v<T, int16_t>) return int16_t(i(g));
    else if constexpr (std::is_same_v<T, Daxo16sc>) return Daxo16sc{int16_t(i(g)), int16_t(i(g))};
    else if constexpr (cplx<T>) return T{part_t<T>(u(g)), part_t<T>(u(g))};
    else return T(u(g));
}
template <class T> std::vector<T> rnd_vec(std::size_t n, unsigned seed, int amp = 1000) {
    std::mt19937 g(seed);
    std::vector<T> v(n);
    for (auto& x : v) x = rnd<T>(g, amp);
    return v;
}

// A data element as the filter computes it (16-bit data exactly in float).
template <class D> calc_t<D> up(const D& x) {
    if constexpr (std::is_same_v<D, int16_t>) return float(x);
    else if constexpr (std::is_same_v<D, Daxo16sc>) return Daxo32fc{float(x.re), float(x.im)};
    else return x;
}

// The 16-bit rule: nearest, ties to even; saturation; NaN gives 0.
inline int16_t round16(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 32767.0f) return 32767;
    if (v <= -32768.0f) return -32768;
    const float r = std::nearbyint(v);  // default rounding: ties to even
    return int16_t(r);
}
template <class D> D down(const calc_t<D>& v) {
    if constexpr (std::is_same_v<D, int16_t>) return round16(v);
    else if constexpr (std::is_same_v<D, Daxo16sc>) return Daxo16sc{round16(v.re), round16(v.im)};
    else return v;
}

// One term of the chain: real data fused once; complex re += t.re*x.re,
// re -= t.im*x.im, im += t.re*x.im, im += t.im*x.re; real taps on complex
// data t*x.re and t*x.im.
template <class C, class T> void chain_term(C& acc, const T& t, const C& x) {
    if constexpr (!cplx<C>) {
        acc = std::fma(t, x, acc);
    } else if constexpr (!cplx<T>) {
        acc.re = std::fma(t, x.re, acc.re);
        acc.im = std::fma(t, x.im, acc.im);
    } else {
        acc.re = std::fma(t.re, x.re, acc.re);
        acc.re = std::fma(-t.im, x.im, acc.re);
        acc.im = std::fma(t.re, x.im, acc.im);
        acc.im = std::fma(t.im, x.re, acc.im);
    }
}

template <class D> bool same(const D& a, const D& b) {
    if constexpr (cplx<D>) return same(a.re, b.re) && same(a.im, b.im);
    else if constexpr (std::is_floating_point_v<D>) return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
    else return a == b;
}

// The seven members of a family: (data, taps) over the family's Api.
template <template <class, class> class Api, class D_, class T_> struct Member {
    using D = D_;
    using T = T_;
    using A = Api<D, T>;
};
template <template <class, class> class Api>
using MembersOf = ::testing::Types<Member<Api, float, float>, Member<Api, double, double>, Member<Api, Daxo32fc, Daxo32fc>,
                                   Member<Api, Daxo64fc, Daxo64fc>, Member<Api, Daxo32fc, float>, Member<Api, int16_t, float>,
                                   Member<Api, Daxo16sc, Daxo32fc>>;

// A specification held for one test, released by the member's Release.
template <class A, class S> struct Spec {
    S* p = nullptr;
    ~Spec() { A::rel(p); }
};

}  // namespace firtest
