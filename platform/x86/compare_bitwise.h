// x86-64: comparisons (ordered, quiet: false on NaN, like Arm), bitwise
// operations and shifts.
#pragma once
#include "platform/ops/bitwise.h"
#include "platform/ops/compare.h"
#include "platform/x86/load_store.h"

namespace daxo::simd {

// Each result lane is all-ones when the comparison holds and zero when it does not; the cast only
// reinterprets the bits as a uint32 mask.
inline Vec<std::uint32_t> cmeq(Vec<float> a, Vec<float> b) noexcept { return {_mm_castps_si128(_mm_cmp_ps(a.v, b.v, _CMP_EQ_OQ))}; }
inline Vec<std::uint32_t> cmgt(Vec<float> a, Vec<float> b) noexcept { return {_mm_castps_si128(_mm_cmp_ps(a.v, b.v, _CMP_GT_OQ))}; }
inline Vec<std::uint32_t> cmge(Vec<float> a, Vec<float> b) noexcept { return {_mm_castps_si128(_mm_cmp_ps(a.v, b.v, _CMP_GE_OQ))}; }
inline Vec<std::uint32_t> cmlt(Vec<float> a, Vec<float> b) noexcept { return {_mm_castps_si128(_mm_cmp_ps(a.v, b.v, _CMP_LT_OQ))}; }
inline Vec<std::uint32_t> cmle(Vec<float> a, Vec<float> b) noexcept { return {_mm_castps_si128(_mm_cmp_ps(a.v, b.v, _CMP_LE_OQ))}; }
inline Vec<std::uint64_t> cmeq(Vec<double> a, Vec<double> b) noexcept { return {_mm_castpd_si128(_mm_cmp_pd(a.v, b.v, _CMP_EQ_OQ))}; }
inline Vec<std::uint64_t> cmgt(Vec<double> a, Vec<double> b) noexcept { return {_mm_castpd_si128(_mm_cmp_pd(a.v, b.v, _CMP_GT_OQ))}; }
inline Vec<std::uint64_t> cmge(Vec<double> a, Vec<double> b) noexcept { return {_mm_castpd_si128(_mm_cmp_pd(a.v, b.v, _CMP_GE_OQ))}; }
inline Vec<std::uint64_t> cmlt(Vec<double> a, Vec<double> b) noexcept { return {_mm_castpd_si128(_mm_cmp_pd(a.v, b.v, _CMP_LT_OQ))}; }
inline Vec<std::uint64_t> cmle(Vec<double> a, Vec<double> b) noexcept { return {_mm_castpd_si128(_mm_cmp_pd(a.v, b.v, _CMP_LE_OQ))}; }
// Both operands lose their sign first, so the comparison is of magnitudes; a NaN stays a NaN and
// so gives false.
inline Vec<std::uint32_t> cage(Vec<float> a, Vec<float> b) noexcept { return cmge(abs(a), abs(b)); }
inline Vec<std::uint32_t> cagt(Vec<float> a, Vec<float> b) noexcept { return cmgt(abs(a), abs(b)); }

// Equality of bit patterns does not depend on signedness, so the signed and unsigned lanes share
// an instruction.
inline Vec<std::uint8_t> cmeq(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {_mm_cmpeq_epi8(a.v, b.v)}; }
inline Vec<std::uint8_t> cmeq(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {_mm_cmpeq_epi8(a.v, b.v)}; }
inline Vec<std::uint16_t> cmeq(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_cmpeq_epi16(a.v, b.v)}; }
inline Vec<std::uint16_t> cmeq(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {_mm_cmpeq_epi16(a.v, b.v)}; }
inline Vec<std::uint32_t> cmeq(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {_mm_cmpeq_epi32(a.v, b.v)}; }
inline Vec<std::uint32_t> cmeq(Vec<std::uint32_t> a, Vec<std::uint32_t> b) noexcept { return {_mm_cmpeq_epi32(a.v, b.v)}; }
inline Vec<std::uint8_t> cmgt(Vec<std::int8_t> a, Vec<std::int8_t> b) noexcept { return {_mm_cmpgt_epi8(a.v, b.v)}; }
inline Vec<std::uint16_t> cmgt(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_cmpgt_epi16(a.v, b.v)}; }
inline Vec<std::uint32_t> cmgt(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {_mm_cmpgt_epi32(a.v, b.v)}; }
// PCMPGTQ compares signed 64-bit lanes.
inline Vec<std::uint64_t> cmgt(Vec<std::int64_t> a, Vec<std::int64_t> b) noexcept { return {_mm_cmpgt_epi64(a.v, b.v)}; }
// a < b is computed as b > a by swapping the operands of PCMPGT.
inline Vec<std::uint16_t> cmlt(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_cmpgt_epi16(b.v, a.v)}; }
inline Vec<std::uint32_t> cmlt(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {_mm_cmpgt_epi32(b.v, a.v)}; }
// Unsigned a > b: equal to max(a, b) and not equal to b.
inline Vec<std::uint8_t> cmgt(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept {
  // max(a, b) == a means a >= b, and removing the equal lanes leaves a > b; for example 200 > 10
  // holds here, while a signed compare would read 200 as -56.
  return {_mm_andnot_si128(_mm_cmpeq_epi8(a.v, b.v), _mm_cmpeq_epi8(_mm_max_epu8(a.v, b.v), a.v))};
}
// max(a, b) == a holds exactly when a >= b, using the same unsigned or signed max as the lane
// type.
inline Vec<std::uint8_t> cmge(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {_mm_cmpeq_epi8(_mm_max_epu8(a.v, b.v), a.v)}; }
inline Vec<std::uint16_t> cmge(Vec<std::uint16_t> a, Vec<std::uint16_t> b) noexcept { return {_mm_cmpeq_epi16(_mm_max_epu16(a.v, b.v), a.v)}; }
inline Vec<std::uint16_t> cmge(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_cmpeq_epi16(_mm_max_epi16(a.v, b.v), a.v)}; }
inline Vec<std::uint32_t> cmge(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {_mm_cmpeq_epi32(_mm_max_epi32(a.v, b.v), a.v)}; }

// Bitwise operations ignore lane boundaries, so one template serves every integer lane type the
// constraint admits.
template <class T> requires x86_int_lanes<T> inline Vec<T> and_(Vec<T> a, Vec<T> b) noexcept { return {_mm_and_si128(a.v, b.v)}; }
template <class T> requires x86_int_lanes<T> inline Vec<T> or_(Vec<T> a, Vec<T> b) noexcept { return {_mm_or_si128(a.v, b.v)}; }
template <class T> requires x86_int_lanes<T> inline Vec<T> xor_(Vec<T> a, Vec<T> b) noexcept { return {_mm_xor_si128(a.v, b.v)}; }
// _mm_andnot_si128(x, y) is ~x & y, so b goes first and the result is a & ~b.
template <class T> requires x86_int_lanes<T> inline Vec<T> bic(Vec<T> a, Vec<T> b) noexcept { return {_mm_andnot_si128(b.v, a.v)}; }
template <class T> requires x86_int_lanes<T> inline Vec<T> not_(Vec<T> a) noexcept { return {_mm_xor_si128(a.v, _mm_set1_epi32(-1))}; }
// These work on the raw float bit patterns, for example applying sign or comparison masks to the
// lanes.
inline Vec<float> and_(Vec<float> a, Vec<float> b) noexcept { return {_mm_and_ps(a.v, b.v)}; }
inline Vec<float> or_(Vec<float> a, Vec<float> b) noexcept { return {_mm_or_ps(a.v, b.v)}; }
inline Vec<float> xor_(Vec<float> a, Vec<float> b) noexcept { return {_mm_xor_ps(a.v, b.v)}; }
inline Vec<float> bic(Vec<float> a, Vec<float> b) noexcept { return {_mm_andnot_ps(b.v, a.v)}; }
inline Vec<double> and_(Vec<double> a, Vec<double> b) noexcept { return {_mm_and_pd(a.v, b.v)}; }
inline Vec<double> or_(Vec<double> a, Vec<double> b) noexcept { return {_mm_or_pd(a.v, b.v)}; }
inline Vec<double> xor_(Vec<double> a, Vec<double> b) noexcept { return {_mm_xor_pd(a.v, b.v)}; }
inline Vec<double> bic(Vec<double> a, Vec<double> b) noexcept { return {_mm_andnot_pd(b.v, a.v)}; }
// BSL is a bitwise select: (m & a) | (~m & b), any mask pattern.
template <class T> requires x86_int_lanes<T> inline Vec<T> bsl(Vec<mask_t<T>> m, Vec<T> a, Vec<T> b) noexcept {
  // ANDNOT(m, b) is ~m & b, so set mask bits take a and clear ones take b.
  return {_mm_or_si128(_mm_and_si128(m.v, a.v), _mm_andnot_si128(m.v, b.v))};
}
inline Vec<std::uint8_t> bsl(Vec<std::uint8_t> m, Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept {
  return {_mm_or_si128(_mm_and_si128(m.v, a.v), _mm_andnot_si128(m.v, b.v))};
}
inline Vec<float> bsl(Vec<std::uint32_t> m, Vec<float> a, Vec<float> b) noexcept {
  // The mask is only reinterpreted, and the bitwise and/andnot copy a's and b's bits untouched, so
  // NaN payloads and signed zeros pass through.
  __m128 mm = _mm_castsi128_ps(m.v);
  return {_mm_or_ps(_mm_and_ps(mm, a.v), _mm_andnot_ps(mm, b.v))};
}
inline Vec<double> bsl(Vec<std::uint64_t> m, Vec<double> a, Vec<double> b) noexcept {
  __m128d mm = _mm_castsi128_pd(m.v);
  return {_mm_or_pd(_mm_and_pd(mm, a.v), _mm_andnot_pd(mm, b.v))};
}

// For immediate shifts, a count of the lane width or more gives 0 for logical shifts, while
// arithmetic right shifts fill the lane with the sign.
template <int N> inline Vec<std::int16_t> shl(Vec<std::int16_t> a) noexcept { return {_mm_slli_epi16(a.v, N)}; }
template <int N> inline Vec<std::uint16_t> shl(Vec<std::uint16_t> a) noexcept { return {_mm_slli_epi16(a.v, N)}; }
template <int N> inline Vec<std::int32_t> shl(Vec<std::int32_t> a) noexcept { return {_mm_slli_epi32(a.v, N)}; }
template <int N> inline Vec<std::uint32_t> shl(Vec<std::uint32_t> a) noexcept { return {_mm_slli_epi32(a.v, N)}; }
template <int N> inline Vec<std::int64_t> shl(Vec<std::int64_t> a) noexcept { return {_mm_slli_epi64(a.v, N)}; }
template <int N> inline Vec<std::uint64_t> shl(Vec<std::uint64_t> a) noexcept { return {_mm_slli_epi64(a.v, N)}; }
// Signed lanes shift right arithmetically and unsigned lanes logically.
template <int N> inline Vec<std::int16_t> shr(Vec<std::int16_t> a) noexcept { return {_mm_srai_epi16(a.v, N)}; }
template <int N> inline Vec<std::uint16_t> shr(Vec<std::uint16_t> a) noexcept { return {_mm_srli_epi16(a.v, N)}; }
template <int N> inline Vec<std::int32_t> shr(Vec<std::int32_t> a) noexcept { return {_mm_srai_epi32(a.v, N)}; }
template <int N> inline Vec<std::uint32_t> shr(Vec<std::uint32_t> a) noexcept { return {_mm_srli_epi32(a.v, N)}; }
template <int N> inline Vec<std::uint64_t> shr(Vec<std::uint64_t> a) noexcept { return {_mm_srli_epi64(a.v, N)}; }
// USHL by vector, unsigned 32-bit lanes: the signed low byte of each count
// lane shifts left when positive and right when negative; 32 places or more
// give 0 (AVX2 variable shifts give 0 for counts of 32 and more, so the
// direction not taken contributes nothing).
inline Vec<std::uint32_t> shl(Vec<std::uint32_t> a, Vec<std::int32_t> c) noexcept {
  // Shifting left by 24 and then arithmetically right by 24 sign-extends the low byte, so a count
  // lane of 0x000000FE gives -2.
  const __m128i s = _mm_srai_epi32(_mm_slli_epi32(c.v, 24), 24);
  // sllv and srlv give 0 for counts of 32 or more read as unsigned, so the branch for the wrong
  // direction sees a huge count and gives 0; for s = -2 only the right shift by 2 remains.
  return {_mm_or_si128(_mm_sllv_epi32(a.v, s), _mm_srlv_epi32(a.v, _mm_sub_epi32(_mm_setzero_si128(), s)))};
}
// Shifts by vector (SSHL/USHL, SRSHL) on 32- and 64-bit lanes: the count is
// the signed low byte of each count lane; left shifts of the width or more
// give 0 (variable shifts give 0 there), right shifts the sign fill (or 0),
// and a rounding right shift by n adds bit n-1: (a >> n) + ((a >> (n-1)) & 1).
namespace x86 {
inline __m128i count8_32(__m128i c) noexcept { return _mm_srai_epi32(_mm_slli_epi32(c, 24), 24); }
// For 64-bit lanes the byte lies in dwords 0 and 2. Shuffle 0xa0 copies their sign spread, and
// blend mask 0xa writes it into dwords 1 and 3, so a byte of 0xFD gives -3 across the whole 64-bit
// lane.
inline __m128i count8_64(__m128i c) noexcept {
  const __m128i lo = count8_32(c);
  return _mm_blend_epi32(lo, _mm_shuffle_epi32(_mm_srai_epi32(lo, 31), 0xa0), 0xa);
}
// XOR with the sign mask makes negative a non-negative, the logical shift runs, and XOR again
// restores the sign; a count of 64 or more leaves 0 ^ s, which is the sign fill.
inline __m128i sra64(__m128i a, __m128i n) noexcept { // n >= 0, any size
  const __m128i s = _mm_cmpgt_epi64(_mm_setzero_si128(), a);
  return _mm_xor_si128(_mm_srlv_epi64(_mm_xor_si128(a, s), n), s);
}
// blendv reads only the sign bit of c, so negative counts take the right-shift result.
inline __m128i pick_right32(__m128i left, __m128i right, __m128i c) noexcept {
  return _mm_castps_si128(_mm_blendv_ps(_mm_castsi128_ps(left), _mm_castsi128_ps(right), _mm_castsi128_ps(c)));
}
inline __m128i pick_right64(__m128i left, __m128i right, __m128i c) noexcept {
  return _mm_castpd_si128(_mm_blendv_pd(_mm_castsi128_pd(left), _mm_castsi128_pd(right), _mm_castsi128_pd(c)));
}
}  // namespace x86
inline Vec<std::int32_t> shl(Vec<std::int32_t> a, Vec<std::int32_t> count) noexcept {
  const __m128i c = x86::count8_32(count.v), n = _mm_sub_epi32(_mm_setzero_si128(), c);
  // srav gives sign fill for counts of 32 or more, which matches SSHL for large right shifts.
  return {x86::pick_right32(_mm_sllv_epi32(a.v, c), _mm_srav_epi32(a.v, n), c)};
}
inline Vec<std::int32_t> rshl(Vec<std::int32_t> a, Vec<std::int32_t> count) noexcept {
  const __m128i c = x86::count8_32(count.v), n = _mm_sub_epi32(_mm_setzero_si128(), c);
  // When the count is negative n is at least 1, so n - 1 is a valid count; for example a = 7 and
  // count -2 give 1 + bit 1 of 7 = 2, and for a huge n a negative lane gives -1 + 1 = 0.
  const __m128i half = _mm_and_si128(_mm_srav_epi32(a.v, _mm_sub_epi32(n, _mm_set1_epi32(1))), _mm_set1_epi32(1));
  return {x86::pick_right32(_mm_sllv_epi32(a.v, c), _mm_add_epi32(_mm_srav_epi32(a.v, n), half), c)};
}
inline Vec<std::int64_t> shl(Vec<std::int64_t> a, Vec<std::int64_t> count) noexcept {
  const __m128i c = x86::count8_64(count.v), n = _mm_sub_epi64(_mm_setzero_si128(), c);
  // AVX2 has no 64-bit srav, so sra64 provides the arithmetic right shift here.
  return {x86::pick_right64(_mm_sllv_epi64(a.v, c), x86::sra64(a.v, n), c)};
}
inline Vec<std::uint64_t> shl(Vec<std::uint64_t> a, Vec<std::int64_t> count) noexcept {
  const __m128i c = x86::count8_64(count.v), n = _mm_sub_epi64(_mm_setzero_si128(), c);
  // Unsigned 64-bit lanes take a signed count and shift right logically.
  return {x86::pick_right64(_mm_sllv_epi64(a.v, c), _mm_srlv_epi64(a.v, n), c)};
}
inline Vec<std::int64_t> rshl(Vec<std::int64_t> a, Vec<std::int64_t> count) noexcept {
  const __m128i c = x86::count8_64(count.v), n = _mm_sub_epi64(_mm_setzero_si128(), c);
  // The rounding bit comes from sra64 by n - 1, as in the 32-bit form; for example a = -5 and
  // count -1 give -3 + 1 = -2.
  const __m128i half = _mm_and_si128(x86::sra64(a.v, _mm_sub_epi64(n, _mm_set1_epi64x(1))), _mm_set1_epi64x(1));
  return {x86::pick_right64(_mm_sllv_epi64(a.v, c), _mm_add_epi64(x86::sra64(a.v, n), half), c)};
}
// SQSHL/UQSHL by vector on 32- and 64-bit lanes: the left shift saturates
// where shifting its result back (arithmetic for signed lanes) does not give
// the lane again, which also catches a non-zero lane shifted by the width or
// more (the variable shift gives 0 there); right shifts as shl by vector.
namespace x86 {
inline __m128i pick_ne32(__m128i r, __m128i sat, __m128i back, __m128i a) noexcept {
  // The lanes that shift back to the original a keep r, and the rest take sat; the compare masks
  // are whole lanes of all-ones or zero, so a byte blend selects whole lanes.
  return _mm_blendv_epi8(sat, r, _mm_cmpeq_epi32(back, a));
}
inline __m128i pick_ne64(__m128i r, __m128i sat, __m128i back, __m128i a) noexcept {
  return _mm_blendv_epi8(sat, r, _mm_cmpeq_epi64(back, a));
}
}  // namespace x86
inline Vec<std::int32_t> qshl(Vec<std::int32_t> a, Vec<std::int32_t> count) noexcept {
  const __m128i c = x86::count8_32(count.v), n = _mm_sub_epi32(_mm_setzero_si128(), c);
  // For negative counts sllv gives 0, but pick_right32 then discards this left branch.
  const __m128i l = _mm_sllv_epi32(a.v, c);
  const __m128i sat = _mm_xor_si128(_mm_srai_epi32(a.v, 31), _mm_set1_epi32(0x7fffffff));
  // For example a = 0x40000000 and count 1 give l = 0x80000000, which shifts back to 0xC0000000,
  // not a, so the lane saturates to INT32_MAX.
  return {x86::pick_right32(x86::pick_ne32(l, sat, _mm_srav_epi32(l, c), a.v), _mm_srav_epi32(a.v, n), c)};
}
inline Vec<std::uint32_t> qshl(Vec<std::uint32_t> a, Vec<std::int32_t> count) noexcept {
  const __m128i c = x86::count8_32(count.v), n = _mm_sub_epi32(_mm_setzero_si128(), c);
  const __m128i l = _mm_sllv_epi32(a.v, c);
  // For example a = 0x80000000 and count 1 give l = 0, which shifts back to 0, not a, so the lane
  // saturates to 0xFFFFFFFF.
  return {x86::pick_right32(x86::pick_ne32(l, _mm_set1_epi32(-1), _mm_srlv_epi32(l, c), a.v), _mm_srlv_epi32(a.v, n), c)};
}
inline Vec<std::int64_t> qshl(Vec<std::int64_t> a, Vec<std::int64_t> count) noexcept {
  const __m128i c = x86::count8_64(count.v), n = _mm_sub_epi64(_mm_setzero_si128(), c);
  const __m128i l = _mm_sllv_epi64(a.v, c);
  // sat is INT64_MIN for negative a and INT64_MAX otherwise, and the arithmetic shift back uses
  // sra64 because AVX2 has no 64-bit srav.
  const __m128i sat = _mm_xor_si128(_mm_cmpgt_epi64(_mm_setzero_si128(), a.v), _mm_set1_epi64x(INT64_MAX));
  return {x86::pick_right64(x86::pick_ne64(l, sat, x86::sra64(l, c), a.v), x86::sra64(a.v, n), c)};
}
inline Vec<std::uint64_t> qshl(Vec<std::uint64_t> a, Vec<std::int64_t> count) noexcept {
  const __m128i c = x86::count8_64(count.v), n = _mm_sub_epi64(_mm_setzero_si128(), c);
  const __m128i l = _mm_sllv_epi64(a.v, c);
  // The unsigned 64-bit lanes saturate to all-ones and check by a logical shift back.
  return {x86::pick_right64(x86::pick_ne64(l, _mm_set1_epi64x(-1), _mm_srlv_epi64(l, c), a.v), _mm_srlv_epi64(a.v, n), c)};
}
template <int N> inline Vec<std::int64_t> shr(Vec<std::int64_t> a) noexcept {
  // One uniform count N goes into each lane for the sign-fill trick in sra64.
  return {x86::sra64(a.v, _mm_set1_epi64x(N))};
}
// Rounding shift right of unsigned 16-bit lanes: (a >> n) + bit n-1 of a.
template <int N> inline Vec<std::uint16_t> rshr(Vec<std::uint16_t> a) noexcept {
  // N must be at least 1, since N - 1 is a shift count. For example N = 2 and a = 6 give 1 + 1 =
  // 2, and (a >> N) + 1 never exceeds 2^(16-N), so the add cannot wrap.
  return {_mm_add_epi16(_mm_srli_epi16(a.v, N), _mm_and_si128(_mm_srli_epi16(a.v, N - 1), _mm_set1_epi16(1)))};
}
template <int N> inline Vec<std::int16_t> rshr(Vec<std::int16_t> a) noexcept {
  // The arithmetic shift gives the floored quotient, and the logical shift only supplies bit N-1;
  // for example a = -5 and N = 1 give -3 + 1 = -2.
  return {_mm_add_epi16(_mm_srai_epi16(a.v, N), _mm_and_si128(_mm_srli_epi16(a.v, N - 1), _mm_set1_epi16(1)))};
}
template <int N> inline Vec<std::int32_t> rshr(Vec<std::int32_t> a) noexcept {
  return {_mm_add_epi32(_mm_srai_epi32(a.v, N), _mm_and_si128(_mm_srli_epi32(a.v, N - 1), _mm_set1_epi32(1)))};
}
template <int N> inline Vec<std::uint32_t> rshr(Vec<std::uint32_t> a) noexcept {
  // The unsigned 32-bit form shifts logically and adds bit N-1 in the same way as the 16-bit
  // forms.
  return {_mm_add_epi32(_mm_srli_epi32(a.v, N), _mm_and_si128(_mm_srli_epi32(a.v, N - 1), _mm_set1_epi32(1)))};
}

}  // namespace daxo::simd
