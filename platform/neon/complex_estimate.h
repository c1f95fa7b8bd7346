// AArch64: FCMLA / FCADD (Armv8.3) and the estimate instructions.
#pragma once
#include "platform/ops/complex.h"
#include "platform/ops/estimate.h"

namespace daxo::simd {

// Wraps the Armv8.3 complex-arithmetic instructions and the reciprocal and reciprocal-square-root
// estimate and step instructions as overloads on Vec, each one intrinsic on the .v register. The
// complex forms treat a vector as interleaved pairs, with the even lane real and the odd lane
// imaginary. The rotation template argument picks the instruction at compile time, so an
// unsupported angle fails to build. The estimates give a coarse first value, and the step
// functions refine it by Newton-Raphson, estimate first and then one or more steps.
template <int Rot> inline Vec<float> fcmla(Vec<float> acc, Vec<float> a, Vec<float> b) noexcept {
  // A full product takes two calls: with a = 1+2i and b = 3+4i, Rot 0 adds (3, 4) and Rot 90 adds
  // (-8, 6), giving acc + (-5, 10), which is (1+2i)(3+4i); Rot 180 followed by Rot 270 subtracts
  // the same product.
  static_assert(Rot == 0 || Rot == 90 || Rot == 180 || Rot == 270);
  if constexpr (Rot == 0) return {vcmlaq_f32(acc.v, a.v, b.v)};
  if constexpr (Rot == 90) return {vcmlaq_rot90_f32(acc.v, a.v, b.v)};
  if constexpr (Rot == 180) return {vcmlaq_rot180_f32(acc.v, a.v, b.v)};
  if constexpr (Rot == 270) return {vcmlaq_rot270_f32(acc.v, a.v, b.v)};
}
template <int Rot> inline Vec<double> fcmla(Vec<double> acc, Vec<double> a, Vec<double> b) noexcept {
  static_assert(Rot == 0 || Rot == 90 || Rot == 180 || Rot == 270);
  if constexpr (Rot == 0) return {vcmlaq_f64(acc.v, a.v, b.v)};
  if constexpr (Rot == 90) return {vcmlaq_rot90_f64(acc.v, a.v, b.v)};
  if constexpr (Rot == 180) return {vcmlaq_rot180_f64(acc.v, a.v, b.v)};
  if constexpr (Rot == 270) return {vcmlaq_rot270_f64(acc.v, a.v, b.v)};
}
template <int Rot> inline Vec<half> fcmla(Vec<half> acc, Vec<half> a, Vec<half> b) noexcept {
  static_assert(Rot == 0 || Rot == 90 || Rot == 180 || Rot == 270);
  if constexpr (Rot == 0) return {vcmlaq_f16(acc.v, a.v, b.v)};
  if constexpr (Rot == 90) return {vcmlaq_rot90_f16(acc.v, a.v, b.v)};
  if constexpr (Rot == 180) return {vcmlaq_rot180_f16(acc.v, a.v, b.v)};
  if constexpr (Rot == 270) return {vcmlaq_rot270_f16(acc.v, a.v, b.v)};
}
template <int Rot> inline Vec<float> fcadd(Vec<float> a, Vec<float> b) noexcept {
  // Rot 90 returns a + i·b and Rot 270 returns a - i·b: a = (1, 2), b = (3, 4) gives (-3, 5) and
  // (5, -1).
  static_assert(Rot == 90 || Rot == 270);
  if constexpr (Rot == 90) return {vcaddq_rot90_f32(a.v, b.v)};
  else return {vcaddq_rot270_f32(a.v, b.v)};
}
template <int Rot> inline Vec<double> fcadd(Vec<double> a, Vec<double> b) noexcept {
  static_assert(Rot == 90 || Rot == 270);
  if constexpr (Rot == 90) return {vcaddq_rot90_f64(a.v, b.v)};
  else return {vcaddq_rot270_f64(a.v, b.v)};
}

inline Vec<half> recpe(Vec<half> a) noexcept { return {vrecpeq_f16(a.v)}; }
inline Vec<float> recpe(Vec<float> a) noexcept { return {vrecpeq_f32(a.v)}; }
inline Vec<double> recpe(Vec<double> a) noexcept { return {vrecpeq_f64(a.v)}; }
inline Vec<half> rsqrte(Vec<half> a) noexcept { return {vrsqrteq_f16(a.v)}; }
inline Vec<float> rsqrte(Vec<float> a) noexcept { return {vrsqrteq_f32(a.v)}; }
inline Vec<double> rsqrte(Vec<double> a) noexcept { return {vrsqrteq_f64(a.v)}; }
// recps returns 2 - a·b per lane, so x = x * recps(d, x) is one Newton step toward 1/d; rsqrts
// returns (3 - a·b) / 2 for the matching 1/sqrt(d) step.
inline Vec<half> recps(Vec<half> a, Vec<half> b) noexcept { return {vrecpsq_f16(a.v, b.v)}; }
inline Vec<float> recps(Vec<float> a, Vec<float> b) noexcept { return {vrecpsq_f32(a.v, b.v)}; }
inline Vec<double> recps(Vec<double> a, Vec<double> b) noexcept { return {vrecpsq_f64(a.v, b.v)}; }
inline Vec<half> rsqrts(Vec<half> a, Vec<half> b) noexcept { return {vrsqrtsq_f16(a.v, b.v)}; }
inline Vec<float> rsqrts(Vec<float> a, Vec<float> b) noexcept { return {vrsqrtsq_f32(a.v, b.v)}; }
inline Vec<double> rsqrts(Vec<double> a, Vec<double> b) noexcept { return {vrsqrtsq_f64(a.v, b.v)}; }
inline Vec<std::uint32_t> urecpe(Vec<std::uint32_t> a) noexcept { return {vrecpeq_u32(a.v)}; }
inline Vec<std::uint32_t> ursqrte(Vec<std::uint32_t> a) noexcept { return {vrsqrteq_u32(a.v)}; }

}  // namespace daxo::simd
