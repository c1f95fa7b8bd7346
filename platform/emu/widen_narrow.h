// Portable model: widening, narrowing and narrowing shifts. Narrow results
// fill the low half of the vector; the high half is zero (or, for the _hi
// forms, the low half of `lo` is kept and the result goes to the high half).
#pragma once
#include "platform/emu/arith.h"
#include "platform/emu/load_store.h"

namespace daxo::simd::emu {

// SXTL/UXTL and SXTL2/UXTL2.
template <class T> inline Vec<wide_t<T>> widen_lo(const Vec<T>& a) noexcept {
  Vec<wide_t<T>> r;
  for (int i = 0; i < Vec<wide_t<T>>::lanes; ++i) r.lane[i] = a.lane[i];
  return r;
}
template <class T> inline Vec<wide_t<T>> widen_hi(const Vec<T>& a) noexcept {
  Vec<wide_t<T>> r;
  for (int i = 0; i < Vec<wide_t<T>>::lanes; ++i) r.lane[i] = a.lane[i + Vec<wide_t<T>>::lanes];
  return r;
}

template <class W, class F> inline Vec<narrow_t<W>> narrow_with(const Vec<W>& a, F f) noexcept {
  Vec<narrow_t<W>> r = emu::zero<narrow_t<W>>();
  for (int i = 0; i < Vec<W>::lanes; ++i) r.lane[i] = f(a.lane[i]);
  return r;
}
template <class N> inline Vec<N> put_hi(Vec<N> lo, const Vec<N>& nr) noexcept {
  for (int i = 0; i < Vec<N>::lanes / 2; ++i) lo.lane[i + Vec<N>::lanes / 2] = nr.lane[i];
  return lo;
}
// XTN: keep the low half of each lane.
template <class W> inline Vec<narrow_t<W>> narrow(const Vec<W>& a) noexcept {
  return narrow_with(a, [](W x) { return narrow_t<W>(x); });
}
// SQXTN / UQXTN: saturate to the narrow type of the same signedness.
template <class W> inline Vec<narrow_t<W>> narrow_sat(const Vec<W>& a) noexcept {
  return narrow_with(a, [](W x) { return saturate<narrow_t<W>>(x); });
}
// SQXTUN: signed input saturated to the unsigned narrow type.
template <class W> inline Vec<std::make_unsigned_t<narrow_t<W>>> narrow_sat_unsigned(const Vec<W>& a) noexcept {
  static_assert(std::is_signed_v<W>);
  using N = std::make_unsigned_t<narrow_t<W>>;
  Vec<N> r = emu::zero<N>();
  for (int i = 0; i < Vec<W>::lanes; ++i) r.lane[i] = saturate<N>(a.lane[i]);
  return r;
}
template <class W> inline Vec<narrow_t<W>> narrow_hi(const Vec<narrow_t<W>>& lo, const Vec<W>& a) noexcept {
  return put_hi(lo, narrow(a));
}
template <class W> inline Vec<narrow_t<W>> narrow_sat_hi(const Vec<narrow_t<W>>& lo, const Vec<W>& a) noexcept {
  return put_hi(lo, narrow_sat(a));
}
template <class W>
inline Vec<std::make_unsigned_t<narrow_t<W>>> narrow_sat_unsigned_hi(const Vec<std::make_unsigned_t<narrow_t<W>>>& lo,
                                                                     const Vec<W>& a) noexcept {
  return put_hi(lo, narrow_sat_unsigned(a));
}

// Narrowing right shifts by N, 1 <= N <= narrow width:
// SHRN (truncate), RSHRN (round, truncate), SQSHRN/UQSHRN and SQRSHRN/UQRSHRN
// (saturate to the same signedness), SQSHRUN/SQRSHRUN (signed to unsigned).
template <int N, class W> inline exact_t<W> shifted(W x, bool round) noexcept {
  static_assert(N >= 1 && N <= int(4 * sizeof(W)));
  return (exact_t<W>(x) + (round ? exact_t<W>(1) << (N - 1) : 0)) >> N;
}
template <int N, class W> inline Vec<narrow_t<W>> shr_narrow(const Vec<W>& a) noexcept {
  return narrow_with(a, [](W x) { return narrow_t<W>(shifted<N>(x, false)); });
}
template <int N, class W> inline Vec<narrow_t<W>> rshr_narrow(const Vec<W>& a) noexcept {
  return narrow_with(a, [](W x) { return narrow_t<W>(shifted<N>(x, true)); });
}
template <int N, class W> inline Vec<narrow_t<W>> qshr_narrow(const Vec<W>& a) noexcept {
  return narrow_with(a, [](W x) { return saturate<narrow_t<W>>(shifted<N>(x, false)); });
}
template <int N, class W> inline Vec<narrow_t<W>> qrshr_narrow(const Vec<W>& a) noexcept {
  return narrow_with(a, [](W x) { return saturate<narrow_t<W>>(shifted<N>(x, true)); });
}
template <int N, class W> inline Vec<std::make_unsigned_t<narrow_t<W>>> qshr_narrow_unsigned(const Vec<W>& a) noexcept {
  static_assert(std::is_signed_v<W>);
  using U = std::make_unsigned_t<narrow_t<W>>;
  Vec<U> r = emu::zero<U>();
  for (int i = 0; i < Vec<W>::lanes; ++i) r.lane[i] = saturate<U>(shifted<N>(a.lane[i], false));
  return r;
}
template <int N, class W> inline Vec<std::make_unsigned_t<narrow_t<W>>> qrshr_narrow_unsigned(const Vec<W>& a) noexcept {
  static_assert(std::is_signed_v<W>);
  using U = std::make_unsigned_t<narrow_t<W>>;
  Vec<U> r = emu::zero<U>();
  for (int i = 0; i < Vec<W>::lanes; ++i) r.lane[i] = saturate<U>(shifted<N>(a.lane[i], true));
  return r;
}

}  // namespace daxo::simd::emu
