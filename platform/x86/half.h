// x86-64: binary16 through F16C. Half -> float is exact; float -> half is one
// rounding in the requested direction; add/sub/mul/div/sqrt are computed in
// float (exact enough for one correct rounding to half, see platform/half.h)
// and rounded once to half.
#pragma once
#include "platform/ops/arith.h"
#include "platform/ops/convert.h"
#include "platform/x86/convert.h"

namespace daxo::simd {

namespace x86 {
inline __m256 widen8(Vec<half> a) noexcept { return _mm256_cvtph_ps(a.v); }
inline Vec<half> narrow8(__m256 x) noexcept { return {_mm256_cvtps_ph(x, _MM_FROUND_CUR_DIRECTION)}; }
}  // namespace x86

inline Vec<half> add(Vec<half> a, Vec<half> b) noexcept { return x86::narrow8(_mm256_add_ps(x86::widen8(a), x86::widen8(b))); }
inline Vec<half> sub(Vec<half> a, Vec<half> b) noexcept { return x86::narrow8(_mm256_sub_ps(x86::widen8(a), x86::widen8(b))); }
inline Vec<half> mul(Vec<half> a, Vec<half> b) noexcept { return x86::narrow8(_mm256_mul_ps(x86::widen8(a), x86::widen8(b))); }
inline Vec<half> div(Vec<half> a, Vec<half> b) noexcept { return x86::narrow8(_mm256_div_ps(x86::widen8(a), x86::widen8(b))); }
inline Vec<half> sqrt(Vec<half> a) noexcept { return x86::narrow8(_mm256_sqrt_ps(x86::widen8(a))); }

inline Vec<float> cvt_lo(Vec<half> a) noexcept { return {_mm_cvtph_ps(a.v)}; }
inline Vec<float> cvt_hi(Vec<half> a) noexcept { return {_mm_cvtph_ps(_mm_unpackhi_epi64(a.v, a.v))}; }
// Low 64 bits hold the result; vcvtps2ph zeroes the upper half.
inline Vec<half> cvt_narrow(Vec<float> a) noexcept { return {_mm_cvtps_ph(a.v, _MM_FROUND_CUR_DIRECTION)}; }
inline Vec<half> cvt_narrow_hi(Vec<half> lo, Vec<float> a) noexcept {
  return {_mm_unpacklo_epi64(lo.v, _mm_cvtps_ph(a.v, _MM_FROUND_CUR_DIRECTION))};
}
inline Vec<half> cvt_narrow(Vec<float> a, RoundMode m) noexcept {
  switch (m) {
    case RoundMode::nearest: return {_mm_cvtps_ph(a.v, _MM_FROUND_TO_NEAREST_INT)};
    case RoundMode::up: return {_mm_cvtps_ph(a.v, _MM_FROUND_TO_POS_INF)};
    case RoundMode::down: return {_mm_cvtps_ph(a.v, _MM_FROUND_TO_NEG_INF)};
    default: return {_mm_cvtps_ph(a.v, _MM_FROUND_TO_ZERO)};
  }
}

// SCVTF/UCVTF to binary16: the 16-bit integers are exact in float, then one
// rounding to half in the current direction.
inline Vec<half> cvt_fp(Vec<std::int16_t> a) noexcept { return x86::narrow8(_mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(a.v))); }
inline Vec<half> cvt_fp(Vec<std::uint16_t> a) noexcept { return x86::narrow8(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(a.v))); }
// FCVT{N,Z,A}S binary16 -> int16: the exact float value converted to int32
// (saturated, NaN 0) and packed to int16 with signed saturation, which is
// the 16-bit saturation of the Arm conversion.
namespace x86 {
inline Vec<std::int16_t> pack_s32(Vec<std::int32_t> lo, Vec<std::int32_t> hi) noexcept { return {_mm_packs_epi32(lo.v, hi.v)}; }
}  // namespace x86
template <class I = void> requires cvt_to<I, half, std::int16_t> inline Vec<std::int16_t> cvt_rn(Vec<half> a) noexcept {
  return x86::pack_s32(cvt_rn(cvt_lo(a)), cvt_rn(cvt_hi(a)));
}
template <class I = void> requires cvt_to<I, half, std::int16_t> inline Vec<std::int16_t> cvt_rz(Vec<half> a) noexcept {
  return x86::pack_s32(cvt_rz(cvt_lo(a)), cvt_rz(cvt_hi(a)));
}
template <class I = void> requires cvt_to<I, half, std::int16_t> inline Vec<std::int16_t> cvt_ra(Vec<half> a) noexcept {
  return x86::pack_s32(cvt_ra(cvt_lo(a)), cvt_ra(cvt_hi(a)));
}

}  // namespace daxo::simd
