// x86-64: Vec256<double> in one AVX register.  Each instruction works on the
// two 128-bit halves alike (the in-lane shuffles), so every lane is the one
// of the Vec<double> overloads.
#pragma once
#include "platform/ops/vec256.h"
#include "platform/x86/complex_estimate.h"

namespace daxo::simd {

inline Vec<double> low_half(Vec256<double> a) noexcept { return {_mm256_castpd256_pd128(a.v)}; }
inline Vec<double> high_half(Vec256<double> a) noexcept { return {_mm256_extractf128_pd(a.v, 1)}; }
inline Vec256<double> join(Vec<double> lo, Vec<double> hi) noexcept { return {_mm256_set_m128d(hi.v, lo.v)}; }
inline Vec256<double> load256(const double* p) noexcept { return {_mm256_loadu_pd(p)}; }
inline void store256(double* p, Vec256<double> a) noexcept { _mm256_storeu_pd(p, a.v); }
inline Vec256<double> dup256(double x) noexcept { return {_mm256_set1_pd(x)}; }
inline Vec256<double> add(Vec256<double> a, Vec256<double> b) noexcept { return {_mm256_add_pd(a.v, b.v)}; }
inline Vec256<double> sub(Vec256<double> a, Vec256<double> b) noexcept { return {_mm256_sub_pd(a.v, b.v)}; }
inline Vec256<double> mul(Vec256<double> a, Vec256<double> b) noexcept { return {_mm256_mul_pd(a.v, b.v)}; }
inline Vec256<double> fmla(Vec256<double> acc, Vec256<double> a, Vec256<double> b) noexcept { return {_mm256_fmadd_pd(a.v, b.v, acc.v)}; }
inline Vec256<double> fmls(Vec256<double> acc, Vec256<double> a, Vec256<double> b) noexcept { return {_mm256_fnmadd_pd(a.v, b.v, acc.v)}; }
template <int I> inline Vec256<double> dup_lane(Vec256<double> a) noexcept { return {_mm256_shuffle_pd(a.v, a.v, I * 15)}; }

namespace x86 {
inline __m256d swap_pairs(__m256d b) noexcept { return _mm256_permute_pd(b, 5); }
inline __m256d neg_even_d256() noexcept { return _mm256_setr_pd(-0.0, 0.0, -0.0, 0.0); }
inline __m256d neg_odd_d256() noexcept { return _mm256_setr_pd(0.0, -0.0, 0.0, -0.0); }
}  // namespace x86

template <int Rot> inline Vec256<double> fcmla(Vec256<double> acc, Vec256<double> a, Vec256<double> b) noexcept {
  static_assert(Rot == 0 || Rot == 90 || Rot == 180 || Rot == 270);
  if constexpr (Rot == 0) return {_mm256_fmadd_pd(_mm256_movedup_pd(a.v), b.v, acc.v)};
  if constexpr (Rot == 90) return {_mm256_fmadd_pd(_mm256_unpackhi_pd(a.v, a.v), _mm256_xor_pd(x86::swap_pairs(b.v), x86::neg_even_d256()), acc.v)};
  if constexpr (Rot == 180) return {_mm256_fnmadd_pd(_mm256_movedup_pd(a.v), b.v, acc.v)};
  if constexpr (Rot == 270) return {_mm256_fmadd_pd(_mm256_unpackhi_pd(a.v, a.v), _mm256_xor_pd(x86::swap_pairs(b.v), x86::neg_odd_d256()), acc.v)};
}
template <int Rot> inline Vec256<double> fcadd(Vec256<double> a, Vec256<double> b) noexcept {
  static_assert(Rot == 90 || Rot == 270);
  if constexpr (Rot == 90) return {_mm256_addsub_pd(a.v, x86::swap_pairs(b.v))};
  else return {_mm256_add_pd(a.v, _mm256_xor_pd(x86::swap_pairs(b.v), x86::neg_odd_d256()))};
}

}  // namespace daxo::simd
