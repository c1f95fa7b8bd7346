// x86-64: loads, stores and broadcasts.
#pragma once
#include "platform/ops/load_store.h"

namespace daxo::simd {

// Integer and half vectors share __m128i.
template <class T> concept x86_int_lanes = std::is_same_v<typename Vec<T>::native_type, __m128i>;

// Unaligned 16-byte load, so p needs no alignment; the same overload serves every lane type whose
// native register is __m128i, half included.
template <class T> requires x86_int_lanes<T> inline Vec<T> load(const T* p) noexcept { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))}; }
inline Vec<float> load(const float* p) noexcept { return {_mm_loadu_ps(p)}; }
inline Vec<double> load(const double* p) noexcept { return {_mm_loadu_pd(p)}; }
template <class T> requires x86_int_lanes<T> inline void store(T* p, Vec<T> a) noexcept { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a.v); }
inline void store(float* p, Vec<float> a) noexcept { _mm_storeu_ps(p, a.v); }
inline void store(double* p, Vec<double> a) noexcept { _mm_storeu_pd(p, a.v); }
// Reads only 8 bytes into the low half of the register and zeroes the upper half; the float and
// double overloads below do the same.
template <class T> requires x86_int_lanes<T> inline Vec<T> load_lo(const T* p) noexcept { return {_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))}; }
inline Vec<float> load_lo(const float* p) noexcept { return {_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)))}; }
inline Vec<double> load_lo(const double* p) noexcept { return {_mm_load_sd(p)}; }
// Writes only the low 8 bytes; memory past p + 8 bytes is left untouched.
template <class T> requires x86_int_lanes<T> inline void store_lo(T* p, Vec<T> a) noexcept { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), a.v); }
inline void store_lo(float* p, Vec<float> a) noexcept { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(a.v)); }
inline void store_lo(double* p, Vec<double> a) noexcept { _mm_store_sd(p, a.v); }
// Two 8-byte loads: p[0..1] and p[2..3] each land in the low half of their own register, with zero
// upper halves.
inline Vec2<float> load_lo_pair(const float* p) noexcept { return {{load_lo(p), load_lo(p + 2)}}; }
inline void store_lo_pair(float* p, Vec<float> a, Vec<float> b) noexcept { store_lo(p, a); store_lo(p + 2, b); }
// Reads 2 * lanes consecutive elements, that is 8 floats or 4 doubles, with the first register
// holding the lower addresses.
template <class T> requires std::is_same_v<T, float> || std::is_same_v<T, double>
inline Vec2<T> load_pair(const T* p) noexcept { return {{load(p), load(p + Vec<T>::lanes)}}; }
template <class T> requires std::is_same_v<T, float> || std::is_same_v<T, double>
inline void store_pair(T* p, Vec<T> a, Vec<T> b) noexcept { store(p, a); store(p + Vec<T>::lanes, b); }
// Lane moves: PEXTRD/PEXTRQ for 32- and 64-bit integer lanes, MOVSD/UNPCKLPD
// to replace a double lane.
template <int I> inline std::uint32_t get_lane(Vec<std::uint32_t> a) noexcept { return std::uint32_t(_mm_extract_epi32(a.v, I)); }
template <int I> inline std::int32_t get_lane(Vec<std::int32_t> a) noexcept { return _mm_extract_epi32(a.v, I); }
template <int I> inline std::uint64_t get_lane(Vec<std::uint64_t> a) noexcept { return std::uint64_t(_mm_extract_epi64(a.v, I)); }
template <int I> inline Vec<double> set_lane(Vec<double> a, double x) noexcept {
  if constexpr (I == 0) return {_mm_move_sd(a.v, _mm_set_sd(x))};
  else return {_mm_unpacklo_pd(a.v, _mm_set_sd(x))};
}
// MOVNTPS/MOVNTPD need a 16-byte aligned address; elsewhere plain stores.
// The non-temporal stores are weakly ordered: SFENCE orders them.
template <class T> requires std::is_same_v<T, float> || std::is_same_v<T, double>
inline void store_pair_stream(T* p, Vec<T> a, Vec<T> b) noexcept {
  // Only the low 4 address bits are tested; p + lanes is 16 bytes further on, so when p is aligned
  // both streaming stores are aligned too. Unaligned pointers get ordinary stores, which are not
  // non-temporal.
  if ((reinterpret_cast<std::uintptr_t>(p) & 15) != 0) {
    store(p, a);
    store(p + Vec<T>::lanes, b);
  } else if constexpr (std::is_same_v<T, float>) {
    _mm_stream_ps(p, a.v);
    _mm_stream_ps(p + 4, b.v);
  } else {
    _mm_stream_pd(p, a.v);
    _mm_stream_pd(p + 2, b.v);
  }
}
// One fence after a run of streaming stores orders all of them before any later store.
inline void stream_fence() noexcept { _mm_sfence(); }

// The requires clauses make exactly one zero() overload viable for each lane type.
template <class T> requires x86_int_lanes<T> inline Vec<T> zero() noexcept { return {_mm_setzero_si128()}; }
template <class T> requires std::is_same_v<T, float> inline Vec<T> zero() noexcept { return {_mm_setzero_ps()}; }
template <class T> requires std::is_same_v<T, double> inline Vec<T> zero() noexcept { return {_mm_setzero_pd()}; }

// The unsigned and half overloads cast to the signed parameter type of the set1 intrinsic; only
// the bit pattern matters, so e.g. 0xff broadcasts as the byte 0xff.
inline Vec<std::int8_t> dup(std::int8_t x) noexcept { return {_mm_set1_epi8(x)}; }
inline Vec<std::uint8_t> dup(std::uint8_t x) noexcept { return {_mm_set1_epi8(char(x))}; }
inline Vec<std::int16_t> dup(std::int16_t x) noexcept { return {_mm_set1_epi16(x)}; }
inline Vec<std::uint16_t> dup(std::uint16_t x) noexcept { return {_mm_set1_epi16(short(x))}; }
inline Vec<std::int32_t> dup(std::int32_t x) noexcept { return {_mm_set1_epi32(x)}; }
inline Vec<std::uint32_t> dup(std::uint32_t x) noexcept { return {_mm_set1_epi32(int(x))}; }
inline Vec<std::int64_t> dup(std::int64_t x) noexcept { return {_mm_set1_epi64x(x)}; }
inline Vec<std::uint64_t> dup(std::uint64_t x) noexcept { return {_mm_set1_epi64x(static_cast<long long>(x))}; }
// A half is broadcast as its raw 16-bit pattern, with no conversion.
inline Vec<half> dup(half x) noexcept { return {_mm_set1_epi16(short(x.bits))}; }
inline Vec<float> dup(float x) noexcept { return {_mm_set1_ps(x)}; }
inline Vec<double> dup(double x) noexcept { return {_mm_set1_pd(x)}; }

// LD2/ST2 of 32- and 64-bit lanes (complex data).
inline Vec2<float> load2(const float* p) noexcept {
  // Reads 8 floats; selector (2,0,2,0) takes the even elements of x then y, so v[0] = p[0], p[2],
  // p[4], p[6] and v[1] = p[1], p[3], p[5], p[7].
  __m128 x = _mm_loadu_ps(p), y = _mm_loadu_ps(p + 4);
  return {{{_mm_shuffle_ps(x, y, _MM_SHUFFLE(2, 0, 2, 0))}, {_mm_shuffle_ps(x, y, _MM_SHUFFLE(3, 1, 3, 1))}}};
}
// Inverse of load2: unpacklo gives a0, b0, a1, b1 for the first 16 bytes and unpackhi the rest.
inline void store2(float* p, Vec2<float> a) noexcept {
  _mm_storeu_ps(p, _mm_unpacklo_ps(a.v[0].v, a.v[1].v));
  _mm_storeu_ps(p + 4, _mm_unpackhi_ps(a.v[0].v, a.v[1].v));
}
inline Vec2<std::int32_t> load2(const std::int32_t* p) noexcept {
  // The integer version reuses the two-source float shuffle through casts; the casts only relabel
  // the bits, so the values are unchanged.
  const __m128 x = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  const __m128 y = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)));
  return {{{_mm_castps_si128(_mm_shuffle_ps(x, y, _MM_SHUFFLE(2, 0, 2, 0)))}, {_mm_castps_si128(_mm_shuffle_ps(x, y, _MM_SHUFFLE(3, 1, 3, 1)))}}};
}
inline void store2(std::int32_t* p, Vec2<std::int32_t> a) noexcept {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi32(a.v[0].v, a.v[1].v));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), _mm_unpackhi_epi32(a.v[0].v, a.v[1].v));
}
// 16-bit pairs: even and odd half-words gathered in each register, then the
// two registers' halves joined.
inline Vec2<std::int16_t> load2(const std::int16_t* p) noexcept {
  // Bytes 0,1,4,5,... are the even half-words, moved to the low 8 bytes; the odd ones go to the
  // high 8 bytes. unpacklo_epi64 then gives v[0] = p[0], p[2], ..., p[14].
  const __m128i m = _mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15);
  const __m128i x = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), m);
  const __m128i y = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)), m);
  return {{{_mm_unpacklo_epi64(x, y)}, {_mm_unpackhi_epi64(x, y)}}};
}
// unpacklo_epi16 interleaves a0, b0, a1, b1, ..., undoing the load2 split.
inline void store2(std::int16_t* p, Vec2<std::int16_t> a) noexcept {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi16(a.v[0].v, a.v[1].v));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8), _mm_unpackhi_epi16(a.v[0].v, a.v[1].v));
}
inline Vec2<double> load2(const double* p) noexcept {
  // v[0] = p[0], p[2] and v[1] = p[1], p[3].
  __m128d x = _mm_loadu_pd(p), y = _mm_loadu_pd(p + 2);
  return {{{_mm_unpacklo_pd(x, y)}, {_mm_unpackhi_pd(x, y)}}};
}
inline void store2(double* p, Vec2<double> a) noexcept {
  _mm_storeu_pd(p, _mm_unpacklo_pd(a.v[0].v, a.v[1].v));
  _mm_storeu_pd(p + 2, _mm_unpackhi_pd(a.v[0].v, a.v[1].v));
}
// LD4/ST4 of doubles: lanes 0 from the first 32 bytes, lanes 1 from the next.
inline Vec4<double> load4(const double* p) noexcept {
  // Pairing a with c and b with e gives v[k] = p[k], p[4 + k] for k = 0..3, i.e. two structures of
  // four doubles.
  const __m128d a = _mm_loadu_pd(p), b = _mm_loadu_pd(p + 2), c = _mm_loadu_pd(p + 4), e = _mm_loadu_pd(p + 6);
  return {{{_mm_unpacklo_pd(a, c)}, {_mm_unpackhi_pd(a, c)}, {_mm_unpacklo_pd(b, e)}, {_mm_unpackhi_pd(b, e)}}};
}
// Exact inverse of load4: each structure is rebuilt from lane 0 (first 32 bytes) and lane 1 (next
// 32 bytes).
inline void store4(double* p, Vec4<double> a) noexcept {
  _mm_storeu_pd(p, _mm_unpacklo_pd(a.v[0].v, a.v[1].v));
  _mm_storeu_pd(p + 2, _mm_unpacklo_pd(a.v[2].v, a.v[3].v));
  _mm_storeu_pd(p + 4, _mm_unpackhi_pd(a.v[0].v, a.v[1].v));
  _mm_storeu_pd(p + 6, _mm_unpackhi_pd(a.v[2].v, a.v[3].v));
}
// Writes 8 doubles and advances p past them, so successive calls fill consecutive 64-byte blocks.
template <int Bank> inline void store4_next(double*& p, Vec4<double> a) noexcept {
  store4(p, a);
  p += 8;
}
// See ops/load_store.h.
template <class T> inline void materialize(Vec<T>& a) noexcept { __asm__ __volatile__("" : "+x"(a.v)); }


// LD3/ST3 and LD4/ST4 of bytes (packed RGB, RGBA), always inlined (a call
// passes the three or four registers through memory). Three-byte pixels: every
// output register gathers its bytes from the three source registers with one
// PSHUFB each (a byte index with bit 7 set gives 0) and ORs them.
namespace x86 {
// Mask that moves the bytes of channel j (of K) found in source register c to
// their lane of the de-interleaved register; and its inverse for the store.
// E is the element size in bytes.
template <int K, int j, int c, int E = 1>
inline __m128i deinterleave_mask() noexcept {
  // Output byte p belongs to element p / E of channel j, whose byte sits at global offset src
  // among the K * 16 source bytes. If that offset lies in register c it is used, otherwise -128
  // makes PSHUFB write zero. Example K = 3, j = 1, c = 0, E = 1: p = 0 reads byte 1; p = 5 needs
  // byte 16, in register 1, so it gets -128.
  alignas(16) signed char m[16];
  for (int p = 0; p < 16; ++p) {
    const int src = E * (K * (p / E) + j) + p % E;
    m[p] = src / 16 == c ? static_cast<signed char>(src % 16) : -128;
  }
  return _mm_load_si128(reinterpret_cast<const __m128i*>(m));
}
template <int K, int j, int c>
inline __m128i interleave_mask() noexcept {
  alignas(16) signed char m[16];
  // Output byte k of register c is global byte 16c + k, which is channel (16c + k) % K, element
  // (16c + k) / K. Example K = 3, c = 1, k = 0: byte 16 is channel 1, element 5.
  for (int k = 0; k < 16; ++k) m[k] = (16 * c + k) % K == j ? static_cast<signed char>((16 * c + k) / K) : -128;
  return _mm_load_si128(reinterpret_cast<const __m128i*>(m));
}
template <int j, int E = 1>
inline __m128i gather3(__m128i a, __m128i b, __m128i c) noexcept {
  // For K = 3 the 48 source bytes cover three registers, so each output byte comes from exactly
  // one source and the OR merges the three zero-padded shuffles without overlap.
  return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, deinterleave_mask<3, j, 0, E>()), _mm_shuffle_epi8(b, deinterleave_mask<3, j, 1, E>())),
                      _mm_shuffle_epi8(c, deinterleave_mask<3, j, 2, E>()));
}
template <int c>
inline __m128i scatter3(__m128i r, __m128i g, __m128i b) noexcept {
  return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(r, interleave_mask<3, 0, c>()), _mm_shuffle_epi8(g, interleave_mask<3, 1, c>())),
                      _mm_shuffle_epi8(b, interleave_mask<3, 2, c>()));
}
// Bytes of four 4-byte pixels grouped by channel; a 4 x 4 byte transpose, so
// the same mask also puts them back.
inline __m128i group4() noexcept { return _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15); }
}  // namespace x86

// Reads 48 bytes, 16 three-byte pixels; v[j] holds byte j of each pixel, in pixel order.
[[gnu::always_inline]] inline Vec3<std::uint8_t> load3(const std::uint8_t* p) noexcept {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
  return {{{x86::gather3<0>(a, b, c)}, {x86::gather3<1>(a, b, c)}, {x86::gather3<2>(a, b, c)}}};
}
// Same scheme with 2-byte elements (E = 2): 48 bytes hold 8 triples, and each element's two bytes
// move together.
template <class T> requires(std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::int16_t>)
inline Vec3<T> load3(const T* p) noexcept {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  return {{{x86::gather3<0, 2>(a, b, c)}, {x86::gather3<1, 2>(a, b, c)}, {x86::gather3<2, 2>(a, b, c)}}};
}
// Writes 48 bytes; each output register is built only from the channel bytes that fall into its
// 16-byte window.
[[gnu::always_inline]] inline void store3(std::uint8_t* p, Vec3<std::uint8_t> v) noexcept {
  const __m128i r = v.v[0].v, g = v.v[1].v, b = v.v[2].v;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), x86::scatter3<0>(r, g, b));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), x86::scatter3<1>(r, g, b));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), x86::scatter3<2>(r, g, b));
}
// Each 16-byte block holds 4 pixels; after group4, t[c] = R, G, B, A of pixels 4c..4c+3 in 4-byte
// groups. The 32-bit unpacks join blocks 0,1 and 2,3, and the 64-bit unpacks yield v[0] = all 16 R
// bytes, then G, B, A, in pixel order.
[[gnu::always_inline]] inline Vec4<std::uint8_t> load4(const std::uint8_t* p) noexcept {
  __m128i t[4];
  for (int c = 0; c < 4; ++c)
    t[c] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * c)), x86::group4());
  const __m128i u0 = _mm_unpacklo_epi32(t[0], t[1]), u1 = _mm_unpackhi_epi32(t[0], t[1]);
  const __m128i u2 = _mm_unpacklo_epi32(t[2], t[3]), u3 = _mm_unpackhi_epi32(t[2], t[3]);
  return {{{_mm_unpacklo_epi64(u0, u2)}, {_mm_unpackhi_epi64(u0, u2)}, {_mm_unpacklo_epi64(u1, u3)}, {_mm_unpackhi_epi64(u1, u3)}}};
}
// u0 = R0-3, G0-3, R4-7, G4-7 and u1 the same for B, A, so t[0] = R, G, B, A of pixels 0-3.
// group4, its own inverse, turns each t[c] back into four whole pixels.
[[gnu::always_inline]] inline void store4(std::uint8_t* p, Vec4<std::uint8_t> v) noexcept {
  const __m128i u0 = _mm_unpacklo_epi32(v.v[0].v, v.v[1].v), u1 = _mm_unpacklo_epi32(v.v[2].v, v.v[3].v);
  const __m128i u2 = _mm_unpackhi_epi32(v.v[0].v, v.v[1].v), u3 = _mm_unpackhi_epi32(v.v[2].v, v.v[3].v);
  const __m128i t[4] = {_mm_unpacklo_epi64(u0, u1), _mm_unpackhi_epi64(u0, u1), _mm_unpacklo_epi64(u2, u3), _mm_unpackhi_epi64(u2, u3)};
  for (int c = 0; c < 4; ++c) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16 * c), _mm_shuffle_epi8(t[c], x86::group4()));
}

}  // namespace daxo::simd
