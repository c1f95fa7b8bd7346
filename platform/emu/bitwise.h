// Portable model: bitwise operations and shifts.
#pragma once
#include "platform/emu/arith.h"

namespace daxo::simd::emu {

// Bitwise operations act on the bits of any lane type.
template <class T, class F> inline Vec<T> bitwise2(const Vec<T>& a, const Vec<T>& b, F f) noexcept {
  return map2<T>(a, b, [&](T x, T y) { return from_bits<T>(mask_t<T>(f(bits_of(x), bits_of(y)))); });
}
template <class T> inline Vec<T> and_(const Vec<T>& a, const Vec<T>& b) noexcept {
  return bitwise2(a, b, [](auto x, auto y) { return x & y; });
}
template <class T> inline Vec<T> or_(const Vec<T>& a, const Vec<T>& b) noexcept {
  return bitwise2(a, b, [](auto x, auto y) { return x | y; });
}
template <class T> inline Vec<T> xor_(const Vec<T>& a, const Vec<T>& b) noexcept {
  return bitwise2(a, b, [](auto x, auto y) { return x ^ y; });
}
// BIC: a AND NOT b; ORN: a OR NOT b.
template <class T> inline Vec<T> bic(const Vec<T>& a, const Vec<T>& b) noexcept {
  return bitwise2(a, b, [](auto x, auto y) { return x & ~y; });
}
template <class T> inline Vec<T> orn(const Vec<T>& a, const Vec<T>& b) noexcept {
  return bitwise2(a, b, [](auto x, auto y) { return x | ~y; });
}
template <class T> inline Vec<T> not_(const Vec<T>& a) noexcept {
  return map1<T>(a, [](T x) { return from_bits<T>(mask_t<T>(~bits_of(x))); });
}
// BSL: bits of a where mask is 1, bits of b where it is 0.
template <class T> inline Vec<T> bsl(const Vec<mask_t<T>>& m, const Vec<T>& a, const Vec<T>& b) noexcept {
  Vec<T> r;
  for (int i = 0; i < Vec<T>::lanes; ++i)
    r.lane[i] = from_bits<T>(mask_t<T>((m.lane[i] & bits_of(a.lane[i])) | (~m.lane[i] & bits_of(b.lane[i]))));
  return r;
}

// SHL #n, 0 <= n < bits.
template <int N, class T> inline Vec<T> shl(const Vec<T>& a) noexcept {
  static_assert(is_int_v<T> && N >= 0 && N < int(8 * sizeof(T)));
  return map1<T>(a, [](T x) { return T(unsigned_t<T>(unsigned_t<T>(x) << N)); });
}
// SSHR/USHR #n, 1 <= n <= bits (n = bits gives the sign fill / zero).
template <int N, class T> inline Vec<T> shr(const Vec<T>& a) noexcept {
  static_assert(is_int_v<T> && N >= 1 && N <= int(8 * sizeof(T)));
  return map1<T>(a, [](T x) { return T(exact_t<T>(x) >> N); });
}
// SRSHR/URSHR #n: (a + 2^(n-1)) >> n computed without overflow.
template <int N, class T> inline Vec<T> rshr(const Vec<T>& a) noexcept {
  static_assert(is_int_v<T> && N >= 1 && N <= int(8 * sizeof(T)));
  return map1<T>(a, [](T x) { return T((exact_t<T>(x) + (exact_t<T>(1) << (N - 1))) >> N); });
}
// SRSRA/USRA-style accumulate: acc + (a >> n) (SSRA/USRA, wrapping).
template <int N, class T> inline Vec<T> sra(const Vec<T>& acc, const Vec<T>& a) noexcept {
  return add(acc, shr<N>(a));
}
// SQSHL/UQSHL #n: saturating left shift.
template <int N, class T> inline Vec<T> qshl(const Vec<T>& a) noexcept {
  static_assert(is_int_v<T> && N >= 0 && N < int(8 * sizeof(T)));
  return map1<T>(a, [](T x) { return saturate<T>(int128(x) * (int128(1) << N)); });
}
// SSHL/USHL by vector: the signed low byte of each count lane shifts left when
// positive and right (arithmetic for signed lanes) when negative; shifts of
// the full width or more give 0 (or the sign fill to the right).
template <class T> inline Vec<T> shl(const Vec<T>& a, const Vec<signed_t<T>>& count) noexcept {
  static_assert(is_int_v<T>);
  constexpr int bits = 8 * sizeof(T);
  Vec<T> r;
  for (int i = 0; i < Vec<T>::lanes; ++i) {
    int s = std::int8_t(std::uint8_t(count.lane[i]));
    T x = a.lane[i];
    if (s >= 0) r.lane[i] = s >= bits ? T(0) : T(unsigned_t<T>(unsigned_t<T>(x) << s));
    else r.lane[i] = T(int128(x) >> (-s >= bits ? bits : -s));
  }
  return r;
}
// SQSHL/UQSHL by vector: as shl by vector, left shifts saturating (a
// non-zero lane shifted by the full width or more gives the bound of its
// sign); right shifts as shl.
template <class T> inline Vec<T> qshl(const Vec<T>& a, const Vec<signed_t<T>>& count) noexcept {
  static_assert(is_int_v<T>);
  constexpr int bits = 8 * sizeof(T);
  Vec<T> r;
  for (int i = 0; i < Vec<T>::lanes; ++i) {
    int s = std::int8_t(std::uint8_t(count.lane[i]));
    T x = a.lane[i];
    if (s >= bits) r.lane[i] = x == 0 ? T(0) : saturate<T>(int128(x) < 0 ? -(int128(1) << 64) : (int128(1) << 64));
    else if (s >= 0) r.lane[i] = saturate<T>(int128(x) * (int128(1) << s));
    else r.lane[i] = T(int128(x) >> (-s >= bits ? bits : -s));
  }
  return r;
}
// SRSHL/URSHL: as shl by vector, right shifts rounding.
template <class T> inline Vec<T> rshl(const Vec<T>& a, const Vec<signed_t<T>>& count) noexcept {
  static_assert(is_int_v<T>);
  constexpr int bits = 8 * sizeof(T);
  Vec<T> r;
  for (int i = 0; i < Vec<T>::lanes; ++i) {
    int s = std::int8_t(std::uint8_t(count.lane[i]));
    T x = a.lane[i];
    if (s >= 0) r.lane[i] = s >= bits ? T(0) : T(unsigned_t<T>(unsigned_t<T>(x) << s));
    else {
      int n = -s > bits ? bits + 1 : -s;
      r.lane[i] = T((int128(x) + (int128(1) << (n - 1))) >> n);
    }
  }
  return r;
}

}  // namespace daxo::simd::emu
