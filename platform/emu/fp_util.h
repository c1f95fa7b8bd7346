// Scalar helpers of the portable model: IEEE bit fields, NaN rules of the
// Arm architecture, and element-wise lane loops.
#pragma once
#include <bit>
#include <cmath>

#include "platform/types.h"

namespace daxo::simd::emu {

template <class T> inline mask_t<T> bits_of(T x) noexcept { return std::bit_cast<mask_t<T>>(x); }
template <class T> inline T from_bits(mask_t<T> b) noexcept { return std::bit_cast<T>(b); }

template <class T> inline constexpr int mant_bits = std::is_same_v<T, half> ? 10 : std::numeric_limits<T>::digits - 1;
template <class T> inline constexpr int exp_bits = int(sizeof(T) * 8) - 1 - mant_bits<T>;
template <class T> inline constexpr mask_t<T> sign_mask = mask_t<T>(mask_t<T>(1) << (sizeof(T) * 8 - 1));
template <class T> inline constexpr mask_t<T> exp_mask = mask_t<T>(((mask_t<T>(1) << exp_bits<T>) - 1) << mant_bits<T>);
template <class T> inline constexpr mask_t<T> frac_mask = mask_t<T>((mask_t<T>(1) << mant_bits<T>) - 1);
template <class T> inline constexpr mask_t<T> quiet_bit = mask_t<T>(mask_t<T>(1) << (mant_bits<T> - 1));

template <class T> inline bool is_nan_(T x) noexcept { return mask_t<T>(bits_of(x) & ~sign_mask<T>) > exp_mask<T>; }
template <class T> inline bool is_snan(T x) noexcept { return is_nan_(x) && !(bits_of(x) & quiet_bit<T>); }
template <class T> inline bool is_inf_(T x) noexcept { return mask_t<T>(bits_of(x) & ~sign_mask<T>) == exp_mask<T>; }
template <class T> inline bool is_zero_(T x) noexcept { return mask_t<T>(bits_of(x) & ~sign_mask<T>) == 0; }
template <class T> inline bool is_subnormal_(T x) noexcept {
  mask_t<T> a = mask_t<T>(bits_of(x) & ~sign_mask<T>);
  return a != 0 && a < (mask_t<T>(1) << mant_bits<T>);
}
template <class T> inline bool sign_of(T x) noexcept { return (bits_of(x) & sign_mask<T>) != 0; }
template <class T> inline T quiet(T x) noexcept { return from_bits<T>(mask_t<T>(bits_of(x) | quiet_bit<T>)); }
template <class T> inline T default_nan() noexcept { return from_bits<T>(mask_t<T>(exp_mask<T> | quiet_bit<T>)); }
template <class T> inline T signed_zero(bool neg) noexcept { return from_bits<T>(neg ? sign_mask<T> : mask_t<T>(0)); }
template <class T> inline T signed_inf(bool neg) noexcept { return from_bits<T>(mask_t<T>((neg ? sign_mask<T> : 0) | exp_mask<T>)); }
template <class T> inline T neg_(T x) noexcept { return from_bits<T>(mask_t<T>(bits_of(x) ^ sign_mask<T>)); }
template <class T> inline T abs_(T x) noexcept { return from_bits<T>(mask_t<T>(bits_of(x) & ~sign_mask<T>)); }

// FPProcessNaNs: the first signalling NaN (made quiet), else the first quiet NaN.
template <class T> inline T process_nans(T a, T b) noexcept {
  if (is_snan(a)) return quiet(a);
  if (is_snan(b)) return quiet(b);
  if (is_nan_(a)) return a;
  return quiet(b);
}

// FPUnpack under FPCR.FZ: subnormal single and double inputs read as zero of
// the same sign (half precision is governed by FZ16, which stays clear).
template <class T> inline T flush_in(T x) noexcept {
  if constexpr (std::is_same_v<T, half>) {
    return x;
  } else {
    if (is_subnormal_(x) && get_flush_to_zero()) return signed_zero<T>(sign_of(x));
    return x;
  }
}

// Arithmetic type of a lane: half is computed through float, the rest as is.
template <class T> using calc_t = std::conditional_t<std::is_same_v<T, half>, float, T>;
template <class T> inline calc_t<T> up(T x) noexcept {
  if constexpr (std::is_same_v<T, half>) return to_float(x); else return x;
}
template <class T, class C> inline T down(C x) noexcept {
  if constexpr (std::is_same_v<T, half>) return half_from_float(float(x)); else return T(x);
}
// Fused a*b + c with one rounding to T.
template <class T> inline T fused(T a, T b, T c) noexcept {
  if constexpr (std::is_same_v<T, half>)
    return half_from_double(std::fma(to_double(a), to_double(b), to_double(c)));
  else
    return std::fma(a, b, c);
}

// ---- lane loops ---------------------------------------------------------------

template <class R, class T, class F>
inline Vec<R> map1(const Vec<T>& a, F f) {
  static_assert(Vec<R>::lanes == Vec<T>::lanes);
  Vec<R> r;
  for (int i = 0; i < Vec<T>::lanes; ++i) r.lane[i] = f(a.lane[i]);
  return r;
}
template <class R, class T, class F>
inline Vec<R> map2(const Vec<T>& a, const Vec<T>& b, F f) {
  Vec<R> r;
  for (int i = 0; i < Vec<T>::lanes; ++i) r.lane[i] = f(a.lane[i], b.lane[i]);
  return r;
}
template <class R, class T, class F>
inline Vec<R> map3(const Vec<T>& a, const Vec<T>& b, const Vec<T>& c, F f) {
  Vec<R> r;
  for (int i = 0; i < Vec<T>::lanes; ++i) r.lane[i] = f(a.lane[i], b.lane[i], c.lane[i]);
  return r;
}

// Saturates an exact wide value to the range of T.
template <class T, class W> inline T saturate(W x) noexcept {
  if (x < W(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (x > W(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return T(x);
}

}  // namespace daxo::simd::emu
