// Portable model: arithmetic. Integers wrap unless the name says saturating;
// floating lanes follow IEEE with the Arm rules for NaNs, min/max and zeros.
#pragma once
#include "platform/emu/fp_util.h"

namespace daxo::simd::emu {

__extension__ typedef __int128 int128;

// Exact integer arithmetic type wide enough for any sum/product of two T.
template <class T> using exact_t = std::conditional_t<(sizeof(T) < 4), std::int32_t,
                                   std::conditional_t<(sizeof(T) == 4), std::int64_t, int128>>;

template <class T> inline Vec<T> add(const Vec<T>& a, const Vec<T>& b) noexcept {
  if constexpr (is_float_v<T>)
    return map2<T>(a, b, [](T x, T y) { return down<T>(up(x) + up(y)); });
  else
    return map2<T>(a, b, [](T x, T y) { return T(unsigned_t<T>(unsigned_t<T>(x) + unsigned_t<T>(y))); });
}
template <class T> inline Vec<T> sub(const Vec<T>& a, const Vec<T>& b) noexcept {
  if constexpr (is_float_v<T>)
    return map2<T>(a, b, [](T x, T y) { return down<T>(up(x) - up(y)); });
  else
    return map2<T>(a, b, [](T x, T y) { return T(unsigned_t<T>(unsigned_t<T>(x) - unsigned_t<T>(y))); });
}
template <class T> inline Vec<T> mul(const Vec<T>& a, const Vec<T>& b) noexcept {
  if constexpr (is_float_v<T>)
    return map2<T>(a, b, [](T x, T y) { return down<T>(up(x) * up(y)); });
  else  // promote to avoid signed overflow of int16*int16 -> int
    return map2<T>(a, b, [](T x, T y) {
      using U = std::conditional_t<(sizeof(T) < 4), std::uint32_t, unsigned_t<T>>;
      return T(unsigned_t<T>(U(unsigned_t<T>(x)) * U(unsigned_t<T>(y))));
    });
}
template <class T> inline Vec<T> div(const Vec<T>& a, const Vec<T>& b) noexcept {
  static_assert(is_float_v<T>);
  return map2<T>(a, b, [](T x, T y) { return down<T>(up(x) / up(y)); });
}
template <class T> inline Vec<T> sqrt(const Vec<T>& a) noexcept {
  static_assert(is_float_v<T>);
  return map1<T>(a, [](T x) { return down<T>(std::sqrt(up(x))); });
}
// FNEG / FABS change only the sign bit (NaNs too, no flushing); NEG / ABS wrap.
template <class T> inline Vec<T> neg(const Vec<T>& a) noexcept {
  if constexpr (is_float_v<T>) return map1<T>(a, [](T x) { return neg_(x); });
  else return map1<T>(a, [](T x) { return T(unsigned_t<T>(0u - unsigned_t<T>(x))); });
}
template <class T> inline Vec<T> abs(const Vec<T>& a) noexcept {
  if constexpr (is_float_v<T>) return map1<T>(a, [](T x) { return abs_(x); });
  else if constexpr (std::is_unsigned_v<T>) return a;
  else return map1<T>(a, [](T x) { return x < 0 ? T(unsigned_t<T>(0u - unsigned_t<T>(x))) : x; });
}
// SQABS / SQNEG: saturate the single overflowing case.
template <class T> inline Vec<T> qabs(const Vec<T>& a) noexcept {
  return map1<T>(a, [](T x) { return saturate<T>(x < 0 ? -exact_t<T>(x) : exact_t<T>(x)); });
}
template <class T> inline Vec<T> qneg(const Vec<T>& a) noexcept {
  return map1<T>(a, [](T x) { return saturate<T>(-exact_t<T>(x)); });
}

// FMLA / FMLS: acc ± a*b with a single rounding. FMLS negates the product
// before the fused add (so a NaN's sign is the only difference to fma(-a,b,acc)).
template <class T> inline Vec<T> fmla(const Vec<T>& acc, const Vec<T>& a, const Vec<T>& b) noexcept {
  return map3<T>(acc, a, b, [](T c, T x, T y) { return fused(x, y, c); });
}
template <class T> inline Vec<T> fmls(const Vec<T>& acc, const Vec<T>& a, const Vec<T>& b) noexcept {
  return map3<T>(acc, a, b, [](T c, T x, T y) { return fused(neg_(x), y, c); });
}
// FMUL then FADD / FSUB: two roundings.
template <class T> inline Vec<T> mul_add_unfused(const Vec<T>& acc, const Vec<T>& a, const Vec<T>& b) noexcept {
  return add(acc, mul(a, b));
}
template <class T> inline Vec<T> mul_sub_unfused(const Vec<T>& acc, const Vec<T>& a, const Vec<T>& b) noexcept {
  return sub(acc, mul(a, b));
}
// By element: b's lane I for every lane.
template <int I, class T> inline Vec<T> fmla_lane(const Vec<T>& acc, const Vec<T>& a, const Vec<T>& b) noexcept {
  Vec<T> s;
  for (auto& l : s.lane) l = b.lane[I];
  return fmla(acc, a, s);
}
template <int I, class T> inline Vec<T> fmls_lane(const Vec<T>& acc, const Vec<T>& a, const Vec<T>& b) noexcept {
  Vec<T> s;
  for (auto& l : s.lane) l = b.lane[I];
  return fmls(acc, a, s);
}
template <int I, class T> inline Vec<T> mul_lane(const Vec<T>& a, const Vec<T>& b) noexcept {
  Vec<T> s;
  for (auto& l : s.lane) l = b.lane[I];
  return mul(a, s);
}
// MLA / MLS: integer acc ± a*b, wrapping.
template <class T> inline Vec<T> mla(const Vec<T>& acc, const Vec<T>& a, const Vec<T>& b) noexcept {
  static_assert(is_int_v<T>);
  return add(acc, mul(a, b));
}
template <class T> inline Vec<T> mls(const Vec<T>& acc, const Vec<T>& a, const Vec<T>& b) noexcept {
  static_assert(is_int_v<T>);
  return sub(acc, mul(a, b));
}

// FMAX / FMIN: a NaN operand gives a NaN; max(+0, -0) = +0, min(+0, -0) = -0.
template <class T> inline T fmax_(T x, T y) noexcept {
  x = flush_in(x);
  y = flush_in(y);
  if (is_nan_(x) || is_nan_(y)) return process_nans(x, y);
  if (is_zero_(x) && is_zero_(y)) return sign_of(x) && sign_of(y) ? x : signed_zero<T>(false);
  return up(x) >= up(y) ? x : y;
}
template <class T> inline T fmin_(T x, T y) noexcept {
  x = flush_in(x);
  y = flush_in(y);
  if (is_nan_(x) || is_nan_(y)) return process_nans(x, y);
  if (is_zero_(x) && is_zero_(y)) return sign_of(x) || sign_of(y) ? signed_zero<T>(true) : x;
  return up(x) <= up(y) ? x : y;
}
// FMAXNM / FMINNM: a quiet NaN against a number gives the number; a
// signalling NaN still gives a NaN.
template <class T> inline T fmaxnm_(T x, T y) noexcept {
  if (is_nan_(x) && !is_snan(x) && !is_nan_(y)) return flush_in(y);
  if (is_nan_(y) && !is_snan(y) && !is_nan_(x)) return flush_in(x);
  return fmax_(x, y);
}
template <class T> inline T fminnm_(T x, T y) noexcept {
  if (is_nan_(x) && !is_snan(x) && !is_nan_(y)) return flush_in(y);
  if (is_nan_(y) && !is_snan(y) && !is_nan_(x)) return flush_in(x);
  return fmin_(x, y);
}

template <class T> inline Vec<T> max(const Vec<T>& a, const Vec<T>& b) noexcept {
  if constexpr (is_float_v<T>) return map2<T>(a, b, [](T x, T y) { return fmax_(x, y); });
  else return map2<T>(a, b, [](T x, T y) { return x > y ? x : y; });
}
template <class T> inline Vec<T> min(const Vec<T>& a, const Vec<T>& b) noexcept {
  if constexpr (is_float_v<T>) return map2<T>(a, b, [](T x, T y) { return fmin_(x, y); });
  else return map2<T>(a, b, [](T x, T y) { return x < y ? x : y; });
}
template <class T> inline Vec<T> maxnm(const Vec<T>& a, const Vec<T>& b) noexcept {
  static_assert(is_float_v<T>);
  return map2<T>(a, b, [](T x, T y) { return fmaxnm_(x, y); });
}
template <class T> inline Vec<T> minnm(const Vec<T>& a, const Vec<T>& b) noexcept {
  static_assert(is_float_v<T>);
  return map2<T>(a, b, [](T x, T y) { return fminnm_(x, y); });
}

// SQADD/UQADD, SQSUB/UQSUB.
template <class T> inline Vec<T> adds(const Vec<T>& a, const Vec<T>& b) noexcept {
  return map2<T>(a, b, [](T x, T y) { return saturate<T>(exact_t<T>(x) + exact_t<T>(y)); });
}
template <class T> inline Vec<T> subs(const Vec<T>& a, const Vec<T>& b) noexcept {
  return map2<T>(a, b, [](T x, T y) { return saturate<T>(exact_t<T>(x) - exact_t<T>(y)); });
}
// SHADD/UHADD (a+b)>>1, SRHADD/URHADD (a+b+1)>>1, SHSUB/UHSUB (a-b)>>1, exact.
template <class T> inline Vec<T> hadd(const Vec<T>& a, const Vec<T>& b) noexcept {
  return map2<T>(a, b, [](T x, T y) { return T((exact_t<T>(x) + exact_t<T>(y)) >> 1); });
}
template <class T> inline Vec<T> rhadd(const Vec<T>& a, const Vec<T>& b) noexcept {
  return map2<T>(a, b, [](T x, T y) { return T((exact_t<T>(x) + exact_t<T>(y) + 1) >> 1); });
}
template <class T> inline Vec<T> hsub(const Vec<T>& a, const Vec<T>& b) noexcept {
  return map2<T>(a, b, [](T x, T y) { return T((exact_t<T>(x) - exact_t<T>(y)) >> 1); });
}
// SABD/UABD |a-b| (exact, fits the unsigned range; stored modulo 2^bits);
// FABD |a-b| of the rounded difference.
template <class T> inline Vec<T> abd(const Vec<T>& a, const Vec<T>& b) noexcept {
  if constexpr (is_float_v<T>)
    return map2<T>(a, b, [](T x, T y) { return abs_(down<T>(up(x) - up(y))); });
  else
    return map2<T>(a, b, [](T x, T y) {
      exact_t<T> d = exact_t<T>(x) - exact_t<T>(y);
      return T(unsigned_t<T>(d < 0 ? -d : d));
    });
}
// High half of the exact product of 16-bit lanes: (a*b) >> 16 (SMULL/UMULL
// then SHRN #16; PMULHW/PMULHUW). Never saturates.
template <class T> inline Vec<T> mul_high(const Vec<T>& a, const Vec<T>& b) noexcept {
  static_assert(is_int_v<T> && sizeof(T) == 2);
  return map2<T>(a, b, [](T x, T y) { return T((std::int64_t(x) * std::int64_t(y)) >> 16); });
}
// SQDMULH: (2*a*b) >> bits, saturated; SQRDMULH rounds (adds 2^(bits-1)).
template <class T> inline Vec<T> qdmulh(const Vec<T>& a, const Vec<T>& b) noexcept {
  static_assert(std::is_signed_v<T> && is_int_v<T> && (sizeof(T) == 2 || sizeof(T) == 4));
  return map2<T>(a, b, [](T x, T y) {
    return saturate<T>((2 * int128(x) * int128(y)) >> (8 * sizeof(T)));
  });
}
template <class T> inline Vec<T> qrdmulh(const Vec<T>& a, const Vec<T>& b) noexcept {
  static_assert(std::is_signed_v<T> && is_int_v<T> && (sizeof(T) == 2 || sizeof(T) == 4));
  return map2<T>(a, b, [](T x, T y) {
    int128 p = 2 * int128(x) * int128(y) + (int128(1) << (8 * sizeof(T) - 1));
    return saturate<T>(p >> (8 * sizeof(T)));
  });
}

// ADDP / FADDP: [a0+a1, a2+a3, ..., b0+b1, ...].
template <class T> inline Vec<T> padd(const Vec<T>& a, const Vec<T>& b) noexcept {
  constexpr int n = Vec<T>::lanes;
  Vec<T> x, y;
  for (int i = 0; i < n / 2; ++i) {
    x.lane[i] = a.lane[2 * i];
    y.lane[i] = a.lane[2 * i + 1];
    x.lane[i + n / 2] = b.lane[2 * i];
    y.lane[i + n / 2] = b.lane[2 * i + 1];
  }
  return add(x, y);
}
// Reductions as a pairwise tree (ADDV; for floats the FADDP sequence
// ((a0+a1)+(a2+a3)) + ...; FMAXV/FMINV with the FMAX/FMIN rules).
template <class T> inline T addv(Vec<T> a) noexcept {
  for (int n = Vec<T>::lanes; n > 1; n /= 2) a = padd(a, a);
  return a.lane[0];
}
template <class T> inline T maxv(Vec<T> a) noexcept {
  for (int n = Vec<T>::lanes; n > 1; n /= 2) {
    Vec<T> x = a, y = a;
    for (int i = 0; i < n / 2; ++i) { x.lane[i] = a.lane[i]; y.lane[i] = a.lane[i + n / 2]; }
    a = max(x, y);
  }
  return a.lane[0];
}
template <class T> inline T minv(Vec<T> a) noexcept {
  for (int n = Vec<T>::lanes; n > 1; n /= 2) {
    Vec<T> x = a, y = a;
    for (int i = 0; i < n / 2; ++i) { x.lane[i] = a.lane[i]; y.lane[i] = a.lane[i + n / 2]; }
    a = min(x, y);
  }
  return a.lane[0];
}

// Products of adjacent lane pairs, summed in the wide type (wrapping):
// lane i = a[2i] b[2i] + a[2i+1] b[2i+1]. SMULL + SMULL2 + ADDP on Arm.
template <class T> inline Vec<wide_t<T>> mull_padd(const Vec<T>& a, const Vec<T>& b) noexcept {
  using W = wide_t<T>;
  using UW = std::make_unsigned_t<W>;
  Vec<W> r;
  for (int i = 0; i < Vec<W>::lanes; ++i)
    r.lane[i] = W(UW(W(a.lane[2 * i]) * W(b.lane[2 * i])) + UW(W(a.lane[2 * i + 1]) * W(b.lane[2 * i + 1])));
  return r;
}
// SMULL/UMULL (low halves) and SMULL2/UMULL2 (high halves): exact products.
template <class T> inline Vec<wide_t<T>> mull_lo(const Vec<T>& a, const Vec<T>& b) noexcept {
  Vec<wide_t<T>> r;
  for (int i = 0; i < Vec<wide_t<T>>::lanes; ++i) r.lane[i] = wide_t<T>(wide_t<T>(a.lane[i]) * wide_t<T>(b.lane[i]));
  return r;
}
template <class T> inline Vec<wide_t<T>> mull_hi(const Vec<T>& a, const Vec<T>& b) noexcept {
  constexpr int h = Vec<T>::lanes / 2;
  Vec<wide_t<T>> r;
  for (int i = 0; i < h; ++i) r.lane[i] = wide_t<T>(wide_t<T>(a.lane[i + h]) * wide_t<T>(b.lane[i + h]));
  return r;
}
// SMLAL/UMLAL: acc + widened product, wrapping.
template <class T> inline Vec<wide_t<T>> mlal_lo(const Vec<wide_t<T>>& acc, const Vec<T>& a, const Vec<T>& b) noexcept {
  return add(acc, mull_lo(a, b));
}
template <class T> inline Vec<wide_t<T>> mlal_hi(const Vec<wide_t<T>>& acc, const Vec<T>& a, const Vec<T>& b) noexcept {
  return add(acc, mull_hi(a, b));
}
// SADALP/UADALP: acc + the widened sums of adjacent lane pairs of a, wrapping.
template <class T> inline Vec<wide_t<T>> padal(const Vec<wide_t<T>>& acc, const Vec<T>& a) noexcept {
  Vec<wide_t<T>> r;
  for (int i = 0; i < Vec<wide_t<T>>::lanes; ++i)
    r.lane[i] = wide_t<T>(acc.lane[i] + wide_t<T>(wide_t<T>(a.lane[2 * i]) + wide_t<T>(a.lane[2 * i + 1])));
  return r;
}

}  // namespace daxo::simd::emu
