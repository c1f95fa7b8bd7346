// Bitwise operations (any lane type) and integer shifts.
#pragma once
#include "platform/emu/emu.h"

namespace daxo::simd {

// Each of these forwards to the emu function of the same name. and_, or_, xor_ and not_ end in an
// underscore because and, or, xor and not are alternative operator tokens in C++ and cannot be
// identifiers.
template <class T> inline Vec<T> and_(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::and_(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> or_(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::or_(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> xor_(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::xor_(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> bic(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::bic(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> orn(Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::orn(to_emu(a), to_emu(b))); }
template <class T> inline Vec<T> not_(Vec<T> a) noexcept { return from_emu(emu::not_(to_emu(a))); }
// The mask has lane type mask_t<T>, which is the type the comparisons return, so a cmgt or cmeq
// result can be passed in directly.
template <class T> inline Vec<T> bsl(Vec<mask_t<T>> m, Vec<T> a, Vec<T> b) noexcept { return from_emu(emu::bsl(to_emu(m), to_emu(a), to_emu(b))); }
// Shifts with a template N use one count, fixed at compile time, for all lanes. The overloads
// further down instead take a per-lane count vector of the signed type of the same width.
template <int N, class T> inline Vec<T> shl(Vec<T> a) noexcept { return from_emu(emu::shl<N>(to_emu(a))); }
template <int N, class T> inline Vec<T> shr(Vec<T> a) noexcept { return from_emu(emu::shr<N>(to_emu(a))); }
template <int N, class T> inline Vec<T> rshr(Vec<T> a) noexcept { return from_emu(emu::rshr<N>(to_emu(a))); }
// This shifts, then accumulates: with N = 2 and a lane holding 12, shr<2> gives 3, which add puts
// onto that lane of acc.
template <int N, class T> inline Vec<T> sra(Vec<T> acc, Vec<T> a) noexcept { return add(acc, shr<N>(a)); }
template <int N, class T> inline Vec<T> qshl(Vec<T> a) noexcept { return from_emu(emu::qshl<N>(to_emu(a))); }
template <class T> inline Vec<T> shl(Vec<T> a, Vec<signed_t<T>> count) noexcept { return from_emu(emu::shl(to_emu(a), to_emu(count))); }
template <class T> inline Vec<T> qshl(Vec<T> a, Vec<signed_t<T>> count) noexcept { return from_emu(emu::qshl(to_emu(a), to_emu(count))); }
template <class T> inline Vec<T> rshl(Vec<T> a, Vec<signed_t<T>> count) noexcept { return from_emu(emu::rshl(to_emu(a), to_emu(count))); }

}  // namespace daxo::simd
