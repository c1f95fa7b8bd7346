// Widening, narrowing and narrowing shifts.
#pragma once
#include "platform/emu/emu.h"

namespace daxo::simd {

// This is the unsigned lane type at the narrowed width, returned by the _unsigned forms even when
// W is signed: if narrow_t<std::int32_t> is std::int16_t, it is std::uint16_t.
template <class T> using unarrow_t = std::make_unsigned_t<narrow_t<T>>;

// widen_lo and widen_hi each produce half as many lanes at twice the width, so a whole vector
// needs both, as widen256 uses them.
template <class T> inline Vec<wide_t<T>> widen_lo(Vec<T> a) noexcept { return from_emu(emu::widen_lo(to_emu(a))); }
template <class T> inline Vec<wide_t<T>> widen_hi(Vec<T> a) noexcept { return from_emu(emu::widen_hi(to_emu(a))); }
template <class W> inline Vec<narrow_t<W>> narrow(Vec<W> a) noexcept { return from_emu(emu::narrow(to_emu(a))); }
template <class W> inline Vec<narrow_t<W>> narrow_sat(Vec<W> a) noexcept { return from_emu(emu::narrow_sat(to_emu(a))); }
template <class W> inline Vec<unarrow_t<W>> narrow_sat_unsigned(Vec<W> a) noexcept { return from_emu(emu::narrow_sat_unsigned(to_emu(a))); }
// The _hi forms take an already narrowed lo vector and a wide a and return one narrow vector, so
// two int32 vectors of four lanes each fill eight int16 lanes between lo and a.
template <class W> inline Vec<narrow_t<W>> narrow_hi(Vec<narrow_t<W>> lo, Vec<W> a) noexcept { return from_emu(emu::narrow_hi(to_emu(lo), to_emu(a))); }
template <class W> inline Vec<narrow_t<W>> narrow_sat_hi(Vec<narrow_t<W>> lo, Vec<W> a) noexcept { return from_emu(emu::narrow_sat_hi(to_emu(lo), to_emu(a))); }
template <class W> inline Vec<unarrow_t<W>> narrow_sat_unsigned_hi(Vec<unarrow_t<W>> lo, Vec<W> a) noexcept { return from_emu(emu::narrow_sat_unsigned_hi(to_emu(lo), to_emu(a))); }
// The narrowing shifts take the shift count N at compile time; the _unsigned variants return
// unarrow_t lanes.
template <int N, class W> inline Vec<narrow_t<W>> shr_narrow(Vec<W> a) noexcept { return from_emu(emu::shr_narrow<N>(to_emu(a))); }
template <int N, class W> inline Vec<narrow_t<W>> rshr_narrow(Vec<W> a) noexcept { return from_emu(emu::rshr_narrow<N>(to_emu(a))); }
template <int N, class W> inline Vec<narrow_t<W>> qshr_narrow(Vec<W> a) noexcept { return from_emu(emu::qshr_narrow<N>(to_emu(a))); }
template <int N, class W> inline Vec<narrow_t<W>> qrshr_narrow(Vec<W> a) noexcept { return from_emu(emu::qrshr_narrow<N>(to_emu(a))); }
template <int N, class W> inline Vec<unarrow_t<W>> qshr_narrow_unsigned(Vec<W> a) noexcept { return from_emu(emu::qshr_narrow_unsigned<N>(to_emu(a))); }
template <int N, class W> inline Vec<unarrow_t<W>> qrshr_narrow_unsigned(Vec<W> a) noexcept { return from_emu(emu::qrshr_narrow_unsigned<N>(to_emu(a))); }

}  // namespace daxo::simd
