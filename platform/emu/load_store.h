// Portable model: loads, stores, lane access and (de)interleaving.
#pragma once
#include "platform/emu/fp_util.h"

namespace daxo::simd::emu {

template <class T> inline Vec<T> load(const T* p) noexcept {
  Vec<T> r;
  std::memcpy(r.lane, p, 16);
  return r;
}
template <class T> inline void store(T* p, const Vec<T>& a) noexcept { std::memcpy(p, a.lane, 16); }

template <class T> inline Vec<T> zero() noexcept {
  Vec<T> r;
  std::memset(r.lane, 0, 16);
  return r;
}
// Lanes [0, n) from p, the rest zero; nothing is read beyond p[n-1].
template <class T> inline Vec<T> load_partial(const T* p, int n) noexcept {
  Vec<T> r = emu::zero<T>();
  for (int i = 0; i < n && i < Vec<T>::lanes; ++i) r.lane[i] = p[i];
  return r;
}
template <class T> inline void store_partial(T* p, const Vec<T>& a, int n) noexcept {
  for (int i = 0; i < n && i < Vec<T>::lanes; ++i) p[i] = a.lane[i];
}
// The low 64 bits from p, the high half zero (LD1 of a 64-bit register).
template <class T> inline Vec<T> load_lo(const T* p) noexcept { return emu::load_partial(p, Vec<T>::lanes / 2); }
template <class T> inline void store_lo(T* p, const Vec<T>& a) noexcept { emu::store_partial(p, a, Vec<T>::lanes / 2); }

template <class T> inline Vec<T> dup(T x) noexcept {
  Vec<T> r;
  for (auto& l : r.lane) l = x;
  return r;
}
template <int I, class T> inline T get_lane(const Vec<T>& a) noexcept {
  static_assert(I >= 0 && I < Vec<T>::lanes);
  return a.lane[I];
}
template <int I, class T> inline Vec<T> set_lane(Vec<T> a, T x) noexcept {
  static_assert(I >= 0 && I < Vec<T>::lanes);
  a.lane[I] = x;
  return a;
}
template <int I, class T> inline Vec<T> dup_lane(const Vec<T>& a) noexcept { return emu::dup(a.lane[I]); }

// LDk / STk: element j of structure i is p[k*i + j]; vector j gets lane i.
template <int K, class T> inline VecArray<T, K> load_interleaved(const T* p) noexcept {
  VecArray<T, K> r;
  for (int i = 0; i < Vec<T>::lanes; ++i)
    for (int j = 0; j < K; ++j) r.v[j].lane[i] = p[K * i + j];
  return r;
}
template <int K, class T> inline void store_interleaved(T* p, const VecArray<T, K>& a) noexcept {
  for (int i = 0; i < Vec<T>::lanes; ++i)
    for (int j = 0; j < K; ++j) p[K * i + j] = a.v[j].lane[i];
}
// LDP / STP: two whole vectors from / to 32 consecutive bytes (a, then b),
// and the 64-bit form: the low halves of two vectors from / to 16
// consecutive bytes, each loaded high half zero.
template <class T> inline VecArray<T, 2> load_pair(const T* p) noexcept {
  return {{emu::load(p), emu::load(p + Vec<T>::lanes)}};
}
template <class T> inline void store_pair(T* p, const Vec<T>& a, const Vec<T>& b) noexcept {
  emu::store(p, a);
  emu::store(p + Vec<T>::lanes, b);
}
template <class T> inline VecArray<T, 2> load_lo_pair(const T* p) noexcept {
  return {{emu::load_lo(p), emu::load_lo(p + Vec<T>::lanes / 2)}};
}
template <class T> inline void store_lo_pair(T* p, const Vec<T>& a, const Vec<T>& b) noexcept {
  emu::store_lo(p, a);
  emu::store_lo(p + Vec<T>::lanes / 2, b);
}

template <class T> inline VecArray<T, 2> load2(const T* p) noexcept { return load_interleaved<2>(p); }
template <class T> inline VecArray<T, 3> load3(const T* p) noexcept { return load_interleaved<3>(p); }
template <class T> inline VecArray<T, 4> load4(const T* p) noexcept { return load_interleaved<4>(p); }
template <class T> inline void store2(T* p, const VecArray<T, 2>& a) noexcept { store_interleaved<2>(p, a); }
template <class T> inline void store3(T* p, const VecArray<T, 3>& a) noexcept { store_interleaved<3>(p, a); }
template <class T> inline void store4(T* p, const VecArray<T, 4>& a) noexcept { store_interleaved<4>(p, a); }
// ST4 that leaves the pointer past the elements stored (post-indexed).
// Bank is where the processor gathers the four registers (AArch64:
// v[4 Bank] .. v[4 Bank + 3]); it changes no value.
template <int Bank, class T> inline void store4_next(T*& p, const VecArray<T, 4>& a) noexcept {
  store4(p, a);
  p += 4 * Vec<T>::lanes;
}

}  // namespace daxo::simd::emu
