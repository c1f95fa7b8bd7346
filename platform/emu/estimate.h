// Portable model: the reciprocal and reciprocal square-root estimates and
// Newton steps, bit-exact to the Arm definitions (FRECPE, FRSQRTE, FRECPS,
// FRSQRTS, URECPE, URSQRTE), honouring FPCR.FZ and the rounding direction.
#pragma once
#include <array>

#include "platform/emu/arith.h"

namespace daxo::simd::emu {

// RecipEstimate: a in [256, 512) stands for a/512 in [0.5, 1); the result in
// [256, 512) stands for an 8-bit approximation of 512/a... in steps of 1/256.
constexpr unsigned recip_estimate(unsigned a) noexcept {
  a = a * 2 + 1;  // the midpoint of the input interval
  unsigned b = (1u << 19) / a;
  return (b + 1) / 2;
}
// RecipSqrtEstimate: a in [128, 512) stands for a/512 in [0.25, 1).
constexpr unsigned rsqrt_estimate(unsigned a) noexcept {
  if (a < 256) {
    a = a * 2 + 1;
  } else {
    a = (a >> 1) << 1;
    a = (a + 1) * 2;
  }
  std::uint64_t b = 512;
  while (std::uint64_t(a) * (b + 1) * (b + 1) < (std::uint64_t{1} << 28)) ++b;
  return unsigned((b + 1) / 2);
}

// The square-root estimate for every input it is defined on, built at
// compile time from the definition above (which searches step by step and is
// far too slow to run per element).
inline constexpr auto rsqrt_estimate_table = [] {
  std::array<std::uint16_t, 384> t{};
  for (unsigned a = 128; a < 512; ++a) t[a - 128] = std::uint16_t(rsqrt_estimate(a));
  return t;
}();
constexpr unsigned rsqrt_estimate_lookup(unsigned a) noexcept { return rsqrt_estimate_table[a - 128]; }

template <class T> inline constexpr int fp_bits = int(8 * sizeof(T));
template <class T> inline constexpr int exp_bias = (1 << (exp_bits<T> - 1)) - 1;

template <class T> inline T recpe(T x) noexcept {
  using U = mask_t<T>;
  x = flush_in(x);
  const bool sign = sign_of(x);
  if (is_nan_(x)) return quiet(x);
  if (is_inf_(x)) return signed_zero<T>(sign);
  if (is_zero_(x)) return signed_inf<T>(sign);
  const U ax = U(bits_of(x) & ~sign_mask<T>);
  if (ax < (U(1) << (mant_bits<T> - 2))) {  // |x| < 2^-(emax+2): 1/x overflows
    RoundMode m = get_round_mode();
    bool to_inf = m == RoundMode::nearest || (m == RoundMode::up && !sign) || (m == RoundMode::down && sign);
    return to_inf ? signed_inf<T>(sign) : from_bits<T>(U((sign ? sign_mask<T> : 0) | (exp_mask<T> - 1)));
  }
  if constexpr (!std::is_same_v<T, half>) {
    // Under FZ a result that would be subnormal is flushed.
    if (get_flush_to_zero() && ax >= U(U(2 * exp_bias<T> - 1) << mant_bits<T>)) return signed_zero<T>(sign);
  }
  constexpr std::uint64_t m52 = (std::uint64_t{1} << 52) - 1;
  int exp = int(ax >> mant_bits<T>);
  std::uint64_t frac = std::uint64_t(ax & frac_mask<T>) << (52 - mant_bits<T>);
  if (exp == 0) {
    if (!((frac >> 51) & 1)) { exp = -1; frac = (frac << 2) & m52; }
    else frac = (frac << 1) & m52;
  }
  unsigned scaled = 256u | unsigned((frac >> 44) & 0xff);
  int result_exp = 2 * exp_bias<T> - 1 - exp;
  unsigned est = recip_estimate(scaled);
  frac = std::uint64_t(est & 0xff) << 44;
  if (result_exp == 0) {
    frac = (std::uint64_t{1} << 51) | (frac >> 1);
  } else if (result_exp == -1) {
    frac = (std::uint64_t{1} << 50) | (frac >> 2);
    result_exp = 0;
  }
  return from_bits<T>(U((sign ? sign_mask<T> : 0) | (U(result_exp) << mant_bits<T>) | U(frac >> (52 - mant_bits<T>))));
}

template <class T> inline T rsqrte(T x) noexcept {
  using U = mask_t<T>;
  x = flush_in(x);
  const bool sign = sign_of(x);
  if (is_nan_(x)) return quiet(x);
  if (is_zero_(x)) return signed_inf<T>(sign);
  if (sign) return default_nan<T>();
  if (is_inf_(x)) return signed_zero<T>(false);
  constexpr std::uint64_t m52 = (std::uint64_t{1} << 52) - 1;
  const U ax = bits_of(x);
  int exp = int(ax >> mant_bits<T>);
  std::uint64_t frac = std::uint64_t(ax & frac_mask<T>) << (52 - mant_bits<T>);
  if (exp == 0) {
    while (!((frac >> 51) & 1)) { frac = (frac << 1) & m52; --exp; }
    frac = (frac << 1) & m52;
  }
  unsigned scaled = (exp & 1) == 0 ? 256u | unsigned((frac >> 44) & 0xff) : 128u | unsigned((frac >> 45) & 0x7f);
  int result_exp = (3 * exp_bias<T> - 1 - exp) / 2;
  unsigned est = rsqrt_estimate_lookup(scaled);
  return from_bits<T>(U((U(result_exp) << mant_bits<T>) | (U(est & 0xff) << (mant_bits<T> - 8))));
}

// FRECPS: 2 - a*b with one rounding; (0, inf) in either order gives 2.
template <class T> inline T recps(T a, T b) noexcept {
  a = flush_in(a);
  b = flush_in(b);
  if (is_nan_(a) || is_nan_(b)) return process_nans(a, b);
  if ((is_inf_(a) && is_zero_(b)) || (is_zero_(a) && is_inf_(b))) return down<T>(2.0f);
  return fused(neg_(a), b, down<T>(2.0f));
}
// FRSQRTS: (3 - a*b) / 2 with one rounding; (0, inf) in either order gives 1.5.
// The halving is folded into an operand whenever that is exact, so that a
// product near the top of the range cannot overflow before the halving.
template <class T> inline T rsqrts(T a, T b) noexcept {
  a = flush_in(a);
  b = flush_in(b);
  if (is_nan_(a) || is_nan_(b)) return process_nans(a, b);
  if ((is_inf_(a) && is_zero_(b)) || (is_zero_(a) && is_inf_(b))) return down<T>(1.5f);
  if constexpr (std::is_same_v<T, half>) {
    return half_from_double(std::fma(-to_double(a), to_double(b), 3.0) * 0.5);
  } else {
    const T two_min = 2 * std::numeric_limits<T>::min();
    if (std::fabs(b) >= two_min) return std::fma(neg_(a), b * T(0.5), T(1.5));
    if (std::fabs(a) >= two_min) return std::fma(neg_(a) * T(0.5), b, T(1.5));
    return std::fma(neg_(a), b, T(3)) * T(0.5);
  }
}

// URECPE / URSQRTE on unsigned 32-bit fixed-point fractions.
inline std::uint32_t urecpe(std::uint32_t x) noexcept {
  if (!(x >> 31)) return 0xffffffffu;
  return std::uint32_t(recip_estimate(x >> 23) & 0x1ff) << 23;
}
inline std::uint32_t ursqrte(std::uint32_t x) noexcept {
  if (!(x >> 30)) return 0xffffffffu;
  return std::uint32_t(rsqrt_estimate_lookup(x >> 23) & 0x1ff) << 23;
}

template <class T> inline Vec<T> recpe(const Vec<T>& a) noexcept {
  if constexpr (std::is_same_v<T, std::uint32_t>) return map1<T>(a, [](T x) { return emu::urecpe(x); });
  else return map1<T>(a, [](T x) { return emu::recpe(x); });
}
template <class T> inline Vec<T> rsqrte(const Vec<T>& a) noexcept {
  if constexpr (std::is_same_v<T, std::uint32_t>) return map1<T>(a, [](T x) { return emu::ursqrte(x); });
  else return map1<T>(a, [](T x) { return emu::rsqrte(x); });
}
template <class T> inline Vec<T> recps(const Vec<T>& a, const Vec<T>& b) noexcept {
  return map2<T>(a, b, [](T x, T y) { return emu::recps(x, y); });
}
template <class T> inline Vec<T> rsqrts(const Vec<T>& a, const Vec<T>& b) noexcept {
  return map2<T>(a, b, [](T x, T y) { return emu::rsqrts(x, y); });
}
template <class T> inline Vec<T> urecpe(const Vec<T>& a) noexcept { return recpe(a); }
template <class T> inline Vec<T> ursqrte(const Vec<T>& a) noexcept { return rsqrte(a); }

}  // namespace daxo::simd::emu
