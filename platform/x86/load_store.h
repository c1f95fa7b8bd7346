// x86-64: loads, stores and broadcasts.
#pragma once
#include "platform/ops/load_store.h"

namespace daxo::simd {

// Integer and half vectors share __m128i.
template <class T> concept x86_int_lanes = std::is_same_v<typename Vec<T>::native_type, __m128i>;

template <class T> requires x86_int_lanes<T> inline Vec<T> load(const T* p) noexcept { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))}; }
inline Vec<float> load(const float* p) noexcept { return {_mm_loadu_ps(p)}; }
inline Vec<double> load(const double* p) noexcept { return {_mm_loadu_pd(p)}; }
template <class T> requires x86_int_lanes<T> inline void store(T* p, Vec<T> a) noexcept { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a.v); }
inline void store(float* p, Vec<float> a) noexcept { _mm_storeu_ps(p, a.v); }
inline void store(double* p, Vec<double> a) noexcept { _mm_storeu_pd(p, a.v); }
template <class T> requires x86_int_lanes<T> inline Vec<T> load_lo(const T* p) noexcept { return {_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))}; }
inline Vec<float> load_lo(const float* p) noexcept { return {_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)))}; }
inline Vec<double> load_lo(const double* p) noexcept { return {_mm_load_sd(p)}; }
template <class T> requires x86_int_lanes<T> inline void store_lo(T* p, Vec<T> a) noexcept { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), a.v); }
inline void store_lo(float* p, Vec<float> a) noexcept { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(a.v)); }
inline void store_lo(double* p, Vec<double> a) noexcept { _mm_store_sd(p, a.v); }

template <class T> requires x86_int_lanes<T> inline Vec<T> zero() noexcept { return {_mm_setzero_si128()}; }
template <class T> requires std::is_same_v<T, float> inline Vec<T> zero() noexcept { return {_mm_setzero_ps()}; }
template <class T> requires std::is_same_v<T, double> inline Vec<T> zero() noexcept { return {_mm_setzero_pd()}; }

inline Vec<std::int8_t> dup(std::int8_t x) noexcept { return {_mm_set1_epi8(x)}; }
inline Vec<std::uint8_t> dup(std::uint8_t x) noexcept { return {_mm_set1_epi8(char(x))}; }
inline Vec<std::int16_t> dup(std::int16_t x) noexcept { return {_mm_set1_epi16(x)}; }
inline Vec<std::uint16_t> dup(std::uint16_t x) noexcept { return {_mm_set1_epi16(short(x))}; }
inline Vec<std::int32_t> dup(std::int32_t x) noexcept { return {_mm_set1_epi32(x)}; }
inline Vec<std::uint32_t> dup(std::uint32_t x) noexcept { return {_mm_set1_epi32(int(x))}; }
inline Vec<std::int64_t> dup(std::int64_t x) noexcept { return {_mm_set1_epi64x(x)}; }
inline Vec<std::uint64_t> dup(std::uint64_t x) noexcept { return {_mm_set1_epi64x(static_cast<long long>(x))}; }
inline Vec<half> dup(half x) noexcept { return {_mm_set1_epi16(short(x.bits))}; }
inline Vec<float> dup(float x) noexcept { return {_mm_set1_ps(x)}; }
inline Vec<double> dup(double x) noexcept { return {_mm_set1_pd(x)}; }

// LD2/ST2 of 32- and 64-bit lanes (complex data).
inline Vec2<float> load2(const float* p) noexcept {
  __m128 x = _mm_loadu_ps(p), y = _mm_loadu_ps(p + 4);
  return {{{_mm_shuffle_ps(x, y, _MM_SHUFFLE(2, 0, 2, 0))}, {_mm_shuffle_ps(x, y, _MM_SHUFFLE(3, 1, 3, 1))}}};
}
inline void store2(float* p, Vec2<float> a) noexcept {
  _mm_storeu_ps(p, _mm_unpacklo_ps(a.v[0].v, a.v[1].v));
  _mm_storeu_ps(p + 4, _mm_unpackhi_ps(a.v[0].v, a.v[1].v));
}
inline Vec2<double> load2(const double* p) noexcept {
  __m128d x = _mm_loadu_pd(p), y = _mm_loadu_pd(p + 2);
  return {{{_mm_unpacklo_pd(x, y)}, {_mm_unpackhi_pd(x, y)}}};
}
inline void store2(double* p, Vec2<double> a) noexcept {
  _mm_storeu_pd(p, _mm_unpacklo_pd(a.v[0].v, a.v[1].v));
  _mm_storeu_pd(p + 2, _mm_unpackhi_pd(a.v[0].v, a.v[1].v));
}

}  // namespace daxo::simd
