// x86-64: widening and (saturating) narrowing. packs/packus saturate
// signed inputs; unsigned inputs are clamped first.
#pragma once
#include "platform/ops/widen_narrow.h"

namespace daxo::simd {

inline Vec<std::int16_t> widen_lo(Vec<std::int8_t> a) noexcept { return {_mm_cvtepi8_epi16(a.v)}; }
// unpackhi_epi64(a, a) copies the upper 8 bytes into the low half, which the extension then reads.
// Every widen_hi uses this same step.
inline Vec<std::int16_t> widen_hi(Vec<std::int8_t> a) noexcept { return {_mm_cvtepi8_epi16(_mm_unpackhi_epi64(a.v, a.v))}; }
// Unsigned overloads zero-extend, while the signed ones sign-extend.
inline Vec<std::uint16_t> widen_lo(Vec<std::uint8_t> a) noexcept { return {_mm_cvtepu8_epi16(a.v)}; }
inline Vec<std::uint16_t> widen_hi(Vec<std::uint8_t> a) noexcept { return {_mm_cvtepu8_epi16(_mm_unpackhi_epi64(a.v, a.v))}; }
inline Vec<std::int32_t> widen_lo(Vec<std::int16_t> a) noexcept { return {_mm_cvtepi16_epi32(a.v)}; }
inline Vec<std::int32_t> widen_hi(Vec<std::int16_t> a) noexcept { return {_mm_cvtepi16_epi32(_mm_unpackhi_epi64(a.v, a.v))}; }
inline Vec<std::uint32_t> widen_lo(Vec<std::uint16_t> a) noexcept { return {_mm_cvtepu16_epi32(a.v)}; }
inline Vec<std::uint32_t> widen_hi(Vec<std::uint16_t> a) noexcept { return {_mm_cvtepu16_epi32(_mm_unpackhi_epi64(a.v, a.v))}; }
inline Vec<std::int64_t> widen_lo(Vec<std::int32_t> a) noexcept { return {_mm_cvtepi32_epi64(a.v)}; }
inline Vec<std::int64_t> widen_hi(Vec<std::int32_t> a) noexcept { return {_mm_cvtepi32_epi64(_mm_unpackhi_epi64(a.v, a.v))}; }
inline Vec<std::uint64_t> widen_lo(Vec<std::uint32_t> a) noexcept { return {_mm_cvtepu32_epi64(a.v)}; }
inline Vec<std::uint64_t> widen_hi(Vec<std::uint32_t> a) noexcept { return {_mm_cvtepu32_epi64(_mm_unpackhi_epi64(a.v, a.v))}; }

// packs saturates each lane to -128..127, so 300 gives 127 and -300 gives -128. Packing zero as
// the second operand leaves the upper 8 bytes at 0, as in every narrow_sat form here.
inline Vec<std::int8_t> narrow_sat(Vec<std::int16_t> a) noexcept { return {_mm_packs_epi16(a.v, _mm_setzero_si128())}; }
// packus reads its lanes as signed, so 40000 would count as negative and become 0. min_epu16 first
// clamps to 255, which gives 255. The 32-bit form clamps to 65535 for the same reason.
inline Vec<std::uint8_t> narrow_sat(Vec<std::uint16_t> a) noexcept { return {_mm_packus_epi16(_mm_min_epu16(a.v, _mm_set1_epi16(255)), _mm_setzero_si128())}; }
inline Vec<std::int16_t> narrow_sat(Vec<std::int32_t> a) noexcept { return {_mm_packs_epi32(a.v, _mm_setzero_si128())}; }
inline Vec<std::uint16_t> narrow_sat(Vec<std::uint32_t> a) noexcept { return {_mm_packus_epi32(_mm_min_epu32(a.v, _mm_set1_epi32(65535)), _mm_setzero_si128())}; }
// Signed input: negatives give 0 and values above 255 give 255.
inline Vec<std::uint8_t> narrow_sat_unsigned(Vec<std::int16_t> a) noexcept { return {_mm_packus_epi16(a.v, _mm_setzero_si128())}; }
inline Vec<std::uint16_t> narrow_sat_unsigned(Vec<std::int32_t> a) noexcept { return {_mm_packus_epi32(a.v, _mm_setzero_si128())}; }
// packs(a, a) places the narrowed a in both halves. unpacklo_epi64 then keeps lo's low 8 bytes and
// puts that copy above them, dropping lo's upper half.
inline Vec<std::int8_t> narrow_sat_hi(Vec<std::int8_t> lo, Vec<std::int16_t> a) noexcept {
  return {_mm_unpacklo_epi64(lo.v, _mm_packs_epi16(a.v, a.v))};
}
inline Vec<std::int16_t> narrow_sat_hi(Vec<std::int16_t> lo, Vec<std::int32_t> a) noexcept {
  return {_mm_unpacklo_epi64(lo.v, _mm_packs_epi32(a.v, a.v))};
}
inline Vec<std::uint8_t> narrow_sat_unsigned_hi(Vec<std::uint8_t> lo, Vec<std::int16_t> a) noexcept {
  return {_mm_unpacklo_epi64(lo.v, _mm_packus_epi16(a.v, a.v))};
}
inline Vec<std::uint16_t> narrow_sat_unsigned_hi(Vec<std::uint16_t> lo, Vec<std::int32_t> a) noexcept {
  return {_mm_unpacklo_epi64(lo.v, _mm_packus_epi32(a.v, a.v))};
}
// 64-bit lanes: clamped with 64-bit compares, then the low words gathered.
namespace x86 {
// Uses signed 64-bit compares. Lanes above hi become hi, then lanes below lo become lo, so lo must
// not exceed hi.
inline __m128i clamp_s64(__m128i a, std::int64_t lo, std::int64_t hi) noexcept {
  const __m128i h = _mm_set1_epi64x(hi), l = _mm_set1_epi64x(lo);
  a = _mm_blendv_epi8(a, h, _mm_cmpgt_epi64(a, h));
  return _mm_blendv_epi8(a, l, _mm_cmpgt_epi64(l, a));
}
// Immediate 0x08 moves 32-bit words 0 and 2, the low words of the two lanes, to positions 0 and 1.
// move_epi64 then zeroes the upper 64 bits.
inline __m128i low_words(__m128i a) noexcept { return _mm_move_epi64(_mm_shuffle_epi32(a, 0x08)); }
}  // namespace x86
// For example, 3000000000 clamps to INT32_MAX, and the low word then holds exactly that value.
inline Vec<std::int32_t> narrow_sat(Vec<std::int64_t> a) noexcept { return {x86::low_words(x86::clamp_s64(a.v, INT32_MIN, INT32_MAX))}; }
// Negatives give 0, and values above 4294967295 give 4294967295.
inline Vec<std::uint32_t> narrow_sat_unsigned(Vec<std::int64_t> a) noexcept { return {x86::low_words(x86::clamp_s64(a.v, 0, UINT32_MAX))}; }
inline Vec<std::int32_t> narrow_sat_hi(Vec<std::int32_t> lo, Vec<std::int64_t> a) noexcept {
  return {_mm_unpacklo_epi64(lo.v, x86::low_words(x86::clamp_s64(a.v, INT32_MIN, INT32_MAX)))};
}
inline Vec<std::uint32_t> narrow_sat_unsigned_hi(Vec<std::uint32_t> lo, Vec<std::int64_t> a) noexcept {
  return {_mm_unpacklo_epi64(lo.v, x86::low_words(x86::clamp_s64(a.v, 0, UINT32_MAX)))};
}
inline Vec<std::uint16_t> narrow_sat_hi(Vec<std::uint16_t> lo, Vec<std::uint32_t> a) noexcept {
  // Without this clamp, packus would read values of 2^31 and above as negative and give 0.
  const __m128i c = _mm_min_epu32(a.v, _mm_set1_epi32(65535));
  return {_mm_unpacklo_epi64(lo.v, _mm_packus_epi32(c, c))};
}
// XTN: the low byte / half-word of each lane.
inline Vec<std::uint8_t> narrow(Vec<std::uint16_t> a) noexcept { return {_mm_packus_epi16(_mm_and_si128(a.v, _mm_set1_epi16(0xff)), _mm_setzero_si128())}; }
// Index pairs 0,1 4,5 8,9 12,13 take the low two bytes of each word, and the -1 indices (bit 7
// set) zero the upper 8 bytes. This truncates rather than saturates, so 0x12345 gives 0x2345.
inline Vec<std::uint16_t> narrow(Vec<std::uint32_t> a) noexcept {
  return {_mm_shuffle_epi8(a.v, _mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1))};
}
inline Vec<std::int16_t> narrow(Vec<std::int32_t> a) noexcept {
  return {_mm_shuffle_epi8(a.v, _mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1))};
}
// SQRSHRUN #n on 32-bit lanes (rounding shift, then unsigned saturation).
template <int N> inline Vec<std::uint16_t> qrshr_narrow_unsigned(Vec<std::int32_t> a) noexcept {
  static_assert(N >= 1 && N <= 16);
  // Adds bit N-1 of a to the arithmetic shift, which rounds halves upward. With N = 2, a = 6 gives
  // 1 + 1 = 2, and a = -6 gives -2 + 1 = -1. The shifted value is at most 2^30 - 1, so the add
  // cannot overflow.
  __m128i r = _mm_add_epi32(_mm_srai_epi32(a.v, N), _mm_and_si128(_mm_srli_epi32(a.v, N - 1), _mm_set1_epi32(1)));
  // packus then maps negatives to 0 and values above 65535 to 65535.
  return {_mm_packus_epi32(r, _mm_setzero_si128())};
}
template <int N> inline Vec<std::int16_t> qrshr_narrow(Vec<std::int32_t> a) noexcept {
  static_assert(N >= 1 && N <= 16);
  __m128i r = _mm_add_epi32(_mm_srai_epi32(a.v, N), _mm_and_si128(_mm_srli_epi32(a.v, N - 1), _mm_set1_epi32(1)));
  // Saturates to -32768..32767. For example, N = 1 and a = 100000 give 50000, which is stored as
  // 32767.
  return {_mm_packs_epi32(r, _mm_setzero_si128())};
}

}  // namespace daxo::simd
