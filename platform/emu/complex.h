// Portable model: Armv8.3 complex arithmetic on interleaved (re, im) pairs.
#pragma once
#include "platform/emu/arith.h"

namespace daxo::simd::emu {

// FCMLA #rot: for every pair e, with a = (ar, ai), b = (br, bi):
//   rot   0: re += ar*br,     im += ar*bi
//   rot  90: re += ai*(-bi),  im += ai*br
//   rot 180: re += ar*(-br),  im += ar*(-bi)
//   rot 270: re += ai*bi,     im += ai*(-br)
// each a fused multiply-add onto the accumulator lane. fcmla<0> followed by
// fcmla<90> accumulates the full product a*b.
template <int Rot, class T> inline Vec<T> fcmla(const Vec<T>& acc, const Vec<T>& a, const Vec<T>& b) noexcept {
  static_assert(is_float_v<T> && (Rot == 0 || Rot == 90 || Rot == 180 || Rot == 270));
  Vec<T> r;
  for (int e = 0; e < Vec<T>::lanes / 2; ++e) {
    T ar = a.lane[2 * e], ai = a.lane[2 * e + 1], br = b.lane[2 * e], bi = b.lane[2 * e + 1];
    T m_re, x_re, m_im, x_im;  // re += m_re * x_re, im += m_im * x_im
    if constexpr (Rot == 0) { m_re = ar; x_re = br; m_im = ar; x_im = bi; }
    if constexpr (Rot == 90) { m_re = ai; x_re = neg_(bi); m_im = ai; x_im = br; }
    if constexpr (Rot == 180) { m_re = ar; x_re = neg_(br); m_im = ar; x_im = neg_(bi); }
    if constexpr (Rot == 270) { m_re = ai; x_re = bi; m_im = ai; x_im = neg_(br); }
    r.lane[2 * e] = fused(m_re, x_re, acc.lane[2 * e]);
    r.lane[2 * e + 1] = fused(m_im, x_im, acc.lane[2 * e + 1]);
  }
  return r;
}
// FCADD #rot: rot 90 gives a + i*b = (ar - bi, ai + br); rot 270 gives
// a - i*b = (ar + bi, ai - br); one rounding per lane.
template <int Rot, class T> inline Vec<T> fcadd(const Vec<T>& a, const Vec<T>& b) noexcept {
  static_assert(is_float_v<T> && (Rot == 90 || Rot == 270));
  Vec<T> r;
  for (int e = 0; e < Vec<T>::lanes / 2; ++e) {
    T ar = a.lane[2 * e], ai = a.lane[2 * e + 1], br = b.lane[2 * e], bi = b.lane[2 * e + 1];
    T x_re = Rot == 90 ? neg_(bi) : bi, x_im = Rot == 90 ? br : neg_(br);
    r.lane[2 * e] = down<T>(up(ar) + up(x_re));
    r.lane[2 * e + 1] = down<T>(up(ai) + up(x_im));
  }
  return r;
}

}  // namespace daxo::simd::emu
