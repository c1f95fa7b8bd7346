// refs.h - reference element rules for the tables, built on model.h.
#pragma once

#include "model.h"

namespace refs {

using namespace model;

template <class T> using P = decltype(T{}.re);

// ---- exact integer results ----------------------------------------------------
template <class D> constexpr auto sat_sum = [](auto a, auto b) { return clamp<D>(i128(a) + i128(b)); };
template <class D> constexpr auto sat_diff = [](auto a, auto b) { return clamp<D>(i128(a) - i128(b)); };
template <class D> constexpr auto sat_prod = [](auto a, auto b) { return clamp<D>(i128(a) * i128(b)); };

template <class D> constexpr auto sc_sum = [](auto a, auto b, int k) { return scaled<D>(i128(a) + i128(b), k); };
template <class D> constexpr auto sc_diff = [](auto a, auto b, int k) { return scaled<D>(i128(a) - i128(b), k); };
template <class D> constexpr auto sc_prod = [](auto a, auto b, int k) { return scaled<D>(i128(a) * i128(b), k); };
// The product rounded to 53 significant bits first (a double working precision).
template <class D> constexpr auto sc_prod53 = [](auto a, auto b, int k) { return scaled<D>(to53(i128(a) * i128(b)), k); };

template <class C> constexpr auto sc_csum = [](C a, C b, int k) {
    return C{scaled<P<C>>(i128(a.re) + b.re, k), scaled<P<C>>(i128(a.im) + b.im, k)};
};
template <class C> constexpr auto sc_cdiff = [](C a, C b, int k) {
    return C{scaled<P<C>>(i128(a.re) - b.re, k), scaled<P<C>>(i128(a.im) - b.im, k)};
};
// (a.re + i a.im)(b.re + i b.im), both parts exact.
template <class C> constexpr auto sc_cprod = [](C a, C b, int k) {
    const i128 re = i128(a.re) * b.re - i128(a.im) * b.im;
    const i128 im = i128(a.re) * b.im + i128(a.im) * b.re;
    return C{scaled<P<C>>(re, k), scaled<P<C>>(im, k)};
};

// Operands swapped: Sub's src2 - src1 and SubCRev's val - src.
template <auto F> constexpr auto flip = [](auto a, auto b) { return F(b, a); };
template <auto F> constexpr auto flip_k = [](auto a, auto b, int k) { return F(b, a, k); };

// ---- IEEE results -----------------------------------------------------------------
constexpr auto ieee_add = [](auto a, auto b) { return a + b; };
constexpr auto ieee_sub = [](auto a, auto b) { return a - b; };
constexpr auto ieee_mul = [](auto a, auto b) { return a * b; };
template <class C> constexpr auto cadd = [](C a, C b) { return C{a.re + b.re, a.im + b.im}; };
template <class C> constexpr auto csub = [](C a, C b) { return C{a.re - b.re, a.im - b.im}; };

} // namespace refs
