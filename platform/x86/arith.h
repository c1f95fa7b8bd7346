// x86-64: arithmetic. IEEE add/sub/mul/div/sqrt and FMA are the same
// operations as on Arm; min/max are corrected for NaNs and signed zeros.
#pragma once
#include <cstdint>
#include "platform/ops/arith.h"
#include "platform/x86/load_store.h"

namespace daxo::simd {

// Each floating-point lane maps to one SSE instruction rounded under the current MXCSR mode, so a
// result lane depends only on the two lanes at the same index.
inline Vec<float> add(Vec<float> a, Vec<float> b) noexcept { return {_mm_add_ps(a.v, b.v)}; }
inline Vec<double> add(Vec<double> a, Vec<double> b) noexcept { return {_mm_add_pd(a.v, b.v)}; }
inline Vec<float> sub(Vec<float> a, Vec<float> b) noexcept { return {_mm_sub_ps(a.v, b.v)}; }
inline Vec<double> sub(Vec<double> a, Vec<double> b) noexcept { return {_mm_sub_pd(a.v, b.v)}; }
inline Vec<float> mul(Vec<float> a, Vec<float> b) noexcept { return {_mm_mul_ps(a.v, b.v)}; }
inline Vec<double> mul(Vec<double> a, Vec<double> b) noexcept { return {_mm_mul_pd(a.v, b.v)}; }
inline Vec<float> div(Vec<float> a, Vec<float> b) noexcept { return {_mm_div_ps(a.v, b.v)}; }
inline Vec<double> div(Vec<double> a, Vec<double> b) noexcept { return {_mm_div_pd(a.v, b.v)}; }
inline Vec<float> sqrt(Vec<float> a) noexcept { return {_mm_sqrt_ps(a.v)}; }
inline Vec<double> sqrt(Vec<double> a) noexcept { return {_mm_sqrt_pd(a.v)}; }
// XOR with -0.0 flips only the sign bit, so neg(+0) is -0 and a NaN keeps its payload; computing 0
// - a instead would give +0 for a +0 lane.
inline Vec<float> neg(Vec<float> a) noexcept { return {_mm_xor_ps(a.v, _mm_set1_ps(-0.0f))}; }
inline Vec<double> neg(Vec<double> a) noexcept { return {_mm_xor_pd(a.v, _mm_set1_pd(-0.0))}; }
// ANDNOT computes ~(-0.0) & a, clearing only the sign bit: -2.5 becomes 2.5, -0 becomes +0, and a
// NaN loses its sign but keeps its payload.
inline Vec<float> abs(Vec<float> a) noexcept { return {_mm_andnot_ps(_mm_set1_ps(-0.0f), a.v)}; }
inline Vec<double> abs(Vec<double> a) noexcept { return {_mm_andnot_pd(_mm_set1_pd(-0.0), a.v)}; }
// _mm_fmadd_ps(a, b, c) is a*b + c with a single rounding, so the accumulator that comes first
// here goes last to the intrinsic.
inline Vec<float> fmla(Vec<float> acc, Vec<float> a, Vec<float> b) noexcept { return {_mm_fmadd_ps(a.v, b.v, acc.v)}; }
inline Vec<double> fmla(Vec<double> acc, Vec<double> a, Vec<double> b) noexcept { return {_mm_fmadd_pd(a.v, b.v, acc.v)}; }
// _mm_fnmadd computes -(a*b) + acc, that is acc - a*b, with one rounding and no separate negation
// step.
inline Vec<float> fmls(Vec<float> acc, Vec<float> a, Vec<float> b) noexcept { return {_mm_fnmadd_ps(a.v, b.v, acc.v)}; }
inline Vec<double> fmls(Vec<double> acc, Vec<double> a, Vec<double> b) noexcept { return {_mm_fnmadd_pd(a.v, b.v, acc.v)}; }
template <int I> inline Vec<float> dup_lane(Vec<float> a) noexcept { return {_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(I, I, I, I))}; }
template <int I> inline Vec<double> dup_lane(Vec<double> a) noexcept { return {_mm_shuffle_pd(a.v, a.v, I * 3)}; }

namespace x86 {
// Zero lanes (and, under DAZ, subnormal lanes, which compare equal to zero)
// become a zero of their own sign: the FZ input rule of FMIN/FMAX.
inline __m128 signed_zeros(__m128 a) noexcept {
  // z is all-ones where a compares equal to ±0; a NaN lane compares unordered, so its z is zero
  // and it passes through unchanged.
  __m128 z = _mm_cmp_ps(a, _mm_setzero_ps(), _CMP_EQ_OQ);
  // The inner ANDNOT leaves z without its sign bit, and a & ~that then keeps only a's sign bit in
  // the zero lanes, for example turning a negative subnormal into -0.
  return _mm_andnot_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), z), a);
}
inline __m128d signed_zeros(__m128d a) noexcept {
  __m128d z = _mm_cmp_pd(a, _mm_setzero_pd(), _CMP_EQ_OQ);
  return _mm_andnot_pd(_mm_andnot_pd(_mm_set1_pd(-0.0), z), a);
}
}  // namespace x86

// maxps returns the second operand for NaNs and for equal operands; Arm
// returns a NaN, and +0 over -0 (AND of equal patterns; OR for min).
inline Vec<float> max(Vec<float> a, Vec<float> b) noexcept {
  // For NaNs and equal operands _mm_max_ps returns y. The blend puts x & y in the equal lanes, so
  // (+0, -0) gives +0, and equal nonzero values give x.
  __m128 x = x86::signed_zeros(a.v), y = x86::signed_zeros(b.v);
  __m128 r = _mm_blendv_ps(_mm_max_ps(x, y), _mm_and_ps(x, y), _mm_cmp_ps(x, y, _CMP_EQ_OQ));
  // Lanes where a or b is a NaN take a + b, which is a quiet NaN, and so override whatever the
  // ordered blend chose.
  return {_mm_blendv_ps(r, _mm_add_ps(a.v, b.v), _mm_cmp_ps(a.v, b.v, _CMP_UNORD_Q))};
}
inline Vec<float> min(Vec<float> a, Vec<float> b) noexcept {
  __m128 x = x86::signed_zeros(a.v), y = x86::signed_zeros(b.v);
  // OR on equal lanes gives -0 for (+0, -0), the smaller of the two zeros; the NaN step after it
  // works as in max.
  __m128 r = _mm_blendv_ps(_mm_min_ps(x, y), _mm_or_ps(x, y), _mm_cmp_ps(x, y, _CMP_EQ_OQ));
  return {_mm_blendv_ps(r, _mm_add_ps(a.v, b.v), _mm_cmp_ps(a.v, b.v, _CMP_UNORD_Q))};
}
// These are the double-lane forms of max and min above, with the same flush, equal-lane and NaN
// steps applied to 64-bit lanes.
inline Vec<double> max(Vec<double> a, Vec<double> b) noexcept {
  __m128d x = x86::signed_zeros(a.v), y = x86::signed_zeros(b.v);
  __m128d r = _mm_blendv_pd(_mm_max_pd(x, y), _mm_and_pd(x, y), _mm_cmp_pd(x, y, _CMP_EQ_OQ));
  return {_mm_blendv_pd(r, _mm_add_pd(a.v, b.v), _mm_cmp_pd(a.v, b.v, _CMP_UNORD_Q))};
}
inline Vec<double> min(Vec<double> a, Vec<double> b) noexcept {
  __m128d x = x86::signed_zeros(a.v), y = x86::signed_zeros(b.v);
  __m128d r = _mm_blendv_pd(_mm_min_pd(x, y), _mm_or_pd(x, y), _mm_cmp_pd(x, y, _CMP_EQ_OQ));
  return {_mm_blendv_pd(r, _mm_add_pd(a.v, b.v), _mm_cmp_pd(a.v, b.v, _CMP_UNORD_Q))};
}
// FADDP order: (a0 + a1) + (a2 + a3).
inline float addv(Vec<float> a) noexcept {
  // The first hadd gives [a0+a1, a2+a3, a0+a1, a2+a3], and the second adds lanes 0 and 1 of that
  // result, so lane 0 holds the sum in the stated order.
  __m128 h = _mm_hadd_ps(a.v, a.v);
  return _mm_cvtss_f32(_mm_hadd_ps(h, h));
}
// With two lanes a single hadd gives a0 + a1 in lane 0.
inline double addv(Vec<double> a) noexcept { return _mm_cvtsd_f64(_mm_hadd_pd(a.v, a.v)); }
// Unsigned maxima across lanes (a mask has any lane set when this is not 0).
inline std::uint32_t maxv(Vec<std::uint32_t> a) noexcept {
  // The first step swaps the 64-bit halves so that lane i holds max(a_i, a_{i^2}), and the second
  // swaps adjacent lanes; for example [5,9,1,7] becomes [5,9,5,9] and then [9,9,9,9], and lane 0
  // is returned.
  __m128i m = _mm_max_epu32(a.v, _mm_shuffle_epi32(a.v, _MM_SHUFFLE(1, 0, 3, 2)));
  m = _mm_max_epu32(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
  return std::uint32_t(_mm_cvtsi128_si32(m));
}
inline std::uint16_t maxv(Vec<std::uint16_t> a) noexcept {
  // After the two 32-bit folds each dword holds the maximum of its low halves and of its high
  // halves; the 16-bit right shift folds the high half into the low one, and the cast keeps the
  // low 16 bits.
  __m128i m = _mm_max_epu16(a.v, _mm_shuffle_epi32(a.v, _MM_SHUFFLE(1, 0, 3, 2)));
  m = _mm_max_epu16(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
  m = _mm_max_epu16(m, _mm_srli_epi32(m, 16));
  return std::uint16_t(_mm_cvtsi128_si32(m));
}
inline std::uint8_t maxv(Vec<std::uint8_t> a) noexcept {
  __m128i m = _mm_max_epu8(a.v, _mm_shuffle_epi32(a.v, _MM_SHUFFLE(1, 0, 3, 2)));
  m = _mm_max_epu8(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
  m = _mm_max_epu8(m, _mm_srli_epi32(m, 16));
  // The last fold brings the high byte of each word down, so byte 0 ends up with the maximum of
  // all 16 bytes.
  m = _mm_max_epu8(m, _mm_srli_epi16(m, 8));
  return std::uint8_t(_mm_cvtsi128_si32(m));
}
// hadd_ps(a, b) gives [a0+a1, a2+a3, b0+b1, b2+b3], which is the ADDP lane order.
inline Vec<float> padd(Vec<float> a, Vec<float> b) noexcept { return {_mm_hadd_ps(a.v, b.v)}; }
inline Vec<double> padd(Vec<double> a, Vec<double> b) noexcept { return {_mm_hadd_pd(a.v, b.v)}; }
// Each lane keeps the high 16 bits of the 32-bit product, for example 0x4000 * 0x4000 = 0x10000000
// gives 0x1000; the unsigned form treats the lanes as 0 to 65535.
inline Vec<std::int16_t> mul_high(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_mulhi_epi16(a.v, b.v)}; }
inline Vec<std::uint16_t> mul_high(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {_mm_mulhi_epu16(a.v, b.v)}; }
// ADDP of integers: PHADD adds adjacent lanes of a, then of b, wrapping.
inline Vec<std::int16_t> padd(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_hadd_epi16(a.v, b.v)}; }
// The wrapped sum has the same bits whether the lanes are signed or unsigned, so the unsigned
// lanes use the signed PHADD as it is.
inline Vec<std::uint16_t> padd(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {_mm_hadd_epi16(a.v, b.v)}; }
inline Vec<std::int32_t> padd(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {_mm_hadd_epi32(a.v, b.v)}; }
inline Vec<std::uint32_t> padd(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {_mm_hadd_epi32(a.v, b.v)}; }
// a - b is rounded first and then its sign is cleared, so a NaN difference stays a NaN.
inline Vec<float> abd(Vec<float> a, Vec<float> b) noexcept { return abs(sub(a, b)); }
inline Vec<double> abd(Vec<double> a, Vec<double> b) noexcept { return abs(sub(a, b)); }

// Integer add and sub wrap modulo 2^width, and one instruction serves both the signed and the
// unsigned lanes.
inline Vec<std::int8_t> add(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {_mm_add_epi8(a.v, b.v)}; }
inline Vec<std::uint8_t> add(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {_mm_add_epi8(a.v, b.v)}; }
inline Vec<std::int16_t> add(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_add_epi16(a.v, b.v)}; }
inline Vec<std::uint16_t> add(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {_mm_add_epi16(a.v, b.v)}; }
inline Vec<std::int32_t> add(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {_mm_add_epi32(a.v, b.v)}; }
inline Vec<std::uint32_t> add(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {_mm_add_epi32(a.v, b.v)}; }
inline Vec<std::int64_t> add(Vec<std::int64_t> a, Vec<std::int64_t> b) noexcept { return {_mm_add_epi64(a.v, b.v)}; }
inline Vec<std::uint64_t> add(Vec<std::uint64_t> a, Vec<std::uint64_t> b) noexcept { return {_mm_add_epi64(a.v, b.v)}; }
inline Vec<std::int8_t> sub(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {_mm_sub_epi8(a.v, b.v)}; }
inline Vec<std::uint8_t> sub(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {_mm_sub_epi8(a.v, b.v)}; }
inline Vec<std::int16_t> sub(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_sub_epi16(a.v, b.v)}; }
inline Vec<std::uint16_t> sub(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {_mm_sub_epi16(a.v, b.v)}; }
inline Vec<std::int32_t> sub(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {_mm_sub_epi32(a.v, b.v)}; }
inline Vec<std::uint32_t> sub(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {_mm_sub_epi32(a.v, b.v)}; }
inline Vec<std::int64_t> sub(Vec<std::int64_t> a, Vec<std::int64_t> b) noexcept { return {_mm_sub_epi64(a.v, b.v)}; }
inline Vec<std::uint64_t> sub(Vec<std::uint64_t> a, Vec<std::uint64_t> b) noexcept { return {_mm_sub_epi64(a.v, b.v)}; }
// mullo keeps the low half of each product, which has the same bits for signed and unsigned lanes.
inline Vec<std::int16_t> mul(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_mullo_epi16(a.v, b.v)}; }
inline Vec<std::uint16_t> mul(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {_mm_mullo_epi16(a.v, b.v)}; }
inline Vec<std::int32_t> mul(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {_mm_mullo_epi32(a.v, b.v)}; }
inline Vec<std::uint32_t> mul(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {_mm_mullo_epi32(a.v, b.v)}; }
// PABS leaves the most negative lane as it is, for example -128 stays 0x80, because that value has
// no positive counterpart in the lane type.
inline Vec<std::int8_t> abs(Vec<std::int8_t> a) noexcept { return {_mm_abs_epi8(a.v)}; }
inline Vec<std::int16_t> abs(Vec<std::int16_t> a) noexcept { return {_mm_abs_epi16(a.v)}; }
inline Vec<std::int32_t> abs(Vec<std::int32_t> a) noexcept { return {_mm_abs_epi32(a.v)}; }
// Subtracting from zero wraps, so -32768 and INT32_MIN stay unchanged.
inline Vec<std::int16_t> neg(Vec<std::int16_t> a) noexcept { return {_mm_sub_epi16(_mm_setzero_si128(), a.v)}; }
inline Vec<std::int32_t> neg(Vec<std::int32_t> a) noexcept { return {_mm_sub_epi32(_mm_setzero_si128(), a.v)}; }

inline Vec<std::int8_t> min(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {_mm_min_epi8(a.v, b.v)}; }
inline Vec<std::uint8_t> min(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {_mm_min_epu8(a.v, b.v)}; }
inline Vec<std::int16_t> min(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_min_epi16(a.v, b.v)}; }
inline Vec<std::uint16_t> min(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {_mm_min_epu16(a.v, b.v)}; }
inline Vec<std::int32_t> min(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {_mm_min_epi32(a.v, b.v)}; }
inline Vec<std::uint32_t> min(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {_mm_min_epu32(a.v, b.v)}; }
inline Vec<std::int8_t> max(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {_mm_max_epi8(a.v, b.v)}; }
inline Vec<std::uint8_t> max(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {_mm_max_epu8(a.v, b.v)}; }
inline Vec<std::int16_t> max(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_max_epi16(a.v, b.v)}; }
inline Vec<std::uint16_t> max(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {_mm_max_epu16(a.v, b.v)}; }
inline Vec<std::int32_t> max(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {_mm_max_epi32(a.v, b.v)}; }
inline Vec<std::uint32_t> max(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {_mm_max_epu32(a.v, b.v)}; }

// These clamp to the bounds of the lane type instead of wrapping: int8 100 + 100 gives 127, uint8
// 200 + 100 gives 255, and uint8 5 - 10 gives 0.
inline Vec<std::int8_t> adds(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {_mm_adds_epi8(a.v, b.v)}; }
inline Vec<std::uint8_t> adds(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {_mm_adds_epu8(a.v, b.v)}; }
inline Vec<std::int16_t> adds(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_adds_epi16(a.v, b.v)}; }
inline Vec<std::uint16_t> adds(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {_mm_adds_epu16(a.v, b.v)}; }
inline Vec<std::int8_t> subs(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {_mm_subs_epi8(a.v, b.v)}; }
inline Vec<std::uint8_t> subs(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {_mm_subs_epu8(a.v, b.v)}; }
inline Vec<std::int16_t> subs(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_subs_epi16(a.v, b.v)}; }
inline Vec<std::uint16_t> subs(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {_mm_subs_epu16(a.v, b.v)}; }
// SQADD/SQSUB on 32- and 64-bit lanes: the wrapped result, replaced by the
// bound of a's sign where the operation overflowed (the sign bit of the
// overflow test selects).
inline Vec<std::int32_t> adds(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept {
  const __m128i r = _mm_add_epi32(a.v, b.v);
  // Addition overflows only when a and b share a sign and r has the other one, which is exactly
  // when the sign bit of (a^r) & (b^r) is set.
  const __m128i ovf = _mm_and_si128(_mm_xor_si128(a.v, r), _mm_xor_si128(b.v, r));
  // (a >> 31) ^ 0x7fffffff is 0x7fffffff for a >= 0 and 0x80000000 for a < 0; for example a =
  // 0x7fffffff and b = 1 wraps to r = 0x80000000 and is replaced by 0x7fffffff.
  const __m128i sat = _mm_xor_si128(_mm_srai_epi32(a.v, 31), _mm_set1_epi32(0x7fffffff));
  return {_mm_castps_si128(_mm_blendv_ps(_mm_castsi128_ps(r), _mm_castsi128_ps(sat), _mm_castsi128_ps(ovf)))};
}
inline Vec<std::int32_t> subs(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept {
  const __m128i r = _mm_sub_epi32(a.v, b.v);
  // Subtraction overflows when a and b differ in sign and r's sign differs from a's; for example
  // INT32_MIN - 1 wraps to 0x7fffffff and is replaced by INT32_MIN.
  const __m128i ovf = _mm_and_si128(_mm_xor_si128(a.v, b.v), _mm_xor_si128(a.v, r));
  const __m128i sat = _mm_xor_si128(_mm_srai_epi32(a.v, 31), _mm_set1_epi32(0x7fffffff));
  return {_mm_castps_si128(_mm_blendv_ps(_mm_castsi128_ps(r), _mm_castsi128_ps(sat), _mm_castsi128_ps(ovf)))};
}
inline Vec<std::int64_t> adds(Vec<std::int64_t> a, Vec<std::int64_t> b) noexcept {
  const __m128i r = _mm_add_epi64(a.v, b.v);
  const __m128i ovf = _mm_and_si128(_mm_xor_si128(a.v, r), _mm_xor_si128(b.v, r));
  // AVX2 has no 64-bit arithmetic shift, so 0 > a gives the all-ones sign spread; XOR with
  // INT64_MAX turns it into INT64_MIN for negative a and INT64_MAX otherwise, and blendv_pd
  // selects on bit 63.
  const __m128i sat = _mm_xor_si128(_mm_cmpgt_epi64(_mm_setzero_si128(), a.v), _mm_set1_epi64x(INT64_MAX));
  return {_mm_castpd_si128(_mm_blendv_pd(_mm_castsi128_pd(r), _mm_castsi128_pd(sat), _mm_castsi128_pd(ovf)))};
}
inline Vec<std::int64_t> subs(Vec<std::int64_t> a, Vec<std::int64_t> b) noexcept {
  const __m128i r = _mm_sub_epi64(a.v, b.v);
  const __m128i ovf = _mm_and_si128(_mm_xor_si128(a.v, b.v), _mm_xor_si128(a.v, r));
  const __m128i sat = _mm_xor_si128(_mm_cmpgt_epi64(_mm_setzero_si128(), a.v), _mm_set1_epi64x(INT64_MAX));
  return {_mm_castpd_si128(_mm_blendv_pd(_mm_castsi128_pd(r), _mm_castsi128_pd(sat), _mm_castsi128_pd(ovf)))};
}
// SMULL/SMULL2 on 32-bit lanes: pmuldq multiplies lanes 0 and 2.
inline Vec<std::int64_t> mull_lo(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept {
  // Shuffle 0x50 places a0 and a1 in dwords 0 and 2, and 0xfa places a2 and a3 there;
  // _mm_mul_epi32 then sign-extends those dwords and gives the full 64-bit products.
  return {_mm_mul_epi32(_mm_shuffle_epi32(a.v, 0x50), _mm_shuffle_epi32(b.v, 0x50))};
}
inline Vec<std::int64_t> mull_hi(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept {
  return {_mm_mul_epi32(_mm_shuffle_epi32(a.v, 0xfa), _mm_shuffle_epi32(b.v, 0xfa))};
}
// PAVG computes (a + b + 1) >> 1 without wrapping, so 255 and 254 give 255.
inline Vec<std::uint8_t> rhadd(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {_mm_avg_epu8(a.v, b.v)}; }
inline Vec<std::uint16_t> rhadd(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {_mm_avg_epu16(a.v, b.v)}; }
// max - min never goes negative; for example 3 and 250 give 247. For signed lanes the difference
// wraps at the lane width, so int16 32767 and -32768 give the pattern 0xFFFF, which is 65535 read
// as unsigned.
inline Vec<std::uint8_t> abd(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {_mm_sub_epi8(_mm_max_epu8(a.v, b.v), _mm_min_epu8(a.v, b.v))}; }
inline Vec<std::uint16_t> abd(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {_mm_sub_epi16(_mm_max_epu16(a.v, b.v), _mm_min_epu16(a.v, b.v))}; }
inline Vec<std::int16_t> abd(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_sub_epi16(_mm_max_epi16(a.v, b.v), _mm_min_epi16(a.v, b.v))}; }
inline Vec<std::int32_t> abd(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {_mm_sub_epi32(_mm_max_epi32(a.v, b.v), _mm_min_epi32(a.v, b.v))}; }
// SQRDMULH on 16-bit lanes: pmulhrsw computes (a*b + 2^14) >> 15, which is
// (2ab + 2^15) >> 16; only -32768 * -32768 overflows (to -32768 instead of 32767).
inline Vec<std::int16_t> qrdmulh(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept {
  __m128i r = _mm_mulhrs_epi16(a.v, b.v);
  // pmulhrsw also gives -32768 for some operands that differ, for example -32768 * 32767. The
  // product of a lane with itself is never negative, so requiring a == b singles out -32768 *
  // -32768.
  __m128i ovf = _mm_cmpeq_epi16(r, _mm_set1_epi16(-32768));
  // XOR with all-ones turns 0x8000 into 0x7fff, which is 32767.
  return {_mm_xor_si128(r, _mm_and_si128(ovf, _mm_cmpeq_epi16(a.v, b.v)))};
}
inline Vec<std::int32_t> mull_lo(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept {
  // mullo gives the low word of each product and mulhi the signed high word, and unpack joins them
  // into 32-bit lanes 0 to 3; for example 300 * 300 = 90000 is 0x5F90 low and 0x0001 high.
  return {_mm_unpacklo_epi16(_mm_mullo_epi16(a.v, b.v), _mm_mulhi_epi16(a.v, b.v))};
}
// pmaddwd sums a0*b0 + a1*b1 into each 32-bit lane; only the case where all four factors are
// -32768 goes past INT32_MAX, and it wraps to INT32_MIN.
inline Vec<std::int32_t> mull_padd(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_madd_epi16(a.v, b.v)}; }
inline Vec<std::int32_t> mull_hi(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept {
  return {_mm_unpackhi_epi16(_mm_mullo_epi16(a.v, b.v), _mm_mulhi_epi16(a.v, b.v))};
}
inline Vec<std::uint32_t> mull_lo(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept {
  // These use the unsigned high half, so the unsigned products join the same way as the signed
  // ones.
  return {_mm_unpacklo_epi16(_mm_mullo_epi16(a.v, b.v), _mm_mulhi_epu16(a.v, b.v))};
}
inline Vec<std::uint32_t> mull_hi(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept {
  return {_mm_unpackhi_epi16(_mm_mullo_epi16(a.v, b.v), _mm_mulhi_epu16(a.v, b.v))};
}
// Pair sums by multiply-add with ones: u8 pairs (at most 510) cannot reach
// the signed saturation of maddubs; s16 pairs are exact in madd.
inline Vec<std::uint16_t> padal(Vec<std::uint16_t> acc, Vec<std::uint8_t> a) noexcept {
  // maddubs reads a as unsigned and the ones as signed, then sums adjacent byte pairs into 16-bit
  // lanes; adding them to acc wraps.
  return {_mm_add_epi16(acc.v, _mm_maddubs_epi16(a.v, _mm_set1_epi8(1)))};
}
inline Vec<std::int32_t> padal(Vec<std::int32_t> acc, Vec<std::int16_t> a) noexcept {
  // Each int32 lane gets a0 + a1 added to it, and the accumulate wraps at 32 bits.
  return {_mm_add_epi32(acc.v, _mm_madd_epi16(a.v, _mm_set1_epi16(1)))};
}
// u16: each lane biased by -32768 for madd, the pair's 65536 added back.
inline Vec<std::uint32_t> padal(Vec<std::uint32_t> acc, Vec<std::uint16_t> a) noexcept {
  // XOR with 0x8000 maps x to x - 32768, so a pair sums to x0 + x1 - 65536; for example 65535 and
  // 65535 give 65534, and adding 65536 back gives 131070.
  const __m128i s = _mm_madd_epi16(_mm_xor_si128(a.v, _mm_set1_epi16(-32768)), _mm_set1_epi16(1));
  return {_mm_add_epi32(acc.v, _mm_add_epi32(s, _mm_set1_epi32(65536)))};
}

}  // namespace daxo::simd
