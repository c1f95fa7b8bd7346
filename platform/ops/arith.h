// Arithmetic (see platform/README.md for the exact rules of each operation).
#pragma once
#include "platform/emu/emu.h"

namespace daxo::simd {

// Each operation with no body of its own converts its operands with to_emu, calls the emu function
// of the same name and converts the result back with from_emu, so its lane semantics, rounding and
// overflow are exactly the emu layer's, and any change of meaning belongs there.
template <class T> inline Vec<T> add(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::add(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> sub(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::sub(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> mul(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::mul(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> div(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::div(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> sqrt(Vec<T> a) noexcept { return from_emu(emu::sqrt(to_emu(a))); }
template <class T> inline Vec<T> neg(Vec<T> a) noexcept { return from_emu(emu::neg(to_emu(a))); }
template <class T> inline Vec<T> abs(Vec<T> a) noexcept { return from_emu(emu::abs(to_emu(a))); }
// qabs and qneg reach emu::qabs and emu::qneg, not emu::abs and emu::neg, so each pair is defined
// apart from the other.
template <class T> inline Vec<T> qabs(Vec<T> a) noexcept { return from_emu(emu::qabs(to_emu(a))); }
template <class T> inline Vec<T> qneg(Vec<T> a) noexcept { return from_emu(emu::qneg(to_emu(a))); }
// fmla and fmls take the accumulator first, and each is one emu call, unlike the unfused pair
// below.
template <class T> inline Vec<T> fmla(Vec<T> acc, Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::fmla(to_emu(acc), to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> fmls(Vec<T> acc, Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::fmls(to_emu(acc), to_emu(a), to_emu(b))); }
// This runs as two separate steps. mul returns a Vec<T>, so with floating lanes the product is
// rounded to T and add then rounds the sum again; mul_sub_unfused does the same with sub.
template <class T> inline Vec<T> mul_add_unfused(Vec<T> acc, Vec<T> a, Vec<T> b) noexcept { return add(acc, mul(a, b)); }
template <class T> inline Vec<T> mul_sub_unfused(Vec<T> acc, Vec<T> a, Vec<T> b) noexcept { return sub(acc, mul(a, b)); }
template <int I, class T> inline Vec<T> fmla_lane(Vec<T> acc, Vec<T> a, Vec<T> b) noexcept { return fmla(acc, a, dup_lane<I>(b)); }
template <int I, class T> inline Vec<T> fmls_lane(Vec<T> acc, Vec<T> a, Vec<T> b) noexcept { return fmls(acc, a, dup_lane<I>(b)); }
template <int I, class T> inline Vec<T> mul_lane(Vec<T> a, Vec<T> b) noexcept { return mul(a, dup_lane<I>(b)); }
// mla and mls also take the accumulator first, but they reach emu::mla and emu::mls, not the
// f-prefixed forms.
template <class T> inline Vec<T> mla(Vec<T> acc, Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::mla(to_emu(acc), to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> mls(Vec<T> acc, Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::mls(to_emu(acc), to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> min(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::min(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> max(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::max(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> minnm(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::minnm(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> maxnm(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::maxnm(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> adds(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::adds(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> subs(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::subs(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> hadd(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::hadd(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> rhadd(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::rhadd(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> hsub(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::hsub(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> abd(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::abd(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> mul_high(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::mul_high(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> qdmulh(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::qdmulh(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> qrdmulh(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::qrdmulh(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> padd(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::padd(to_emu(a), to_emu(b))); }
// The across-lane reductions return one scalar of the lane type T rather than a vector, so an
// integer result has T's width.
template <class T> inline T addv(Vec<T> a) noexcept { return emu::addv(to_emu(a)); }
template <class T> inline T maxv(Vec<T> a) noexcept { return emu::maxv(to_emu(a)); }
template <class T> inline T minv(Vec<T> a) noexcept { return emu::minv(to_emu(a)); }
// The widening forms return Vec<wide_t<T>>, whose lanes are twice as wide and, in the same 16
// bytes, half as many. With eight int16_t lanes in, mull_lo gives four 32-bit products, and
// mull_hi is needed for the other four.
template <class T> inline Vec<wide_t<T>> mull_lo(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::mull_lo(to_emu(a), to_emu(b))); }
template <class T> inline Vec<wide_t<T>> mull_hi(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::mull_hi(to_emu(a), to_emu(b))); }
template <class T> inline Vec<wide_t<T>> mull_padd(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::mull_padd(to_emu(a), to_emu(b))); }
// This accumulates at the wide width: mull_lo or mull_hi forms the wide products, then add sums
// them into acc, which is already a Vec<wide_t<T>>.
template <class T> inline Vec<wide_t<T>> mlal_lo(Vec<wide_t<T>> acc, Vec<T> a, Vec<T> b) noexcept { return add(acc, mull_lo(a, b)); }
template <class T> inline Vec<wide_t<T>> mlal_hi(Vec<wide_t<T>> acc, Vec<T> a, Vec<T> b) noexcept { return add(acc, mull_hi(a, b)); }
// padal goes straight to emu::padal with the wide accumulator instead of being built from other
// operations here.
template <class T> inline Vec<wide_t<T>> padal(Vec<wide_t<T>> acc, Vec<T> a) noexcept { return from_emu(emu::padal(to_emu(acc), to_emu(a))); }

}  // namespace daxo::simd
