// x86-64: conversions. cvttps2dq gives 0x80000000 for NaN and overflow;
// Arm gives 0 for NaN and saturates, so both are corrected. The rounding
// conversions round first with an explicit direction (roundps ignores
// MXCSR.RC when given one), then truncate.
#pragma once
#include "platform/ops/convert.h"
#include "platform/x86/load_store.h"

namespace daxo::simd {

template <class I, class T, class R>
concept cvt_to = std::is_same_v<cvt_result_t<I, T>, R>;

namespace x86 {
inline __m128i cvt_integral_s32(__m128 r) noexcept {
  __m128i t = _mm_cvttps_epi32(r);
  __m128i pos_ovf = _mm_castps_si128(_mm_cmp_ps(r, _mm_set1_ps(2147483648.0f), _CMP_GE_OQ));
  __m128i nan = _mm_castps_si128(_mm_cmp_ps(r, r, _CMP_UNORD_Q));
  return _mm_andnot_si128(nan, _mm_xor_si128(t, pos_ovf));
}
}  // namespace x86

template <class I = void> requires cvt_to<I, float, std::int32_t> inline Vec<std::int32_t> cvt_rz(Vec<float> a) noexcept { return {x86::cvt_integral_s32(a.v)}; }
template <class I = void> requires cvt_to<I, float, std::int32_t> inline Vec<std::int32_t> cvt_rn(Vec<float> a) noexcept {
  return {x86::cvt_integral_s32(_mm_round_ps(a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC))};
}
template <class I = void> requires cvt_to<I, float, std::int32_t> inline Vec<std::int32_t> cvt_rm(Vec<float> a) noexcept {
  return {x86::cvt_integral_s32(_mm_round_ps(a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC))};
}
template <class I = void> requires cvt_to<I, float, std::int32_t> inline Vec<std::int32_t> cvt_rp(Vec<float> a) noexcept {
  return {x86::cvt_integral_s32(_mm_round_ps(a.v, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC))};
}
namespace x86 {
// Round half away from zero: t = trunc(x), then one step away from zero when
// the (exact) fraction |x - t| is at least one half. Zeros keep their sign,
// NaN and infinities pass through (their fraction compares false).
inline __m128 round_away(__m128 x) noexcept {
  __m128 t = _mm_round_ps(x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
  __m128 frac = _mm_andnot_ps(_mm_set1_ps(-0.0f), _mm_sub_ps(x, t));
  __m128 one = _mm_or_ps(_mm_set1_ps(1.0f), _mm_and_ps(x, _mm_set1_ps(-0.0f)));
  return _mm_blendv_ps(t, _mm_add_ps(t, one), _mm_cmp_ps(frac, _mm_set1_ps(0.5f), _CMP_GE_OQ));
}
inline __m128d round_away(__m128d x) noexcept {
  __m128d t = _mm_round_pd(x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
  __m128d frac = _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_sub_pd(x, t));
  __m128d one = _mm_or_pd(_mm_set1_pd(1.0), _mm_and_pd(x, _mm_set1_pd(-0.0)));
  return _mm_blendv_pd(t, _mm_add_pd(t, one), _mm_cmp_pd(frac, _mm_set1_pd(0.5), _CMP_GE_OQ));
}
}  // namespace x86

template <class I = void> requires cvt_to<I, float, std::int32_t> inline Vec<std::int32_t> cvt_ra(Vec<float> a) noexcept {
  return {x86::cvt_integral_s32(x86::round_away(a.v))};
}
inline Vec<float> rint_a(Vec<float> a) noexcept { return {x86::round_away(a.v)}; }
inline Vec<double> rint_a(Vec<double> a) noexcept { return {x86::round_away(a.v)}; }

inline Vec<float> cvt_fp(Vec<std::int32_t> a) noexcept { return {_mm_cvtepi32_ps(a.v)}; }
// SCVTF from 64-bit lanes: the high 32 bits (signed) times 2^32 plus the low
// 32 bits (unsigned, exact through the 2^52 bias), one fused rounding in the
// current direction, as the scalar conversion rounds; a zero is +0.
inline Vec<double> cvt_fp(Vec<std::int64_t> a) noexcept {
  const __m128d hi = _mm_cvtepi32_pd(_mm_shuffle_epi32(a.v, 0x0d));
  const __m128i bias = _mm_set1_epi64x(0x4330000000000000);
  const __m128d lo = _mm_sub_pd(_mm_castsi128_pd(_mm_or_si128(_mm_and_si128(a.v, _mm_set1_epi64x(0xffffffff)), bias)), _mm_castsi128_pd(bias));
  const __m128d r = _mm_fmadd_pd(hi, _mm_set1_pd(0x1p32), lo);
  return {_mm_andnot_pd(_mm_cmp_pd(r, _mm_setzero_pd(), _CMP_EQ_OQ), r)}; // 0 - 0 is -0 rounding down
}
// UCVTF from 64-bit lanes: both 32-bit halves exact through the 2^52 bias,
// then the same single rounding.
inline Vec<double> cvt_fp(Vec<std::uint64_t> a) noexcept {
  const __m128i bias = _mm_set1_epi64x(0x4330000000000000);
  const __m128d hi = _mm_sub_pd(_mm_castsi128_pd(_mm_or_si128(_mm_srli_epi64(a.v, 32), bias)), _mm_castsi128_pd(bias));
  const __m128d lo = _mm_sub_pd(_mm_castsi128_pd(_mm_or_si128(_mm_and_si128(a.v, _mm_set1_epi64x(0xffffffff)), bias)), _mm_castsi128_pd(bias));
  const __m128d r = _mm_fmadd_pd(hi, _mm_set1_pd(0x1p32), lo);
  return {_mm_andnot_pd(_mm_cmp_pd(r, _mm_setzero_pd(), _CMP_EQ_OQ), r)};
}
namespace x86 {
// An integral double (or +-inf, NaN) to int64 with Arm's saturation: the
// quotient by 2^32 (floor, exact) and the remainder below 2^32 (exact) are
// converted separately; 2^63 and above give the maximum, below -2^63 the
// minimum, NaN 0.
inline __m128i cvt_integral_s64(__m128d r) noexcept {
  const __m128d q = _mm_floor_pd(_mm_mul_pd(r, _mm_set1_pd(0x1p-32)));
  const __m128d rem = _mm_fnmadd_pd(q, _mm_set1_pd(0x1p32), r); // r - q * 2^32, exact, in [0, 2^32)
  const __m128i bias = _mm_castpd_si128(_mm_set1_pd(0x1p52));
  const __m128i lo = _mm_sub_epi64(_mm_castpd_si128(_mm_add_pd(rem, _mm_set1_pd(0x1p52))), bias);
  const __m128d qc = _mm_max_pd(_mm_min_pd(q, _mm_set1_pd(2147483647.0)), _mm_set1_pd(-2147483648.0));
  const __m128i hi = _mm_cvtepi32_epi64(_mm_cvttpd_epi32(qc));
  __m128i v = _mm_add_epi64(_mm_slli_epi64(hi, 32), lo);
  const __m128i pos = _mm_castpd_si128(_mm_cmp_pd(r, _mm_set1_pd(0x1p63), _CMP_GE_OQ));
  const __m128i neg = _mm_castpd_si128(_mm_cmp_pd(r, _mm_set1_pd(-0x1p63), _CMP_LT_OQ));
  const __m128i nan = _mm_castpd_si128(_mm_cmp_pd(r, r, _CMP_UNORD_Q));
  v = _mm_blendv_epi8(v, _mm_set1_epi64x(INT64_MAX), pos);
  v = _mm_blendv_epi8(v, _mm_set1_epi64x(INT64_MIN), neg);
  return _mm_andnot_si128(nan, v);
}
}  // namespace x86
template <class I = void> requires cvt_to<I, double, std::int64_t> inline Vec<std::int64_t> cvt_rn(Vec<double> a) noexcept {
  return {x86::cvt_integral_s64(_mm_round_pd(a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC))};
}
template <class I = void> requires cvt_to<I, double, std::int64_t> inline Vec<std::int64_t> cvt_rz(Vec<double> a) noexcept {
  return {x86::cvt_integral_s64(_mm_round_pd(a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC))};
}
template <class I = void> requires cvt_to<I, double, std::int64_t> inline Vec<std::int64_t> cvt_ra(Vec<double> a) noexcept {
  return {x86::cvt_integral_s64(x86::round_away(a.v))};
}

// int32 -> double is exact: CVTDQ2PD on the low (high) two lanes.
inline Vec<double> cvt_fp_lo(Vec<std::int32_t> a) noexcept { return {_mm_cvtepi32_pd(a.v)}; }
inline Vec<double> cvt_fp_hi(Vec<std::int32_t> a) noexcept { return {_mm_cvtepi32_pd(_mm_unpackhi_epi64(a.v, a.v))}; }
// Toward zero with the 32-bit saturation: clamped in double first (exact;
// truncating a clamped value gives the saturated one), NaN lanes cleared.
namespace x86 {
inline __m128i cvt_rz_s32_pd(__m128d x) noexcept {
  const __m128d c = _mm_min_pd(_mm_max_pd(x, _mm_set1_pd(-2147483648.0)), _mm_set1_pd(2147483647.0));
  const __m128i ord = _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmp_pd(x, x, _CMP_ORD_Q)), 0x08);
  return _mm_and_si128(_mm_cvttpd_epi32(c), ord);  // two lanes, the high half zero
}
}  // namespace x86
inline Vec<std::int32_t> cvt_rz_narrow(Vec<double> lo, Vec<double> hi) noexcept {
  return {_mm_unpacklo_epi64(x86::cvt_rz_s32_pd(lo.v), x86::cvt_rz_s32_pd(hi.v))};
}

inline Vec<double> cvt_lo(Vec<float> a) noexcept { return {_mm_cvtps_pd(a.v)}; }
inline Vec<double> cvt_hi(Vec<float> a) noexcept { return {_mm_cvtps_pd(_mm_movehl_ps(a.v, a.v))}; }
inline Vec<float> cvt_narrow(Vec<double> a) noexcept { return {_mm_cvtpd_ps(a.v)}; }
inline Vec<float> cvt_narrow_hi(Vec<float> lo, Vec<double> a) noexcept { return {_mm_movelh_ps(lo.v, _mm_cvtpd_ps(a.v))}; }

inline Vec<float> rint_n(Vec<float> a) noexcept { return {_mm_round_ps(a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC)}; }
inline Vec<float> rint_z(Vec<float> a) noexcept { return {_mm_round_ps(a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC)}; }
inline Vec<float> rint_m(Vec<float> a) noexcept { return {_mm_round_ps(a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC)}; }
inline Vec<float> rint_p(Vec<float> a) noexcept { return {_mm_round_ps(a.v, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC)}; }
inline Vec<float> rint_x(Vec<float> a) noexcept { return {_mm_round_ps(a.v, _MM_FROUND_CUR_DIRECTION)}; }
inline Vec<double> rint_n(Vec<double> a) noexcept { return {_mm_round_pd(a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC)}; }
inline Vec<double> rint_z(Vec<double> a) noexcept { return {_mm_round_pd(a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC)}; }
inline Vec<double> rint_m(Vec<double> a) noexcept { return {_mm_round_pd(a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC)}; }
inline Vec<double> rint_p(Vec<double> a) noexcept { return {_mm_round_pd(a.v, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC)}; }
inline Vec<double> rint_x(Vec<double> a) noexcept { return {_mm_round_pd(a.v, _MM_FROUND_CUR_DIRECTION)}; }

}  // namespace daxo::simd
