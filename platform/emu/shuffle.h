// Portable model: permutations.
#pragma once
#include "platform/emu/load_store.h"

namespace daxo::simd::emu {

// ZIP1/ZIP2: interleave the low / high halves of a and b.
template <class T> inline Vec<T> zip1(const Vec<T>& a, const Vec<T>& b) noexcept {
  Vec<T> r;
  for (int i = 0; i < Vec<T>::lanes / 2; ++i) { r.lane[2 * i] = a.lane[i]; r.lane[2 * i + 1] = b.lane[i]; }
  return r;
}
template <class T> inline Vec<T> zip2(const Vec<T>& a, const Vec<T>& b) noexcept {
  constexpr int h = Vec<T>::lanes / 2;
  Vec<T> r;
  for (int i = 0; i < h; ++i) { r.lane[2 * i] = a.lane[h + i]; r.lane[2 * i + 1] = b.lane[h + i]; }
  return r;
}
// UZP1/UZP2: even / odd lanes of the concatenation a:b.
template <class T> inline Vec<T> uzp1(const Vec<T>& a, const Vec<T>& b) noexcept {
  constexpr int h = Vec<T>::lanes / 2;
  Vec<T> r;
  for (int i = 0; i < h; ++i) { r.lane[i] = a.lane[2 * i]; r.lane[h + i] = b.lane[2 * i]; }
  return r;
}
template <class T> inline Vec<T> uzp2(const Vec<T>& a, const Vec<T>& b) noexcept {
  constexpr int h = Vec<T>::lanes / 2;
  Vec<T> r;
  for (int i = 0; i < h; ++i) { r.lane[i] = a.lane[2 * i + 1]; r.lane[h + i] = b.lane[2 * i + 1]; }
  return r;
}
// TRN1/TRN2: even (odd) lanes of a and b alternately.
template <class T> inline Vec<T> trn1(const Vec<T>& a, const Vec<T>& b) noexcept {
  Vec<T> r;
  for (int i = 0; i < Vec<T>::lanes / 2; ++i) { r.lane[2 * i] = a.lane[2 * i]; r.lane[2 * i + 1] = b.lane[2 * i]; }
  return r;
}
template <class T> inline Vec<T> trn2(const Vec<T>& a, const Vec<T>& b) noexcept {
  Vec<T> r;
  for (int i = 0; i < Vec<T>::lanes / 2; ++i) { r.lane[2 * i] = a.lane[2 * i + 1]; r.lane[2 * i + 1] = b.lane[2 * i + 1]; }
  return r;
}
// EXT #n: lanes n .. n+lanes-1 of the concatenation a:b.
template <int N, class T> inline Vec<T> ext(const Vec<T>& a, const Vec<T>& b) noexcept {
  static_assert(N >= 0 && N < Vec<T>::lanes);
  Vec<T> r;
  for (int i = 0; i < Vec<T>::lanes; ++i) r.lane[i] = i + N < Vec<T>::lanes ? a.lane[i + N] : b.lane[i + N - Vec<T>::lanes];
  return r;
}
// REV64 / REV32 / REV16: reverse the lanes inside each 64/32/16-bit group.
template <int G, class T> inline Vec<T> rev_in_groups(const Vec<T>& a) noexcept {
  constexpr int k = G / int(8 * sizeof(T));
  static_assert(k >= 2);
  Vec<T> r;
  for (int i = 0; i < Vec<T>::lanes; ++i) r.lane[i] = a.lane[(i / k) * k + (k - 1 - i % k)];
  return r;
}
template <class T> inline Vec<T> rev64(const Vec<T>& a) noexcept { return rev_in_groups<64>(a); }
template <class T> inline Vec<T> rev32(const Vec<T>& a) noexcept { return rev_in_groups<32>(a); }
template <class T> inline Vec<T> rev16(const Vec<T>& a) noexcept { return rev_in_groups<16>(a); }

template <class U, class T> inline Vec<U> reinterpret(const Vec<T>& a) noexcept {
  Vec<U> r;
  std::memcpy(r.lane, a.lane, 16);
  return r;
}
// Low halves of lo and hi side by side.
template <class T> inline Vec<T> combine(const Vec<T>& lo, const Vec<T>& hi) noexcept {
  Vec<T> r = lo;
  for (int i = 0; i < Vec<T>::lanes / 2; ++i) r.lane[i + Vec<T>::lanes / 2] = hi.lane[i];
  return r;
}
// The low / high 64 bits moved to the low half; the high half is zero.
template <class T> inline Vec<T> get_low(const Vec<T>& a) noexcept {
  Vec<T> r = emu::zero<T>();
  for (int i = 0; i < Vec<T>::lanes / 2; ++i) r.lane[i] = a.lane[i];
  return r;
}
template <class T> inline Vec<T> get_high(const Vec<T>& a) noexcept {
  Vec<T> r = emu::zero<T>();
  for (int i = 0; i < Vec<T>::lanes / 2; ++i) r.lane[i] = a.lane[i + Vec<T>::lanes / 2];
  return r;
}
// TBL: byte i of the result is table[idx[i]], or 0 when idx[i] is out of range.
template <class T> inline Vec<T> tbl(const Vec<T>& table, const Vec<std::uint8_t>& idx) noexcept {
  static_assert(sizeof(T) == 1);
  Vec<T> r;
  for (int i = 0; i < 16; ++i) r.lane[i] = idx.lane[i] < 16 ? table.lane[idx.lane[i]] : T(0);
  return r;
}
// TBL with two table registers (32 bytes).
template <class T> inline Vec<T> tbl2(const VecArray<T, 2>& table, const Vec<std::uint8_t>& idx) noexcept {
  static_assert(sizeof(T) == 1);
  Vec<T> r;
  for (int i = 0; i < 16; ++i) r.lane[i] = idx.lane[i] < 32 ? table.v[idx.lane[i] / 16].lane[idx.lane[i] % 16] : T(0);
  return r;
}
// TBL with three table registers (48 bytes).
template <class T> inline Vec<T> tbl3(const VecArray<T, 3>& table, const Vec<std::uint8_t>& idx) noexcept {
  static_assert(sizeof(T) == 1);
  Vec<T> r;
  for (int i = 0; i < 16; ++i) r.lane[i] = idx.lane[i] < 48 ? table.v[idx.lane[i] / 16].lane[idx.lane[i] % 16] : T(0);
  return r;
}
// TBL with four table registers (64 bytes).
template <class T> inline Vec<T> tbl4(const VecArray<T, 4>& table, const Vec<std::uint8_t>& idx) noexcept {
  static_assert(sizeof(T) == 1);
  Vec<T> r;
  for (int i = 0; i < 16; ++i) r.lane[i] = idx.lane[i] < 64 ? table.v[idx.lane[i] / 16].lane[idx.lane[i] % 16] : T(0);
  return r;
}

// The most significant byte (sign and top seven exponent bits of a double)
// of every 64-bit lane of eight registers, in order: byte 2 j + l of the
// result is that of lane l of x.v[j] for j < 4 and of y.v[j - 4] for j >= 4.
template <class T> inline Vec<std::uint8_t> top_bytes(const VecArray<T, 4>& x, const VecArray<T, 4>& y) noexcept {
  static_assert(sizeof(T) == 8);
  Vec<std::uint8_t> r;
  for (int j = 0; j < 8; ++j)
    for (int l = 0; l < 2; ++l) {
      const T v = j < 4 ? x.v[j].lane[l] : y.v[j - 4].lane[l];
      r.lane[2 * j + l] = std::uint8_t(std::bit_cast<std::uint64_t>(v) >> 56);
    }
  return r;
}

// LD4 from a and from b, both pointers left past the elements loaded, and
// the top bytes of the eight registers (top_bytes(x, y)).
template <class T> struct Load4Top {
  VecArray<T, 4> x, y;
  Vec<std::uint8_t> top;
};
template <class T> inline Load4Top<T> load4_top(const T*& a, const T*& b) noexcept {
  Load4Top<T> r{load4(a), load4(b), {}};
  a += 4 * Vec<T>::lanes;
  b += 4 * Vec<T>::lanes;
  r.top = top_bytes(r.x, r.y);
  return r;
}

}  // namespace daxo::simd::emu
