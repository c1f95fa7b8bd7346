// Portable model: conversions with the Advanced SIMD rules: float -> integer
// saturates, NaN gives 0; integer -> float rounds in the current direction
// (nearest-even by default); float <-> narrower float rounds once.
#pragma once
#include "platform/emu/load_store.h"

namespace daxo::simd::emu {

// Round to an integral value of the same type (FRINTN/A/Z/M/P/X).
// Zero results keep the sign of the input; NaNs come back quiet.
enum class Rint { nearest_even, away, zero, down, up, current };

template <class C> inline C round_integral(C x, Rint r) noexcept {
  switch (r) {
    case Rint::nearest_even:
      if constexpr (std::is_same_v<C, float>) return __builtin_roundevenf(x); else return __builtin_roundeven(x);
    case Rint::away: return std::round(x);
    case Rint::zero: return std::trunc(x);
    case Rint::down: return std::floor(x);
    case Rint::up: return std::ceil(x);
    case Rint::current: return std::nearbyint(x);
  }
  return x;
}

template <class T> inline T rint_lane(T x, Rint r) noexcept {
  x = flush_in(x);
  if (is_nan_(x)) return quiet(x);
  return down<T>(round_integral(up(x), r));
}
template <class T> inline Vec<T> rint_n(const Vec<T>& a) noexcept { return map1<T>(a, [](T x) { return rint_lane(x, Rint::nearest_even); }); }
template <class T> inline Vec<T> rint_a(const Vec<T>& a) noexcept { return map1<T>(a, [](T x) { return rint_lane(x, Rint::away); }); }
template <class T> inline Vec<T> rint_z(const Vec<T>& a) noexcept { return map1<T>(a, [](T x) { return rint_lane(x, Rint::zero); }); }
template <class T> inline Vec<T> rint_m(const Vec<T>& a) noexcept { return map1<T>(a, [](T x) { return rint_lane(x, Rint::down); }); }
template <class T> inline Vec<T> rint_p(const Vec<T>& a) noexcept { return map1<T>(a, [](T x) { return rint_lane(x, Rint::up); }); }
template <class T> inline Vec<T> rint_x(const Vec<T>& a) noexcept { return map1<T>(a, [](T x) { return rint_lane(x, Rint::current); }); }

// FCVT{N,A,Z,M,P}{S,U}: round as named, then saturate; NaN gives 0.
// `v` is already integral (or infinite); the bounds are powers of two, so
// every comparison below is exact in double.
template <class I> inline I saturate_integral(double v) noexcept {
  constexpr int bits = int(8 * sizeof(I)) - (std::is_signed_v<I> ? 1 : 0);
  const double lim = std::ldexp(1.0, bits);  // max + 1
  if (v >= lim) return std::numeric_limits<I>::max();
  if (std::is_signed_v<I> ? v < -lim : v < 0) return std::numeric_limits<I>::min();
  if constexpr (std::is_signed_v<I>) return I(std::int64_t(v));
  else return I(std::uint64_t(v));
}
template <class I, class T> inline I cvt_lane(T x, Rint r) noexcept {
  static_assert(sizeof(I) == sizeof(T) && is_int_v<I> && is_float_v<T>);
  x = flush_in(x);
  if (is_nan_(x)) return I(0);
  return saturate_integral<I>(double(round_integral(up(x), r)));
}
template <class I, class T>
using cvt_result_t = std::conditional_t<std::is_void_v<I>, signed_t<T>, I>;

template <class I = void, class T> inline Vec<cvt_result_t<I, T>> cvt_rn(const Vec<T>& a) noexcept {
  return map1<cvt_result_t<I, T>>(a, [](T x) { return cvt_lane<cvt_result_t<I, T>>(x, Rint::nearest_even); });
}
template <class I = void, class T> inline Vec<cvt_result_t<I, T>> cvt_ra(const Vec<T>& a) noexcept {
  return map1<cvt_result_t<I, T>>(a, [](T x) { return cvt_lane<cvt_result_t<I, T>>(x, Rint::away); });
}
template <class I = void, class T> inline Vec<cvt_result_t<I, T>> cvt_rz(const Vec<T>& a) noexcept {
  return map1<cvt_result_t<I, T>>(a, [](T x) { return cvt_lane<cvt_result_t<I, T>>(x, Rint::zero); });
}
template <class I = void, class T> inline Vec<cvt_result_t<I, T>> cvt_rm(const Vec<T>& a) noexcept {
  return map1<cvt_result_t<I, T>>(a, [](T x) { return cvt_lane<cvt_result_t<I, T>>(x, Rint::down); });
}
template <class I = void, class T> inline Vec<cvt_result_t<I, T>> cvt_rp(const Vec<T>& a) noexcept {
  return map1<cvt_result_t<I, T>>(a, [](T x) { return cvt_lane<cvt_result_t<I, T>>(x, Rint::up); });
}
// FCVTZS/FCVTZU #fbits: x * 2^fbits (exact) toward zero, saturated.
template <int Fbits, class I = void, class T> inline Vec<cvt_result_t<I, T>> cvt_rz_fixed(const Vec<T>& a) noexcept {
  static_assert(Fbits >= 1 && Fbits <= int(8 * sizeof(T)));
  return map1<cvt_result_t<I, T>>(a, [](T x) {
    x = flush_in(x);
    if (is_nan_(x)) return cvt_result_t<I, T>(0);
    return saturate_integral<cvt_result_t<I, T>>(std::trunc(std::ldexp(double(up(x)), Fbits)));
  });
}

// SCVTF/UCVTF: integer to the float type of the same width, current direction.
template <class I> inline Vec<float_t_of<I>> cvt_fp(const Vec<I>& a) noexcept {
  using F = float_t_of<I>;
  return map1<F>(a, [](I x) {
    if constexpr (std::is_same_v<F, half>) return half_from_float(float(x));  // int16 is exact in float
    else return F(x);
  });
}
// SCVTF/UCVTF #fbits: x / 2^fbits, one rounding.
template <int Fbits, class I> inline Vec<float_t_of<I>> cvt_fp_fixed(const Vec<I>& a) noexcept {
  using F = float_t_of<I>;
  static_assert(!std::is_same_v<F, half>);
  return map1<F>(a, [](I x) { return std::ldexp(F(x), -Fbits); });
}

// FCVTL/FCVTL2: exact widening of the low / high half (half->float, float->double).
template <class T> using fwide_t = std::conditional_t<std::is_same_v<T, half>, float, double>;
template <class T> inline fwide_t<T> widen_fp(T x) noexcept {
  x = flush_in(x);
  if constexpr (std::is_same_v<T, half>) return to_float(x);
  else return is_nan_(x) ? double(quiet(x)) : double(x);
}
template <class T> inline Vec<fwide_t<T>> cvt_lo(const Vec<T>& a) noexcept {
  Vec<fwide_t<T>> r;
  for (int i = 0; i < Vec<fwide_t<T>>::lanes; ++i) r.lane[i] = widen_fp(a.lane[i]);
  return r;
}
template <class T> inline Vec<fwide_t<T>> cvt_hi(const Vec<T>& a) noexcept {
  Vec<fwide_t<T>> r;
  for (int i = 0; i < Vec<fwide_t<T>>::lanes; ++i) r.lane[i] = widen_fp(a.lane[i + Vec<fwide_t<T>>::lanes]);
  return r;
}

// SXTL + SCVTF: the low (high) two 32-bit lanes as doubles, exactly.
inline Vec<double> cvt_fp_lo(const Vec<std::int32_t>& a) noexcept {
  Vec<double> r;
  for (int i = 0; i < 2; ++i) r.lane[i] = double(a.lane[i]);
  return r;
}
inline Vec<double> cvt_fp_hi(const Vec<std::int32_t>& a) noexcept {
  Vec<double> r;
  for (int i = 0; i < 2; ++i) r.lane[i] = double(a.lane[i + 2]);
  return r;
}
// FCVTZS to 64 bits, then SQXTN / SQXTN2: each double toward zero, NaN 0,
// saturated to the 32-bit range; lanes 0, 1 from lo, 2, 3 from hi.
inline Vec<std::int32_t> cvt_rz_narrow(const Vec<double>& lo, const Vec<double>& hi) noexcept {
  const Vec<std::int64_t> a = emu::cvt_rz<std::int64_t>(lo), b = emu::cvt_rz<std::int64_t>(hi);
  auto sat = [](std::int64_t x) { return std::int32_t(x < INT32_MIN ? INT32_MIN : (x > INT32_MAX ? INT32_MAX : x)); };
  Vec<std::int32_t> r;
  for (int i = 0; i < 2; ++i) r.lane[i] = sat(a.lane[i]), r.lane[i + 2] = sat(b.lane[i]);
  return r;
}

// FCVTN/FCVTN2: one rounding to the narrower float (float->half, double->float)
// in the given direction; the result fills the low half.
template <class T> using fnarrow_t = std::conditional_t<std::is_same_v<T, float>, half, float>;
template <class T> inline fnarrow_t<T> narrow_fp(T x, RoundMode m) noexcept {
  x = flush_in(x);
  if constexpr (std::is_same_v<T, float>) {
    return half_from_float(x, m);
  } else {
    if (is_nan_(x)) return float(quiet(x));
    ScopedRoundMode guard(m);
    volatile double v = x;  // keep the conversion inside the guarded region
    return float(v);
  }
}
template <class T> inline Vec<fnarrow_t<T>> cvt_narrow(const Vec<T>& a, RoundMode m) noexcept {
  Vec<fnarrow_t<T>> r = emu::zero<fnarrow_t<T>>();
  for (int i = 0; i < Vec<T>::lanes; ++i) r.lane[i] = narrow_fp(a.lane[i], m);
  return r;
}
template <class T> inline Vec<fnarrow_t<T>> cvt_narrow(const Vec<T>& a) noexcept { return cvt_narrow(a, get_round_mode()); }
template <class T> inline Vec<fnarrow_t<T>> cvt_narrow_hi(Vec<fnarrow_t<T>> lo, const Vec<T>& a) noexcept {
  Vec<fnarrow_t<T>> n = cvt_narrow(a);
  for (int i = 0; i < Vec<T>::lanes; ++i) lo.lane[i + Vec<T>::lanes] = n.lane[i];
  return lo;
}

}  // namespace daxo::simd::emu
