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
