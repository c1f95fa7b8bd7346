// x86-64: FCMLA / FCADD from FMA and shuffles, and the Arm estimates
// (x86's rcpps/rsqrtps are different approximations and are not used).
#pragma once
#include "platform/ops/complex.h"
#include "platform/ops/estimate.h"
#include "platform/x86/arith.h"

namespace daxo::simd {

namespace x86 {
inline __m128 swap_pairs(__m128 b) noexcept { return _mm_permute_ps(b, _MM_SHUFFLE(2, 3, 0, 1)); }
inline __m128d swap_pairs(__m128d b) noexcept { return _mm_permute_pd(b, 1); }
inline __m128 neg_even() noexcept { return _mm_setr_ps(-0.0f, 0.0f, -0.0f, 0.0f); }
inline __m128 neg_odd() noexcept { return _mm_setr_ps(0.0f, -0.0f, 0.0f, -0.0f); }
inline __m128d neg_even_d() noexcept { return _mm_setr_pd(-0.0, 0.0); }
inline __m128d neg_odd_d() noexcept { return _mm_setr_pd(0.0, -0.0); }
}  // namespace x86

// Each lane is one fused multiply-add onto acc, as FCMLA defines it.
template <int Rot> inline Vec<float> fcmla(Vec<float> acc, Vec<float> a, Vec<float> b) noexcept {
  static_assert(Rot == 0 || Rot == 90 || Rot == 180 || Rot == 270);
  if constexpr (Rot == 0) return {_mm_fmadd_ps(_mm_moveldup_ps(a.v), b.v, acc.v)};
  if constexpr (Rot == 90) return {_mm_fmadd_ps(_mm_movehdup_ps(a.v), _mm_xor_ps(x86::swap_pairs(b.v), x86::neg_even()), acc.v)};
  if constexpr (Rot == 180) return {_mm_fnmadd_ps(_mm_moveldup_ps(a.v), b.v, acc.v)};
  if constexpr (Rot == 270) return {_mm_fmadd_ps(_mm_movehdup_ps(a.v), _mm_xor_ps(x86::swap_pairs(b.v), x86::neg_odd()), acc.v)};
}
template <int Rot> inline Vec<double> fcmla(Vec<double> acc, Vec<double> a, Vec<double> b) noexcept {
  static_assert(Rot == 0 || Rot == 90 || Rot == 180 || Rot == 270);
  if constexpr (Rot == 0) return {_mm_fmadd_pd(_mm_movedup_pd(a.v), b.v, acc.v)};
  if constexpr (Rot == 90) return {_mm_fmadd_pd(_mm_unpackhi_pd(a.v, a.v), _mm_xor_pd(x86::swap_pairs(b.v), x86::neg_even_d()), acc.v)};
  if constexpr (Rot == 180) return {_mm_fnmadd_pd(_mm_movedup_pd(a.v), b.v, acc.v)};
  if constexpr (Rot == 270) return {_mm_fmadd_pd(_mm_unpackhi_pd(a.v, a.v), _mm_xor_pd(x86::swap_pairs(b.v), x86::neg_odd_d()), acc.v)};
}
// FCADD #90 = (ar - bi, ai + br): exactly addsub with b's pairs swapped.
template <int Rot> inline Vec<float> fcadd(Vec<float> a, Vec<float> b) noexcept {
  static_assert(Rot == 90 || Rot == 270);
  if constexpr (Rot == 90) return {_mm_addsub_ps(a.v, x86::swap_pairs(b.v))};
  else return {_mm_add_ps(a.v, _mm_xor_ps(x86::swap_pairs(b.v), x86::neg_odd()))};
}
template <int Rot> inline Vec<double> fcadd(Vec<double> a, Vec<double> b) noexcept {
  static_assert(Rot == 90 || Rot == 270);
  if constexpr (Rot == 90) return {_mm_addsub_pd(a.v, x86::swap_pairs(b.v))};
  else return {_mm_add_pd(a.v, _mm_xor_pd(x86::swap_pairs(b.v), x86::neg_odd_d()))};
}

namespace x86 {
// 8-bit estimate tables indexed by the scaled operand (RecipEstimate for
// 256..511, RecipSqrtEstimate for 128..511), built from the model's definitions.
struct EstimateTables {
  std::int32_t recip[512];
  std::int32_t rsqrt[512];
};
constexpr EstimateTables make_estimate_tables() noexcept {
  EstimateTables t{};
  for (unsigned a = 0; a < 512; ++a) {
    t.recip[a] = a >= 256 ? std::int32_t(emu::recip_estimate(a) & 0xff) : 0;
    t.rsqrt[a] = a >= 128 ? std::int32_t(emu::rsqrt_estimate_lookup(a) & 0xff) : 0;
  }
  return t;
}
inline constexpr EstimateTables estimate_tables = make_estimate_tables();
}  // namespace x86

// Normal inputs whose reciprocal is normal (biased exponent 1..252) take the
// table path; any other lane (zero, subnormal, huge, inf, NaN) sends the
// vector to the model.
inline Vec<float> recpe(Vec<float> a) noexcept {
  __m128i x = _mm_castps_si128(a.v);
  __m128i e = _mm_and_si128(_mm_srli_epi32(x, 23), _mm_set1_epi32(0xff));
  __m128i bad = _mm_or_si128(_mm_cmpeq_epi32(e, _mm_setzero_si128()), _mm_cmpgt_epi32(e, _mm_set1_epi32(252)));
  if (!_mm_testz_si128(bad, bad)) return from_emu(emu::recpe(to_emu(a)));
  __m128i idx = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(x, 15), _mm_set1_epi32(0xff)), _mm_set1_epi32(256));
  __m128i est = _mm_i32gather_epi32(x86::estimate_tables.recip, idx, 4);
  __m128i re = _mm_sub_epi32(_mm_set1_epi32(253), e);
  __m128i sign = _mm_and_si128(x, _mm_set1_epi32(int(0x80000000u)));
  return {_mm_castsi128_ps(_mm_or_si128(sign, _mm_or_si128(_mm_slli_epi32(re, 23), _mm_slli_epi32(est, 15))))};
}
// Positive normal inputs take the table path; the rest go to the model.
inline Vec<float> rsqrte(Vec<float> a) noexcept {
  __m128i x = _mm_castps_si128(a.v);
  __m128i e = _mm_srli_epi32(x, 23);  // includes the sign bit: negative lanes exceed 254
  __m128i bad = _mm_or_si128(_mm_cmpeq_epi32(e, _mm_setzero_si128()), _mm_cmpgt_epi32(e, _mm_set1_epi32(254)));
  if (!_mm_testz_si128(bad, bad)) return from_emu(emu::rsqrte(to_emu(a)));
  __m128i odd = _mm_and_si128(e, _mm_set1_epi32(1));
  // even exponent: 256 | fraction<22:15>; odd: 128 | fraction<22:16>
  __m128i f8 = _mm_and_si128(_mm_srli_epi32(x, 15), _mm_set1_epi32(0xff));
  __m128i idx = _mm_srlv_epi32(_mm_or_si128(f8, _mm_set1_epi32(256)), odd);
  __m128i est = _mm_i32gather_epi32(x86::estimate_tables.rsqrt, idx, 4);
  __m128i re = _mm_srli_epi32(_mm_sub_epi32(_mm_set1_epi32(380), e), 1);
  return {_mm_castsi128_ps(_mm_or_si128(_mm_slli_epi32(re, 23), _mm_slli_epi32(est, 15)))};
}

// Positive normal inputs take the table path lane by lane (two lanes: the
// integer work is cheaper than a gather); any other lane goes to the model.
inline Vec<double> rsqrte(Vec<double> a) noexcept {
  alignas(16) std::uint64_t x[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(x), _mm_castpd_si128(a.v));
  const std::uint64_t e0 = x[0] >> 52, e1 = x[1] >> 52;  // the sign bit makes negative lanes exceed 2046
  if (e0 == 0 || e0 > 2046 || e1 == 0 || e1 > 2046) return from_emu(emu::rsqrte(to_emu(a)));
  for (int i = 0; i < 2; ++i) {
    const std::uint64_t e = x[i] >> 52;
    // even exponent: 256 | fraction<51:44>; odd: 128 | fraction<51:45>
    const unsigned idx = (256u | unsigned((x[i] >> 44) & 0xff)) >> (e & 1);
    const std::uint64_t est = std::uint64_t(x86::estimate_tables.rsqrt[idx]);
    x[i] = (((3068 - e) >> 1) << 52) | (est << 44);
  }
  return {_mm_castsi128_pd(_mm_load_si128(reinterpret_cast<const __m128i*>(x)))};
}

namespace x86 {
// Lanes where one operand is (or reads as) zero and the other is infinite.
inline __m128 zero_times_inf(__m128 a, __m128 b) noexcept {
  __m128 inf = _mm_set1_ps(__builtin_inff());
  __m128 za = _mm_cmp_ps(a, _mm_setzero_ps(), _CMP_EQ_OQ), zb = _mm_cmp_ps(b, _mm_setzero_ps(), _CMP_EQ_OQ);
  __m128 ia = _mm_cmp_ps(abs(Vec<float>{a}).v, inf, _CMP_EQ_OQ), ib = _mm_cmp_ps(abs(Vec<float>{b}).v, inf, _CMP_EQ_OQ);
  return _mm_or_ps(_mm_and_ps(za, ib), _mm_and_ps(ia, zb));
}
inline __m128d zero_times_inf(__m128d a, __m128d b) noexcept {
  __m128d inf = _mm_set1_pd(__builtin_inf());
  __m128d za = _mm_cmp_pd(a, _mm_setzero_pd(), _CMP_EQ_OQ), zb = _mm_cmp_pd(b, _mm_setzero_pd(), _CMP_EQ_OQ);
  __m128d ia = _mm_cmp_pd(abs(Vec<double>{a}).v, inf, _CMP_EQ_OQ), ib = _mm_cmp_pd(abs(Vec<double>{b}).v, inf, _CMP_EQ_OQ);
  return _mm_or_pd(_mm_and_pd(za, ib), _mm_and_pd(ia, zb));
}
}  // namespace x86

inline Vec<float> recps(Vec<float> a, Vec<float> b) noexcept {
  __m128 r = _mm_fnmadd_ps(a.v, b.v, _mm_set1_ps(2.0f));
  __m128 inf = _mm_set1_ps(__builtin_inff());
  // Common case: both operands finite, so no 0 * inf lane.
  if (_mm_movemask_ps(_mm_and_ps(_mm_cmp_ps(abs(a).v, inf, _CMP_LT_OQ), _mm_cmp_ps(abs(b).v, inf, _CMP_LT_OQ))) == 0xf)
    return {r};
  return {_mm_blendv_ps(r, _mm_set1_ps(2.0f), x86::zero_times_inf(a.v, b.v))};
}
inline Vec<double> recps(Vec<double> a, Vec<double> b) noexcept {
  __m128d r = _mm_fnmadd_pd(a.v, b.v, _mm_set1_pd(2.0));
  return {_mm_blendv_pd(r, _mm_set1_pd(2.0), x86::zero_times_inf(a.v, b.v))};
}
// (3 - a*b) / 2 with one rounding: the halving goes into b, or else into a,
// whichever is exact (see the model).
inline Vec<float> rsqrts(Vec<float> a, Vec<float> b) noexcept {
  __m128 half = _mm_set1_ps(0.5f), lim = _mm_set1_ps(2 * std::numeric_limits<float>::min());
  __m128 r1 = _mm_fnmadd_ps(a.v, _mm_mul_ps(b.v, half), _mm_set1_ps(1.5f));
  // Common case: b normal and finite (halving b is exact), a finite.
  __m128 inf = _mm_set1_ps(__builtin_inff()), ab = abs(b).v;
  __m128 ok = _mm_and_ps(_mm_and_ps(_mm_cmp_ps(ab, lim, _CMP_GE_OQ), _mm_cmp_ps(ab, inf, _CMP_LT_OQ)),
                         _mm_cmp_ps(abs(a).v, inf, _CMP_LT_OQ));
  if (_mm_movemask_ps(ok) == 0xf) return {r1};
  __m128 r2 = _mm_fnmadd_ps(_mm_mul_ps(a.v, half), b.v, _mm_set1_ps(1.5f));
  __m128 r3 = _mm_mul_ps(_mm_fnmadd_ps(a.v, b.v, _mm_set1_ps(3.0f)), half);
  __m128 r = _mm_blendv_ps(r3, r2, _mm_cmp_ps(abs(a).v, lim, _CMP_GE_OQ));
  r = _mm_blendv_ps(r, r1, _mm_cmp_ps(abs(b).v, lim, _CMP_GE_OQ));
  r = _mm_blendv_ps(r, _mm_set1_ps(1.5f), x86::zero_times_inf(a.v, b.v));
  return {_mm_blendv_ps(r, _mm_add_ps(a.v, b.v), _mm_cmp_ps(a.v, b.v, _CMP_UNORD_Q))};
}
inline Vec<double> rsqrts(Vec<double> a, Vec<double> b) noexcept {
  __m128d half = _mm_set1_pd(0.5), lim = _mm_set1_pd(2 * std::numeric_limits<double>::min());
  __m128d r1 = _mm_fnmadd_pd(a.v, _mm_mul_pd(b.v, half), _mm_set1_pd(1.5));
  __m128d r2 = _mm_fnmadd_pd(_mm_mul_pd(a.v, half), b.v, _mm_set1_pd(1.5));
  __m128d r3 = _mm_mul_pd(_mm_fnmadd_pd(a.v, b.v, _mm_set1_pd(3.0)), half);
  __m128d r = _mm_blendv_pd(r3, r2, _mm_cmp_pd(abs(a).v, lim, _CMP_GE_OQ));
  r = _mm_blendv_pd(r, r1, _mm_cmp_pd(abs(b).v, lim, _CMP_GE_OQ));
  r = _mm_blendv_pd(r, _mm_set1_pd(1.5), x86::zero_times_inf(a.v, b.v));
  return {_mm_blendv_pd(r, _mm_add_pd(a.v, b.v), _mm_cmp_pd(a.v, b.v, _CMP_UNORD_Q))};
}

}  // namespace daxo::simd
