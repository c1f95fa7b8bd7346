// IEEE binary16 value type and its exact conversions.
//
// `half` is plain 16-bit storage. Arithmetic on it follows the AArch64
// half-precision instructions: each operation is computed as if exactly and
// rounded once to binary16 in the current rounding direction. The software
// model computes through float (add, sub, mul, div, sqrt: binary32 has
// 24 >= 2*11+2 significand bits, so rounding to float first and then to half
// gives the correctly rounded half) and through double for the fused
// multiply-add. Half-precision arithmetic never flushes subnormals: Arm
// controls that with FPCR.FZ16, which this system leaves clear.
#pragma once
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/fpcr.h"

namespace daxo::simd {

struct half {
  std::uint16_t bits;
  static constexpr half from_bits(std::uint16_t b) noexcept { return half{b}; }
};
static_assert(sizeof(half) == 2);

namespace detail {

// Rounds (-1)^sign * mant * 2^exp2 (mant != 0) to binary16 bits.
inline std::uint16_t round_to_half_bits(bool sign, std::uint64_t mant, int exp2,
                                        RoundMode mode) noexcept {
  const std::uint16_t s = sign ? 0x8000 : 0;
  // Normalise so that the value is m * 2^e with 2^63 <= m < 2^64.
  int lz = std::countl_zero(mant);
  mant <<= lz;
  exp2 -= lz;
  int top = exp2 + 63;  // value in [2^top, 2^(top+1))
  auto overflow = [&]() -> std::uint16_t {
    bool to_inf = mode == RoundMode::nearest || (mode == RoundMode::up && !sign) ||
                  (mode == RoundMode::down && sign);
    return s | (to_inf ? 0x7c00 : 0x7bff);
  };
  if (top > 15) return overflow();
  // Quantum of the result: 2^(top-10) for normals, 2^-24 below 2^-14.
  int q = (top < -14 ? -14 : top) - 10;
  int shift = q - exp2;  // >= 53 - ... always positive here
  std::uint64_t kept, rem, halfway;
  bool rem_nonzero;
  if (shift >= 64) {
    kept = 0;
    rem_nonzero = true;
    // value < 2^q: compare with the halfway point 2^(q-1).
    bool above_half = shift == 64 ? mant > (std::uint64_t{1} << 63) : false;
    bool at_half = shift == 64 && mant == (std::uint64_t{1} << 63);
    rem = above_half ? 2 : (at_half ? 1 : 0);
    halfway = 1;
  } else {
    kept = mant >> shift;
    rem = mant & ((std::uint64_t{1} << shift) - 1);
    halfway = std::uint64_t{1} << (shift - 1);
    rem_nonzero = rem != 0;
  }
  bool up = false;
  switch (mode) {
    case RoundMode::nearest: up = rem > halfway || (rem == halfway && (kept & 1)); break;
    case RoundMode::up: up = rem_nonzero && !sign; break;
    case RoundMode::down: up = rem_nonzero && sign; break;
    case RoundMode::toward_zero: break;
  }
  kept += up;
  // kept * 2^q: the encoding is continuous from subnormals into normals, and
  // a carry out of the significand moves into the exponent field.
  std::uint32_t bits = top < -14 ? std::uint32_t(kept)
                                 : (std::uint32_t(top + 14) << 10) + std::uint32_t(kept);
  if (bits >= 0x7c00) return overflow();
  return std::uint16_t(s | bits);
}

template <class F, class U>
inline std::uint16_t float_to_half_bits(F f, RoundMode mode) noexcept {
  constexpr int mbits = std::numeric_limits<F>::digits - 1;
  constexpr int ebits = int(sizeof(F) * 8) - 1 - mbits;
  constexpr int bias = (1 << (ebits - 1)) - 1;
  U x = std::bit_cast<U>(f);
  bool sign = (x >> (sizeof(F) * 8 - 1)) != 0;
  U ax = x & ~(U(1) << (sizeof(F) * 8 - 1));
  U inf = U((U(1) << ebits) - 1) << mbits;
  std::uint16_t s = sign ? 0x8000 : 0;
  if (ax > inf)  // NaN: quiet, keep the top payload bits
    return std::uint16_t(s | 0x7e00 | std::uint16_t((ax >> (mbits - 10)) & 0x3ff));
  if (ax == inf) return s | 0x7c00;
  if (ax == 0) return s;
  int be = int(ax >> mbits);
  U m = ax & ((U(1) << mbits) - 1);
  if (be) m |= U(1) << mbits;
  int e = (be ? be : 1) - bias - mbits;
  return round_to_half_bits(sign, std::uint64_t(m), e, mode);
}

}  // namespace detail

// Exact widening.
inline float to_float(half h) noexcept {
  std::uint32_t s = std::uint32_t(h.bits & 0x8000) << 16;
  std::uint32_t e = (h.bits >> 10) & 0x1f, m = h.bits & 0x3ffu;
  if (e == 31)  // infinity, or NaN made quiet with its payload kept
    return std::bit_cast<float>(s | 0x7f800000u | (m << 13) | (m ? 0x00400000u : 0u));
  if (e == 0) {
    float v = float(m) * 0x1p-24f;  // exact
    return s ? -v : v;
  }
  return std::bit_cast<float>(s | ((e + 112) << 23) | (m << 13));
}

inline double to_double(half h) noexcept { return double(to_float(h)); }

// Narrowing with one rounding in the given direction (or the thread's current
// direction). NaNs stay NaN (quiet), infinities stay infinite; overflow gives
// infinity or the largest finite value as the direction says.
inline half half_from_float(float f, RoundMode mode) noexcept {
  return half{detail::float_to_half_bits<float, std::uint32_t>(f, mode)};
}
inline half half_from_float(float f) noexcept { return half_from_float(f, get_round_mode()); }
inline half half_from_double(double d, RoundMode mode) noexcept {
  return half{detail::float_to_half_bits<double, std::uint64_t>(d, mode)};
}
inline half half_from_double(double d) noexcept { return half_from_double(d, get_round_mode()); }

inline bool is_nan(half h) noexcept { return (h.bits & 0x7fff) > 0x7c00; }

// Scalar arithmetic, each rounded once in the current direction.
inline half add(half a, half b) noexcept { return half_from_float(to_float(a) + to_float(b)); }
inline half sub(half a, half b) noexcept { return half_from_float(to_float(a) - to_float(b)); }
inline half mul(half a, half b) noexcept { return half_from_float(to_float(a) * to_float(b)); }
inline half div(half a, half b) noexcept { return half_from_float(to_float(a) / to_float(b)); }
inline half sqrt(half a) noexcept { return half_from_float(std::sqrt(to_float(a))); }
// acc + a*b and acc - a*b with a single rounding (the double fma is exact
// enough: its one rounding cannot move the result across a half boundary).
inline half fmla(half acc, half a, half b) noexcept {
  return half_from_double(std::fma(to_double(a), to_double(b), to_double(acc)));
}
inline half fmls(half acc, half a, half b) noexcept {
  return half_from_double(std::fma(-to_double(a), to_double(b), to_double(acc)));
}
inline half neg(half a) noexcept { return half{std::uint16_t(a.bits ^ 0x8000)}; }
inline half abs(half a) noexcept { return half{std::uint16_t(a.bits & 0x7fff)}; }

}  // namespace daxo::simd
