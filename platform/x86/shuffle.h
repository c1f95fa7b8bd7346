// x86-64: permutations.
#pragma once
#include "platform/ops/shuffle.h"

namespace daxo::simd {

inline Vec<float> zip1(Vec<float> a, Vec<float> b) noexcept { return {_mm_unpacklo_ps(a.v, b.v)}; }
inline Vec<float> zip2(Vec<float> a, Vec<float> b) noexcept { return {_mm_unpackhi_ps(a.v, b.v)}; }
inline Vec<float> uzp1(Vec<float> a, Vec<float> b) noexcept { return {_mm_shuffle_ps(a.v, b.v, _MM_SHUFFLE(2, 0, 2, 0))}; }
inline Vec<float> uzp2(Vec<float> a, Vec<float> b) noexcept { return {_mm_shuffle_ps(a.v, b.v, _MM_SHUFFLE(3, 1, 3, 1))}; }
inline Vec<double> zip1(Vec<double> a, Vec<double> b) noexcept { return {_mm_unpacklo_pd(a.v, b.v)}; }
inline Vec<double> zip2(Vec<double> a, Vec<double> b) noexcept { return {_mm_unpackhi_pd(a.v, b.v)}; }
inline Vec<double> uzp1(Vec<double> a, Vec<double> b) noexcept { return {_mm_unpacklo_pd(a.v, b.v)}; }
inline Vec<double> uzp2(Vec<double> a, Vec<double> b) noexcept { return {_mm_unpackhi_pd(a.v, b.v)}; }
inline Vec<double> trn1(Vec<double> a, Vec<double> b) noexcept { return {_mm_unpacklo_pd(a.v, b.v)}; }
inline Vec<double> trn2(Vec<double> a, Vec<double> b) noexcept { return {_mm_unpackhi_pd(a.v, b.v)}; }
inline Vec<std::uint8_t> zip1(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {_mm_unpacklo_epi8(a.v, b.v)}; }
inline Vec<std::uint8_t> zip2(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {_mm_unpackhi_epi8(a.v, b.v)}; }
inline Vec<std::int16_t> zip1(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_unpacklo_epi16(a.v, b.v)}; }
inline Vec<std::int16_t> zip2(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_unpackhi_epi16(a.v, b.v)}; }
inline Vec<std::int32_t> zip1(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {_mm_unpacklo_epi32(a.v, b.v)}; }
inline Vec<std::int32_t> zip2(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept { return {_mm_unpackhi_epi32(a.v, b.v)}; }
// UZP1/UZP2 of bytes: even (odd) bytes of each register, a's in the low half.
inline Vec<std::uint8_t> uzp1(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept {
  const __m128i m = _mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15);
  return {_mm_unpacklo_epi64(_mm_shuffle_epi8(a.v, m), _mm_shuffle_epi8(b.v, m))};
}
inline Vec<std::uint8_t> uzp2(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept {
  const __m128i m = _mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15);
  return {_mm_unpackhi_epi64(_mm_shuffle_epi8(a.v, m), _mm_shuffle_epi8(b.v, m))};
}
inline Vec<std::int32_t> uzp1(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept {
  return {_mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a.v), _mm_castsi128_ps(b.v), _MM_SHUFFLE(2, 0, 2, 0)))};
}
inline Vec<std::int32_t> uzp2(Vec<std::int32_t> a, Vec<std::int32_t> b) noexcept {
  return {_mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a.v), _mm_castsi128_ps(b.v), _MM_SHUFFLE(3, 1, 3, 1)))};
}
template <int N> inline Vec<float> ext(Vec<float> a, Vec<float> b) noexcept {
  return {_mm_castsi128_ps(_mm_alignr_epi8(_mm_castps_si128(b.v), _mm_castps_si128(a.v), 4 * N))};
}
template <int N> inline Vec<double> ext(Vec<double> a, Vec<double> b) noexcept {
  return {_mm_castsi128_pd(_mm_alignr_epi8(_mm_castpd_si128(b.v), _mm_castpd_si128(a.v), 8 * N))};
}
template <int N> inline Vec<std::uint8_t> ext(Vec<std::uint8_t> a, Vec<std::uint8_t> b) noexcept { return {_mm_alignr_epi8(b.v, a.v, N)}; }
template <int N> inline Vec<std::int16_t> ext(Vec<std::int16_t> a, Vec<std::int16_t> b) noexcept { return {_mm_alignr_epi8(b.v, a.v, 2 * N)}; }
inline Vec<float> rev64(Vec<float> a) noexcept { return {_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(2, 3, 0, 1))}; }
inline Vec<float> combine(Vec<float> lo, Vec<float> hi) noexcept { return {_mm_movelh_ps(lo.v, hi.v)}; }
inline Vec<double> combine(Vec<double> lo, Vec<double> hi) noexcept { return {_mm_unpacklo_pd(lo.v, hi.v)}; }
template <class T> requires x86_int_lanes<T> inline Vec<T> combine(Vec<T> lo, Vec<T> hi) noexcept { return {_mm_unpacklo_epi64(lo.v, hi.v)}; }
inline Vec<float> get_high(Vec<float> a) noexcept { return {_mm_movehl_ps(_mm_setzero_ps(), a.v)}; }
// TBL: pshufb zeroes a lane when bit 7 of its index is set; indices 16..127
// must give zero too, so they are saturated into that range first.
inline Vec<std::uint8_t> tbl(Vec<std::uint8_t> t, Vec<std::uint8_t> idx) noexcept {
  return {_mm_shuffle_epi8(t.v, _mm_adds_epu8(idx.v, _mm_set1_epi8(0x70)))};
}
// TBL over two registers: indices 0..15 from the first, 16..31 from the
// second (each brought into 0..15 and the others pushed to bit 7), or-ed.
inline Vec<std::uint8_t> tbl2(Vec2<std::uint8_t> t, Vec<std::uint8_t> idx) noexcept {
  const __m128i lo = _mm_shuffle_epi8(t.v[0].v, _mm_adds_epu8(idx.v, _mm_set1_epi8(0x70)));
  const __m128i hi = _mm_shuffle_epi8(t.v[1].v, _mm_adds_epu8(_mm_sub_epi8(idx.v, _mm_set1_epi8(16)), _mm_set1_epi8(0x70)));
  return {_mm_or_si128(lo, hi)};
}
// TBL over K registers: one pshufb per register on the indices that fall
// into it (others forced to bit 7 set, which gives zero), or-ed together.
namespace x86 {
template <int K> inline __m128i tbl_n(const __m128i (&t)[K], __m128i idx) noexcept {
  __m128i r = _mm_setzero_si128();
  for (int k = 0; k < K; ++k) {
    const __m128i local = _mm_sub_epi8(idx, _mm_set1_epi8(char(16 * k)));
    // In range for register k when 0 <= local < 16 as an unsigned byte.
    const __m128i inRange = _mm_cmpeq_epi8(_mm_min_epu8(local, _mm_set1_epi8(15)), local);
    r = _mm_or_si128(r, _mm_and_si128(_mm_shuffle_epi8(t[k], local), inRange));
  }
  return r;
}
}  // namespace x86
inline Vec<std::uint8_t> tbl3(Vec3<std::uint8_t> t, Vec<std::uint8_t> idx) noexcept {
  const __m128i regs[3] = {t.v[0].v, t.v[1].v, t.v[2].v};
  return {x86::tbl_n(regs, idx.v)};
}
inline Vec<std::uint8_t> tbl4(Vec4<std::uint8_t> t, Vec<std::uint8_t> idx) noexcept {
  const __m128i regs[4] = {t.v[0].v, t.v[1].v, t.v[2].v, t.v[3].v};
  return {x86::tbl_n(regs, idx.v)};
}

// One PSHUFB per register moves its two top bytes to bytes j and 8 + j
// (index bit 7 gives zero); the eight are or-ed.
// The upper words of two registers by one SHUFPS, their top bytes moved down
// (PSRLD), then two rounds of unsigned saturating packs, which keep the
// order of the lanes.
inline Vec<std::uint8_t> top_bytes(Vec4<double> x, Vec4<double> y) noexcept {
  auto tops = [](__m128d a, __m128d b) {
    return _mm_srli_epi32(_mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(a), _mm_castpd_ps(b), _MM_SHUFFLE(3, 1, 3, 1))), 24);
  };
  const __m128i lo = _mm_packus_epi32(tops(x.v[0].v, x.v[1].v), tops(x.v[2].v, x.v[3].v));
  const __m128i hi = _mm_packus_epi32(tops(y.v[0].v, y.v[1].v), tops(y.v[2].v, y.v[3].v));
  return {_mm_packus_epi16(lo, hi)};
}
inline Load4Top<double> load4_top(const double*& a, const double*& b) noexcept {
  Load4Top<double> r{load4(a), load4(b), {}};
  a += 8;
  b += 8;
  r.top = top_bytes(r.x, r.y);
  return r;
}

}  // namespace daxo::simd
